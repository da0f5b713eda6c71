// The PELKAT service window driven as a user does: the classes of the chosen group, the
// committee as host, meetings staged, changed under their key, taken out and saved with
// the day, the totals of the staged meetings, a day with no meeting refused, and a stored
// day opened and changed.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "gui/QueryGrid.h"
#include "gui/officers/FCariNIP.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/worship/FCariIbadahPelkat.h"
#include "gui/worship/FIbadahPelkat.h"
#include "gui/worship/FValidasiIbadah.h"
#include "gui/worship/ServicePrintout.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Modal.h"
#include "support/Pick.h"
#include "support/TestDb.h"
#include "support/WorshipFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace Gui;

namespace {

// The clock is fixed to this date at 16:30 in initTestCase. A saved day therefore gets tgl
// 2026-12-13, jam 16:30:00, and a code built from the date as ddMMyyyy: IP-13122026-10000.
const QDate kToday(2026, 12, 13);
// The error box expected when "Add" is clicked on a blank form, before any meeting is entered.
const QString kIncomplete = QStringLiteral("Maaf...Silahkan lengkapi dahulu DATA yang mau di-input");
// The error box expected when "Simpan" is clicked with no meeting staged. noMeetingNoSave checks
// that nothing is written after it.
const QString kNoMeeting = QStringLiteral(
    "Maaf...Belum ada ibadah per wilayah yang ditambahkan. Isi datanya, tekan \"Add\", lalu simpan lagi.");

// Every test shares one window instance, taken from the Windows registry. Because of that, init
// shows it again and cleanup closes everything.
FIbadahPelkat *window() { return Windows::get<FIbadahPelkat>(); }

// Looks the grid up by object name under the window. It returns nullptr when no such child exists.
QueryGrid *meetingGrid()
{
    QueryGrid *grid = nullptr;
    return find(window(), QStringLiteral("meetingGrid"), grid) ? grid : nullptr;
}

// Collects the item texts of the combo box with the given object name, in list order. It returns
// an empty list when the box is not found.
QStringList entries(const QString &list)
{
    QComboBox *box;
    QStringList texts;
    if (find(window(), list, box))
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    return texts;
}

// Returns an empty string when no label of that name exists, so a missing label shows up as a
// mismatch in QCOMPARE.
QString labelText(const QString &name)
{
    QLabel *label;
    return find(window(), name, label) ? label->text() : QString();
}

// Gives the two totals as "collection | thanks"; a blank form reads "0 | 0". The expected values
// are built with amount() so they use the window's own number format.
QString totals() { return labelText(QStringLiteral("totalKolekte")) + " | " + labelText(QStringLiteral("totalSyukur")); }

// Formats through the same ServicePrintout function the window uses. The test checks below that
// 400000 becomes "400.000".
QString amount(double value) { return ServicePrintout::amountText(value); }

using TestDb::count;

// A meeting's key and numbers typed, its four people picked.
bool enterMeeting(const QString &region, const QString &place, const QString &klass, const QString &collection,
                  const QString &thanks = QStringLiteral("0"))
{
    // The && chain stops at the first step that fails, so a false return means some field was not
    // set. The same member picker serves host, liturgist and PKT. The officiant comes from the
    // FCariNIP picker only after sts_pf is set to Pendeta. As the stored rows below show, MARIA
    // becomes NJ-10000.10000, YOHANES becomes NJ-10000.10001 and ANDREAS becomes P-01.
    auto *members = Windows::get<FCariNIJ>();
    return choose(window(), QStringLiteral("wilayah"), region) && choose(window(), QStringLiteral("tempat"), place)
           && choose(window(), QStringLiteral("kelas"), klass)
           && pickThrough(window(), members, QStringLiteral("hostPick"), QStringLiteral("MARIA"))
           && choose(window(), QStringLiteral("sts_pf"), QStringLiteral("Pendeta"))
           && pickThrough(window(), Windows::get<FCariNIP>(), QStringLiteral("officiantPick"), QStringLiteral("ANDREAS"))
           && pickThrough(window(), members, QStringLiteral("liturgistPick"), QStringLiteral("YOHANES"))
           && pickThrough(window(), members, QStringLiteral("pktPick"), QStringLiteral("MARIA"))
           && type(window(), QStringLiteral("kolekte"), collection) && type(window(), QStringLiteral("syukur"), thanks);
}

QString storedMeetings()
{
    // Builds one string for every stored meeting, sorted by wilayah, tempat and kelas. Fields are
    // joined by "/" and meetings by " ; ", so one comparison checks both which meetings were saved
    // and their numbers.
    return TestDb::scalar(QStringLiteral(
                              "select group_concat(concat_ws('/',wilayah,tempat,kelas,tuan_rumah,pf,liturgos,pkt,kolekte) "
                              "order by wilayah,tempat,kelas separator ' ; ') from ibadah_pelkat_detail"))
        .toString();
}

// A validated PT day with two meetings, the Utara one hosted by MARIA LIE, and a PA day
// before it with one.
void addDays()
{
    // The PT day has a validator, so it counts as validated, and stores totals of 1 and 1. These
    // do not match its details. storedDayChanged shows that opening the day recomputes the totals
    // from the meetings: 70000+30000 and 3000+0.
    TestDb::exec(QStringLiteral("insert into ibadah_pelkat(kode,tgl,jam,pelkat,validasi,total_kolekte,total_syukur) "
                                "values('IP-01122026-10000','2026-11-29','17:00','PT','NJ-10000.10001',1,1),"
                                "('IP-20112026-10001','2026-11-20','16:00','PA','',0,0)"));
    // The PT day gets two meetings. Gabung/Gereja/Dwi has the committee ("Pengurus") as host and
    // an external officiant. Utara/Rumah/Eka Senior is hosted by MARIA LIE. The PA day gets one
    // meeting, Selatan/POS/TK, hosted by YOHANES LIE.
    TestDb::exec(QStringLiteral(
        "insert into ibadah_pelkat_detail(kode,wilayah,tempat,kelas,sts_tuan_rumah,tuan_rumah,nama_tuan_rumah,ayat,sts_pf,pf,"
        "nama_pf,liturgos,nama_liturgos,pkt,nama_pkt,kolekte,syukur,jml_jemaat,keterangan) values "
        "('IP-01122026-10000','Gabung','Gereja','Dwi','Pengurus','Pengurus','Pengurus','Yes 1','Eksternal','Eksternal',"
        "'PDT. TAMU','NJ-10000.10001','YOHANES LIE','NJ-10000.10000','MARIA LIE',70000,3000,20,'Baik'),"
        "('IP-01122026-10000','Utara','Rumah','Eka Senior','Anggota','NJ-10000.10000','MARIA LIE','Yes 2','Pendeta',"
        "'P-01','PDT. ANDREAS','NJ-10000.10001','YOHANES LIE','NJ-10000.10000','MARIA LIE',30000,0,15,''),"
        "('IP-20112026-10001','Selatan','POS','TK','Anggota','NJ-10000.10001','YOHANES LIE','Mat 5','Pendeta',"
        "'P-01','PDT. ANDREAS','NJ-10000.10001','YOHANES LIE','NJ-10000.10000','MARIA LIE',5000,0,9,'')"));
}

FCariIbadahPelkat *search() { return Windows::get<FCariIbadahPelkat>(); }

}

class TestPelkatWindow : public QObject
{
    Q_OBJECT

private slots:
    // Creates a fresh database and builds every window once. The user name set here is written to
    // the username column of saved days. The seeded officers are MARIA, YOHANES and ANDREAS, the
    // names the picks search for.
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_worship_pelkatwindow")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(kToday, QTime(16, 30)));
        WorshipFixture::seedOfficers();
    }

    void init()
    {
        // Clearing number_series as well restarts the numbering, so each test's first saved day
        // ends in 10000.
        TestDb::clear({"ibadah_pelkat", "ibadah_pelkat_detail", "number_series"});
        window()->showModal();
    }
    // Closing every window means the next init starts from a shown blank form, even after a test
    // fails with a picker or search window open.
    void cleanup() { closeAll(); }

    // A day starts on PA at the time of opening, no meeting staged; the classes follow the
    // group; the committee hosts without a pick.
    void opensBlank()
    {
        QCOMPARE(window()->windowTitle(), QStringLiteral("Ibadah >> Ibadah PelKat"));
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        QCOMPARE(entry(window(), QStringLiteral("pelkat")), QStringLiteral("PA"));
        // The class list depends on the group; PA is the default.
        QCOMPARE(entries(QStringLiteral("kelas")), (QStringList{"TK", "Kecil A", "Kecil B", "Tanggung", "Pra PT"}));
        QCOMPARE(entry(window(), QStringLiteral("wilayah")), QStringLiteral("Gabung"));
        QCOMPARE(entry(window(), QStringLiteral("tempat")), QStringLiteral("Gereja"));
        QCOMPARE(entries(QStringLiteral("sts_pf")),
                 (QStringList{"Pendeta", "Vikaris", "Mahasiswa Praktek", "Majelis", "Pengurus", "Eksternal"}));
        QCOMPARE(textOf(window(), QStringLiteral("kolekte")), QStringLiteral("0"));
        QCOMPARE(totals(), QStringLiteral("0 | 0"));
        QCOMPARE(meetingGrid()->model()->rowCount(), 0);

        // Choosing PT swaps the class list to the PT classes and selects the first one.
        QVERIFY(choose(window(), QStringLiteral("pelkat"), QStringLiteral("PT")));
        QCOMPARE(entries(QStringLiteral("kelas")), (QStringList{"Eka Junior", "Eka Senior", "Dwi"}));
        QCOMPARE(entry(window(), QStringLiteral("kelas")), QStringLiteral("Eka Junior"));

        // With the committee as host, both host fields get the fixed text "Pengurus" and the
        // picker is disabled, because there is nobody to pick.
        QVERIFY(choose(window(), QStringLiteral("sts_tuan_rumah"), QStringLiteral("Pengurus")));
        QCOMPARE(textOf(window(), QStringLiteral("tuan_rumah")), QStringLiteral("Pengurus"));
        QCOMPARE(textOf(window(), QStringLiteral("nama_tuan_rumah")), QStringLiteral("Pengurus"));
        QPushButton *hostPick;
        QVERIFY(find(window(), QStringLiteral("hostPick"), hostPick));
        QVERIFY(!hostPick->isEnabled());
        // A reset gives the host picker back.
        QVERIFY(click(window(), QStringLiteral("Reset Form")));
        QVERIFY(hostPick->isEnabled());
    }

    // Meetings staged: a key staged again is changed after a warning, a meeting taken out
    // lowers the totals, and the day is saved with what is staged.
    void meetingsStagedAndSaved()
    {
        {
            // The error box is expected while Add runs on the empty form; VERIFY_BOXES checks it
            // against what was shown.
            Boxes boxes;
            boxes.error(kIncomplete);
            QVERIFY(click(window(), QStringLiteral("Add")));
            VERIFY_BOXES(boxes);
        }
        QString placeholder;
        // The optional last argument receives the placeholder text of the field the pick fills. It
        // is compared upper-cased because the field shows typed text in capitals.
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), QStringLiteral("liturgistPick"), QStringLiteral("YOHANES"), &placeholder));
        QCOMPARE(placeholder.toUpper(), QStringLiteral("[KETIK NAMA PENGURUS DISINI]"));   // typed in capitals
        // The verse is typed once before any meeting. Every saved meeting carries "Mzm 23", so Add
        // does not clear it.
        QVERIFY(type(window(), QStringLiteral("ayat"), QStringLiteral("Mzm 23")));
        QVERIFY(enterMeeting("Gabung", "Gereja", "TK", "150000", "1000"));
        QVERIFY(click(window(), QStringLiteral("Add")));
        // Thanks is left at its default of "0", so after both Adds the totals are 150000+100000
        // and 1000+0.
        QVERIFY(enterMeeting("Utara", "Rumah", "Kecil A", "100000"));
        QVERIFY(click(window(), QStringLiteral("Add")));
        QCOMPARE(totals(), amount(250000) + " | " + amount(1000));
        // The key Utara/Rumah/Kecil A is still in the form. Add therefore replaces the staged
        // meeting instead of adding one: two rows remain and the collection total becomes
        // 150000+250000 = 400000.
        QVERIFY(type(window(), QStringLiteral("kolekte"), QStringLiteral("250000")));
        {
            Boxes boxes;
            boxes.error(QStringLiteral("Ibadah di Wilayah : Utara dan Tempat : Rumah dan Kelas : Kecil A sudah ada. "
                                       "Perubahan akan dilakukan"));
            boxes.information(QStringLiteral("Tuan Rumah di Wilayah: Utara sudah di-ubah"));
            QVERIFY(click(window(), QStringLiteral("Add")));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(meetingGrid()->model()->rowCount(), 2);
        QCOMPARE(totals(), amount(400000) + " | " + amount(1000));
        QCOMPARE(amount(400000), QStringLiteral("400.000"));

        // A third meeting raises the total to 405000. Row 2 is that meeting, and taking it out
        // after the confirmation brings the total back to 400000.
        QVERIFY(enterMeeting("Selatan", "POS", "Pra PT", "5000"));
        QVERIFY(click(window(), QStringLiteral("Add")));
        QVERIFY(clickRow(meetingGrid(), 2));
        {
            Boxes boxes;
            boxes.confirm(QStringLiteral("Anda yakin mau batalkan record ini ?"), true);
            QVERIFY(click(window(), QStringLiteral("Hapus")));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(totals(), amount(400000) + " | " + amount(1000));

        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data Ibadah Pelkat berhasil di-input"));
            // Saving writes one header row, with the totals of the staged meetings, and one detail
            // row per staged meeting.
            QVERIFY(click(window(), QStringLiteral("Simpan")));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(TestDb::scalar("select concat_ws('|',kode,tgl,jam,pelkat,total_kolekte,total_syukur,username) "
                                "from ibadah_pelkat").toString(),
                 QStringLiteral("IP-13122026-10000|2026-12-13|16:30:00|PA|400000.00|1000.00|sekretaris"));
        // The meeting taken out is absent. The Utara meeting carries the replaced collection of
        // 250000, and people are stored as their numbers, not their names.
        QCOMPARE(storedMeetings(), QStringLiteral("Gabung/Gereja/TK/NJ-10000.10000/P-01/NJ-10000.10001/NJ-10000.10000/150000.00 ; "
                                                  "Utara/Rumah/Kecil A/NJ-10000.10000/P-01/NJ-10000.10001/NJ-10000.10000/250000.00"));
        QCOMPARE(TestDb::scalar("select group_concat(distinct ayat) from ibadah_pelkat_detail").toString(), QStringLiteral("Mzm 23"));
        // every reset starts with no meeting
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        // The staged meetings are emptied along with the form.
        QCOMPARE(meetingGrid()->model()->rowCount(), 0);
        QCOMPARE(totals(), QStringLiteral("0 | 0"));
    }

    // Clicking "Simpan" on the blank form is refused. The sum of row counts stays 0, which also
    // means no number was taken from number_series.
    void noMeetingNoSave()
    {
        Boxes boxes;
        boxes.error(kNoMeeting);
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(count("ibadah_pelkat") + count("ibadah_pelkat_detail") + count("number_series"), 0);
    }

    // A stored day opened: its meetings staged and listed, the validator named; a meeting
    // copied back by a double click, changed and added, then the day saved as changed.
    void storedDayChanged()
    {
        addDays();
        // Opens the PT header row the way a search would and hands it to loadRecord, which stages
        // the day's meetings from the detail table.
        Query row(DM());
        row.add(QStringLiteral("select * from ibadah_pelkat where pelkat='PT'"));
        row.open();
        QVERIFY(act([&] { window()->loadRecord(row); }));   // the day opened last
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("IP-01122026-10000"));
        QCOMPARE(entry(window(), QStringLiteral("pelkat")), QStringLiteral("PT"));
        // The validator's member number NJ-10000.10001 is shown by name.
        QCOMPARE(labelText(QStringLiteral("validatorName")), QStringLiteral("YOHANES LIE"));
        QCOMPARE(meetingGrid()->model()->rowCount(), 2);
        // The totals come from the two details, 70000+30000 and 3000+0, not from the 1 and 1
        // stored in the header.
        QCOMPARE(totals(), amount(100000) + " | " + amount(3000));

        // Row 0 is the Gabung/Gereja/Dwi meeting. A double click copies it back into the form,
        // including the external officiant's typed name.
        QVERIFY(doubleClickRow(meetingGrid(), 0));
        QCOMPARE(entry(window(), QStringLiteral("kelas")), QStringLiteral("Dwi"));
        QCOMPARE(entry(window(), QStringLiteral("sts_pf")), QStringLiteral("Eksternal"));
        QCOMPARE(textOf(window(), QStringLiteral("nama_pf")), QStringLiteral("PDT. TAMU"));
        QPushButton *hostPick;
        QVERIFY(find(window(), QStringLiteral("hostPick"), hostPick));
        // The copied meeting has the committee as host, so the host picker is disabled, just as
        // when "Pengurus" is chosen.
        QVERIFY(!hostPick->isEnabled());
        QVERIFY(type(window(), QStringLiteral("kolekte"), QStringLiteral("90000")));
        {
            Boxes boxes;
            // Re-adding under the same key shows the replace warning and then the information box;
            // their texts are not checked here.
            boxes.error().information();
            QVERIFY(click(window(), QStringLiteral("Add")));
            VERIFY_BOXES(boxes);
        }
        // The new total is 90000 from the changed meeting plus 30000 from Utara.
        QCOMPARE(totals(), amount(120000) + " | " + amount(3000));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data Ibadah Pelkat berhasil di-ubah"));
            // A day opened from storage is saved as a change, so the message says "di-ubah". The
            // header totals are rewritten and the day still has exactly two details.
            QVERIFY(click(window(), QStringLiteral("Simpan")));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(TestDb::scalar("select concat(total_kolekte,'|',total_syukur) from ibadah_pelkat where pelkat='PT'").toString(),
                 QStringLiteral("120000.00|3000.00"));
        QCOMPARE(TestDb::scalar("select kolekte from ibadah_pelkat_detail where kelas='Dwi'").toDouble(), 90000.0);
        QCOMPARE(count("ibadah_pelkat_detail where kode='IP-01122026-10000'"), 2);
    }

    // One row per meeting, by date, group and region; each criterion narrows it.
    void searchCriteria_data()
    {
        QTest::addColumn<QString>("criterion");
        // An entry of the form "name=value" chooses value in the combo box called name. Any other
        // entry is typed as the host's name.
        QTest::addColumn<QStringList>("choices");   // list=entry, or the typed host
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("listed");    // "Wilayah/Kelas" of the rows
        // With no criterion, the rows come from the opening search. Selatan comes first because
        // its PA day, 2026-11-20, is earlier than the PT day.
        QTest::newRow("opening: every meeting") << "" << QStringList{} << "" << QStringList{"Selatan/TK", "Gabung/Dwi", "Utara/Eka Senior"};
        QTest::newRow("group and region") << "rbPelKat" << QStringList{"pelkat=PT", "wilayah=Utara"}
                                          << "Pencarian Berdasarkan : \"Pelayanan Kategorial dan Wilayah\""
                                          << QStringList{"Utara/Eka Senior"};
        // "IA L" appears only in "MARIA LIE", so only the Utara meeting matches.
        QTest::newRow("host, a piece of the name") << "rbTuanRumah" << QStringList{"IA L"}
                                                   << "Pencarian Berdasarkan : \"Nama Tuan Rumah\""
                                                   << QStringList{"Utara/Eka Senior"};
        // The lower-case "pengurus" still finds the committee host "Pengurus", so the name match
        // ignores case.
        QTest::newRow("host: the committee") << "rbTuanRumah" << QStringList{"pengurus"}
                                             << "Pencarian Berdasarkan : \"Nama Tuan Rumah\"" << QStringList{"Gabung/Dwi"};
    }
    void searchCriteria()
    {
        QFETCH(QString, criterion);
        QFETCH(QStringList, choices);
        QFETCH(QString, status);
        QFETCH(QStringList, listed);
        addDays();
        QVERIFY(click(window(), QStringLiteral("Cari")));
        QCOMPARE(search()->windowTitle(), QStringLiteral("Ibadah >> Ibadah Pelkat >> Pencarian"));
        // An empty criterion skips the radio button, the choices and the second "Cari", and
        // expects an empty status line.
        if (!criterion.isEmpty()) {
            QRadioButton *radio;
            QVERIFY(find(search(), criterion, radio));
            QVERIFY(act([radio] { QTest::mouseClick(radio, Qt::LeftButton); }));
            for (const QString &choice : choices) {
                const QStringList pair = choice.split('=');
                QVERIFY(pair.size() == 2 ? choose(search(), pair.at(0), pair.at(1))
                                         : type(search(), QStringLiteral("nama_tuan_rumah"), choice));
            }
        }
        QLabel *statusBar;
        QVERIFY(find(search(), QStringLiteral("statusMode"), statusBar));
        QCOMPARE(statusBar->text(), status);
        // Only a chosen criterion needs the search window's own "Cari". Opening it already lists
        // every meeting.
        if (!criterion.isEmpty())
            QVERIFY(click(search(), QStringLiteral("Cari")));
        QStringList rows;
        for (int row = 0; row < search()->grid()->model()->rowCount(); ++row)
            rows << gridColumn(search()->grid(), 2).at(row) + "/" + gridColumn(search()->grid(), 4).at(row);
        QCOMPARE(rows, listed);
    }

    // A meeting of a validated day opens its whole day without a PIN; "Hapus" on a
    // meeting deletes its whole day.
    void searchOpensAndDeletesDays()
    {
        addDays();
        QVERIFY(click(window(), QStringLiteral("Cari")));
        // Row 2 is Utara/Eka Senior, a meeting of the validated PT day. It opens without the PIN
        // dialog, closes the search, and stages both meetings of that day.
        QVERIFY(doubleClickRow(search()->grid(), 2));
        QVERIFY(!Windows::get<FValidasiIbadah>()->isVisible());
        QVERIFY(!search()->isVisible());
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("IP-01122026-10000"));
        QCOMPARE(meetingGrid()->model()->rowCount(), 2);

        QVERIFY(click(window(), QStringLiteral("Cari")));
        // Row 1 is Gabung/Dwi, also on the PT day. The question names the day as "code - group",
        // and deleting it removes the header and both details, leaving only the PA day.
        QVERIFY(clickRow(search()->grid(), 1));
        {
            Boxes boxes;
            boxes.confirm(FormWindow::deleteQuestion(QStringLiteral("Apakah anda yakin record ini mau dihapus?"),
                                                     QStringLiteral("IP-01122026-10000 - PT")),
                          true);
            QVERIFY(click(search(), QStringLiteral("Hapus")));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(TestDb::scalar("select group_concat(kode) from ibadah_pelkat").toString(), QStringLiteral("IP-20112026-10001"));
        QCOMPARE(TestDb::scalar("select group_concat(distinct kode) from ibadah_pelkat_detail").toString(),
                 QStringLiteral("IP-20112026-10001"));
        // The search grid is refreshed after the delete and shows the PA day's single meeting.
        QCOMPARE(search()->grid()->model()->rowCount(), 1);
    }
};

QTEST_MAIN(TestPelkatWindow)
#include "test_pelkatwindow.moc"
