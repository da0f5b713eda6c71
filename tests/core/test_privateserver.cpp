// The private server: first start initialises it, a restart mid-session is survived by
// the next statement, a stale pid file is handled, and a missing program is reported.
#include "core/DataModule.h"
#include "core/PrivateServer.h"
#include "core/Query.h"
#include "core/SchemaUpdater.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestPrivateServer : public QObject
{
    Q_OBJECT
private slots:
    void restartMidSessionIsSurvived()
    {
        QTemporaryDir dir;
        PrivateServer server(PrivateServer::Options{dir.path(), false});
        QVERIFY2(server.start(), qPrintable(server.error()));
        QVERIFY(server.isRunning());

        DbSettings s;
        s.socket = server.socketPath();
        s.user = QStringLiteral("root");
        s.name = QStringLiteral("tarvik");
        DataModule dm(QStringLiteral("restart"));
        dm.configure(s);
        QVERIFY2(dm.connectDatabase(), qPrintable(dm.lastError()));   // creates database and schema
        QCOMPARE(SchemaUpdater::storedVersion(dm.database()), SchemaUpdater::latestVersion());
        dm.execute(QStringLiteral("INSERT INTO check_update_pelkat(tgl) VALUES ('2026-01-01')"));
        dm.execute(QStringLiteral("INSERT INTO attestasi_detail_temp(nij) VALUES ('NJ-10000.10000')"));

        server.stop();
        QVERIFY(!server.isRunning());
        QVERIFY2(server.start(), qPrintable(server.error()));

        // The next statement reconnects by itself, a write too, and is carried out once;
        // the scratch tables are there again, empty.
        dm.execute(QStringLiteral("INSERT INTO check_update_pelkat(tgl) VALUES ('2026-01-02')"));
        server.stop();
        QVERIFY2(server.start(), qPrintable(server.error()));
        Query days(dm);
        days.add(QStringLiteral("select * from check_update_pelkat"));
        days.open();
        QCOMPARE(days.recordCount(), 2);
        QSqlQuery scratch = dm.execute(QStringLiteral("SELECT COUNT(*) FROM attestasi_detail_temp"));
        QVERIFY(scratch.next());
        QCOMPARE(scratch.value(0).toInt(), 0);

        // A server left running is adopted, not started twice.
        PrivateServer again(PrivateServer::Options{dir.path(), false});
        QVERIFY(again.start());
        dm.disconnectDatabase();
        server.stop();
    }

    void stalePidFileIsCleared()
    {
        QTemporaryDir dir;
        QFile pid(dir.filePath(QStringLiteral("mariadbd.pid")));
        QVERIFY(pid.open(QIODevice::WriteOnly));
        pid.write("999999\n");   // no such process
        pid.close();
        QFile sock(dir.filePath(QStringLiteral("mysql.sock")));
        QVERIFY(sock.open(QIODevice::WriteOnly));
        sock.close();

        PrivateServer server(PrivateServer::Options{dir.path(), false});
        QVERIFY2(server.start(), qPrintable(server.error()));
        QVERIFY(server.isRunning());
        server.stop();
    }

    void longFolderKeepsTheSocketShort()
    {
        const QString deep = QStringLiteral("/tmp/") + QString(120, QLatin1Char('x'));
        PrivateServer server(PrivateServer::Options{deep, false});
        QVERIFY(server.socketPath().toLocal8Bit().size() <= 100);
    }

    void missingServerProgramIsExplained()
    {
        QTemporaryDir dir;
        PrivateServer::Options options{dir.path(), false};
        options.programDir = dir.path();   // holds no server programs
        PrivateServer server(options);
        QVERIFY(!server.start());
        QVERIFY2(server.error().contains(QStringLiteral("mariadb-install-db tidak ditemukan")), qPrintable(server.error()));
        QVERIFY(server.error().contains(server.logPath()));
    }
};

QTEST_GUILESS_MAIN(TestPrivateServer)
#include "test_privateserver.moc"
