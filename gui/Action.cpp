/*
 * Runs user actions so that any std::exception ends the action in an error box, with database
 * errors worded for the user, and holds the override wait cursor for as long as a WaitCursor
 * lives.
 */
#include "gui/Action.h"

#include "core/DbError.h"
#include "gui/MessageBox.h"
#include "gui/ServerErrors.h"

#include <QApplication>
#include <QString>

namespace Action {

void run(const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &e) {
        // Only std::exception is caught, and the box appears after the body has already unwound.
        showError(e);
    }
}

void showError(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const DbError *>(&error))
        MessageBox::error(ServerErrors::forUser(*db));
    else
        MessageBox::error(QString::fromLocal8Bit(error.what()));
}

}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}
