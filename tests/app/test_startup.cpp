// The program itself, started as a user or a session manager starts it (offscreen): a
// configuration file it was told to use but cannot read stops it with a message instead of
// running the private server, and SIGTERM ends it within seconds in every state, a start-up
// error box open included.
#include "core/DataModule.h"
#include "support/TestDb.h"
#include "TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

// One run of the program in a home of its own: nothing of the machine's user is found.
struct Program
{
    QTemporaryDir home;
    QProcess process;
    QString errors;

    QString path(const QString &name) const { return home.filePath(name); }
    QString dataHome() const { return path(QStringLiteral("data")); }

    void start(const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setReadChannel(QProcess::StandardError);
        process.start(QStringLiteral(TARVIK_PROGRAM), arguments);
        process.waitForStarted();
    }

    // Waits until the program's stderr holds `text`.
    bool saysOnStderr(const QString &text, int ms = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms && process.state() == QProcess::Running) {
            process.waitForReadyRead(100);
            errors += QString::fromUtf8(process.readAllStandardError());
            if (errors.contains(text))
                return true;
        }
        errors += QString::fromUtf8(process.readAllStandardError());
        return errors.contains(text);
    }

    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text);
    return true;
}

int connectionsTo(const QString &database)
{
    QSqlQuery q = DM().execute(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE db = :d"),
                               {{":d", database}});
    return q.next() ? q.value(0).toInt() : -1;
}

}

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(TestDb::useFresh(QStringLiteral("t_startup"))); }

    // Told to use a file that is not there (or is a folder): a message on stderr and in a
    // box, and no private server made for the data that would follow.
    void unusableConfigurationStops_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << "hilang.ini" << "(--config) tidak ditemukan";
        QTest::newRow("a folder") << "config" << "tidak dapat dibaca (itu sebuah folder)";
    }

    void unusableConfigurationStops()
    {
        QFETCH(QString, file);
        QFETCH(QString, says);
        Program program;
        QVERIFY(QDir().mkpath(program.path(QStringLiteral("config"))));
        program.start({QStringLiteral("--config"), program.path(file)});
        QVERIFY2(program.saysOnStderr(says), qPrintable(program.errors));
        QVERIFY(program.errors.contains(QLatin1String("TARVIK berhenti")));
        // the error box waits for its OK; a signal ends it
        ::kill(pid_t(program.process.processId()), SIGTERM);
        QVERIFY(program.process.waitForFinished(5000));
        QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process.exitCode(), 128 + SIGTERM);
        QVERIFY(!QFileInfo::exists(program.dataHome()));   // no private server was set up
    }

    // SIGTERM while a start-up error box is open, and while the login window shows: the
    // program ends within seconds, on its own path (exit code 128 + 15), and leaves no
    // connection behind.
    void endsOnSignal_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("error box: configuration missing") << "config";
        QTest::newRow("error box: private server refused") << "server";
        QTest::newRow("login window") << "login";
    }

    void endsOnSignal()
    {
        QFETCH(QString, state);
        Program program;
        if (state == QLatin1String("config")) {
            program.start({QStringLiteral("--config"), program.path(QStringLiteral("hilang.ini"))});
            QVERIFY2(program.saysOnStderr(QStringLiteral("tidak ditemukan")), qPrintable(program.errors));
        } else if (state == QLatin1String("server")) {
            // a data folder holding something else: the private server refuses it
            const QString data = program.dataHome() + QStringLiteral("/tarvik/TARVIK/mariadb/data");
            QVERIFY(QDir().mkpath(data));
            QVERIFY(writeFile(data + QStringLiteral("/catatan.txt"), "bukan database\n"));
            program.start({});
            QVERIFY2(program.saysOnStderr(QStringLiteral("Server database tidak dapat dijalankan.")),
                     qPrintable(program.errors));
        } else {
            {   // built beforehand: the login window only connects
                DataModule builder(QStringLiteral("builder"));
                builder.configure(TestDb::settings(QStringLiteral("t_startup_login")));
                QVERIFY2(builder.connectDatabase(), qPrintable(builder.lastError()));
            }
            QVERIFY(writeFile(program.path(QStringLiteral("koneksi.ini")),
                              QStringLiteral("[database]\nsocket=%1\nuser=root\nname=t_startup_login\n")
                                  .arg(TestDb::socketPath()).toUtf8()));
            program.start({QStringLiteral("--config"), program.path(QStringLiteral("koneksi.ini"))});
            // the login window connects when it is first shown, and reads the church's name
            QTRY_VERIFY_WITH_TIMEOUT(connectionsTo(QStringLiteral("t_startup_login")) == 1, 30000);
            QTest::qWait(500);
        }
        QCOMPARE(program.process.state(), QProcess::Running);

        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(program.process.processId()), SIGTERM);
        QVERIFY2(program.process.waitForFinished(5000), "still running 5 s after SIGTERM");
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process.exitCode(), 128 + SIGTERM);
        if (state == QLatin1String("login"))
            QTRY_COMPARE(connectionsTo(QStringLiteral("t_startup_login")), 0);
    }

    void cleanupTestCase() { TestDb::exec(QStringLiteral("DROP DATABASE IF EXISTS t_startup_login")); }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
