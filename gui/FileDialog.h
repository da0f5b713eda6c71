#pragma once

#include <QString>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

// Every file dialog of the program goes through here, so tests can answer with a path
// (or an empty one for "Cancel") instead of showing a dialog. The dialog is Qt's own
// (not the desktop's), so that its labels and buttons read in Indonesian; name patterns
// match whatever the case of the file's name ("FOTO.JPG" as "*.jpg").
namespace FileDialog {

enum class Mode { Open, Save };

// The chosen path, empty when the user cancelled.
QString openFileName(QWidget *parent, const QString &caption, const QString &filter);
// A name typed without the suggested path's extension gets it, before the dialog asks
// whether an existing file may be replaced.
QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath,
                     const QString &filter);

// The filter of the photo dialogs.
inline const QString kJpegFilter = QStringLiteral("Foto JPEG (*.jpg *.jpeg)");

// The dialog as it is shown, without showing it (tests look at it).
std::unique_ptr<QFileDialog> make(QWidget *parent, Mode mode, const QString &caption, const QString &path,
                                  const QString &filter);

// Tests install a handler that answers instead of showing a dialog; an empty handler
// shows real dialogs again.
using Handler = std::function<QString(Mode mode, const QString &caption, const QString &filter)>;
void setHandler(Handler handler);

}
