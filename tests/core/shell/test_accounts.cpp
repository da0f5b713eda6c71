// Accounts without a window: logging in (password, one workstation per user, the plain
// password of old hashed at once), the first login of a day, users and their categories,
// menu rights and the menu check.
#include "core/DataModule.h"
#include "core/shell/Login.h"
#include "core/shell/Password.h"
#include "core/shell/Users.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <QTest>
#include <atomic>

namespace {

const QString kDb = QStringLiteral("t_accounts");
const QDate kDay(2026, 3, 2);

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
        TestDb::exec(QStringLiteral("UPDATE user SET active='T', pswd='admin'"));   // as the seed left it
        TestDb::clear({QStringLiteral("check_update_pelkat"), QStringLiteral("hak_akses")});
    }

    void cleanup() { DM().setFaultInjection({}); }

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
        QTest::newRow("already active") << "admin" << "admin" << "Y" << int(Login::Outcome::AlreadyActive) << "Y";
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
    }

    // Two workstations claiming one user name at the same moment: exactly one gets in.
    void concurrentClaims()
    {
        for (int round = 0; round < 20; ++round) {
            TestDb::exec(QStringLiteral("UPDATE user SET active='T'"));
            std::atomic<int> wins = 0;
            const QStringList errors = TestDb::atOnce(2, kDb, [&](DataModule &dm, int) {
                if (Login::claim(dm, QStringLiteral("admin")))
                    ++wins;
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
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user")), 1);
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

QTEST_GUILESS_MAIN(TestAccounts)
#include "test_accounts.moc"
