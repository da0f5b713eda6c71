// The program on a shared server as an office runs it: the administrator builds the schema
// with a privileged account (the scripts loaded by hand, or tarvik --install-schema), and
// the workstations use an account with SELECT, INSERT, UPDATE, DELETE and CREATE TEMPORARY
// TABLES only. With it a user logs in (the kept plain password is hashed), the day's PELKAT
// classification runs, a family and a member are saved, and the dashboard reads every chart.
#include "core/DataModule.h"
#include "core/Clock.h"
#include "core/Query.h"
#include "core/SchemaUpdater.h"
#include "core/registry/Register.h"
#include "core/shell/Login.h"
#include "core/shell/Pelkat.h"
#include "gui/shell/Dashboard.h"
#include "support/Boxes.h"
#include "support/TestDb.h"
#include "TestPaths.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The only database both accounts are granted rights on. Each data row drops and rebuilds it.
const QString kDatabase = QStringLiteral("t_shared");
const QString kAdmin = QStringLiteral("t_shared_admin");
const QString kWorkstation = QStringLiteral("t_shared_kantor");

// Dropping first lets CREATE USER succeed when an account is left over from an earlier run. The
// grant names the database before wholeProgram creates it.
void makeAccount(const QString &user, const QString &rights)
{
    TestDb::exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
    TestDb::exec(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'rahasia'").arg(user));
    TestDb::exec(QStringLiteral("GRANT %1 ON `%2`.* TO '%3'@'localhost'").arg(rights, kDatabase, user));
}

// The administrator at the server: the mariadb client as the privileged account.
bool client(const QStringList &arguments, const QString &input = {})
{
    // When `input` is given, it becomes the client's standard input. That is how a schema script
    // is loaded.
    QProcess p;
    if (!input.isEmpty())
        p.setStandardInputFile(input);
    // --no-defaults keeps option files from changing the connection. The password follows -p with
    // no space, and the client connects through the test server's socket as the privileged
    // account.
    p.start(QStringLiteral("mariadb"), QStringList{QStringLiteral("--no-defaults"), QStringLiteral("-u") + kAdmin,
                                                   QStringLiteral("-prahasia"), QStringLiteral("-S"), TestDb::socketPath()}
                                           + arguments);
    // A timeout after 60 seconds or a non-zero exit logs the arguments, the input file and the
    // client's stderr, then returns false so the caller's QVERIFY fails with the reason.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("mariadb %s: %s", qPrintable(arguments.join(' ') + ' ' + input), p.readAllStandardError().constData());
        return false;
    }
    return true;
}

}

class TestSharedServer : public QObject
{
    Q_OBJECT
private slots:
    // Runs as the root settings, because only they can create accounts and grant rights.
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_shared_root")));
        makeAccount(kAdmin, QStringLiteral("ALL PRIVILEGES"));
        makeAccount(kWorkstation, QStringLiteral("SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES"));
    }

    // The last row leaves DM() on the restricted workstation account. It is switched back to root
    // because only root can drop the database and the users.
    void cleanupTestCase()
    {
        DM().configure(TestDb::settings(QStringLiteral("t_shared_root")));
        TestDb::exec(QStringLiteral("DROP DATABASE IF EXISTS t_shared"));
        for (const QString &user : {kAdmin, kWorkstation})
            TestDb::exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
    }

    // The schema is built one of two ways per row. Every row starts at 485 from a dropped
    // database.
    void wholeProgram_data()
    {
        QTest::addColumn<bool>("byHand");
        QTest::newRow("scripts loaded by hand") << true;
        QTest::newRow("tarvik --install-schema") << false;
    }

    void wholeProgram()
    {
        QFETCH(bool, byHand);
        DM().configure(TestDb::settings(QStringLiteral("t_shared_root")));
        TestDb::exec(QStringLiteral("DROP DATABASE IF EXISTS t_shared"));
        QTemporaryDir home;

        if (byHand) {
            // The database is created with the client, then every .sql file is fed to it in
            // file-name order. The first failing script stops the row.
            QVERIFY(client({QStringLiteral("-e"), QStringLiteral("CREATE DATABASE t_shared CHARACTER SET utf8mb4 "
                                                                 "COLLATE utf8mb4_unicode_ci")}));
            const QDir dir(QStringLiteral(TARVIK_SOURCE_DIR "/schema"));
            for (const QString &file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
                QVERIFY(client({kDatabase}, dir.filePath(file)));
        } else {
            // The installer reads the privileged account from this file, given with --config,
            // rather than from the user's own settings.
            const QString ini = home.filePath(QStringLiteral("admin.ini"));
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[database]\nsocket=%1\nuser=%2\npassword=rahasia\nname=%3\n")
                        .arg(TestDb::socketPath(), kAdmin, kDatabase).toUtf8());
            f.close();
            QProcess install;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The display variables are removed, so the install has to run with no display at all.
            // HOME points into the temporary folder, keeping the real user's settings out of the
            // run.
            for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})   // no display at all
                env.remove(QLatin1String(name));
            env.insert(QStringLiteral("HOME"), home.path());
            install.setProcessEnvironment(env);
            install.start(QStringLiteral(TARVIK_PROGRAM), {QStringLiteral("--install-schema"), QStringLiteral("--config"), ini});
            // The install gets up to two minutes. A crash or non-zero exit fails with its stdout
            // and stderr shown.
            QVERIFY(install.waitForFinished(120000));
            const QString out = QString::fromUtf8(install.readAllStandardOutput());
            QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                     qPrintable(out + install.readAllStandardError()));
            // The stages as they pass, then the outcome.
            QVERIFY2(out.contains(QStringLiteral("\nSkema TARVIK versi %1 dipasang").arg(SchemaUpdater::latestVersion())),
                     qPrintable(out));
        }

        // A workstation.
        DbSettings workstation = TestDb::settings(kDatabase);
        // From here on, everything runs as the account limited to SELECT, INSERT, UPDATE, DELETE
        // and temporary tables.
        workstation.user = kWorkstation;
        workstation.password = QStringLiteral("rahasia");
        DM().configure(workstation);
        QVERIFY2(DM().connectDatabase(), qPrintable(DM().lastError()));
        // The connection finds the installed version equal to the latest one, so it does not try
        // to build or alter tables, which this account could not do.
        QCOMPARE(DM().schemaVersionFound(), SchemaUpdater::latestVersion());   // taken as current, nothing built

        // Logs in with the kept plain password. The check that follows shows the login replaced it
        // with a different, hashed value.
        const Login::Result login = Login::logIn(DM(), QStringLiteral("admin"), QStringLiteral("admin"));
        QVERIFY(login.outcome == Login::Outcome::LoggedIn);
        QVERIFY(TestDb::scalar(QStringLiteral("SELECT pswd FROM user WHERE username='admin'")).toString() !=
                QLatin1String("admin"));   // stored hashed

        Register::Family family;
        // kAuto asks saveFamily to assign the number. In an empty database the first family gets
        // NK-10000.
        family.nik = Register::kAuto;
        family.name = QStringLiteral("YOHANES LIE");
        family.title = QStringLiteral("BPK");
        family.registered = Clock::today();
        family.sector = QStringLiteral("3");
        const QString nik = Register::saveFamily(DM(), family).nik;
        QCOMPARE(nik, QStringLiteral("NK-10000"));
        Register::Member m;
        m.nik = nik;
        m.nij = Register::kAuto;
        m.registered = m.entered = Clock::today();
        m.firstName = QStringLiteral("YOHANES");
        m.lastName = QStringLiteral("LIE");
        m.role = Register::kHead;
        m.sex = QStringLiteral("Pria");
        m.sector = QStringLiteral("3");
        m.status = Register::kAlive;
        m.baptised = m.confirmed = m.married = Register::kYes;
        // Born 50 years before today and saved as a male head of family. The reclassification
        // below is expected to put this member in PKB.
        m.birthDate = Clock::today().addYears(-50);
        m.baptismDate = m.confirmationDate = m.marriageDate = m.deathDate = Clock::today();
        const Register::SavedMember saved = Register::saveMember(DM(), m);
        QVERIFY(saved.created);

        // Must be the day's first login for the daily classification to be due, then every member
        // is reclassified.
        QVERIFY(Login::firstLoginOf(DM(), Clock::today()));
        Pelkat::reclassifyAll(DM());
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT pelkat FROM detail_kk WHERE nij='%1'").arg(saved.nij)).toString(),
                 QStringLiteral("PKB"));

        {
            Boxes boxes;   // none: every chart's statement goes through
            Dashboard dashboard;
            dashboard.start();
            auto *views = dashboard.findChild<QComboBox *>(QStringLiteral("ViewChart"));
            QVERIFY(views);
            // Each view is selected, activated and refreshed at once, so every chart's statement
            // runs under the restricted account.
            for (int view = 0; view < views->count(); ++view) {
                views->setCurrentIndex(view);
                emit views->activated(view);
                dashboard.refreshNow();
            }
            // Chart 0 counts the single member in PKB, and chart 6 counts that member in sector
            // "3".
            QCOMPARE(dashboard.points(0), (QList<QPair<QString, double>>{{QStringLiteral("PKB"), 1}}));
            QCOMPARE(dashboard.points(6), (QList<QPair<QString, double>>{{QStringLiteral("3"), 1}}));
        }
        // Releases the login and disconnects, so the next row can drop the database and reconnect
        // as root.
        Login::release(DM(), login.userName);
        DM().disconnectDatabase();
    }
};

QTEST_MAIN(TestSharedServer)
#include "test_sharedserver.moc"
