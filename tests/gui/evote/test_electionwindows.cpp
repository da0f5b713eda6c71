// The council-executive election as the committee runs it: the attendance roll marked and
// locked, offices opened from the monitoring screen, ballots from two booths on
// connections of their own (one of them out of date), the count submitted, the election
// closed. Polls are run by hand: no test waits for a timer.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/evote/Election.h"
#include "gui/QueryGrid.h"
#include "gui/evote/FMonitoringPHMJ.h"
#include "gui/evote/FPemilihanPHMJ.h"
#include "gui/evote/FPenghitunganPHMJ.h"
#include "gui/evote/FValidasiKehadiranVote.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/ElectionFixture.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

namespace {

using ElectionFixture::addMember;
using ElectionFixture::lockedRoll;

using Gui::click;
using Gui::find;
using Gui::gridColumn;
using Gui::textOf;
using Gui::type;

// Shared by initTestCase and every Booth, so each booth's own connection reaches the same
// database.
const QString kDatabase = QStringLiteral("t_evote_windows");
// The question every ballot must be confirmed with; vote answers it yes.
const QString kAreYouSure = QStringLiteral("Apakah yakin dengan pilihan anda ?");
const QString kLockQuestion = QStringLiteral("Apakah anda yakin mau kunci (Locked) Data Absensi Kehadiran ini ?");

// Each call looks the window up again; the Booth windows are separate instances and are not
// reached through these helpers.
FValidasiKehadiranVote *roll() { return Windows::get<FValidasiKehadiranVote>(); }
FMonitoringPHMJ *monitoring() { return Windows::get<FMonitoringPHMJ>(); }
FPenghitunganPHMJ *counting() { return Windows::get<FPenghitunganPHMJ>(); }

QString label(QWidget *window, const QString &name)
{
    QLabel *l;
    // When the label is missing, a marker naming it is returned instead of an empty string, so a
    // comparison with an expected empty text still fails.
    return find(window, name, l) ? l->text() : QStringLiteral("<no label %1>").arg(name);
}

bool enabled(QWidget *window, const QString &name)
{
    QWidget *w;
    // A missing widget counts as disabled.
    return find(window, name, w) && w->isEnabled();
}

QueryGrid *grid(QWidget *window)
{
    QueryGrid *g = nullptr;
    // Every window here names its main grid "Grid"; returns nullptr if there is none.
    return find(window, QStringLiteral("Grid"), g) ? g : nullptr;
}

QStringList counters()
{
    QStringList values;
    // The six attendance figures in a fixed order, matched against whole lists in
    // rollMarkedAndLocked.
    for (const char *name : {"TotalMajelis", "MajelisHadir", "MajelisTidakHadir", "PHMJ2Periode", "TotalHakMemilih",
                             "TotalHakDipilih"})
        values << label(roll(), QString::fromLatin1(name));
    return values;
}

// A voter at `booth` finds `name`, picks the first row and confirms; `message` is the box
// that follows (information on success).
bool vote(FPemilihanPHMJ *booth, const QString &name, const QString &message,
          MessageBox::Kind kind = MessageBox::Kind::Information)
{
    // These boxes are local: the confirmation is answered yes, and a box of `kind` with `message`
    // must follow. The final check reports any box not shown, and the queue ends when the function
    // returns.
    Boxes boxes;
    boxes.confirm(kAreYouSure, true).expect(kind, message);
    // Typing filters the candidate grid by name, and the first row is the one chosen.
    return type(booth, QStringLiteral("txtNama"), name) && Gui::clickRow(grid(booth), 0)
           && click(booth, QStringLiteral("Pilih")) && Gui::check(boxes.allShown(), "not shown: " + boxes.pendingText());
}

// A booth on a workstation of its own.
struct Booth
{
    // dm is declared before window, so it is constructed first and the window is built on it;
    // configure then points that connection at kDatabase.
    explicit Booth(const QString &name) : dm(name), window(dm)
    {
        dm.configure(TestDb::settings(kDatabase));
    }
    DataModule dm;
    FPemilihanPHMJ window;
};

}

// All tests share the election tables; init clears them, so each test starts with no election.
class TestElectionWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        // With manual polls no timer runs; each test calls tick() wherever a poll should happen.
        ElectionWindow::setManualPolls(true);
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        // Five members: two in sector 1, two in sector 2 and one in sector 10. The last argument
        // is the sector, as the filters in rollMarkedAndLocked show.
        addMember(QStringLiteral("MJ-1"), QStringLiteral("Pnt"), QStringLiteral("ANDREAS"), 1);
        addMember(QStringLiteral("MJ-2"), QStringLiteral("Dkn"), QStringLiteral("BERTA"), 1);
        addMember(QStringLiteral("MJ-3"), QStringLiteral("Pnt"), QStringLiteral("CORNELIS"), 2);
        addMember(QStringLiteral("MJ-4"), QStringLiteral("Dkn"), QStringLiteral("DEBORA"), 2);
        addMember(QStringLiteral("MJ-5"), QStringLiteral("Pnt"), QStringLiteral("ELIAS"), 10);
    }

    void init()
    {
        // The number series is cleared too, so each new election is numbered 100000 again.
        TestDb::clear({"vote_phmj_validasi", "vote_phmj_validasi_detail", "vote_phmj_urutan", "vote_phmj_pemilihan",
                       "vote_phmj_validasi_detail_temp", "number_series"});
    }

    void cleanup()
    {
        // Removes the fault injection set by failedPollIsSkipped, so later tests' queries are not
        // failed.
        DM().setFaultInjection({});
        Gui::closeAll();
    }

    // Marked by a double click and "Update", filtered, locked while one sector is listed:
    // every member is on the locked roll.
    void rollMarkedAndLocked()
    {
        roll()->showModal();
        // Before any transfer, all six figures read "0 Orang", and both locking and the name
        // search are disabled.
        QCOMPARE(counters(), QStringList(6, QStringLiteral("0 Orang")));
        QVERIFY(!enabled(roll(), QStringLiteral("Locked !")));
        QVERIFY(!enabled(roll(), QStringLiteral("txtNama")));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data Majelis berhasil di transfer"));
            // The transfer copies all five members to the roll, in member order, as a new
            // election.
            QVERIFY(click(roll(), QStringLiteral("Transfer Data Majelis")));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(label(roll(), QStringLiteral("statusPanel")), QStringLiteral("Status : Pemilihan Baru"));
        QCOMPARE(gridColumn(grid(roll()), 1), QStringList({"MJ-1", "MJ-2", "MJ-3", "MJ-4", "MJ-5"}));

        // The sector 2 filter leaves MJ-3 and MJ-4, so row 1 is MJ-4.
        QVERIFY(Gui::choose(roll(), QStringLiteral("cmbSekPel"), QStringLiteral("2")));
        QCOMPARE(gridColumn(grid(roll()), 1), QStringList({"MJ-3", "MJ-4"}));
        QVERIFY(Gui::doubleClickRow(grid(roll()), 1));
        QCOMPARE(label(roll(), QStringLiteral("lblNama")), QStringLiteral("Dkn.DEBORA"));
        QVERIFY(Gui::choose(roll(), QStringLiteral("cmbStatus"), QStringLiteral("U: Sudah Dua Periode")));
        QVERIFY(click(roll(), QStringLiteral("Update")));
        // After "Update", the name label returns to its placeholder and "Update" stays disabled
        // until another row is chosen.
        QCOMPARE(label(roll(), QStringLiteral("lblNama")), QStringLiteral("Pnt./Dkn."));
        QVERIFY(!enabled(roll(), QStringLiteral("Update")));
        // Row 0 is MJ-3, which is marked absent.
        QVERIFY(Gui::doubleClickRow(grid(roll()), 0));
        QVERIFY(Gui::choose(roll(), QStringLiteral("cmbStatus"), QStringLiteral("N: Tidak Masuk")));
        QVERIFY(click(roll(), QStringLiteral("Update")));
        // Five members, one absent (N) and one who has already served two periods (U): 3 are
        // counted present (5 − 1 − 1), 4 may vote (everyone but the absent one) and 3 may be
        // elected (the U member is also left out).
        QCOMPARE(counters(), QStringList({"5 Orang", "3 Orang", "1 Orang", "1 Orang", "4 Orang", "3 Orang"}));

        // The two filters combine: status U alone gives MJ-4, U in sector 10 gives none, and all
        // statuses in sector 10 gives MJ-5.
        QVERIFY(Gui::choose(roll(), QStringLiteral("cmbFilterStatus"), QStringLiteral("U: Sudah Dua Periode")));
        QCOMPARE(gridColumn(grid(roll()), 1), QStringList({"MJ-4"}));
        QVERIFY(Gui::choose(roll(), QStringLiteral("cmbSekPel"), QStringLiteral("10")));
        QCOMPARE(gridColumn(grid(roll()), 1), QStringList());
        QVERIFY(Gui::choose(roll(), QStringLiteral("cmbFilterStatus"), QStringLiteral("[Semua Status]")));
        QCOMPARE(gridColumn(grid(roll()), 1), QStringList({"MJ-5"}));

        {
            // Locked while only sector 10 is listed; the locked roll below still holds every
            // member.
            Boxes boxes;
            boxes.confirm(kLockQuestion, true)
                .information(QStringLiteral("Data Absensi Kehadiran No.Voting : 100000 sudah di kunci (Locked). Data tidak "
                                            "dapat diubah. SELAMAT PEMILIHAN PHMJ. TUHAN YESUS MEMBERKATI"));
            QVERIFY(click(roll(), QStringLiteral("Locked !")));
            VERIFY_BOXES(boxes);
        }
        // Members who were never marked are locked with Y.
        QCOMPARE(lockedRoll(), QStringLiteral("MJ-1:Y,MJ-2:Y,MJ-3:N,MJ-4:U,MJ-5:Y"));
        // After locking, the working roll is emptied, so the figures and the grid reset.
        QCOMPARE(counters(), QStringList(6, QStringLiteral("0 Orang")));
        QCOMPARE(gridColumn(grid(roll()), 1), QStringList());
        {
            Boxes boxes;
            // A locked election is still open, so a second transfer is refused.
            boxes.error(Election::kStillOpen);
            QVERIFY(click(roll(), QStringLiteral("Transfer Data Majelis")));
            VERIFY_BOXES(boxes);
        }
    }

    // "Reset Default" asks first; "Tidak" keeps the marks.
    void resetDefaultAsks()
    {
        roll()->showModal();
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data Majelis berhasil di transfer"));
            QVERIFY(click(roll(), QStringLiteral("Transfer Data Majelis")));
        }
        QVERIFY(Gui::doubleClickRow(grid(roll()), 0));
        QVERIFY(Gui::choose(roll(), QStringLiteral("cmbStatus"), QStringLiteral("N: Tidak Masuk")));
        QVERIFY(click(roll(), QStringLiteral("Update")));
        // First "Tidak", then "Ya": only the yes answer clears the absent mark, taking the absent
        // count from 1 to 0.
        for (const bool yes : {false, true}) {
            Boxes boxes;
            boxes.confirm(QStringLiteral("Apakah anda yakin mau RESET DEFAULT ?"), yes);
            QVERIFY(click(roll(), QStringLiteral("Reset Default")));
            VERIFY_BOXES(boxes);
            QCOMPARE(label(roll(), QStringLiteral("MajelisTidakHadir")), yes ? QStringLiteral("0 Orang")
                                                                               : QStringLiteral("1 Orang"));
        }
    }

    // The whole election: two booths, monitoring, counting, submit, close.
    void wholeElection()
    {
        // Two booths, each on its own DataModule named for it, act as separate workstations
        // sharing one database.
        Booth a(QStringLiteral("booth-a"));
        Booth b(QStringLiteral("booth-b"));

        // No election yet: nothing to search, nothing to choose.
        a.window.showModal();
        // No election is locked yet, so the booth offers no search, no candidates and no "Pilih".
        QVERIFY(a.window.findChild<QLineEdit *>(QStringLiteral("txtNama"))->isReadOnly());
        QCOMPARE(grid(&a.window)->rowCount(), 0);
        QVERIFY(!enabled(&a.window, QStringLiteral("Pilih")));
        a.window.close();

        roll()->showModal();
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data Majelis berhasil di transfer"));
            QVERIFY(click(roll(), QStringLiteral("Transfer Data Majelis")));
            // Row 4 is MJ-5, marked as having served two periods, so it can vote but cannot be
            // elected.
            QVERIFY(Gui::doubleClickRow(grid(roll()), 4));
            QVERIFY(Gui::choose(roll(), QStringLiteral("cmbStatus"), QStringLiteral("U: Sudah Dua Periode")));
            QVERIFY(click(roll(), QStringLiteral("Update")));
            boxes.confirm(kLockQuestion, true).information();
            QVERIFY(click(roll(), QStringLiteral("Locked !")));
            VERIFY_BOXES(boxes);
        }
        roll()->close();

        monitoring()->showModal();
        // The monitoring screen shows the locked election's number and polls every 500 ms.
        QCOMPARE(label(monitoring(), QStringLiteral("NoValidasi")), QStringLiteral("100000"));
        QVERIFY(monitoring()->isPolling());
        QCOMPARE(monitoring()->pollInterval(), 500);
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Berhasil"));
            QVERIFY(click(monitoring(), QStringLiteral("OK")));   // the first office, KETUA I
            VERIFY_BOXES(boxes);
        }
        // The opened office appears on the monitor only after the next poll.
        monitoring()->tick();
        QCOMPARE(label(monitoring(), QStringLiteral("lblJabatan")), QStringLiteral("KETUA I"));
        QCOMPARE(label(monitoring(), QStringLiteral("lblProgress")), QStringLiteral("0 %"));
        // 5 voters, 4 electable (MJ-5 excluded), none absent and 1 who has served two periods.
        QCOMPARE((QStringList{label(monitoring(), "JumlahPemilih"), label(monitoring(), "JumlahDipilih"),
                              label(monitoring(), "JumlahTidakMasuk"), label(monitoring(), "Jumlah2Periode")}),
                 QStringList({"5", "4", "0", "1"}));

        a.window.showModal();
        b.window.showModal();
        // The booths poll every 20 seconds, far less often than the monitor.
        QCOMPARE(a.window.pollInterval(), 20000);
        QCOMPARE(label(&b.window, QStringLiteral("lblJabatan")), QStringLiteral("KETUA I"));
        // The candidates are the four electable members; MJ-5 is not offered.
        QCOMPARE(gridColumn(grid(&b.window), 0), QStringList({"MJ-1", "MJ-2", "MJ-3", "MJ-4"}));
        QVERIFY(vote(&a.window, QStringLiteral("AND"), QStringLiteral("Anda Memilih : Pnt.ANDREAS sebagai KETUA I")));
        // The name field is emptied after each ballot.
        QCOMPARE(textOf(&a.window, QStringLiteral("txtNama")), QString());   // ready for the next voter
        QVERIFY(vote(&b.window, QStringLiteral("BERTA"), QStringLiteral("Anda Memilih : Dkn.BERTA sebagai KETUA I")));
        QVERIFY(vote(&b.window, QStringLiteral("ANDREAS"), QStringLiteral("Anda Memilih : Pnt.ANDREAS sebagai KETUA I")));

        monitoring()->tick();
        // Three ballots cast out of five voters: 3 / 5 = 60 %.
        QCOMPARE(label(monitoring(), QStringLiteral("lblProgress")), QStringLiteral("60 %"));

        counting()->showModal();
        QCOMPARE(label(counting(), QStringLiteral("lblJabatan")), QStringLiteral("KETUA I"));
        {
            Boxes boxes;
            boxes.error(Election::kNotCounted);
            // Pressing "Submit" before "Hitung!" is refused with Election::kNotCounted.
            QVERIFY(click(counting(), QStringLiteral("Submit")));
            VERIFY_BOXES(boxes);
        }
        QVERIFY(click(counting(), QStringLiteral("Hitung!")));
        // The count lists each candidate who received votes, with the tally in column 3: two for
        // MJ-1 and one for MJ-2.
        QCOMPARE(gridColumn(grid(counting()), 0), QStringList({"MJ-1", "MJ-2"}));
        QCOMPARE(gridColumn(grid(counting()), 3), QStringList({"2", "1"}));
        {
            Boxes boxes;
            boxes.confirm(QStringLiteral("Apakah anda yakin mau SUBMIT hasil penghitungan suara KETUA I ?"), true)
                .information(QStringLiteral("Berhasil"));
            QVERIFY(click(counting(), QStringLiteral("Submit")));
            VERIFY_BOXES(boxes);
        }
        // A confirmed submit closes the counting window.
        QVERIFY(!counting()->isVisible());
        // The winner, MJ-1, is now marked T on the locked roll; the others keep Y, and MJ-5 keeps
        // U.
        QCOMPARE(lockedRoll(), QStringLiteral("MJ-1:T,MJ-2:Y,MJ-3:Y,MJ-4:Y,MJ-5:U"));

        // Booth A polls and stops offering "Pilih"; booth B has not polled since.
        a.window.tick();
        // After booth A's poll no office is open: "Pilih" is disabled, no office is named, and the
        // elected MJ-1 is no longer among the candidates.
        QVERIFY(!enabled(&a.window, QStringLiteral("Pilih")));
        QCOMPARE(label(&a.window, QStringLiteral("lblJabatan")), QString());
        QCOMPARE(gridColumn(grid(&a.window), 0), QStringList({"MJ-2", "MJ-3", "MJ-4"}));

        // The next office is chosen on the monitor and opened with "OK".
        QVERIFY(Gui::choose(monitoring(), QStringLiteral("cmbJabatan"), QStringLiteral("KETUA II")));
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Berhasil"));
            QVERIFY(click(monitoring(), QStringLiteral("OK")));
        }
        // Booth B has not polled and still shows KETUA I, so its ballot is refused with an error
        // and not recorded; the booth then switches to KETUA II.
        QVERIFY(vote(&b.window, QStringLiteral("BERTA"),
                     QStringLiteral("Maaf...Pemilihan KETUA I sudah ditutup, sekarang pemilihan KETUA II. Pilihan anda "
                                    "tidak dicatat, silakan pilih lagi."),
                     MessageBox::Kind::Error));
        QCOMPARE(label(&b.window, QStringLiteral("lblJabatan")), QStringLiteral("KETUA II"));
        // The repeated ballot counts for KETUA II.
        QVERIFY(vote(&b.window, QStringLiteral("BERTA"), QStringLiteral("Anda Memilih : Dkn.BERTA sebagai KETUA II")));

        // The monitoring screen's share is of the office it showed until this poll.
        monitoring()->tick();
        QCOMPARE(label(monitoring(), QStringLiteral("lblProgress")), QStringLiteral("75 %"));
        QCOMPARE(label(monitoring(), QStringLiteral("lblJabatan")), QStringLiteral("KETUA II"));
        monitoring()->tick();
        QCOMPARE(label(monitoring(), QStringLiteral("lblProgress")), QStringLiteral("25 %"));

        counting()->showModal();
        QCOMPARE(label(counting(), QStringLiteral("lblJabatan")), QStringLiteral("KETUA II"));
        QVERIFY(click(counting(), QStringLiteral("Hitung!")));
        // Only BERTA received a vote for KETUA II.
        QCOMPARE(gridColumn(grid(counting()), 2), QStringList({"BERTA"}));
        {
            Boxes boxes;
            boxes.confirm(QStringLiteral("Apakah anda yakin mau tutup e-voting ?"), true)
                .information(QStringLiteral("E-Voting sudah DITUTUP"));
            QVERIFY(click(counting(), QStringLiteral("Tutup E-Voting")));
            VERIFY_BOXES(boxes);
        }
        // After confirmed closing, the stored status is Election::kClosed and no office is
        // current.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT status FROM vote_phmj_validasi")).toString(), Election::kClosed);
        QCOMPARE(Election::currentOffice(DM()), QString());
        // Once the election is closed, the counting window empties itself, disables counting and
        // stops polling.
        QCOMPARE(label(counting(), QStringLiteral("NoValidasi")), QString());
        QCOMPARE(grid(counting())->rowCount(), 0);
        QVERIFY(!enabled(counting(), QStringLiteral("Hitung!")));
        QVERIFY(!counting()->isPolling());

        monitoring()->close();
        // Reopened after closing, the monitor neither polls nor offers "OK", and its figures are
        // blank.
        monitoring()->showModal();
        QVERIFY(!monitoring()->isPolling());
        QVERIFY(!enabled(monitoring(), QStringLiteral("OK")));
        QCOMPARE(label(monitoring(), QStringLiteral("lblProgress")), QStringLiteral("0 %"));
        QCOMPARE(label(monitoring(), QStringLiteral("JumlahPemilih")), QString());
    }

    // A poll that fails shows no box and leaves the figures as they were.
    void failedPollIsSkipped()
    {
        // Sets up a locked election with an open office through the core API instead of the
        // windows, so this test needs no clicks.
        const Election::Transferred t = Election::transfer(DM());
        Election::lock(DM(), t.staging);
        Election::setOffice(DM(), QStringLiteral("KETUA I"));
        monitoring()->showModal();
        monitoring()->tick();
        QCOMPARE(label(monitoring(), QStringLiteral("JumlahPemilih")), QStringLiteral("5"));

        Election::setOffice(DM(), QStringLiteral("KETUA II"));
        // From here on, every statement that mentions the vote_phmj tables is made to fail.
        DM().setFaultInjection([](const QString &sql) { return sql.contains(QStringLiteral("vote_phmj")); });
        // No box is queued, so showing any box fails the test.
        Boxes boxes;   // any box fails the test
        monitoring()->tick();
        QCOMPARE(label(monitoring(), QStringLiteral("JumlahPemilih")), QStringLiteral("5"));
        QCOMPARE(label(monitoring(), QStringLiteral("lblJabatan")), QStringLiteral("KETUA I"));
        QVERIFY(boxes.shown().isEmpty());
    }
};

// QTEST_MAIN supplies main(); the moc include compiles the meta-object code for the class defined
// in this file.
QTEST_MAIN(TestElectionWindows)
#include "test_electionwindows.moc"
