// The baptism register window with its search, driven as a user does: a member's child
// registered with both parents picked, the child marked baptised at once, the request
// corrected under its number, then cancelled (the mark taken away) and closed for good;
// an external request typed by hand; the history of a request of each register.
#include "core/Clock.h"
#include "core/Session.h"
#include "gui/Fields.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/sacraments/FCariDaftarBaptis.h"
#include "gui/sacraments/FDaftarBaptis.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/HistoryWindow.h"
#include "support/Pick.h"
#include "support/RegisterWindow.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

using namespace Gui;

namespace {

// The number the first save of a test gets; init empties number_series before each test, and the
// middle part, 13122026, is the day the clock is fixed to in initTestCase.
const QString kNumber = QStringLiteral("10000/13122026/BPT");
// The seeded living member who is not baptised yet; registeredCorrectedCancelled marks and unmarks
// it, and init resets its mark before every test.
const QString kChild = QStringLiteral("NJ-10001.10002");

// Both helpers look the window up on each call, so every test reaches the windows created once in
// initTestCase.
FDaftarBaptis *window() { return Windows::get<FDaftarBaptis>(); }
FCariDaftarBaptis *search() { return Windows::get<FCariDaftarBaptis>(); }

// Joins the given columns of daftar_baptis with '|' in one scalar query; the tests read it only
// while the table holds one row, so the string is that row, for example "Batal" after a cancel.
QString stored(const QString &columns)
{
    return TestDb::scalar(QStringLiteral("select concat_ws('|',%1) from daftar_baptis").arg(columns)).toString();
}

// Reads the member's baptism mark, place and date as one '|' string, so a test sees what saving or
// cancelling a request wrote back into detail_kk; BELUM with an empty place and 1899-12-30 is the
// unmarked state.
QString member(const QString &nij)
{
    return TestDb::scalar(QStringLiteral("select concat_ws('|',baptis,tmpt_baptis,tgl_baptis) from detail_kk where nij='%1'")
                              .arg(nij))
        .toString();
}

}

// Each slot below is a QTest test function, run in declaration order with init before it and
// cleanup after it.
class TestBaptismWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests, so the fixed clock and the user "sekretaris" hold for every
    // save, and the stored username is checked against that user.
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_sacraments_baptismwindow")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(10, 15)));
        RegisterForm::setResetDelay(300);   // long enough to read the number shown after a save
        // Parents baptised, the child of NK-10001 not baptised, and a dead unbaptised member of
        // NK-10002 who must never be offered by the member search.
        TestDb::exec(QStringLiteral(
            "insert into detail_kk(nik,nij,nama_gabung,tmpt_lahir,tgl_lahir,sekpel,pekerjaan,alamat,baptis,tmpt_baptis,"
            "tgl_baptis,sts_hidup) values "
            "('NK-10001','NJ-10001.10000','YOHANES LIE','Medan','1980-02-03','4','Guru','Jl. Mawar 1','SUDAH','GPIB','1981-01-01','Hidup'),"
            "('NK-10001','NJ-10001.10001','MARIA LIE','Manado','1984-05-06','4','Perawat','Jl. Mawar 1','SUDAH','GPIB','1985-01-01','Hidup'),"
            "('NK-10001','NJ-10001.10002','ANA LIE','Lenra','2026-01-02','4',NULL,'Jl. Mawar 1','BELUM','','1899-12-30','Hidup'),"
            "('NK-10002','NJ-10002.10000','ANDI LIE','Lenra','2025-01-02','5',NULL,NULL,'BELUM','','1899-12-30','Meninggal')"));
    }

    void init()
    {
        // Clearing number_series lets every test's first save get kNumber again, and the child's
        // mark is undone because a saved internal request writes it.
        TestDb::clear({"daftar_baptis", "number_series"});
        TestDb::exec(QStringLiteral("update detail_kk set baptis='BELUM',tmpt_baptis='',tgl_baptis='1899-12-30' "
                                    "where nij='%1'").arg(kChild));
        // Each test starts on a freshly shown register window; cleanup closes it again.
        window()->showModal();
    }
    void cleanup() { closeAll(); }

    void registeredCorrectedCancelled()
    {
        // A new request shows "[Auto]" until it is saved and starts as "Internal", with the name
        // and church slots locked because they come from the picked member.
        QCOMPARE(textOf(window(), "no_reg"), QStringLiteral("[Auto]"));
        QCOMPARE(textOf(window(), "nij"), QStringLiteral("Internal"));
        QVERIFY(!RegisterWindow::enabled(window(), "nama_baptis") && !RegisterWindow::enabled(window(), "nama_gereja"));
        QVERIFY(RegisterWindow::enabled(window(), "no_akte_kelahiran"));

        // the child: living members not baptised yet
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij", "LIE"));
        QCOMPARE(textOf(window(), "nij"), kChild);
        QCOMPARE(textOf(window(), "nama_baptis"), QStringLiteral("ANA LIE"));
        // The birth date is compared as a QDate through the DateField rather than as text.
        DateField *birth;
        QVERIFY(find(window(), "tgl_lahir_baptis", birth));
        QCOMPARE(birth->date(), QDate(2026, 1, 2));
        QCOMPARE(textOf(window(), "sekpel"), QStringLiteral("4"));
        // Picking the father fills the address and picking the mother fills her job, so both
        // pickers write more than the number slot.
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij_ayah", "YOHANES"));
        QCOMPARE(textOf(window(), "alamat"), QStringLiteral("Jl. Mawar 1"));
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij_ibu", "MARIA"));
        QCOMPARE(textOf(window(), "pekerjaan_ibu"), QStringLiteral("Perawat"));
        QVERIFY(type(window(), "no_akte_kelahiran", "AK-77/2026"));
        // Typed in lower case; the stored row below expects "PDT. SIMON", so the officiant is
        // saved in upper case.
        QVERIFY(type(window(), "dilayani_oleh", "pdt. simon"));
        QVERIFY(Gui::choose(window(), "jam_pelaksanaan", "09:00 Sarok"));
        QVERIFY(click(window(), "cp_akte_lahir"));
        QVERIFY(click(window(), "biaya_admin"));

        // The number appears only after the save and stays visible for the reset delay;
        // waitForReset then returns the form to "[Auto]".
        QVERIFY(RegisterWindow::save(window(), "Data Pendaftaran Baptis berhasil di-input"));
        QCOMPARE(textOf(window(), "no_reg"), kNumber);
        QVERIFY(RegisterWindow::waitForReset(window()));
        QCOMPARE(textOf(window(), "no_reg"), QStringLiteral("[Auto]"));
        // cp_kartu_warga_jemaat was not clicked and is stored N, while the two clicked boxes are
        // Y; a NULL validasi reads back as "open".
        QCOMPARE(stored("no_reg,internal_eksternal,nij,nama_baptis,nij_ayah,nij_ibu,no_akte_kelahiran,jam_pelaksanaan,"
                        "dilayani_oleh,cp_kartu_warga_jemaat,cp_akte_lahir,biaya_admin,ifnull(validasi,'open'),username"),
                 kNumber + "|Internal|" + kChild + "|ANA LIE|NJ-10001.10000|NJ-10001.10001|AK-77/2026|09:00 Sarok|"
                           "PDT. SIMON|N|Y|Y|open|sekretaris");
        // Saving an internal request marks the child baptised at once, dated with the fixed
        // clock's day.
        QCOMPARE(member(kChild), QStringLiteral("SUDAH|KMRB Dolvessa LOTAWE|2026-12-13"));

        // corrected under its number
        QVERIFY(RegisterWindow::openFirst(window(), search()));
        // Reopening through the search loads the saved number, the mother's name, the checked box
        // and the chosen hour.
        QCOMPARE(textOf(window(), "no_reg"), kNumber);
        QCOMPARE(textOf(window(), "nama_ibu"), QStringLiteral("MARIA LIE"));
        QCheckBox *box;
        QVERIFY(find(window(), "cp_akte_lahir", box) && box->isChecked());
        QCOMPARE(entry(window(), "jam_pelaksanaan"), QStringLiteral("09:00 Sarok"));
        QVERIFY(type(window(), "no_akte_nikah", "AN-12"));
        QVERIFY(RegisterWindow::save(window(), "Data Pendaftaran Baptis berhasil di-ubah"));
        QVERIFY(RegisterWindow::waitForReset(window()));
        // The correction rewrites the existing row instead of adding one.
        QCOMPARE(TestDb::count("daftar_baptis"), 1);
        QCOMPARE(stored("no_akte_nikah"), QStringLiteral("AN-12"));

        // cancelled: the child is no longer marked, and the request is closed
        QVERIFY(RegisterWindow::openFirst(window(), search()));
        // Choosing "Batal" and saving takes the mark back off the member and stores the request as
        // closed.
        QVERIFY(chooseButton(window(), "validasi", "Batal"));
        QVERIFY(RegisterWindow::save(window(), "Data Pendaftaran Baptis berhasil di-ubah"));
        QVERIFY(RegisterWindow::waitForReset(window()));
        QCOMPARE(member(kChild), QStringLiteral("BELUM||1899-12-30"));
        QCOMPARE(stored("validasi"), QStringLiteral("Batal"));
        {
            // Boxes expects this error; double-clicking the cancelled request in the search is
            // refused, the search stays open, and the form keeps "[Auto]".
            Boxes boxes;
            boxes.error("Maaf...Sakramen Baptisan untuk record ini telah dibatalkan atau sudah dilaksanakan,tidak dapat "
                        "dirubah");
            QVERIFY(click(window(), "Cari"));
            QVERIFY(doubleClickRow(search()->grid(), 0));
            QVERIFY(search()->isVisible());
            VERIFY_BOXES(boxes);
            QVERIFY(click(search(), "Close"));
        }
        QCOMPARE(textOf(window(), "no_reg"), QStringLiteral("[Auto]"));
    }

    // A child from another church: every number "Eksternal", typed by hand, no member changed.
    void externalRequest()
    {
        // "Eksternal" fills the member number slots with "Eksternal", unlocks the typed name and
        // church, and locks the member picker.
        QVERIFY(chooseButton(window(), "internal_eksternal", "Eksternal"));
        QCOMPARE(textOf(window(), "nij_ayah"), QStringLiteral("Eksternal"));
        QVERIFY(RegisterWindow::enabled(window(), "nama_baptis") && RegisterWindow::enabled(window(), "nama_gereja"));
        QVERIFY(!RegisterWindow::enabled(window(), "pick_nij"));
        QVERIFY(type(window(), "nama_gereja", "GKI Pniel"));
        QVERIFY(type(window(), "nama_baptis", "budi tamu"));
        QVERIFY(RegisterWindow::save(window(), "Data Pendaftaran Baptis berhasil di-input"));
        QVERIFY(RegisterWindow::waitForReset(window()));
        QCOMPARE(stored("internal_eksternal,nij,nij_ayah,nij_ibu,nama_baptis,nama_gereja"),
                 QStringLiteral("Eksternal|Eksternal|Eksternal|Eksternal|BUDI TAMU|GKI Pniel"));
        // An external request changes no member row.
        QCOMPARE(member(kChild), QStringLiteral("BELUM||1899-12-30"));
        // back to "Internal": the slots lock and empty again
        QVERIFY(chooseButton(window(), "internal_eksternal", "Eksternal"));
        QVERIFY(type(window(), "nama_baptis", "X"));
        // Switching back to "Internal" empties what was typed and locks the slots again.
        QVERIFY(chooseButton(window(), "internal_eksternal", "Internal"));
        QCOMPARE(textOf(window(), "nama_baptis"), QString());
        QVERIFY(!RegisterWindow::enabled(window(), "nama_baptis") && RegisterWindow::enabled(window(), "pick_nij"));
    }

    // Nobody listed: the child's slot is emptied, its number "Internal".
    void pickingFromAnEmptyList()
    {
        // The child is picked and a certificate number typed so the following failed pick can be
        // seen to clear them.
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij", "LIE"));
        QVERIFY(type(window(), "no_akte_kelahiran", "AK-1"));
        // the baptised and the dead are not listed
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij", "YOHANES"));
        QCOMPARE(textOf(window(), "nij"), QStringLiteral("Internal"));
        QCOMPARE(textOf(window(), "nama_baptis"), QString());
        QCOMPARE(textOf(window(), "no_akte_kelahiran"), QString());
        // ANDI is dead and unbaptised; he is not listed either.
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij", "ANDI"));
        QCOMPARE(textOf(window(), "nij"), QStringLiteral("Internal"));
    }

    // A request of each register saved new by one user, one field of it changed by another:
    // "Riwayat" of the loaded request shows that change newest first.
    void historyOfARequest_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("searchWindow");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("noun");      // "Data Pendaftaran <noun> berhasil di-..."
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        // The expected numbers differ only in their suffix, because init cleared number_series and
        // each table is cleared below.
        QTest::newRow("baptism") << "FDaftarBaptis" << "FCariDaftarBaptis" << "daftar_baptis" << "Baptis"
                                 << "10000/13122026/BPT" << "no_akte_kelahiran" << "No.Akte Kelahiran";
        QTest::newRow("catechism") << "FKatekisasi" << "FCariKatekisasi" << "daftar_katekisasi_sidi"
                                   << "Katekisasi-Sidi" << "10000/13122026/KTS" << "dilayani_oleh" << "Dilayani Oleh Pdt.";
        QTest::newRow("marriage") << "FDaftarKawin" << "FCariDaftarNikah" << "daftar_nikah" << "Nikah"
                                  << "10000/13122026/NKH" << "tmpt_pemberkatan" << "Tempat/Tgl. (tmpt_pemberkatan)";
    }
    void historyOfARequest()
    {
        QFETCH(QString, form);
        QFETCH(QString, searchWindow);
        QFETCH(QString, table);
        QFETCH(QString, noun);
        QFETCH(QString, number);
        QFETCH(QString, field);
        QFETCH(QString, label);
        // earlier saves of the same number
        TestDb::clear({table});
        HistoryWindow::forget({table});
        auto *request = qobject_cast<RegisterForm *>(Windows::byName(form));
        auto *search = qobject_cast<SearchWindow *>(Windows::byName(searchWindow));
        QVERIFY(request && search);
        // The baptism window that init showed is closed without saving, so the row's own form can
        // be shown modally.
        window()->closeDiscarding();
        QVERIFY(act([request] { request->showModal(); }));
        const QString message = "Data Pendaftaran " + noun + " berhasil di-";
        // Two different users save, "ani" the new request and "budi" the change, and "sekretaris"
        // is restored before checking.
        Session::setUserName("ani");
        QVERIFY(type(request, field, "A-1"));
        QVERIFY(RegisterWindow::save(request, message + "input") && RegisterWindow::waitForReset(request));
        Session::setUserName("budi");
        QVERIFY(RegisterWindow::openFirst(request, search));
        QVERIFY(type(request, field, "B-2"));
        QVERIFY(RegisterWindow::save(request, message + "ubah") && RegisterWindow::waitForReset(request));
        Session::setUserName("sekretaris");

        QVERIFY(RegisterWindow::openFirst(request, search));
        QCOMPARE(textOf(request, "no_reg"), number);
        FRiwayat *history = HistoryWindow::open(request);
        QVERIFY(history);
        QVERIFY(HistoryWindow::listsAddedThenChanged(history, number, label));
        // The change list holds exactly one row, the field's label with the old and new value.
        QCOMPARE(HistoryWindow::rows(history, "perubahan"), QStringList{label + "|A-1|B-2"});
        QVERIFY(click(history, "Close"));
    }
};

QTEST_MAIN(TestBaptismWindow)
#include "test_baptismwindow.moc"
