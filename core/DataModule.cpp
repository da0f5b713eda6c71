#include "core/DataModule.h"

#include "core/SchemaUpdater.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {
DataModule *g_main = nullptr;

// Session settings every connection gets, whatever the shared server's defaults: strict,
// and READ COMMITTED, so that a read made after taking a lock sees what the lock's previous
// holder committed. Under REPEATABLE READ the transaction's first read fixes its snapshot:
// a save that checked a table before numbering would compute a number already stored.
// (NO_AUTO_CREATE_USER is left out: MySQL 8.0 refuses it, and the program grants nothing.)
// Month and day names the server spells (monthname(), in the birthday list and its
// spreadsheet) are Indonesian, like every other text of the program.
const char *const kSessionSettings[] = {
    "SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'",
    "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED",
    "SET SESSION lc_time_names='id_ID'",
};

// A connection that holds a session lock must not outlive its program by hours: after a
// power cut the workstation never closes its connection, and the server would keep the
// user logged in until its wait_timeout (8 hours by default). A logged-in program sends a
// statement at least once a minute (SessionKeeper), so ten idle minutes mean it is gone; a
// live one that was merely asleep reconnects and takes its locks again.
const char *const kSessionIdleLimit = "SET SESSION wait_timeout=600";

QString errorText(const QSqlError &e)
{
    QString text = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
    if (text.trimmed().isEmpty())
        text = QStringLiteral("Perintah database gagal tanpa keterangan dari server");
    if (!e.nativeErrorCode().isEmpty())
        text += QStringLiteral(" (%1)").arg(e.nativeErrorCode());
    return text;
}

QVariant normalised(const QVariant &v)
{
    // A null QString would be sent as SQL NULL; fields left empty mean ''.
    if (v.metaType().id() == QMetaType::QString && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}
}

DataModule::DataModule(const QString &connectionName, QObject *parent)
    : QObject(parent), m_connectionName(connectionName)
{
    setObjectName(QStringLiteral("DM"));
    if (!g_main)
        g_main = this;
}

DataModule::~DataModule()
{
    disconnectDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    if (g_main == this)
        g_main = nullptr;
}

DataModule &DataModule::instance()
{
    if (!g_main)
        g_main = new DataModule();
    return *g_main;
}

void DataModule::configure(const DbSettings &settings)
{
    disconnectDatabase();
    m_settings = settings;
    m_schemaReady = false;
    m_schemaError.clear();
    m_failedConnect.invalidate();
}

QSqlDatabase DataModule::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool DataModule::openConnection(bool withDatabase, int statementTimeoutS)
{
    if (statementTimeoutS <= 0)
        statementTimeoutS = m_statementTimeoutS;
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    db.close();
    // Without read and write timeouts a server or network that stops answering holds the
    // calling thread (the window) for as long as it lasts.
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=3;MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1")
                          .arg(statementTimeoutS);
    if (!m_settings.socket.isEmpty()) {
        options.prepend(QStringLiteral("UNIX_SOCKET=%1;").arg(m_settings.socket));
        db.setHostName(QStringLiteral("localhost"));
    } else {
        db.setHostName(m_settings.host);
        db.setPort(m_settings.port);
    }
    db.setConnectOptions(options);
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    db.setDatabaseName(withDatabase ? m_settings.name : QString());
    if (!db.open()) {
        m_lastError = errorText(db.lastError());
        return false;
    }
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("SELECT VERSION()")) || !version.next()) {
        m_lastError = errorText(version.lastError());
        db.close();
        return false;
    }
    m_lastError = serverVersionProblem(version.value(0).toString());
    if (!m_lastError.isEmpty()) {
        db.close();
        return false;
    }
    QStringList settings;
    for (const char *setting : kSessionSettings)
        settings << QString::fromLatin1(setting);
    // A row another workstation holds is waited for less long than the statement timeout,
    // so the server reports the wait (1205) and the connection stays.
    settings << QStringLiteral("SET SESSION innodb_lock_wait_timeout=%1").arg(qMax(1, m_statementTimeoutS * 3 / 4));
    for (const QString &setting : std::as_const(settings)) {
        QSqlQuery q(db);
        if (!q.exec(setting)) {
            m_lastError = errorText(q.lastError());
            db.close();
            return false;
        }
    }
    return true;
}

// The statements use functions older servers lack (REGEXP_REPLACE, for one); MySQL 5.7
// is past its end of life, so MySQL starts at 8.0.
QString DataModule::serverVersionProblem(const QString &version)
{
    static const QRegularExpression number(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const auto m = number.match(version);
    const int major = m.captured(1).toInt();
    const int minor = m.captured(2).toInt();
    const bool mariaDb = version.contains(QStringLiteral("mariadb"), Qt::CaseInsensitive);
    const bool supported = m.hasMatch() && (mariaDb ? major > 10 || (major == 10 && minor >= 5) : major >= 8);
    if (supported)
        return {};
    return tr("Server database versi %1 tidak didukung. TARVIK memerlukan minimal MariaDB 10.5 atau MySQL 8.0.")
        .arg(version.isEmpty() ? QStringLiteral("(tidak diketahui)") : version);
}

bool DataModule::connectDatabase()
{
    m_lastError.clear();
    m_schemaError.clear();
    spoil(tr("koneksi ke database dibuka ulang"));   // the open transaction goes with the old connection
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL"))) {
        m_lastError = tr("Driver database QMYSQL tidak tersedia (paket libqt6sql6-mysql).");
        return false;
    }
    bool ok = openConnection(true);
    if (!ok && m_lastError.contains(QStringLiteral("(1049)"))) {
        // Unknown database: create it when the account may, then open it.
        if (openConnection(false)) {
            QSqlQuery q(database());
            const QString name = QString(m_settings.name).replace(QLatin1Char('`'), QStringLiteral("``"));
            m_lastError = SchemaUpdater::cannotCreateDatabase(database(), m_settings.name);
            if (!m_lastError.isEmpty())
                database().close();
            else if (!q.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 "
                                            "COLLATE utf8mb4_unicode_ci").arg(name)))
                m_lastError = errorText(q.lastError());
            else
                ok = openConnection(true);
        }
    }
    if (!ok)
        return false;

    try {
        if (!m_schemaReady)
            prepareSchema();
        SchemaUpdater::createScratchTables(database());
    } catch (const DbError &e) {
        // The server answered, but the database cannot be used as it is (a refused or failed
        // schema build, an old database that cannot be brought over): said as it is, and not
        // tried again at every statement.
        m_lastError = e.text();
        m_schemaError = e.text();
        database().close();
        return false;
    }
    m_schemaError.clear();
    // The session's locks went with the old connection: take them again before anything
    // else runs on the new one.
    QStringList lost;
    if (!retakeSessionLocks(&lost)) {
        database().close();
        return false;
    }
    m_open = true;
    ++m_connectionSerial;
    m_heldLocks.clear();
    m_failedConnect.invalidate();
    emit connectionChanged(true);
    for (const QString &name : std::as_const(lost))
        emit sessionLockLost(name);
    return true;
}

// Builds or updates the schema, on a connection that waits as long as that takes, then
// opens the everyday one again.
void DataModule::prepareSchema()
{
    if (SchemaUpdater::storedVersion(database()) == SchemaUpdater::latestVersion()) {
        m_schemaFound = SchemaUpdater::latestVersion();
        m_schemaReady = true;
        return;
    }
    if (!openConnection(true, kSchemaStatementTimeoutS))
        throw DbError(m_lastError);
    m_schemaBackupMade.clear();
    SchemaAdoption::Setup adoption{m_settings, m_schemaBackupFolder, m_schemaProgress, &m_schemaBackupMade};
    if (adoption.backupFolder.isEmpty())
        adoption.backupFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("backup"));
    m_schemaFound = SchemaUpdater::ensure(database(), adoption);
    m_schemaReady = true;
    if (!openConnection(true))
        throw DbError(m_lastError);
}

bool DataModule::inspect()
{
    m_lastError.clear();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL"))) {
        m_lastError = tr("Driver database QMYSQL tidak tersedia (paket libqt6sql6-mysql).");
        return false;
    }
    m_open = openConnection(true, kSchemaStatementTimeoutS);
    return m_open;
}

void DataModule::disconnectDatabase()
{
    if (QSqlDatabase::contains(m_connectionName))
        database().close();
    const bool was = m_open;
    m_open = false;
    // The server has undone the open transaction; the calls still open end it.
    spoil(tr("koneksi ke database terputus"));
    m_heldLocks.clear();
    if (was)
        emit connectionChanged(false);
}

void DataModule::dropConnection()
{
    disconnectDatabase();
}

void DataModule::ensureOpen()
{
    if (m_open)
        return;
    if (!m_schemaError.isEmpty())
        throw DbError(m_schemaError);
    // A server that cannot be reached makes every attempt wait for the connect timeout;
    // the dashboard's ticks would then hold the window nearly all the time. After an attempt
    // that timed out, statements fail at once for a few seconds before the next one is made.
    if (m_failedConnect.isValid() && m_failedConnect.elapsed() < m_reconnectPauseMs)
        throw DbError(tr("Tidak dapat terhubung ke database: %1").arg(m_lastError));
    QElapsedTimer attempt;
    attempt.start();
    if (!connectDatabase() && (!m_schemaError.isEmpty() || !restartServer())) {
        if (!m_schemaError.isEmpty())
            throw DbError(m_schemaError);   // connected, but the database cannot be used as it is
        if (attempt.elapsed() >= kSlowConnectMs)   // a refusal comes at once and costs nothing
            m_failedConnect.start();
        throw DbError(tr("Tidak dapat terhubung ke database: %1").arg(m_lastError));
    }
}

// The private server stopped under the session (disk full, killed): the keeper starts it
// again, the connect is tried once more, and the user is told so.
bool DataModule::restartServer()
{
    if (!m_serverKeeper)
        return false;
    QString notice;
    if (!m_serverKeeper(&notice)) {
        if (!notice.isEmpty())
            m_lastError = notice;   // why the server would not start says more than "(2002)"
        return false;
    }
    if (!connectDatabase())
        return false;
    emit serverRestarted(notice);
    return true;
}

bool DataModule::isConnectionLost(const QSqlError &error)
{
    static const QStringList lost = {"2002", "2003", "2006", "2013", "2055", "4031", "1927"};
    return lost.contains(error.nativeErrorCode());
}

// The server did not answer, or take what was sent, within the statement timeout: the
// driver reports a lost connection (2013 reading, 2006 sending) after the full wait, where
// a server that went away fails at once.
bool DataModule::timedOut(const QSqlError &error, const QElapsedTimer &since) const
{
    const QString code = error.nativeErrorCode();
    return (code == QLatin1String("2013") || code == QLatin1String("2006"))
           && since.elapsed() >= m_statementTimeoutS * 1000 - 100;
}

// Drops the connection and pauses reconnecting, as after a connect that timed out: a
// server that stopped answering would make the next statement wait as long again. Nothing
// is sent twice: a write whose fate is unknown is left for the user to check.
QString DataModule::noteTimeout(Sent sent)
{
    dropConnection();
    m_lastError = tr("Server database tidak menjawab dalam %1 detik").arg(m_statementTimeoutS);
    m_failedConnect.start();
    const QString text = m_lastError + tr("; koneksi diputus.");
    switch (sent) {
    case Sent::Nothing:
        return text + tr(" Silakan coba lagi.");
    case Sent::Uncommitted:
        return text + tr(" Tidak ada data yang disimpan.");
    case Sent::Unknown:
        break;
    }
    return text + tr(" Perintah tidak dikirim ulang: periksa dulu apakah data sudah tersimpan sebelum mengulang.");
}

// A read may be sent again when the connection broke under it; a write may not, since
// the server may have carried it out before the connection went.
bool DataModule::isRead(const QString &sql)
{
    static const QRegularExpression rx(QStringLiteral("^\\s*\\(?\\s*(select|show)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return rx.match(sql).hasMatch();
}

// A write outside a transaction first makes sure the connection is alive (a server restarted
// since the last statement), so that it is sent once, on a working connection.
void DataModule::checkAlive()
{
    if (!m_open)
        return;
    QSqlQuery probe(database());
    QElapsedTimer took;
    took.start();
    if (probe.exec(QStringLiteral("select 1")))
        return;
    if (timedOut(probe.lastError(), took))
        throw DbError(noteTimeout(Sent::Nothing), probe.lastError().nativeErrorCode());   // the write unsent
    if (isConnectionLost(probe.lastError()))
        dropConnection();
}

QSqlQuery DataModule::execute(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    if (m_spoiled)
        throw DbError(spoiledText());
    const bool read = isRead(sql);
    if (!read && m_depth == 0)
        checkAlive();
    for (int attempt = 0;; ++attempt) {
        ensureOpen();
        if (m_fault && m_fault(sql))
            throw DbError(tr("Kesalahan buatan (uji): %1").arg(sql.left(60)));
        QSqlQuery q(database());
        q.setForwardOnly(true);
        QElapsedTimer took;
        took.start();
        bool ok;
        if (params.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            if (ok) {
                for (const auto &[name, value] : params)
                    q.bindValue(name, normalised(value));
                ok = q.exec();
            }
        }
        if (ok)
            return q;
        const QSqlError err = q.lastError();
        if (timedOut(err, took))
            throw DbError(noteTimeout(read ? Sent::Nothing : m_depth > 0 ? Sent::Uncommitted : Sent::Unknown),
                          err.nativeErrorCode());
        if (isConnectionLost(err)) {
            const bool wasInTransaction = m_depth > 0;
            dropConnection();
            if (attempt == 0 && !wasInTransaction && read)
                continue;   // a read changes nothing: run it once more on a new connection
        } else if (err.nativeErrorCode() == QLatin1String("1213")) {
            spoil(errorText(err));   // the deadlock victim's whole transaction is undone
        }
        throw DbError(errorText(err), err.nativeErrorCode());
    }
}

void DataModule::begin()
{
    if (m_depth > 0) {
        if (m_spoiled)
            throw DbError(spoiledText());
        ++m_depth;
        return;
    }
    for (int attempt = 0;; ++attempt) {
        ensureOpen();
        QSqlDatabase db = database();
        QElapsedTimer took;
        took.start();
        if (db.transaction()) {
            m_depth = 1;
            return;
        }
        const QSqlError err = db.lastError();
        if (timedOut(err, took))
            throw DbError(noteTimeout(Sent::Nothing), err.nativeErrorCode());
        if (isConnectionLost(err) && attempt == 0) {
            dropConnection();
            continue;
        }
        throw DbError(errorText(err), err.nativeErrorCode());
    }
}

void DataModule::commit()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0) {
        if (m_spoiled)   // this call caught a deeper failure: its caller must learn of it
            throw DbError(spoiledText());
        return;
    }
    if (m_spoiled) {
        const QString text = spoiledText();
        undoAll();
        throw DbError(text);
    }
    QSqlDatabase db = database();
    QElapsedTimer took;
    took.start();
    if (!db.commit()) {
        const QSqlError err = db.lastError();
        if (timedOut(err, took)) {   // a rollback would wait as long again
            const QString text = noteTimeout(Sent::Unknown);
            releaseLocks();
            throw DbError(text, err.nativeErrorCode());
        }
        db.rollback();
        releaseLocks();
        if (isConnectionLost(err))
            dropConnection();
        throw DbError(errorText(err), err.nativeErrorCode());
    }
    releaseLocks();
}

// The server transaction stays open after an inner failure: statements are refused from
// here on, and the outermost call's end undoes everything at once.
void DataModule::rollback(std::exception_ptr why)
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0) {
        QString reason;
        try {
            if (why)
                std::rethrow_exception(why);
        } catch (const DbError &e) {
            reason = e.text();
        } catch (const std::exception &e) {
            reason = QString::fromLocal8Bit(e.what());
        } catch (...) {
        }
        spoil(reason);
        return;
    }
    undoAll();
}

void DataModule::undoAll()
{
    m_spoiled = false;
    m_spoiledReason.clear();
    if (m_open)
        database().rollback();
    releaseLocks();
}

void DataModule::spoil(const QString &reason)
{
    if (m_depth == 0 || m_spoiled)
        return;
    m_spoiled = true;
    m_spoiledReason = reason;
}

QString DataModule::spoiledText() const
{
    if (m_spoiledReason.isEmpty())
        return tr("Penyimpanan dibatalkan karena langkah sebelumnya gagal. Tidak ada data yang disimpan.");
    return tr("Penyimpanan dibatalkan karena langkah sebelumnya gagal: %1. Tidak ada data yang disimpan.")
        .arg(m_spoiledReason);
}

QString DataModule::serverLockName(const QString &name) const
{
    // Lock names are server-wide: qualify by database, keep within MariaDB's 64 characters.
    QString full = QStringLiteral("tarvik.%1.%2").arg(m_settings.name, name);
    if (full.size() > 64)
        full = QStringLiteral("tarvik.") + QString::fromLatin1(
                   QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex());
    return full;
}

void DataModule::lock(const QString &name, int timeoutSeconds)
{
    if (m_depth == 0)
        throw DbError(tr("Kunci '%1' hanya boleh diambil di dalam transaksi.").arg(name));
    const QString full = serverLockName(name);
    if (m_heldLocks.contains(full))
        return;
    QSqlQuery q = execute(QStringLiteral("SELECT GET_LOCK(:n, :t)"), {{":n", full}, {":t", timeoutSeconds}});
    if (!q.next() || q.value(0).toInt() != 1)
        throw DbError(tr("Data sedang disimpan oleh komputer lain. Silakan coba lagi."));
    m_heldLocks << full;
}

bool DataModule::takeSessionLock(const QString &name, double timeoutSeconds)
{
    const QString full = serverLockName(name);
    // Asked of the server, not of the list: a connection that broke since does not hold it
    // (the statement reconnects, and the reconnect tries to take it again). Taking it twice
    // would need two releases.
    QSqlQuery mine = execute(QStringLiteral("SELECT IS_USED_LOCK(:n)=CONNECTION_ID(), CONNECTION_ID()"), {{":n", full}});
    if (!mine.next())
        throw DbError(tr("Kunci sesi '%1' tidak dapat diambil dari server.").arg(name));
    const qint64 connectionId = mine.value(1).toLongLong();
    if (mine.value(0).toInt() == 1) {
        if (!m_sessionLocks.contains(name))
            m_sessionLocks << name;
        m_sessionConnectionId = connectionId;
        return true;
    }
    m_sessionLocks.removeAll(name);
    QSqlQuery q = execute(QStringLiteral("SELECT GET_LOCK(:n, :t)"), {{":n", full}, {":t", timeoutSeconds}});
    if (!q.next() || q.value(0).isNull())
        throw DbError(tr("Kunci sesi '%1' tidak dapat diambil dari server.").arg(name));
    if (q.value(0).toInt() != 1)
        return false;
    m_sessionLocks << name;
    m_sessionConnectionId = connectionId;
    try {
        execute(QString::fromLatin1(kSessionIdleLimit));
    } catch (...) {
        releaseSessionLock(name);
        throw;
    }
    return true;
}

void DataModule::releaseSessionLock(const QString &name)
{
    if (!m_sessionLocks.removeAll(name) || !m_open)
        return;
    // A connection that broke meanwhile has lost the lock on the server already.
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT RELEASE_LOCK(:n)"));
    q.bindValue(QStringLiteral(":n"), serverLockName(name));
    q.exec();
}

// On a new connection, before anything else. False (lastError set) when the connection
// failed; a lock another session holds now goes to `lost` and is held no more.
bool DataModule::retakeSessionLocks(QStringList *lost)
{
    if (m_sessionLocks.isEmpty())
        return true;
    QSqlDatabase db = database();
    bool failed = false;
    const auto scalar = [&](const QString &sql, const QList<QPair<QString, QVariant>> &params = {}) {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const auto &[key, value] : params)
            q.bindValue(key, value);
        if (!q.exec() || !q.next()) {
            m_lastError = errorText(q.lastError());
            failed = true;
            return QVariant();
        }
        return q.value(0);
    };
    const qint64 previous = m_sessionConnectionId;
    for (const QString &name : QStringList(m_sessionLocks)) {
        const QString full = serverLockName(name);
        QVariant got = scalar(QStringLiteral("SELECT GET_LOCK(:n, 0)"), {{":n", full}});
        if (!failed && got.toInt() != 1) {
            // The holder may be this program's own previous connection, which the server has
            // not finished (a broken link it has not noticed, a stalled statement it is still
            // running): that one is ended. Anyone else's session wins.
            const qint64 holder = scalar(QStringLiteral("SELECT IS_USED_LOCK(:n)"), {{":n", full}}).toLongLong();
            if (!failed && previous > 0 && holder == previous) {
                QSqlQuery kill(db);
                kill.exec(QStringLiteral("KILL CONNECTION %1").arg(previous));
            }
            if (!failed && (holder == 0 || holder == previous))
                got = scalar(QStringLiteral("SELECT GET_LOCK(:n, :t)"), {{":n", full}, {":t", kSessionRetakeSeconds}});
        }
        if (failed)
            return false;
        if (got.toInt() != 1) {
            m_sessionLocks.removeAll(name);
            lost->append(name);
        }
    }
    if (m_sessionLocks.isEmpty())
        return true;
    m_sessionConnectionId = scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
    QSqlQuery limit(db);
    if (failed || !limit.exec(QString::fromLatin1(kSessionIdleLimit))) {
        if (!failed)
            m_lastError = errorText(limit.lastError());
        return false;
    }
    return true;
}

void DataModule::releaseLocks()
{
    if (m_open) {
        for (const QString &name : std::as_const(m_heldLocks)) {
            QSqlQuery q(database());
            q.prepare(QStringLiteral("SELECT RELEASE_LOCK(:n)"));
            q.bindValue(QStringLiteral(":n"), name);
            q.exec();
        }
    }
    m_heldLocks.clear();
}
