// The council's service groups: the deal spreads each office evenly from group 1, a drawing
// replaces the whole division or nothing, and hand placements are checked.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/Council.h"
#include "core/officers/CouncilGroups.h"
#include "support/TestDb.h"

#include <QRandomGenerator>
#include <QTest>

using CouncilGroups::Seat;

namespace {

// Database name for these cases; the concurrent case hands it to TestDb::atOnce.
const QString kDatabase = QStringLiteral("t_officers_councilgroups");

// Builds seats named prefix plus 1 to count in order, such as P1 to P7, with the first field
// taking the same 1-based position.
QList<Seat> seats(const QString &prefix, int count)
{
    QList<Seat> list;
    for (int i = 0; i < count; ++i)
        list << Seat{i + 1, prefix + QString::number(i + 1)};
    return list;
}

// How many seats of those with `prefix` each group got: "3/2/2".
QString perGroup(const QList<Seat> &dealt, const QString &prefix, int groups)
{
    // Counts, for each group from 1, the seats whose name starts with prefix. For example, 7
    // elders in 3 groups give "3/2/2".
    QStringList counts;
    for (int g = 1; g <= groups; ++g)
        counts << QString::number(std::count_if(dealt.begin(), dealt.end(), [&](const Seat &s) {
            return s.group == g && s.nimp.startsWith(prefix);
        }));
    return counts.join(QLatin1Char('/'));
}

void addCouncil(const QString &nimp, const QString &office, const QString &status = Council::kActive)
{
    // Stores a council row with a 'photo' foto, so the tests can tell where assign copies it and
    // divide does not.
    TestDb::exec(QStringLiteral("INSERT INTO majelis(nimp,nij,pnt_dkn,sts_aktif,foto) VALUES ('%1','NJ','%2','%3','photo')")
                     .arg(nimp, office, status));
}

// The division as "nimp:group" in nimp order.
QString division()
{
    // IFNULL turns an empty table into an empty string, so it can be compared with QString().
    return TestDb::scalar(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(nimp,':',grup) ORDER BY nimp),'') "
                                         "FROM majelis_group"))
        .toString();
}

}

class TestCouncilGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        Session::setUserName(QStringLiteral("sekretaris"));
    }

    void init()
    {
        TestDb::clear({"majelis_group", "majelis"});
        // A hook left from an earlier case would make its inserts fail.
        DM().setFaultInjection({});
    }

    void deal_data()
    {
        QTest::addColumn<int>("elders");
        QTest::addColumn<int>("deacons");
        QTest::addColumn<int>("groups");
        QTest::addColumn<QString>("elderSpread");
        QTest::addColumn<QString>("deaconSpread");
        // Elders run 1,2,3,1,2,3,1, giving 3/2/2. Deacons start again at group 1 instead of 2,
        // giving 2/1/1.
        QTest::newRow("3 groups") << 7 << 4 << 3 << "3/2/2" << "2/1/1";
        QTest::newRow("one group") << 5 << 2 << 1 << "5" << "2";
        // Groups beyond the number of members stay at 0.
        QTest::newRow("more groups than members") << 2 << 1 << 4 << "1/1/0/0" << "1/0/0/0";
        QTest::newRow("no deacons") << 4 << 0 << 2 << "2/2" << "0/0";
    }

    // Each office is dealt in turn from group 1, whatever the other office left.
    void deal()
    {
        QFETCH(int, elders);
        QFETCH(int, deacons);
        QFETCH(int, groups);
        const QList<Seat> dealt = CouncilGroups::deal({seats("P", elders), seats("D", deacons)}, groups);
        QCOMPARE(dealt.size(), elders + deacons);
        QTEST(perGroup(dealt, "P", groups), "elderSpread");
        QTEST(perGroup(dealt, "D", groups), "deaconSpread");
        if (elders >= 2) {
            // The first elder goes to group 1 and the second to group 2, or to 1 when there is
            // only one group.
            QCOMPARE(dealt[0], (Seat{1, "P1", 1}));
            QCOMPARE(dealt[1].group, std::min(2, groups));
        }
        if (deacons)
            QCOMPARE(dealt[elders].group, 1);
    }

    // The shuffle changes who goes where, never how many or who.
    void drawShufflesWithinEachOffice()
    {
        // The fixed seed makes the draw repeatable, so the check that the elders' order changed
        // holds for this seed.
        QRandomGenerator random(7);
        const QList<Seat> drawn = CouncilGroups::draw({seats("P", 7), seats("D", 4)}, 3, random);
        QCOMPARE(perGroup(drawn, "P", 3), QStringLiteral("3/2/2"));
        QCOMPARE(perGroup(drawn, "D", 3), QStringLiteral("2/1/1"));
        QStringList names;
        for (const Seat &s : drawn)
            names << s.nimp;
        QVERIFY(names.mid(0, 7) != QStringList({"P1", "P2", "P3", "P4", "P5", "P6", "P7"}));
        names.sort();
        // After sorting, the names are exactly the eleven dealt in, each once.
        QCOMPARE(names, QStringList({"D1", "D2", "D3", "D4", "P1", "P2", "P3", "P4", "P5", "P6", "P7"}));
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << " " << "Maaf...Jumlah Group tidak boleh kosong" << 0;
        QTest::newRow("zero") << "0" << "Maaf...Jumlah Group harus angka 1 atau lebih" << 0;
        QTest::newRow("words") << "tiga" << "Maaf...Jumlah Group harus angka 1 atau lebih" << 0;
        // Spaces around digits are ignored, and the count is 12.
        QTest::newRow("spaces around") << " 12 " << "" << 12;
    }

    void typedNumbers()
    {
        QFETCH(QString, typed);
        int count = 0;
        // On a refusal the assignment never happens, so count stays 0.
        QTEST(TestDb::refusal([&] { count = CouncilGroups::groupCount(typed); }), "refusal");
        QTEST(count, "count");
    }

    // Serving members only, hand placements gone, the user and day recorded.
    void divideReplacesTheWholeDivision()
    {
        addCouncil("MJ-10000-1", Council::kElder);
        addCouncil("MJ-10001-1", Council::kElder);
        addCouncil("MJ-10002-2", Council::kDeacon);
        // The ended deacon must not be seated.
        addCouncil("MJ-10003-2", Council::kDeacon, Council::kEnded);
        CouncilGroups::assign(DM(), "MJ-10000-1", 9);
        // A row for a term no longer in majelis is removed with the rest.
        TestDb::exec("INSERT INTO majelis_group(nimp,grup) VALUES ('MJ-19999-1',5)");   // a term since deleted

        QRandomGenerator random(1);
        // divide returns how many members it seated. With one group all three land in group 1, and
        // the hand placement in group 9 is gone.
        QCOMPARE(CouncilGroups::divide(DM(), 1, random), 3);
        QCOMPARE(division(), QStringLiteral("MJ-10000-1:1,MJ-10001-1:1,MJ-10002-2:1"));
        // divide records the user and the day and gives each row an id, but leaves foto NULL.
        QCOMPARE(TestDb::scalar("SELECT COUNT(*) FROM majelis_group WHERE username='sekretaris' AND lastupdate=CURDATE() "
                                "AND id IS NOT NULL AND foto IS NULL")
                     .toInt(),
                 3);
    }

    // A failure after the old division was emptied leaves it as it was.
    void aFailedDivisionKeepsTheOldOne()
    {
        addCouncil("MJ-10000-1", Council::kElder);
        addCouncil("MJ-10001-1", Council::kElder);
        CouncilGroups::assign(DM(), "MJ-10000-1", 4);
        const QString before = division();
        // Every insert of a placement fails, so the old division has already been emptied when
        // divide stops.
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith(QStringLiteral("insert into majelis_group(")); });
        QRandomGenerator random(1);
        QVERIFY_THROWS_EXCEPTION(DbError, CouncilGroups::divide(DM(), 2, random));
        DM().setFaultInjection({});
        QCOMPARE(division(), before);
    }

    // Two workstations drawing at once: one division, every member once.
    void twoWorkstationsDivideAtOnce()
    {
        // Every third member, starting at 0, is a deacon: 7 deacons and 13 elders.
        for (int i = 0; i < 20; ++i)
            addCouncil(QStringLiteral("MJ-%1-1").arg(10000 + i), i % 3 ? Council::kElder : Council::kDeacon);
        const QStringList errors = TestDb::atOnce(2, kDatabase, [](DataModule &dm, int n) {
            // Worker 0 draws 3 groups and worker 1 draws 4.
            QRandomGenerator random(n);
            CouncilGroups::divide(dm, n + 3, random);
        });
        QCOMPARE(errors, QStringList(2));
        // 20 rows means every member is placed exactly once.
        QCOMPARE(TestDb::count("majelis_group"), 20);
        // one drawing's count of groups, not a mix of both
        const int groups = TestDb::scalar("SELECT COUNT(DISTINCT grup) FROM majelis_group").toInt();
        QVERIFY2(groups == 3 || groups == 4, qPrintable(QString::number(groups)));
    }

    void assignByHand()
    {
        addCouncil("MJ-10000-1", Council::kElder);
        // assign returns true when it adds a placement and false when it moves an existing one, as
        // the group 3 result shows.
        QVERIFY(CouncilGroups::assign(DM(), "MJ-10000-1", 2));
        QVERIFY(!CouncilGroups::assign(DM(), "MJ-10000-1", 3));
        QCOMPARE(division(), QStringLiteral("MJ-10000-1:3"));
        // A hand placement copies the member's photo and records the user.
        QCOMPARE(TestDb::scalar("SELECT CONCAT(" + TestDb::photoOf() + ",'|',username) FROM majelis_group").toString(),
                 QStringLiteral("photo|sekretaris"));
        CouncilGroups::remove(DM(), "MJ-10000-1");
        QCOMPARE(division(), QString());
    }

    void assignRefusals_data()
    {
        QTest::addColumn<QString>("nimp");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("none picked") << "" << 1
                                     << "Maaf...Majelis belum dipilih. Pilih majelis dengan tombol \"...\" di samping NIM";
        // A group below 1 is refused.
        QTest::newRow("group 0") << "MJ-10000-1" << 0 << "Maaf...Isi \"Group Majelis\" dengan angka 1 atau lebih";
        // MJ-19999-1 is never inserted, so it names no stored term.
        QTest::newRow("unknown") << "MJ-19999-1" << 1 << "Maaf...Majelis dengan NIMP MJ-19999-1 tidak ditemukan";
        QTest::newRow("ended") << "MJ-10001-1" << 1
                               << "Maaf...Status majelis ini sudah \"Selesai\", tidak dapat dimasukkan ke Group Majelis";
    }

    void assignRefusals()
    {
        QFETCH(QString, nimp);
        QFETCH(int, group);
        addCouncil("MJ-10000-1", Council::kElder);
        addCouncil("MJ-10001-1", Council::kElder, Council::kEnded);
        QTEST(TestDb::refusal([&] { CouncilGroups::assign(DM(), nimp, group); }), "refusal");
        // Every refusal leaves majelis_group empty.
        QCOMPARE(TestDb::count("majelis_group"), 0);
    }

    void clearAll()
    {
        addCouncil("MJ-10000-1", Council::kElder);
        CouncilGroups::assign(DM(), "MJ-10000-1", 1);
        // clearAll takes every placement, hand-made ones included.
        CouncilGroups::clearAll(DM());
        QCOMPARE(TestDb::count("majelis_group"), 0);
    }
};

// Runs the cases without a GUI application.
QTEST_GUILESS_MAIN(TestCouncilGroups)
#include "test_councilgroups.moc"
