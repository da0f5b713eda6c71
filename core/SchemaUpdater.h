#pragma once

#include "core/SchemaAdoption.h"

#include <QSqlDatabase>
#include <QStringList>
#include <optional>

// Brings a database to the program's schema.
//
// schema/NN_*.sql describe the current schema in full (CREATE TABLE IF NOT EXISTS, seed
// rows with INSERT IGNORE). schema/updates/NNNN_*.sql each take a deployed database from
// version NNNN-1 to NNNN. A database without `schema_version` gets the full scripts and
// the newest version; a versioned one gets the updates it lacks, in order. The base
// scripts record that version themselves (99_version.sql), so a database an administrator
// loaded by hand is current as it stands.
//
// Building or updating needs more than the everyday rights (SELECT, INSERT, UPDATE,
// DELETE, CREATE TEMPORARY TABLES): an account without them is told what the database
// lacks and what the administrator runs, and no DDL is tried.
namespace SchemaUpdater {

int latestVersion();
int storedVersion(QSqlDatabase db);     // 0 when the table is missing

// Brings the database to latestVersion(); returns the version it found (0: none). A
// database of the old program (its tables, no version) is brought over whole
// (SchemaAdoption): `adoption` says where its backup goes and who hears of the stages.
int ensure(QSqlDatabase db, const SchemaAdoption::Setup &adoption = {});   // throws DbError

// The rights on the database that building or updating the schema takes.
const QStringList &schemaRights();
// What the connected account lacks of `rights` on `database`, from SHOW GRANTS (which
// includes the active role's grants); nullopt when they cannot be read.
std::optional<QStringList> missingRights(QSqlDatabase db, const QString &database, const QStringList &rights);
// The same from the lines of SHOW GRANTS.
QStringList missingRights(const QStringList &grants, const QString &database, const QStringList &rights);
// Why the connected account cannot create `database`; empty when it may (or when its
// grants cannot be read: the server then has the last word).
QString cannotCreateDatabase(QSqlDatabase db, const QString &database);
// What an administrator runs to build or update the schema.
QString installCommand();

// Every "_temp" table as a TEMPORARY table of this connection: each workstation has its
// own scratch lines under the same name.
void createScratchTables(QSqlDatabase db);

// Statements of one script: "-- " comment lines dropped, split where a line ends with the
// delimiter: ';', or what a "DELIMITER x" line sets, as the mariadb client reads it (so
// that trigger bodies keep their inner ';').
QStringList splitScript(const QString &script);
QStringList baseScripts();              // resource paths, in name order
QString scratchScript();
QString scriptText(const QString &path);
// Runs a script's statements (MariaDB's own only on MariaDB); throws DbError.
void runScript(QSqlDatabase db, const QString &path);
bool isMariaDb(QSqlDatabase db);

// Tests: take the updates from this folder instead of the built-in ones (empty: back).
void setUpdatesDir(const QString &dir);

}
