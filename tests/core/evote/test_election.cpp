// The council-executive election: the attendance roll and its counters, the lock that
// opens one election, ballots checked when cast, the count of the open election only,
// submitting a result and closing.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/SchemaUpdater.h"
#include "core/evote/Election.h"
#include "support/ElectionFixture.h"
#include "support/TestDb.h"

#include <QTest>
#include <latch>

namespace {

using ElectionFixture::addMember;
using ElectionFixture::lockedRoll;

// Name of the scratch database; useFresh builds it once, and twoWorkstationsLockingAtOnce opens
// its extra connections on the same name, so both workstations see one set of tables.
const QString kDatabase = QStringLiteral("t_evote_election");

// Four members in two sectors.
void addCouncil()
{
    // Members are added as MJ-1 to MJ-4 in this order, and openWith and counters give the i-th
    // status letter to MJ-(i+1), so this numbering is what ties a status string such as "YNUY" to
    // members. The last argument puts two members in each of sectors 1 and 2.
    addMember(QStringLiteral("MJ-1"), QStringLiteral("Pnt"), QStringLiteral("ANDREAS"), 1);
    addMember(QStringLiteral("MJ-2"), QStringLiteral("Dkn"), QStringLiteral("BERTA"), 1);
    addMember(QStringLiteral("MJ-3"), QStringLiteral("Pnt"), QStringLiteral("CORNELIS"), 2);
    addMember(QStringLiteral("MJ-4"), QStringLiteral("Dkn"), QStringLiteral("DEBORA"), 2);
}

QString scalarText(const QString &sql)
{
    return TestDb::scalar(sql).toString();
}

QString ballots()
{
    return scalarText(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(jabatan,'/',nimp,'/',IFNULL(no_validasi,'-')) "
                                     "ORDER BY id),'') FROM vote_phmj_pemilihan"));
}

// "nimp=jml" of the count, top to bottom.
QString counted(const QString &office)
{
    // Fills the query through showCount and walks it from first to eof. Three counted members read
    // as "MJ-1=2 MJ-3=2 MJ-4=1", and a count with no rows gives the empty string.
    Query rows(DM());
    Election::showCount(DM(), rows, office);
    QStringList lines;
    for (rows.first(); !rows.eof(); rows.next())
        lines << rows.str(QStringLiteral("nimp")) + QLatin1Char('=') + rows.str(QStringLiteral("jml"));
    return lines.join(QLatin1Char(' '));
}

QString candidates(const QString &name = {})
{
    // Same walk over showCandidates. The default empty name applies no name filter, and "DEB"
    // narrows the list to matching members.
    Query rows(DM());
    Election::showCandidates(DM(), rows, name);
    QStringList nimps;
    for (rows.first(); !rows.eof(); rows.next())
        nimps << rows.str(QStringLiteral("nimp"));
    return nimps.join(QLatin1Char(' '));
}

// The council transferred with `statuses` (one letter per member, in nimp order) and locked.
qint64 openWith(const QString &statuses)
{
    // Transfer has to come first, because lock takes the staging that transfer returned. Statuses
    // are set in between, so "YNUY" sets MJ-2 to N and MJ-3 to U. Members beyond the string keep
    // the Y that transfer gives them.
    const Election::Transferred t = Election::transfer(DM());
    for (int i = 0; i < statuses.size(); ++i)
        Election::setStatus(DM(), QStringLiteral("MJ-%1").arg(i + 1), statuses.mid(i, 1));
    return Election::lock(DM(), t.staging);
}

}

class TestElection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        // Fixing the clock makes the lock store a known vote date, which lockCopiesTheWholeRoll
        // reads back as 2026-03-01.
        Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    }

    void init()
    {
        // Clearing runs before each test function and each data row. Clearing number_series lets
        // every lock start again at 100000, which twoWorkstationsLockingAtOnce expects even though
        // earlier tests have already locked 100000 and 100001.
        TestDb::clear({"vote_phmj_validasi", "vote_phmj_validasi_detail", "vote_phmj_urutan", "vote_phmj_pemilihan",
                       "vote_phmj_validasi_detail_temp", "number_series", "majelis", "detail_kk"});
        addCouncil();
    }

    void counters_data()
    {
        QTest::addColumn<QString>("statuses");
        QTest::addColumn<QList<int>>("expected");   // total, Y, N, U, voters (Y+U), candidates (Y)
        QTest::newRow("all present") << "YYYY" << QList<int>{4, 4, 0, 0, 4, 4};
        // Worked row: "YNUY" gives Y=2 (MJ-1, MJ-4), N=1, U=1, voters = Y+U = 3 and candidates = Y
        // = 2, out of a total of 4.
        QTest::newRow("one of each") << "YNUY" << QList<int>{4, 2, 1, 1, 3, 2};
        QTest::newRow("two terms vote only") << "UUNN" << QList<int>{4, 0, 2, 2, 2, 0};
    }

    void counters()
    {
        QFETCH(QString, statuses);
        QFETCH(QList<int>, expected);
        // transfer reports how many members it copied onto the roll, which is all four of the
        // council.
        QCOMPARE(Election::transfer(DM()).members, 4);
        for (int i = 0; i < statuses.size(); ++i)
            Election::setStatus(DM(), QStringLiteral("MJ-%1").arg(i + 1), statuses.mid(i, 1));
        const Election::Counters c = Election::counters(DM());
        QCOMPARE((QList<int>{c.total, c.present, c.absent, c.twoTerms, c.voters(), c.candidates()}), expected);

        // After "UUNN", present is 0; resetDefault puts every member back to present, so present
        // reads 4 again.
        Election::resetDefault(DM());
        QCOMPARE(Election::counters(DM()).present, 4);
    }

    // The grid shows one sector; the lock still copies every member, numbered from 100000.
    // The next election waits until this one is closed, then gets the next number.
    void lockCopiesTheWholeRoll()
    {
        const Election::Transferred t = Election::transfer(DM());
        Election::setStatus(DM(), QStringLiteral("MJ-3"), Election::kAbsent);
        Query grid(DM());
        // The grid filter (sector 2, status N, name "corn") leaves only MJ-3. The lock below must
        // ignore that filter and copy all four members.
        Election::showRoll(grid, {2, Election::kAbsent, QStringLiteral("corn")});
        QCOMPARE(grid.recordCount(), 1);

        QCOMPARE(Election::lock(DM(), t.staging), qint64(100000));
        QCOMPARE(lockedRoll(100000), QStringLiteral("MJ-1:Y,MJ-2:Y,MJ-3:N,MJ-4:Y"));
        // The lock writes one election row with status Open and the date from the fixed clock.
        QCOMPARE(scalarText(QStringLiteral("SELECT CONCAT(status,' ',tgl_vote) FROM vote_phmj_validasi")),
                 QStringLiteral("Open 2026-03-01"));
        QCOMPARE(Election::openElection(DM()), qint64(100000));

        // While an election is open, both a new transfer and a second lock are refused with the
        // same kStillOpen text.
        QCOMPARE(TestDb::refusal([] { Election::transfer(DM()); }), Election::kStillOpen);
        QCOMPARE(TestDb::refusal([&] { Election::lock(DM(), t.staging); }), Election::kStillOpen);

        Election::close(DM(), 100000);
        QCOMPARE(Election::openElection(DM()), qint64(0));
        // Once the first election is closed, openElection returns 0 and the next lock takes the
        // next number, 100001.
        QCOMPARE(openWith(QStringLiteral("YYYY")), qint64(100001));
    }

    void lockRefusesALostOrEmptyRoll()
    {
        // The roll was never transferred on this connection.
        QCOMPARE(TestDb::refusal([] { Election::lock(DM(), StagedLines::stagedNow(DM(), Election::roll())); }),
                 QStringLiteral("Maaf...Data Absensi Kehadiran masih kosong! Klik \"Transfer Data Majelis\" dahulu"));

        const Election::Transferred t = Election::transfer(DM());
        // The staging from the transfer above is kept across a disconnect and reconnect. lock has
        // to refuse it, and the check on openElection proves no election was opened.
        DM().disconnectDatabase();
        QVERIFY(DM().connectDatabase());
        QCOMPARE(TestDb::refusal([&] { Election::lock(DM(), t.staging); }),
                 QStringLiteral("Maaf...Koneksi ke database sempat terputus, daftar hadir yang belum disimpan ikut hilang. "
                                "Transfer ulang data majelis dan tandai kehadirannya, lalu simpan lagi."));
        QCOMPARE(Election::openElection(DM()), qint64(0));
    }

    // Both have transferred their own roll when both lock: one election opens.
    void twoWorkstationsLockingAtOnce()
    {
        // Both threads must finish their transfer before either locks. Without this wait, one
        // thread could lock first, and the other's transfer, not its lock, would get kStillOpen.
        std::latch transferred(2);
        QStringList refusals(2);
        QList<qint64> numbers(2);
        // atOnce runs the body on two connections to kDatabase and returns one error text per run,
        // empty when the run raised none. Each run writes only its own slot n of refusals and
        // numbers.
        const QStringList errors = TestDb::atOnce(2, kDatabase, [&](DataModule &dm, int n) {
            const Election::Transferred t = Election::transfer(dm);
            transferred.arrive_and_wait();
            refusals[n] = TestDb::refusal([&] { numbers[n] = Election::lock(dm, t.staging); });
        });
        QCOMPARE(errors, QStringList({QString(), QString()}));
        QStringList sorted = refusals;
        sorted.sort();
        // Sorting makes the check independent of which thread won: exactly one lock succeeded
        // (empty refusal) and the other got kStillOpen.
        QCOMPARE(sorted, QStringList({QString(), Election::kStillOpen}));
        QCOMPARE(scalarText(QStringLiteral("SELECT GROUP_CONCAT(no_validasi) FROM vote_phmj_validasi")),
                 QStringLiteral("100000"));
        // The winner's number is found through the index of its empty refusal, and only one
        // election row exists, numbered 100000.
        QCOMPARE(numbers[refusals.indexOf(QString())], qint64(100000));
        QCOMPARE(lockedRoll(100000), QStringLiteral("MJ-1:Y,MJ-2:Y,MJ-3:Y,MJ-4:Y"));
    }

    // Ballots of an earlier election, and those stored before ballots recorded their
    // election, are in neither the count nor the turnout.
    void earlierBallotsNotCounted()
    {
        const qint64 first = openWith(QStringLiteral("YYYY"));
        Election::setOffice(DM(), QStringLiteral("KETUA I"));
        Election::castBallot(DM(), QStringLiteral("MJ-1"), QStringLiteral("KETUA I"));
        // Two ballots for MJ-1 in the first election, then a raw ballot with no election number.
        // Neither kind may show in the second election's count.
        Election::castBallot(DM(), QStringLiteral("MJ-1"), QStringLiteral("KETUA I"));
        Election::close(DM(), first);
        TestDb::exec(QStringLiteral("INSERT INTO vote_phmj_pemilihan(nimp,pnt_dkn,nama_gabung,jabatan) "
                                    "VALUES ('MJ-1','Pnt','ANDREAS','KETUA I')"));

        openWith(QStringLiteral("YNUY"));
        Election::setOffice(DM(), QStringLiteral("KETUA I"));
        QCOMPARE(counted(QStringLiteral("KETUA I")), QString());
        // castBallot returns the member's display name, the prefix from addMember joined to the
        // name with a dot.
        QCOMPARE(Election::castBallot(DM(), QStringLiteral("MJ-4"), QStringLiteral("KETUA I")), QStringLiteral("Dkn.DEBORA"));
        QCOMPARE(counted(QStringLiteral("KETUA I")), QStringLiteral("MJ-4=1"));

        const Election::Turnout t = Election::turnout(DM(), QStringLiteral("KETUA I"));
        // With "YNUY": voters 3, candidates 2, absent 1, two-terms 1, and only MJ-4's single
        // ballot counted. So percentText(1, 3) gives 33.33 %.
        QCOMPARE((QList<int>{t.roll.voters(), t.roll.candidates(), t.roll.absent, t.roll.twoTerms, t.ballots}),
                 (QList<int>{3, 2, 1, 1, 1}));
        QCOMPARE(t.office, QStringLiteral("KETUA I"));
        QCOMPARE(Election::percentText(t.ballots, t.roll.voters()), QStringLiteral("33.33 %"));
    }

    void refusedBallots_data()
    {
        QTest::addColumn<QString>("nimp");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("message");
        QTest::newRow("office switched") << "MJ-1" << "KETUA I"
                                         << "Maaf...Pemilihan KETUA I sudah ditutup, sekarang pemilihan KETUA II. "
                                            "Pilihan anda tidak dicatat, silakan pilih lagi.";
        QTest::newRow("elected") << "MJ-2" << "KETUA II"
                                 << "Maaf...Dkn.BERTA tidak dapat dipilih sebagai KETUA II. Pilihan anda tidak dicatat, "
                                    "silakan pilih calon yang lain.";
        QTest::newRow("two terms") << "MJ-3" << "KETUA II"
                                   << "Maaf...Pnt.CORNELIS tidak dapat dipilih sebagai KETUA II. Pilihan anda tidak "
                                      "dicatat, silakan pilih calon yang lain.";
        QTest::newRow("not on the roll") << "MJ-9" << "KETUA II"
                                         << "Maaf...MJ-9 tidak dapat dipilih sebagai KETUA II. Pilihan anda tidak "
                                            "dicatat, silakan pilih calon yang lain.";
    }

    // KETUA I was voted and submitted (MJ-2 elected); KETUA II is open now.
    void refusedBallots()
    {
        QFETCH(QString, nimp);
        QFETCH(QString, office);
        QFETCH(QString, message);
        const qint64 election = openWith(QStringLiteral("YYUY"));
        Election::setOffice(DM(), QStringLiteral("KETUA I"));
        Election::castBallot(DM(), QStringLiteral("MJ-2"), QStringLiteral("KETUA I"));
        Election::submit(DM(), election, QStringLiteral("KETUA I"), QStringLiteral("MJ-2"));
        Election::setOffice(DM(), QStringLiteral("KETUA II"));
        // Snapshot of every ballot row, so the check after the refusal proves nothing was written.
        const QString before = ballots();

        QCOMPARE(TestDb::refusal([&] { Election::castBallot(DM(), nimp, office); }), message);
        QCOMPARE(ballots(), before);
    }

    void noBallotWithoutOfficeOrElection()
    {
        const qint64 election = openWith(QStringLiteral("YYYY"));
        // The election is locked but no office has been opened yet, so the ballot is refused.
        QCOMPARE(TestDb::refusal([] { Election::castBallot(DM(), QStringLiteral("MJ-1"), QStringLiteral("KETUA I")); }),
                 QStringLiteral("Maaf...Pemilihan KETUA I sudah ditutup. Pilihan anda tidak dicatat."));
        Election::setOffice(DM(), QStringLiteral("KETUA I"));
        Election::close(DM(), election);
        // Closing the election also clears the current office. After that, both a ballot and a new
        // setOffice are refused, and the empty ballots() shows that no refusal stored a row.
        QCOMPARE(Election::currentOffice(DM()), QString());
        QCOMPARE(TestDb::refusal([] { Election::castBallot(DM(), QStringLiteral("MJ-1"), QStringLiteral("KETUA I")); }),
                 QStringLiteral("Maaf...Pemilihan PHMJ sudah ditutup. Pilihan anda tidak dicatat."));
        QCOMPARE(TestDb::refusal([] { Election::setOffice(DM(), QStringLiteral("KETUA I")); }),
                 QStringLiteral("Maaf...Tidak ada Pemilihan PHMJ yang statusnya \"Open\""));
        QCOMPARE(ballots(), QString());
    }

    void submitWithoutCountedRowChangesNothing_data()
    {
        QTest::addColumn<QString>("nimp");
        QTest::newRow("nothing selected") << "";
        // Only MJ-1 received a ballot, so both an empty choice and MJ-2 have no counted row to
        // submit.
        QTest::newRow("no ballot for the member") << "MJ-2";
    }

    void submitWithoutCountedRowChangesNothing()
    {
        QFETCH(QString, nimp);
        const qint64 election = openWith(QStringLiteral("YYYY"));
        Election::setOffice(DM(), QStringLiteral("KETUA I"));
        Election::castBallot(DM(), QStringLiteral("MJ-1"), QStringLiteral("KETUA I"));
        QCOMPARE(TestDb::refusal([&] { Election::submit(DM(), election, QStringLiteral("KETUA I"), nimp); }),
                 QStringLiteral("Maaf...Klik \"Hitung!\" lalu pilih calon yang terpilih sebelum \"Submit\""));
        // The refused submit leaves the locked roll and the open office exactly as they were.
        QCOMPARE(lockedRoll(election), QStringLiteral("MJ-1:Y,MJ-2:Y,MJ-3:Y,MJ-4:Y"));
        QCOMPARE(Election::currentOffice(DM()), QStringLiteral("KETUA I"));
    }

    // Two candidates with two ballots each: the one the operator chose is elected, and is
    // no longer a candidate for the next office.
    void tieSubmittedAsChosen()
    {
        const qint64 election = openWith(QStringLiteral("YYYY"));
        Election::setOffice(DM(), QStringLiteral("KETUA I"));
        // MJ-3 and MJ-1 each get two ballots and MJ-4 one. The count lists MJ-1 before MJ-3 even
        // though MJ-3's ballots were cast first.
        for (const char *nimp : {"MJ-3", "MJ-1", "MJ-3", "MJ-1", "MJ-4"})
            Election::castBallot(DM(), QString::fromLatin1(nimp), QStringLiteral("KETUA I"));
        QCOMPARE(counted(QStringLiteral("KETUA I")), QStringLiteral("MJ-1=2 MJ-3=2 MJ-4=1"));

        // The operator's pick, MJ-3, is marked T on the roll. The office closes, and MJ-3 drops
        // out of the candidates, with and without a name filter.
        Election::submit(DM(), election, QStringLiteral("KETUA I"), QStringLiteral("MJ-3"));
        QCOMPARE(lockedRoll(election), QStringLiteral("MJ-1:Y,MJ-2:Y,MJ-3:T,MJ-4:Y"));
        QCOMPARE(Election::currentOffice(DM()), QString());
        QCOMPARE(candidates(), QStringLiteral("MJ-1 MJ-2 MJ-4"));
        QCOMPARE(candidates(QStringLiteral("DEB")), QStringLiteral("MJ-4"));
    }

    // The counting window read KETUA I when it opened; KETUA II was opened since.
    void submitLeavesAnotherOfficeOpen()
    {
        const qint64 election = openWith(QStringLiteral("YYYY"));
        Election::setOffice(DM(), QStringLiteral("KETUA I"));
        Election::castBallot(DM(), QStringLiteral("MJ-1"), QStringLiteral("KETUA I"));
        Election::setOffice(DM(), QStringLiteral("KETUA II"));
        Election::submit(DM(), election, QStringLiteral("KETUA I"), QStringLiteral("MJ-1"));
        QCOMPARE(Election::currentOffice(DM()), QStringLiteral("KETUA II"));
        QCOMPARE(lockedRoll(election), QStringLiteral("MJ-1:T,MJ-2:Y,MJ-3:Y,MJ-4:Y"));

        Election::close(DM(), election);
        // After close, a late submit for the same election is refused because no election is Open.
        QCOMPARE(TestDb::refusal([&] { Election::submit(DM(), election, QStringLiteral("KETUA I"), QStringLiteral("MJ-1")); }),
                 QStringLiteral("Maaf...Tidak ada Pemilihan PHMJ yang statusnya \"Open\""));
    }

    void percentText_data()
    {
        QTest::addColumn<int>("ballots");
        QTest::addColumn<int>("voters");
        QTest::addColumn<QString>("text");
        // Zero voters gives "0 %" rather than a division by zero. 2/3 rounds to 66.67, 1/8 shows
        // one decimal as 12.5, and 3/3 shows no decimals as 100.
        QTest::newRow("no voters") << 0 << 0 << "0 %";
        QTest::newRow("none yet") << 0 << 7 << "0 %";
        QTest::newRow("two decimals") << 2 << 3 << "66.67 %";
        QTest::newRow("one decimal") << 1 << 8 << "12.5 %";
        QTest::newRow("whole") << 3 << 3 << "100 %";
    }

    void percentText()
    {
        QFETCH(int, ballots);
        QFETCH(int, voters);
        QFETCH(QString, text);
        QCOMPARE(Election::percentText(ballots, voters), text);
    }

    // A database from before ballots recorded their election gets the column, its old
    // ballots kept without one, and ends up with the ballot table of a new install.
    void updateAddsTheBallotsElection()
    {
        auto columns = [] {
            // Builds the table's shape as one string: column names and types in position order,
            // then '|', then index.column pairs in index order.
            return scalarText(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(column_name,' ',column_type) ORDER BY "
                                             "ordinal_position) FROM information_schema.columns WHERE "
                                             "table_schema=DATABASE() AND table_name='vote_phmj_pemilihan'"))
                   + QLatin1Char('|')
                   + scalarText(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(index_name,'.',column_name) ORDER BY "
                                               "index_name,seq_in_index) FROM information_schema.statistics WHERE "
                                               "table_schema=DATABASE() AND table_name='vote_phmj_pemilihan'"));
        };
        // The shape of a fresh install is taken before the table is cut back, so the update's
        // result can be compared with it.
        const QString fresh = columns();
        // MariaDB refuses ALTER on a system-versioned table unless this session setting allows it.
        TestDb::exec(QStringLiteral("SET SESSION system_versioning_alter_history = KEEP"));   // the table keeps its history
        TestDb::exec(QStringLiteral("ALTER TABLE vote_phmj_pemilihan DROP INDEX idx_vote_pemilihan_validasi, "
                                    "DROP COLUMN no_validasi"));
        // as deployed at version 3, before the step (4) that adds the column
        TestDb::exec(QStringLiteral("DELETE FROM schema_version"));
        // Recording version 3 makes ensure run every step after it, including the step that adds
        // the column back.
        TestDb::exec(QStringLiteral("INSERT INTO schema_version VALUES (3, NOW())"));
        // An old ballot with no election column. After the update it must survive with no
        // election, which shows as "-".
        TestDb::exec(QStringLiteral("INSERT INTO vote_phmj_pemilihan(nimp,jabatan) VALUES ('MJ-1','KETUA I')"));
        SchemaUpdater::ensure(DM().database());
        QCOMPARE(columns(), fresh);
        QCOMPARE(ballots(), QStringLiteral("KETUA I/MJ-1/-"));
    }
};

QTEST_GUILESS_MAIN(TestElection)
#include "test_election.moc"
