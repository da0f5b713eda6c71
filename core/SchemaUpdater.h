#pragma once

#include <QSqlDatabase>
#include <QStringList>

// Brings a database to the program's schema.
//
// schema/NN_*.sql describe the current schema in full (CREATE TABLE IF NOT EXISTS, seed
// rows with INSERT IGNORE). schema/updates/NNNN_*.sql each take a deployed database from
// version NNNN-1 to NNNN. A database without `schema_version` gets the full scripts and
// the newest version; a versioned one gets the updates it lacks, in order.
namespace SchemaUpdater {

int latestVersion();
int storedVersion(QSqlDatabase db);     // 0 when the table is missing

void ensure(QSqlDatabase db);           // throws DbError

// Every "_temp" table as a TEMPORARY table of this connection: each workstation has its
// own scratch lines under the same name.
void createScratchTables(QSqlDatabase db);

// Statements of one script: "-- " comment lines dropped, split at ';' ending a line.
QStringList splitScript(const QString &script);
QStringList baseScripts();              // resource paths, in name order
QString scratchScript();

// Tests: take the updates from this folder instead of the built-in ones (empty: back).
void setUpdatesDir(const QString &dir);

}
