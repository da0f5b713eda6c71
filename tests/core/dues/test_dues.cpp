// Dues receipts without a window: periods, amounts in words, numbering, the whole family,
// notes that survive, lines of members since deleted, and nothing half-written.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Session.h"
#include "core/dues/Dues.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

// The same name is given to useFresh and to TestDb::atOnce, so the concurrent connections open
// this test's database.
const QString kDatabase = QStringLiteral("t_dues");

QString rows(const QString &sql)
{
    return TestDb::scalar(sql).toString();
}

// kAuto asks save() for a new number. The period is 2025-2026 and the payment date is 1 Dec 2026.
// With no note, a re-save keeps whatever note is stored, as noteSurvivesResaves checks.
Dues::Receipt receipt(const QString &number = Dues::kAuto, std::optional<QString> note = std::nullopt)
{
    return {number, QStringLiteral("2025-2026"), QDate(2026, 12, 1), std::move(note)};
}

// A new receipt of the members with the amount each.
Dues::Saved pay(DataModule &dm, const QStringList &nijs, const QString &amount = Dues::kDefaultAmount)
{
    // The staging comes from stageStored before any member is staged, and the same value is handed
    // to save().
    const StagedLines::Staging staging = Dues::stageStored(dm, Dues::kAuto);
    for (const QString &nij : nijs)
        Dues::stageMember(dm, nij, amount);
    return Dues::save(dm, receipt(), staging);
}

QString lines()
{
    // The result is one "nij=rounded amount" entry per line in id order, so tests can see both the
    // order the lines were written and their amounts.
    return rows(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(nij,'=',ROUND(nominal)) ORDER BY id) FROM mpag_detail"));
}

}

class TestDues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        Session::setUserName(QStringLiteral("bendahara"));
        // The fixed date supplies the "05122026" at the end of every receipt number, and
        // "bendahara" is what lands in mpag.username.
        Clock::setFixed(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
    }

    void init()
    {
        // Seed data: family NK-10000 in sector 4 has three living members (YOHANES, MARIA, RUT),
        // the deceased PETRUS and LUKAS with 'Attestasi'. TOMAS lives alone in NK-10001, sector 2.
        TestDb::clear({"mpag", "mpag_detail", "detail_kk", "number_series"});
        TestDb::exec(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sekpel,sts_hidup) VALUES "
                                    "('NK-10000','NJ-10000.10000','YOHANES',4,'Hidup'),"
                                    "('NK-10000','NJ-10000.10001','MARIA',4,'Hidup'),"
                                    "('NK-10000','NJ-10000.10002','PETRUS',4,'Meninggal'),"
                                    "('NK-10000','NJ-10000.10003','LUKAS',4,'Attestasi'),"
                                    "('NK-10000','NJ-10000.10004','RUT',4,'Hidup'),"
                                    "('NK-10001','NJ-10001.10000','TOMAS',2,'Hidup')"));
    }

    // Fault injection is cleared after every test, so a failure inside
    // failureBetweenHeaderAndLines cannot break the next test.
    void cleanup() { DM().setFaultInjection({}); }

    void periods_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("count");
        // Periods are named from the current year: December 2026 ends at 2026-2027, giving 8
        // periods (2019 through 2026), while January 2027 already ends at 2027-2028 (9 periods).
        QTest::newRow("December 2026") << QDate(2026, 12, 13) << "2026-2027" << 8;
        QTest::newRow("January 2027") << QDate(2027, 1, 1) << "2027-2028" << 9;
        // A clock before 2019 still yields the first period alone, never an empty list.
        QTest::newRow("a clock before the first") << QDate(2015, 6, 1) << "2019-2020" << 1;
    }
    void periods()
    {
        QFETCH(QDate, today);
        QFETCH(QString, last);
        QFETCH(int, count);
        const QStringList list = Dues::periods(today);
        QCOMPARE(list.first(), QStringLiteral("2019-2020"));
        QCOMPARE(list.last(), last);
        QCOMPARE(list.size(), count);
        QCOMPARE(Dues::currentPeriod(today), last);
    }

    void amountInWords_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("words");
        // Zero produces an empty string, not a word for zero.
        QTest::newRow("0") << qint64(0) << "";
        QTest::newRow("21") << qint64(21) << "dua puluh satu";
        // A lone thousand becomes "seribu", but only when the thousands group is exactly 1: 101000
        // reads "seratus satu ribu".
        QTest::newRow("1001") << qint64(1001) << "seribu satu";
        QTest::newRow("2000") << qint64(2000) << "dua ribu";
        QTest::newRow("11000") << qint64(11000) << "sebelas ribu";
        QTest::newRow("150000") << qint64(150000) << "seratus lima puluh ribu";
        QTest::newRow("1000000") << qint64(1000000) << "satu juta";
        QTest::newRow("101000") << qint64(101000) << "seratus satu ribu";
        QTest::newRow("999999999") << qint64(999999999)
                                   << "sembilan ratus sembilan puluh sembilan juta sembilan ratus sembilan puluh "
                                      "sembilan ribu sembilan ratus sembilan puluh sembilan";
        // Empty groups are skipped: 2000000000015 has zero billions, millions and thousands,
        // leaving "dua trilyun lima belas".
        QTest::newRow("2 trillion 15") << qint64(2000000000015) << "dua trilyun lima belas";
    }
    void amountInWords()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, words);
        QCOMPARE(Dues::amountInWords(amount), words);
    }

    // The first receipt is 1000000; the sequence runs on across periods and days, and a
    // deleted receipt's number is not given again.
    void numbers()
    {
        const Dues::Saved first = pay(DM(), {"NJ-10001.10000"});
        QVERIFY(first.created);
        QCOMPARE(first.number, QStringLiteral("1000000/MPUK-DLV/2025-2026/05122026"));
        // A receipt of an older period is inserted directly with sequence 1000007. The next pay
        // therefore gets 1000008, showing the sequence follows the highest stored number across
        // periods.
        TestDb::exec(QStringLiteral("INSERT INTO mpag(no_kwitansi,periode) VALUES ('1000007/MPUK-DLV/2019-2020/01012020','2019-2020')"));
        Dues::remove(DM(), pay(DM(), {"NJ-10001.10000"}).number);
        // 1000008 was removed, yet the next number is 1000009, so a deleted number is not reused.
        QCOMPARE(pay(DM(), {"NJ-10001.10000"}).number, QStringLiteral("1000009/MPUK-DLV/2025-2026/05122026"));
        // One line at the default amount gives a total of 50000. keterangan stays empty because
        // receipt() passes no note.
        QCOMPARE(rows("SELECT CONCAT_WS('|',periode,tgl_bayar,ROUND(total_nominal),username,keterangan) "
                      "FROM mpag WHERE no_kwitansi LIKE '1000000/%'"),
                 QStringLiteral("2025-2026|2026-12-01|50000|bendahara|"));
    }

    void twoWorkstationsAtOnce()
    {
        const QStringList errors = TestDb::atOnce(3, kDatabase, [](DataModule &dm, int) { pay(dm, {"NJ-10001.10000"}); });
        // QStringList(3) holds three empty strings: none of the three concurrent saves may fail,
        // and their numbers must be distinct and consecutive.
        QCOMPARE(errors, QStringList(3));
        QCOMPARE(rows("SELECT GROUP_CONCAT(LEFT(no_kwitansi,7) ORDER BY no_kwitansi) FROM mpag"),
                 QStringLiteral("1000000,1000001,1000002"));
        QCOMPARE(TestDb::count(QStringLiteral("mpag_detail")), 3);
    }

    // The family added twice lists each living member once, with the amount of the line
    // typed first kept as it was changed.
    void wholeFamilyTwice()
    {
        const StagedLines::Staging staging = Dues::stageStored(DM(), Dues::kAuto);
        // In this test stageMember returns false for a member not yet staged and true for the
        // repeat, whose amount becomes 75000.
        QVERIFY(!Dues::stageMember(DM(), "NJ-10000.10001", "50000"));
        QVERIFY(Dues::stageMember(DM(), "NJ-10000.10001", "75000"));
        // Through MARIA the family adds 2 lines, YOHANES and RUT. MARIA is already staged, and
        // PETRUS (deceased) and LUKAS (Attestasi) are skipped. Going through RUT adds nothing
        // more. The total is 75000 + 50000 + 50000 = 175000.
        QCOMPARE(Dues::stageFamily(DM(), "NJ-10000.10001", "50000"), 2);
        QCOMPARE(Dues::stageFamily(DM(), "NJ-10000.10004", "50000"), 0);
        QCOMPARE(Dues::stagedTotal(DM()), 175000.0);
        Dues::save(DM(), receipt(), staging);
        QCOMPARE(lines(), QStringLiteral("NJ-10000.10001=75000,NJ-10000.10000=50000,NJ-10000.10004=50000"));
        QCOMPARE(rows("SELECT ROUND(total_nominal) FROM mpag"), QStringLiteral("175000"));
    }

    // Cancelled with a reason: the amounts set to 0 and the note given once; later saves
    // without the note window keep it.
    void noteSurvivesResaves()
    {
        const QString number = pay(DM(), {"NJ-10000.10000"}).number;
        StagedLines::Staging staging = Dues::stageStored(DM(), number);
        Dues::stageMember(DM(), "NJ-10000.10000", "0");
        // Re-saving an existing number reports created = false. The line's amount of 0 brings the
        // header total to 0.
        QVERIFY(!Dues::save(DM(), receipt(number, QStringLiteral("Salah tulis nama")), staging).created);
        staging = Dues::stageStored(DM(), number);
        // Passing no note (nullopt) keeps the stored note instead of blanking it.
        Dues::save(DM(), receipt(number), staging);
        QCOMPARE(Dues::note(DM(), number), QStringLiteral("Salah tulis nama"));
        QCOMPARE(rows("SELECT ROUND(total_nominal) FROM mpag"), QStringLiteral("0"));

        // a note typed for a new receipt is stored with it
        staging = Dues::stageStored(DM(), Dues::kAuto);
        Dues::stageMember(DM(), "NJ-10001.10000", "50000");
        const QString second = Dues::save(DM(), receipt(Dues::kAuto, QStringLiteral("Titipan")), staging).number;
        QCOMPARE(Dues::note(DM(), second), QStringLiteral("Titipan"));
    }

    // A member deleted from the register since keeps the line on a re-saved receipt.
    void lineOfDeletedMemberSurvives()
    {
        const QString number = pay(DM(), {"NJ-10000.10000", "NJ-10001.10000"}).number;
        TestDb::exec(QStringLiteral("DELETE FROM detail_kk WHERE nij='NJ-10001.10000'"));
        const StagedLines::Staging staging = Dues::stageStored(DM(), number);
        // The lines are staged from the stored receipt, not from the register, so TOMAS's 50000
        // line is written again after his member row is gone.
        Dues::save(DM(), receipt(number), staging);
        QCOMPARE(lines(), QStringLiteral("NJ-10000.10000=50000,NJ-10001.10000=50000"));
    }

    // The chart's paid counts (kept by triggers) equal the full recount after every kind of
    // change to receipts, their lines and the members on them.
    void paidCountsFollowEveryChange_data()
    {
        // statements ({A}: the first receipt's number), or one of the rules' own changes
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("counts");        // the period's counts afterwards
        // Base case: receipt A holds YOHANES, MARIA, TOMAS and PETRUS, and receipt B holds YOHANES
        // again. Sector 4 counts 3 (YOHANES twice, MARIA once), sector 2 counts TOMAS, and PETRUS
        // is not counted. The counts are lines, not distinct members.
        QTest::newRow("as paid") << QStringList() << "2025-2026:2=1,2025-2026:4=3";
        QTest::newRow("member to another sector") << QStringList{"UPDATE detail_kk SET sekpel=7 WHERE nij='NJ-10000.10000'"}
                                                  << "2025-2026:2=1,2025-2026:4=1,2025-2026:7=2";
        QTest::newRow("member dies") << QStringList{"UPDATE detail_kk SET sts_hidup='Meninggal' WHERE nij='NJ-10000.10000'"}
                                     << "2025-2026:2=1,2025-2026:4=1";
        QTest::newRow("member moved out") << QStringList{"UPDATE detail_kk SET sts_hidup='Attestasi' WHERE nik='NK-10001'"}
                                          << "2025-2026:4=3";
        // PETRUS's line on A starts counting once he is living again, bringing sector 4 to 4.
        QTest::newRow("deceased set living again")
            << QStringList{"UPDATE detail_kk SET sts_hidup='Hidup' WHERE nij='NJ-10000.10002'"}
            << "2025-2026:2=1,2025-2026:4=4";
        QTest::newRow("family deleted") << QStringList{"DELETE FROM detail_kk WHERE nik='NK-10000'"} << "2025-2026:2=1";
        QTest::newRow("number given again")
            << QStringList{"DELETE FROM detail_kk WHERE nij='NJ-10001.10000'",
                           "INSERT INTO detail_kk(nik,nij,sekpel,sts_hidup) VALUES ('NK-10001','NJ-10001.10000',9,'Hidup')"}
            << "2025-2026:4=3,2025-2026:9=1";
        QTest::newRow("receipt cancelled") << QStringList{"UPDATE mpag SET total_nominal=0 WHERE no_kwitansi='{A}'"}
                                           << "2025-2026:4=1";
        QTest::newRow("receipt to another period")
            << QStringList{"UPDATE mpag SET periode='2024-2025' WHERE no_kwitansi='{A}'"}
            << "2024-2025:2=1,2024-2025:4=2,2025-2026:4=1";
        QTest::newRow("receipt deleted") << QStringList{"DELETE FROM mpag WHERE no_kwitansi='{A}'",
                                                        "DELETE FROM mpag_detail WHERE no_kwitansi='{A}'"}
                                         << "2025-2026:4=1";
        QTest::newRow("line to another member")
            << QStringList{"UPDATE mpag_detail SET nij='NJ-10000.10004' WHERE nij='NJ-10001.10000'"}
            << "2025-2026:4=4";
        QTest::newRow("re-saved with a line less") << QStringList{"re-save without MARIA"}
                                                   << "2025-2026:2=1,2025-2026:4=2";
        QTest::newRow("removed") << QStringList{"remove"} << "2025-2026:4=1";
    }
    void paidCountsFollowEveryChange()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, counts);
        // two receipts: YOHANES, MARIA, TOMAS and the deceased PETRUS; YOHANES again
        const QString first = pay(DM(), {"NJ-10000.10000", "NJ-10000.10001", "NJ-10001.10000"}).number;
        TestDb::exec(QStringLiteral("INSERT INTO mpag_detail(no_kwitansi,nij,nominal) VALUES ('%1','NJ-10000.10002',5000)")
                         .arg(first));
        pay(DM(), {"NJ-10000.10000"});
        // change is a copy, so replacing {A} does not alter the test data.
        for (QString change : changes) {
            if (change == QLatin1String("re-save without MARIA")) {
                const StagedLines::Staging staging = Dues::stageStored(DM(), first);
                Dues::unstageMember(DM(), QStringLiteral("NJ-10000.10001"));
                Dues::save(DM(), receipt(first), staging);
            } else if (change == QLatin1String("remove")) {
                Dues::remove(DM(), first);
            } else {
                TestDb::exec(change.replace(QStringLiteral("{A}"), first));
            }
        }

        // Rows with jml 0 are filtered out. Only the non-zero counts are compared, so they must
        // equal a recount that joins receipts, lines and members with the same rules: non-zero
        // total, living member, grouped by period and sector.
        const QString stored = rows("SELECT GROUP_CONCAT(CONCAT(periode,':',sekpel,'=',jml) ORDER BY periode,sekpel) "
                                    "FROM mpag_rekap WHERE jml<>0");
        const QString recount = rows(
            "SELECT GROUP_CONCAT(c ORDER BY c) FROM (SELECT CONCAT(m.periode,':',d.sekpel,'=',COUNT(*)) AS c "
            "FROM mpag m JOIN mpag_detail md ON md.no_kwitansi=m.no_kwitansi JOIN detail_kk d ON d.nij=md.nij "
            "WHERE m.total_nominal<>0 AND d.sts_hidup='Hidup' GROUP BY m.periode,d.sekpel) t");
        QCOMPARE(stored, recount);
        QCOMPARE(stored, counts);
    }

    void refusals_data()
    {
        // "-" skips staging, so save() meets an empty receipt and gives the "no line" refusal.
        QTest::addColumn<QString>("nij");      // "-": nothing staged
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no line") << "-" << "" << "2025-2026" << "Maaf...Data Pembayar masih kosong! Tidak dapat disimpan";
        QTest::newRow("no member") << "" << "50000" << "2025-2026" << "Maaf...NIJ dan Nama tidak boleh kosong";
        QTest::newRow("empty amount") << "NJ-10001.10000" << "" << "2025-2026"
                                      << "Maaf...Isi \"Nominal\" dengan angka, tanpa spasi atau titik ribuan (contoh: "
                                         "1500000 atau 1500000,50)";
        QTest::newRow("period not offered") << "NJ-10001.10000" << "50000" << "2030-2031"
                                            << "Maaf...Pilih \"Periode\" dari daftarnya";
    }
    void refusals()
    {
        QFETCH(QString, nij);
        QFETCH(QString, amount);
        QFETCH(QString, period);
        QFETCH(QString, refusal);
        const StagedLines::Staging staging = Dues::stageStored(DM(), Dues::kAuto);
        QString why;
        if (nij != QLatin1String("-"))
            why = TestDb::refusal([&] { Dues::stageMember(DM(), nij, amount); });
        // save() is tried only when staging raised no refusal. The period is then overridden;
        // 2030-2031 is beyond the list for the fixed 2026 clock.
        if (why.isEmpty()) {
            Dues::Receipt r = receipt();
            r.period = period;
            why = TestDb::refusal([&] { Dues::save(DM(), r, staging); });
        }
        QCOMPARE(why, refusal);
        // A refusal writes no receipt and takes no number from number_series.
        QCOMPARE(TestDb::count(QStringLiteral("mpag")) + TestDb::count(QStringLiteral("number_series")), 0);
    }

    // A failure at the second line leaves no receipt, no line and no number used.
    void failureBetweenHeaderAndLines()
    {
        int inserts = 0;
        DM().setFaultInjection([&](const QString &sql) {
            // The failure hits the second line insert, after the header and the first line are
            // already written. The zero count afterwards shows the whole save, number included,
            // was rolled back.
            return sql.startsWith(QLatin1String("insert into mpag_detail(")) && ++inserts == 2;
        });
        QVERIFY_THROWS_EXCEPTION(DbError, pay(DM(), {"NJ-10000.10000", "NJ-10001.10000"}));
        DM().setFaultInjection({});
        QCOMPARE(TestDb::count(QStringLiteral("mpag")) + TestDb::count(QStringLiteral("mpag_detail"))
                     + TestDb::count(QStringLiteral("number_series")),
                 0);
    }
};

// QTEST_GUILESS_MAIN runs the tests without a widget application, since nothing here opens a
// window.
QTEST_GUILESS_MAIN(TestDues)
#include "test_dues.moc"
