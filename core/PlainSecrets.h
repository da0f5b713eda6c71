#pragma once

#include <QSqlDatabase>

// Passwords (`user.pswd`) and council PINs (`majelis.pswd`) are kept only as hashes. Older
// databases hold them as typed; these replace every such value, in the current rows and in
// the versions a table keeps, so that no typed secret stays readable on the server.
namespace PlainSecrets {

// Replaces every typed value in the current rows by its hash; returns how many. Throws
// DbError.
int hashCurrent(QSqlDatabase db);

// Rewrites the kept versions of the tables that hold secrets where any of them holds a
// typed value: the versions are read out, removed (DELETE HISTORY) and put back with the
// typed values hashed, each with its own time span. Returns how many versions were
// mended. Call inside a transaction. Needs the DELETE HISTORY right (and MariaDB 10.11's
// system_versioning_insert_history); only asked for where a typed value is found.
int purgeHistory(QSqlDatabase db);

}
