// Login and logout as a user does them: typing into the login window, answering its
// boxes; the database after each step. Also the daily classification at the first
// login of a day, one workstation per user name, and the password window.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/SessionKeeper.h"
#include "core/shell/Login.h"
#include "core/shell/Password.h"
#include "gui/Windows.h"
#include "gui/shell/Dashboard.h"
#include "gui/shell/FLogin.h"
#include "gui/shell/FMenu.h"
#include "gui/shell/FUpdatePassword.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/TestDb.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

const QString kDb = QStringLiteral("t_login");
const QString kWrong = QStringLiteral("Maaf...Username atau Password anda salah!");
const QString kActive = QStringLiteral("User ini sedang aktif!");
const QString kNoConnection = QStringLiteral("Network atau Database tidak Connect!");
const QString kNoUserName = QStringLiteral("Maaf...Username harus diisi!");
const QString kPelkat = QStringLiteral("Klik OK untuk proses Update PELKAT");
const QDate kDay(2026, 3, 2);

QString userValue(const QString &column, const QString &user = QStringLiteral("admin"))
{
    QSqlQuery q = DM().execute(QStringLiteral("SELECT %1 FROM user WHERE username=:u").arg(column), {{":u", user}});
    return q.next() ? q.value(0).toString() : QString();
}

int markedDays() { return TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM check_update_pelkat")).toInt(); }

// Another workstation: its own connection to the test database.
struct Workstation
{
    DataModule dm;
    Workstation() : dm(QStringLiteral("other workstation"))
    {
        dm.configure(DM().settings());
        dm.connectDatabase();
    }
};

// The statements DM() sends while `wait` runs (none is changed).
QStringList statementsDuring(const std::function<void()> &wait)
{
    QStringList sent;
    DM().setFaultInjection([&sent](const QString &sql) {
        sent << sql;
        return false;
    });
    wait();
    DM().setFaultInjection({});
    return sent;
}

}

using namespace Gui;

class TestLogin : public QObject
{
    Q_OBJECT

    FLogin *login = nullptr;
    FMenu *menu = nullptr;
    QLabel *statusDatabase = nullptr;
    QLabel *statusNetwork = nullptr;
    QLabel *statusChurch = nullptr;
    QProgressBar *gauge = nullptr;
    QLabel *userName = nullptr;   // in the main window's header

    // Types the two fields and presses OK (or Enter in "Password").
    [[nodiscard]] bool typeLogin(const QString &user, const QString &password, bool enter = false)
    {
        QTest::keyClicks(login->username(), user);
        QTest::keyClicks(login->password(), password);
        if (enter)
            return act([this] { QTest::keyClick(login->password(), Qt::Key_Return); });
        return click(login, QStringLiteral("OK"));
    }

    [[nodiscard]] bool logoutByMenu()
    {
        auto *logout = menu->findChild<QAction *>(QStringLiteral("Entry:About|Logout"));
        return check(logout, QStringLiteral("FMenu has no entry About|Logout")) && act([logout] { logout->trigger(); })
               && check(!menu->isVisible(), QStringLiteral("Logout left the main window open"));
    }

    void addMember(const QString &nij, int age)
    {
        const int year = TestDb::scalar(QStringLiteral("SELECT YEAR(CURDATE())")).toInt();
        DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,tgl_lahir,nikah,sex,sts_hidup) "
                                    "VALUES ('NK-10000',:n,:t,'BELUM','Pria','Hidup')"),
                     {{":n", nij}, {":t", QDate(year - age, 1, 1)}});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDb));
        Clock::setFixed(QDateTime(kDay, QTime(7, 30)));
        Windows::createAll();
        login = Windows::get<FLogin>();
        menu = Windows::get<FMenu>();
        QVERIFY(find(login, "StatusDatabase", statusDatabase));
        QVERIFY(find(login, "StatusNetwork", statusNetwork));
        QVERIFY(find(login, "StatusChurch", statusChurch));
        QVERIFY(find(login, "Gauge", gauge));
        QVERIFY(find(menu, "Label4", userName));
        login->show();   // first activation: connects and resets
        QCOMPARE(statusDatabase->text(), QStringLiteral("DATABASE : CONNECT"));
        QVERIFY(statusNetwork->text().startsWith(QLatin1String("NETWORK : ")));
        QVERIFY(!gauge->isVisible());
        QCOMPARE(login->height(), FLogin::kHeight);
        QVERIFY(statusChurch->text().isEmpty());   // no church entered yet
        const QPoint middle = login->screen()->availableGeometry().center();
        QVERIFY((login->geometry().center() - middle).manhattanLength() <= 8);   // the frame aside
    }

    void cleanup()
    {
        DM().setFaultInjection({});
        if (menu->isVisible())
            menu->close();
        TestDb::exec(QStringLiteral("UPDATE user SET active='T'"));
    }

    void cleanupTestCase() { Windows::destroyAll(); }

    void wrongCredentials_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "admin" << "salah" << kWrong;
        QTest::newRow("password in other case") << "admin" << "ADMIN" << kWrong;
        QTest::newRow("password with a blank") << "admin" << "admin " << kWrong;
        QTest::newRow("unknown user") << "tamu" << "admin" << kWrong;
        // an account without a name, as older versions saved one, is never reached
        QTest::newRow("nothing typed") << "" << "kosong" << kNoUserName;
        QTest::newRow("blanks typed") << "  " << "kosong" << kNoUserName;
    }

    void wrongCredentials()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TestDb::exec(QStringLiteral("INSERT IGNORE INTO user(nama,username,pswd,id_kategori) VALUES ('','','kosong','10')"));
        Boxes boxes;
        boxes.error(message);
        QVERIFY(typeLogin(user, password));
        VERIFY_BOXES(boxes);
        QVERIFY(!menu->isVisible());
        QVERIFY(login->username()->text().isEmpty());
        QVERIFY(login->password()->text().isEmpty());
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));
        QCOMPARE(userValue(QStringLiteral("pswd")), QStringLiteral("admin"));   // the seed, untouched
        QCOMPARE(userValue(QStringLiteral("active"), QString()), QStringLiteral("T"));
        QCOMPARE(markedDays(), 0);
        TestDb::exec(QStringLiteral("DELETE FROM user WHERE username=''"));
    }

    // Every reset of the window reads the church name into its status bar.
    void churchNameInStatusBar()
    {
        TestDb::exec(QStringLiteral("INSERT INTO gereja(nama_gereja,alamat) VALUES ('GPIB IMANUEL','Jl. Merdeka 1')"));
        Boxes boxes;
        boxes.error(kWrong);
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("salah")));
        VERIFY_BOXES(boxes);
        QCOMPARE(statusChurch->text(), QStringLiteral("GPIB IMANUEL"));
        TestDb::exec(QStringLiteral("DELETE FROM gereja"));
    }

    void enterInUsernameDoesNothing()
    {
        Boxes boxes;   // no box may appear
        QTest::keyClicks(login->username(), QStringLiteral("admin"));
        QTest::keyClick(login->username(), Qt::Key_Return);
        QVERIFY(!menu->isVisible());
        QCOMPARE(login->username()->text(), QStringLiteral("admin"));
        login->username()->clear();
    }

    // The seed's plain password logs in once and is stored hashed; the first login of
    // the day classifies the members with the gauge showing; logout releases the user.
    void firstLoginOfTheDay()
    {
        addMember(QStringLiteral("NJ-10000.10000"), 8);
        addMember(QStringLiteral("NJ-10000.10001"), 20);
        bool gaugeSeen = false;
        int heightSeen = 0;
        QTimer::singleShot(0, this, [&] {   // runs inside the classification's progress
            gaugeSeen = gauge->isVisible();
            heightSeen = login->height();
        });

        Boxes boxes;
        boxes.information(kPelkat);
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin"), true));
        VERIFY_BOXES(boxes);

        QVERIFY(menu->isVisible());
        QCOMPARE(menu->userName(), QStringLiteral("admin"));
        QCOMPARE(userName->text(), QStringLiteral("admin"));
        QCOMPARE(Session::userName(), QStringLiteral("admin"));
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("Y"));
        const QString stored = userValue(QStringLiteral("pswd"));
        QVERIFY(Password::isHash(stored));
        QVERIFY(Password::matches(stored, QStringLiteral("admin")));
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM check_update_pelkat WHERE tgl='2026-03-02'")).toInt(), 1);
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(pelkat ORDER BY id) FROM detail_kk")).toString(),
                 QStringLiteral("PA,GP"));
        QVERIFY(gaugeSeen);
        QCOMPARE(heightSeen, FLogin::kHeightWithGauge);
        QVERIFY(!gauge->isVisible());
        QCOMPARE(login->height(), FLogin::kHeight);

        QVERIFY(logoutByMenu());
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));
        QVERIFY(login->username()->text().isEmpty());
        QVERIFY(login->password()->text().isEmpty());
        QCOMPARE(login->focusWidget(), login->username());
        QVERIFY(Session::userName().isEmpty());
    }

    // The same day runs nothing more, whoever logs in; the next day runs again.
    void laterLoginsOfTheDay()
    {
        TestDb::exec(QStringLiteral("UPDATE detail_kk SET pelkat=NULL"));
        {
            Boxes boxes;   // no box
            QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
            QVERIFY(menu->isVisible());
        }
        QCOMPARE(markedDays(), 1);
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM detail_kk WHERE pelkat IS NULL")).toInt(), 2);

        // closing the main window any other way logs out as well
        menu->close();
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));

        Clock::setFixed(QDateTime(kDay.addDays(1), QTime(7, 0)));
        Boxes boxes;
        boxes.information(kPelkat);
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        VERIFY_BOXES(boxes);
        QCOMPARE(markedDays(), 2);
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM detail_kk WHERE pelkat IS NULL")).toInt(), 0);
        QVERIFY(logoutByMenu());
    }

    // Logged in on another workstation: refused while that session lives.
    void userAlreadyActive()
    {
        Workstation other;
        QCOMPARE(int(Login::logIn(other.dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::LoggedIn));
        const QString stored = userValue(QStringLiteral("pswd"));
        Clock::setFixed(QDateTime(kDay.addDays(10), QTime(7, 0)));   // a day not yet marked
        {
            Boxes boxes;
            boxes.error(kActive);
            QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
            VERIFY_BOXES(boxes);
        }
        QVERIFY(!menu->isVisible());
        QVERIFY(login->username()->text().isEmpty());
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("Y"));
        QCOMPARE(userValue(QStringLiteral("pswd")), stored);
        QCOMPARE(markedDays(), 2);
    }

    // A failure after the user was marked active leaves the user free to log in again.
    void failureAfterClaimReleases()
    {
        DM().setFaultInjection([](const QString &sql) { return sql.contains(QLatin1String("from check_update_pelkat")); });
        Boxes boxes;
        boxes.error(kNoConnection);
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        VERIFY_BOXES(boxes);
        QVERIFY(!menu->isVisible());
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));
    }

    void unreachableServer()
    {
        const DbSettings good = DM().settings();
        DbSettings bad = good;
        bad.socket = QStringLiteral("/nonexistent/mysql.sock");
        DM().configure(bad);
        {
            Boxes boxes;
            boxes.error(kNoConnection);
            QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
            VERIFY_BOXES(boxes);
        }
        QVERIFY(!menu->isVisible());
        QTRY_COMPARE(statusDatabase->text(), QStringLiteral("DATABASE : DISCONNECT"));
        DM().configure(good);
        login->username()->clear();
        login->password()->clear();

        // as soon as the server answers, the next login gets through
        Boxes boxes;
        boxes.information(kPelkat);
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        VERIFY_BOXES(boxes);
        QVERIFY(menu->isVisible());
        QTRY_COMPARE(statusDatabase->text(), QStringLiteral("DATABASE : CONNECT"));
        QVERIFY(logoutByMenu());
    }

    // A failing classification reports itself; the login goes on to the main window.
    void classificationFailure()
    {
        Clock::setFixed(QDateTime(kDay.addDays(20), QTime(7, 0)));
        TestDb::exec(QStringLiteral("UPDATE detail_kk SET pelkat=NULL"));
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith(QLatin1String("update detail_kk")); });
        Boxes boxes;
        boxes.information(kPelkat).error(QStringLiteral("Query Automation Gagal!"));
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        VERIFY_BOXES(boxes);
        QVERIFY(menu->isVisible());
        QVERIFY(!gauge->isVisible());
        QCOMPARE(login->height(), FLogin::kHeight);
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("Y"));
        QVERIFY(logoutByMenu());
    }

    void quittingLogsOut()
    {
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        QVERIFY(menu->isVisible());
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        QVERIFY(!menu->isVisible());
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));
    }

    // The other workstation's program ended without a logout (crashed, killed): its
    // connection is gone, the mark stays, and the user logs in here at once.
    void crashedSessionLeavesTheUserFree()
    {
        auto other = std::make_unique<Workstation>();
        QCOMPARE(int(Login::logIn(other->dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::LoggedIn));
        other.reset();   // its connection closes, no logout
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("Y"));
        Boxes boxes;   // none
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        QVERIFY(menu->isVisible());
        QVERIFY(logoutByMenu());
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));
    }

    // The dashboard and the session keeper work only while a user is logged in: they start
    // with the main window and stop at the logout; the login window sends no statement at all.
    void dashboardRunsOnlyWhileLoggedIn()
    {
        QSignalSpy refreshed(menu->dashboard(), &Dashboard::refreshed);
        QVERIFY(!menu->dashboard()->isRunning());
        QVERIFY(!menu->sessionKeeper()->isRunning());
        QVERIFY(statementsDuring([] { QTest::qWait(1300); }).isEmpty());
        QCOMPARE(refreshed.count(), 0);
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        QVERIFY(menu->isVisible());
        QVERIFY(menu->dashboard()->isRunning());
        QVERIFY(menu->sessionKeeper()->isRunning());
        QTRY_VERIFY(refreshed.count() > 0);
        QVERIFY(logoutByMenu());
        QVERIFY(!menu->dashboard()->isRunning());
        QVERIFY(!menu->sessionKeeper()->isRunning());
        QTest::qWait(200);   // a read handed over before the logout may still come back
        refreshed.clear();
        const QStringList sent = statementsDuring([] { QTest::qWait(1300); });
        QVERIFY2(sent.isEmpty(), qPrintable(sent.join(QLatin1String(" | "))));
        QCOMPARE(refreshed.count(), 0);
    }

    // The connection broke during a session while the user sat idle: the keeper notices, makes
    // it again and takes the session back before another workstation can claim the user.
    void keeperMendsABrokenSession()
    {
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        QVERIFY(menu->isVisible());
        Workstation other;
        other.dm.execute(QStringLiteral("KILL CONNECTION %1").arg(DM().sessionConnectionId()));
        Boxes boxes;   // none
        menu->sessionKeeper()->checkNow();
        QVERIFY(menu->isVisible());
        QVERIFY(DM().holdsSessionLock(Login::sessionLock(QStringLiteral("admin"))));
        QCOMPARE(int(Login::logIn(other.dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::AlreadyActive));
        QVERIFY(logoutByMenu());
    }

    // The connection broke during a session, and the user logged in elsewhere before it was
    // made again: this workstation says so and logs out, leaving the other session alone.
    void sessionTakenOverWhileDisconnected()
    {
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        QVERIFY(menu->isVisible());
        Windows::get<FUpdatePassword>()->showModal();   // a window open over the main one
        Workstation other;
        other.dm.execute(QStringLiteral("KILL CONNECTION %1").arg(TestDb::scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong()));
        QCOMPARE(int(Login::logIn(other.dm, QStringLiteral("admin"), QStringLiteral("admin")).outcome),
                 int(Login::Outcome::LoggedIn));

        Boxes boxes;
        boxes.error(QStringLiteral("Koneksi ke database sempat terputus, dan user admin kini sedang aktif di komputer "
                                   "lain. Sesi di komputer ini diakhiri; silakan login kembali."));
        menu->sessionKeeper()->checkNow();   // finds the lock not held, and reconnects
        QTRY_VERIFY(!menu->isVisible());
        VERIFY_BOXES(boxes);
        QVERIFY(!Windows::get<FUpdatePassword>()->isVisible());
        QVERIFY(login->username()->text().isEmpty());
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("Y"));   // the other session's
        QVERIFY(other.dm.holdsSessionLock(Login::sessionLock(QStringLiteral("admin"))));
        {
            Boxes refused;
            refused.error(kActive);
            QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
            VERIFY_BOXES(refused);
        }
        Login::release(other.dm, QStringLiteral("admin"));
        QCOMPARE(userValue(QStringLiteral("active")), QStringLiteral("T"));
    }

    // The user name in the main window's header opens the password change.
    void changeOwnPassword()
    {
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        QVERIFY(menu->isVisible());
        auto *window = Windows::get<FUpdatePassword>();
        QTest::mouseClick(userName, Qt::LeftButton);
        QVERIFY(window->isVisible());
        QLineEdit *password;
        QCheckBox *show;
        QVERIFY(find(window, "Password", password));
        QVERIFY(find(window, "ShowPassword", show));
        QCOMPARE(textOf(window, "Username"), QStringLiteral("admin"));
        QCOMPARE(password->text(), FUpdatePassword::kPlaceholder);
        QCOMPARE(password->selectedText(), FUpdatePassword::kPlaceholder);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(6, show->height() / 2));
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(6, show->height() / 2));
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        // the untouched placeholder is no new password
        const QString before = userValue(QStringLiteral("pswd"));
        {
            Boxes boxes;
            boxes.error(QStringLiteral("Maaf...Password baru belum diisi!"));
            QVERIFY(click(window, QStringLiteral("Update")));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(userValue(QStringLiteral("pswd")), before);
        QVERIFY(window->isVisible());

        // typing replaces the selected placeholder; Enter updates
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Password berhasil di-ubah"));
            QTest::keyClicks(password, QStringLiteral("Rahasia9"));
            QTest::keyClick(password, Qt::Key_Return);
            VERIFY_BOXES(boxes);
        }
        QVERIFY(!window->isVisible());
        QVERIFY(menu->isVisible());
        QVERIFY(Password::matches(userValue(QStringLiteral("pswd")), QStringLiteral("Rahasia9")));
        QVERIFY(logoutByMenu());

        {
            Boxes boxes;
            boxes.error(kWrong);
            QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("admin")));
            VERIFY_BOXES(boxes);
        }
        QVERIFY(typeLogin(QStringLiteral("admin"), QStringLiteral("Rahasia9")));
        QVERIFY(menu->isVisible());
        QVERIFY(logoutByMenu());
    }
};

QTEST_MAIN(TestLogin)
#include "test_login.moc"
