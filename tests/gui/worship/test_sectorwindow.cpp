// The sector service window with its search, driven as a user does: a house service
// recorded in sector 10, an elder's household, the liturgist shown with the name but stored
// as the number, the pickers that list the chosen sector only, and the realised records
// that open behind the coordinator's PIN.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/Council.h"
#include "gui/Fields.h"
#include "gui/officers/FCariNIM.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/worship/FCariIbadahSektor.h"
#include "gui/worship/FIbadahSektor.h"
#include "gui/worship/FValidasiIbadah.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Modal.h"
#include "support/Pick.h"
#include "support/TestDb.h"
#include "support/WorshipFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

using namespace Gui;

namespace {

// The clock is fixed to this date at 10:00. This gives a new record tgl 2026-12-13, and an empty
// date search lists none of the 2024 services.
const QDate kToday(2026, 12, 13);
// The first code of the day. init clears number_series, so every test starts at 10000.
const QString kCode = QStringLiteral("IS-13122026-10000");
const QString kSaved = QStringLiteral("Data Ibadah Sektor berhasil di-input");
const QString kChanged = QStringLiteral("Data Ibadah Sektor berhasil di-ubah");
// The error box expected for each PIN the dialog refuses.
const QString kWrongPin = QStringLiteral("Maaf...PIN anda salah!");

FIbadahSektor *window() { return Windows::get<FIbadahSektor>(); }
FCariIbadahSektor *search() { return Windows::get<FCariIbadahSektor>(); }
FValidasiIbadah *pinDialog() { return Windows::get<FValidasiIbadah>(); }
FCariNIJ *memberPicker() { return Windows::get<FCariNIJ>(); }

// Reads one column of ibadah_sektor. The tests call it only while the table holds a single record.
QString stored(const QString &column)
{
    return TestDb::scalar(QStringLiteral("select %1 from ibadah_sektor").arg(column)).toString();
}

using TestDb::count;

// Types the time into "Jam" as a user does: hours, then minutes.
bool typeTime(const QString &hhmm)
{
    QTimeEdit *time;
    return find(window(), QStringLiteral("jam"), time) && act([time, hhmm] {
               time->setFocus();
               time->setSelectedSection(QDateTimeEdit::HourSection);
               QTest::keyClicks(time, hhmm);
           });
}

// Returns a null QTime when the "jam" editor is not found, which fails any comparison with a real
// time.
QTime shownTime()
{
    QTimeEdit *time;
    return find(window(), QStringLiteral("jam"), time) ? time->time() : QTime();
}

// Uses the same dd/MM/yyyy form as the search grid's date column, so a date from the data table
// can be compared directly.
QString shownDate()
{
    DateField *date;
    return find(window(), QStringLiteral("tgl"), date) ? date->date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Clicks with the mouse, as a user does, so that the status line and the criterion fields react.
bool chooseCriterion(const QString &button)
{
    QRadioButton *radio;
    return find(search(), button, radio) && act([radio] { QTest::mouseClick(radio, Qt::LeftButton); });
}

// Returns the index of the first grid row with that date in column 0, or -1 when no row has it.
int rowOf(const QString &date) { return int(gridColumn(search()->grid(), 0).indexOf(date)); }

// Members of sectors 3 and 10. LUKAS coordinates sector 3 and has served two council terms:
// the serving one started earlier than the other. TIMOTIUS has no council row.
void seedMembers()
{
    // ABRAHAM is the only member marked "Meninggal". The sector-10 picker rows list ESTER and RUT
    // but not him, so only living members are offered.
    TestDb::exec(QStringLiteral("insert into detail_kk(nik,nij,nama_gabung,sekpel,sts_hidup) values "
                                "('NK-10003','NJ-10003.10000','MARKUS SIMANJUNTAK','3','Hidup'),"
                                "('NK-10003','NJ-10003.10001','LUKAS SITUMORANG','3','Hidup'),"
                                "('NK-10003','NJ-10003.10002','TIMOTIUS','3','Hidup'),"
                                "('NK-10010','NJ-10010.10000','ESTER NAINGGOLAN','10','Hidup'),"
                                "('NK-10010','NJ-10010.10001','RUT NAINGGOLAN','10','Hidup'),"
                                "('NK-10010','NJ-10010.10002','ABRAHAM NAINGGOLAN','10','Meninggal')"));
    // LUKAS has an inactive "Dkn" term that started in 2025 and an active "Pnt" term that started
    // in 2020. The PIN test accepts only 44444, the active term's PIN, and shows "Pnt.", so the
    // active term decides.
    TestDb::exec(QStringLiteral("insert into majelis(nimp,nij,pnt_dkn,sts_aktif,tgl_mulai) values "
                                "('MJ-10010-1','NJ-10003.10001','Dkn','Tidak Aktif','2025-01-01'),"
                                "('MJ-10005-1','NJ-10003.10001','Pnt','Aktif','2020-01-01')"));
    Council::setPin(DM(), QStringLiteral("MJ-10010-1"), QStringLiteral("33333"));
    Council::setPin(DM(), QStringLiteral("MJ-10005-1"), QStringLiteral("44444"));
}

// Stored services: realised by LUKAS in his sector and in another, realised by TIMOTIUS, a draft.
void addServices()
{
    // The validasi column holds member numbers: LUKAS on 01/03 (sector 3) and on 22/03 (sector
    // 10), TIMOTIUS on 08/03. The 15/03 record has none and is the draft. The 01/03 record also
    // stores council numbers for the liturgist and PKT.
    TestDb::exec(QStringLiteral(
        "insert into ibadah_sektor(kode,tgl,jam,sekpel,tuan_rumah,nama_tuan_rumah,ayat,tema_kotbah,sts_pf,pf,nama_pf,"
        "liturgos,pkt,kolekte,syukur,jml_jemaat,keterangan,validasi,username) values "
        "('IS-01032024-10000','2024-03-01','19:00','3','NJ-10003.10000','MARKUS SIMANJUNTAK','Mzm 1','Berbahagia',"
        "'Pendeta','P-01','PDT. ANDREAS','MJ-10001-1','MJ-10000-2',250000,100000,30,'','NJ-10003.10001','sekretaris'),"
        "('IS-08032024-10001','2024-03-08','19:00','3','NJ-10003.10000','MARKUS SIMANJUNTAK','Mzm 2','Raja',"
        "'Pendeta','P-01','PDT. ANDREAS','','',100000,0,20,'','NJ-10003.10002','sekretaris'),"
        "('IS-15032024-10002','2024-03-15','19:30','10','Presbiter','Presbiter','Mzm 3','Pertolongan',"
        "'Eksternal','Eksternal','PDT. TAMU','','',50000,0,15,'','','sekretaris'),"
        "('IS-22032024-10003','2024-03-22','19:00','10','NJ-10010.10000','ESTER NAINGGOLAN','Mzm 4','Damai',"
        "'Pendeta','P-01','PDT. ANDREAS','','',75000,0,18,'','NJ-10003.10001','sekretaris')"));
}

}

class TestSectorWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Creates a fresh database and builds every window once. The user name ends up in the
        // username column, and the sector members and council rows are seeded once for every test.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_worship_sectorwindow")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        WorshipFixture::seedOfficers();
        seedMembers();
    }

    void init()
    {
        // ibadah_minggu is cleared too, because savedNew adds a Sunday service to check that the
        // two code series are separate.
        TestDb::clear({"ibadah_sektor", "ibadah_minggu", "number_series"});
        window()->showModal();
    }
    void cleanup() { closeAll(); }

    // A service in sector 10 at a member's house, preached by a council member: every column
    // stored, the liturgist and PKT as their numbers; the reset keeps the time.
    void savedNew()
    {
        // These are the defaults of a blank form: sector 1, a minister as both host kind and
        // preacher, and zero counts.
        QCOMPARE(window()->windowTitle(), QStringLiteral("Ibadah >> Ibadah Sektor"));
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        QCOMPARE(entry(window(), QStringLiteral("sekpel")), QStringLiteral("1"));
        QCOMPARE(entry(window(), QStringLiteral("jenisTuanRumah")), QStringLiteral("Pendeta"));
        QCOMPARE(entry(window(), QStringLiteral("sts_pf")), QStringLiteral("Pendeta"));
        QCOMPARE(textOf(window(), QStringLiteral("jml_jemaat")), QStringLiteral("0"));
        QCOMPARE(textOf(window(), QStringLiteral("kolekte")), QStringLiteral("0"));

        QVERIFY(typeTime(QStringLiteral("1930")));
        QCOMPARE(shownTime(), QTime(19, 30));
        // The sector is chosen before the host kind, so the host picker lists sector 10, where
        // ESTER is NJ-10010.10000.
        QVERIFY(choose(window(), QStringLiteral("sekpel"), QStringLiteral("10")));
        QVERIFY(choose(window(), QStringLiteral("jenisTuanRumah"), QStringLiteral("Jemaat")));
        QVERIFY(pickThrough(window(), memberPicker(), QStringLiteral("hostPick"), QStringLiteral("ESTER")));
        QCOMPARE(textOf(window(), QStringLiteral("tuan_rumah")), QStringLiteral("NJ-10010.10000"));
        QCOMPARE(textOf(window(), QStringLiteral("nama_tuan_rumah")), QStringLiteral("ESTER NAINGGOLAN"));
        QVERIFY(type(window(), QStringLiteral("ayat"), QStringLiteral("Yoh 15:5")));
        QVERIFY(type(window(), QStringLiteral("tema_kotbah"), QStringLiteral("Pokok Anggur")));
        QVERIFY(choose(window(), QStringLiteral("sts_pf"), QStringLiteral("Majelis")));
        // A council preacher is picked through the council picker. MARIA is stored as pf
        // MJ-10000-2 with her name in nama_pf.
        QVERIFY(pickThrough(window(), Windows::get<FCariNIM>(), QStringLiteral("officiantPick"), QStringLiteral("MARIA")));
        QVERIFY(pickThrough(window(), Windows::get<FCariNIM>(), QStringLiteral("liturgosPick"), QStringLiteral("YOHANES")));
        // The field shows "[number]name", but the stored liturgos below is the bare number
        // MJ-10001-1.
        QCOMPARE(textOf(window(), QStringLiteral("liturgos")), QStringLiteral("[MJ-10001-1]YOHANES LIE"));
        QVERIFY(pickThrough(window(), Windows::get<FCariNIM>(), QStringLiteral("pktPick"), QStringLiteral("MARIA")));
        QCOMPARE(textOf(window(), QStringLiteral("pkt")), QStringLiteral("[MJ-10000-2]MARIA LIE"));
        QVERIFY(type(window(), QStringLiteral("kolekte"), QStringLiteral("150000")));
        // The comma is the decimal separator, so "50000,50" is stored as 50000.5.
        QVERIFY(type(window(), QStringLiteral("syukur"), QStringLiteral("50000,50")));
        QVERIFY(type(window(), QStringLiteral("jml_jemaat"), QStringLiteral("25")));
        // The coordinator is picked from the sector's members. The name is shown, and the number
        // NJ-10010.10001 is stored in validasi.
        QVERIFY(pickThrough(window(), memberPicker(), QStringLiteral("validasiPick"), QStringLiteral("RUT")));
        QCOMPARE(textOf(window(), QStringLiteral("nama_validasi")), QStringLiteral("RUT NAINGGOLAN"));

        Boxes boxes;
        boxes.information(kSaved);
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(stored("kode"), kCode);
        QCOMPARE(stored("tgl"), QStringLiteral("2026-12-13"));
        QCOMPARE(stored("jam"), QStringLiteral("19:30:00"));
        QCOMPARE(stored("sekpel"), QStringLiteral("10"));
        QCOMPARE(stored("tuan_rumah"), QStringLiteral("NJ-10010.10000"));
        QCOMPARE(stored("nama_tuan_rumah"), QStringLiteral("ESTER NAINGGOLAN"));
        QCOMPARE(stored("ayat"), QStringLiteral("Yoh 15:5"));
        QCOMPARE(stored("tema_kotbah"), QStringLiteral("Pokok Anggur"));
        QCOMPARE(stored("sts_pf"), QStringLiteral("Majelis"));
        QCOMPARE(stored("pf"), QStringLiteral("MJ-10000-2"));
        QCOMPARE(stored("nama_pf"), QStringLiteral("MARIA LIE"));
        QCOMPARE(stored("liturgos"), QStringLiteral("MJ-10001-1"));
        QCOMPARE(stored("pkt"), QStringLiteral("MJ-10000-2"));
        QCOMPARE(stored("kolekte").toDouble(), 150000.0);
        QCOMPARE(stored("syukur").toDouble(), 50000.5);
        QCOMPARE(stored("jml_jemaat"), QStringLiteral("25"));
        QCOMPARE(stored("validasi"), QStringLiteral("NJ-10010.10001"));
        QCOMPARE(stored("username"), QStringLiteral("sekretaris"));

        // blank again, the time kept
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        // The reset keeps the typed time but puts sector, preacher kind and money fields back to
        // their defaults.
        QCOMPARE(shownTime(), QTime(19, 30));
        QCOMPARE(entry(window(), QStringLiteral("sekpel")), QStringLiteral("1"));
        QCOMPARE(entry(window(), QStringLiteral("sts_pf")), QStringLiteral("Pendeta"));
        QCOMPARE(textOf(window(), QStringLiteral("liturgos")), QString());
        QCOMPARE(textOf(window(), QStringLiteral("validasi")), QString());
        QCOMPARE(textOf(window(), QStringLiteral("nama_validasi")), QString());
        QCOMPARE(textOf(window(), QStringLiteral("kolekte")), QStringLiteral("0"));

        // its own numbering: the Sunday services' does not count
        TestDb::exec(QStringLiteral("insert into ibadah_minggu(kode,tgl,jam) values ('IM-13122026-10007','2026-12-13','07:00')"));
        // Only the attendance is typed again; the reset defaults are enough for a second save.
        QVERIFY(type(window(), QStringLiteral("jml_jemaat"), QStringLiteral("10")));
        boxes.information(kSaved);
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        // The Sunday service IM-…-10007 on the same day does not move this series, so the second
        // record is 10001.
        QCOMPARE(count(QStringLiteral("ibadah_sektor where kode='IS-13122026-10001'")), 1);
    }

    // The liturgist shown with the name is stored as the bare number and shown with the
    // name again once the record is opened; saving it then changes the record.
    void openedAgain()
    {
        QVERIFY(choose(window(), QStringLiteral("sekpel"), QStringLiteral("10")));
        QVERIFY(choose(window(), QStringLiteral("jenisTuanRumah"), QStringLiteral("Jemaat")));
        QVERIFY(pickThrough(window(), memberPicker(), QStringLiteral("hostPick"), QStringLiteral("RUT")));
        QVERIFY(pickThrough(window(), Windows::get<FCariNIM>(), QStringLiteral("liturgosPick"), QStringLiteral("YOHANES")));
        // The amount is shown again unformatted, "1500000", once the record is opened.
        QVERIFY(type(window(), QStringLiteral("kolekte"), QStringLiteral("1500000")));
        QVERIFY(typeTime(QStringLiteral("1815")));
        Boxes boxes;
        boxes.information(kSaved);
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(stored("liturgos"), QStringLiteral("MJ-10001-1"));

        QVERIFY(click(window(), QStringLiteral("Reset Form")));
        QVERIFY(click(window(), QStringLiteral("Cari")));
        QCOMPARE(search()->windowTitle(), QStringLiteral("Ibadah >> Ibadah Sektor >> Pencarian"));
        // The only record has no validasi, so the double click opens it at once, without the PIN
        // dialog.
        QVERIFY(doubleClickRow(search()->grid(), 0));
        QVERIFY(!pinDialog()->isVisible());
        QVERIFY(!search()->isVisible());
        QCOMPARE(textOf(window(), QStringLiteral("kode")), kCode);
        QCOMPARE(entry(window(), QStringLiteral("sekpel")), QStringLiteral("10"));
        QCOMPARE(entry(window(), QStringLiteral("jenisTuanRumah")), QStringLiteral("Jemaat"));
        QCOMPARE(textOf(window(), QStringLiteral("tuan_rumah")), QStringLiteral("NJ-10010.10001"));
        QCOMPARE(textOf(window(), QStringLiteral("nama_tuan_rumah")), QStringLiteral("RUT NAINGGOLAN"));
        // The stored bare number is shown with the council member's name once more.
        QCOMPARE(textOf(window(), QStringLiteral("liturgos")), QStringLiteral("[MJ-10001-1]YOHANES LIE"));
        // PKT was never picked, so it stays empty.
        QCOMPARE(textOf(window(), QStringLiteral("pkt")), QString());
        QCOMPARE(textOf(window(), QStringLiteral("kolekte")), QStringLiteral("1500000"));
        QCOMPARE(shownTime(), QTime(18, 15));

        QVERIFY(type(window(), QStringLiteral("tema_kotbah"), QStringLiteral("Kasih")));
        boxes.information(kChanged);
        // Saving an opened record reports a change. The table still holds one row, and the
        // liturgist is again stored as the bare number.
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("ibadah_sektor")), 1);
        QCOMPARE(stored("tema_kotbah"), QStringLiteral("Kasih"));
        QCOMPARE(stored("liturgos"), QStringLiteral("MJ-10001-1"));
        QCOMPARE(stored("jam"), QStringLiteral("18:15:00"));
    }

    // An elder's household: both fields read "Presbiter", nobody to pick; another kind
    // empties them again, and a reset gives the "..." back.
    void presbyterHost()
    {
        QPushButton *pick;
        QVERIFY(find(window(), QStringLiteral("hostPick"), pick));
        QVERIFY(choose(window(), QStringLiteral("jenisTuanRumah"), QStringLiteral("Presbiter")));
        QCOMPARE(textOf(window(), QStringLiteral("tuan_rumah")), QStringLiteral("Presbiter"));
        QCOMPARE(textOf(window(), QStringLiteral("nama_tuan_rumah")), QStringLiteral("Presbiter"));
        QVERIFY(!pick->isEnabled());
        // With nobody to pick, the focus moves on to the verse field.
        QCOMPARE(window()->focusWidget(), window()->findChild<QWidget *>(QStringLiteral("ayat")));

        // Switching to a host kind that needs a pick empties both fields and enables the picker.
        QVERIFY(choose(window(), QStringLiteral("jenisTuanRumah"), QStringLiteral("Jemaat")));
        QCOMPARE(textOf(window(), QStringLiteral("tuan_rumah")), QString());
        QCOMPARE(textOf(window(), QStringLiteral("nama_tuan_rumah")), QString());
        QVERIFY(pick->isEnabled());

        QVERIFY(choose(window(), QStringLiteral("jenisTuanRumah"), QStringLiteral("Presbiter")));
        // The reset puts the host kind back to Pendeta and enables the picker, even though
        // Presbiter had disabled it.
        QVERIFY(click(window(), QStringLiteral("Reset Form")));
        QVERIFY(pick->isEnabled());
        QCOMPARE(entry(window(), QStringLiteral("jenisTuanRumah")), QStringLiteral("Pendeta"));
        QCOMPARE(textOf(window(), QStringLiteral("tuan_rumah")), QString());
    }

    // The preacher's "..." starts from nothing: leaving the picker without a pick leaves no
    // preacher behind.
    void preacherPickStartsEmpty()
    {
        QVERIFY(choose(window(), QStringLiteral("sts_pf"), QStringLiteral("Majelis")));
        QVERIFY(pickThrough(window(), Windows::get<FCariNIM>(), QStringLiteral("officiantPick"), QStringLiteral("YOHANES")));
        QCOMPARE(textOf(window(), QStringLiteral("nama_pf")), QStringLiteral("YOHANES LIE"));
        auto *picker = Windows::get<FCariNIM>();
        // The callback runs when the picker is shown modally. It must be registered before the
        // click that opens the picker, because that click does not return until the picker closes.
        Modal::whenShown(picker, [picker] { QVERIFY(click(picker, QStringLiteral("Close"))); });
        QVERIFY(click(window(), QStringLiteral("officiantPick")));
        // Closing the picker without a pick empties both the preacher's number and name, so the
        // earlier YOHANES is gone.
        QCOMPARE(textOf(window(), QStringLiteral("pf")), QString());
        QCOMPARE(textOf(window(), QStringLiteral("nama_pf")), QString());
    }

    void pickersListChosenSector_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("number");   // the field the pick fills
        QTest::addColumn<QString>("name");
        QTest::newRow("coordinator, sector 10") << "validasiPick" << "10"
                                                << QStringList{"ESTER NAINGGOLAN", "RUT NAINGGOLAN"}
                                                << "validasi" << "nama_validasi";
        // The search text "A" passed below leaves out TIMOTIUS, whose name has no "A". LUKAS and
        // MARKUS are listed in name order.
        QTest::newRow("coordinator, sector 3") << "validasiPick" << "3"
                                               << QStringList{"LUKAS SITUMORANG", "MARKUS SIMANJUNTAK"} << "validasi"
                                               << "nama_validasi";
        QTest::newRow("host, sector 10") << "hostPick" << "10" << QStringList{"ESTER NAINGGOLAN", "RUT NAINGGOLAN"}
                                         << "tuan_rumah" << "nama_tuan_rumah";
        // Sector 1 has no seeded members, so "Pilih" runs on an empty list.
        QTest::newRow("host, sector 1: nobody") << "hostPick" << "1" << QStringList{} << "tuan_rumah" << "nama_tuan_rumah";
    }
    // The member pickers list the living members of the sector chosen in the window; the
    // pick fills number and name, "Pilih" on an empty list empties both.
    void pickersListChosenSector()
    {
        QFETCH(QString, button);
        QFETCH(QString, sector);
        QFETCH(QStringList, listed);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QVERIFY(choose(window(), QStringLiteral("sekpel"), sector));
        QVERIFY(choose(window(), QStringLiteral("jenisTuanRumah"), QStringLiteral("Jemaat")));
        // Old values are written first, so the test shows that a pick overwrites them and that an
        // empty pick clears them.
        QVERIFY(act([&] {
            window()->findChild<QLineEdit *>(number)->setText(QStringLiteral("NJ-OLD"));
            window()->findChild<QLineEdit *>(name)->setText(QStringLiteral("OLD NAME"));
        }));
        QStringList shown;
        // Inside the picker: filter by "A", record the names in column 1, select the first row and
        // press "Pilih".
        Modal::whenShown(memberPicker(), [&] {
            memberPicker()->setSearchText(QStringLiteral("A"));
            shown = gridColumn(memberPicker()->grid(), 1);
            memberPicker()->grid()->selectRow(0);
            QVERIFY(click(memberPicker(), QStringLiteral("Pilih")));
        });
        QVERIFY(click(window(), button));
        QCOMPARE(shown, listed);
        // listed.value(0) is an empty string for an empty list, which matches the cleared name
        // field.
        QCOMPARE(textOf(window(), name), listed.value(0));
        QVERIFY(memberPicker()->isHidden());
        if (!listed.isEmpty())
            QVERIFY(textOf(window(), number).startsWith(QStringLiteral("NJ-100")));
        else
            QCOMPARE(textOf(window(), number), QString());
    }

    void searchCriteria_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("listed");
        // With no criterion, every record is listed in date order.
        QTest::newRow("none: every record") << "" << "" << "" << QStringList{"01/03/2024", "08/03/2024", "15/03/2024", "22/03/2024"};
        QTest::newRow("sector 10") << "rbSekPel" << "10" << "Pencarian Berdasarkan : \"Sektor Pelayanan\""
                                   << QStringList{"15/03/2024", "22/03/2024"};
        QTest::newRow("sector 1: none") << "rbSekPel" << "1" << "Pencarian Berdasarkan : \"Sektor Pelayanan\"" << QStringList{};
        // All seeded services are in 2024 and the clock says 2026-12-13, so the date criterion
        // lists none.
        QTest::newRow("dates: today") << "rbTanggal" << "" << "Pencarian Berdasarkan : \"Tanggal\"" << QStringList{};
    }
    void searchCriteria()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, chosen);
        QFETCH(QString, status);
        QFETCH(QStringList, listed);
        addServices();
        QVERIFY(click(window(), QStringLiteral("Cari")));
        // The "Validasi" column shows the stored member numbers in date order; the draft's is
        // empty.
        QCOMPARE(gridColumn(search()->grid(), 4),
                 (QStringList{"NJ-10003.10001", "NJ-10003.10002", "", "NJ-10003.10001"}));   // "Validasi"
        if (!criterion.isEmpty())
            QVERIFY(chooseCriterion(criterion));
        if (!chosen.isEmpty())
            QVERIFY(choose(search(), QStringLiteral("sekpel"), chosen));
        QLabel *statusBar;
        QVERIFY(find(search(), QStringLiteral("statusMode"), statusBar));
        QCOMPARE(statusBar->text(), status);
        // "Cari" is clicked in every row, including the one without a criterion.
        QVERIFY(click(search(), QStringLiteral("Cari")));
        QCOMPARE(gridColumn(search()->grid(), 0), listed);
    }

    void openingAsksCoordinatorsPin_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shownName");      // in the PIN dialog; empty: not asked
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("pin");            // empty: "Cancel" after the refusals
        QTest::addColumn<QString>("validatorName");  // shown under "Kordinator Sektor" once opened
        // The dialog names LUKAS with the title of his active "Pnt" term. 33333, his inactive
        // term's PIN, is refused like the unknown 11111. The record is in sector 3, LUKAS's own,
        // so his name is shown once it opens.
        QTest::newRow("the coordinator's serving term, not the later one")
            << "01/03/2024" << "Pnt. LUKAS SITUMORANG" << QStringList{"33333", "11111"} << "44444" << "LUKAS SITUMORANG";
        // The record is in sector 10, while LUKAS is a sector-3 member. His PIN still opens it,
        // but nama_validasi stays empty.
        QTest::newRow("a coordinator of another sector: no name shown")
            << "22/03/2024" << "Pnt. LUKAS SITUMORANG" << QStringList{} << "44444" << "";
        // TIMOTIUS has no council row, so the dialog shows ". " with no title or name. Every PIN
        // is refused, including both of LUKAS's, and "Cancel" leaves the record unopened.
        QTest::newRow("no council row: no PIN opens it")
            << "08/03/2024" << ". " << QStringList{"33333", "44444", "22222"} << "" << "";
        // A record with no validasi opens without the dialog.
        QTest::newRow("a draft opens directly") << "15/03/2024" << "" << QStringList{} << "" << "";
    }
    // A realised record opens only after its coordinator's PIN, the coordinator found by
    // member number; a draft opens at once.
    void openingAsksCoordinatorsPin()
    {
        QFETCH(QString, date);
        QFETCH(QString, shownName);
        QFETCH(QStringList, refused);
        QFETCH(QString, pin);
        QFETCH(QString, validatorName);
        addServices();
        QVERIFY(click(window(), QStringLiteral("Cari")));
        // The dialog is expected only when a name is given. The record opens when no dialog comes
        // up or when a PIN is accepted.
        const bool asked = !shownName.isEmpty();
        const bool opens = !asked || !pin.isEmpty();
        Boxes boxes;
        // One error box is expected for each refused PIN, in the order they are typed.
        for (int i = 0; i < refused.size(); ++i)
            boxes.error(kWrongPin);
        if (asked)
            Modal::whenShown(pinDialog(), [&] {
                QLabel *name;
                QVERIFY(find(pinDialog(), QStringLiteral("namaMajelis"), name));
                QCOMPARE(name->text(), shownName);
                for (const QString &wrong : std::as_const(refused)) {
                    QVERIFY(type(pinDialog(), QStringLiteral("pin"), wrong));
                    QVERIFY(click(pinDialog(), QStringLiteral("OK")));
                    // A wrong PIN leaves the dialog open for another try.
                    QVERIFY(pinDialog()->isVisible());
                }
                if (pin.isEmpty()) {
                    QVERIFY(click(pinDialog(), QStringLiteral("Cancel")));
                    return;
                }
                QVERIFY(type(pinDialog(), QStringLiteral("pin"), pin));
                QVERIFY(click(pinDialog(), QStringLiteral("OK")));
            });
        QVERIFY(doubleClickRow(search()->grid(), rowOf(date)));
        VERIFY_BOXES(boxes);
        QVERIFY(!pinDialog()->isVisible());
        // When the record does not open, the search window stays visible and the form stays blank.
        QCOMPARE(search()->isVisible(), !opens);
        if (!opens) {
            QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
            return;
        }
        QVERIFY(textOf(window(), QStringLiteral("kode")).startsWith(QStringLiteral("IS-")));
        QCOMPARE(shownDate(), date);
        // shownDate() uses the grid's date format, so the opened record is the row that was
        // double-clicked.
        QCOMPARE(textOf(window(), QStringLiteral("nama_validasi")), validatorName);
    }

    // "Hapus" asks and deletes the chosen record, a realised one without a PIN.
    void removed()
    {
        addServices();
        QVERIFY(click(window(), QStringLiteral("Cari")));
        QVERIFY(clickRow(search()->grid(), rowOf(QStringLiteral("01/03/2024"))));
        // The question names the record as "code - host name".
        const QString question = FormWindow::deleteQuestion(QStringLiteral("Apakah anda yakin record ini mau dihapus?"),
                                                            QStringLiteral("IS-01032024-10000 - MARKUS SIMANJUNTAK"));
        Boxes boxes;
        // Answering no leaves all four records in place.
        boxes.confirm(question, false);
        QVERIFY(click(search(), QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("ibadah_sektor")), 4);
        boxes.confirm(question, true);
        // Answering yes deletes the realised 01/03 record without asking for its coordinator's
        // PIN.
        QVERIFY(click(search(), QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count(QStringLiteral("ibadah_sektor")), 3);
        QCOMPARE(count(QStringLiteral("ibadah_sektor where kode='IS-01032024-10000'")), 0);
        // The grid is refreshed and lists the three remaining records in date order.
        QCOMPARE(gridColumn(search()->grid(), 0), (QStringList{"08/03/2024", "15/03/2024", "22/03/2024"}));
    }
};

QTEST_MAIN(TestSectorWindow)
#include "test_sectorwindow.moc"
