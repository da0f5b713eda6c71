#pragma once

#include <QString>
#include <functional>
#include <memory>

class QInputDialog;
class QWidget;

// Every one-line question of the program ("Nama File") goes through here, so tests can
// answer with a text (or an empty one for "Batal") instead of showing a box.
namespace InputBox {

// The text the user confirmed, empty when the user cancelled (or emptied the field).
QString text(QWidget *parent, const QString &title, const QString &prompt, const QString &proposed);

// The box as it is shown, without showing it (tests look at it).
std::unique_ptr<QInputDialog> make(QWidget *parent, const QString &title, const QString &prompt,
                                   const QString &proposed);

// Tests install a handler that answers instead of showing a box; an empty handler shows
// real boxes again.
using Handler = std::function<QString(const QString &title, const QString &prompt, const QString &proposed)>;
void setHandler(Handler handler);

}
