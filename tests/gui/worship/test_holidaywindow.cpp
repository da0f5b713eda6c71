// The church-holiday service window with its search and printout, driven as a user does:
// the holiday's own lists, a dawn service saved and opened again, duty members up to P30,
// the attendance that must be counted, the validations, and the printout's duty list by slot.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/Council.h"
#include "gui/Fields.h"
#include "gui/QueryGrid.h"
#include "gui/officers/FCariNIM.h"
#include "gui/worship/FCariIbadahHariRayaGerejawi.h"
#include "gui/worship/FIbadahHariRayaGerejawi.h"
#include "gui/worship/FQRRepIbadahHariRayaGerejawi.h"
#include "gui/worship/FValidasiIbadah.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Modal.h"
#include "support/Pick.h"
#include "support/Pdf.h"
#include "support/TestDb.h"
#include "support/WorshipFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Gui;

namespace {

// kToday is the date fixed on Clock in initTestCase. kCode is the code the first save after init
// is expected to get: its middle digits are kToday as day, month and year (13122026), and init
// empties number_series so every test starts the series again.
const QDate kToday(2026, 12, 13);
const QString kCode = QStringLiteral("IG-13122026-10000");
// The error expected when "jml_jemaat" is empty. The window's reset after a save leaves it empty,
// so each test that saves types a count first.
const QString kAttendance = QStringLiteral("Maaf...Isi \"Jumlah Jemaat Hadir\" dengan angka bulat, tanpa spasi (contoh: 250)");
// Expected after a PIN that does not belong to the chosen council member; both tests using it type
// a wrong PIN before the right one.
const QString kWrongPin = QStringLiteral("Maaf...PIN anda salah!");

// Each accessor looks up the one instance that Windows::createAll made in initTestCase, on every
// call rather than once.
FIbadahHariRayaGerejawi *window() { return Windows::get<FIbadahHariRayaGerejawi>(); }
FCariIbadahHariRayaGerejawi *search() { return Windows::get<FCariIbadahHariRayaGerejawi>(); }
FValidasiIbadah *pinDialog() { return Windows::get<FValidasiIbadah>(); }
FQRRepIbadahHariRayaGerejawi *printForm() { return Windows::get<FQRRepIbadahHariRayaGerejawi>(); }

// Returns null when the window has no "dutyGrid". Callers such as recordedAndOpenedAgain
// dereference the result, so they rely on the grid being there.
QueryGrid *dutyGrid()
{
    QueryGrid *grid = nullptr;
    return find(window(), QStringLiteral("dutyGrid"), grid) ? grid : nullptr;
}

// Every item text of the combo box `list`, in order. The list is empty when no such combo box
// exists; `box` is only read after find succeeded.
QStringList entries(QWidget *in, const QString &list)
{
    QComboBox *box;
    QStringList texts;
    if (find(in, list, box))
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    return texts;
}

// Reads one column from the header table with no where clause, so it is only meaningful while the
// table holds a single row. Each test's init clear gives it that.
QString stored(const QString &column)
{
    return TestDb::scalar(QStringLiteral("select %1 from ibadah_hariraya_gerejawi").arg(column)).toString();
}

// Each detail line of `code` as "slot nimp urut", ordered by id so the test sees the order the
// lines were written, not slot order. For example, P30 added before P1 gives "P30 MJ-10000-2 1"
// and then "P1 MJ-10001-1 2".
QStringList storedLines(const QString &code)
{
    QStringList lines;
    QSqlQuery q = DM().execute(
        QStringLiteral("select petugas,nimp,urut from ibadah_hariraya_gerejawi_detail where kode=:k order by id"), {{":k", code}});
    while (q.next())
        lines << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return lines;
}

using TestDb::count;

// Queues the box the window shows after a duty line is added, then chooses the slot, picks the
// member through FCariNIM from "dutyPick", and clicks "Add". The && chain stops at the first
// failed step, and the boxes are checked only if every step was done. The Boxes ends on return,
// handing back to any outer one.
bool addDuty(const QString &slot, const QString &name)
{
    Boxes boxes;
    boxes.information(QStringLiteral("Majelis di Petugas: %1 sudah di-input").arg(slot));
    const bool done = choose(window(), QStringLiteral("petugas"), slot)
                      && pickThrough(window(), Windows::get<FCariNIM>(), QStringLiteral("dutyPick"), name)
                      && click(window(), QStringLiteral("Add"));
    return done && check(boxes.allShown(), QStringLiteral("boxes not shown: ") + boxes.pendingText());
}

// Validates through `button` as the council member `name` with the PINs typed in turn.
bool validateAs(const QString &button, const QString &name, const QStringList &pins)
{
    // The picker and the PIN dialog are modal, so their actions must be registered with
    // Modal::whenShown before the click that opens them. The PIN dialog's actions are registered
    // inside the picker's, before "Pilih" opens it. A QVERIFY failure inside a lambda returns from
    // that lambda only.
    auto *picker = Windows::get<FCariNIM>();
    Modal::whenShown(picker, [=] {
        picker->setSearchText(name);
        // Takes the first row of the picker's result for `name`.
        picker->grid()->selectRow(0);
        Modal::whenShown(pinDialog(), [=] {
            // Each PIN is typed and confirmed in turn. With {"11111", "22222"} for MARIA, the
            // first draws kWrongPin and the second, her own, is accepted.
            for (const QString &pin : pins) {
                QVERIFY(type(pinDialog(), QStringLiteral("pin"), pin));
                QVERIFY(click(pinDialog(), QStringLiteral("OK")));
            }
        });
        QVERIFY(click(picker, QStringLiteral("Pilih")));
    });
    return click(window(), button);
}

// Types a date into the search's date field "tgl1" or "tgl2".
bool typeDate(const QString &field, const QString &digits)
{
    // Focuses the date field and types the digits as keystrokes, the way a user would. For
    // example, "31032024" is 31 March 2024, which is how searchCriteria reaches the stored
    // 2024-03-31.
    DateField *date;
    return find(search(), field, date) && act([date, digits] {
               date->setFocus();
               QTest::keyClicks(date, digits);
           });
}

bool chooseCriterion(const QString &button)
{
    // A mouse click rather than setChecked, so the search window reacts as it does to a user and
    // updates its status label.
    QRadioButton *radio;
    return find(search(), button, radio) && act([radio] { QTest::mouseClick(radio, Qt::LeftButton); });
}

// Stored services: a realised Easter dawn service with four duty lines entered out of slot
// order, a Christmas Eve draft with one.
void addServices()
{
    // The Easter service carries both validators (MJ-10001-1 and MJ-10000-2); the Christmas Eve
    // one carries none. The Easter service's bags add up to 1000000 + 200000 + 0 + 50000 + 25000 =
    // 1.275.000, the total the printout test expects.
    TestDb::exec(QStringLiteral(
        "insert into ibadah_hariraya_gerejawi(kode,tgl,jam,tempat,ayat,judul_ibadah,sts_pf,pf,nama_pf,nama_gereja,pianis,"
        "prokantor,kantoria,multimedia,soundman1,soundman2,kantong_rutin,kantong_pembangunan,persepuluhan,syukur,sbu,"
        "jml_jemaat,keterangan,validasi_1,validasi_2,username) values "
        "('IG-01042024-10000','2024-03-31','04:00','SRK','Mat 28:6','Paskah','Majelis','MJ-10001-1','YOHANES LIE',"
        "'GPIB BUKIT ZAITUN','RUTH','DANIEL','EFATA','TIMOTIUS','YAKOBUS','YUDAS',1000000,200000,0,50000,25000,300,"
        "'Khidmat','MJ-10001-1','MJ-10000-2','sekretaris'),"
        "('IG-25122024-10001','2024-12-24','18:00','BKL','Luk 2:11','Malam Natal','Pendeta','P-01','PDT. ANDREAS',"
        "'GPIB BUKIT ZAITUN','','','','','','',500000,0,0,0,0,200,'','','','sekretaris')"));
    // The Easter lines are entered as P2, P1, P11, P10 with urut 1 to 4. The printout must list
    // them as P1, P10, P11, P2, slot order compared as text. MJ-10009-1 is expected to print with
    // no name. The draft gets one line so its removal can be checked.
    TestDb::exec(QStringLiteral("insert into ibadah_hariraya_gerejawi_detail(kode,nimp,petugas,urut) values "
                                "('IG-01042024-10000','MJ-10000-2','P2',1),('IG-01042024-10000','MJ-10001-1','P1',2),"
                                "('IG-01042024-10000','MJ-10009-1','P11',3),('IG-01042024-10000','MJ-10001-1','P10',4),"
                                "('IG-25122024-10001','MJ-10000-2','P1',1)"));
}

}

// Every test starts from init's empty tables and the main window shown modally. Saved codes and
// dates come from the fixed clock.
class TestHolidayWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Fresh database, all windows, the user name stored with each record, and a fixed clock so
    // codes and date defaults do not depend on when the test runs. PINs: MJ-10000-2 is 22222 and
    // MJ-10001-1 is 11111. The validation tests depend on these pairs.
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_worship_holidaywindow")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        WorshipFixture::seedOfficers();
        Council::setPin(DM(), QStringLiteral("MJ-10000-2"), QStringLiteral("22222"));
        Council::setPin(DM(), QStringLiteral("MJ-10001-1"), QStringLiteral("11111"));
    }

    // number_series is cleared along with both tables, so a test's first save is numbered kCode.
    void init()
    {
        TestDb::clear({"ibadah_hariraya_gerejawi", "ibadah_hariraya_gerejawi_detail", "number_series"});
        window()->showModal();
    }
    void cleanup() { closeAll(); }

    // Its own lists, reset as a holiday starts; no sermon theme, no other bags, no removal hint.
    void opensBlank()
    {
        QCOMPARE(window()->windowTitle(), QStringLiteral("Ibadah >> Ibadah Hari Raya Gerejawi/Ibadah Khusus"));
        // "[Auto]" stands in the code field until a save draws a number.
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        QCOMPARE(entries(window(), QStringLiteral("jam")), (QStringList{"04:00", "07:00", "08:00", "09:00", "18:00"}));
        // 07:00 is the starting time, and its venue is SRK Sarok.
        QCOMPARE(entry(window(), QStringLiteral("jam")), QStringLiteral("07:00"));
        QCOMPARE(entry(window(), QStringLiteral("tempat")), QStringLiteral("SRK Sarok"));
        QCOMPARE(entries(window(), QStringLiteral("judul_ibadah")),
                 (QStringList{"Tahun Baru", "Jumat Agung", "Paskah", "Kenaikan Tuhan Yesus", "Kemerdekaan Indonesia",
                              "Malam Natal", "Hari Natal I", "Hari Natal II", "Malam Tahun Baru"}));
        QCOMPARE(entry(window(), QStringLiteral("judul_ibadah")), QStringLiteral("Tahun Baru"));
        QCOMPARE(entries(window(), QStringLiteral("sts_pf")),
                 (QStringList{"Pendeta", "Vikaris", "Majelis", "Mahasiswa Praktek", "Eksternal"}));
        QCOMPARE(textOf(window(), QStringLiteral("nama_gereja")), QStringLiteral("GPIB BUKIT ZAITUN"));
        QCOMPARE(textOf(window(), QStringLiteral("jml_jemaat")), QString());
        QCOMPARE(textOf(window(), QStringLiteral("kantong_rutin")), QStringLiteral("0"));
        // The duty slots run up to P30.
        QCOMPARE(entries(window(), QStringLiteral("petugas")).constLast(), QStringLiteral("P30"));
        QVERIFY(!window()->findChild<QWidget *>(QStringLiteral("tema_kotbah")));
        QVERIFY(!window()->findChild<QWidget *>(QStringLiteral("kantong_lainlain")));
        for (const QLabel *label : window()->findChildren<QLabel *>())
            QVERIFY2(!label->text().contains(QStringLiteral("klik 2x")), qPrintable(label->text()));

        // Choosing "Eksternal" fills pf with the kind itself and empties the church name, which
        // defaults to the home church.
        QVERIFY(choose(window(), QStringLiteral("sts_pf"), QStringLiteral("Eksternal")));
        QCOMPARE(textOf(window(), QStringLiteral("pf")), QStringLiteral("Eksternal"));
        QCOMPARE(textOf(window(), QStringLiteral("nama_gereja")), QString());
    }

    void timeChoosesVenue_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("venue");
        QTest::newRow("dawn at Sarok") << "04:00" << "SRK Sarok";
        QTest::newRow("08:00 at Bukit Lamar") << "08:00" << "BKL Bukit Lamar";
        QTest::newRow("evening at Sarok") << "18:00" << "SRK Sarok";
    }
    // 08:00 is chosen first to move the venue to BKL. Otherwise the 04:00 and 18:00 rows would
    // pass on the starting SRK venue without the time changing anything. In the 08:00 row the
    // second choice changes nothing.
    void timeChoosesVenue()
    {
        QFETCH(QString, time);
        QFETCH(QString, venue);
        QVERIFY(choose(window(), QStringLiteral("jam"), QStringLiteral("08:00")));
        QVERIFY(choose(window(), QStringLiteral("jam"), time));
        QCOMPARE(entry(window(), QStringLiteral("tempat")), venue);
    }

    // A dawn service preached by a council member, P30 on duty: stored, found by its
    // holiday, opened again as it was, and saved back.
    void recordedAndOpenedAgain()
    {
        QVERIFY(choose(window(), QStringLiteral("jam"), QStringLiteral("04:00")));
        QVERIFY(choose(window(), QStringLiteral("judul_ibadah"), QStringLiteral("Paskah")));
        QVERIFY(type(window(), QStringLiteral("ayat"), QStringLiteral("Mat 28:6")));
        QVERIFY(choose(window(), QStringLiteral("sts_pf"), QStringLiteral("Majelis")));
        QVERIFY(pickThrough(window(), Windows::get<FCariNIM>(), QStringLiteral("officiantPick"), QStringLiteral("YOHANES")));
        // P30 is added before P1 to check that lines keep their entry order and that the last slot
        // is accepted.
        QVERIFY(addDuty(QStringLiteral("P30"), QStringLiteral("MARIA")));
        QVERIFY(addDuty(QStringLiteral("P1"), QStringLiteral("YOHANES")));
        QVERIFY(type(window(), QStringLiteral("jml_jemaat"), QStringLiteral("150")));
        QVERIFY(type(window(), QStringLiteral("sbu"), QStringLiteral("25000")));
        Boxes boxes;
        boxes.information(QStringLiteral("Data Ibadah Hari Raya Gerejawi berhasil di-input"));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(stored("kode"), kCode);
        QCOMPARE(stored("jam"), QStringLiteral("04:00"));
        QCOMPARE(stored("tempat"), QStringLiteral("SRK"));
        QCOMPARE(stored("judul_ibadah"), QStringLiteral("Paskah"));
        QCOMPARE(stored("sts_pf"), QStringLiteral("Majelis"));
        QCOMPARE(stored("pf"), QStringLiteral("MJ-10001-1"));
        QCOMPARE(stored("nama_pf"), QStringLiteral("YOHANES LIE"));
        QCOMPARE(stored("jml_jemaat"), QStringLiteral("150"));
        QCOMPARE(stored("sbu").toDouble(), 25000.0);
        QCOMPARE(storedLines(kCode), (QStringList{"P30 MJ-10000-2 1", "P1 MJ-10001-1 2"}));
        // reset after the save: the holiday's own starting values again
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        QCOMPARE(entry(window(), QStringLiteral("jam")), QStringLiteral("07:00"));
        QCOMPARE(entry(window(), QStringLiteral("judul_ibadah")), QStringLiteral("Tahun Baru"));
        QCOMPARE(entry(window(), QStringLiteral("sts_pf")), QStringLiteral("Pendeta"));
        QCOMPARE(textOf(window(), QStringLiteral("jml_jemaat")), QString());
        // The duty grid is emptied along with the header fields.
        QCOMPARE(dutyGrid()->model()->rowCount(), 0);

        // Searched by holiday ("Jenis Ibadah"); the search grid's column 1 holds the holiday name.
        QVERIFY(click(window(), QStringLiteral("Cari")));
        QVERIFY(chooseCriterion(QStringLiteral("rbJenisIbadah")));
        QVERIFY(choose(search(), QStringLiteral("judul_ibadah"), QStringLiteral("Paskah")));
        QVERIFY(click(search(), QStringLiteral("Cari")));
        QCOMPARE(gridColumn(search()->grid(), 1), QStringList{"Paskah"});
        // A double click opens the record in the main window and hides the search.
        QVERIFY(doubleClickRow(search()->grid(), 0));
        QVERIFY(!search()->isVisible());
        QCOMPARE(textOf(window(), QStringLiteral("kode")), kCode);
        QCOMPARE(entry(window(), QStringLiteral("jam")), QStringLiteral("04:00"));
        QCOMPARE(entry(window(), QStringLiteral("judul_ibadah")), QStringLiteral("Paskah"));
        QCOMPARE(entry(window(), QStringLiteral("sts_pf")), QStringLiteral("Majelis"));
        QCOMPARE(textOf(window(), QStringLiteral("pf")), QStringLiteral("MJ-10001-1"));
        QCOMPARE(gridColumn(dutyGrid(), 0), (QStringList{"P30", "P1"}));

        // a double click on a duty line removes nothing (no box either)
        QVERIFY(doubleClickRow(dutyGrid(), 0));
        QCOMPARE(gridColumn(dutyGrid(), 0), (QStringList{"P30", "P1"}));
        // Adding P7 to the reopened record and saving it updates the record rather than inserting
        // a second one. The new line gets urut 3 after the existing two.
        QVERIFY(addDuty(QStringLiteral("P7"), QStringLiteral("MARIA")));
        QVERIFY(choose(window(), QStringLiteral("judul_ibadah"), QStringLiteral("Jumat Agung")));
        boxes.information(QStringLiteral("Data Ibadah Hari Raya Gerejawi berhasil di-ubah"));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("ibadah_hariraya_gerejawi")), 1);
        QCOMPARE(stored("judul_ibadah"), QStringLiteral("Jumat Agung"));
        QCOMPARE(storedLines(kCode), (QStringList{"P30 MJ-10000-2 1", "P1 MJ-10001-1 2", "P7 MJ-10000-2 3"}));
    }

    // The attendance left empty by the reset is refused before anything is written; once
    // counted, a service without duty members is stored with no line.
    void attendanceMustBeCounted()
    {
        // The refusal comes before any write: neither a header row nor a number_series row exists
        // afterwards, so no code was used up.
        Boxes boxes;
        boxes.error(kAttendance);
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("ibadah_hariraya_gerejawi")) + count(QStringLiteral("number_series")), 0);

        // Zero is a valid count: only an empty or non-integer value is refused.
        QVERIFY(type(window(), QStringLiteral("jml_jemaat"), QStringLiteral("0")));
        boxes.information(QStringLiteral("Data Ibadah Hari Raya Gerejawi berhasil di-input"));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(stored("kode"), kCode);
        QCOMPARE(stored("jml_jemaat"), QStringLiteral("0"));
        QCOMPARE(count(QStringLiteral("ibadah_hariraya_gerejawi_detail")), 0);
    }

    // P5 first, each member with their own PIN; stored with the record.
    void validatedByTwoMembers()
    {
        // The validasi_2 button must be used before validasi_1; the message names P5 as the one
        // who validates first.
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Yang Validasi terlebih dahulu adalah P5"));
        QVERIFY(click(window(), QStringLiteral("validasi_1Pick")));
        VERIFY_BOXES(boxes);
        boxes.error(kWrongPin);
        // MARIA's first PIN, 11111, is wrong for her; her own, 22222, is accepted and she becomes
        // validasi_2.
        QVERIFY(validateAs(QStringLiteral("validasi_2Pick"), QStringLiteral("MARIA"), {"11111", "22222"}));
        VERIFY_BOXES(boxes);
        QVERIFY(validateAs(QStringLiteral("validasi_1Pick"), QStringLiteral("YOHANES"), {"11111"}));
        // The count is typed after validating because saving needs it.
        QVERIFY(type(window(), QStringLiteral("jml_jemaat"), QStringLiteral("80")));
        boxes.information(QStringLiteral("Data Ibadah Hari Raya Gerejawi berhasil di-input"));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(stored("validasi_1"), QStringLiteral("MJ-10001-1"));
        QCOMPARE(stored("validasi_2"), QStringLiteral("MJ-10000-2"));
    }

    void searchCriteria_data()
    {
        QTest::addColumn<QString>("criterion");
        // For "rbTanggal", `chosen` holds two digit runs split at '-', typed into tgl1 and tgl2 in
        // turn.
        QTest::addColumn<QString>("chosen");   // "Jenis Ibadah": the entry; "Tanggal": the two dates typed
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("none: every record") << "" << "" << "" << QStringList{"Paskah", "Malam Natal"};
        QTest::newRow("Malam Natal") << "rbJenisIbadah" << "Malam Natal"
                                     << "Pencarian Berdasarkan : \"Jenis Ibadah\"" << QStringList{"Malam Natal"};
        QTest::newRow("Hari Natal I: none") << "rbJenisIbadah" << "Hari Natal I"
                                            << "Pencarian Berdasarkan : \"Jenis Ibadah\"" << QStringList{};
        // No dates are typed, so the fields keep their starting dates, which the row name calls
        // today. Neither 2024 service falls in that range.
        QTest::newRow("dates: today") << "rbTanggal" << "" << "Pencarian Berdasarkan : \"Tanggal\"" << QStringList{};
        // 31 March and 24 December are the two stored dates, so both are listed only if the range
        // includes both ends.
        QTest::newRow("dates: both ends included") << "rbTanggal" << "31032024-24122024"
                                                   << "Pencarian Berdasarkan : \"Tanggal\"" << QStringList{"Paskah", "Malam Natal"};
        QTest::newRow("dates: one day") << "rbTanggal" << "24122024-24122024" << "Pencarian Berdasarkan : \"Tanggal\""
                                        << QStringList{"Malam Natal"};
    }
    void searchCriteria()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, chosen);
        QFETCH(QString, status);
        QFETCH(QStringList, listed);
        addServices();
        QVERIFY(click(window(), QStringLiteral("Cari")));
        QCOMPARE(search()->windowTitle(), QStringLiteral("Ibadah >> Ibadah Hari Raya Gerejawi >> Pencarian"));
        // With no criterion chosen, the search keeps its starting mode and its status label stays
        // empty.
        if (!criterion.isEmpty())
            QVERIFY(chooseCriterion(criterion));
        if (criterion == QLatin1String("rbTanggal") && !chosen.isEmpty()) {
            QVERIFY(typeDate(QStringLiteral("tgl1"), chosen.section(QLatin1Char('-'), 0, 0)));
            QVERIFY(typeDate(QStringLiteral("tgl2"), chosen.section(QLatin1Char('-'), 1, 1)));
        } else if (!chosen.isEmpty()) {
            QVERIFY(choose(search(), QStringLiteral("judul_ibadah"), chosen));
        }
        // The status label is checked before "Cari" to confirm that choosing the radio button
        // alone sets the mode.
        QLabel *statusBar;
        QVERIFY(find(search(), QStringLiteral("statusMode"), statusBar));
        QCOMPARE(statusBar->text(), status);
        QVERIFY(click(search(), QStringLiteral("Cari")));
        QCOMPARE(gridColumn(search()->grid(), 1), listed);
    }

    // "Hapus" takes the record with its lines; a realised record opens after its P1
    // validator's PIN only.
    void removedOrOpenedWithPin()
    {
        addServices();
        QVERIFY(click(window(), QStringLiteral("Cari")));
        // Row 1 is the Christmas Eve draft, since an unfiltered search lists Paskah first.
        QVERIFY(clickRow(search()->grid(), 1));
        Boxes boxes;
        // The confirmation text is built from the question and "code - holiday" by
        // FormWindow::deleteQuestion, the same way the window builds it.
        boxes.confirm(FormWindow::deleteQuestion(QStringLiteral("Apakah anda yakin record ini mau dihapus?"),
                                                 QStringLiteral("IG-25122024-10001 - Malam Natal")),
                      true);
        QVERIFY(click(search(), QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        // Only the Easter record remains, and every detail line left belongs to its code, so the
        // draft's line was removed with it.
        QCOMPARE(count(QStringLiteral("ibadah_hariraya_gerejawi")), 1);
        QCOMPARE(TestDb::scalar(QStringLiteral("select group_concat(distinct kode) from ibadah_hariraya_gerejawi_detail")).toString(),
                 QStringLiteral("IG-01042024-10000"));

        boxes.error(kWrongPin);
        // Registered before the double click because the PIN dialog is modal. It shows the P1
        // validator (validasi_1, MJ-10001-1), and his wrong PIN 22222 comes before 11111.
        Modal::whenShown(pinDialog(), [&] {
            QLabel *name;
            QVERIFY(find(pinDialog(), QStringLiteral("namaMajelis"), name));
            QCOMPARE(name->text(), QStringLiteral("Pnt. YOHANES LIE"));
            for (const QString &pin : {QStringLiteral("22222"), QStringLiteral("11111")}) {
                QVERIFY(type(pinDialog(), QStringLiteral("pin"), pin));
                QVERIFY(click(pinDialog(), QStringLiteral("OK")));
            }
        });
        QVERIFY(doubleClickRow(search()->grid(), 0));
        VERIFY_BOXES(boxes);
        QVERIFY(!search()->isVisible());
        // The record opens only after the right PIN, and it keeps its validator.
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("IG-01042024-10000"));
        QCOMPARE(textOf(window(), QStringLiteral("validasi_1")), QStringLiteral("MJ-10001-1"));
    }

    // The printout names the holiday and the preacher's kind, and lists the duty members by
    // slot as text, also one whose council row is gone.
    void printout()
    {
        addServices();
        QVERIFY(click(window(), QStringLiteral("Cari")));
        // Row 0 is the realised Easter service.
        QVERIFY(clickRow(search()->grid(), 0));
        QVERIFY(click(search(), QStringLiteral("Preview")));
        QVERIFY(printForm()->isVisible());
        // The preview is exported to a PDF and read back as text lines, so the checks see what
        // would print.
        const QStringList lines = Pdf::exportFromPreview(printForm(), m_dir.filePath(QStringLiteral("holiday")));
        printForm()->close();
        const QString all = lines.join(QLatin1Char('\n'));
        using Pdf::lineWith;
        QVERIFY2(lines.contains(QStringLiteral("IBADAH HARI RAYA GEREJAWI")), qPrintable(all));
        QVERIFY2(lines.contains(QStringLiteral("Form : REALISASI Ibadah")), qPrintable(all));
        // The trailing space confirms that the holiday word ends after "Paskah".
        QCOMPARE(lineWith(lines, QStringLiteral("Ibadah : ")).left(16), QStringLiteral("Ibadah : Paskah "));
        QVERIFY2(lineWith(lines, QStringLiteral("PF : ")).startsWith(QStringLiteral("PF : Majelis ")), qPrintable(all));
        // The time prints with seconds.
        QVERIFY2(lineWith(lines, QStringLiteral("Jam : ")).startsWith(QStringLiteral("Jam : 04:00:00")), qPrintable(all));
        QVERIFY2(lineWith(lines, QStringLiteral("Total Persembahan :")).endsWith(QStringLiteral("Total Persembahan : 1.275.000")),
                 qPrintable(all));
        // Duty lines are the ones starting with a member code.
        QStringList listed;
        for (const QString &line : lines)
            if (line.startsWith(QStringLiteral("MJ-")))
                listed << line;
        // Slot order compared as text puts P10 and P11 between P1 and P2. MJ-10009-1 prints with
        // its slot but no name.
        QCOMPARE(listed, (QStringList{"MJ-10001-1 P1 Pnt. YOHANES LIE", "MJ-10001-1 P10 Pnt. YOHANES LIE", "MJ-10009-1 P11",
                                      "MJ-10000-2 P2 Dkn. MARIA LIE"}));
        QVERIFY2(lines.contains(QStringLiteral("MARIA LIE YOHANES LIE YOHANES LIE")), qPrintable(all));
    }
};

// QTEST_MAIN supplies main and runs each private slot as a test, with init and cleanup around each
// one.
QTEST_MAIN(TestHolidayWindow)
#include "test_holidaywindow.moc"
