// The dues payment window, driven as a user does: a family's dues taken on one receipt,
// the receipt found and printed, then cancelled with a reason; the chart follows; a receipt's
// history.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/shell/Setup.h"
#include "gui/QueryGrid.h"
#include "gui/dues/FCariMPAG.h"
#include "gui/dues/FKeteranganMPAG.h"
#include "gui/dues/FMPAG.h"
#include "gui/dues/FQRMPAG.h"
#include "gui/registry/FCariNIJ.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/HistoryWindow.h"
#include "support/Modal.h"
#include "support/Pdf.h"
#include "support/Pick.h"
#include "support/TestDb.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

namespace {

using Gui::click;
using Gui::textOf;

// The number the first receipt saved in a fresh database is expected to get; its period and date
// parts match the period the form shows and the date fixed in initTestCase, and historyOfAReceipt
// clears the number series so the same number is issued again.
const QString kNumber = QStringLiteral("1000000/MPUK-DLV/2026-2027/12122026");

// Each call asks Windows::get for the window, so the helpers keep no pointer of their own from one
// test to the next.
FMPAG *form() { return Windows::get<FMPAG>(); }
FCariMPAG *search() { return Windows::get<FCariMPAG>(); }
QueryGrid *lineGrid()
{
    QueryGrid *grid = nullptr;
    // Returns nullptr when the form has no child named "lineGrid".
    return Gui::find(form(), QStringLiteral("lineGrid"), grid) ? grid : nullptr;
}

// The "Sudah Bayar" bar of each sector the chart shows.
QList<double> paidBars()
{
    QChartView *view = nullptr;
    // Returns an empty list when there is no "chart" view or it has no series yet, so a comparison
    // with {0, 0} then fails instead of passing.
    if (!Gui::find(form(), QStringLiteral("chart"), view) || view->chart()->series().isEmpty())
        return {};
    // Only the first series and its first bar set are read; if that series is not a QBarSeries,
    // bars is null and the loop below never runs, giving an empty list.
    auto *bars = qobject_cast<QBarSeries *>(view->chart()->series().first());
    QList<double> values;
    for (int i = 0; bars && i < bars->barSets().first()->count(); ++i)
        values << bars->barSets().first()->at(i);
    return values;
}

// Queues the yes answer to the save question and the expected success message, then presses
// "Simpan". It returns only whether the click happened, so callers check the boxes with
// VERIFY_BOXES.
bool save(Boxes &boxes, const QString &message)
{
    boxes.confirm(QStringLiteral("Anda yakin mau simpan data baru atau perubahan berikut ?"), true);
    boxes.information(message);
    return click(form(), QStringLiteral("Simpan"));
}

// The receipt `number` found through "Cari" by its number and opened.
bool open(const QString &number)
{
    // Each step runs only if the one before it succeeded. "criterion0" switches the search to the
    // receipt number, the first row found is opened by a double click, and the last check confirms
    // the form now holds that number.
    QRadioButton *byNumber;
    return click(form(), QStringLiteral("Cari")) && Gui::find(search(), QStringLiteral("criterion0"), byNumber)
           && Gui::act([byNumber] { QTest::mouseClick(byNumber, Qt::LeftButton, {}, Gui::clickPoint(byNumber)); })
           && Gui::type(search(), QStringLiteral("no_kwitansi"), number) && click(search(), QStringLiteral("Cari"))
           && Gui::doubleClickRow(search()->grid(), 0)
           && Gui::check(textOf(form(), QStringLiteral("no_kwitansi")) == number, "the receipt was not opened");
}

// A line's amount changed as the user does: double click, untick "Non-Edit", type, "Add".
bool setAmount(int row, const QString &amount)
{
    // The double click loads the line into the editor. A single click on "Non-Edit" toggles it, so
    // the helper expects the box to be ticked when the line loads. "Add" then writes the typed
    // amount back onto the same line; the cancellation below still has three detail rows after
    // three calls.
    QCheckBox *fixed;
    return Gui::doubleClickRow(lineGrid(), row) && Gui::find(form(), QStringLiteral("Non-Edit"), fixed)
           && Gui::act([fixed] { QTest::mouseClick(fixed, Qt::LeftButton, {}, Gui::clickPoint(fixed)); })
           && Gui::type(form(), QStringLiteral("nominal"), amount) && click(form(), QStringLiteral("Add"));
}

}

// The slots drive the same shared windows; cleanup closes them after every test, so each test
// starts again from showModal.
class TestPaymentWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A fresh database for this file alone, so counts such as the three-row search below see
        // only rows these tests wrote.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_dues_paymentwindow")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("bendahara"));
        // The fixed clock supplies the period 2026-2027, the payment date 2026-12-12 and the date
        // part of kNumber.
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        // The church name saved here reappears on the printed receipt's "Sudah diterima" line.
        Setup::saveChurch(DM(), QStringLiteral("GPIB Dolvessa Lenra"), QStringLiteral("Jl. Sarok No. 1"));
        // The full name of the signed-in user is what the receipt prints at its foot.
        TestDb::exec(QStringLiteral("INSERT INTO user(username,nama) VALUES ('bendahara','Debora Latuheru')"));
        // One family of four in sector 2, one of them marked deceased, plus one member of sector
        // 1. The deceased member is the one that "the living members" below leaves out.
        TestDb::exec(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sex,sekpel,sts_hidup) VALUES "
                                    "('NK-10000','NJ-10000.10000','YOHANES WATTIMENA','Pria',2,'Hidup'),"
                                    "('NK-10000','NJ-10000.10001','MARIA WATTIMENA','Wanita',2,'Hidup'),"
                                    "('NK-10000','NJ-10000.10002','PETRUS WATTIMENA','Pria',2,'Meninggal'),"
                                    "('NK-10000','NJ-10000.10003','RUT WATTIMENA','Wanita',2,'Hidup'),"
                                    "('NK-10001','NJ-10001.10000','TOMAS LATUMAHINA','Pria',1,'Hidup')"));
    }

    void cleanup() { Gui::closeAll(); }

    void familyPaysPrintsAndCancels()
    {
        // A new receipt has no number until it is saved; it takes its period from the fixed clock
        // and a default amount of 50000 per payer.
        form()->showModal();
        QCOMPARE(textOf(form(), QStringLiteral("no_kwitansi")), QStringLiteral("[AUTO]"));
        QCOMPARE(Gui::entry(form(), QStringLiteral("periode")), QStringLiteral("2026-2027"));
        QCOMPARE(textOf(form(), QStringLiteral("nominal")), QStringLiteral("50000"));
        // Two bars, one per sector in the data, both zero before any payment.
        QCOMPARE(paidBars(), (QList<double>{0, 0}));

        // The whole family: the living members, each once.
        Boxes boxes;
        // Pressing "Add" with no member picked is refused with an error box.
        boxes.error(QStringLiteral("Maaf...NIJ dan Nama tidak boleh kosong"));
        QVERIFY(click(form(), QStringLiteral("Add")));
        VERIFY_BOXES(boxes);
        // Picks the member through the "..." button and the member search, typing part of the
        // name.
        QVERIFY(Gui::pickThrough(form(), Windows::get<FCariNIJ>(), QStringLiteral("..."), QStringLiteral("MARIA")));
        // Answering yes adds the whole family: the picked member first, then the other living
        // members, with the deceased one left out.
        boxes.confirm(QStringLiteral("Apakah anda mau masukkan seluruh anggota keluarga?"), true);
        QVERIFY(click(form(), QStringLiteral("Add")));
        VERIFY_BOXES(boxes);
        QCOMPARE(Gui::gridColumn(lineGrid(), 1),
                 (QStringList{"MARIA WATTIMENA", "YOHANES WATTIMENA", "RUT WATTIMENA"}));
        // Three payers at the default amount: 3 × 50000 = 150000, shown with a dot as the
        // thousands separator.
        QCOMPARE(textOf(form(), QStringLiteral("total_nominal")), QStringLiteral("150.000"));
        QVERIFY(save(boxes, QStringLiteral("Data Pembayaran MPAG berhasil di-input")));
        VERIFY_BOXES(boxes);
        // The saved header row holds the issued number, the period, the date from the fixed clock,
        // the total rounded to an integer and the signed-in user.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT CONCAT_WS('|',no_kwitansi,periode,tgl_bayar,ROUND(total_nominal),"
                                               "username) FROM mpag"))
                     .toString(),
                 kNumber + QStringLiteral("|2026-2027|2026-12-12|150000|bendahara"));
        // All three payers are in sector 2, so only the second bar rises, to 3.
        QCOMPARE(paidBars(), (QList<double>{0, 3}));

        // printing needs a receipt found through "Cari"
        QCOMPARE(textOf(form(), QStringLiteral("no_kwitansi")), QStringLiteral("[AUTO]"));
        // After saving, the form is back to a blank receipt, so printing is refused until a
        // receipt is opened again.
        boxes.error(QStringLiteral("Maaf...Data Kwitansi masih kosong"));
        QVERIFY(click(form(), QStringLiteral("Cetak Kwitansi")));
        VERIFY_BOXES(boxes);

        QVERIFY(click(form(), QStringLiteral("Cari")));
        QRadioButton *byNumber;
        QVERIFY(Gui::find(search(), QStringLiteral("criterion0"), byNumber));
        QTest::mouseClick(byNumber, Qt::LeftButton, {}, Gui::clickPoint(byNumber));
        // Part of the number is enough: the search matches "1000000" and lists three rows for the
        // one receipt saved.
        QVERIFY(Gui::type(search(), QStringLiteral("no_kwitansi"), QStringLiteral("1000000")));
        QVERIFY(click(search(), QStringLiteral("Cari")));
        QCOMPARE(search()->grid()->model()->rowCount(), 3);
        // chosen through the list's pop-up menu "Pilih", as a double click chooses
        QVERIFY(Gui::clickRow(search()->grid(), 0));
        const QList<QAction *> menu = search()->grid()->actions();
        QCOMPARE(search()->grid()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu.first()->text(), QStringLiteral("Pilih"));
        menu.first()->trigger();
        // Choosing a row closes the search and loads the receipt with its three lines.
        QVERIFY(!search()->isVisible());
        QCOMPARE(textOf(form(), QStringLiteral("no_kwitansi")), kNumber);
        QCOMPARE(lineGrid()->model()->rowCount(), 3);

        // Printing opens the receipt preview; its text is exported to PDF and the window is closed
        // without saving.
        QVERIFY(click(form(), QStringLiteral("Cetak Kwitansi")));
        FQRMPAG *receipt = Windows::get<FQRMPAG>();
        QVERIFY(receipt->isVisible());
        Pdf::Exports exports;
        const QStringList lines = Pdf::exportFromPreview(receipt, exports.file(QStringLiteral("FQRMPAG")));
        receipt->closeDiscarding();
        // Each expected line must occur in the exported text, and on failure the message lists
        // every line found. The amount appears spelled out in words, and the signer is the user's
        // full name.
        for (const QString &expected :
             {QStringLiteral("TANDA TERIMA"), QStringLiteral("Nomor : ") + kNumber,
              QStringLiteral("Sudah diterima : Kantor Gereja GPIB Dolvessa Lenra"),
              QStringLiteral("Banyaknya uang : seratus lima puluh ribu rupiah"),
              QStringLiteral("Untuk Pembayaran : Iuran Taman Makam Kristen Teduan MPUK Periode 2026-2027"),
              QStringLiteral("NIJ Nama Jemaat SekPel Nominal J.Kelamin"),
              QStringLiteral("NJ-10000.10001 MARIA WATTIMENA 2 50.000 Wanita"), QStringLiteral("Jumlah : Rp. 150.000"),
              QStringLiteral("Lenra, 12/12/2026"), QStringLiteral("Debora Latuheru")})
            QVERIFY2(!Pdf::lineWith(lines, expected).isEmpty(), qPrintable(expected + " in\n" + lines.join('\n')));

        // A receipt with an amount takes no note; cancelled (every amount 0), it takes the reason.
        boxes.error(QStringLiteral("Maaf...Kwitansi ini tidak dapat diberi KETERANGAN"));
        // While the lines still carry amounts, the receipt cannot take a note.
        QVERIFY(click(form(), QStringLiteral("Batal Kwitansi")));
        VERIFY_BOXES(boxes);
        // Each of the three lines is set to zero; with every amount zero, the total field shows
        // empty rather than "0".
        for (int row = 0; row < 3; ++row)
            QVERIFY(setAmount(row, QStringLiteral("0")));
        QCOMPARE(textOf(form(), QStringLiteral("total_nominal")), QString());
        FKeteranganMPAG *note = Windows::get<FKeteranganMPAG>();
        // The note window is modal, so the typing and "Update" are registered to run once it is
        // shown, before the click below returns.
        Modal::whenShown(note, [note] {
            QVERIFY(Gui::type(note, QStringLiteral("keterangan"), QStringLiteral("Dibayar dua kali")));
            QVERIFY(click(note, QStringLiteral("Update")));
        });
        QVERIFY(click(form(), QStringLiteral("Batal Kwitansi")));
        // Saved as a change to the existing receipt, hence the "di-ubah" message.
        QVERIFY(save(boxes, QStringLiteral("Data Pembayaran MPAG berhasil di-ubah")));
        VERIFY_BOXES(boxes);
        // The header total is 0, the reason is stored as its keterangan, and all three detail
        // lines remain with nominal 0.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT CONCAT_WS('|',ROUND(total_nominal),keterangan,"
                                               "(SELECT COUNT(*) FROM mpag_detail WHERE nominal=0)) FROM mpag"))
                     .toString(),
                 QStringLiteral("0|Dibayar dua kali|3"));
        // A cancelled receipt no longer counts as paid, so the sector 2 bar falls back to 0.
        QCOMPARE(paidBars(), (QList<double>{0, 0}));
    }

    // A receipt taken by one user, its amount changed by another: "Riwayat" of the opened
    // receipt shows the change newest first, the payer as one changed line.
    void historyOfAReceipt()
    {
        // the first test's receipt under the same number
        TestDb::clear({"mpag", "mpag_detail", "number_series"});
        // Cleared along with the tables, because the new receipt takes kNumber again.
        HistoryWindow::forget({"mpag"});
        form()->showModal();
        Boxes boxes;
        // One user saves the receipt and another changes it, so the history holds two separate
        // entries.
        Session::setUserName(QStringLiteral("ani"));
        QVERIFY(Gui::pickThrough(form(), Windows::get<FCariNIJ>(), QStringLiteral("..."), QStringLiteral("MARIA")));
        // Answering no adds only the picked member, as one line of 50000.
        boxes.confirm(QStringLiteral("Apakah anda mau masukkan seluruh anggota keluarga?"), false);
        QVERIFY(click(form(), QStringLiteral("Add")));
        QVERIFY(save(boxes, QStringLiteral("Data Pembayaran MPAG berhasil di-input")));
        VERIFY_BOXES(boxes);

        Session::setUserName(QStringLiteral("budi"));
        // Opened through the search by another user; the single line is set to 40000.
        QVERIFY(open(kNumber));
        QVERIFY(setAmount(0, QStringLiteral("40000")));
        QVERIFY(save(boxes, QStringLiteral("Data Pembayaran MPAG berhasil di-ubah")));
        VERIFY_BOXES(boxes);
        Session::setUserName(QStringLiteral("bendahara"));

        QVERIFY(open(kNumber));
        // Opens the history for the receipt now on the form; the test checks that it lists an
        // addition followed by a change.
        FRiwayat *history = HistoryWindow::open(form());
        QVERIFY(history);
        QVERIFY(HistoryWindow::listsAddedThenChanged(history, kNumber,
                                                     QStringLiteral("Total Nominal, daftar pembayar [NJ-10000.10001]")));
        // With one payer, the total moves with the line: 50000 to 40000 in both rows.
        QCOMPARE(HistoryWindow::rows(history, "perubahan"), (QStringList{"Total Nominal|50000|40000",
                                                  "daftar pembayar [NJ-10000.10001]|nominal=50000|nominal=40000"}));
        QVERIFY(click(history, QStringLiteral("Close")));
    }
};

// QTEST_MAIN supplies main(); the moc include compiles the meta-object code for the Q_OBJECT class
// defined in this .cpp file.
QTEST_MAIN(TestPaymentWindow)
#include "test_paymentwindow.moc"
