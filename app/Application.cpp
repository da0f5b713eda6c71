/*
 * Any std::exception that escapes event delivery is shown through Action::showError, and the event
 * then counts as unhandled.
 */
#include "app/Application.h"

#include "gui/Action.h"

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        Action::showError(e);
    }
    return false;
}
