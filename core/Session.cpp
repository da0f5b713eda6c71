/*
 * Keeps the logged-in user's name in one file-local string.
 */
#include "core/Session.h"

namespace {
QString g_userName;
}

namespace Session {
QString userName() { return g_userName; }
void setUserName(const QString &name) { g_userName = name; }
}
