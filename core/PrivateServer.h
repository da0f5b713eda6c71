#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The program's own MariaDB server, used when no shared server is configured: one data
// folder, reached through a Unix socket only, initialised on first use and reused later.
class PrivateServer
{
public:
    struct Options
    {
        QString baseDir;              // holds data/, the socket, the pid file and the log
        bool durable = true;          // false for tests: faster, survives no power cut
        int startTimeoutMs = 30000;
        QString programDir;           // where mariadbd and mariadb-install-db are; empty: search
    };

    explicit PrivateServer(Options options);

    // Starts the server, or adopts one already running on this folder. `idle` is called
    // while waiting so the caller can keep its window alive. Returns false with error().
    bool start(const std::function<void()> &idle = {});
    // Polite shutdown (SIGTERM makes mariadbd shut down cleanly), then SIGKILL.
    void stop();

    bool isRunning() const;
    // True when another running copy of the program uses this server: it must stay up.
    bool sharedWithOtherInstance() const { return m_otherOwner; }
    QString socketPath() const { return m_socket; }
    QString logPath() const;
    QString dataDir() const;
    QString error() const { return m_error; }

    static QString defaultBaseDir();     // in the user's data folder
    QString findProgram(const QString &name) const;

private:
    QStringList serverOptions() const;
    bool initialise(const std::function<void()> &idle);
    bool answers() const;
    qint64 runningPid() const;
    bool fail(const QString &what, const QString &program, const QStringList &args, const QString &output = {});

    Options m_options;
    QString m_socket;
    QString m_error;
    bool m_otherOwner = false;
};
