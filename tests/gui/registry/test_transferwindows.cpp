// The transfer window, its search window and its certificate, driven as a user does: a
// family moved out with two followers picked from the register, an incoming family typed
// in, found, changed and printed; the refusals and the closed outgoing transfer.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "gui/FormWindow.h"
#include "gui/QueryGrid.h"
#include "gui/registry/FAttestasi.h"
#include "gui/registry/FCariAttestasi.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/registry/FQRAttestasi.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Pdf.h"
#include "support/Pick.h"
#include "support/TestDb.h"

#include <QRadioButton>
#include <QTest>

namespace {

using Gui::click;
using Gui::doubleClickRow;
using Gui::gridColumn;
using Gui::textOf;

// Drives the transfer form, its search window and its certificate preview through Gui helpers
// against a fresh test database. The user name and a fixed clock are set once, so the stored
// username and the generated transfer number are predictable. Before each test, init empties the
// transfer, detail and number-series tables and reloads a four-member register, and cleanup closes
// every window. The helpers reach the shared windows through Windows::get and chain a user's steps
// with &&, so a failing step stops the chain. An expected message box is declared on Boxes before
// the click that raises it and checked with VERIFY_BOXES after that click.
const QString kIncomplete = QStringLiteral("Maaf...Data belum lengkap");

FAttestasi *form() { return Windows::get<FAttestasi>(); }
FCariAttestasi *search() { return Windows::get<FCariAttestasi>(); }
FCariNIJ *picker() { return Windows::get<FCariNIJ>(); }
// Looks the grid up by object name on every call instead of caching it, and returns nullptr when
// the form has no child named followerGrid.
QueryGrid *followers()
{
    QueryGrid *grid = nullptr;
    return Gui::find(form(), QStringLiteral("followerGrid"), grid) ? grid : nullptr;
}

// Joins every member as name=status, ordered by nij, so a single comparison checks all of
// sts_hidup; NJ-10000.* members come before TOMAS's NJ-10001.10000.
QString statuses()
{
    return TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(nama_gabung,'=',sts_hidup) ORDER BY nij) FROM detail_kk"))
        .toString();
}

// Add is clicked only after the pick through the pickFollower button succeeded, since && stops at
// the first false.
bool pickFollowerAndAdd(const QString &name)
{
    return Gui::pickThrough(form(), picker(), QStringLiteral("pickFollower"), name) && click(form(), QStringLiteral("Add"));
}

// Clicks the form's Cari only when the search window is not already open, then selects the
// criterion2 radio button, types the name and runs Cari; Gui::act lets the void mouse click sit in
// the && chain.
bool searchByName(const QString &name)
{
    QRadioButton *byName;
    return (search()->isVisible() || click(form(), QStringLiteral("Cari")))
           && Gui::find(search(), QStringLiteral("criterion2"), byName)
           && Gui::act([byName] { QTest::mouseClick(byName, Qt::LeftButton, {}, Gui::clickPoint(byName)); })
           && Gui::type(search(), QStringLiteral("name"), name) && click(search(), QStringLiteral("Cari"));
}

}

class TestTransferWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_registry_transferwindows")));
        Windows::createAll();
        // The saved transfer's username column is expected to read sekretaris.
        Session::setUserName(QStringLiteral("sekretaris"));
        // The fixed date shows up in the transfer number 100000/12122026/ATT and as the printed
        // birth date of a follower typed without one.
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    }

    void init()
    {
        // Clearing number_series makes the first transfer of every test get 100000 again, which
        // each test expects.
        TestDb::clear({"attestasi", "attestasi_detail", "detail_kk", "number_series"});
        // Three members of family NK-10000 in sector 4 and one of NK-10001 in sector 2, all
        // living.
        TestDb::exec(QStringLiteral(
            "INSERT INTO detail_kk(nik,nij,nama_gabung,sekpel,alamat,tmpt_lahir,tgl_lahir,sts_hidup) VALUES "
            "('NK-10000','NJ-10000.10000','YOHANES WATTIMENA',4,'Jl. Kenari 5','Ambon','1970-02-01','Hidup'),"
            "('NK-10000','NJ-10000.10001','MARIA WATTIMENA',4,'Jl. Kenari 5','Saparua','1972-06-15','Hidup'),"
            "('NK-10000','NJ-10000.10002','PETRUS WATTIMENA',4,'Jl. Kenari 5','Ambon','2001-09-30','Hidup'),"
            "('NK-10001','NJ-10001.10000','TOMAS LATUMAHINA',2,'Jl. Pala 1','Tual','1980-01-01','Hidup')"));
    }

    void cleanup() { Gui::closeAll(); }

    // Head and two followers picked, saved: all three leave the register, the window starts
    // a new transfer, and the outgoing transfer cannot be opened again.
    void familyMovesOut()
    {
        form()->showModal();
        // The number stays [Auto] until the transfer is saved.
        QCOMPARE(textOf(form(), QStringLiteral("no_att")), QStringLiteral("[Auto]"));
        QVERIFY(Gui::pickThrough(form(), picker(), QStringLiteral("pickHead"), QStringLiteral("YOHANES")));
        QCOMPARE(textOf(form(), QStringLiteral("nij_nik")), QStringLiteral("NJ-10000.10000"));
        QCOMPARE(textOf(form(), QStringLiteral("alamat_lama")), QStringLiteral("Jl. Kenari 5"));
        // The sector is copied from the picked head's register row.
        QCOMPARE(textOf(form(), QStringLiteral("sekpel")), QStringLiteral("4"));
        QVERIFY(Gui::type(form(), QStringLiteral("pindah_ke_dari_jemaat"), QStringLiteral("GPIB Bethel Jakarta")));
        QVERIFY(Gui::type(form(), QStringLiteral("alamat_baru"), QStringLiteral("Jl. Salemba 10")));

        QVERIFY(Gui::choose(form(), QStringLiteral("hubungan_keluarga"), QStringLiteral("Istri")));
        QVERIFY(pickFollowerAndAdd(QStringLiteral("MARIA")));
        // After Add, the follower fields are cleared and the relation returns to Suami, so each
        // follower's relation must be chosen again before its Add, as done for Anak.
        QCOMPARE(textOf(form(), QStringLiteral("followerName")), QString());
        QCOMPARE(Gui::entry(form(), QStringLiteral("hubungan_keluarga")), QStringLiteral("Suami"));
        QVERIFY(Gui::choose(form(), QStringLiteral("hubungan_keluarga"), QStringLiteral("Anak")));
        QVERIFY(pickFollowerAndAdd(QStringLiteral("PETRUS")));
        QCOMPARE(gridColumn(followers(), 1), (QStringList{"MARIA WATTIMENA", "PETRUS WATTIMENA"}));
        QCOMPARE(gridColumn(followers(), 2), (QStringList{"Istri", "Anak"}));

        Boxes boxes;
        boxes.information(QStringLiteral("Data Attestasi berhasil di-input"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        // Saving an outgoing transfer marks the head and both followers Attestasi and leaves the
        // other family Hidup.
        QCOMPARE(statuses(), QStringLiteral("YOHANES WATTIMENA=Attestasi,MARIA WATTIMENA=Attestasi,"
                                            "PETRUS WATTIMENA=Attestasi,TOMAS LATUMAHINA=Hidup"));
        // The direction is KELUAR without being chosen; CONCAT_WS joins the saved columns with '|'
        // for a single comparison.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT CONCAT_WS('|',no_att,sts_att,nij_nik,nama,sekpel,"
                                               "pindah_ke_dari_jemaat,username) FROM attestasi"))
                     .toString(),
                 QStringLiteral("100000/12122026/ATT|KELUAR|NJ-10000.10000|YOHANES WATTIMENA|4|GPIB Bethel Jakarta|"
                                "sekretaris"));
        // Each detail row takes its birth place, birth date and sector from the register, in the
        // order the followers were added.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(nij,'/',tmpt_lahir,'/',tgl_lahir,'/',sekpel) "
                                               "ORDER BY id) FROM attestasi_detail"))
                     .toString(),
                 QStringLiteral("NJ-10000.10001/Saparua/1972-06-15/4,NJ-10000.10002/Ambon/2001-09-30/4"));
        // After saving, the form starts a new, empty transfer.
        QCOMPARE(textOf(form(), QStringLiteral("no_att")), QStringLiteral("[Auto]"));
        QCOMPARE(followers()->model()->rowCount(), 0);

        // Those who left are no longer offered.
        Modal::whenShown(picker(), [] {
            picker()->setSearchText(QStringLiteral("WATTIMENA"));
            QCOMPARE(picker()->grid()->model()->rowCount(), 0);
            QVERIFY(click(picker(), QStringLiteral("Close")));
        });
        // The whenShown handler is registered first because this click blocks while the picker is
        // shown modally.
        QVERIFY(click(form(), QStringLiteral("pickHead")));

        // The lower-case search still finds the upper-case name.
        QVERIFY(searchByName(QStringLiteral("yohanes")));
        QCOMPARE(gridColumn(search()->grid(), 0), QStringList{"100000/12122026/ATT"});
        boxes.error(QStringLiteral("Maaf...Warga Jemaat tersebut sudah Attestasi Keluar, Jadi tidak bisa diakses kembali"));
        // Opening an outgoing transfer is refused with an error; the search window closes and the
        // form stays on a new transfer.
        QVERIFY(doubleClickRow(search()->grid(), 0));
        VERIFY_BOXES(boxes);
        QVERIFY(!search()->isVisible());
        QCOMPARE(textOf(form(), QStringLiteral("no_att")), QStringLiteral("[Auto]"));
    }

    // Nothing is written: no follower; a follower of an outgoing transfer whose head was not
    // picked; the direction switched back after the followers were added.
    void refusals()
    {
        form()->showModal();
        Boxes boxes;
        // Simpan on an untouched form is refused.
        boxes.error(QStringLiteral("Maaf...Data Attestasi masih kosong! Tidak dapat di simpan"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);

        QVERIFY(Gui::pickThrough(form(), picker(), QStringLiteral("pickFollower"), QStringLiteral("MARIA")));
        // A follower picked before any head cannot be added, and the grid stays empty.
        boxes.error(kIncomplete);
        QVERIFY(click(form(), QStringLiteral("Add")));
        VERIFY_BOXES(boxes);
        QCOMPARE(followers()->model()->rowCount(), 0);

        QVERIFY(Gui::pickThrough(form(), picker(), QStringLiteral("pickHead"), QStringLiteral("YOHANES")));
        QVERIFY(pickFollowerAndAdd(QStringLiteral("MARIA")));
        // Switching to MASUK and back to KELUAR clears the picked head's number. Simpan with MARIA
        // still listed is then refused, no transfer is written and no status changes.
        QVERIFY(Gui::choose(form(), QStringLiteral("sts_att"), QStringLiteral("MASUK")));
        QVERIFY(Gui::choose(form(), QStringLiteral("sts_att"), QStringLiteral("KELUAR")));
        QCOMPARE(textOf(form(), QStringLiteral("nij_nik")), QString());
        boxes.error(kIncomplete);
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(TestDb::count(QStringLiteral("attestasi")), 0);
        QVERIFY(!statuses().contains(QLatin1String("Attestasi")));
    }

    // Typed in, the follower list corrected, found by name, changed, printed and deleted.
    void incomingFamilyRecordedChangedPrinted()
    {
        form()->showModal();
        // MASUK fills both number fields with Jemaat Masuk and the sector with 0, since an
        // incoming family is typed in rather than picked from the register.
        QVERIFY(Gui::choose(form(), QStringLiteral("sts_att"), QStringLiteral("MASUK")));
        QCOMPARE(textOf(form(), QStringLiteral("nij_nik")), QStringLiteral("Jemaat Masuk"));
        QCOMPARE(textOf(form(), QStringLiteral("sekpel")), QStringLiteral("0"));
        QCOMPARE(textOf(form(), QStringLiteral("followerNij")), QStringLiteral("Jemaat Masuk"));
        QVERIFY(Gui::type(form(), QStringLiteral("no_srt_masuk"), QStringLiteral("45/GPM/XI/2026")));
        // Typed in lower case; the reopened record shows the name in upper case.
        QVERIFY(Gui::type(form(), QStringLiteral("nama"), QStringLiteral("markus pattinama")));
        QVERIFY(Gui::type(form(), QStringLiteral("alamat_lama"), QStringLiteral("Jl. Pattimura 3, Ambon")));
        QVERIFY(Gui::type(form(), QStringLiteral("pindah_ke_dari_jemaat"), QStringLiteral("GPM Silo Ambon")));
        QVERIFY(Gui::type(form(), QStringLiteral("alamat_baru"), QStringLiteral("Jl. Kenanga 7")));
        // LUKAS is added twice with the same data, to show that the duplicate collapses into one
        // line.
        for (const QString &name : {QStringLiteral("LUKAS PATTINAMA"), QStringLiteral("LUKAS PATTINAMA"),
                                    QStringLiteral("DEBORA PATTINAMA")}) {
            QVERIFY(Gui::type(form(), QStringLiteral("followerName"), name));
            QVERIFY(Gui::type(form(), QStringLiteral("tmpt_lahir"), QStringLiteral("Ambon")));
            QVERIFY(click(form(), QStringLiteral("Add")));
        }
        // the same number and name twice is one line; "Hapus" removes the chosen one
        QCOMPARE(gridColumn(followers(), 1), (QStringList{"LUKAS PATTINAMA", "DEBORA PATTINAMA"}));
        Boxes boxes;
        // The confirmation is expected before row 1, DEBORA, is chosen and removed.
        boxes.confirm(QStringLiteral("Anda yakin mau batalkan record ini ?"), true);
        QVERIFY(Gui::clickRow(followers(), 1));
        QVERIFY(click(form(), QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        QCOMPARE(gridColumn(followers(), 1), QStringList{"LUKAS PATTINAMA"});
        boxes.information(QStringLiteral("Data Attestasi berhasil di-input"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        // An incoming transfer changes no member's status in the register.
        QCOMPARE(statuses(), QStringLiteral("YOHANES WATTIMENA=Hidup,MARIA WATTIMENA=Hidup,PETRUS WATTIMENA=Hidup,"
                                            "TOMAS LATUMAHINA=Hidup"));

        QVERIFY(searchByName(QStringLiteral("pattinama")));
        QVERIFY(doubleClickRow(search()->grid(), 0));
        QVERIFY(!search()->isVisible());
        // Reopened from the search with the number the series restarted at, and with the
        // direction, letter number, upper-cased name and single follower it was saved with.
        QCOMPARE(textOf(form(), QStringLiteral("no_att")), QStringLiteral("100000/12122026/ATT"));
        QCOMPARE(Gui::entry(form(), QStringLiteral("sts_att")), QStringLiteral("MASUK"));
        QCOMPARE(textOf(form(), QStringLiteral("no_srt_masuk")), QStringLiteral("45/GPM/XI/2026"));
        QCOMPARE(textOf(form(), QStringLiteral("nama")), QStringLiteral("MARKUS PATTINAMA"));
        QCOMPARE(gridColumn(followers(), 1), QStringList{"LUKAS PATTINAMA"});
        QVERIFY(Gui::type(form(), QStringLiteral("alamat_baru"), QStringLiteral("Jl. Kenanga 9")));
        // Simpan on an opened record updates it, as the di-ubah message shows, and keeps one
        // detail row.
        boxes.information(QStringLiteral("Data Attestasi berhasil di-ubah"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT CONCAT_WS('|',alamat_baru,(SELECT COUNT(*) FROM attestasi_detail)) "
                                               "FROM attestasi"))
                     .toString(),
                 QStringLiteral("Jl. Kenanga 9|1"));

        // the certificate, exported as the user does from its preview
        QVERIFY(searchByName(QStringLiteral("pattinama")));
        // Preview opens the certificate window for the found transfer.
        QVERIFY(click(search(), QStringLiteral("Preview")));
        FQRAttestasi *certificate = Windows::get<FQRAttestasi>();
        QVERIFY(certificate->isVisible());
        Pdf::Exports exports;
        // The preview's export returns the PDF text as lines; the window is then closed,
        // discarding the preview.
        const QStringList lines = Pdf::exportFromPreview(certificate, exports.file(QStringLiteral("FQRAttestasi")));
        certificate->closeDiscarding();
        // Each line must appear somewhere in the text. LUKAS shows Suami, the form's starting
        // relation, and the fixed clock's date, because no relation was chosen and no birth date
        // typed.
        for (const QString &expected :
             {QStringLiteral("FORM ATTESTASI PINDAH"), QStringLiteral("Status Attestasi : Pindah MASUK"),
              QStringLiteral("No.Attestasi :100000/12122026/ATT"), QStringLiteral("Nama Keluarga : MARKUS PATTINAMA"),
              QStringLiteral("Sektor Pelayanan : 0"), QStringLiteral("Pindah/Masuk ke Jemaat : GPM Silo Ambon"),
              QStringLiteral("Alamat Baru : Jl. Kenanga 9"), QStringLiteral("Anggota Keluarga :"),
              QStringLiteral("No. Nama Hubungan Keluarga Tempat/Tgl Lahir Keterangan"),
              QStringLiteral("1. LUKAS PATTINAMA Suami Ambon, 12/12/2026"), QStringLiteral("Hal. 1")})
            QVERIFY2(!Pdf::lineWith(lines, expected).isEmpty(), qPrintable(expected + " in\n" + lines.join('\n')));

        // The expected question combines the delete prompt with the transfer's number and name.
        boxes.confirm(FormWindow::deleteQuestion(QStringLiteral("Apakah anda yakin record ini mau dihapus?"),
                                                 QStringLiteral("100000/12122026/ATT - MARKUS PATTINAMA")),
                      true);
        QVERIFY(click(search(), QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        // Deleting from the search window removes the transfer and its detail rows together.
        QCOMPARE(TestDb::count(QStringLiteral("attestasi")) + TestDb::count(QStringLiteral("attestasi_detail")), 0);
    }
};

QTEST_MAIN(TestTransferWindows)
#include "test_transferwindows.moc"
