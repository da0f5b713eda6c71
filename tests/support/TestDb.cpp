#include "support/TestDb.h"

#include "app/DataModule.h"
#include "app/PrivateServer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace TestDb {

QString socketPath()
{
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
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("testdb-admin"));
        admin.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socketPath());
        admin.setUserName(QStringLiteral("root"));
        if (!admin.open()) {
            qWarning("test server not reachable on %s: %s", qPrintable(socketPath()),
                     qPrintable(admin.lastError().text()));
            return false;
        }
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

QStringList tables()
{
    QStringList names;
    QSqlQuery q = DM().execute(QStringLiteral("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

void clear(const QStringList &tables)
{
    for (const QString &t : tables)
        DM().execute(QStringLiteral("DELETE FROM `%1`").arg(t));
}

}
