// The Sunday services' search window, driven as a user does: the two criteria, "Hapus",
// opening a record (a realised one behind its P1 validator's PIN) and the record's printout
// previewed and exported to PDF.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/officers/Council.h"
#include "gui/Fields.h"
#include "gui/worship/FCariIbadahMinggu.h"
#include "gui/worship/FIbadahMinggu.h"
#include "gui/worship/FQRRepIbadahMinggu.h"
#include "gui/worship/FValidasiIbadah.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Modal.h"
#include "support/Pdf.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Gui::click;
using Gui::find;
using Gui::gridColumn;

// Short names for the windows fetched through Windows::get. initTestCase builds them with
// Windows::createAll before any test slot calls these.
FCariIbadahMinggu *search() { return Windows::get<FCariIbadahMinggu>(); }
FIbadahMinggu *record() { return Windows::get<FIbadahMinggu>(); }
FValidasiIbadah *pinDialog() { return Windows::get<FValidasiIbadah>(); }
FQRRepIbadahMinggu *printForm() { return Windows::get<FQRRepIbadahMinggu>(); }

// The fixed part of the delete confirmation. FormWindow::deleteQuestion combines it with the
// record's label, which is its code, " - " and the preacher's name.
const QString kQuestion = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
// The error box each refused PIN must raise. Boxes checks this exact text, so a changed wording
// fails realisedOpensWithP1Pin.
const QString kWrongPin = QStringLiteral("Maaf...PIN anda salah!");

// Council members: YOHANES validated as P1 (PIN 11111), MARIA as P5 (PIN 22222).
const QString kP1 = QStringLiteral("MJ-10000-1");
// Stored as validasi_2 on the first two services and given its own PIN, so typing it at the P1
// prompt shows that another validator's PIN is refused.
const QString kP5 = QStringLiteral("MJ-10001-2");
// Has a duty line but no majelis row, so the printout can only show its code and slot, "MJ-10009-1
// P10", with no title or name.
const QString kGone = QStringLiteral("MJ-10009-1");   // on duty once, no council row now

// The stored services: a draft validated by P5 only, a realised one, two drafts.
void addServices()
{
    // Four services whose dates, times and venues the criteria rows rely on. 07:00 is at SRK;
    // 08:00 occurs twice, at BKL on the earlier date and at SRK on the later one; 09:00 is at SRK.
    // Only the second service has both validators, so it alone prints as REALISASI. Its Rutin,
    // Pembangunan, Persepuluhan, Syukur and SBU bags sum to 1,500,000 + 250,000 + 1,000,000 +
    // 300,000 + 75,000 = 3,125,000. Its 999,999 in kantong_lainlain must stay out of that total.
    TestDb::exec(QStringLiteral(
        "insert into ibadah_minggu(kode,tgl,jam,tempat,ayat,tema_kotbah,pf,nip_pf,nama_pf,nama_gereja,pianis,prokantor,"
        "kantoria,multimedia,soundman1,soundman2,kantong_rutin,kantong_pembangunan,persepuluhan,syukur,sbu,"
        "kantong_lainlain,jml_jemaat,keterangan,validasi_1,validasi_2,username) values "
        "('IM-03032024-10000','2024-02-29','07:00','SRK','Mzm 23','Gembala','Vikaris','V-7','VIK. ANDREAS','JEMAAT KASIH',"
        "'','','','','','',100000,0,0,0,0,0,80,'','','MJ-10001-2','sekretaris'),"
        "('IM-03032024-10001','2024-03-01','08:00','BKL','Yoh 3:16','Kasih Allah','Pendeta','P-1','PDT. SIMON SIREGAR',"
        "'JEMAAT KASIH','RUTH','DANIEL','KANTORIA EFATA','TIMOTIUS','YAKOBUS','YUDAS',1500000,250000,1000000,300000,"
        "75000,999999,215,'Ibadah berjalan baik.\\nPengeras suara perlu diperbaiki.','MJ-10000-1','MJ-10001-2','sekretaris'),"
        "('IM-03032024-10002','2024-03-31','09:00','SRK','Rm 8','Pengharapan','Pendeta','P-2','PDT. LUKAS','JEMAAT KASIH',"
        "'','','','','','',200000,0,0,0,0,0,90,'','','','sekretaris'),"
        "('IM-03032024-10003','2024-04-01','08:00','SRK','Mat 5','Terang','Pendeta','P-2','PDT. LUKAS','JEMAAT KASIH',"
        "'','','','','','',300000,0,0,0,0,0,95,'','','','sekretaris')"));
    // The duty lines of the realised service in the order they were entered (not by slot).
    TestDb::exec(QStringLiteral("insert into ibadah_minggu_detail(kode,nimp,petugas,urut) values "
                                "('IM-03032024-10001','MJ-10001-2','P5',1),"
                                "('IM-03032024-10001','MJ-10000-1','P1',2),"
                                "('IM-03032024-10001','MJ-10009-1','P10',3),"
                                "('IM-03032024-10001','MJ-10002-1','P2',4),"
                                "('IM-03032024-10003','MJ-10000-1','P1',1),"
                                "('IM-03032024-10003','MJ-10002-1','P2',2)"));
}

// The grid shows dates as dd/MM/yyyy strings, the form every expected list here uses.
QStringList listedDates() { return gridColumn(search()->grid(), 0); }   // top to bottom

int count(const QString &table, const QString &code)
{
    // Counts rows of one service in the given table. The remove test reads it before and after
    // "Hapus" to see whether the header and the duty lines went together.
    return TestDb::scalar(QStringLiteral("select count(*) from %1 where kode='%2'").arg(table, code)).toInt();
}

bool chooseCriterion(const QString &button)
{
    QRadioButton *radio;
    // The && stops before the click when no radio button has that name, so a renamed button fails
    // the QVERIFY instead of clicking nothing.
    return find(search(), button, radio) && Gui::act([radio] { QTest::mouseClick(radio, Qt::LeftButton); });
}

// Types a date into the search's date field "tgl1" or "tgl2".
bool typeDate(const QString &field, const QString &digits)
{
    DateField *date;
    // Focus first so the key clicks land in the field. Only digits are sent, as in "01032024", and
    // the field is left to place them.
    return find(search(), field, date) && Gui::act([date, digits] {
               date->setFocus();
               QTest::keyClicks(date, digits);
           });
}

QString statusText()
{
    QLabel *status;
    // An empty string when the label is missing. Expected statuses are compared as text, and the
    // "none chosen" row expects an empty one.
    return find(search(), QStringLiteral("statusMode"), status) ? status->text() : QString();
}

// -1 when the date is not in the grid, so callers must pick dates the current listing shows.
int rowOf(const QString &date) { return listedDates().indexOf(date); }

}

// Each slot starts from init's state: the four services restored, and the search opened from a
// modally shown Sunday window. cleanup closes every window afterwards, so no slot depends on
// another's order.
class TestSundaySearch : public QObject
{
    Q_OBJECT

    Pdf::Exports m_exports;   // TARVIK_REPORTS_OUT=folder keeps them there

private slots:
    void initTestCase()
    {
        // A fresh named database, so rows left by other test binaries cannot shift the counts
        // checked here.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_worship_sundaysearch")));
        Windows::createAll();
        // A fixed clock makes the printout's "Tanggal Cetak" and "Jam Cetak" line comparable to an
        // exact string.
        Clock::setFixed(QDateTime(QDate(2024, 8, 17), QTime(10, 45, 30)));
        // The church name printed in the printout's heading. It differs from each record's
        // nama_gereja, which the printout shows in brackets and on its "Gereja :" line.
        TestDb::exec(QStringLiteral("insert into gereja(nama_gereja,alamat) values ('JEMAAT DOLVESSA KASIH','Jl. Merdeka No. 17')"));
        // Members' names, looked up through nij. They are what the PIN dialog, the duty list and
        // the signature line show.
        TestDb::exec(QStringLiteral("insert into detail_kk(nik,nij,nama_gabung,sts_hidup) values "
                                    "('NK-10000','NJ-10000.10000','YOHANES LIE','Hidup'),"
                                    "('NK-10000','NJ-10000.10001','MARIA SIAHAAN','Hidup'),"
                                    "('NK-10001','NJ-10001.10000','PAULUS TAMBUNAN','Hidup')"));
        // pnt_dkn becomes the "Pnt." or "Dkn." prefix seen in the PIN dialog and the duty list.
        // MJ-10002-1 is on the council but gets no PIN below.
        TestDb::exec(QStringLiteral("insert into majelis(nimp,nij,pnt_dkn,sts_aktif) values "
                                    "('MJ-10000-1','NJ-10000.10000','Pnt','Aktif'),"
                                    "('MJ-10001-2','NJ-10000.10001','Dkn','Aktif'),"
                                    "('MJ-10002-1','NJ-10001.10000','Pnt','Aktif')"));
        Council::setPin(DM(), kP1, QStringLiteral("11111"));
        Council::setPin(DM(), kP5, QStringLiteral("22222"));
    }

    // The search opened as a user does: "Cari" in the Sunday window.
    void init()
    {
        // Restored before every slot, since remove deletes services and their duty lines.
        TestDb::clear({QStringLiteral("ibadah_minggu"), QStringLiteral("ibadah_minggu_detail")});
        addServices();
        // Shown inside Gui::act because showModal would otherwise block the test. "Cari" then
        // opens the search from this window, as a user does.
        QVERIFY(Gui::act([] { record()->showModal(); }));
        QVERIFY(click(record(), QStringLiteral("Cari")));
        QVERIFY(search()->isVisible());
    }

    // Closing everything lets the next init show the Sunday window again from a clean state.
    void cleanup() { Gui::closeAll(); }

    void criteria_data()
    {
        // The columns are fed as literals, and an empty string means that step is skipped in
        // criteria.
        QTest::addColumn<QString>("criterion");   // the radio button; empty: none chosen
        QTest::addColumn<QString>("from");        // "Tanggal": the two dates typed
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("time");        // "Jam/Tempat": the time chosen, then
        QTest::addColumn<QString>("venueShown");  // the venue it chose,
        QTest::addColumn<QString>("venue");       // and the venue the user chose after (empty: kept)
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("dates");
        const QString date = QStringLiteral("Pencarian Berdasarkan : \"Tanggal\"");
        const QString place = QStringLiteral("Pencarian Berdasarkan : \"Lokasi Ibadah\"");
        // With no criterion, "Cari" lists every service in date order.
        QTest::newRow("none chosen: every record") << "" << "" << "" << "" << "" << "" << ""
                                                   << QStringList{"29/02/2024", "01/03/2024", "31/03/2024", "01/04/2024"};
        // Both typed ends are inclusive, so the first and last day of March match and the February
        // and April services do not.
        QTest::newRow("March, both ends included") << "rbTanggal" << "01032024" << "31032024" << "" << "" << "" << date
                                                   << QStringList{"01/03/2024", "31/03/2024"};
        QTest::newRow("one day") << "rbTanggal" << "29022024" << "29022024" << "" << "" << "" << date
                                 << QStringList{"29/02/2024"};
        // Dates between two services match nothing and leave the grid empty.
        QTest::newRow("no day between") << "rbTanggal" << "02032024" << "30032024" << "" << "" << "" << date
                                        << QStringList{};
        // Choosing 08:00 sets the venue to BKL. Of the two 08:00 services, only that one is then
        // listed.
        QTest::newRow("08:00 is at Bukit Lamar") << "rbJamTempat" << "" << "" << "08:00" << "BKL Bukit Lamar" << ""
                                                 << place << QStringList{"01/03/2024"};
        // Changing the venue after the time picks the other 08:00 service.
        QTest::newRow("08:00 at Sarok, chosen after") << "rbJamTempat" << "" << "" << "08:00" << "BKL Bukit Lamar"
                                                      << "SRK Sarok" << place << QStringList{"01/04/2024"};
        QTest::newRow("09:00 is at Sarok") << "rbJamTempat" << "" << "" << "09:00" << "SRK Sarok" << "" << place
                                           << QStringList{"31/03/2024"};
        // A time with no service leaves the venue at SRK and lists nothing.
        QTest::newRow("18:00: none") << "rbJamTempat" << "" << "" << "18:00" << "SRK Sarok" << "" << place
                                     << QStringList{};
    }
    void criteria()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, time);
        QFETCH(QString, venueShown);
        QFETCH(QString, venue);
        QFETCH(QString, status);
        QFETCH(QStringList, dates);
        // The starting state is checked before any input: all four services are listed, and both
        // combo boxes are disabled, showing 07:00 and SRK.
        QCOMPARE(search()->windowTitle(), QStringLiteral("Ibadah >> Ibadah Minggu >> Pencarian"));
        QCOMPARE(search()->grid()->model()->rowCount(), 4);
        QComboBox *times, *venues;
        QVERIFY(find(search(), QStringLiteral("jam"), times));
        QVERIFY(find(search(), QStringLiteral("tempat"), venues));
        QVERIFY(!times->isEnabled() && !venues->isEnabled());
        QCOMPARE(times->currentText(), QStringLiteral("07:00"));
        QCOMPARE(venues->currentText(), QStringLiteral("SRK Sarok"));

        // The radio button alone changes the status line, so the status is checked before "Cari"
        // is clicked.
        if (!criterion.isEmpty())
            QVERIFY(chooseCriterion(criterion));
        if (!from.isEmpty()) {
            QVERIFY(typeDate(QStringLiteral("tgl1"), from));
            QVERIFY(typeDate(QStringLiteral("tgl2"), to));
        }
        if (!time.isEmpty()) {
            QVERIFY(Gui::choose(search(), QStringLiteral("jam"), time));
            // Checks the venue the time choice set, before any later venue choice replaces it.
            QCOMPARE(venues->currentText(), venueShown);
            if (!venue.isEmpty())
                QVERIFY(Gui::choose(search(), QStringLiteral("tempat"), venue));
        }
        QCOMPARE(statusText(), status);
        QVERIFY(click(search(), QStringLiteral("Cari")));
        QCOMPARE(listedDates(), dates);
    }

    // "Hapus" asks, "Tidak" preset, naming the record; "Ya" deletes the record with its duty
    // lines and lists every record again. With nothing listed it asks nothing.
    void remove()
    {
        const QString code = QStringLiteral("IM-03032024-10003");
        // The label joins the code and the preacher's name, e.g. "IM-03032024-10003 - PDT. LUKAS".
        const QString question = FormWindow::deleteQuestion(kQuestion, code + QStringLiteral(" - PDT. LUKAS"));
        QVERIFY(Gui::clickRow(search()->grid(), rowOf(QStringLiteral("01/04/2024"))));
        Boxes boxes;
        // Answering "Tidak" must leave the service and both of its duty lines in place.
        boxes.confirm(question, false);
        QVERIFY(click(search(), QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("ibadah_minggu"), code), 1);
        QCOMPARE(count(QStringLiteral("ibadah_minggu_detail"), code), 2);

        // Filtering down to the 08:00 SRK service leaves it as the only and current row for the
        // second "Hapus".
        QVERIFY(chooseCriterion(QStringLiteral("rbJamTempat")));
        QVERIFY(Gui::choose(search(), QStringLiteral("jam"), QStringLiteral("08:00")));
        QVERIFY(Gui::choose(search(), QStringLiteral("tempat"), QStringLiteral("SRK Sarok")));
        QVERIFY(click(search(), QStringLiteral("Cari")));
        QCOMPARE(listedDates(), QStringList{"01/04/2024"});
        boxes.confirm(question, true);
        QVERIFY(click(search(), QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("ibadah_minggu"), code), 0);
        QCOMPARE(count(QStringLiteral("ibadah_minggu_detail"), code), 0);
        // After the deletion, three services and four duty lines remain: six duty lines minus the
        // two of the deleted service.
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from ibadah_minggu")).toInt(), 3);
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from ibadah_minggu_detail")).toInt(), 4);
        // The grid lists all remaining services again, and the status line is emptied with it.
        QCOMPARE(listedDates(), (QStringList{"29/02/2024", "01/03/2024", "31/03/2024"}));
        QCOMPARE(statusText(), QString());

        // a realised record goes the same way, without a PIN
        const QString realised = QStringLiteral("IM-03032024-10001");
        QVERIFY(Gui::clickRow(search()->grid(), rowOf(QStringLiteral("01/03/2024"))));
        // Only a confirm box is expected. Boxes would fail on a PIN dialog or any other box, so
        // deleting a realised record must not ask for a PIN.
        boxes.confirm(FormWindow::deleteQuestion(kQuestion, realised + QStringLiteral(" - PDT. SIMON SIREGAR")), true);
        QVERIFY(click(search(), QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("ibadah_minggu"), realised), 0);
        QCOMPARE(count(QStringLiteral("ibadah_minggu_detail"), realised), 0);
    }

    // "Hapus", "Preview" and a double click act on no record when none is listed.
    void nothingListed()
    {
        QVERIFY(chooseCriterion(QStringLiteral("rbJamTempat")));
        // 18:00 matches no service, so every action below has no current row.
        QVERIFY(Gui::choose(search(), QStringLiteral("jam"), QStringLiteral("18:00")));
        QVERIFY(click(search(), QStringLiteral("Cari")));
        QCOMPARE(search()->grid()->model()->rowCount(), 0);
        // With no expectations registered, any box that appears shows up in shown() and fails the
        // check further down.
        Boxes boxes;   // no box expected
        QVERIFY(click(search(), QStringLiteral("Hapus")));
        QVERIFY(click(search(), QStringLiteral("Preview")));
        QVERIFY(Gui::act([] {
            QWidget *area = search()->grid()->viewport();
            // A double click in the middle of the empty viewport, where a row would be if one were
            // listed.
            QTest::mouseDClick(area, Qt::LeftButton, {}, area->rect().center());
        }));
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(!printForm()->isVisible());
        QVERIFY(!pinDialog()->isVisible());
        QVERIFY(search()->isVisible());
        // "[Auto]" is what the Sunday window shows when no record is loaded, so nothing was opened
        // into it.
        QCOMPARE(Gui::textOf(record(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from ibadah_minggu")).toInt(), 4);
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from ibadah_minggu_detail")).toInt(), 6);
    }

    void draftOpensDirectly_data()
    {
        // The search must still open a draft when the window it came from has been closed.
        QTest::addColumn<bool>("sundayWindowOpen");   // the search opened from it, or alone
        QTest::newRow("from the Sunday window") << true;
        QTest::newRow("the Sunday window closed") << false;
    }
    // A draft opens at once; the search window closes and the Sunday window shows it.
    void draftOpensDirectly()
    {
        QFETCH(bool, sundayWindowOpen);
        // Closed without saving, before the double click, while the search stays shown.
        if (!sundayWindowOpen)
            record()->closeDiscarding();
        QVERIFY(search()->isVisible());
        QVERIFY(Gui::doubleClickRow(search()->grid(), rowOf(QStringLiteral("31/03/2024"))));
        // A draft, lacking one of its two validations, opens with no PIN prompt.
        QVERIFY(!pinDialog()->isVisible());
        QVERIFY(!search()->isVisible());
        QVERIFY(record()->isVisible());
        QCOMPARE(Gui::textOf(record(), QStringLiteral("kode")), QStringLiteral("IM-03032024-10002"));
        QCOMPARE(Gui::textOf(record(), QStringLiteral("nama_pf")), QStringLiteral("PDT. LUKAS"));
    }

    // A realised record asks its P1 validator's PIN: a wrong one and the P5 validator's are
    // refused and asked again; "Cancel" keeps the search open; the P1 validator's PIN opens it.
    void realisedOpensWithP1Pin()
    {
        const int row = rowOf(QStringLiteral("01/03/2024"));
        Boxes boxes;
        // Expects two refusals in order: the unknown PIN first, then the P5 validator's own PIN,
        // which is valid for that member but not for P1.
        boxes.error(kWrongPin).error(kWrongPin);
        // Runs while the modal PIN dialog is up; the double click below does not return until the
        // dialog closes.
        Modal::whenShown(pinDialog(), [&] {
            QCOMPARE(Gui::textOf(pinDialog(), QStringLiteral("pin")), QString());
            QLabel *name;
            QVERIFY(find(pinDialog(), QStringLiteral("namaMajelis"), name));
            // The dialog names the record's P1 validator with a council title taken from majelis.
            QCOMPARE(name->text(), QStringLiteral("Pnt. YOHANES LIE"));
            for (const QString &pin : {QStringLiteral("99999"), QStringLiteral("22222")}) {
                QVERIFY(Gui::type(pinDialog(), QStringLiteral("pin"), pin));
                QVERIFY(click(pinDialog(), QStringLiteral("OK")));
                // A refused PIN keeps the dialog open for another try.
                QVERIFY(pinDialog()->isVisible());
            }
            VERIFY_BOXES(boxes);
            // Cancel closes the dialog and must leave the search open, with nothing loaded into
            // the Sunday window.
            QVERIFY(click(pinDialog(), QStringLiteral("Cancel")));
        });
        QVERIFY(Gui::doubleClickRow(search()->grid(), row));
        VERIFY_BOXES(boxes);
        QVERIFY(search()->isVisible());
        QCOMPARE(Gui::textOf(record(), QStringLiteral("kode")), QStringLiteral("[Auto]"));

        Modal::whenShown(pinDialog(), [&] {
            // The field is empty again despite the PINs typed during the first showing.
            QCOMPARE(Gui::textOf(pinDialog(), QStringLiteral("pin")), QString());   // emptied for each showing
            // The P1 validator's PIN, set in initTestCase.
            QVERIFY(Gui::type(pinDialog(), QStringLiteral("pin"), QStringLiteral("11111")));
            QVERIFY(click(pinDialog(), QStringLiteral("OK")));
        });
        QVERIFY(Gui::doubleClickRow(search()->grid(), row));
        QVERIFY(!pinDialog()->isVisible());
        // Opening the record hides the search, as it does for a draft.
        QVERIFY(!search()->isVisible());
        QVERIFY(record()->isVisible());
        QCOMPARE(Gui::textOf(record(), QStringLiteral("kode")), QStringLiteral("IM-03032024-10001"));
        QCOMPARE(Gui::textOf(record(), QStringLiteral("nama_pf")), QStringLiteral("PDT. SIMON SIREGAR"));
    }

    void printout_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("duties");        // the duty list's lines, top to bottom
        QTest::addColumn<QString>("signatures");        // the line of the signers' names
        // The total uses dots for thousands. The duty lines keep their entry order (P5, P1, P10,
        // P2) rather than slot order. The member without a council row prints with no title or
        // name.
        QTest::newRow("realised") << "01/03/2024" << "Form : REALISASI Ibadah" << "3.125.000"
                                  << QStringList{"MJ-10001-2 P5 Dkn. MARIA SIAHAAN", "MJ-10000-1 P1 Pnt. YOHANES LIE",
                                                 "MJ-10009-1 P10", "MJ-10002-1 P2 Pnt. PAULUS TAMBUNAN"}
                                  << "MARIA SIAHAAN YOHANES LIE PDT. SIMON SIREGAR";
        // Having only the P5 validation makes this a DRAFT. With no duty lines the duty list is
        // empty, and the empty P1 slot adds no name to the signature line.
        QTest::newRow("validated by P5 only: a draft") << "29/02/2024" << "Form : DRAFT Ibadah" << "100.000"
                                                       << QStringList{} << "MARIA SIAHAAN VIK. ANDREAS";
    }
    // "Preview" prints the current row; exported to PDF it reads as the record.
    void printout()
    {
        QFETCH(QString, date);
        QFETCH(QString, heading);
        QFETCH(QString, total);
        QFETCH(QStringList, duties);
        QFETCH(QString, signatures);
        QVERIFY(Gui::clickRow(search()->grid(), rowOf(date)));
        QVERIFY(click(search(), QStringLiteral("Preview")));
        QVERIFY(printForm()->isVisible());
        // Exports what the preview shows and returns the PDF's text as lines. TARVIK_REPORTS_OUT
        // keeps the files for inspection.
        const QStringList lines =
            Pdf::exportFromPreview(printForm(), m_exports.file(QStringLiteral("FQRRepIbadahMinggu")));
        printForm()->close();
        // The whole text is joined so that any failed QVERIFY2 prints every extracted line.
        const QString all = lines.join(QLatin1Char('\n'));
        using Pdf::lineWith;
        QVERIFY2(lines.contains(QStringLiteral("IBADAH HARI MINGGU")), qPrintable(all));
        // The heading comes from the gereja table, not from the record's own church name.
        QVERIFY2(lines.contains(QStringLiteral("JEMAAT DOLVESSA KASIH")), qPrintable(all));
        QVERIFY2(lineWith(lines, QStringLiteral("Tanggal Cetak :")) == QStringLiteral("Tanggal Cetak : 17/08/2024 Jam Cetak : 10:45:30"),
                 qPrintable(all));
        QVERIFY2(lines.contains(heading), qPrintable(all));
        QVERIFY2(lineWith(lines, QStringLiteral("Total Persembahan :")).endsWith(QStringLiteral("Total Persembahan : ") + total),
                 qPrintable(all));

        QStringList listed;
        // Only duty lines start with a council member's code. Collecting them checks both their
        // content and their order.
        for (const QString &line : lines)
            if (line.startsWith(QStringLiteral("MJ-")))
                listed << line;
        QCOMPARE(listed, duties);
        // The signature captions are the same for both cases. Only the names under them change.
        QVERIFY2(lines.contains(QStringLiteral("Validasi P5, Validasi P1, Pelayan Firman")), qPrintable(all));
        QVERIFY2(lines.contains(signatures), qPrintable(all));
        QVERIFY2(lines.contains(QStringLiteral("[JEMAAT KASIH]")), qPrintable(all));
        if (heading.contains(QStringLiteral("REALISASI"))) {
            // Each extracted line joins a record field with the offering printed beside it.
            QCOMPARE(lineWith(lines, QStringLiteral("Kode :")), QStringLiteral("Kode : IM-03032024-10001 [Persembahan]"));
            QCOMPARE(lineWith(lines, QStringLiteral("Tanggal :")), QStringLiteral("Tanggal : 01/03/2024 Rutin : 1.500.000"));
            // The time is printed with seconds, although it was stored as "08:00".
            QCOMPARE(lineWith(lines, QStringLiteral("Jam :")), QStringLiteral("Jam : 08:00:00 Pembangunan : 250.000"));
            QCOMPARE(lineWith(lines, QStringLiteral("Tempat :")), QStringLiteral("Tempat : BKL Persepuluhan : 1.000.000"));
            QCOMPARE(lineWith(lines, QStringLiteral("Ayat :")), QStringLiteral("Ayat : Yoh 3:16 Syukur : 300.000"));
            QCOMPARE(lineWith(lines, QStringLiteral("PF :")), QStringLiteral("PF : Pendeta SBU : 75.000"));
            QCOMPARE(lineWith(lines, QStringLiteral("Nama PF :")), QStringLiteral("Nama PF : PDT. SIMON SIREGAR Total Persembahan : 3.125.000"));
            QCOMPARE(lineWith(lines, QStringLiteral("Gereja :")), QStringLiteral("Gereja : JEMAAT KASIH"));
            QCOMPARE(lineWith(lines, QStringLiteral("Jumlah Jemaat :")), QStringLiteral("Jumlah Jemaat : 215"));
            // 999,999 sits in kantong_lainlain. It appearing anywhere would mean the other bags
            // were printed or added to the total.
            QVERIFY2(!all.contains(QStringLiteral("999.999")), qPrintable(all));   // the other bags are not printed
            QCOMPARE(lineWith(lines, QStringLiteral("Majelis yang Bertugas :")), QStringLiteral("Majelis yang Bertugas :"));
            QCOMPARE(lineWith(lines, QStringLiteral("NIMP")), QStringLiteral("NIMP Petugas Nama Majelis"));
            QCOMPARE(lineWith(lines, QStringLiteral("Pianis :")), QStringLiteral("Pianis : RUTH"));
            QCOMPARE(lineWith(lines, QStringLiteral("Prokantor :")), QStringLiteral("Prokantor : DANIEL"));
            QCOMPARE(lineWith(lines, QStringLiteral("Kantoria :")), QStringLiteral("Kantoria : KANTORIA EFATA"));
            QCOMPARE(lineWith(lines, QStringLiteral("Multimedia :")), QStringLiteral("Multimedia : TIMOTIUS"));
            QCOMPARE(lineWith(lines, QStringLiteral("Soundman 1 :")), QStringLiteral("Soundman 1 : YAKOBUS"));
            QCOMPARE(lineWith(lines, QStringLiteral("Soundman 2 :")), QStringLiteral("Soundman 2 : YUDAS"));
            // indexOf returns -1 when the caption is missing. Requiring a value above 0 also stops
            // mid from reading the lines from the top of the page.
            const int evaluation = int(lines.indexOf(QStringLiteral("Evaluasi Ibadah :")));
            QVERIFY2(evaluation > 0, qPrintable(all));
            // The stored \n in keterangan splits the evaluation into two lines right after its
            // caption.
            QCOMPARE(lines.mid(evaluation + 1, 2),
                     (QStringList{"Ibadah berjalan baik.", "Pengeras suara perlu diperbaiki."}));
        }
    }
};

// Builds the application object the widget windows need and runs every private slot, each *_data
// function feeding its test's rows.
QTEST_MAIN(TestSundaySearch)
#include "test_sundaysearch.moc"
