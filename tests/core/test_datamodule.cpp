// The data module's mechanics: atomic actions, per-workstation scratch tables, number
// series that two workstations share, and failures that reach the error box.
#include "core/DataModule.h"
#include "core/NumberSeries.h"
#include "core/Query.h"
#include "support/TestDb.h"

#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QSqlQuery>
#include <QTest>
#include <barrier>

namespace {

const QString kDatabase = QStringLiteral("t_datamodule");

// A series shaped like the family numbers, on a table of its own.
const NumberSeries kProbe{QStringLiteral("probe"), {{QStringLiteral("series_probe"), QStringLiteral("code")}},
                          QStringLiteral("PR-%"), QStringLiteral("^PR-([0-9]{5})$"), 5, 10000};

QString allocate(DataModule &dm)
{
    QString code;
    dm.transaction([&] {
        code = QStringLiteral("PR-") + kProbe.format(kProbe.next(dm));
        dm.execute(QStringLiteral("INSERT INTO series_probe(code) VALUES (:c)"), {{":c", code}});
    });
    return code;
}

using TestDb::count;

}

class TestDataModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        TestDb::exec(QStringLiteral("CREATE TABLE series_probe (code VARCHAR(20) PRIMARY KEY)"));
        TestDb::exec(QStringLiteral("CREATE TABLE lock_probe (id INT PRIMARY KEY, v INT NOT NULL)"));
        TestDb::exec(QStringLiteral("INSERT INTO lock_probe VALUES (1, 0), (2, 0)"));
        TestDb::exec(QStringLiteral("CREATE TABLE like_probe (k VARCHAR(5) PRIMARY KEY, name VARCHAR(40) NOT NULL)"));
        TestDb::exec(QStringLiteral("INSERT INTO like_probe VALUES ('K1','ANTON_S'),('K2','ANTONIUS'),('K3','BUDI 100%'),"
                                    "('K4','BUDI 1000'),('K5','C\\\\D'),('K6','CD'),('K7','C%D'),('K8','E\\\\'),"
                                    "('K9','Z\\\\%_')"));
    }

    void init()
    {
        TestDb::clear({QStringLiteral("series_probe"), QStringLiteral("gereja"), QStringLiteral("number_series")});
    }

    void queryKeepsRowsAndParameters()
    {
        Query q(DM());
        q.add(QStringLiteral("select * from kategori_user")).add(QStringLiteral("where nm_kategori like :nk"));
        q.add(QStringLiteral("order by id_kategori"));
        q.bind(QStringLiteral("nk"), QStringLiteral("%a%"));
        q.open();
        QVERIFY(q.recordCount() > 1);
        q.first();
        QCOMPARE(q.str(QStringLiteral("id_kategori")), QStringLiteral("10"));
        QCOMPARE(q.str(QStringLiteral("NM_KATEGORI")), QStringLiteral("Admin"));
        q.next();
        QCOMPARE(q.str(QStringLiteral("id_kategori")), QStringLiteral("20"));

        // exec tells the rows a statement touched and leaves the kept rows as they are.
        const int kept = q.recordCount();
        q.exec();
        QCOMPARE(q.recordCount(), kept);
        QCOMPARE(q.str(QStringLiteral("id_kategori")), QStringLiteral("20"));
        Query write(DM());
        write.add(QStringLiteral("insert into gereja(nama_gereja,alamat)values(:ng,''),(:ng,'')"));
        write.bind(QStringLiteral("ng"), QStringLiteral("GPIB"));
        QCOMPARE(write.exec(), 2);

        // clear() drops the text, the parameters and the rows.
        q.clear();
        QVERIFY(q.isEmpty());
        QVERIFY(q.columns().isEmpty());
        QVERIFY(q.text().isEmpty());
        q.add(QStringLiteral("select * from user where username=:un"));
        QVERIFY_THROWS_EXCEPTION(DbError, q.open());   // :un is no longer bound
        q.bind(QStringLiteral(":un"), QStringLiteral("nobody"));
        q.open();
        QVERIFY(q.isEmpty());
        QVERIFY(q.str(QStringLiteral("nama")).isEmpty());
    }

    // A full-size camera picture is stored and read back whole.
    // A search finds the text as typed: "%", "_" and "\\" are no wildcards or escapes.
    void likePatternTakesTextLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("percent") << "%" << "%\\%%" << QStringList{"K3", "K7", "K9"};
        QTest::newRow("percent after digits") << "100%" << "%100\\%%" << QStringList{"K3"};
        QTest::newRow("underscore") << "_" << "%\\_%" << QStringList{"K1", "K9"};
        QTest::newRow("underscore after a name") << "ANTON_" << "%ANTON\\_%" << QStringList{"K1"};
        QTest::newRow("backslash") << "\\" << "%\\\\%" << QStringList{"K5", "K8", "K9"};
        QTest::newRow("backslash inside") << "C\\D" << "%C\\\\D%" << QStringList{"K5"};
        QTest::newRow("backslash last") << "E\\" << "%E\\\\%" << QStringList{"K8"};
        QTest::newRow("percent inside") << "C%D" << "%C\\%D%" << QStringList{"K7"};
        QTest::newRow("all three") << "\\%_" << "%\\\\\\%\\_%" << QStringList{"K9"};
        QTest::newRow("plain text, any case") << "budi" << "%budi%" << QStringList{"K3", "K4"};
        QTest::newRow("nothing typed: every row") << "" << "%%"
                                                  << QStringList{"K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9"};
    }

    void likePatternTakesTextLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QFETCH(QStringList, found);
        QCOMPARE(Query::likePattern(typed), pattern);
        Query q(DM());
        q.add(QStringLiteral("select k from like_probe")).add(QStringLiteral("where name like :nm order by k"));
        q.bind(QStringLiteral("nm"), Query::likePattern(typed));
        q.open();
        QStringList keys;
        for (q.first(); !q.eof(); q.next())
            keys << q.str(QStringLiteral("k"));
        QCOMPARE(keys, found);
    }

    void largePhotoRoundTrip()
    {
        QByteArray photo(24 * 1024 * 1024, '\x5a');
        photo.replace(0, 3, "\xFF\xD8\xFF");
        Query q(DM());
        q.add(QStringLiteral("insert into foto_default(foto,foto_nikah)values(:fo,:fn)"));
        q.bind(QStringLiteral("fo"), photo);
        q.bind(QStringLiteral("fn"), photo.left(1000));
        q.exec();
        q.clear();
        q.add(QStringLiteral("select * from foto_default"));
        q.open();
        QCOMPARE(q.bytes(QStringLiteral("foto")).size(), photo.size());
        QVERIFY(q.bytes(QStringLiteral("foto")) == photo);
        TestDb::exec(QStringLiteral("DELETE FROM foto_default"));
    }

    // A save that fails after its first statement leaves nothing behind, and the failure
    // carries the driver's reason.
    void failedActionWritesNothing()
    {
        QString reason;
        try {
            DM().transaction([&] {
                DM().execute(QStringLiteral("INSERT INTO series_probe(code) VALUES ('PR-10000')"));
                DM().execute(QStringLiteral("INSERT INTO series_probe(code) VALUES ('PR-10000')"));  // duplicate
            });
        } catch (const DbError &e) {
            reason = e.text();
        }
        QVERIFY2(reason.contains(QStringLiteral("Duplicate entry")), qPrintable(reason));
        QCOMPARE(count(QStringLiteral("series_probe")), 0);
        QVERIFY(!DM().inTransaction());

        // An injected failure in the middle of a real save: the same.
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith(QStringLiteral("UPDATE gereja")); });
        try {
            DM().transaction([&] {
                DM().execute(QStringLiteral("INSERT INTO series_probe(code) VALUES ('PR-10001')"));
                DM().execute(QStringLiteral("UPDATE gereja SET alamat='X'"));
            });
            QFAIL("the injected failure did not surface");
        } catch (const DbError &) {
        }
        DM().setFaultInjection({});
        QCOMPARE(count(QStringLiteral("series_probe")), 0);
    }

    void nestedTransactionsJoinTheOuter()
    {
        try {
            DM().transaction([&] {
                DM().transaction([&] { DM().execute(QStringLiteral("INSERT INTO series_probe VALUES ('PR-1')")); });
                throw DbError(QStringLiteral("later failure"));
            });
        } catch (const DbError &) {
        }
        QCOMPARE(count(QStringLiteral("series_probe")), 0);
    }

    // An inner transaction fails and the outer body catches the error: the whole action is
    // spoiled. What the body does next throws, its end throws instead of committing, nothing
    // is stored, and once the outermost call has ended the module works as before.
    void innerFailureSpoilsTheWholeAction_data()
    {
        QTest::addColumn<QString>("next");   // what the outer body does after catching
        QTest::newRow("a write") << "write";
        QTest::newRow("a read") << "read";
        QTest::newRow("a number") << "number";
        QTest::newRow("another nested transaction") << "nested";
        QTest::newRow("nothing, it ends") << "";
    }

    void innerFailureSpoilsTheWholeAction()
    {
        QFETCH(QString, next);
        const QHash<QString, std::function<void()>> steps{
            {"write", [] { DM().execute(QStringLiteral("INSERT INTO series_probe VALUES ('PR-10002')")); }},
            {"read", [] { DM().execute(QStringLiteral("SELECT COUNT(*) FROM series_probe")); }},
            {"number", [] { kProbe.next(DM()); }},
            {"nested", [] { DM().transaction([] { DM().execute(QStringLiteral("INSERT INTO series_probe VALUES ('PR-10003')")); }); }},
        };
        bool nextThrew = false;
        QString outcome = QStringLiteral("committed");
        try {
            DM().transaction([&] {
                DM().execute(QStringLiteral("INSERT INTO series_probe VALUES ('PR-10000')"));
                try {
                    DM().transaction([] {
                        DM().execute(QStringLiteral("INSERT INTO series_probe VALUES ('PR-10001')"));
                        throw DbError(QStringLiteral("inner failure"));
                    });
                } catch (const DbError &) {
                }
                if (steps.contains(next)) {
                    try {
                        steps[next]();
                    } catch (const DbError &) {
                        nextThrew = true;
                    }
                }
            });
        } catch (const DbError &e) {
            outcome = e.text();
        }
        QCOMPARE(nextThrew, !next.isEmpty());
        QVERIFY2(outcome.contains(QStringLiteral("inner failure")), qPrintable(outcome));
        QVERIFY(!DM().inTransaction());
        QCOMPARE(count(QStringLiteral("series_probe")), 0);

        QCOMPARE(allocate(DM()), QStringLiteral("PR-10000"));
        QCOMPARE(count(QStringLiteral("series_probe")), 1);
    }

    // Two levels down: the middle call catches the failure and ends normally; its end
    // throws, so the outer body learns of it too.
    void failureCaughtInTheMiddleSpoilsTheOuter()
    {
        bool middleThrew = false;
        bool outerThrew = false;
        try {
            DM().transaction([&] {
                DM().execute(QStringLiteral("INSERT INTO series_probe VALUES ('PR-10000')"));
                try {
                    DM().transaction([] {
                        try {
                            DM().transaction([] { throw DbError(QStringLiteral("deep failure")); });
                        } catch (const DbError &) {
                        }
                    });
                } catch (const DbError &) {
                    middleThrew = true;
                }
            });
        } catch (const DbError &) {
            outerThrew = true;
        }
        QVERIFY(middleThrew);
        QVERIFY(outerThrew);
        QCOMPARE(count(QStringLiteral("series_probe")), 0);
    }

    // The connection breaks in the middle of a save and the body goes on: the server has
    // dropped the save's first part, so the rest must not reconnect and store on its own.
    void connectionLostInsideAnAction()
    {
        DataModule dm(QStringLiteral("lost-inside"));
        dm.configure(TestDb::settings(kDatabase));
        QVERIFY(dm.connectDatabase());
        QSqlQuery id = dm.execute(QStringLiteral("SELECT CONNECTION_ID()"));
        QVERIFY(id.next());
        const qint64 connectionId = id.value(0).toLongLong();

        bool laterThrew = false;
        bool actionThrew = false;
        try {
            dm.transaction([&] {
                dm.execute(QStringLiteral("INSERT INTO series_probe VALUES ('PR-10000')"));
                DM().execute(QStringLiteral("KILL CONNECTION %1").arg(connectionId));
                try {
                    dm.execute(QStringLiteral("INSERT INTO series_probe VALUES ('PR-10001')"));
                } catch (const DbError &) {
                }
                try {
                    dm.execute(QStringLiteral("INSERT INTO series_probe VALUES ('PR-10002')"));
                } catch (const DbError &) {
                    laterThrew = true;
                }
            });
        } catch (const DbError &) {
            actionThrew = true;
        }
        QVERIFY(laterThrew);
        QVERIFY(actionThrew);
        QCOMPARE(count(QStringLiteral("series_probe")), 0);
        QCOMPARE(allocate(dm), QStringLiteral("PR-10000"));   // reconnects
    }

    // A save that starts while the connection is closed connects first and is still one
    // transaction: it may take a series lock, and a failure leaves nothing behind.
    void actionAfterAReconnect()
    {
        DataModule dm(QStringLiteral("reconnecting"));
        dm.configure(TestDb::settings(kDatabase));
        QVERIFY(dm.connectDatabase());
        dm.disconnectDatabase();
        QVERIFY_THROWS_EXCEPTION(DbError, dm.transaction([&] {
            dm.execute(QStringLiteral("INSERT INTO series_probe VALUES ('PR-10000')"));
            throw DbError(QStringLiteral("later failure"));
        }));
        QVERIFY(!dm.inTransaction());
        dm.disconnectDatabase();
        QCOMPARE(allocate(dm), QStringLiteral("PR-10000"));
        QCOMPARE(count(QStringLiteral("series_probe")), 1);
    }

    // The server chooses one of two crossing saves as a deadlock victim and undoes all of
    // it; the victim's body catches the error and goes on. What follows must not store.
    void deadlockVictimStoresNothing()
    {
        std::barrier bothHoldOne(2);
        QString victimCode[2];
        bool laterThrew[2] = {false, false};
        const QStringList errors = TestDb::atOnce(2, kDatabase, [&](DataModule &dm, int n) {
            const int mine = n + 1, theirs = 2 - n;
            dm.transaction([&] {
                dm.execute(QStringLiteral("UPDATE lock_probe SET v = v + 1 WHERE id = %1").arg(mine));
                bothHoldOne.arrive_and_wait();
                try {
                    dm.execute(QStringLiteral("UPDATE lock_probe SET v = v + 1 WHERE id = %1").arg(theirs));
                } catch (const DbError &e) {
                    victimCode[n] = e.nativeCode();
                }
                try {
                    dm.execute(QStringLiteral("INSERT INTO series_probe VALUES (:c)"),
                               {{":c", QStringLiteral("PR-1000%1").arg(n)}});
                } catch (const DbError &) {
                    laterThrew[n] = true;
                }
            });
        });
        const int victim = victimCode[0].isEmpty() ? 1 : 0;
        QCOMPARE(victimCode[victim], QStringLiteral("1213"));
        QVERIFY(victimCode[1 - victim].isEmpty());
        QVERIFY(laterThrew[victim]);
        QVERIFY(!laterThrew[1 - victim]);
        QVERIFY(!errors[victim].isEmpty());
        QCOMPARE(errors[1 - victim], QString());
        QCOMPARE(count(QStringLiteral("series_probe")), 1);
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT SUM(v) FROM lock_probe")).toInt(), 2);
        TestDb::exec(QStringLiteral("UPDATE lock_probe SET v = 0"));
    }

    void scratchLinesArePerConnection()
    {
        DataModule other(QStringLiteral("other-workstation"));
        other.configure(TestDb::settings(kDatabase));
        QVERIFY(other.connectDatabase());

        DM().execute(QStringLiteral("DELETE FROM ibadah_minggu_detail_temp"));
        DM().execute(QStringLiteral("INSERT INTO ibadah_minggu_detail_temp(petugas, nimp) VALUES ('P1', 'MJ-10000-1')"));
        QCOMPARE(count(QStringLiteral("ibadah_minggu_detail_temp")), 1);
        QSqlQuery seen = other.execute(QStringLiteral("SELECT COUNT(*) FROM ibadah_minggu_detail_temp"));
        QVERIFY(seen.next());
        QCOMPARE(seen.value(0).toInt(), 0);
        other.execute(QStringLiteral("DELETE FROM ibadah_minggu_detail_temp"));
        QCOMPARE(count(QStringLiteral("ibadah_minggu_detail_temp")), 1);

        // Nothing reaches the shared table of the same name.
        QSqlQuery shared = DM().execute(QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=DATABASE() "
            "AND table_name='ibadah_minggu_detail_temp' AND table_rows > 0"));
        QVERIFY(shared.next());
        QCOMPARE(shared.value(0).toInt(), 0);
    }

    // stored: the keys in the table; mark: the last number the series gave (-1: none yet).
    void seriesNumbers_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<qlonglong>("mark");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty table") << QStringList() << -1LL << QStringLiteral("PR-10000");
        QTest::newRow("next after greatest") << QStringList{"PR-10000", "PR-10007", "PR-10003"} << -1LL
                                             << QStringLiteral("PR-10008");
        QTest::newRow("stray keys ignored") << QStringList{"PR-10002", "nik", "PR-9", "PR-10003X", "XPR-99999"}
                                            << -1LL << QStringLiteral("PR-10003");
        QTest::newRow("newest rows deleted") << QStringList{"PR-10000", "PR-10001"} << 10006LL
                                             << QStringLiteral("PR-10007");
        QTest::newRow("every row deleted") << QStringList() << 10004LL << QStringLiteral("PR-10005");
        QTest::newRow("rows stored past the mark") << QStringList{"PR-10000", "PR-10009"} << 10002LL
                                                   << QStringLiteral("PR-10010");
        QTest::newRow("past the last number") << QStringList{"PR-99999"} << -1LL << QString();
        QTest::newRow("mark at the last number") << QStringList{"PR-10000"} << 99999LL << QString();
    }

    void seriesNumbers()
    {
        QFETCH(QStringList, stored);
        QFETCH(qlonglong, mark);
        QFETCH(QString, expected);
        for (const QString &code : stored)
            DM().execute(QStringLiteral("INSERT INTO series_probe VALUES (:c)"), {{":c", code}});
        if (mark >= 0)
            DM().execute(QStringLiteral("INSERT INTO number_series VALUES ('probe', :m)"), {{":m", mark}});
        const QVariant markBefore = TestDb::scalar(QStringLiteral("SELECT last_value FROM number_series"));
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(DbError, allocate(DM()));
            QCOMPARE(count(QStringLiteral("series_probe")), stored.size());
            QCOMPARE(TestDb::scalar(QStringLiteral("SELECT last_value FROM number_series")), markBefore);
        } else {
            QCOMPARE(allocate(DM()), expected);
            QCOMPARE(TestDb::scalar(QStringLiteral("SELECT last_value FROM number_series WHERE name='probe'"))
                         .toLongLong(), expected.mid(3).toLongLong());
        }
    }

    // Numbers given are kept by the mark once their rows are gone; a save that fails gives
    // its number back, as nothing was stored under it.
    void deletedNumbersAreNotGivenAgain()
    {
        QCOMPARE(allocate(DM()), QStringLiteral("PR-10000"));
        QCOMPARE(allocate(DM()), QStringLiteral("PR-10001"));
        TestDb::exec(QStringLiteral("DELETE FROM series_probe"));
        QCOMPARE(allocate(DM()), QStringLiteral("PR-10002"));
        QVERIFY_THROWS_EXCEPTION(DbError, DM().transaction([] {
            kProbe.next(DM());
            throw DbError(QStringLiteral("later failure"));
        }));
        QCOMPARE(allocate(DM()), QStringLiteral("PR-10003"));
    }

    // Two workstations numbering at the same moment: every save succeeds, no number twice.
    void seriesIsSafeAcrossWorkstations()
    {
        constexpr int kEach = 200;
        QStringList codes[2];
        const QStringList errors = TestDb::atOnce(2, kDatabase, [&](DataModule &dm, int n) {
            for (int i = 0; i < kEach; ++i)
                codes[n] << allocate(dm);
        });
        QCOMPARE(errors, QStringList(2));
        const QSet<QString> distinct(codes[0].begin(), codes[0].end());
        QSet<QString> all = distinct;
        all.unite(QSet<QString>(codes[1].begin(), codes[1].end()));
        QCOMPARE(all.size(), 2 * kEach);
        QCOMPARE(count(QStringLiteral("series_probe")), 2 * kEach);
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT MAX(code) FROM series_probe")).toString(),
                 QStringLiteral("PR-%1").arg(10000 + 2 * kEach - 1));
    }

    // Four workstations whose save reads the table before it numbers (as the member save
    // checks the family first): the series still sees every number the others committed
    // while it waited for the lock, so no save meets a duplicate key.
    void seriesAfterAnEarlierRead()
    {
        constexpr int kStations = 4, kEach = 50;
        QStringList codes[kStations];
        const QStringList errors = TestDb::atOnce(kStations, kDatabase, [&](DataModule &dm, int n) {
            for (int i = 0; i < kEach; ++i) {
                dm.transaction([&] {
                    dm.execute(QStringLiteral("SELECT COUNT(*) FROM series_probe"));
                    codes[n] << allocate(dm);
                });
            }
        });
        QCOMPARE(errors, QStringList(kStations));
        QSet<QString> all;
        for (const QStringList &list : codes)
            all.unite(QSet<QString>(list.begin(), list.end()));
        QCOMPARE(all.size(), kStations * kEach);
        QCOMPARE(count(QStringLiteral("series_probe")), kStations * kEach);
    }

    // A server that answers nothing (a host gone from the network) costs the connect
    // timeout; after one such attempt, statements fail at once until the pause is over,
    // so a one-second timer cannot hold the window. Then the next attempt is made.
    void unreachableServerIsNotTriedAtEveryStatement()
    {
        QTcpServer silent;   // accepts connections and never greets
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        auto attempts = [&] {
            int n = 0;
            silent.waitForNewConnection(200);
            while (QTcpSocket *c = silent.nextPendingConnection()) {
                c->abort();
                ++n;
                silent.waitForNewConnection(50);
            }
            return n;
        };
        DbSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = silent.serverPort();
        s.user = QStringLiteral("root");
        s.name = QStringLiteral("nowhere");
        DataModule dm(QStringLiteral("unreachable"));
        dm.configure(s);
        dm.setReconnectPause(2000);

        QVERIFY_THROWS_EXCEPTION(DbError, dm.execute(QStringLiteral("select 1")));
        QCOMPARE(attempts(), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, dm.execute(QStringLiteral("select 1")));
        QCOMPARE(attempts(), 0);
        QTest::qWait(2100);
        QVERIFY_THROWS_EXCEPTION(DbError, dm.execute(QStringLiteral("select 1")));
        QCOMPARE(attempts(), 1);
    }

    // MariaDB 10.5 and MySQL 8.0 are the oldest servers the statements run on; an older
    // one is refused at connect with a message that names both.
    void serverVersions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("supported");
        QTest::newRow("Debian 12 MariaDB") << "10.11.6-MariaDB-0+deb12u1" << true;
        QTest::newRow("MariaDB 10.5.0") << "10.5.0-MariaDB" << true;
        QTest::newRow("MariaDB 11") << "11.4.2-MariaDB-log" << true;
        QTest::newRow("MariaDB 10.4") << "10.4.32-MariaDB" << false;
        QTest::newRow("MariaDB 5.5") << "5.5.68-MariaDB" << false;
        QTest::newRow("MySQL 8.0") << "8.0.36" << true;
        QTest::newRow("MySQL 9") << "9.1.0-commercial" << true;
        QTest::newRow("MySQL 5.7") << "5.7.44-log" << false;
        QTest::newRow("no version") << "" << false;
    }

    void serverVersions()
    {
        QFETCH(QString, version);
        QFETCH(bool, supported);
        const QString problem = DataModule::serverVersionProblem(version);
        QCOMPARE(problem.isEmpty(), supported);
        if (!supported) {
            QVERIFY2(problem.contains(QStringLiteral("MariaDB 10.5")) && problem.contains(QStringLiteral("MySQL 8.0")),
                     qPrintable(problem));
            QVERIFY2(version.isEmpty() || problem.contains(version), qPrintable(problem));
        }
    }

    void lockOutsideTransactionIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(DbError, kProbe.next(DM()));
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "test_datamodule.moc"
