// Users and access rights kept through their windows, as an administrator does it, and
// a new user's first day: created, given a right, logged in, password changed, out.
#include "app/Clock.h"
#include "app/DataModule.h"
#include "app/Windows.h"
#include "shell/FLogin.h"
#include "shell/FMenu.h"
#include "shell/FSettingHakAkses.h"
#include "shell/FUpdatePassword.h"
#include "shell/FUser.h"
#include "shell/Password.h"
#include "support/Boxes.h"
#include "support/TestDb.h"
#include "ui/QueryGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

namespace {

QString userValue(const QString &user, const QString &column)
{
    QSqlQuery q = DM().execute(QStringLiteral("SELECT %1 FROM user WHERE username=:u").arg(column), {{":u", user}});
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// The first column of the query's first row, as an int.
int count(const QString &sql) { return TestDb::scalar(sql).toInt(); }

}

// QtTest runs these slots in declaration order, and they share one database: budi is created,
// changed, searched for and then deleted, so reordering them breaks the later tests.
class TestUsers : public QObject
{
    Q_OBJECT

    FUser *users = nullptr;
    // Both window pointers are taken from Windows in initTestCase and stay owned there until
    // destroyAll.
    FSettingHakAkses *rights = nullptr;

    // Finds a child by object name, a QLineEdit unless told otherwise; a missing control aborts
    // the whole run through qFatal.
    template<class T = QLineEdit>
    T *field(QWidget *w, const char *name)
    {
        T *f = w->findChild<T *>(QLatin1String(name));
        if (!f)
            qFatal("no control %s", name);
        return f;
    }

    void click(QWidget *w, const char *button) { QTest::mouseClick(field<QPushButton>(w, button), Qt::LeftButton); }

    // Sets the index directly without emitting activated, so only handlers of index changes react.
    void choose(QWidget *w, const char *combo, const QString &text)
    {
        auto *c = field<QComboBox>(w, combo);
        const int i = c->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        c->setCurrentIndex(i);
    }

    // The grid row whose column `column` shows `text`, selected by a click; -1 if none.
    int clickRow(QWidget *w, int column, const QString &text, bool twice = false)
    {
        auto *grid = field<QueryGrid>(w, "Grid");
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, column);
            if (index.data().toString() != text)
                continue;
            // The row is scrolled into view first so the center of its rectangle lies inside the
            // viewport when clicked.
            grid->scrollTo(index);
            const QPoint at = grid->visualRect(index).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            // The single click selects the row; the double click that may follow loads it into the
            // form, as changeUser needs.
            if (twice)
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            return row;
        }
        // No row shows `text` in that column; callers check for a result of at least zero.
        return -1;
    }

    int gridRows(QWidget *w) { return field<QueryGrid>(w, "Grid")->model()->rowCount(); }

    // Fills the new-user form; `active` picks the "Ya" or "Tidak" radio button, clicked at a point
    // near its top-left corner.
    void typeUser(const QString &nama, const QString &username, const QString &password, const QString &kategori,
                  bool active)
    {
        QTest::keyClicks(field(users, "NamaLengkap"), nama);
        QTest::keyClicks(field(users, "Username"), username);
        QTest::keyClicks(field(users, "Password"), password);
        choose(users, "Kategori", kategori);
        QTest::mouseClick(field<QRadioButton>(users, active ? "Ya" : "Tidak"), Qt::LeftButton, {}, QPoint(6, 6));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_users")));
        // Every date the windows write during these tests comes from this fixed clock.
        Clock::setFixed(QDateTime(QDate(2026, 4, 6), QTime(8, 0)));
        Windows::createAll();
        users = Windows::get<FUser>();
        rights = Windows::get<FSettingHakAkses>();
    }

    // Closes every visible window except FLogin after each test.
    void cleanup()
    {
        for (FormWindow *w : Windows::all())
            if (w->isVisible() && w != Windows::get<FLogin>())
                w->close();
    }

    void cleanupTestCase() { Windows::destroyAll(); }

    void createUser()
    {
        users->showModal();
        // A fresh form starts on category Admin with "Tidak" checked, and the grid holds only the
        // seed administrator.
        QCOMPARE(field<QComboBox>(users, "Kategori")->currentText(), QStringLiteral("Admin"));
        QVERIFY(field<QRadioButton>(users, "Tidak")->isChecked());
        QCOMPARE(gridRows(users), 1);   // the seed administrator

        typeUser(QStringLiteral("budi santoso"), QStringLiteral("budi"), QStringLiteral("budi123"),
                 QStringLiteral("Pegawai"), true);
        // The full name is shown in capitals even though it was typed in lower case.
        QCOMPARE(field(users, "NamaLengkap")->text(), QStringLiteral("BUDI SANTOSO"));
        Boxes boxes;
        boxes.information(QStringLiteral("Data User telah berhasil di-input"));
        click(users, "Simpan");
        VERIFY_BOXES(boxes);

        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("nama")), QStringLiteral("BUDI SANTOSO"));
        // Category "Pegawai" is stored as id_kategori "30" and the "Ya" button as active "Y".
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("id_kategori")), QStringLiteral("30"));
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("active")), QStringLiteral("Y"));
        // The stored pswd is checked with Password::matches rather than compared with the typed
        // text.
        QVERIFY(Password::matches(userValue(QStringLiteral("budi"), QStringLiteral("pswd")), QStringLiteral("budi123")));

        // the form is reset and the grid shows the new user by category name
        QVERIFY(field(users, "Username")->text().isEmpty());
        QVERIFY(field(users, "Password")->text().isEmpty());
        QCOMPARE(field<QComboBox>(users, "Kategori")->currentText(), QStringLiteral("Admin"));
        QVERIFY(field<QRadioButton>(users, "Tidak")->isChecked());
        QCOMPARE(gridRows(users), 2);
        // Grid column 1 holds the username, column 0 the category name and column 2 the active
        // flag.
        const int row = clickRow(users, 1, QStringLiteral("budi"));
        QVERIFY(row >= 0);
        auto *model = field<QueryGrid>(users, "Grid")->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kategori"));
        QCOMPARE(model->index(row, 0).data().toString(), QStringLiteral("Pegawai"));
        QCOMPARE(model->index(row, 2).data().toString(), QStringLiteral("Y"));
    }

    void newUserNeedsPassword()
    {
        users->showModal();
        // Category PJ, inactive, and no password: a new user without one is refused.
        typeUser(QStringLiteral("tanpa sandi"), QStringLiteral("tanpa"), QString(), QStringLiteral("PJ"), false);
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Password untuk user baru harus diisi!"));
        click(users, "Simpan");
        VERIFY_BOXES(boxes);
        // Nothing is written for the refused user.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='tanpa'")), 0);
        QCOMPARE(field(users, "Username")->text(), QStringLiteral("tanpa"));   // kept for correction
    }

    // A double click loads the user without its password; saving with the field empty
    // keeps the stored password, typing one replaces it.
    void changeUser()
    {
        users->showModal();
        QVERIFY(clickRow(users, 1, QStringLiteral("budi"), true) >= 0);
        QCOMPARE(field(users, "NamaLengkap")->text(), QStringLiteral("BUDI SANTOSO"));
        QCOMPARE(field(users, "Username")->text(), QStringLiteral("budi"));
        QVERIFY(field(users, "Password")->text().isEmpty());
        QCOMPARE(field<QComboBox>(users, "Kategori")->currentText(), QStringLiteral("Pegawai"));
        QVERIFY(field<QRadioButton>(users, "Ya")->isChecked());

        // The stored hash is kept so the update below, saved with the password field empty, can be
        // shown to leave it unchanged.
        const QString hash = userValue(QStringLiteral("budi"), QStringLiteral("pswd"));
        choose(users, "Kategori", QStringLiteral("BPPJ"));
        QTest::mouseClick(field<QRadioButton>(users, "Tidak"), Qt::LeftButton, {}, QPoint(6, 6));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data User telah berhasil di-update"));
            click(users, "Simpan");
            VERIFY_BOXES(boxes);
        }
        // "BPPJ" is stored as id_kategori "90" and "Tidak" as active "T".
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("id_kategori")), QStringLiteral("90"));
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("active")), QStringLiteral("T"));
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("pswd")), hash);

        // Loading the user again shows the saved category and flag, and this time a new password
        // is typed.
        QVERIFY(clickRow(users, 1, QStringLiteral("budi"), true) >= 0);
        QVERIFY(field<QRadioButton>(users, "Tidak")->isChecked());
        QCOMPARE(field<QComboBox>(users, "Kategori")->currentText(), QStringLiteral("BPPJ"));
        QTest::keyClicks(field(users, "Password"), QStringLiteral("baru456"));
        Boxes boxes;
        boxes.information(QStringLiteral("Data User telah berhasil di-update"));
        click(users, "Simpan");
        VERIFY_BOXES(boxes);
        QVERIFY(Password::matches(userValue(QStringLiteral("budi"), QStringLiteral("pswd")), QStringLiteral("baru456")));
        // Still two users, so saving a loaded user updates its row and inserts none.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user")), 2);
    }

    void searchByName()
    {
        users->showModal();
        // The lower-case part "sant" finds the stored name BUDI SANTOSO, a single row.
        QTest::keyClicks(field(users, "CariNama"), QStringLiteral("sant"));
        click(users, "Cari");
        QCOMPARE(gridRows(users), 1);
        QCOMPARE(field<QueryGrid>(users, "Grid")->model()->index(0, 1).data().toString(), QStringLiteral("budi"));
        // Reset brings back both rows and empties the search field.
        click(users, "Reset");
        QCOMPARE(gridRows(users), 2);
        QVERIFY(field(users, "CariNama")->text().isEmpty());
    }

    void deleteUser()
    {
        users->showModal();
        QVERIFY(clickRow(users, 1, QStringLiteral("budi")) >= 0);
        {
            Boxes boxes;
            // Answering no to the question leaves the row in place.
            boxes.confirm(QStringLiteral("Apakah anda yakin mau hapus record ini?"), false);
            click(users, "Hapus");
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='budi'")), 1);
        Boxes boxes;
        boxes.confirm(QStringLiteral("Apakah anda yakin mau hapus record ini?"), true);
        click(users, "Hapus");
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='budi'")), 0);
        // Only the seed administrator remains.
        QCOMPARE(gridRows(users), 1);
    }

    void rightsWindow()
    {
        rights->showModal();
        auto *kategori = field<QComboBox>(rights, "Kategori");
        // Nine categories, each shown as its id and name, from "10 Admin" to "90 BPPJ"; the menu
        // list holds every key of FSettingHakAkses::kMenuKeys.
        QCOMPARE(kategori->count(), 9);
        QCOMPARE(kategori->itemText(0), QStringLiteral("10 Admin"));
        QCOMPARE(kategori->itemText(8), QStringLiteral("90 BPPJ"));
        auto *menu = field<QComboBox>(rights, "Menu");
        QCOMPARE(menu->count(), FSettingHakAkses::kMenuKeys.size());
        QCOMPARE(menu->itemText(0), QStringLiteral("Master"));
        // The database starts with eleven rights; this test takes the count to 12 with a save,
        // keeps it at 12 when the duplicate is refused, and returns it to 11 with the delete.
        QCOMPARE(gridRows(rights), 11);
        auto *model = field<QueryGrid>(rights, "Grid")->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID.Kategori"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Admin"));

        choose(rights, "Kategori", QStringLiteral("30 Pegawai"));
        choose(rights, "Menu", QStringLiteral("Ibadah"));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Menu sesuai Kategori yang dipilih berhasil di-input"));
            click(rights, "Simpan");
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses WHERE id_kategori='30' AND menu='Ibadah'")), 1);
        QCOMPARE(gridRows(rights), 12);
        QCOMPARE(kategori->currentIndex(), 0);   // reset after the save

        // the same right again is refused and nothing is written
        choose(rights, "Kategori", QStringLiteral("30 Pegawai"));
        choose(rights, "Menu", QStringLiteral("Ibadah"));
        {
            Boxes boxes;
            boxes.error(QStringLiteral("Maaf...Menu sesuai Kategori tersebut sudah pernah di-input"));
            click(rights, "Simpan");
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses")), 12);

        // delete the right chosen in the grid, after the question
        QModelIndex found;
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == QLatin1String("30"))
                found = model->index(row, 2);
        QVERIFY(found.isValid());
        QCOMPARE(found.data().toString(), QStringLiteral("Ibadah"));
        auto *grid = field<QueryGrid>(rights, "Grid");
        // The click selects the right; "Hapus" deletes the selected one after the question is
        // answered yes.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(found).center());
        Boxes boxes;
        boxes.confirm(QStringLiteral("Apakah mau hapus record ini?"), true);
        click(rights, "Hapus");
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses WHERE id_kategori='30'")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses")), 11);
    }

    // Created and given a right by the administrator; logs in on the program, changes
    // the password, logs out and comes back with the new one.
    void newUserFromStartToEnd()
    {
        users->showModal();
        // Sinta is saved as inactive, category Keuangan, which the rights window lists as "40
        // Keuangan".
        typeUser(QStringLiteral("sinta dewi"), QStringLiteral("sinta"), QStringLiteral("awal123"),
                 QStringLiteral("Keuangan"), false);
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data User telah berhasil di-input"));
            click(users, "Simpan");
            VERIFY_BOXES(boxes);
        }
        users->close();
        rights->showModal();
        choose(rights, "Kategori", QStringLiteral("40 Keuangan"));
        choose(rights, "Menu", QStringLiteral("Pembayaran MPAG"));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Menu sesuai Kategori yang dipilih berhasil di-input"));
            click(rights, "Simpan");
            VERIFY_BOXES(boxes);
        }
        rights->close();

        auto *login = Windows::get<FLogin>();
        auto *menu = Windows::get<FMenu>();
        login->show();
        QTest::keyClicks(login->username(), QStringLiteral("sinta"));
        QTest::keyClicks(login->password(), QStringLiteral("awal123"));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Klik OK untuk proses Update PELKAT"));
            // Enter in the password field logs in; this user's login shows one information box
            // before the main window appears.
            QTest::keyClick(login->password(), Qt::Key_Return);
            VERIFY_BOXES(boxes);
        }
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->userName(), QStringLiteral("sinta"));
        // Logging in sets the user's active flag to "Y".
        QCOMPARE(userValue(QStringLiteral("sinta"), QStringLiteral("active")), QStringLiteral("Y"));

        // A click on the main window's label "Label4" opens FUpdatePassword.
        QTest::mouseClick(field<QLabel>(menu, "Label4"), Qt::LeftButton);
        auto *window = Windows::get<FUpdatePassword>();
        QVERIFY(window->isVisible());
        QTest::keyClicks(field(window, "Password"), QStringLiteral("kedua789"));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Password berhasil di-ubah"));
            click(window, "Update");
            VERIFY_BOXES(boxes);
        }
        // The Logout entry sets the active flag back to "T".
        menu->findChild<QAction *>(QStringLiteral("Entry:About|Logout"))->trigger();
        QCOMPARE(userValue(QStringLiteral("sinta"), QStringLiteral("active")), QStringLiteral("T"));

        // Typed without clearing first, so the login below holds only if the login fields were
        // empty after the logout.
        QTest::keyClicks(login->username(), QStringLiteral("sinta"));
        QTest::keyClicks(login->password(), QStringLiteral("kedua789"));
        QTest::keyClick(login->password(), Qt::Key_Return);
        QVERIFY(menu->isVisible());
        // Closing the main window leaves the flag at "T" as well.
        menu->close();
        QCOMPARE(userValue(QStringLiteral("sinta"), QStringLiteral("active")), QStringLiteral("T"));
    }
};

QTEST_MAIN(TestUsers)
#include "test_users.moc"
