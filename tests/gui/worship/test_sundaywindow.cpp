// The Sunday service window, driven as a user does: officiants picked, duty members staged,
// offerings typed, saved under a new code, loaded again and saved back; its history.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/Council.h"
#include "core/worship/Services.h"
#include "gui/QueryGrid.h"
#include "gui/officers/FCariNIM.h"
#include "gui/officers/FCariNIP.h"
#include "gui/worship/FCariIbadahMinggu.h"
#include "gui/worship/FIbadahMinggu.h"
#include "gui/worship/FValidasiIbadah.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/HistoryWindow.h"
#include "support/Modal.h"
#include "support/Pick.h"
#include "support/TestDb.h"
#include "support/WorshipFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

using namespace Gui;

namespace {

// kToday is fixed as the clock's date in initTestCase, at 10:00, so the code a save generates is
// the same on every run.
const QDate kToday(2026, 12, 13);
// The code the first save after init gets, because init empties number_series; recordedEndToEnd
// and historyOfAService both expect it.
const QString kCode = QStringLiteral("IM-13122026-10000");

// Each call fetches the one shared window that Windows::createAll built in initTestCase; init
// shows it again before every test.
FIbadahMinggu *window() { return Windows::get<FIbadahMinggu>(); }

// Looks the grid up by object name on each call and yields nullptr when find fails.
QueryGrid *dutyGrid()
{
    QueryGrid *grid = nullptr;
    return find(window(), QStringLiteral("dutyGrid"), grid) ? grid : nullptr;
}

// The query has no where clause, so it reads the single record a test has saved; init empties
// ibadah_minggu before each test, which keeps that true.
QString stored(const QString &column)
{
    return TestDb::scalar(QStringLiteral("select %1 from ibadah_minggu").arg(column)).toString();
}

// Renders each stored line as "slot member sequence", for example "P1 MJ-10000-2 1". Ordering by
// id keeps the order in which the lines were written.
QStringList storedLines(const QString &code)
{
    QStringList lines;
    // The code is bound as :k rather than pasted into the SQL text.
    QSqlQuery q = DM().execute(QStringLiteral("select petugas,nimp,urut from ibadah_minggu_detail where kode=:k order by id"),
                               {{":k", code}});
    while (q.next())
        lines << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return lines;
}

// Stages `name` (a council member) in `slot`, answering the message `message`.
bool addDuty(const QString &slot, const QString &name, const QString &message)
{
    // The expected box is declared before any action because the Add click is what shows it.
    // allShown then reports whether it really appeared.
    Boxes boxes;
    boxes.information(message);
    // The && chain stops at the first failed step, so a failed choice or pick never reaches the
    // Add click.
    const bool done = choose(window(), QStringLiteral("petugas"), slot)
                      && pickThrough(window(), Windows::get<FCariNIM>(), QStringLiteral("dutyPick"), name)
                      && click(window(), QStringLiteral("Add"));
    // When a step failed, done is already false and the boxes are not checked. Otherwise any box
    // left unshown fails with its text listed.
    return done && check(boxes.allShown(), QStringLiteral("boxes not shown: ") + boxes.pendingText());
}

// Validates through `button` as the council member `name`: the PINs are typed one after
// the other (a wrong one answered with its box), the last one right.
bool validateAs(const QString &button, const QString &name, const QStringList &pins)
{
    // Handlers are registered before the button is clicked, because the button opens the member
    // picker and Pilih then opens the PIN dialog. Each handler runs once its window is shown.
    auto *picker = Windows::get<FCariNIM>();
    auto *dialog = Windows::get<FValidasiIbadah>();
    Modal::whenShown(picker, [=] {
        picker->setSearchText(name);
        // Takes the first row the search text leaves, so name must bring the intended member to
        // the top.
        picker->grid()->selectRow(0);
        Modal::whenShown(dialog, [=] {
            // Each PIN is typed and confirmed in turn. A failing QVERIFY inside these lambdas
            // records the failure but returns only from the lambda.
            for (const QString &pin : pins) {
                QVERIFY(type(dialog, QStringLiteral("pin"), pin));
                QVERIFY(click(dialog, QStringLiteral("OK")));
            }
        });
        QVERIFY(click(picker, QStringLiteral("Pilih")));
    });
    // The result only says the button was clicked. Callers check the validation through the
    // window's fields and the expected boxes.
    return click(window(), button);
}

}

class TestSundayWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once. It creates a fresh database and every window, sets the user whose name is saved
    // in the username column, fixes the clock and seeds the officers the pickers list.
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_worship_sundaywindow")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        WorshipFixture::seedOfficers();
    }

    void init()
    {
        // Emptying number_series as well makes numbering restart for each test, which is what lets
        // kCode be compared.
        TestDb::clear({"ibadah_minggu", "ibadah_minggu_detail", "number_series"});
        window()->showModal();
    }
    void cleanup() { closeAll(); }

    // Reset as the day starts: the usual values, this church for a pastor.
    void opensBlank()
    {
        // A new record shows [Auto] for its code until it is saved.
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        QCOMPARE(entry(window(), QStringLiteral("jam")), QStringLiteral("07:00"));
        QCOMPARE(entry(window(), QStringLiteral("tempat")), QStringLiteral("SRK Sarok"));
        QCOMPARE(entry(window(), QStringLiteral("pf")), QStringLiteral("Pendeta"));
        QCOMPARE(textOf(window(), QStringLiteral("nama_gereja")), QStringLiteral("GPIB BUKIT ZAITUN"));
        QCOMPARE(textOf(window(), QStringLiteral("kantong_rutin")), QStringLiteral("0"));
        QCOMPARE(textOf(window(), QStringLiteral("jml_jemaat")), QStringLiteral("0"));
        QStringList labels;
        for (const QLabel *label : window()->findChildren<QLabel *>())
            labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("*Untuk hapus salah satu petugas, klik 2x")));

        // The time decides the place: 08:00 selects "BKL Bukit Lamar", and 18:00 returns to "SRK
        // Sarok", the same place as the 07:00 default.
        QVERIFY(choose(window(), QStringLiteral("jam"), QStringLiteral("08:00")));
        QCOMPARE(entry(window(), QStringLiteral("tempat")), QStringLiteral("BKL Bukit Lamar"));
        QVERIFY(choose(window(), QStringLiteral("jam"), QStringLiteral("18:00")));
        QCOMPARE(entry(window(), QStringLiteral("tempat")), QStringLiteral("SRK Sarok"));

        // An external preacher is typed, church and all; a pastor brings this church back.
        QVERIFY(choose(window(), QStringLiteral("pf"), QStringLiteral("Eksternal")));
        QCOMPARE(textOf(window(), QStringLiteral("nip_pf")), QStringLiteral("Eksternal"));
        // Kept across both choices so the same edit can be checked becoming writable and then
        // read-only again.
        QLineEdit *name;
        QVERIFY(find(window(), QStringLiteral("nama_pf"), name));
        QVERIFY(!name->isReadOnly());
        QCOMPARE(textOf(window(), QStringLiteral("nama_gereja")), QString());
        QVERIFY(choose(window(), QStringLiteral("pf"), QStringLiteral("Pendeta")));
        QVERIFY(name->isReadOnly());
        QCOMPARE(textOf(window(), QStringLiteral("nip_pf")), QString());
        QCOMPARE(textOf(window(), QStringLiteral("nama_gereja")), QStringLiteral("GPIB BUKIT ZAITUN"));
    }

    void recordedEndToEnd()
    {
        QVERIFY(choose(window(), QStringLiteral("jam"), QStringLiteral("08:00")));
        QVERIFY(type(window(), QStringLiteral("ayat"), QStringLiteral("Mazmur 23")));
        // Picking through the officiant picker fills both the number (P-01) and the name.
        QVERIFY(pickThrough(window(), Windows::get<FCariNIP>(), QStringLiteral("officiantPick"), QStringLiteral("ANDREAS")));
        QCOMPARE(textOf(window(), QStringLiteral("nip_pf")), QStringLiteral("P-01"));
        QCOMPARE(textOf(window(), QStringLiteral("nama_pf")), QStringLiteral("PDT. ANDREAS"));

        // Slot P3 is staged twice. The second add replaces MARIA with YOHANES and answers "sudah
        // di-ubah", so the grid ends with two rows, not three.
        QVERIFY(addDuty(QStringLiteral("P1"), QStringLiteral("MARIA"), QStringLiteral("Majelis di Petugas: P1 sudah di-input")));
        QVERIFY(addDuty(QStringLiteral("P3"), QStringLiteral("MARIA"), QStringLiteral("Majelis di Petugas: P3 sudah di-input")));
        QVERIFY(addDuty(QStringLiteral("P3"), QStringLiteral("YOHANES"), QStringLiteral("Majelis di Petugas: P3 sudah di-ubah")));
        QCOMPARE(gridColumn(dutyGrid(), 1), (QStringList{"MARIA LIE", "YOHANES LIE"}));

        QVERIFY(type(window(), QStringLiteral("kantong_rutin"), QStringLiteral("1500000")));
        QVERIFY(type(window(), QStringLiteral("jml_jemaat"), QStringLiteral("120")));
        Boxes boxes;
        boxes.information(QStringLiteral("Data Ibadah Minggu berhasil di-input"));
        // Saving a new record answers "di-input".
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(stored("kode"), kCode);
        // The place is stored in its short form "BKL", while the entry shows "BKL Bukit Lamar".
        QCOMPARE(stored("tempat"), QStringLiteral("BKL"));
        QCOMPARE(stored("jam"), QStringLiteral("08:00"));
        QCOMPARE(stored("nip_pf"), QStringLiteral("P-01"));
        QCOMPARE(stored("nama_gereja"), QStringLiteral("GPIB BUKIT ZAITUN"));
        // Compared as a number, so the exact text format of the stored amount is not pinned.
        QCOMPARE(stored("kantong_rutin").toDouble(), 1500000.0);
        QCOMPARE(stored("jml_jemaat"), QStringLiteral("120"));
        QCOMPARE(stored("username"), QStringLiteral("sekretaris"));
        // The sequence follows the order of the grid rows, not the slot number: P1 is 1 and P3 is
        // 2.
        QCOMPARE(storedLines(kCode), (QStringList{"P1 MJ-10000-2 1", "P3 MJ-10001-1 2"}));
        // Blank again, nothing staged.
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        // After a successful save the form is blank again and nothing stays staged.
        QCOMPARE(dutyGrid()->model()->rowCount(), 0);
    }

    // P5 first, each member with their own PIN; the record is stored with both.
    void validatedByTwoMembers()
    {
        // The PINs are set straight in the database for both members used below.
        Council::setPin(DM(), QStringLiteral("MJ-10000-2"), QStringLiteral("11111"));
        Council::setPin(DM(), QStringLiteral("MJ-10001-1"), QStringLiteral("22222"));
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Yang Validasi terlebih dahulu adalah P5"));
        // Validating slot 1 before P5 (slot 2) is refused with an error, and nothing is filled.
        QVERIFY(click(window(), QStringLiteral("validasi_1Pick")));
        VERIFY_BOXES(boxes);

        boxes.error(QStringLiteral("Maaf...PIN anda salah!"));
        // MARIA first types YOHANES's PIN 22222, which is answered with the "PIN anda salah"
        // error. She then types her own 11111, which is accepted.
        QVERIFY(validateAs(QStringLiteral("validasi_2Pick"), QStringLiteral("MARIA"), {"22222", "11111"}));
        VERIFY_BOXES(boxes);
        QCOMPARE(textOf(window(), QStringLiteral("validasi_2")), QStringLiteral("MJ-10000-2"));
        QCheckBox *p5;
        QVERIFY(find(window(), QStringLiteral("validasi_2Done"), p5));
        // A validated but unsaved slot shows its box partially checked. After the save below it is
        // cleared.
        QCOMPARE(p5->checkState(), Qt::PartiallyChecked);
        // YOHANES is right with his first PIN, so no error box is expected here.
        QVERIFY(validateAs(QStringLiteral("validasi_1Pick"), QStringLiteral("YOHANES"), {"22222"}));
        QCOMPARE(textOf(window(), QStringLiteral("validasi_1")), QStringLiteral("MJ-10001-1"));

        QVERIFY(addDuty(QStringLiteral("P1"), QStringLiteral("MARIA"), QStringLiteral("Majelis di Petugas: P1 sudah di-input")));
        boxes.information(QStringLiteral("Data Ibadah Minggu berhasil di-input"));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(stored("validasi_1"), QStringLiteral("MJ-10001-1"));
        QCOMPARE(stored("validasi_2"), QStringLiteral("MJ-10000-2"));
        QVERIFY(!p5->checkState());
    }

    // With no duty line staged, the save stops with an error and writes no record.
    void emptyDutyListRefused()
    {
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Petugas Pelayanan masih kosong"));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from ibadah_minggu")).toInt(), 0);
    }

    // "Reset Form" keeps a new record's staged lines; a loaded record's go with it.
    void resetKeepsANewRecordsLines()
    {
        QVERIFY(addDuty(QStringLiteral("P2"), QStringLiteral("MARIA"), QStringLiteral("Majelis di Petugas: P2 sudah di-input")));
        // For a new record, Reset Form leaves the staged line in the grid.
        QVERIFY(click(window(), QStringLiteral("Reset Form")));
        QCOMPARE(dutyGrid()->model()->rowCount(), 1);

        // The record and its line are inserted directly, so loading is tested without a save
        // through the window.
        TestDb::exec(QStringLiteral("insert into ibadah_minggu(kode,tgl,jam,tempat,pf) values('IM-01122026-10005','2026-11-29','09:00','SRK','Pendeta')"));
        TestDb::exec(QStringLiteral("insert into ibadah_minggu_detail(kode,nimp,petugas,urut) values('IM-01122026-10005','MJ-10001-1','P5',1)"));
        // The query reads the whole table, which holds only this record at this point.
        Query row(DM());
        row.add(QStringLiteral("select * from ibadah_minggu"));
        row.open();
        window()->loadRecord(row);
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("IM-01122026-10005"));
        QCOMPARE(entry(window(), QStringLiteral("jam")), QStringLiteral("09:00"));
        QCOMPARE(gridColumn(dutyGrid(), 0), QStringList{"P5"});
        // For a loaded record, Reset Form clears both the code and its lines.
        QVERIFY(click(window(), QStringLiteral("Reset Form")));
        QCOMPARE(textOf(window(), QStringLiteral("kode")), QStringLiteral("[Auto]"));
        QCOMPARE(dutyGrid()->model()->rowCount(), 0);
    }

    // A duty member whose council row was deleted since: shown without a name, saved back.
    void loadedAndSavedBackWhole()
    {
        TestDb::exec(QStringLiteral("insert into ibadah_minggu(kode,tgl,jam,tempat,pf) values('IM-01122026-10007','2026-11-29','07:00','BKL','Pendeta')"));
        // MJ-09999-1 has no council row, so its line loads with an empty name but keeps its slot
        // and number.
        TestDb::exec(QStringLiteral("insert into ibadah_minggu_detail(kode,nimp,petugas,urut) values"
                                    "('IM-01122026-10007','MJ-10000-2','P1',1),('IM-01122026-10007','MJ-09999-1','P2',2)"));
        Query row(DM());
        row.add(QStringLiteral("select * from ibadah_minggu"));
        row.open();
        window()->loadRecord(row);
        // The stored "BKL" is expanded to its full entry when loaded.
        QCOMPARE(entry(window(), QStringLiteral("tempat")), QStringLiteral("BKL Bukit Lamar"));
        QCOMPARE(gridColumn(dutyGrid(), 1), (QStringList{"MARIA LIE", ""}));

        // Removing P1 asks first; the rest is saved by slot, its sequence kept.
        Boxes boxes;
        // The removal is confirmed with yes. Saving a loaded record answers "di-ubah" rather than
        // "di-input".
        boxes.confirm(QStringLiteral("Apakah anda yakin mau menghapus petugas P1 ?"), true)
            .information(QStringLiteral("Data Ibadah Minggu berhasil di-ubah"));
        // Double-clicking a row removes it, after the confirmation.
        QVERIFY(doubleClickRow(dutyGrid(), 0));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        // The remaining P2 line keeps its sequence 2; it is not renumbered to 1.
        QCOMPARE(storedLines(QStringLiteral("IM-01122026-10007")), QStringList{"P2 MJ-09999-1 2"});
        QCOMPARE(TestDb::scalar(QStringLiteral("select tempat from ibadah_minggu where kode='IM-01122026-10007'")).toString(),
                 QStringLiteral("BKL"));
    }

    // Saved new by one user, its P1 and reading changed by another: "Riwayat" of the loaded
    // record shows the change newest first, the duty line as one changed line of its slot.
    void historyOfAService()
    {
        // earlier tests' saves of the same code
        HistoryWindow::forget({"ibadah_minggu"});
        // The same Boxes object is reused, with each expectation added right before the save it
        // belongs to.
        Boxes boxes;
        Session::setUserName(QStringLiteral("ani"));
        QVERIFY(addDuty(QStringLiteral("P1"), QStringLiteral("MARIA"), QStringLiteral("Majelis di Petugas: P1 sudah di-input")));
        QVERIFY(type(window(), QStringLiteral("ayat"), QStringLiteral("Mazmur 23")));
        boxes.information(QStringLiteral("Data Ibadah Minggu berhasil di-input"));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);

        Session::setUserName(QStringLiteral("budi"));
        // Opens the saved service through the search window's first row and checks that the code
        // loaded is kCode.
        const auto open = [] {
            return click(window(), QStringLiteral("Cari"))
                   && doubleClickRow(Windows::get<FCariIbadahMinggu>()->grid(), 0)
                   && check(textOf(window(), QStringLiteral("kode")) == kCode, "the service was not loaded");
        };
        QVERIFY(open());
        // Slot P1 already holds MARIA from the load, so the new member answers "sudah di-ubah".
        QVERIFY(addDuty(QStringLiteral("P1"), QStringLiteral("YOHANES"), QStringLiteral("Majelis di Petugas: P1 sudah di-ubah")));
        QVERIFY(type(window(), QStringLiteral("ayat"), QStringLiteral("Mazmur 100")));
        boxes.information(QStringLiteral("Data Ibadah Minggu berhasil di-ubah"));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        Session::setUserName(QStringLiteral("sekretaris"));

        QVERIFY(open());
        FRiwayat *history = HistoryWindow::open(window());
        QVERIFY(history);
        // The history must list the record as added, then changed in the reading and in slot P1's
        // duty line.
        QVERIFY(HistoryWindow::listsAddedThenChanged(history, kCode, QStringLiteral("Ayat Bacaan, daftar petugas [P1]")));
        // Each change row is "field|old|new". The duty line is compared by its member and
        // sequence, so the P1 change shows only nimp moving from MJ-10000-2 to MJ-10001-1.
        QCOMPARE(HistoryWindow::rows(history, "perubahan"),
                 (QStringList{"Ayat Bacaan|Mazmur 23|Mazmur 100",
                              "daftar petugas [P1]|nimp=MJ-10000-2; urut=1|nimp=MJ-10001-1; urut=1"}));
        QVERIFY(click(history, QStringLiteral("Close")));
    }
};

QTEST_MAIN(TestSundayWindow)
#include "test_sundaywindow.moc"
