#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The program's own MariaDB server, used when no shared server is configured: one data
// folder, reached through a Unix socket only, initialised on first use and reused later.
//
// Several copies of the program may run on one folder. Each holds a shared flock on
// users.lock while it uses the server (the kernel drops it when the copy dies, crash
// included); initialising, starting and stopping happen under an exclusive flock on
// start.lock, and the server stops when the last copy ends.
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
    ~PrivateServer();   // release()
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    // Registers this copy as a user of the server and starts it, or adopts the one already
    // running on this folder. `idle` is called while waiting so the caller can keep its
    // window alive. Returns false with error(), registered as no user.
    bool start(const std::function<void()> &idle = {});
    // Ends this copy's use; the server stops when no other running copy uses it.
    void release(const std::function<void()> &idle = {});
    // Ends this copy's use and leaves the server running for whoever comes next.
    void detach();
    // For a copy that uses the server: starts it again when it stopped under the session
    // (killed, out of disk space). True when it did, with `notice` telling the user; false
    // when it was running (empty `notice`) or would not start (`notice` says why).
    bool revive(QString *notice);
    // Stops the server now, whoever uses it (the end of a test run). Polite shutdown
    // (SIGTERM makes mariadbd shut down cleanly), then SIGKILL.
    bool stop(const std::function<void()> &idle = {});

    bool isRunning() const;
    qint64 serverPid() const;          // 0 when no server of this folder runs
    QString socketPath() const { return m_socket; }
    QString logPath() const;
    QString tempDir() const;
    QString dataDir() const;
    QString error() const { return m_error; }
    // error() in two parts: what went wrong, and the program, its output and the log's path.
    QString errorSummary() const { return m_errorSummary; }
    QString errorDetail() const { return m_errorDetail; }

    static QString defaultBaseDir();     // in the user's data folder
    static bool isProcessAlive(qint64 pid);   // a zombie counts as gone
    QString findProgram(const QString &name) const;

private:
    QStringList serverOptions(const QString &dataDir) const;
    bool bringUp(const std::function<void()> &idle, bool mayInitialise, bool *launched);
    bool initialise(const std::function<void()> &idle);
    bool stopLocked(const std::function<void()> &idle);
    int lockStart(const std::function<void()> &idle);
    bool socketFolderIsPrivate();
    bool answers() const;
    bool fail(const QString &what, const QString &program = {}, const QStringList &args = {},
              const QString &output = {});
    QString filePath(const QString &name) const;

    Options m_options;
    QString m_socket;
    QString m_socketDir;               // a private folder outside baseDir, or empty
    QString m_error;
    QString m_errorSummary;
    QString m_errorDetail;
    int m_userLock = -1;               // shared flock on users.lock while this copy uses it
    qint64 m_pid = 0;                  // the server this copy last saw running
};
