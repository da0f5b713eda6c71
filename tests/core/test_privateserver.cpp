// The private server: first start initialises it, a restart mid-session is survived by
// the next statement, a stale pid file is handled, and a missing program is reported.
// Copies of the program share it (the last one to end stops it, a crashed one does not
// keep it), starting at once never harms the data, foreign files are never taken over,
// other accounts cannot reach it, and a server killed mid-session is started again.
#include "core/DataModule.h"
#include "core/PrivateServer.h"
#include "core/Query.h"
#include "core/SchemaUpdater.h"
#include "TestPaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Used as both uid and gid for "another account" in the checks that need root.
constexpr uid_t kNobody = 65534;

// Polls every 20 ms until the process is gone or the deadline passes. With ms = 0 the deadline has
// already expired, so the process is checked only once, and the process must already be gone.
bool goneWithin(qint64 pid, int ms)
{
    QDeadlineTimer deadline(ms);
    while (PrivateServer::isProcessAlive(pid) && !deadline.hasExpired())
        QThread::msleep(20);
    return !PrivateServer::isProcessAlive(pid);
}

// Runs one statement over the socket; empty when it went through, else the error.
QString runStatement(const QString &socket)
{
    // Gives each call its own connection name, so a connection left from an earlier call is never
    // reused or clashed with.
    static int serial = 0;
    const QString name = QStringLiteral("statement-%1").arg(++serial);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        // Connects only through the given socket, with a 3-second connect timeout, so a server
        // that is not there fails quickly instead of hanging.
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=%1;MYSQL_OPT_CONNECT_TIMEOUT=3").arg(socket));
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(QStringLiteral("root"));
        QSqlQuery q(db);
        if (!db.open())
            error = db.lastError().text();
        else if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM mysql.user")) || !q.next())
            error = q.lastError().text();
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// Whatever a failed check leaves behind, no server outlives its test's folder.
auto stopAtEnd(const QString &dir)
{
    // A fresh PrivateServer on the same folder stops whatever server runs there, whichever
    // instance started it.
    return qScopeGuard([dir] { PrivateServer(PrivateServer::Options{dir, false}).stop(); });
}

// Another copy of the program using the server, in a process of its own (tarvik_testdb hold).
class Copy
{
public:
    explicit Copy(const QString &dir)
    {
        m_process.start(QStringLiteral(TARVIK_TESTDB_PROGRAM), {QStringLiteral("hold"), dir});
    }
    // Waits until it uses the server; false with its own words when it could not.
    bool ready(QString *why)
    {
        // 120 s allows a first start that has to initialise the data folder.
        QDeadlineTimer deadline(120000);
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) {
                *why = QString::fromLocal8Bit(m_process.readAllStandardError());
                return false;
            }
            m_process.waitForReadyRead(100);
        }
        const QByteArray line = m_process.readLine().trimmed();
        *why = QString::fromLocal8Bit(line);
        // Only a first line starting with "ready " counts; any other line is handed back as the
        // reason.
        return line.startsWith("ready ");
    }
    // Ends as the program does at its end.
    bool end()
    {
        // Closing the copy's standard input is the only signal sent here; a normal exit with code
        // 0 within 60 s counts as ending properly.
        m_process.closeWriteChannel();
        return m_process.waitForFinished(60000) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }
    void crash()
    {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
};

// A fake mariadb-install-db that writes into its data folder, says why and fails.
void writeFailingInstaller(const QString &dir)
{
    QFile script(QDir(dir).filePath(QStringLiteral("mariadb-install-db")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Reads --datadir from its arguments, leaves a mysql folder and an ibdata1 file there, prints
    // its reason and exits with status 1.
    script.write("#!/bin/sh\n"
                 "for a in \"$@\"; do case \"$a\" in --datadir=*) d=\"${a#--datadir=}\";; esac; done\n"
                 "mkdir -p \"$d/mysql\" && touch \"$d/ibdata1\"\n"
                 "echo 'No space left on device'\n"
                 "exit 1\n");
    script.close();
    // Owner-only permissions are enough because the test itself runs the script.
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QStringList initLeftovers(const QString &dir)
{
    // Includes hidden entries; an empty list means no temporary initialisation folder was left
    // behind.
    return QDir(dir).entryList({QStringLiteral("*.init-*")}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}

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
        // The DataModule is not told about the restart; it still holds its old connection.
        QVERIFY2(server.start(), qPrintable(server.error()));

        // The next statement reconnects by itself, a write too, and is carried out once;
        // the scratch tables are there again, empty.
        dm.execute(QStringLiteral("INSERT INTO check_update_pelkat(tgl) VALUES ('2026-01-02')"));
        server.stop();
        QVERIFY2(server.start(), qPrintable(server.error()));
        Query days(dm);
        days.add(QStringLiteral("select * from check_update_pelkat"));
        days.open();
        // Two rows: the first day, plus the second day written once after the reconnect; a write
        // repeated on retry would give three.
        QCOMPARE(days.recordCount(), 2);
        QSqlQuery scratch = dm.execute(QStringLiteral("SELECT COUNT(*) FROM attestasi_detail_temp"));
        QVERIFY(scratch.next());
        // The row inserted into attestasi_detail_temp before the restarts is not counted, only
        // what exists after them.
        QCOMPARE(scratch.value(0).toInt(), 0);

        // A server left running is adopted, not started twice.
        PrivateServer again(PrivateServer::Options{dir.path(), false});
        // Succeeds by adopting the running server, which stays owned by the same folder.
        QVERIFY(again.start());
        dm.disconnectDatabase();
        server.stop();
    }

    void stalePidFileIsCleared()
    {
        QTemporaryDir dir;
        QFile pid(dir.filePath(QStringLiteral("mariadbd.pid")));
        QVERIFY(pid.open(QIODevice::WriteOnly));
        // A pid of a process that is not running, together with the empty regular file where the
        // socket would be, looks like a crashed server.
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
        // The folder name alone is longer than a Unix socket path may be, so the socket has to be
        // placed elsewhere to stay at 100 bytes or less.
        const QString deep = QStringLiteral("/tmp/") + QString(120, QLatin1Char('x'));
        PrivateServer server(PrivateServer::Options{deep, false});
        QVERIFY(server.socketPath().toLocal8Bit().size() <= 100);
    }

    void missingServerProgramIsExplained()
    {
        QTemporaryDir dir;
        PrivateServer::Options options{dir.path(), false};
        // With no programs in this folder, start fails, and the error must name the missing
        // installer, the package and the log file.
        options.programDir = dir.path();   // holds no server programs
        PrivateServer server(options);
        QVERIFY(!server.start());
        QVERIFY2(server.error().contains(QStringLiteral("mariadb-install-db tidak ditemukan. Pasang paket "
                                                        "mariadb-server-core.")),
                 qPrintable(server.error()));
        QVERIFY(server.error().contains(server.logPath()));
    }

    // A computer that knows neither its own name nor "localhost" (no /etc/hosts, no name
    // service): the first start still initialises the server. Run where neither resolves:
    // a mount namespace with an empty /etc/hosts, a network namespace, another host name.
    void firstStartWhereNoHostNameResolves()
    {
        QProcess probe;
        probe.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("--net"), QStringLiteral("--uts"),
                                                QStringLiteral("true")});
        // Skips unless the process is root and a trial unshare with the same namespaces succeeds.
        if (::geteuid() != 0 || !probe.waitForFinished(10000) || probe.exitCode() != 0)
            QSKIP("needs root and namespaces (unshare)");
        QTemporaryDir dir;
        const auto stop = stopAtEnd(dir.path());
        // Starts as an empty hosts file that is bind-mounted over /etc/hosts inside the namespace.
        QFile hosts(dir.filePath(QStringLiteral("hosts")));
        QVERIFY(hosts.open(QIODevice::WriteOnly));
        hosts.close();
        const QString server = dir.filePath(QStringLiteral("server"));
        QProcess start;
        start.setProcessChannelMode(QProcess::MergedChannels);
        // In sh -c, $1 is the hosts file, $2 the test program and $3 the server folder. "! getent
        // hosts localhost" stops the run unless localhost really does not resolve, and the network
        // namespace leaves no other way to look it up.
        start.start(QStringLiteral("unshare"),
                    {QStringLiteral("--mount"), QStringLiteral("--net"), QStringLiteral("--uts"), QStringLiteral("--"),
                     QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount --bind \"$1\" /etc/hosts && hostname tarvik-tanpa-nama "
                                    "&& ! getent hosts localhost && exec \"$2\" start \"$3\""),
                     QStringLiteral("sh"), hosts.fileName(), QStringLiteral(TARVIK_TESTDB_PROGRAM), server});
        QVERIFY(start.waitForFinished(120000));
        const QString said = QString::fromLocal8Bit(start.readAll());
        QVERIFY2(start.exitCode() == 0, qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("test database server on")), qPrintable(said));
        // The server started inside the namespaces is reached from this process through its socket
        // path in the folder.
        QCOMPARE(runStatement(PrivateServer(PrivateServer::Options{server, false}).socketPath()), QString());
        QVERIFY(PrivateServer(PrivateServer::Options{server, false}).stop());
    }

    // The first copy to end used to stop the server under the second.
    void lastCopyToEndStopsTheServer()
    {
        QTemporaryDir dir;
        auto guard = stopAtEnd(dir.path());
        PrivateServer first(PrivateServer::Options{dir.path(), false});
        PrivateServer second(PrivateServer::Options{dir.path(), false});
        QVERIFY2(first.start(), qPrintable(first.error()));
        QVERIFY2(second.start(), qPrintable(second.error()));
        // Both objects see the same server process, so the second start adopted it instead of
        // starting another.
        const qint64 pid = first.serverPid();
        QVERIFY(pid > 0);
        QCOMPARE(second.serverPid(), pid);   // adopted, not started twice

        // The first release must not stop the server while the second still holds it.
        first.release();
        QVERIFY(second.isRunning());
        QCOMPARE(runStatement(second.socketPath()), QString());

        second.release();
        // Zero wait: release itself must have waited until the server process ended.
        QVERIFY(goneWithin(pid, 0));
        QVERIFY(!second.isRunning());
    }

    // A copy killed outright holds no claim on the server: the last live one stops it.
    void crashedCopyDoesNotKeepTheServer()
    {
        QTemporaryDir dir;
        auto guard = stopAtEnd(dir.path());
        // The copy starts and claims the server before the survivor does, so the survivor adopts
        // it.
        Copy crashing(dir.path());
        QString why;
        QVERIFY2(crashing.ready(&why), qPrintable(why));

        PrivateServer survivor(PrivateServer::Options{dir.path(), false});
        QVERIFY2(survivor.start(), qPrintable(survivor.error()));
        const qint64 pid = survivor.serverPid();
        QVERIFY(pid > 0);
        crashing.crash();
        // The server still answers after the copy was killed.
        QCOMPARE(runStatement(survivor.socketPath()), QString());

        survivor.release();
        // With the killed copy's claim ignored, the survivor's release is the last one and stops
        // the server at once.
        QVERIFY(goneWithin(pid, 0));
    }

    // Two copies on a first use: one initialises while the other waits, both use the one
    // server, and the data folder made is never removed under it.
    void copiesStartingAtOnceShareOneDataFolder_data()
    {
        QTest::addColumn<bool>("emptyFolderThere");
        QTest::newRow("no data folder") << false;
        QTest::newRow("empty data folder") << true;
    }
    void copiesStartingAtOnceShareOneDataFolder()
    {
        QFETCH(bool, emptyFolderThere);
        QTemporaryDir dir;
        auto guard = stopAtEnd(dir.path());
        PrivateServer look(PrivateServer::Options{dir.path(), false});
        // The second data row starts from an empty data folder instead of none, the other case a
        // first use can meet.
        if (emptyFolderThere)
            QVERIFY(QDir().mkpath(look.dataDir()));

        // Both copies start without waiting for each other, so their first starts race.
        Copy one(dir.path());
        Copy two(dir.path());
        QString why;
        QVERIFY2(one.ready(&why), qPrintable(why));
        QVERIFY2(two.ready(&why), qPrintable(why));
        // look never started anything; it only inspects the shared folder and the running server.
        QVERIFY(look.isRunning());
        const qint64 pid = look.serverPid();
        QCOMPARE(runStatement(look.socketPath()), QString());
        QVERIFY(QFileInfo::exists(QDir(look.dataDir()).filePath(QStringLiteral("mysql"))));
        QCOMPARE(initLeftovers(dir.path()), QStringList());

        // After one copy ends, the server must still serve the other.
        QVERIFY(one.end());
        QCOMPARE(runStatement(look.socketPath()), QString());
        QVERIFY(two.end());
        QVERIFY(goneWithin(pid, 0));
        // Stopping the server keeps the initialised data folder.
        QVERIFY(QFileInfo::exists(QDir(look.dataDir()).filePath(QStringLiteral("mysql"))));
    }

    void foreignFilesInTheDataFolderAreRefused_data()
    {
        QTest::addColumn<QString>("file");   // relative to the server folder
        QTest::newRow("a file in it") << QStringLiteral("data/catatan.txt");
        QTest::newRow("a folder in it") << QStringLiteral("data/foto/a.jpg");
        QTest::newRow("a hidden file in it") << QStringLiteral("data/.kunci");
        // Here data itself is a regular file where the data folder should be.
        QTest::newRow("data is a file") << QStringLiteral("data");
    }
    void foreignFilesInTheDataFolderAreRefused()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        auto guard = stopAtEnd(dir.path());
        const QString path = dir.filePath(file);
        // For the "data" row, the parent is the server folder itself.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("milik orang");
        f.close();

        PrivateServer server(PrivateServer::Options{dir.path(), false});
        QVERIFY(!server.start());
        QVERIFY2(server.error().contains(server.dataDir()), qPrintable(server.error()));
        QVERIFY2(server.error().contains(QStringLiteral("bukan database server TARVIK")), qPrintable(server.error()));
        QVERIFY(!server.isRunning());
        // The foreign file must be left exactly as written.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("milik orang"));
        QVERIFY(!QFileInfo::exists(QDir(server.dataDir()).filePath(QStringLiteral("mysql"))));
        QCOMPARE(initLeftovers(dir.path()), QStringList());
    }

    // A failed initialisation removes its own fresh folder and nothing else.
    void failedInitialisationLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<bool>("emptyFolderThere");
        QTest::newRow("no data folder") << false;
        QTest::newRow("empty data folder") << true;
    }
    void failedInitialisationLeavesTheFolderAsItWas()
    {
        QFETCH(bool, emptyFolderThere);
        QTemporaryDir dir;
        QTemporaryDir programs;
        writeFailingInstaller(programs.path());
        PrivateServer::Options options{dir.path(), false};
        options.programDir = programs.path();
        PrivateServer server(options);
        // In this row, the empty folder that existed before must survive the failure, emptied
        // again.
        if (emptyFolderThere)
            QVERIFY(QDir().mkpath(server.dataDir()));

        QVERIFY(!server.start());
        QVERIFY2(server.error().contains(QStringLiteral("Inisialisasi database gagal")), qPrintable(server.error()));
        QVERIFY2(server.error().contains(QStringLiteral("No space left on device")), qPrintable(server.error()));
        // The installer's mysql folder and ibdata1 file must be gone: the data folder exists
        // afterwards only if it existed before.
        QCOMPARE(QFileInfo::exists(server.dataDir()), emptyFolderThere);
        if (emptyFolderThere)
            QVERIFY(QDir(server.dataDir()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QCOMPARE(initLeftovers(dir.path()), QStringList());
    }

    // The server's root account has no password: only the socket's folder keeps others out.
    void otherAccountsCannotReachTheSocket_data()
    {
        QTest::addColumn<int>("nameLength");   // of the server folder's last part
        QTest::newRow("socket in the server folder") << 8;
        QTest::newRow("long path: socket in a folder of its own") << 120;
    }
    void otherAccountsCannotReachTheSocket()
    {
        QFETCH(int, nameLength);
        QTemporaryDir top;
        // The top folder can be entered by other accounts, so only the permissions of the server
        // folder or the socket folder decide access.
        QVERIFY(QFile::setPermissions(top.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                                      | QFile::ExeGroup));
        const QString base = top.filePath(QString(nameLength, QLatin1Char('s')));
        QVERIFY(QDir().mkpath(base));
        QVERIFY(QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                | QFile::ExeOther));   // made open by hand: tightened at start
        auto guard = stopAtEnd(base);
        PrivateServer server(PrivateServer::Options{base, false});
        // For the 8-character name this is the server folder; for the 120-character name it is a
        // separate folder.
        const QString socketDir = QFileInfo(server.socketPath()).path();
        auto removeSocketDir = qScopeGuard([&] {
            // Releasing stops the server and so removes its socket, which lets rmdir take a
            // now-empty separate folder.
            server.release();   // the socket goes with the server
            if (socketDir != base)
                QDir().rmdir(socketDir);
        });
        QVERIFY2(server.start(), qPrintable(server.error()));

        struct stat st = {};
        // lstat, so a link in place of the folder would fail the S_ISDIR check instead of being
        // followed.
        QCOMPARE(::lstat(QFile::encodeName(socketDir).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::getuid());
        // Exactly 0700 with this account as owner, even though the server folder was opened to
        // others by hand before start.
        QCOMPARE(st.st_mode & 0777, mode_t(0700));

        if (::getuid() != 0)
            QSKIP("needs root to try as another account");
        const QByteArray path = QFile::encodeName(server.socketPath());
        // The child drops all groups, then takes gid and uid 65534, and reports through its exit
        // code: 3 means it could not change account, 0 connected, 1 access denied, 2 any other
        // failure. _exit skips the parent's cleanup in the forked copy.
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(3);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The zero-initialised address ends the path with a zero byte as long as the path is
            // shorter than sun_path.
            std::memcpy(address.sun_path, path.constData(), path.size());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0)
                ::_exit(0);
            ::_exit(errno == EACCES ? 1 : 2);
        }
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);   // 0: connected; 2: failed for another reason than access
        QCOMPARE(runStatement(server.socketPath()), QString());   // while this account gets in
    }

    // Someone may make the socket's folder before the program does.
    void unsafeSocketFolderIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("open to others") << QStringLiteral("open");
        QTest::newRow("another account's") << QStringLiteral("foreign");
        QTest::newRow("a link") << QStringLiteral("link");
    }
    void unsafeSocketFolderIsRefused()
    {
        QFETCH(QString, kind);
        // Only root can hand a folder to another account with chown.
        if (kind == QLatin1String("foreign") && ::getuid() != 0)
            QSKIP("needs root to make a folder of another account");
        QTemporaryDir top;
        QTemporaryDir elsewhere;   // 0700, ours: a link to it is refused all the same
        // A 120-character name forces the socket into a separate folder, which the test then
        // creates first in an unsafe form.
        const QString base = top.filePath(QString(120, QLatin1Char('s')));
        auto guard = stopAtEnd(base);
        PrivateServer server(PrivateServer::Options{base, false});
        const QString socketDir = QFileInfo(server.socketPath()).path();
        QVERIFY(socketDir != base);
        // QFile::remove deletes the link in the "link" row; for a real folder it fails, and rmdir
        // removes it instead.
        auto cleanup = qScopeGuard([&] {
            if (!QFile::remove(socketDir))
                QDir().rmdir(socketDir);
        });
        const QByteArray name = QFile::encodeName(socketDir);
        if (kind == QLatin1String("link")) {
            // elsewhere is a 0700 folder of this account, so only the fact that it is a link can
            // cause the refusal.
            QVERIFY(QFile::link(elsewhere.path(), socketDir));
        } else {
            QCOMPARE(::mkdir(name.constData(), 0700), 0);
            if (kind == QLatin1String("open"))
                QCOMPARE(::chmod(name.constData(), 0777), 0);
            else
                QCOMPARE(::chown(name.constData(), kNobody, kNobody), 0);
        }
        // The mode and owner are recorded so the test can check that start did not repair the
        // folder by tightening it or taking it over.
        struct stat before = {};
        QCOMPARE(::lstat(name.constData(), &before), 0);

        QVERIFY(!server.start());
        QVERIFY2(server.error().contains(socketDir), qPrintable(server.error()));
        QVERIFY2(server.error().contains(QStringLiteral("tidak aman")), qPrintable(server.error()));
        QVERIFY(!server.isRunning());
        // Nothing may be created through the link in the folder it points to.
        QVERIFY(!QFileInfo::exists(QDir(elsewhere.path()).filePath(QStringLiteral("mysql.sock"))));
        struct stat after = {};
        QCOMPARE(::lstat(name.constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
    }

    // A server killed under a connected session: the next statement starts it again, runs,
    // and the user is told once.
    void killedServerIsStartedAgainByTheNextStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");   // in check_update_pelkat afterwards
        QTest::newRow("read") << QStringLiteral("SELECT COUNT(*) FROM check_update_pelkat") << 0;
        QTest::newRow("write") << QStringLiteral("INSERT INTO check_update_pelkat(tgl) VALUES ('2026-03-01')") << 1;
    }
    void killedServerIsStartedAgainByTheNextStatement()
    {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QTemporaryDir dir;
        auto guard = stopAtEnd(dir.path());
        PrivateServer server(PrivateServer::Options{dir.path(), false});
        QVERIFY2(server.start(), qPrintable(server.error()));

        DbSettings s;
        s.socket = server.socketPath();
        s.user = QStringLiteral("root");
        s.name = QStringLiteral("tarvik");
        DataModule dm(QStringLiteral("killed"));
        dm.configure(s);
        // Lets the DataModule restart the server through revive when a statement finds it gone;
        // the notice revive writes becomes the signal's text.
        dm.setServerKeeper([&server](QString *notice) { return server.revive(notice); });
        QSignalSpy restarted(&dm, &DataModule::serverRestarted);
        QVERIFY2(dm.connectDatabase(), qPrintable(dm.lastError()));

        QString notice;
        // revive returns false and writes no notice while the server is running.
        QVERIFY(!server.revive(&notice));   // running: nothing to do
        QCOMPARE(notice, QString());

        const qint64 pid = server.serverPid();
        QVERIFY(pid > 0);
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
        // Up to 10 s for the killed server to disappear, so the next statement meets a dead
        // server.
        QVERIFY(goneWithin(pid, 10000));

        // The statement must succeed after the restart instead of raising a DbError.
        try {
            dm.execute(sql);
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.text()));
        }
        QCOMPARE(restarted.count(), 1);
        const QString text = restarted.at(0).at(0).toString();
        QVERIFY2(text.contains(QStringLiteral("dijalankan kembali")), qPrintable(text));
        QVERIFY2(text.contains(server.logPath()), qPrintable(text));
        // A new pid shows the server was really started again, not found still running.
        QVERIFY(server.serverPid() != pid);

        QSqlQuery count = dm.execute(QStringLiteral("SELECT COUNT(*) FROM check_update_pelkat"));
        QVERIFY(count.next());
        // The read row expects 0 and the write row expects 1, so the write is carried out exactly
        // once despite the restart.
        QCOMPARE(count.value(0).toInt(), rows);
        // A statement on a server that is already running again raises no second notice.
        QCOMPARE(restarted.count(), 1);
        dm.disconnectDatabase();
    }
};

QTEST_GUILESS_MAIN(TestPrivateServer)
#include "test_privateserver.moc"
