#include "gui/Action.h"

#include "core/DbError.h"
#include "gui/MessageBox.h"

#include <QString>

namespace Action {

void run(const std::function<void()> &body)
{
    try {
        body();
    } catch (const DbError &e) {
        MessageBox::error(e.text());
    } catch (const std::exception &e) {
        MessageBox::error(QString::fromLocal8Bit(e.what()));
    }
}

}
