#pragma once

#include "core/Config.h"
#include "core/DbError.h"
#include "core/SchemaAdoption.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <exception>
#include <functional>

// The one road to the database: a single connection, opened on demand and reopened
// after the server went away. Statements belong to their owners (see Query).
//
// Mechanics that windows must not repeat by hand live here too: atomic actions
// (transaction), named locks for number series (lock), and the per-connection scratch
// tables, which are created again after every (re)connect.
class DataModule : public QObject
{
    Q_OBJECT
public:
    explicit DataModule(const QString &connectionName = QStringLiteral("ZConnection1"), QObject *parent = nullptr);
    ~DataModule() override;

    static DataModule &instance();

    void configure(const DbSettings &settings);
    DbSettings settings() const { return m_settings; }

    // Opens the connection (creating the database, schema and scratch tables when
    // needed). Returns false with lastError() set; never throws.
    bool connectDatabase();
    // Opens the connection to the database as it stands, to look at it only: no schema
    // work, no scratch tables. False with lastError() set.
    bool inspect();
    // Why a server of this VERSION() is refused (older than MariaDB 10.5 or MySQL 8.0);
    // empty when it will do.
    static QString serverVersionProblem(const QString &version);
    void disconnectDatabase();
    bool isConnected() const { return m_open; }
    // Counts the connects that went through, the scratch tables made: a change means the
    // connection was opened anew and what was staged in those tables is gone. Read it after
    // a statement (or inside a transaction), since a statement may reconnect first.
    int connectionSerial() const { return m_connectionSerial; }
    QString lastError() const { return m_lastError; }
    // The schema version the database had when this connection first opened it (0: none);
    // the schema is the newest once connected.
    int schemaVersionFound() const { return m_schemaFound; }
    // The backup taken of an old database before it was brought over (empty: none).
    QString schemaBackupMade() const { return m_schemaBackupMade; }
    // Why the database could not be used though the server answered (its schema could not
    // be built or brought over); empty when it could. Statements fail with it at once until
    // the next configure() or connectDatabase().
    QString schemaError() const { return m_schemaError; }
    QSqlDatabase database() const;

    // Runs one statement, reconnecting first when the connection is down and once more
    // when it broke just now (outside a transaction). Throws DbError.
    QSqlQuery execute(const QString &sql, const QList<QPair<QString, QVariant>> &params = {});

    // Runs body atomically: all of its statements commit together or none does. Nested
    // calls join the outer one. Any exception rolls back and travels on. A failure inside a
    // nested call (or a broken connection, or a deadlock) spoils the whole transaction:
    // every later statement, and the end of every enclosing call, throws until the
    // outermost call has ended, so a caught error cannot let half an action commit.
    template<class Body>
    void transaction(Body &&body)
    {
        begin();
        try {
            body();
        } catch (...) {
            rollback(std::current_exception());
            throw;
        }
        commit();
    }
    bool inTransaction() const { return m_depth > 0; }

    // A server-wide named lock held until the current transaction ends.
    void lock(const QString &name, int timeoutSeconds = 10);

    // A server-wide named lock held for a whole session (a login), not a transaction:
    // until releaseSessionLock, or until the connection ends, when the server drops it
    // (a crashed or killed program included). A reconnect takes it again; when another
    // session took it meanwhile, it is no longer held and sessionLockLost is emitted.
    // False: another live session holds it (waited for up to `timeoutSeconds`).
    bool takeSessionLock(const QString &name, double timeoutSeconds = 0);
    void releaseSessionLock(const QString &name);
    bool holdsSessionLock(const QString &name) const { return m_sessionLocks.contains(name); }
    const QStringList &sessionLocks() const { return m_sessionLocks; }
    // The server's id of the connection that took them last.
    qint64 sessionConnectionId() const { return m_sessionConnectionId; }
    // The name the server knows a lock by (IS_USED_LOCK and friends).
    QString serverLockName(const QString &name) const;

    // Tests: make the statement for which the predicate is true fail.
    void setFaultInjection(std::function<bool(const QString &sql)> shouldFail) { m_fault = std::move(shouldFail); }
    // How long statements fail at once after a reconnect or a statement that timed out (5 s).
    void setReconnectPause(qint64 ms) { m_reconnectPauseMs = ms; }
    // How long a statement may wait for the server, sending and reading alike (20 s), from
    // the next connect on. A statement that waits longer fails, and the connection counts
    // as lost: a server or network that stopped answering holds the window no longer.
    void setStatementTimeout(int seconds) { m_statementTimeoutS = seconds; }
    int statementTimeout() const { return m_statementTimeoutS; }
    // Called when a connect fails: starts the private server again if it stopped under the
    // session, says so in `notice` (or why it could not) and returns whether it did.
    void setServerKeeper(std::function<bool(QString *notice)> keeper) { m_serverKeeper = std::move(keeper); }
    // Told of each stage while the schema is built or an old database brought over (a
    // window shows it), and where the backup of an old database goes before that.
    void setSchemaProgress(SchemaAdoption::Progress progress) { m_schemaProgress = std::move(progress); }
    void setSchemaBackupFolder(const QString &folder) { m_schemaBackupFolder = folder; }
    // The schema version the program needs, and the time the schema work may take per
    // statement: the copies of a large old database take more than an everyday statement.
    static constexpr int kSchemaStatementTimeoutS = 3600;

signals:
    void connectionChanged(bool connected);
    // The private server had stopped and was started again; `text` tells the user.
    void serverRestarted(const QString &text);
    // After a reconnect, another session held the session lock `name` (see takeSessionLock).
    void sessionLockLost(const QString &name);

private:
    void begin();
    void commit();
    void rollback(std::exception_ptr why);
    void undoAll();
    void spoil(const QString &reason);
    QString spoiledText() const;
    void releaseLocks();
    bool retakeSessionLocks(QStringList *lost);
    void ensureOpen();
    bool restartServer();
    void dropConnection();
    bool openConnection(bool withDatabase, int statementTimeoutS = 0);
    void prepareSchema();
    void checkAlive();
    static bool isConnectionLost(const class QSqlError &error);
    enum class Sent { Nothing, Uncommitted, Unknown };   // what a statement that timed out leaves
    bool timedOut(const class QSqlError &error, const QElapsedTimer &since) const;
    QString noteTimeout(Sent sent);
    static bool isRead(const QString &sql);

    QString m_connectionName;
    DbSettings m_settings;
    bool m_open = false;
    int m_connectionSerial = 0;
    bool m_schemaReady = false;
    int m_schemaFound = 0;
    QString m_lastError;
    int m_depth = 0;              // transaction() calls open
    bool m_spoiled = false;       // rollback only, until the outermost call ends
    QString m_spoiledReason;
    QStringList m_heldLocks;
    QStringList m_sessionLocks;   // as given to takeSessionLock; kept across reconnects
    qint64 m_sessionConnectionId = 0;   // the server's id of the connection that holds them
    std::function<bool(const QString &)> m_fault;
    QElapsedTimer m_failedConnect;   // since the last automatic reconnect that timed out
    qint64 m_reconnectPauseMs = 5000;
    int m_statementTimeoutS = kStatementTimeoutS;
    std::function<bool(QString *)> m_serverKeeper;
    SchemaAdoption::Progress m_schemaProgress;
    QString m_schemaBackupFolder;
    QString m_schemaBackupMade;
    QString m_schemaError;
    static constexpr qint64 kSlowConnectMs = 1000;
    static constexpr double kSessionRetakeSeconds = 2;
    static constexpr int kStatementTimeoutS = 20;
};

// The program's data module.
inline DataModule &DM() { return DataModule::instance(); }
