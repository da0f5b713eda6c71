// The lending window and its search window, driven as a user does: chairs lent to a member
// on a numbered form, found again, taken back and the form closed; a form lent to an
// officer opened again as the officer's; the item lines and the refusals; a form's history.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "gui/FormWindow.h"
#include "gui/QueryGrid.h"
#include "gui/lending/FCariPeminjamanBarang.h"
#include "gui/lending/FPeminjamanBarang.h"
#include "gui/registry/FCariNIJ.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/HistoryWindow.h"
#include "support/Pick.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace {

using Gui::click;
using Gui::gridColumn;
using Gui::textOf;

// The number the first lending form of each test is expected to get. Its date part matches the 13
// December date the clock is fixed at, and init clears the number series so the number is issued
// again.
const QString kNumber = QStringLiteral("10000/13122026/PBA");

FPeminjamanBarang *form() { return Windows::get<FPeminjamanBarang>(); }
FCariPeminjamanBarang *search() { return Windows::get<FCariPeminjamanBarang>(); }

QueryGrid *items()
{
    QueryGrid *grid = nullptr;
    // Returns nullptr when the form has no "itemGrid" child.
    return Gui::find(form(), QStringLiteral("itemGrid"), grid) ? grid : nullptr;
}

QString header()
{
    // Builds one string from the single header row. IFNULL keeps an empty purpose as an empty
    // field, because CONCAT_WS skips NULL arguments and would otherwise shift the later fields
    // left.
    return TestDb::scalar(QStringLiteral("SELECT CONCAT_WS('|',no_blanko,tgl,sts_peminjam,nij,nama,IFNULL(keperluan,''),sekpel,"
                                         "sts_lengkap,username) FROM pinjam_barang"))
        .toString();
}

QString storedLines()
{
    // All item lines in insertion order, joined by " / "; the IFNULLs keep each line's five fields
    // in place when a condition is NULL.
    return TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',sts_pinjam,nama_barang,qty,"
                                         "IFNULL(kondisi_pinjam,''),IFNULL(kondisi_kembali,'')) ORDER BY id SEPARATOR ' / ') FROM pinjam_barang_detail"))
        .toString();
}

bool addItem(const QString &name, const QString &quantity, const QString &condition)
{
    // The condition field typed depends on the line status on the form: "KEMBALI" takes the return
    // condition, any other status takes the lending condition. "Add/Update" then either adds the
    // line or replaces the matching one.
    const bool returned = Gui::entry(form(), QStringLiteral("sts_pinjam")) == QLatin1String("KEMBALI");
    return Gui::type(form(), QStringLiteral("nama_barang"), name) && Gui::type(form(), QStringLiteral("qty"), quantity)
           && Gui::type(form(), returned ? QStringLiteral("kondisi_kembali") : QStringLiteral("kondisi_pinjam"), condition)
           && click(form(), QStringLiteral("Add/Update"));
}

bool isTyped(const QString &field)
{
    QLineEdit *e;
    // A field counts as typeable only when it is enabled and not read-only; a field that is
    // present but read-only does not count.
    return Gui::find(form(), field, e) && e->isEnabled() && !e->isReadOnly();
}

// "Cari" of the lending window, then the criterion `index` chosen in the search window.
bool searchBy(int index)
{
    QRadioButton *choice;
    // Reuses the search window if it is already open, otherwise opens it with "Cari". Index 2
    // searches by "No.Blanko", as the status label checked in lentAndReturned shows.
    return (search()->isVisible() || click(form(), QStringLiteral("Cari")))
           && Gui::find(search(), QStringLiteral("criterion%1").arg(index), choice)
           && Gui::act([choice] { QTest::mouseClick(choice, Qt::LeftButton, {}, Gui::clickPoint(choice)); });
}

QString searchStatus()
{
    QLabel *status;
    // Returns empty when the search window has no "statusMode" label.
    return Gui::find(search(), QStringLiteral("statusMode"), status) ? status->text() : QString();
}

}

// init clears the lending tables and the number series before each test, so each test's first
// saved form is numbered kNumber.
class TestLendingWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_lending_windows")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("koster"));
        // The fixed date becomes the form date and the date part of kNumber; lentAndReturned moves
        // it and sets it back at its end.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        // One member of sector 4 and one of sector 2, plus one active pastor, vicar and student
        // for officerBorrower's three rows; the vicar's name is stored in mixed case.
        TestDb::exec(QStringLiteral(
            "INSERT INTO detail_kk(nik,nij,nama_gabung,sekpel,sts_hidup) VALUES "
            "('NK-10000','NJ-10000.10000','YOHANES WATTIMENA',4,'Hidup'),"
            "('NK-10001','NJ-10001.10000','TOMAS LATUMAHINA',2,'Hidup')"));
        TestDb::exec(QStringLiteral("INSERT INTO pendeta(nip,nama_pdt,jabatan,sts_aktif) VALUES "
                                    "('P-01','MARKUS SIAHAAN','Pendeta Jemaat','Aktif')"));
        TestDb::exec(QStringLiteral("INSERT INTO vikaris(niv,nama_vik,masa_vik_ke,sts_aktif) VALUES "
                                    "('V-01','Andre Tuhumury','1','Aktif')"));
        TestDb::exec(QStringLiteral("INSERT INTO mhs_praktek(nim,nama,sts_aktif) VALUES ('M-01','HANA LEIWAKABESSY','Aktif')"));
    }

    void init() { TestDb::clear({"pinjam_barang", "pinjam_barang_detail", "number_series"}); }

    void cleanup() { Gui::closeAll(); }

    // Chairs and a sound system lent to a member; the form found by its number, the chairs
    // taken back and the form closed: the search then refuses to open it, and deletes it.
    void lentAndReturned()
    {
        form()->showModal();
        // A new form shows "[Auto]" in place of a number and defaults the borrower kind to member.
        QCOMPARE(textOf(form(), QStringLiteral("no_blanko")), QStringLiteral("[Auto]"));
        QCOMPARE(Gui::entry(form(), QStringLiteral("sts_peminjam")), QStringLiteral("Jemaat"));
        Boxes boxes;
        // Saving with no item lines is refused.
        boxes.error(QStringLiteral("Maaf...Data Barang masih kosong! Tidak dapat disimpan"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);

        QString placeholder;
        // placeholder receives the search text the member search showed when it opened.
        QVERIFY(Gui::pickThrough(form(), Windows::get<FCariNIJ>(), QStringLiteral("pickBorrower"),
                                 QStringLiteral("YOHANES"), &placeholder));
        QCOMPARE(placeholder, QStringLiteral("[KETIK NAMA JEMAAT DISINI]"));   // an upper-case field
        // Picking a member fills in the member's number, name and sector.
        QCOMPARE(textOf(form(), QStringLiteral("nij")), QStringLiteral("NJ-10000.10000"));
        QCOMPARE(textOf(form(), QStringLiteral("nama")), QStringLiteral("YOHANES WATTIMENA"));
        QCOMPARE(textOf(form(), QStringLiteral("sekpel")), QStringLiteral("4"));
        QVERIFY(Gui::type(form(), QStringLiteral("keperluan"), QStringLiteral("Ibadah syukur keluarga")));

        // Lent: the return condition only shows; the same item again changes its line.
        QVERIFY(isTyped(QStringLiteral("kondisi_pinjam")) && !isTyped(QStringLiteral("kondisi_kembali")));
        QVERIFY(addItem(QStringLiteral("Kursi lipat"), QStringLiteral("20"), QStringLiteral("Baik")));
        // After each "Add/Update", the quantity field is reset to 0.
        QCOMPARE(textOf(form(), QStringLiteral("qty")), QStringLiteral("0"));
        QVERIFY(addItem(QStringLiteral("Sound system"), QStringLiteral("1"), QStringLiteral("Lengkap")));
        // A line with no quantity and no condition is accepted and shown with quantity 0.
        QVERIFY(addItem(QStringLiteral("Meja"), QString(), QString()));
        // The same item again replaces its line: the chairs go from 20 to 25 instead of adding a
        // fourth row.
        QVERIFY(addItem(QStringLiteral("Kursi lipat"), QStringLiteral("25"), QStringLiteral("Baik")));
        QCOMPARE(gridColumn(items(), 1), (QStringList{"Kursi lipat", "Sound system", "Meja"}));
        QCOMPARE(gridColumn(items(), 2), (QStringList{"25", "1", "0"}));
        boxes.confirm(QStringLiteral("Anda yakin mau batalkan record ini ?"), true);
        // Row 2 is the table; removing it asks for confirmation first.
        QVERIFY(Gui::clickRow(items(), 2));
        QVERIFY(click(form(), QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);

        boxes.information(QStringLiteral("Data Peminjaman Barang berhasil di-input"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        // Saved as not complete ("Tidak") by the signed-in user, with the fixed 13 December as its
        // date; the removed table line is not stored.
        QCOMPARE(header(), QStringLiteral("10000/13122026/PBA|2026-12-13|Jemaat|NJ-10000.10000|YOHANES WATTIMENA|"
                                          "Ibadah syukur keluarga|4|Tidak|koster"));
        QCOMPARE(storedLines(), QStringLiteral("PINJAM|Kursi lipat|25|Baik| / PINJAM|Sound system|1|Lengkap|"));
        // After saving, the form is blank again and ready for a new number.
        QCOMPARE(textOf(form(), QStringLiteral("no_blanko")), QStringLiteral("[Auto]"));
        QCOMPARE(items()->model()->rowCount(), 0);

        // A week later the chairs come back.
        Clock::setFixed(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
        // The clock now reads a week later, but the form keeps its lending date.
        QVERIFY(searchBy(2));
        QCOMPARE(searchStatus(), QStringLiteral("Pencarian Berdasarkan : \"No.Blanko\""));
        QVERIFY(Gui::type(search(), QStringLiteral("no_blanko"), kNumber));
        QVERIFY(click(search(), QStringLiteral("Cari")));
        // One row per item line of the form; column 4 holds the item name.
        QCOMPARE(gridColumn(search()->grid(), 4), (QStringList{"Kursi lipat", "Sound system"}));
        // A double click opens the form and closes the search.
        QVERIFY(Gui::doubleClickRow(search()->grid(), 0));
        QVERIFY(!search()->isVisible());
        QCOMPARE(textOf(form(), QStringLiteral("no_blanko")), kNumber);
        QCOMPARE(textOf(form(), QStringLiteral("sekpel")), QStringLiteral("4"));
        QCOMPARE(textOf(form(), QStringLiteral("keperluan")), QStringLiteral("Ibadah syukur keluarga"));
        QCOMPARE(gridColumn(items(), 1), (QStringList{"Kursi lipat", "Sound system"}));

        // Switching the line status to "KEMBALI" swaps which condition can be typed.
        QVERIFY(Gui::choose(form(), QStringLiteral("sts_pinjam"), QStringLiteral("KEMBALI")));
        QVERIFY(!isTyped(QStringLiteral("kondisi_pinjam")) && isTyped(QStringLiteral("kondisi_kembali")));
        // The returned chairs are stored as a line of their own because their status differs, and
        // the two "PINJAM" lines stay as they were.
        QVERIFY(addItem(QStringLiteral("Kursi lipat"), QStringLiteral("25"), QStringLiteral("Dua kaki goyang")));
        // Marking the form complete changes sts_lengkap in the header from "Tidak" to "Ya".
        QVERIFY(Gui::chooseButton(form(), QStringLiteral("sts_lengkap"), QStringLiteral("Ya")));
        boxes.information(QStringLiteral("Data Peminjaman Barang berhasil di-ubah"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(header(), QStringLiteral("10000/13122026/PBA|2026-12-13|Jemaat|NJ-10000.10000|YOHANES WATTIMENA|"
                                          "Ibadah syukur keluarga|4|Ya|koster"));
        QCOMPARE(storedLines(), QStringLiteral("PINJAM|Kursi lipat|25|Baik| / PINJAM|Sound system|1|Lengkap| / "
                                               "KEMBALI|Kursi lipat|25||Dua kaki goyang"));

        // Returned chairs, by status and part of the item's name: the closed form stays shut.
        QVERIFY(searchBy(1));
        // Criterion 1 searches by line status, narrowed here by part of the item name; "kursi"
        // still finds "Kursi lipat".
        QVERIFY(Gui::choose(search(), QStringLiteral("sts_pinjam"), QStringLiteral("KEMBALI")));
        QVERIFY(click(search(), QStringLiteral("Filter Nama Barang")));
        QVERIFY(Gui::type(search(), QStringLiteral("nama_barang"), QStringLiteral("kursi")));
        QVERIFY(click(search(), QStringLiteral("Cari")));
        QCOMPARE(gridColumn(search()->grid(), 0), QStringList{"KEMBALI"});
        // The date shown is the form's lending date, not the return date of 20 December.
        QCOMPARE(gridColumn(search()->grid(), 1), QStringList{"13/12/2026"});
        // A complete form cannot be opened: the error box appears and the search stays on screen.
        boxes.error(QStringLiteral("Maaf...Status Peminjaman barang sudah lengkap, jadi data tidak bisa diakses kembali"));
        QVERIFY(Gui::doubleClickRow(search()->grid(), 0));
        VERIFY_BOXES(boxes);
        QVERIFY(search()->isVisible());

        // The delete question names the form by its number and borrower; answering yes removes the
        // header and all its item lines.
        boxes.confirm(FormWindow::deleteQuestion(QStringLiteral("Apakah anda yakin record ini mau dihapus?"),
                                                 kNumber + QStringLiteral(" - YOHANES WATTIMENA")),
                      true);
        QVERIFY(click(search(), QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        QCOMPARE(TestDb::count(QStringLiteral("pinjam_barang")) + TestDb::count(QStringLiteral("pinjam_barang_detail")), 0);
        // Back to the original date, so the later tests' forms are numbered kNumber again.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    }

    // An officer borrower has no sector (saved as 0) and is named in capitals; opened again,
    // the form is still the officer's, and saving it again keeps it so.
    void officerBorrower_data()
    {
        // Each row gives the borrower kind chosen, the window name of its picker, the text typed
        // there, the text the picker shows when it opens, and the expected number and name.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("borrower");
        QTest::newRow("pastor") << "Pendeta" << "FCariNIP" << "markus" << "[KETIK NAMA PENDETA DISINI]"
                                << "P-01|MARKUS SIAHAAN";
        QTest::newRow("vicar") << "Vikaris" << "FCariNIV" << "andre" << "[KETIK NAMA VIKARIS DISINI]"
                               << "V-01|ANDRE TUHUMURY";
        QTest::newRow("student") << "Mahasiswa Praktek" << "FCariNIMPra" << "hana"
                                 << "[KETIK NAMA MAHASISWA PRAKTEK DISINI]" << "M-01|HANA LEIWAKABESSY";
    }
    void officerBorrower()
    {
        QFETCH(QString, kind);
        QFETCH(QString, picker);
        QFETCH(QString, typed);
        QFETCH(QString, placeholder);
        QFETCH(QString, borrower);
        form()->showModal();
        // A member is picked first, so the test can show that changing the kind clears that
        // member.
        QVERIFY(Gui::pickThrough(form(), Windows::get<FCariNIJ>(), QStringLiteral("pickBorrower"), QStringLiteral("TOMAS")));
        QCOMPARE(textOf(form(), QStringLiteral("sekpel")), QStringLiteral("2"));
        // Another kind of borrower empties the member picked.
        QVERIFY(Gui::choose(form(), QStringLiteral("sts_peminjam"), kind));
        QCOMPARE(textOf(form(), QStringLiteral("nij")) + textOf(form(), QStringLiteral("nama"))
                     + textOf(form(), QStringLiteral("sekpel")),
                 QString());

        // The student's picker stays open after "Pilih" until "Close".
        auto *dialog = qobject_cast<PickDialog *>(Windows::byName(picker));
        // The picker is looked up by the window name given in the row.
        QVERIFY(dialog);
        QString shown;
        // The picker is modal, so this runs once it is shown: it records the text the picker opens
        // with, types the lower-case search, selects row 0 and chooses it, then closes the picker
        // if "Pilih" left it open.
        Modal::whenShown(dialog, [dialog, typed, &shown] {
            shown = dialog->searchField()->text();
            dialog->setSearchText(typed);
            dialog->grid()->selectRow(0);
            QVERIFY(click(dialog, QStringLiteral("Pilih")));
            if (dialog->isVisible())
                QVERIFY(click(dialog, QStringLiteral("Close")));
        });
        QVERIFY(click(form(), QStringLiteral("pickBorrower")));
        QCOMPARE(shown, placeholder);
        // The name comes back in capitals whatever its stored case, as the vicar row shows, and no
        // sector is filled in.
        QCOMPARE(textOf(form(), QStringLiteral("nij")) + '|' + textOf(form(), QStringLiteral("nama")), borrower);
        QCOMPARE(textOf(form(), QStringLiteral("sekpel")), QString());
        QVERIFY(addItem(QStringLiteral("Proyektor"), QStringLiteral("1"), QStringLiteral("Baik")));
        Boxes boxes;
        boxes.information(QStringLiteral("Data Peminjaman Barang berhasil di-input"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        // The expected header has an empty purpose, a sector stored as 0 and the form marked not
        // complete.
        const QString saved = kNumber + '|' + QStringLiteral("2026-12-13|") + kind + '|' + borrower + QStringLiteral("||0|Tidak|koster");
        QCOMPARE(header(), saved);

        // Listed on opening the search; opened, it is the officer's again.
        QVERIFY(click(form(), QStringLiteral("Cari")));
        QVERIFY(Gui::doubleClickRow(search()->grid(), 0));
        QCOMPARE(Gui::entry(form(), QStringLiteral("sts_peminjam")), kind);
        QCOMPARE(textOf(form(), QStringLiteral("sekpel")), QString());
        boxes.information(QStringLiteral("Data Peminjaman Barang berhasil di-ubah"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        // Saved again without changes, the header still names the officer with sector 0.
        QCOMPARE(header(), saved);
        QCOMPARE(storedLines(), QStringLiteral("PINJAM|Proyektor|1|Baik|"));
    }

    // A form saved new by one user, the quantity of its chairs changed by another: "Riwayat"
    // of the opened form shows the change newest first, the chairs as one changed line.
    void historyOfAForm()
    {
        // earlier tests' forms under the same number
        HistoryWindow::forget({"pinjam_barang"});
        // init has cleared the tables, so the form saved next is numbered kNumber again.
        form()->showModal();
        Boxes boxes;
        // One user saves 20 chairs; another raises them to 25 on the same line.
        Session::setUserName(QStringLiteral("ani"));
        QVERIFY(Gui::pickThrough(form(), Windows::get<FCariNIJ>(), QStringLiteral("pickBorrower"), QStringLiteral("YOHANES")));
        QVERIFY(addItem(QStringLiteral("Kursi lipat"), QStringLiteral("20"), QStringLiteral("Baik")));
        boxes.information(QStringLiteral("Data Peminjaman Barang berhasil di-input"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);

        Session::setUserName(QStringLiteral("budi"));
        const auto open = [] {
            // Searches by "No.Blanko" and opens the first row found; the last check confirms the
            // form on screen has that number.
            return searchBy(2) && Gui::type(search(), QStringLiteral("no_blanko"), kNumber)
                   && click(search(), QStringLiteral("Cari")) && Gui::doubleClickRow(search()->grid(), 0)
                   && Gui::check(textOf(form(), QStringLiteral("no_blanko")) == kNumber, "the form was not opened");
        };
        QVERIFY(open());
        // Same item and same status, so "Add/Update" replaces the line's quantity instead of
        // adding a line.
        QVERIFY(addItem(QStringLiteral("Kursi lipat"), QStringLiteral("25"), QStringLiteral("Baik")));
        boxes.information(QStringLiteral("Data Peminjaman Barang berhasil di-ubah"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        Session::setUserName(QStringLiteral("koster"));

        QVERIFY(open());
        // Opens the history of the form now on screen.
        FRiwayat *history = HistoryWindow::open(form());
        QVERIFY(history);
        QVERIFY(HistoryWindow::listsAddedThenChanged(history, kNumber, QStringLiteral("daftar barang [PINJAM, Kursi lipat]")));
        // The changed line is keyed by status and item name, and each side lists the line's
        // fields; only qty differs, going from 20 to 25.
        QCOMPARE(HistoryWindow::rows(history, "perubahan"), QStringList{"daftar barang [PINJAM, Kursi lipat]|qty=20; kondisi_pinjam=Baik; "
                                                 "kondisi_kembali=|qty=25; kondisi_pinjam=Baik; kondisi_kembali="});
        QVERIFY(click(history, QStringLiteral("Close")));
    }
};

// QTEST_MAIN supplies main(); the moc include compiles the meta-object code for the class defined
// in this file.
QTEST_MAIN(TestLendingWindows)
#include "test_lendingwindows.moc"
