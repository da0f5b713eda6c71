#pragma once

#include "app/Config.h"

#include <QString>
#include <QStringList>

// A fresh database with the program's schema on the test run's server.
namespace TestDb {

DbSettings settings(const QString &database);   // root over the test server's socket
QString socketPath();

// Drops and creates `database`, points DM() at it and connects (schema included).
// Fails the calling test (returns false) when that does not work.
bool useFresh(const QString &database);

// Runs a statement on DM() outside any slot; fails loudly (qFatal) on error.
void exec(const QString &sql);
QVariant scalar(const QString &sql);
QStringList tables();

// Empties tables between test functions (DELETE: keeps the schema and seeds of others).
void clear(const QStringList &tables);

}
