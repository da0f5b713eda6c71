#pragma once

#include "core/Config.h"
#include "core/PrivateServer.h"

#include <QCommandLineParser>
#include <QTemporaryDir>
#include <memory>

// The database a benchmark program works on, from its command line:
//   --socket PATH | --host NAME [--port N]   a running server (account: --user, --password)
//   --config FILE                            the server of a koneksi.ini
//   --server-dir DIR                         a private server whose data stays in DIR
// With none of these the program's fallback applies: a private server in a temporary
// folder (gone at the end), or the program's own private server. A private server
// started here is stopped at the end, unless a running TARVIK uses it.
class BenchConnection
{
public:
    enum class Fallback { TemporaryServer, ProgramServer };

    static void addOptions(QCommandLineParser &parser, const QString &defaultDatabase);

    // Starts the server when it is a private one, drops the database when `fresh`,
    // connects DM() (creating a missing database with the program's schema) and prints
    // where it is. False, with the reason printed, when any of that fails.
    bool start(const QCommandLineParser &parser, Fallback fallback, bool durable, bool fresh);
    ~BenchConnection();

    DbSettings settings() const { return m_settings; }

private:
    bool open(const QCommandLineParser &parser, Fallback fallback, bool durable);
    bool dropDatabase();

    DbSettings m_settings;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    std::unique_ptr<PrivateServer> m_server;
    QString m_description;
    QString m_error;
};
