#pragma once

#include "core/Config.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class DataModule;
class PrivateServer;

// A fresh database with the program's schema on the test run's server.
namespace TestDb {

DbSettings settings(const QString &database);   // root over the test server's socket
QString socketPath();

// Drops and creates `database`, points DM() at it and connects (schema included).
// Fails the calling test (returns false) when that does not work.
bool useFresh(const QString &database);

// Runs a statement on DM(); fails loudly (qFatal) on error.
void exec(const QString &sql);
QVariant scalar(const QString &sql);
// A photo column as the photo's bytes: a stored row holds a reference to the photo store.
QString photoOf(const QString &column = QStringLiteral("foto"));
// The rows of `table` (with a "where" after it, if any).
int count(const QString &table);

// The text of the refusal (Refusal) that `action` throws; empty when it throws none.
QString refusal(const std::function<void()> &action);
QStringList tables();

// Empties tables between test functions (DELETE: keeps the schema and seeds of others).
void clear(const QStringList &tables);

// Runs `body` on `count` workstations at the same moment, each with its own connection to
// `database`. Returns what went wrong on each workstation (empty where all went through).
QStringList atOnce(int count, const QString &database, const std::function<void(DataModule &dm, int n)> &body);

// A server of the test's own, for server settings the shared one must keep: started in a
// temporary folder, given `settings` ("SET GLOBAL ..." statements), and DM() pointed at a
// fresh `database` on it (connected after the settings). Stopped when the object ends.
class OwnServer
{
public:
    OwnServer();
    ~OwnServer();
    // Fails the calling test (returns false) when that does not work.
    bool start(const QString &database, const QStringList &settings);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PrivateServer> m_server;
};

}
