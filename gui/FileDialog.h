#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every file dialog of the program goes through here, so tests can answer with a path
// (or an empty one for "Cancel") instead of showing a dialog.
namespace FileDialog {

enum class Mode { Open, Save };

// The chosen path, empty when the user cancelled.
QString openFileName(QWidget *parent, const QString &caption, const QString &filter);
QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath,
                     const QString &filter);

// Tests install a handler that answers instead of showing a dialog; an empty handler
// shows real dialogs again.
using Handler = std::function<QString(Mode mode, const QString &caption, const QString &filter)>;
void setHandler(Handler handler);

}
