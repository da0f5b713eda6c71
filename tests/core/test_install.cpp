// A shared server run by its administrator: the schema is built and updated with a
// privileged account (tarvik --install-schema), the workstations use one that may only
// read and write rows. That account never tries to change tables: on a database it cannot
// use it says what the database lacks and what the administrator runs, and leaves it as it was.
#include "core/Config.h"
#include "core/DataModule.h"
#include "core/SchemaInstall.h"
#include "core/SchemaUpdater.h"
#include "core/shell/Backup.h"
#include "support/TestDb.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The database every test here drops and rebuilds. Account grants, the ini files and
// stateOfDatabase use this name, and several SQL strings below spell t_install out as well, so
// renaming it means changing those too.
const QString kDatabase = QStringLiteral("t_install");
// These are the everyday account's rights: no CREATE, ALTER, INDEX, DROP or TRIGGER, so
// SchemaInstall refuses it. t_install_notemp gets the same list without CREATE TEMPORARY TABLES.
const QString kEveryday = QStringLiteral("SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES");

// A fresh account on the test server with `rights` on kDatabase.
void makeAccount(const QString &user, const QString &rights)
{
    // Dropping first makes the account fresh on every call, so a rerun after an aborted test does
    // not fail on CREATE USER, and no grants from an earlier run are left behind.
    TestDb::exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
    TestDb::exec(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'rahasia'").arg(user));
    // Empty rights leave the account with no grant at all. printedGrantsMakeAVerifiedBackup relies
    // on this, so that only the printed grants apply.
    if (!rights.isEmpty())
        TestDb::exec(QStringLiteral("GRANT %1 ON `%2`.* TO '%3'@'localhost'").arg(rights, kDatabase, user));
}

// Writes `<user>.ini` into dir and returns its path, or an empty string if the file cannot be
// opened. `extra` is written first; with an empty user nothing else follows, otherwise a
// [database] section points at the test server's socket and kDatabase.
QString writeIni(const QTemporaryDir &dir, const QString &user, const QByteArray &extra = {})
{
    const QString path = dir.filePath(user + QStringLiteral(".ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(extra);
    if (!user.isEmpty())
        file.write(QStringLiteral("[database]\nsocket=%1\nuser=%2\npassword=rahasia\nname=%3\n")
                       .arg(TestDb::socketPath(), user, kDatabase).toUtf8());
    return path;
}

// Test server settings for kDatabase, logged in as an account made by makeAccount. DataModule and
// Backup::Job both use this form.
DbSettings account(const QString &user)
{
    DbSettings s = TestDb::settings(kDatabase);
    s.user = user;
    s.password = QStringLiteral("rahasia");
    return s;
}

// What an administrator sees of the database: its tables and its version.
QString stateOfDatabase()
{
    // One query gives the table count and, through the summed comparison, whether schema_version
    // exists. The version is read only in that case, because selecting from a missing table would
    // fail. For example, 12 tables with version 3 gives "12 tables, version 3".
    QSqlQuery q = DM().execute(QStringLiteral("SELECT COUNT(*), SUM(table_name = 'schema_version') FROM "
                                              "information_schema.tables WHERE table_schema = :d"),
                               {{":d", kDatabase}});
    q.next();
    QString state = QStringLiteral("%1 tables").arg(q.value(0).toInt());
    if (q.value(1).toInt() > 0)
        state += QStringLiteral(", version ") +
                 TestDb::scalar(QStringLiteral("SELECT MAX(version) FROM t_install.schema_version")).toString();
    // Checked last so a missing database replaces the count. Without it, an empty database and a
    // missing one would both read "0 tables".
    if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = "
                                      "'t_install'")).toInt() == 0)
        state = QStringLiteral("no database");
    return state;
}

}

class TestInstall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_install_root")));   // root, for the server's administrator
        // The three accounts differ only in rights: everything, everyday work, and everyday work
        // without temporary tables.
        makeAccount(QStringLiteral("t_install_admin"), QStringLiteral("ALL PRIVILEGES"));
        makeAccount(QStringLiteral("t_install_kantor"), kEveryday);
        makeAccount(QStringLiteral("t_install_notemp"), QStringLiteral("SELECT, INSERT, UPDATE, DELETE"));
    }

    void cleanupTestCase()
    {
        // Removes the accounts made in initTestCase. t_install_ws is dropped by its own test.
        for (const char *user : {"t_install_admin", "t_install_kantor", "t_install_notemp"})
            TestDb::exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(QLatin1String(user)));
        TestDb::exec(QStringLiteral("DROP DATABASE IF EXISTS t_install"));
    }

    // The administrator's command creates the database, builds the schema, updates an older
    // one, and says so; run again it changes nothing. The everyday account is refused.
    void installAndUpdate()
    {
        QTemporaryDir dir;
        const Config admin = Config::load(writeIni(dir, QStringLiteral("t_install_admin")));
        // Starting with no database makes the first run create the database itself, not only its
        // tables.
        TestDb::exec(QStringLiteral("DROP DATABASE IF EXISTS t_install"));
        const QString latest = QString::number(SchemaUpdater::latestVersion());

        SchemaInstall::Outcome done = SchemaInstall::run(admin);
        QVERIFY2(done.exitCode == 0, qPrintable(done.text));
        QVERIFY2(done.text.startsWith(QStringLiteral("Skema TARVIK versi %1 dipasang di database \"t_install\"").arg(latest)),
                 qPrintable(done.text));
        // The success text includes the workstations' grants for the administrator to run.
        // printedGrantsMakeAVerifiedBackup executes exactly that text.
        QVERIFY2(done.text.contains(SchemaInstall::workstationGrants(kDatabase)), qPrintable(done.text));
        // A snapshot of a freshly built database. The second run and the update from version 1
        // must both reproduce it exactly, table count included.
        const QString built = stateOfDatabase();
        QVERIFY2(built.endsWith(QStringLiteral(", version ") + latest), qPrintable(built));

        done = SchemaInstall::run(admin);
        QVERIFY2(done.exitCode == 0 && done.text.contains(QStringLiteral("sudah versi %1; tidak ada yang diubah").arg(latest)),
                 qPrintable(done.text));
        QCOMPARE(stateOfDatabase(), built);

        // Sets the recorded version back to 1, so the refusal and the update below both start from
        // an older schema.
        TestDb::exec(QStringLiteral("UPDATE t_install.schema_version SET version = 1"));
        const Config everyday = Config::load(writeIni(dir, QStringLiteral("t_install_kantor")));
        const SchemaInstall::Outcome refused = SchemaInstall::run(everyday);
        // A refused account exits with 1, apart from the 2 that installNeedsASharedServer expects
        // when there is no shared server.
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.text.contains(QLatin1String("tidak berhak membuat atau mengubah tabel (tidak punya hak "
                                                     "CREATE, ALTER, INDEX, DROP, TRIGGER)")), qPrintable(refused.text));
        // The refused run left version 1 untouched.
        QVERIFY(stateOfDatabase().endsWith(QLatin1String(", version 1")));

        done = SchemaInstall::run(admin);
        QVERIFY2(done.exitCode == 0 && done.text.contains(QStringLiteral("diperbarui dari versi 1 ke versi %1").arg(latest)),
                 qPrintable(done.text));
        QCOMPARE(stateOfDatabase(), built);
    }

    // The workstations' account as the installer prints its grants: every window works with
    // it, the verified backup too (its dump needs TRIGGER, its proof a scratch database).
    void printedGrantsMakeAVerifiedBackup()
    {
        DataModule admin(QStringLiteral("administrator"));
        admin.configure(account(QStringLiteral("t_install_admin")));
        // Connecting as the administrator builds the current schema on the missing database, as
        // everydayAccount also relies on. Disconnecting leaves the database to the workstation
        // account.
        TestDb::exec(QStringLiteral("DROP DATABASE IF EXISTS t_install"));
        QVERIFY2(admin.connectDatabase(), qPrintable(admin.lastError()));
        admin.disconnectDatabase();
        makeAccount(QStringLiteral("t_install_ws"), {});
        // Splitting on ';' gives one piece per statement plus the closing note.
        const QStringList grants = SchemaInstall::workstationGrants(kDatabase).split(QLatin1Char(';'));
        for (QString grant : grants) {
            grant = grant.section(QLatin1Char('('), 0, 0).trimmed();   // the note after the statements
            // The note and any empty tail are skipped; only GRANT statements are run.
            if (!grant.startsWith(QLatin1String("GRANT")))
                continue;
            // The printed grants name 'tarvik'@'%'. They are rewritten to the local test account
            // so the server applies them to it.
            TestDb::exec(grant.replace(QStringLiteral("'tarvik'@'%'"), QStringLiteral("'t_install_ws'@'localhost'")));
        }
        QTemporaryDir dir;
        Backup::Job job(account(QStringLiteral("t_install_ws")), false);
        job.backup(dir.filePath(QStringLiteral("cadangan.sql")), true);
        // wait blocks until the job ends. The test passes only if the dump succeeded and its
        // verification passed too.
        const Backup::Outcome outcome = job.wait();
        QVERIFY2(outcome.ok && outcome.verified, qPrintable(outcome.error + outcome.verifyText));
        // Reached only on success, since a failed QVERIFY2 returns early. makeAccount drops the
        // account again on the next run anyway.
        TestDb::exec(QStringLiteral("DROP USER IF EXISTS 't_install_ws'@'localhost'"));
    }

    // Nothing to install into: no file, a file without a shared server, a named file missing.
    void installNeedsASharedServer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("ini");   // written as the named file; empty: none
        QTest::addColumn<QString>("text");
        // No --config, and nothing in the XDG directory, so there is no configuration at all.
        QTest::newRow("no file") << QStringList{} << QByteArray()
                                 << "--install-schema memerlukan berkas konfigurasi yang menunjuk server bersama";
        // The file exists but has only a report section, with no [database] to point at a server.
        QTest::newRow("private server") << QStringList{"--config", "admin.ini"} << QByteArray("[report]\nfooter=x\n")
                                        << "tidak menunjuk server database bersama";
        // The ini is empty, so the test does not create the file, and the named path is missing.
        QTest::newRow("named file missing") << QStringList{"--config", "hilang.ini"} << QByteArray()
                                            << "(--config) tidak ditemukan";
    }

    void installNeedsASharedServer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, ini);
        QFETCH(QString, text);
        QTemporaryDir dir;
        // Points XDG_CONFIG_HOME at a directory never created, so a configuration already on the
        // test machine cannot satisfy the "no file" row.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("xdg")).toUtf8());   // nothing found there
        if (!arguments.isEmpty()) {
            // The relative name is resolved inside the temporary directory, so the test never
            // writes to the working directory.
            arguments.last() = dir.filePath(arguments.last());
            if (!ini.isEmpty()) {
                QFile f(arguments.last());
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(ini);
            }
        }
        // The program name is prepended so fromArguments sees a full command line.
        const SchemaInstall::Outcome outcome = SchemaInstall::run(Config::fromArguments(QStringList{"tarvik"} + arguments));
        // Every row exits with 2, apart from the 1 of a refused account.
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.text.contains(text), qPrintable(outcome.text));
    }

    // The workstations' account on each database it cannot use as it is: the message says
    // what the database lacks, that the account may not change it, and what to run; the
    // database stays as it was. On a current database it connects.
    void everydayAccount_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("says");   // nothing: connects
        // The two parts the message has whenever the database exists but the account may not
        // change it. Each row puts its own description of the database before them.
        const QStringList mayNot = {"Akun database t_install_kantor@localhost tidak berhak membuat atau mengubah "
                                    "tabel (tidak punya hak CREATE, ALTER, INDEX, DROP, TRIGGER).",
                                    SchemaUpdater::installCommand()};
        QTest::newRow("no database")
            << "missing" << "t_install_kantor"
            << QStringList{"Database \"t_install\" belum ada di server, dan akun database t_install_kantor@localhost "
                           "tidak berhak membuatnya (tidak punya hak CREATE).",
                           SchemaUpdater::installCommand()};
        QTest::newRow("empty") << "empty" << "t_install_kantor"
                               << QStringList{"Database \"t_install\" masih kosong: tabel TARVIK belum dibuat."} + mayNot;
        QTest::newRow("tables without version")
            << "unversioned" << "t_install_kantor"
            << QStringList{"Database \"t_install\" berisi tabel, tetapi tidak mencatat versi skema TARVIK"} + mayNot;
        QTest::newRow("older")
            << "older" << "t_install_kantor"
            << QStringList{QStringLiteral("Database \"t_install\" memakai skema TARVIK versi 1, program ini memerlukan "
                                          "versi %1.").arg(SchemaUpdater::latestVersion())} + mayNot;
        // An empty list means the connection must succeed.
        QTest::newRow("current") << "current" << "t_install_kantor" << QStringList{};
        // The schema is current but the account lacks CREATE TEMPORARY TABLES. The message must
        // give the exact GRANT that adds it.
        QTest::newRow("no temporary tables")
            << "current" << "t_install_notemp"
            << QStringList{"Akun database t_install_notemp@localhost tidak berhak membuat tabel sementara",
                           "GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES ON `t_install`.* TO "
                           "'t_install_notemp'@'localhost';"};
    }

    void everydayAccount()
    {
        QFETCH(QString, state);
        QFETCH(QString, user);
        QFETCH(QStringList, says);
        // Every row starts with no database. "missing" stops here.
        TestDb::exec(QStringLiteral("DROP DATABASE IF EXISTS t_install"));
        if (state != QLatin1String("missing")) {
            DataModule admin(QStringLiteral("administrator"));
            admin.configure(account(QStringLiteral("t_install_admin")));
            // "empty" gets a database with no tables. Every other state connects as the
            // administrator to build the current schema, which "unversioned" and "older" then
            // alter.
            if (state == QLatin1String("empty"))
                TestDb::exec(QStringLiteral("CREATE DATABASE t_install"));
            else
                QVERIFY2(admin.connectDatabase(), qPrintable(admin.lastError()));
            if (state == QLatin1String("unversioned"))
                TestDb::exec(QStringLiteral("DROP TABLE t_install.schema_version"));
            if (state == QLatin1String("older"))
                TestDb::exec(QStringLiteral("UPDATE t_install.schema_version SET version = 1"));
        }
        // The snapshot is taken after setup. A connect attempt must leave it identical, whether it
        // succeeds or fails.
        const QString before = stateOfDatabase();

        DataModule workstation(QStringLiteral("workstation"));
        workstation.configure(account(user));
        const bool connected = workstation.connectDatabase();
        // Each expected part must appear somewhere in lastError; their order is not checked.
        for (const QString &part : says)
            QVERIFY2(workstation.lastError().contains(part), qPrintable(workstation.lastError()));
        // Success is expected exactly when no message is.
        QCOMPARE(connected, says.isEmpty());
        QCOMPARE(workstation.isConnected(), connected);
        QCOMPARE(stateOfDatabase(), before);
        if (connected) {   // rows and its own scratch lines are its to write
            // A no-op UPDATE proves the UPDATE right on a real table without changing any data.
            workstation.execute(QStringLiteral("UPDATE gereja SET nama_gereja = nama_gereja"));
            workstation.execute(QStringLiteral("INSERT INTO mpag_detail_temp (nij, nominal) VALUES ('NJ-10000.10000', 5)"));
            QSqlQuery lines = workstation.execute(QStringLiteral("SELECT COUNT(*) FROM mpag_detail_temp"));
            QVERIFY(lines.next());
            // A count of 1 shows that the inserted line is the only one this connection sees in
            // mpag_detail_temp.
            QCOMPARE(lines.value(0).toInt(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
