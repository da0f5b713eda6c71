// Users and access rights kept through their windows, as an administrator does it, and
// a new user's first day: created, given a right, logged in, password changed, out.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "gui/Windows.h"
#include "gui/shell/FLogin.h"
#include "gui/shell/FMenu.h"
#include "gui/shell/FSettingHakAkses.h"
#include "gui/shell/FUpdatePassword.h"
#include "core/shell/Users.h"
#include "gui/shell/FUser.h"
#include "core/shell/Password.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/TestDb.h"
#include "gui/QueryGrid.h"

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

int count(const QString &sql) { return TestDb::scalar(sql).toInt(); }

}

using namespace Gui;

class TestUsers : public QObject
{
    Q_OBJECT

    FUser *users = nullptr;
    FSettingHakAkses *rights = nullptr;

    // Clicks (twice: double-clicks) the grid row whose column `column` shows `text`.
    static int clickRowWith(QWidget *w, int column, const QString &text, bool twice = false)
    {
        auto *grid = child<QueryGrid>(w, QStringLiteral("Grid"));
        const int row = gridColumn(grid, column).indexOf(text);
        if (row >= 0)
            twice ? doubleClickRow(grid, row) : clickRow(grid, row);
        return row;
    }

    static int gridRows(QWidget *w) { return child<QueryGrid>(w, QStringLiteral("Grid"))->model()->rowCount(); }

    void typeUser(const QString &nama, const QString &username, const QString &password, const QString &kategori,
                  bool active)
    {
        QTest::keyClicks(edit(users, "NamaLengkap"), nama);
        QTest::keyClicks(edit(users, "Username"), username);
        QTest::keyClicks(edit(users, "Password"), password);
        choose(users, QStringLiteral("Kategori"), kategori);
        QTest::mouseClick(child<QRadioButton>(users, active ? "Ya" : "Tidak"), Qt::LeftButton, {}, QPoint(6, 6));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_users")));
        Clock::setFixed(QDateTime(QDate(2026, 4, 6), QTime(8, 0)));
        Windows::createAll();
        users = Windows::get<FUser>();
        rights = Windows::get<FSettingHakAkses>();
    }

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
        QCOMPARE(child<QComboBox>(users, "Kategori")->currentText(), QStringLiteral("Admin"));
        QVERIFY(child<QRadioButton>(users, "Tidak")->isChecked());
        QCOMPARE(gridRows(users), 1);   // the seed administrator

        typeUser(QStringLiteral("budi santoso"), QStringLiteral("budi"), QStringLiteral("budi123"),
                 QStringLiteral("Pegawai"), true);
        QCOMPARE(edit(users, "NamaLengkap")->text(), QStringLiteral("BUDI SANTOSO"));
        Boxes boxes;
        boxes.information(QStringLiteral("Data User telah berhasil di-input"));
        click(users, QStringLiteral("Simpan"));
        VERIFY_BOXES(boxes);

        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("nama")), QStringLiteral("BUDI SANTOSO"));
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("id_kategori")), QStringLiteral("30"));
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("active")), QStringLiteral("Y"));
        QVERIFY(Password::matches(userValue(QStringLiteral("budi"), QStringLiteral("pswd")), QStringLiteral("budi123")));

        // the form is reset and the grid shows the new user by category name
        QVERIFY(edit(users, "Username")->text().isEmpty());
        QVERIFY(edit(users, "Password")->text().isEmpty());
        QCOMPARE(child<QComboBox>(users, "Kategori")->currentText(), QStringLiteral("Admin"));
        QVERIFY(child<QRadioButton>(users, "Tidak")->isChecked());
        QCOMPARE(gridRows(users), 2);
        const int row = clickRowWith(users, 1, QStringLiteral("budi"));
        QVERIFY(row >= 0);
        auto *model = child<QueryGrid>(users, "Grid")->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kategori"));
        QCOMPARE(model->index(row, 0).data().toString(), QStringLiteral("Pegawai"));
        QCOMPARE(model->index(row, 2).data().toString(), QStringLiteral("Y"));
    }

    void newUserNeedsPassword()
    {
        users->showModal();
        typeUser(QStringLiteral("tanpa sandi"), QStringLiteral("tanpa"), QString(), QStringLiteral("PJ"), false);
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Password untuk user baru harus diisi!"));
        click(users, QStringLiteral("Simpan"));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='tanpa'")), 0);
        QCOMPARE(edit(users, "Username")->text(), QStringLiteral("tanpa"));   // kept for correction
    }

    // A double click loads the user without its password; saving with the field empty
    // keeps the stored password, typing one replaces it.
    void changeUser()
    {
        users->showModal();
        QVERIFY(clickRowWith(users, 1, QStringLiteral("budi"), true) >= 0);
        QCOMPARE(edit(users, "NamaLengkap")->text(), QStringLiteral("BUDI SANTOSO"));
        QCOMPARE(edit(users, "Username")->text(), QStringLiteral("budi"));
        QVERIFY(edit(users, "Password")->text().isEmpty());
        QCOMPARE(child<QComboBox>(users, "Kategori")->currentText(), QStringLiteral("Pegawai"));
        QVERIFY(child<QRadioButton>(users, "Ya")->isChecked());

        const QString hash = userValue(QStringLiteral("budi"), QStringLiteral("pswd"));
        choose(users, QStringLiteral("Kategori"), QStringLiteral("BPPJ"));
        QTest::mouseClick(child<QRadioButton>(users, "Tidak"), Qt::LeftButton, {}, QPoint(6, 6));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data User telah berhasil di-update"));
            click(users, QStringLiteral("Simpan"));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("id_kategori")), QStringLiteral("90"));
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("active")), QStringLiteral("T"));
        QCOMPARE(userValue(QStringLiteral("budi"), QStringLiteral("pswd")), hash);

        QVERIFY(clickRowWith(users, 1, QStringLiteral("budi"), true) >= 0);
        QVERIFY(child<QRadioButton>(users, "Tidak")->isChecked());
        QCOMPARE(child<QComboBox>(users, "Kategori")->currentText(), QStringLiteral("BPPJ"));
        QTest::keyClicks(edit(users, "Password"), QStringLiteral("baru456"));
        Boxes boxes;
        boxes.information(QStringLiteral("Data User telah berhasil di-update"));
        click(users, QStringLiteral("Simpan"));
        VERIFY_BOXES(boxes);
        QVERIFY(Password::matches(userValue(QStringLiteral("budi"), QStringLiteral("pswd")), QStringLiteral("baru456")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user")), 2);
    }

    void searchByName()
    {
        users->showModal();
        QTest::keyClicks(edit(users, "CariNama"), QStringLiteral("sant"));
        click(users, QStringLiteral("Cari"));
        QCOMPARE(gridRows(users), 1);
        QCOMPARE(child<QueryGrid>(users, "Grid")->model()->index(0, 1).data().toString(), QStringLiteral("budi"));
        click(users, QStringLiteral("Reset"));
        QCOMPARE(gridRows(users), 2);
        QVERIFY(edit(users, "CariNama")->text().isEmpty());
    }

    void deleteUser()
    {
        users->showModal();
        QVERIFY(clickRowWith(users, 1, QStringLiteral("budi")) >= 0);
        {
            Boxes boxes;
            boxes.confirm(QStringLiteral("Apakah anda yakin mau hapus record ini?"), false);
            click(users, QStringLiteral("Hapus"));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='budi'")), 1);
        Boxes boxes;
        boxes.confirm(QStringLiteral("Apakah anda yakin mau hapus record ini?"), true);
        click(users, QStringLiteral("Hapus"));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='budi'")), 0);
        QCOMPARE(gridRows(users), 1);
    }

    void rightsWindow()
    {
        rights->showModal();
        auto *kategori = child<QComboBox>(rights, "Kategori");
        QCOMPARE(kategori->count(), 9);
        QCOMPARE(kategori->itemText(0), QStringLiteral("10 Admin"));
        QCOMPARE(kategori->itemText(8), QStringLiteral("90 BPPJ"));
        auto *menu = child<QComboBox>(rights, "Menu");
        QCOMPARE(menu->count(), Users::menuKeys().size());
        QCOMPARE(menu->itemText(0), QStringLiteral("Master"));
        QCOMPARE(gridRows(rights), 11);
        auto *model = child<QueryGrid>(rights, "Grid")->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID.Kategori"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Admin"));

        choose(rights, QStringLiteral("Kategori"), QStringLiteral("30 Pegawai"));
        choose(rights, QStringLiteral("Menu"), QStringLiteral("Ibadah"));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Menu sesuai Kategori yang dipilih berhasil di-input"));
            click(rights, QStringLiteral("Simpan"));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses WHERE id_kategori='30' AND menu='Ibadah'")), 1);
        QCOMPARE(gridRows(rights), 12);
        QCOMPARE(kategori->currentIndex(), 0);   // reset after the save

        // the same right again is refused and nothing is written
        choose(rights, QStringLiteral("Kategori"), QStringLiteral("30 Pegawai"));
        choose(rights, QStringLiteral("Menu"), QStringLiteral("Ibadah"));
        {
            Boxes boxes;
            boxes.error(QStringLiteral("Maaf...Menu sesuai Kategori tersebut sudah pernah di-input"));
            click(rights, QStringLiteral("Simpan"));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses")), 12);

        // delete the right chosen in the grid, after the question
        const int row = clickRowWith(rights, 0, QStringLiteral("30"));
        QVERIFY(row >= 0);
        QCOMPARE(model->index(row, 2).data().toString(), QStringLiteral("Ibadah"));
        Boxes boxes;
        boxes.confirm(QStringLiteral("Apakah mau hapus record ini?"), true);
        click(rights, QStringLiteral("Hapus"));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses WHERE id_kategori='30'")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM hak_akses")), 11);
    }

    // Created and given a right by the administrator; logs in on the program, changes
    // the password, logs out and comes back with the new one.
    void newUserFromStartToEnd()
    {
        users->showModal();
        typeUser(QStringLiteral("sinta dewi"), QStringLiteral("sinta"), QStringLiteral("awal123"),
                 QStringLiteral("Keuangan"), false);
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data User telah berhasil di-input"));
            click(users, QStringLiteral("Simpan"));
            VERIFY_BOXES(boxes);
        }
        users->close();
        rights->showModal();
        choose(rights, QStringLiteral("Kategori"), QStringLiteral("40 Keuangan"));
        choose(rights, QStringLiteral("Menu"), QStringLiteral("Pembayaran MPAG"));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Menu sesuai Kategori yang dipilih berhasil di-input"));
            click(rights, QStringLiteral("Simpan"));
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
            QTest::keyClick(login->password(), Qt::Key_Return);
            VERIFY_BOXES(boxes);
        }
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->userName(), QStringLiteral("sinta"));
        QCOMPARE(userValue(QStringLiteral("sinta"), QStringLiteral("active")), QStringLiteral("Y"));

        QTest::mouseClick(child<QLabel>(menu, "Label4"), Qt::LeftButton);
        auto *window = Windows::get<FUpdatePassword>();
        QVERIFY(window->isVisible());
        QTest::keyClicks(edit(window, "Password"), QStringLiteral("kedua789"));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Password berhasil di-ubah"));
            click(window, QStringLiteral("Update"));
            VERIFY_BOXES(boxes);
        }
        menu->findChild<QAction *>(QStringLiteral("Entry:About|Logout"))->trigger();
        QCOMPARE(userValue(QStringLiteral("sinta"), QStringLiteral("active")), QStringLiteral("T"));

        QTest::keyClicks(login->username(), QStringLiteral("sinta"));
        QTest::keyClicks(login->password(), QStringLiteral("kedua789"));
        QTest::keyClick(login->password(), Qt::Key_Return);
        QVERIFY(menu->isVisible());
        menu->close();
        QCOMPARE(userValue(QStringLiteral("sinta"), QStringLiteral("active")), QStringLiteral("T"));
    }
};

QTEST_MAIN(TestUsers)
#include "test_users.moc"
