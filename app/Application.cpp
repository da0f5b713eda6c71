#include "app/Application.h"

#include "core/DbError.h"
#include "gui/MessageBox.h"

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        MessageBox::error(e.text());
    } catch (const std::exception &e) {
        MessageBox::error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
