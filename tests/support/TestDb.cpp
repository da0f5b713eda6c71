/*
 * Helpers over the shared test server and the global DataModule DM(): connection settings, a fresh
 * database, and statements, counts and table lists run through DM(). A private server serves tests
 * that change global settings. atOnce() instead gives each thread its own DataModule, so their
 * sessions run side by side.
 */
#include "support/TestDb.h"

#include "core/DataModule.h"
#include "core/PrivateServer.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <thread>
#include <vector>

namespace TestDb {

QString socketPath()
{
    // Derived from the test run's database folder, so every caller gets the same path.
    return PrivateServer(PrivateServer::Options{QStringLiteral(TARVIK_TEST_DB_DIR)}).socketPath();
}

DbSettings settings(const QString &database)
{
    DbSettings s;
    s.socket = socketPath();
    s.user = QStringLiteral("root");
    s.name = database;
    return s;
}

bool useFresh(const QString &database)
{
    {
        // The admin handle lives in this inner scope so that it is gone before removeDatabase()
        // below, which expects no handle to the connection still open.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("testdb-admin"));
        admin.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socketPath());
        admin.setUserName(QStringLiteral("root"));
        if (!admin.open()) {
            qWarning("test server not reachable on %s: %s", qPrintable(socketPath()),
                     qPrintable(admin.lastError().text()));
            return false;
        }
        // Only the drop happens here; nothing here creates the database, so that is left to
        // DM().connectDatabase() below.
        QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("testdb-admin"));

    DM().configure(settings(database));
    if (!DM().connectDatabase()) {
        qWarning("cannot open test database %s: %s", qPrintable(database), qPrintable(DM().lastError()));
        return false;
    }
    return true;
}

void exec(const QString &sql)
{
    DM().execute(sql);
}

QVariant scalar(const QString &sql)
{
    QSqlQuery q = DM().execute(sql);
    return q.next() ? q.value(0) : QVariant();
}

QString photoOf(const QString &column)
{
    // From its thirteenth character on, the column's value is looked up as a sha1 in foto_simpan;
    // where no row matches, COALESCE returns the column unchanged.
    return QStringLiteral("COALESCE((SELECT isi FROM foto_simpan WHERE sha1=SUBSTRING(%1,13)),%1)").arg(column);
}

int count(const QString &table)
{
    // The table name is appended as it stands, so a caller may add a condition, for example
    // count("x where y=1").
    return scalar(QStringLiteral("select count(*) from ") + table).toInt();
}

QString refusal(const std::function<void()> &action)
{
    // Only Refusal is caught; any other exception goes on to the caller.
    try {
        action();
    } catch (const Refusal &r) {
        return r.text();
    }
    return {};
}

QStringList tables()
{
    QStringList names;
    // The type filter leaves views out and keeps system-versioned tables.
    QSqlQuery q = DM().execute(QStringLiteral("SHOW FULL TABLES WHERE Table_type IN ('BASE TABLE','SYSTEM VERSIONED')"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Uses DELETE rather than TRUNCATE, with each name quoted in backticks.
void clear(const QStringList &tables)
{
    for (const QString &t : tables)
        DM().execute(QStringLiteral("DELETE FROM `%1`").arg(t));
}

OwnServer::OwnServer() = default;

OwnServer::~OwnServer()
{
    if (m_server)
        m_server->stop();
}

bool OwnServer::start(const QString &database, const QStringList &settings)
{
    m_server = std::make_unique<PrivateServer>(PrivateServer::Options{m_dir.path(), false});
    // The server's temporary files (its initialisation makes tables there) go into the
    // test's own folder, out of reach of whatever else runs in /tmp meanwhile.
    const QString tmp = m_dir.filePath(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    // TMPDIR is changed only around start(), then restored, or unset if it was not set before.
    qputenv("TMPDIR", QFile::encodeName(tmp));
    const bool started = m_server->start();
    if (hadTmp)
        qputenv("TMPDIR", tmpBefore);
    else
        qunsetenv("TMPDIR");
    if (!started) {
        qWarning("own test server did not start: %s", qPrintable(m_server->error()));
        return false;
    }
    DbSettings s;
    s.socket = m_server->socketPath();
    s.user = QStringLiteral("root");
    s.name = database;
    DM().configure(s);
    try {
        // SET GLOBAL values apply to sessions opened afterwards, hence the reconnect below.
        for (const QString &setting : settings)
            DM().execute(setting);
    } catch (const DbError &e) {
        qWarning("%s", qPrintable(e.text()));
        return false;
    }
    DM().disconnectDatabase();   // the next session takes the settings
    if (!DM().connectDatabase()) {
        qWarning("cannot open %s on the own test server: %s", qPrintable(database), qPrintable(DM().lastError()));
        return false;
    }
    return true;
}

QStringList atOnce(int count, const QString &database, const std::function<void(DataModule &dm, int n)> &body)
{
    // Holds one empty string per workstation; each thread writes only its own slot n.
    QStringList errors(count);
    std::vector<std::thread> workstations;
    for (int n = 0; n < count; ++n) {
        workstations.emplace_back([&, n] {
            // A distinct name per thread keeps each DataModule's connection apart.
            DataModule dm(QStringLiteral("workstation-%1").arg(n));
            dm.configure(settings(database));
            if (!dm.connectDatabase()) {
                errors[n] = dm.lastError();
                return;
            }
            try {
                body(dm, n);
            } catch (const DbError &e) {
                errors[n] = e.text();
            }
        });
    }
    // All threads are joined before the errors are returned.
    for (std::thread &t : workstations)
        t.join();
    return errors;
}

}
