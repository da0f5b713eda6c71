#pragma once

#include <QString>

class DbError;

// The error box's words for a failed statement. The server's common refusals (a text too
// long, a key already there, a record still in use or missing, a lost connection, a full
// disk) become an Indonesian sentence, with the server's own text on a line below for
// whoever looks into it; a rule's refusal and anything else keep their text.
namespace ServerErrors {

QString forUser(const DbError &error);
// `nativeCode` is the server's error number; without one, a "(NNNN)" ending the text counts.
QString forUser(const QString &serverText, const QString &nativeCode);

}
