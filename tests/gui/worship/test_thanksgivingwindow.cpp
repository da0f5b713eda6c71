// The thanksgiving service window with its search, driven as a user does: a member's
// household recorded with the host's kind apart from the number, the occasion, the
// liturgist as a bare council number, the duty member of any sector, amounts that are no
// numbers refused, and a validated record that still opens without a PIN; its history.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "gui/officers/FCariNIM.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/worship/FCariIbadahSyukur.h"
#include "gui/worship/FIbadahSyukur.h"
#include "gui/worship/FValidasiIbadah.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/HistoryWindow.h"
#include "support/Modal.h"
#include "support/Pick.h"
#include "support/TestDb.h"
#include "support/WorshipFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

using namespace Gui;

namespace {

// Fixed in initTestCase as the clock's date, at 10:00, so the generated code and the shown time do
// not depend on the real date or time.
const QDate kToday(2026, 12, 13);
// The code the first save after init gets, because init empties number_series.
const QString kCode = QStringLiteral("IY-13122026-10000");
// The answer to saving a new record. Saving a loaded one answers "di-ubah" instead.
const QString kSaved = QStringLiteral("Data Ibadah Syukur berhasil di-input");

FIbadahSyukur *window() { return Windows::get<FIbadahSyukur>(); }
// Both windows are shared instances created once by Windows::createAll.
FCariIbadahSyukur *search() { return Windows::get<FCariIbadahSyukur>(); }

QString stored(const QString &column)
{
    // There is no where clause, so this reads the single record a test saved; init empties the
    // table before each test.
    return TestDb::scalar(QStringLiteral("select %1 from ibadah_syukur").arg(column)).toString();
}

using TestDb::count;

QTime shownTime()
{
    QTimeEdit *time;
    // Returns an invalid QTime when the edit is missing, so a comparison fails instead of
    // dereferencing null.
    return find(window(), QStringLiteral("jam"), time) ? time->time() : QTime();
}

QStringList entries(const QString &list)
{
    QComboBox *box;
    QStringList texts;
    if (find(window(), list, box))
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    return texts;
}

}

class TestThanksgivingWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_worship_thanksgivingwindow")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        WorshipFixture::seedOfficers();
        // Every seeded household row is moved to sector 7. The row added next is in sector 4, so
        // the sectors differ between members.
        TestDb::exec(QStringLiteral("update detail_kk set sekpel='7'"));
        TestDb::exec(QStringLiteral("insert into detail_kk(nik,nij,nama_gabung,sekpel,sts_hidup) values "
                                    "('NK-10004','NJ-10004.10000','DEBORA HUTAPEA','4','Hidup')"));
    }

    void init()
    {
        // init runs before every data row too, so each searchCriteria row starts from an empty
        // table.
        TestDb::clear({"ibadah_syukur", "number_series"});
        window()->showModal();
    }
    void cleanup() { closeAll(); }

    // A service at a member's house: the host's kind goes to tuan_rumah, the number to nij,
    // the liturgist as the bare number; opened again from the search (at once, though
    // validated) it shows all of it.
    void savedAndOpenedAgain()
    {
        // A new form offers four host kinds and nine occasions, defaults to the first occasion,
        // and shows the clock's fixed 10:00 as its time.
        QCOMPARE(window()->windowTitle(), QStringLiteral("Ibadah >> Ibadah Syukur"));
        QCOMPARE(entries(QStringLiteral("tuan_rumah")), (QStringList{"Pendeta", "Vikaris", "Mahasiswa Praktek", "Jemaat"}));
        QCOMPARE(entries(QStringLiteral("judul_ibadah")).size(), 9);
        QCOMPARE(entry(window(), QStringLiteral("judul_ibadah")), QStringLiteral("Ulang Tahun Kelahiran"));
        QCOMPARE(shownTime(), QTime(10, 0));
        QCOMPARE(textOf(window(), QStringLiteral("jml_jemaat")), QStringLiteral("0"));

        // Sector 4 is chosen, while the host YOHANES picked below is in sector 7 after
        // initTestCase.
        QVERIFY(choose(window(), QStringLiteral("sekpel"), QStringLiteral("4")));
        QVERIFY(choose(window(), QStringLiteral("tuan_rumah"), QStringLiteral("Jemaat")));
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), QStringLiteral("hostPick"), QStringLiteral("YOHANES")));
        QCOMPARE(textOf(window(), QStringLiteral("nij")), QStringLiteral("NJ-10000.10001"));
        // another kind chooses another picker; what was picked stays
        QVERIFY(choose(window(), QStringLiteral("tuan_rumah"), QStringLiteral("Vikaris")));
        QCOMPARE(textOf(window(), QStringLiteral("nama_tuan_rumah")), QStringLiteral("YOHANES LIE"));
        QVERIFY(choose(window(), QStringLiteral("tuan_rumah"), QStringLiteral("Jemaat")));
        QVERIFY(type(window(), QStringLiteral("ayat"), QStringLiteral("Mzm 127:1")));
        QVERIFY(choose(window(), QStringLiteral("judul_ibadah"), QStringLiteral("Dan Lain-Lain")));
        // The liturgist is stored as the bare council number MJ-10001-1.
        QVERIFY(pickThrough(window(), Windows::get<FCariNIM>(), QStringLiteral("liturgosPick"), QStringLiteral("YOHANES")));
        QCOMPARE(textOf(window(), QStringLiteral("liturgos")), QStringLiteral("MJ-10001-1"));
        QVERIFY(pickThrough(window(), Windows::get<FCariNIM>(), QStringLiteral("pktPick"), QStringLiteral("MARIA")));
        // Choosing "Eksternal" also writes "Eksternal" into pf; the name is then typed by hand.
        QVERIFY(choose(window(), QStringLiteral("sts_pf"), QStringLiteral("Eksternal")));
        QCOMPARE(textOf(window(), QStringLiteral("pf")), QStringLiteral("Eksternal"));
        QVERIFY(type(window(), QStringLiteral("nama_pf"), QStringLiteral("PDT. TAMU")));
        QVERIFY(type(window(), QStringLiteral("kolekte"), QStringLiteral("200000")));
        QVERIFY(type(window(), QStringLiteral("syukur"), QStringLiteral("300000")));
        QVERIFY(type(window(), QStringLiteral("jml_jemaat"), QStringLiteral("40")));
        // the duty member from another sector than the service's
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), QStringLiteral("validasiPick"), QStringLiteral("MARIA")));
        QCOMPARE(textOf(window(), QStringLiteral("nama_validasi")), QStringLiteral("MARIA LIE"));

        Boxes boxes;
        boxes.information(kSaved);
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(stored("kode"), kCode);
        // The time goes into the database with seconds, as "10:00:00".
        QCOMPARE(stored("jam"), QStringLiteral("10:00:00"));
        QCOMPARE(stored("sekpel"), QStringLiteral("4"));
        QCOMPARE(stored("tuan_rumah"), QStringLiteral("Jemaat"));
        QCOMPARE(stored("nij"), QStringLiteral("NJ-10000.10001"));
        QCOMPARE(stored("nama_tuan_rumah"), QStringLiteral("YOHANES LIE"));
        QCOMPARE(stored("judul_ibadah"), QStringLiteral("Dan Lain-Lain"));
        QCOMPARE(stored("sts_pf"), QStringLiteral("Eksternal"));
        QCOMPARE(stored("pf"), QStringLiteral("Eksternal"));
        QCOMPARE(stored("nama_pf"), QStringLiteral("PDT. TAMU"));
        QCOMPARE(stored("liturgos"), QStringLiteral("MJ-10001-1"));
        QCOMPARE(stored("pkt"), QStringLiteral("MJ-10000-2"));
        QCOMPARE(stored("kolekte").toDouble(), 200000.0);
        QCOMPARE(stored("syukur").toDouble(), 300000.0);
        QCOMPARE(stored("jml_jemaat"), QStringLiteral("40"));
        QCOMPARE(stored("validasi"), QStringLiteral("NJ-10000.10000"));
        // After saving, the form returns to [Auto], the first occasion and the first host kind.
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        QCOMPARE(entry(window(), QStringLiteral("judul_ibadah")), QStringLiteral("Ulang Tahun Kelahiran"));
        QCOMPARE(entry(window(), QStringLiteral("tuan_rumah")), QStringLiteral("Pendeta"));

        QVERIFY(click(window(), QStringLiteral("Cari")));
        QCOMPARE(search()->windowTitle(), QStringLiteral("Ibadah >> Ibadah Syukur >> Pencarian"));
        // Column 1 of the search grid holds the occasion; only the one saved record is listed.
        QCOMPARE(gridColumn(search()->grid(), 1), QStringList{"Dan Lain-Lain"});
        // The double-click opens the record straight away: no validation dialog appears, and the
        // search window closes.
        QVERIFY(doubleClickRow(search()->grid(), 0));
        QVERIFY(!Windows::get<FValidasiIbadah>()->isVisible());
        QVERIFY(!search()->isVisible());
        QCOMPARE(textOf(window(), QStringLiteral("kode")), kCode);
        QCOMPARE(entry(window(), QStringLiteral("judul_ibadah")), QStringLiteral("Dan Lain-Lain"));
        QCOMPARE(entry(window(), QStringLiteral("tuan_rumah")), QStringLiteral("Jemaat"));
        QCOMPARE(entry(window(), QStringLiteral("sekpel")), QStringLiteral("4"));
        QCOMPARE(entry(window(), QStringLiteral("sts_pf")), QStringLiteral("Eksternal"));
        QCOMPARE(textOf(window(), QStringLiteral("nij")), QStringLiteral("NJ-10000.10001"));
        QCOMPARE(textOf(window(), QStringLiteral("liturgos")), QStringLiteral("MJ-10001-1"));
        QCOMPARE(textOf(window(), QStringLiteral("pkt")), QStringLiteral("MJ-10000-2"));
        // The amount shows as the plain digits typed, "300000".
        QCOMPARE(textOf(window(), QStringLiteral("syukur")), QStringLiteral("300000"));
        QCOMPARE(textOf(window(), QStringLiteral("validasi")), QStringLiteral("NJ-10000.10000"));
        QCOMPARE(textOf(window(), QStringLiteral("nama_validasi")), QStringLiteral("MARIA LIE"));
    }

    // Each row names the radio button, the list it enables, the value chosen, the status text
    // expected and the occasions expected in result order.
    void searchCriteria_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("listed");   // "Jenis Ibadah" of the rows
        // With no criterion, the status label stays empty and all three inserted records are
        // listed.
        QTest::newRow("none: every record") << "" << "" << "" << ""
                                            << QStringList{"Syukur Baptis", "Masuk Rumah Baru", "Syukur Baptis"};
        QTest::newRow("sector 4") << "rbSekPel" << "sekpel" << "4" << "Pencarian Berdasarkan : \"Sektor Pelayanan\""
                                  << QStringList{"Syukur Baptis", "Masuk Rumah Baru"};
        QTest::newRow("occasion") << "rbJenisIbadah" << "judul_ibadah" << "Syukur Baptis"
                                  << "Pencarian Berdasarkan : \"Jenis Ibadah\"" << QStringList{"Syukur Baptis", "Syukur Baptis"};
        // An occasion no record has returns an empty grid.
        QTest::newRow("occasion: none") << "rbJenisIbadah" << "judul_ibadah" << "Pekerjaan Baru"
                                        << "Pencarian Berdasarkan : \"Jenis Ibadah\"" << QStringList{};
    }
    void searchCriteria()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, list);
        QFETCH(QString, chosen);
        QFETCH(QString, status);
        QFETCH(QStringList, listed);
        // Three records are inserted: two in sector 4 and one in sector 7, with two of them
        // "Syukur Baptis".
        TestDb::exec(QStringLiteral("insert into ibadah_syukur(kode,tgl,jam,sekpel,tuan_rumah,nij,nama_tuan_rumah,judul_ibadah,"
                                    "nama_pf,validasi) values "
                                    "('IY-01032024-10000','2024-03-01','10:00','4','Jemaat','NJ-1','A','Syukur Baptis','P',''),"
                                    "('IY-02032024-10001','2024-03-02','10:00','4','Jemaat','NJ-2','B','Masuk Rumah Baru','P',''),"
                                    "('IY-03032024-10002','2024-03-03','10:00','7','Jemaat','NJ-3','C','Syukur Baptis','P','')"));
        QVERIFY(click(window(), QStringLiteral("Cari")));
        // The radio button is clicked before its list is chosen.
        if (!criterion.isEmpty()) {
            QRadioButton *radio;
            QVERIFY(find(search(), criterion, radio));
            QVERIFY(act([radio] { QTest::mouseClick(radio, Qt::LeftButton); }));
            QVERIFY(choose(search(), list, chosen));
        }
        QLabel *statusBar;
        QVERIFY(find(search(), QStringLiteral("statusMode"), statusBar));
        // The status label names the criterion before the search is run.
        QCOMPARE(statusBar->text(), status);
        QVERIFY(click(search(), QStringLiteral("Cari")));
        // The listed occasions are compared in order, so the grid must keep the expected row
        // order.
        QCOMPARE(gridColumn(search()->grid(), 1), listed);
    }

    void notANumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        // Dot thousands separators are refused, even though the message's own example shows a
        // comma decimal as allowed.
        QTest::newRow("collection with thousands separators")
            << "kolekte" << "1.500.000"
            << "Maaf...Isi \"Kolekte\" dengan angka, tanpa spasi atau titik ribuan (contoh: 1500000 atau 1500000,50)";
        QTest::newRow("offering in words") << "syukur" << "seratus"
                                           << "Maaf...Isi \"Syukur\" dengan angka, tanpa spasi atau titik ribuan (contoh: "
                                              "1500000 atau 1500000,50)";
        // An empty attendance is refused as well, since a whole number is required.
        QTest::newRow("attendance empty") << "jml_jemaat" << ""
                                          << "Maaf...Isi \"Jml.Jemaat\" dengan angka bulat, tanpa spasi (contoh: 250)";
    }
    // An amount or attendance that is no number stops the save before anything is written
    // or numbered; the window keeps what was typed.
    void notANumber()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        // A reading is typed so the test can check it is still there after the refused save.
        QVERIFY(type(window(), QStringLiteral("ayat"), QStringLiteral("Ef 5:20")));
        QVERIFY(type(window(), field, typed));
        Boxes boxes;
        boxes.error(refusal);
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        // Summing both counts checks that no record was written and no number was taken from the
        // series.
        QCOMPARE(count(QStringLiteral("ibadah_syukur")) + count(QStringLiteral("number_series")), 0);
        // The code stays [Auto] because the refusal comes before numbering.
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        QCOMPARE(textOf(window(), QStringLiteral("ayat")), QStringLiteral("Ef 5:20"));
    }

    // Saved new by one user, its reading changed by another: "Riwayat" of the loaded record
    // shows that change newest first (a kind without lines).
    void historyOfAService()
    {
        // earlier tests' saves of the same code
        HistoryWindow::forget({"ibadah_syukur"});
        Boxes boxes;
        // The Boxes object is reused, with each save's answer added right before that save.
        Session::setUserName(QStringLiteral("ani"));
        QVERIFY(type(window(), QStringLiteral("ayat"), QStringLiteral("Mzm 127:1")));
        boxes.information(kSaved);
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);

        Session::setUserName(QStringLiteral("budi"));
        // Opens the first search row and checks that the loaded code is kCode.
        const auto open = [] {
            return click(window(), QStringLiteral("Cari")) && doubleClickRow(search()->grid(), 0)
                   && check(textOf(window(), QStringLiteral("kode")) == kCode, "the service was not loaded");
        };
        QVERIFY(open());
        // Only the reading changes, so the history has a single change row and no duty lines.
        QVERIFY(type(window(), QStringLiteral("ayat"), QStringLiteral("Ef 5:20")));
        boxes.information(QStringLiteral("Data Ibadah Syukur berhasil di-ubah"));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        Session::setUserName(QStringLiteral("sekretaris"));

        QVERIFY(open());
        FRiwayat *history = HistoryWindow::open(window());
        QVERIFY(history);
        QVERIFY(HistoryWindow::listsAddedThenChanged(history, kCode, QStringLiteral("Ayat Bacaan")));
        // The one change row is "field|old|new" for the reading.
        QCOMPARE(HistoryWindow::rows(history, "perubahan"), QStringList{"Ayat Bacaan|Mzm 127:1|Ef 5:20"});
        QVERIFY(click(history, QStringLiteral("Close")));
    }
};

QTEST_MAIN(TestThanksgivingWindow)
#include "test_thanksgivingwindow.moc"
