#pragma once

#include "core/Config.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// Bringing over the database of the old program (or any database that holds this program's
// tables in another shape, without `schema_version`).
//
// Its tables are renamed aside (tarvik_lama_<table>), made again as a fresh install makes
// them, and their rows copied in, each value converted to the new column's type; then the
// rest of the schema is built over the rows as a fresh install builds it (numbering, counts,
// triggers, history, seed rows that are missing), and the old tables are dropped. Nothing
// is changed before every stored value is known to fit its new column: a value that would be
// cut or changed stops the upgrade, with the rows that hold it. A verified backup is taken
// first; a failure at any later step puts the old tables back as they were.
namespace SchemaAdoption {

// Told of each stage of the upgrade (a window shows it and stays responsive).
using Progress = std::function<void(const QString &stage)>;

struct Setup
{
    DbSettings account;     // the connection, for the backup taken first
    QString backupFolder;   // where that backup goes
    Progress progress;
    QString *backupMade = nullptr;   // told where the backup went
};

// A stored value the upgrade cannot keep as it is.
struct Stop
{
    QString table;
    QString row;      // the row's key, as "nij=NJ-10000.10000"
    QString column;
    QString value;
    QString why;
};

struct Plan
{
    bool needed = false;        // tables to bring over
    QStringList changes;        // what the upgrade does, a line each
    QList<Stop> stops;          // what stops it
    QString text() const;       // as the dry run prints it
};

// Whether the database holds tables to bring over (quick: their shapes only).
bool needed(QSqlDatabase db);
// What the upgrade of this database would do, and what would stop it. Changes nothing
// (its reference tables are temporary).
Plan plan(QSqlDatabase db);

// Brings the database over as planned; throws DbError (the plan's stops, or the step that
// failed, the database put back and the backup named). `buildSchema` builds the program's
// schema over the copied rows, as for a fresh database.
QString adopt(QSqlDatabase db, const Setup &setup, const std::function<void()> &buildSchema);

// An upgrade that broke off (the program killed in its middle): the old tables are put
// back; one that had finished but for dropping them, they are dropped. True when it did
// anything.
bool recover(QSqlDatabase db);

// The tables of the program (the base scripts create them).
QStringList programTables();

// Tests: the upgrade fails at this step (its stage text begins so) once, as a broken
// statement would.
void failAtStage(const QString &stage);

}
