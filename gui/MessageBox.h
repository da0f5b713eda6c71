#pragma once

#include <QString>
#include <functional>

// Every message box of the program goes through here, so tests can answer them and
// check their exact texts (see tests/support/Boxes.h).
namespace MessageBox {

enum class Kind { Error, Information, Warning, Confirmation };
enum class Answer { Yes, No };

void error(const QString &text);
// An error whose long part (a server's log, a program's output) stays out of the box's
// height: the box shows `text`, and `detail` on request in a scrolling field. Handlers
// are given `text`.
void error(const QString &text, const QString &detail);
void information(const QString &text);
void warning(const QString &text);
// "Ya"/"Tidak"; true for "Ya". `preset` is what Enter answers (Esc always answers "Tidak"):
// "Tidak" where a slip would lose data (a deletion, closing over unsaved changes).
bool confirm(const QString &text, Answer preset = Answer::Yes);

// Tests install a handler that answers instead of showing a box; the return value is
// the answer to a confirmation (ignored for the others).
using Handler = std::function<bool(Kind kind, const QString &text)>;
void setHandler(Handler handler);

QString kindName(Kind kind);

}
