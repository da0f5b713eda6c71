// Users and access rights kept through their windows, as an administrator does it, and
// a new user's first day: created, given a right, logged in, password changed, out.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/shell/Password.h"
#include "core/shell/Users.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/shell/FLogin.h"
#include "gui/shell/FMenu.h"
#include "gui/shell/FSettingHakAkses.h"
#include "gui/shell/FUpdatePassword.h"
#include "gui/shell/FUser.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/TestDb.h"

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

// First column of the first row of sql, as an int.
int count(const QString &sql) { return TestDb::scalar(sql).toInt(); }

}

using namespace Gui;

// The windows are created once and shared by every slot, so data carries over in slot order: budi
// is created, changed, found and deleted before the later tests run.
class TestUsers : public QObject
{
    Q_OBJECT

    FUser *users = nullptr;
    // Both pointers come from Windows::get and stay valid until Windows::destroyAll in
    // cleanupTestCase.
    FSettingHakAkses *rights = nullptr;
    // the controls of the two windows, found once (initTestCase)
    QueryGrid *usersGrid = nullptr;
    QLineEdit *fullName = nullptr;
    QLineEdit *userName = nullptr;
    QLineEdit *password = nullptr;
    QLineEdit *nameFilter = nullptr;
    QComboBox *category = nullptr;
    QRadioButton *activeYes = nullptr;
    QRadioButton *activeNo = nullptr;
    QueryGrid *rightsGrid = nullptr;
    QComboBox *rightsCategory = nullptr;
    QComboBox *rightsMenu = nullptr;

    // Clicks (twice: double-clicks) the grid row whose column `column` shows `text`; the
    // row, or -1 when no row shows it or the click failed the test.
    static int clickRowWith(QueryGrid *grid, int column, const QString &text, bool twice = false)
    {
        // The first row whose column shows text, found from the displayed values.
        const int row = gridColumn(grid, column).indexOf(text);
        if (row < 0)
            return row;
        // A failed click also yields -1, so callers can use one check for both failures.
        return (twice ? doubleClickRow(grid, row) : clickRow(grid, row)) ? row : -1;
    }

    static int gridRows(QueryGrid *grid) { return grid->model()->rowCount(); }

    // keyClicks appends, so the fields must be empty beforehand; the result joins the combo choice
    // and the radio click and must be checked.
    [[nodiscard]] bool typeUser(const QString &nama, const QString &username, const QString &typedPassword,
                                const QString &kategori, bool active)
    {
        QTest::keyClicks(fullName, nama);
        QTest::keyClicks(userName, username);
        QTest::keyClicks(password, typedPassword);
        // The radio is clicked at a point near its top-left corner.
        return choose(users, QStringLiteral("Kategori"), kategori)
               && act([&] { QTest::mouseClick(active ? activeYes : activeNo, Qt::LeftButton, {}, QPoint(6, 6)); });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_users")));
        // The clock is fixed before any window is created, so time-dependent values are
        // repeatable.
        Clock::setFixed(QDateTime(QDate(2026, 4, 6), QTime(8, 0)));
        // All windows exist before get and find are used below.
        Windows::createAll();
        users = Windows::get<FUser>();
        rights = Windows::get<FSettingHakAkses>();
        QVERIFY(find(users, "Grid", usersGrid));
        QVERIFY(find(users, "NamaLengkap", fullName));
        QVERIFY(find(users, "Username", userName));
        QVERIFY(find(users, "Password", password));
        QVERIFY(find(users, "CariNama", nameFilter));
        QVERIFY(find(users, "Kategori", category));
        QVERIFY(find(users, "Ya", activeYes));
        QVERIFY(find(users, "Tidak", activeNo));
        QVERIFY(find(rights, "Grid", rightsGrid));
        QVERIFY(find(rights, "Kategori", rightsCategory));
        QVERIFY(find(rights, "Menu", rightsMenu));
    }

    // Closes each visible window except the login, dropping edits, so the next test starts with no
    // discard question pending.
    void cleanup()
    {
        for (FormWindow *w : Windows::all())
            if (w->isVisible() && w != Windows::get<FLogin>())
                w->closeDiscarding();
    }

    void cleanupTestCase() { Windows::destroyAll(); }

    void createUser()
    {
        users->showModal();
        // A fresh form defaults to category Admin and inactive.
        QCOMPARE(category->currentText(), QStringLiteral("Admin"));
        QVERIFY(activeNo->isChecked());
        // One row before anything is added.
        QCOMPARE(gridRows(usersGrid), 1);   // the seed administrator

        QVERIFY(typeUser(QStringLiteral("budi santoso"), QStringLiteral("budi"), QStringLiteral("budi123"),
                         QStringLiteral("Pegawai"), true));
        // The full name is upper-cased as it is typed.
        QCOMPARE(fullName->text(), QStringLiteral("BUDI SANTOSO"));
        Boxes boxes;
        boxes.information(QStringLiteral("Data User telah berhasil di-input"));
        QVERIFY(click(users, QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);

        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("nama")), QStringLiteral("BUDI SANTOSO"));
        // Category Pegawai is stored as id 30, and the Yes radio as "Y".
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("id_kategori")), QStringLiteral("30"));
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("active")), QStringLiteral("Y"));
        // The password is stored hashed, so it is checked with Password::matches rather than
        // compared.
        QVERIFY(Password::matches(userValue(QStringLiteral("budi"), QStringLiteral("pswd")), QStringLiteral("budi123")));

        // the form is reset and the grid shows the new user by category name
        QVERIFY(userName->text().isEmpty());
        QVERIFY(password->text().isEmpty());
        QCOMPARE(category->currentText(), QStringLiteral("Admin"));
        QVERIFY(activeNo->isChecked());
        QCOMPARE(gridRows(usersGrid), 2);
        // Column 1 of the grid shows the username.
        const int row = clickRowWith(usersGrid, 1, QStringLiteral("budi"));
        QVERIFY(row >= 0);
        auto *model = usersGrid->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kategori"));
        // Column 0 shows the category by name, not by its stored id.
        QCOMPARE(model->index(row, 0).data().toString(), QStringLiteral("Pegawai"));
        QCOMPARE(model->index(row, 2).data().toString(), QStringLiteral("Y"));
    }

    void newUserNeedsPassword()
    {
        users->showModal();
        // Empty password for a username not yet stored.
        QVERIFY(typeUser(QStringLiteral("tanpa sandi"), QStringLiteral("tanpa"), QString(), QStringLiteral("PJ"), false));
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Password untuk user baru harus diisi!"));
        QVERIFY(click(users, QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='tanpa'")), 0);
        // The refused save leaves the typed username in place.
        QCOMPARE(userName->text(), QStringLiteral("tanpa"));   // kept for correction
    }

    // A double click loads the user without its password; saving with the field empty
    // keeps the stored password, typing one replaces it.
    void changeUser()
    {
        users->showModal();
        QVERIFY(clickRowWith(usersGrid, 1, QStringLiteral("budi"), true) >= 0);
        QCOMPARE(fullName->text(), QStringLiteral("BUDI SANTOSO"));
        QCOMPARE(userName->text(), QStringLiteral("budi"));
        QVERIFY(password->text().isEmpty());
        QCOMPARE(category->currentText(), QStringLiteral("Pegawai"));
        QVERIFY(activeYes->isChecked());

        // Kept to prove that saving with an empty password field leaves the stored hash as it was.
        const QString hash = userValue(QStringLiteral("budi"), QStringLiteral("pswd"));
        QVERIFY(choose(users, QStringLiteral("Kategori"), QStringLiteral("BPPJ")));
        QTest::mouseClick(activeNo, Qt::LeftButton, {}, QPoint(6, 6));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data User telah berhasil di-update"));
            QVERIFY(click(users, QStringLiteral("Simpan")));
            VERIFY_BOXES(boxes);
        }
        // BPPJ maps to id 90, and the No radio to "T".
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("id_kategori")), QStringLiteral("90"));
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("active")), QStringLiteral("T"));
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("pswd")), hash);

        QVERIFY(clickRowWith(usersGrid, 1, QStringLiteral("budi"), true) >= 0);
        QVERIFY(activeNo->isChecked());
        QCOMPARE(category->currentText(), QStringLiteral("BPPJ"));
        // Loading the row left the password field empty, so this is the only text in it.
        QTest::keyClicks(password, QStringLiteral("baru456"));
        Boxes boxes;
        boxes.information(QStringLiteral("Data User telah berhasil di-update"));
        QVERIFY(click(users, QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QVERIFY(Password::matches(userValue(QStringLiteral("budi"), QStringLiteral("pswd")), QStringLiteral("baru456")));
        // Both saves updated budi; the seed administrator and budi are the only users.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user")), 2);
    }

    void searchByName()
    {
        users->showModal();
        // "sant" matches part of "SANTOSO" in the other case, so the search is a partial match
        // that ignores case.
        QTest::keyClicks(nameFilter, QStringLiteral("sant"));
        QVERIFY(click(users, QStringLiteral("Cari")));
        QCOMPARE(gridRows(usersGrid), 1);
        QCOMPARE(usersGrid->model()->index(0, 1).data().toString(), QStringLiteral("budi"));
        // Reset clears the filter field and lists every user again.
        QVERIFY(click(users, QStringLiteral("Reset")));
        QCOMPARE(gridRows(usersGrid), 2);
        QVERIFY(nameFilter->text().isEmpty());
    }

    void deleteUser()
    {
        // Built the same way as the window's question, from the prompt and "username - name".
        const QString kDeleteBudi = FormWindow::deleteQuestion(QStringLiteral("Apakah anda yakin mau hapus record ini?"),
                                                               QStringLiteral("budi - BUDI SANTOSO"));
        users->showModal();
        QVERIFY(clickRowWith(usersGrid, 1, QStringLiteral("budi")) >= 0);
        {
            Boxes boxes;
            boxes.confirm(kDeleteBudi, false);
            QVERIFY(click(users, QStringLiteral("Hapus")));
            VERIFY_BOXES(boxes);
        }
        // After the No, the row is still stored.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='budi'")), 1);
        Boxes boxes;
        boxes.confirm(kDeleteBudi, true);
        QVERIFY(click(users, QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='budi'")), 0);
        // Only the seed administrator is left.
        QCOMPARE(gridRows(usersGrid), 1);
    }

    // What the window refuses, with the reason and before any question: a user without a
    // name, deleting one's own account, and leaving the Admin category without an account.
    void refusedChanges()
    {
        users->showModal();
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM user"));
        {
            Boxes boxes;
            boxes.error(QStringLiteral("Maaf...Username harus diisi!"));
            // A username of a single space is refused as empty.
            QVERIFY(typeUser(QStringLiteral("tanpa nama"), QStringLiteral(" "), QStringLiteral("rahasia"),
                             QStringLiteral("Pegawai"), false));
            QVERIFY(click(users, QStringLiteral("Simpan")));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user")), before);

        // Logged in as admin, deleting admin is deleting one's own account.
        Session::setUserName(QStringLiteral("admin"));
        QVERIFY(click(users, QStringLiteral("Reset")));
        QVERIFY(clickRowWith(usersGrid, 1, QStringLiteral("admin")) >= 0);
        {
            Boxes boxes;
            boxes.error(QStringLiteral("Maaf...User yang sedang login tidak bisa dihapus!"));
            QVERIFY(click(users, QStringLiteral("Hapus")));
            VERIFY_BOXES(boxes);
        }
        // As another user, admin is no longer one's own account, but it is still the only Admin,
        // so deleting it is refused for that reason.
        Session::setUserName(QStringLiteral("kepala"));
        QVERIFY(clickRowWith(usersGrid, 1, QStringLiteral("admin")) >= 0);
        {
            Boxes boxes;
            boxes.error(QStringLiteral("Maaf...User admin adalah satu-satunya user kategori Admin: "
                                       "user ini tidak bisa dihapus!"));
            QVERIFY(click(users, QStringLiteral("Hapus")));
            VERIFY_BOXES(boxes);
        }
        // The double-click loads admin into the form so its category can be changed.
        QVERIFY(clickRowWith(usersGrid, 1, QStringLiteral("admin"), true) >= 0);
        QVERIFY(choose(users, QStringLiteral("Kategori"), QStringLiteral("Kepala Kantor")));
        {
            Boxes boxes;
            boxes.error(QStringLiteral("Maaf...User admin adalah satu-satunya user kategori Admin: "
                                       "kategorinya tidak bisa diganti!"));
            QVERIFY(click(users, QStringLiteral("Simpan")));
            VERIFY_BOXES(boxes);
        }
        // The session user is cleared so it does not leak into later tests.
        Session::setUserName({});
        // Category id 10 is Admin, so the refused save changed nothing.
        QCOMPARE(userValue(QStringLiteral("admin"), QStringLiteral("id_kategori")), QStringLiteral("10"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user")), before);
        // The refused category stays chosen for correction.
        QCOMPARE(entry(users, QStringLiteral("Kategori")), QStringLiteral("Kepala Kantor"));   // kept for correction
    }

    void rightsWindow()
    {
        rights->showModal();
        auto *kategori = rightsCategory;
        // Nine categories, each shown as "id name", from "10 Admin" to "90 BPPJ".
        QCOMPARE(kategori->count(), 9);
        QCOMPARE(kategori->itemText(0), QStringLiteral("10 Admin"));
        QCOMPARE(kategori->itemText(8), QStringLiteral("90 BPPJ"));
        auto *menu = rightsMenu;
        QCOMPARE(menu->count(), Users::menuKeys().size());
        QCOMPARE(menu->itemText(0), QStringLiteral("Master"));
        // Eleven rights exist before this test adds one.
        QCOMPARE(gridRows(rightsGrid), 11);
        auto *model = rightsGrid->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID.Kategori"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Admin"));

        QVERIFY(choose(rights, QStringLiteral("Kategori"), QStringLiteral("30 Pegawai")));
        QVERIFY(choose(rights, QStringLiteral("Menu"), QStringLiteral("Ibadah")));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Menu sesuai Kategori yang dipilih berhasil di-input"));
            QVERIFY(click(rights, QStringLiteral("Simpan")));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses WHERE id_kategori='30' AND menu='Ibadah'")), 1);
        QCOMPARE(gridRows(rightsGrid), 12);
        // After a save the category list goes back to its first entry.
        QCOMPARE(kategori->currentIndex(), 0);   // reset after the save

        // the same right again is refused and nothing is written
        QVERIFY(choose(rights, QStringLiteral("Kategori"), QStringLiteral("30 Pegawai")));
        QVERIFY(choose(rights, QStringLiteral("Menu"), QStringLiteral("Ibadah")));
        {
            Boxes boxes;
            boxes.error(QStringLiteral("Maaf...Menu sesuai Kategori tersebut sudah pernah di-input"));
            QVERIFY(click(rights, QStringLiteral("Simpan")));
            VERIFY_BOXES(boxes);
        }
        // The duplicate was refused, so the table still holds twelve rights.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses")), 12);

        // delete the right chosen in the grid, after the question
        const int row = clickRowWith(rightsGrid, 0, QStringLiteral("30"));
        QVERIFY(row >= 0);
        QCOMPARE(model->index(row, 2).data().toString(), QStringLiteral("Ibadah"));
        Boxes boxes;
        // This window's prompt differs from the users window, and the detail is "category name -
        // menu".
        boxes.confirm(FormWindow::deleteQuestion(QStringLiteral("Apakah mau hapus record ini?"),
                                                 QStringLiteral("Pegawai - Ibadah")),
                      true);
        QVERIFY(click(rights, QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses WHERE id_kategori='30'")), 0);
        // Back to the eleven rights from before.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses")), 11);
    }

    // Created and given a right by the administrator; logs in on the program, changes
    // the password, logs out and comes back with the new one.
    void newUserFromStartToEnd()
    {
        users->showModal();
        QVERIFY(typeUser(QStringLiteral("sinta dewi"), QStringLiteral("sinta"), QStringLiteral("awal123"),
                         QStringLiteral("Keuangan"), false));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data User telah berhasil di-input"));
            QVERIFY(click(users, QStringLiteral("Simpan")));
            VERIFY_BOXES(boxes);
        }
        users->close();
        rights->showModal();
        QVERIFY(choose(rights, QStringLiteral("Kategori"), QStringLiteral("40 Keuangan")));
        QVERIFY(choose(rights, QStringLiteral("Menu"), QStringLiteral("Pembayaran MPAG")));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Menu sesuai Kategori yang dipilih berhasil di-input"));
            QVERIFY(click(rights, QStringLiteral("Simpan")));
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
            // Return in the password field logs in, and the login shows this PELKAT message.
            QTest::keyClick(login->password(), Qt::Key_Return);
            VERIFY_BOXES(boxes);
        }
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->userName(), QStringLiteral("sinta"));
        // While logged in the user is marked "Y".
        QCOMPARE(userValue(QStringLiteral("sinta"), QStringLiteral("active")), QStringLiteral("Y"));

        QLabel *header;
        QVERIFY(find(menu, "Label4", header));
        // Clicking this header label opens the password window.
        QTest::mouseClick(header, Qt::LeftButton);
        auto *window = Windows::get<FUpdatePassword>();
        QVERIFY(window->isVisible());
        QLineEdit *newPassword;
        QVERIFY(find(window, "Password", newPassword));
        QTest::keyClicks(newPassword, QStringLiteral("kedua789"));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Password berhasil di-ubah"));
            QVERIFY(click(window, QStringLiteral("Update")));
            VERIFY_BOXES(boxes);
        }
        // Logging out marks the user inactive again.
        menu->findChild<QAction *>(QStringLiteral("Entry:About|Logout"))->trigger();
        QCOMPARE(userValue(QStringLiteral("sinta"), QStringLiteral("active")), QStringLiteral("T"));

        // keyClicks appends, so this login only succeeds if logout emptied the login fields.
        QTest::keyClicks(login->username(), QStringLiteral("sinta"));
        QTest::keyClicks(login->password(), QStringLiteral("kedua789"));
        QTest::keyClick(login->password(), Qt::Key_Return);
        QVERIFY(menu->isVisible());
        menu->close();
        // Closing the menu leaves the user marked inactive.
        QCOMPARE(userValue(QStringLiteral("sinta"), QStringLiteral("active")), QStringLiteral("T"));
    }
};

// QTEST_MAIN supplies main() and runs the slots of TestUsers.
QTEST_MAIN(TestUsers)
#include "test_users.moc"
