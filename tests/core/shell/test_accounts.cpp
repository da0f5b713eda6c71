// Accounts without a window: logging in (password, one workstation per user, the plain
// password of old hashed at once), sessions that end without a logout, the first login of
// a day, users and their categories and the guards that keep an administrator, menu
// rights and the menu check.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/shell/Login.h"
#include "core/shell/Password.h"
#include "core/shell/Users.h"
#include "support/TestDb.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <barrier>
#include <cstdio>

namespace {

const QString kDb = QStringLiteral("t_accounts");
const QDate kDay(2026, 3, 2);
// Set in the environment of a copy of this program that acts as another workstation.
const char *const kWorkstationEnv = "TARVIK_TEST_WORKSTATION";

const QString kNoUserName = QStringLiteral("Maaf...Username harus diisi!");

// Another workstation in this process: its own connection, logged in as `user`.
struct Workstation
{
    DataModule dm;
    explicit Workstation(const QString &name) : dm(name)
    {
        dm.configure(TestDb::settings(kDb));
        dm.connectDatabase();
    }
    qint64 connectionId()
    {
        QSqlQuery q = dm.execute(QStringLiteral("SELECT CONNECTION_ID()"));
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

// Passes a workstation's connections on to the test server, through a socket of its own,
// on a thread of its own. cut() breaks the workstation's side and leaves the server's side
// open, as a link that fails between them does: the server keeps the old connection, and
// its locks, until it notices.
class Relay
{
public:
    Relay(const QString &path, const QString &target)
    {
        m_worker = new QObject;
        m_server = new QLocalServer(m_worker);
        m_worker->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(m_worker, [=, this] {
            QLocalServer::removeServer(path);
            QObject::connect(m_server, &QLocalServer::newConnection, m_worker, [=, this] {
                while (QLocalSocket *client = m_server->nextPendingConnection()) {
                    auto *upstream = new QLocalSocket(m_worker);
                    upstream->connectToServer(target);
                    upstream->waitForConnected(3000);
                    QObject::connect(client, &QLocalSocket::readyRead, upstream,
                                     [client, upstream] { upstream->write(client->readAll()); });
                    QObject::connect(upstream, &QLocalSocket::readyRead, client,
                                     [client, upstream] { client->write(upstream->readAll()); });
                    m_clients << client;
                }
            });
            m_listening = m_server->listen(path);
        }, Qt::BlockingQueuedConnection);
    }
    ~Relay()
    {
        QMetaObject::invokeMethod(m_worker, [this] { delete m_worker; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool isListening() const { return m_listening; }
    void cut()
    {
        QMetaObject::invokeMethod(m_worker, [this] {
            for (QLocalSocket *client : std::as_const(m_clients))
                client->abort();
            m_clients.clear();
        }, Qt::BlockingQueuedConnection);
    }

private:
    QThread m_thread;
    QObject *m_worker;
    QLocalServer *m_server;
    QList<QLocalSocket *> m_clients;
    bool m_listening = false;
};

// The server's id of the connection holding the user's session lock; 0 for none.
qint64 lockHolder(const QString &user)
{
    QSqlQuery q = DM().execute(QStringLiteral("SELECT IS_USED_LOCK(:n)"),
                               {{":n", DM().serverLockName(Login::sessionLock(user))}});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The server ends a workstation's connection as a crash would: no logout, no release.
void killConnection(qint64 id)
{
    DM().execute(QStringLiteral("KILL CONNECTION %1").arg(id));
}

QString userValue(const QString &column, const QString &user = QStringLiteral("admin"))
{
    QSqlQuery q = DM().execute(QStringLiteral("SELECT %1 FROM user WHERE username=:u").arg(column), {{":u", user}});
    return q.next() ? q.value(0).toString() : QString();
}

int count(const QString &sql) { return TestDb::scalar(sql).toInt(); }

}

class TestAccounts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(TestDb::useFresh(kDb)); }

    void init()
    {
        TestDb::exec(QStringLiteral("DELETE FROM user WHERE username<>'admin'"));
        TestDb::exec(QStringLiteral("INSERT IGNORE INTO user(nama,username) VALUES ('ADMINISTRATOR','admin')"));   // deleted by a test
        TestDb::exec(QStringLiteral("UPDATE user SET active='T', pswd='admin', id_kategori='10'"));   // as the seed left it
        // left by older versions, which saved a user without a name
        TestDb::exec(QStringLiteral("INSERT INTO user(nama,username,pswd,id_kategori,active) VALUES ('TANPA NAMA','','kosong','30','T')"));
        TestDb::clear({QStringLiteral("check_update_pelkat"), QStringLiteral("hak_akses")});
        Session::setUserName({});
    }

    void cleanup()
    {
        DM().setFaultInjection({});
        Login::release(DM(), QStringLiteral("admin"));
    }

    void logIn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("active");   // before
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("activeAfter");
        QTest::newRow("right") << "admin" << "admin" << "T" << int(Login::Outcome::LoggedIn) << "Y";
        QTest::newRow("typed in capitals") << "ADMIN" << "admin" << "T" << int(Login::Outcome::LoggedIn) << "Y";
        QTest::newRow("never logged in") << "admin" << "admin" << "" << int(Login::Outcome::LoggedIn) << "Y";
        QTest::newRow("wrong password") << "admin" << "Admin" << "T" << int(Login::Outcome::WrongPassword) << "T";
        QTest::newRow("empty password") << "admin" << "" << "T" << int(Login::Outcome::WrongPassword) << "T";
        QTest::newRow("unknown user") << "budi" << "admin" << "T" << int(Login::Outcome::WrongPassword) << "T";
        // the mark left by a session that ended without a logout: nobody holds the user now
        QTest::newRow("stale mark taken over") << "admin" << "admin" << "Y" << int(Login::Outcome::LoggedIn) << "Y";
        // a nameless account exists (see init): an empty name reaches no account
        QTest::newRow("nothing typed") << "" << "kosong" << "T" << int(Login::Outcome::NoUserName) << "T";
        QTest::newRow("blanks typed") << "   " << "kosong" << "T" << int(Login::Outcome::NoUserName) << "T";
    }

    // A login checks the password, claims the user, and stores an old plain password hashed.
    void logIn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, password);
        QFETCH(QString, active);
        QFETCH(int, outcome);
        QFETCH(QString, activeAfter);
        DM().execute(QStringLiteral("UPDATE user SET active=:a"), {{":a", active.isEmpty() ? QVariant() : active}});
        const Login::Result result = Login::logIn(DM(), typed, password);
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(userValue(QStringLiteral("active")), activeAfter);
        const bool in = result.outcome == Login::Outcome::LoggedIn;
        if (in)
            QCOMPARE(result.userName, QStringLiteral("admin"));   // as stored
        const QString stored = userValue(QStringLiteral("pswd"));
        QCOMPARE(Password::isHash(stored), in);
        QVERIFY(Password::matches(stored, QStringLiteral("admin")));
        QCOMPARE(userValue(QStringLiteral("pswd"), QString()), QStringLiteral("kosong"));
        if (in) {   // the hash serves the next login
            Login::release(DM(), result.userName);
            QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));
            QCOMPARE(int(Login::logIn(DM(), typed, password).outcome), int(Login::Outcome::LoggedIn));
        }
    }

    // A failure after the claim (storing the hash) leaves the user free to log in again.
    void failureAfterTheClaimReleases()
    {
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith(QLatin1String("update user set pswd")); });
        QVERIFY_THROWS_EXCEPTION(DbError, Login::logIn(DM(), QStringLiteral("admin"), QStringLiteral("admin")));
        DM().setFaultInjection({});
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));
        QCOMPARE(userValue(QStringLiteral("pswd")), QStringLiteral("admin"));
        QVERIFY(!DM().holdsSessionLock(Login::sessionLock(QStringLiteral("admin"))));
        Workstation other(QStringLiteral("other"));
        QCOMPARE(int(Login::logIn(other.dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::LoggedIn));
    }

    // While a session lives, the user is busy everywhere else; its logout frees the user.
    void twoLiveSessionsExcludeEachOther()
    {
        Workstation other(QStringLiteral("other"));
        QCOMPARE(int(Login::logIn(other.dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::LoggedIn));
        TestDb::exec(QStringLiteral("UPDATE user SET active='T' WHERE username='admin'"));   // the mark is no guard
        const Login::Result refused = Login::logIn(DM(), QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QCOMPARE(int(refused.outcome), int(Login::Outcome::AlreadyActive));
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));   // nothing written
        QVERIFY(!DM().holdsSessionLock(Login::sessionLock(QStringLiteral("admin"))));

        Login::release(other.dm, QStringLiteral("admin"));
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));
        QCOMPARE(int(Login::logIn(DM(), QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::LoggedIn));
        QCOMPARE(int(Login::logIn(other.dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::AlreadyActive));
    }

    // A session that ends without a logout (its connection dropped by the server, or its
    // program killed) leaves the user marked active; the next login, at once, gets in.
    void sessionEndedWithoutLogout_data()
    {
        QTest::addColumn<bool>("killProcess");
        QTest::newRow("connection dropped") << false;
        QTest::newRow("program killed") << true;
    }

    void sessionEndedWithoutLogout()
    {
        QFETCH(bool, killProcess);
        Workstation other(QStringLiteral("other"));
        QProcess program;
        if (killProcess) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kWorkstationEnv), QStringLiteral("admin"));
            program.setProcessEnvironment(env);
            program.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(program.waitForReadyRead(20000));
            QCOMPARE(program.readLine().trimmed(), QByteArray("logged in"));
        } else {
            QCOMPARE(int(Login::logIn(other.dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                     int(Login::Outcome::LoggedIn));
        }
        QCOMPARE(int(Login::logIn(DM(), QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::AlreadyActive));

        if (killProcess) {
            program.kill();   // SIGKILL: no handler of the program runs
            QVERIFY(program.waitForFinished(10000));
        } else {
            killConnection(other.connectionId());
        }
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("Y"));   // left behind
        QCOMPARE(int(Login::logIn(DM(), QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::LoggedIn));
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("Y"));
        QCOMPARE(int(Login::logIn(other.dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::AlreadyActive));
    }

    // The connection of a live session breaks; the reconnect takes its lock again, so the
    // user stays busy for every other workstation.
    void reconnectKeepsTheSession()
    {
        Workstation mine(QStringLiteral("mine"));
        QSignalSpy lost(&mine.dm, &DataModule::sessionLockLost);
        QCOMPARE(int(Login::logIn(mine.dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::LoggedIn));
        const qint64 before = mine.connectionId();
        killConnection(before);
        QVERIFY(mine.connectionId() != before);   // the statement reconnected
        QVERIFY(mine.dm.holdsSessionLock(Login::sessionLock(QStringLiteral("admin"))));
        QCOMPARE(lost.size(), 0);
        QCOMPARE(int(Login::logIn(DM(), QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::AlreadyActive));
        Login::release(mine.dm, QStringLiteral("admin"));
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));
    }

    // The link broke, but the server has not noticed: its old connection still holds the
    // lock. The reconnect ends that connection of its own and takes the lock again.
    void reconnectEndsItsOwnOldConnection()
    {
        QTemporaryDir dir;
        Relay relay(dir.filePath(QStringLiteral("relay.sock")), TestDb::socketPath());
        QVERIFY(relay.isListening());
        DbSettings settings = TestDb::settings(kDb);
        settings.socket = dir.filePath(QStringLiteral("relay.sock"));
        DataModule mine(QStringLiteral("mine"));
        mine.configure(settings);
        QVERIFY(mine.connectDatabase());
        QSignalSpy lost(&mine, &DataModule::sessionLockLost);
        QCOMPARE(int(Login::logIn(mine, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::LoggedIn));
        QSqlQuery id = mine.execute(QStringLiteral("SELECT CONNECTION_ID()"));
        QVERIFY(id.next());
        const qint64 before = id.value(0).toLongLong();

        relay.cut();
        QCOMPARE(lockHolder(QStringLiteral("admin")), before);   // still there on the server
        id = mine.execute(QStringLiteral("SELECT CONNECTION_ID()"));   // reconnects
        QVERIFY(id.next());
        QVERIFY(id.value(0).toLongLong() != before);
        QCOMPARE(lost.size(), 0);
        QVERIFY(mine.holdsSessionLock(Login::sessionLock(QStringLiteral("admin"))));
        QCOMPARE(lockHolder(QStringLiteral("admin")), id.value(0).toLongLong());
        QCOMPARE(int(Login::logIn(DM(), QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::AlreadyActive));
        Login::release(mine, QStringLiteral("admin"));
        QCOMPARE(lockHolder(QStringLiteral("admin")), 0);
    }

    // While a session's connection was down, the user logged in elsewhere: the reconnect
    // cannot take the lock again and says so; that session's logout leaves the other alone.
    void sessionTakenOverWhileDisconnected()
    {
        Workstation mine(QStringLiteral("mine"));
        QSignalSpy lost(&mine.dm, &DataModule::sessionLockLost);
        const QString lock = Login::sessionLock(QStringLiteral("admin"));
        QCOMPARE(int(Login::logIn(mine.dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::LoggedIn));
        killConnection(mine.connectionId());
        QCOMPARE(int(Login::logIn(DM(), QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::LoggedIn));

        mine.connectionId();   // any statement reconnects
        QCOMPARE(lost.size(), 1);
        QCOMPARE(lost.first().at(0).toString(), lock);
        QVERIFY(!mine.dm.holdsSessionLock(lock));
        Login::release(mine.dm, QStringLiteral("admin"));
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("Y"));
        QVERIFY(DM().holdsSessionLock(lock));
        QCOMPARE(int(Login::logIn(mine.dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::AlreadyActive));
    }

    // Two workstations claiming one user name at the same moment: exactly one gets in.
    void concurrentClaims()
    {
        for (int round = 0; round < 3; ++round) {   // each round waits out the loser's claim
            TestDb::exec(QStringLiteral("UPDATE user SET active='T'"));
            std::atomic<int> wins = 0;
            std::barrier bothAsked(2);   // the winner holds on until the other has asked
            const QStringList errors = TestDb::atOnce(2, kDb, [&](DataModule &dm, int) {
                if (Login::claim(dm, QStringLiteral("admin")))
                    ++wins;
                bothAsked.arrive_and_wait();
            });
            QCOMPARE(errors, QStringList(2));
            QCOMPARE(wins.load(), 1);
            QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("Y"));
        }
    }

    // Only the first login of a day, whichever workstation, runs the classification.
    void firstLoginOfADay()
    {
        std::atomic<int> firsts = 0;
        const QStringList errors = TestDb::atOnce(3, kDb, [&](DataModule &dm, int) {
            if (Login::firstLoginOf(dm, kDay))
                ++firsts;
        });
        QCOMPARE(errors, QStringList(3));
        QCOMPARE(firsts.load(), 1);
        QVERIFY(!Login::firstLoginOf(DM(), kDay));
        QVERIFY(Login::firstLoginOf(DM(), kDay.addDays(1)));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM check_update_pelkat")), 2);
    }

    // Users are inserted or changed by user name; an empty password keeps the stored one.
    void saveUsers()
    {
        Users::Account budi{QStringLiteral("BUDI SANTOSO"), QStringLiteral("budi"), {}, QStringLiteral("Pegawai"), true};
        QCOMPARE(TestDb::refusal([&] { Users::save(DM(), budi); }), QStringLiteral("Maaf...Password untuk user baru harus diisi!"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='budi'")), 0);

        budi.password = QStringLiteral("budi123");
        QVERIFY(Users::save(DM(), budi));
        QCOMPARE(userValue(QStringLiteral("nama"), QStringLiteral("budi")), QStringLiteral("BUDI SANTOSO"));
        QCOMPARE(userValue(QStringLiteral("id_kategori"), QStringLiteral("budi")), QStringLiteral("30"));
        QCOMPARE(userValue(QStringLiteral("active"), QStringLiteral("budi")), QStringLiteral("Y"));
        const QString hash = userValue(QStringLiteral("pswd"), QStringLiteral("budi"));
        QVERIFY(Password::matches(hash, QStringLiteral("budi123")));

        budi.password.clear();
        budi.category = QStringLiteral("BPPJ");
        budi.active = false;
        QVERIFY(!Users::save(DM(), budi));
        QCOMPARE(userValue(QStringLiteral("id_kategori"), QStringLiteral("budi")), QStringLiteral("90"));
        QCOMPARE(userValue(QStringLiteral("active"), QStringLiteral("budi")), QStringLiteral("T"));
        QCOMPARE(userValue(QStringLiteral("pswd"), QStringLiteral("budi")), hash);

        QCOMPARE(TestDb::refusal([] { Users::changePassword(DM(), QStringLiteral("budi"), QString()); }),
                 QStringLiteral("Maaf...Password baru belum diisi!"));
        Users::changePassword(DM(), QStringLiteral("budi"), QStringLiteral("baru456"));
        QVERIFY(Password::matches(userValue(QStringLiteral("pswd"), QStringLiteral("budi")), QStringLiteral("baru456")));

        Users::remove(DM(), QStringLiteral("budi"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='budi'")), 0);
    }

    // What keeps the program administrable: an account has a name, nobody deletes the
    // account they are logged in with, and the Admin category always keeps one account.
    void accountGuards_data()
    {
        QTest::addColumn<QStringList>("moreAdmins");   // besides "admin"; "budi" is Pegawai
        QTest::addColumn<QString>("loggedIn");
        QTest::addColumn<QString>("action");   // "delete", "move" (to Pegawai) or "save" (as Admin)
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("refusal");   // empty: done
        const QString own = QStringLiteral("Maaf...User yang sedang login tidak bisa dihapus!");
        const QString last = QStringLiteral("Maaf...User admin adalah satu-satunya user kategori Admin: ");
        const QStringList none;
        const QStringList ani{QStringLiteral("ani")};
        QTest::newRow("own account") << none << "budi" << "delete" << "budi" << own;
        QTest::newRow("own account, typed in capitals") << none << "BUDI" << "delete" << "budi" << own;
        QTest::newRow("own administrator account") << ani << "admin" << "delete" << "admin" << own;
        QTest::newRow("another user") << none << "admin" << "delete" << "budi" << "";
        QTest::newRow("last administrator") << none << "budi" << "delete" << "admin"
                                            << last + "user ini tidak bisa dihapus!";
        QTest::newRow("one of two administrators") << ani << "budi" << "delete" << "admin" << "";
        QTest::newRow("last administrator to another category") << none << "admin" << "move" << "admin"
                                                                << last + "kategorinya tidak bisa diganti!";
        QTest::newRow("one of two administrators to another category") << ani << "admin" << "move" << "admin" << "";
        QTest::newRow("last administrator stays Admin") << none << "admin" << "save" << "admin" << "";
        QTest::newRow("no user name") << none << "admin" << "save" << "" << kNoUserName;
        QTest::newRow("blanks for a user name") << none << "admin" << "save" << "  " << kNoUserName;
    }

    void accountGuards()
    {
        QFETCH(QStringList, moreAdmins);
        QFETCH(QString, loggedIn);
        QFETCH(QString, action);
        QFETCH(QString, target);
        QFETCH(QString, refusal);
        TestDb::exec(QStringLiteral("INSERT INTO user(nama,username,pswd,id_kategori) VALUES ('BUDI','budi','x','30')"));
        for (const QString &name : moreAdmins)
            DM().execute(QStringLiteral("INSERT INTO user(nama,username,pswd,id_kategori) VALUES ('',:u,'x','10')"),
                         {{":u", name}});
        Session::setUserName(loggedIn);
        const auto users = [] {
            return TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(username,':',id_kategori ORDER BY username) FROM user"))
                .toString();
        };
        const QString before = users();

        QCOMPARE(TestDb::refusal([&] {
                     if (action == QLatin1String("delete"))
                         Users::remove(DM(), target);
                     else
                         Users::save(DM(), {QStringLiteral("NAMA"), target, QStringLiteral("rahasia"),
                                            action == QLatin1String("move") ? QStringLiteral("Pegawai") : QStringLiteral("Admin"),
                                            false});
                 }),
                 refusal);
        if (!refusal.isEmpty()) {
            QCOMPARE(users(), before);
            if (action == QLatin1String("delete"))   // told before the question is asked
                QCOMPARE(TestDb::refusal([&] { Users::checkRemovable(DM(), target); }), refusal);
        } else if (action == QLatin1String("delete")) {
            QCOMPARE(userValue(QStringLiteral("username"), target), QString());
        } else {
            QCOMPARE(userValue(QStringLiteral("id_kategori"), target),
                     QString::fromLatin1(action == QLatin1String("move") ? "30" : "10"));
        }
    }

    // The last two administrators deleted on two workstations at once: one of them stays.
    void lastAdministratorsDeletedAtOnce()
    {
        TestDb::exec(QStringLiteral("INSERT INTO user(nama,username,pswd,id_kategori) VALUES ('ANI','ani','x','10')"));
        Session::setUserName(QStringLiteral("budi"));
        const QStringList names{QStringLiteral("admin"), QStringLiteral("ani")};
        QStringList errors = TestDb::atOnce(2, kDb, [&](DataModule &dm, int n) { Users::remove(dm, names.at(n)); });
        errors.sort();
        QCOMPARE(errors.first(), QString());
        QVERIFY2(errors.last().contains(QLatin1String("satu-satunya user kategori Admin")), qPrintable(errors.last()));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE id_kategori='10'")), 1);
    }

    // A category holds a menu once; the menu check follows the user's category.
    void rightsAndTheMenuCheck()
    {
        QVERIFY(!Users::mayOpen(DM(), QStringLiteral("admin"), QStringLiteral("Tools")));
        QVERIFY(Users::grant(DM(), QStringLiteral("10"), QStringLiteral("Tools")));
        QVERIFY(!Users::grant(DM(), QStringLiteral("10"), QStringLiteral("Tools")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses")), 1);
        QVERIFY(Users::mayOpen(DM(), QStringLiteral("admin"), QStringLiteral("Tools")));
        QVERIFY(!Users::mayOpen(DM(), QStringLiteral("admin"), QStringLiteral("Master")));
        QVERIFY(!Users::mayOpen(DM(), QStringLiteral("nobody"), QStringLiteral("Tools")));
        Users::revoke(DM(), QStringLiteral("10"), QStringLiteral("Tools"));
        QVERIFY(!Users::mayOpen(DM(), QStringLiteral("admin"), QStringLiteral("Tools")));
    }
};

// A copy of this program started with kWorkstationEnv set is another workstation: it logs
// in as the user named there, says so, and waits to be killed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kWorkstationEnv)) {
        DataModule dm(QStringLiteral("workstation"));
        dm.configure(TestDb::settings(kDb));
        const QString user = qEnvironmentVariable(kWorkstationEnv);
        if (!dm.connectDatabase()
            || Login::logIn(dm, user, QStringLiteral("admin")).outcome != Login::Outcome::LoggedIn) {
            std::printf("not logged in\n");
            return 1;
        }
        std::printf("logged in\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestAccounts test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_accounts.moc"
