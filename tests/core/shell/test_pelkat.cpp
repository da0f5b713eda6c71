// The daily PELKAT classification: the rule table with every boundary, and the batched
// run over the members (unchanged cases, missing birth dates, the deceased, failures).
#include "core/DataModule.h"
#include "core/shell/Pelkat.h"
#include "support/TestDb.h"

#include <QDate>
#include <QSqlQuery>
#include <QTest>

namespace {

// Birth date of someone `age` calendar years old by the server's year.
QDate bornYearsAgo(int age)
{
    // June 15 of the server's year minus age: with server year Y, age 30 gives June 15 of Y - 30.
    // Using the server's year keeps the test in step with the clock the run itself reads.
    return QDate(TestDb::scalar(QStringLiteral("SELECT YEAR(CURDATE())")).toInt() - age, 6, 15);
}

void addMember(const QString &nij, const QVariant &born, const QString &nikah, const QString &sex,
               const QString &sts = QStringLiteral("Hidup"), const QString &pelkat = QStringLiteral("LAMA"))
{
    // Every member shares one nik; nij tells them apart for pelkatOf().
    DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,tgl_lahir,nikah,sex,sts_hidup,pelkat) "
                                "VALUES ('NK-10000',:nij,:tl,:nk,:sx,:st,:pk)"),
                 {{":nij", nij}, {":tl", born}, {":nk", nikah}, {":sx", sex}, {":st", sts}, {":pk", pelkat}});
}

QString pelkatOf(const QString &nij)
{
    QSqlQuery q = DM().execute(QStringLiteral("SELECT pelkat FROM detail_kk WHERE nij=:n"), {{":n", nij}});
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

}

class TestPelkat : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(TestDb::useFresh(QStringLiteral("t_pelkat"))); }
    void init() { TestDb::clear({QStringLiteral("detail_kk")}); }
    // Removes the fault hook after each test so a failing test cannot leave it for the next.
    void cleanup() { DM().setFaultInjection({}); }

    void rule_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("nikah");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("group");   // empty: unchanged

        QTest::newRow("born this year") << 0 << "BELUM" << "Pria" << "PA";
        // Up to 12 the group is PA whatever the marriage and sex; a negative age from a future
        // birth date falls there too.
        QTest::newRow("12 married") << 12 << "SUDAH" << "Wanita" << "PA";
        QTest::newRow("future birth date") << -3 << "" << "" << "PA";
        QTest::newRow("13") << 13 << "SUDAH" << "Pria" << "PT";
        QTest::newRow("17") << 17 << "" << "" << "PT";
        // From 18 to 45 a single member is GP; a married man is PKB and a married woman PKP.
        QTest::newRow("18 single") << 18 << "BELUM" << "Pria" << "GP";
        QTest::newRow("18 married man") << 18 << "SUDAH" << "Pria" << "PKB";
        QTest::newRow("30 single") << 30 << "BELUM" << "Wanita" << "GP";
        QTest::newRow("30 married woman") << 30 << "SUDAH" << "Wanita" << "PKP";
        QTest::newRow("35 married man") << 35 << "SUDAH" << "Pria" << "PKB";
        QTest::newRow("35 single") << 35 << "BELUM" << "Pria" << "GP";
        // Marriage and sex are matched exactly as "SUDAH" and "Pria"/"Wanita"; an empty or
        // lower-case value gives no group in these ages, and the member keeps what it has.
        QTest::newRow("25 marriage empty") << 25 << "" << "Pria" << "";
        QTest::newRow("25 marriage lower case") << 25 << "sudah" << "Pria" << "";
        QTest::newRow("25 married, sex unknown") << 25 << "SUDAH" << "" << "";
        QTest::newRow("25 married, sex lower case") << 25 << "SUDAH" << "wanita" << "";
        QTest::newRow("36 single") << 36 << "BELUM" << "Pria" << "GP";
        QTest::newRow("36 married woman") << 36 << "SUDAH" << "Wanita" << "PKP";
        QTest::newRow("40 single") << 40 << "BELUM" << "Wanita" << "GP";
        QTest::newRow("45 single") << 45 << "BELUM" << "Pria" << "GP";
        // From 45 an empty marriage is no longer a bar.
        QTest::newRow("45 marriage empty") << 45 << "" << "Pria" << "PKB";
        // From 46 a single member goes by sex: PKB for a man, PKP for a woman.
        QTest::newRow("46 single") << 46 << "BELUM" << "Pria" << "PKB";
        QTest::newRow("50 single woman") << 50 << "BELUM" << "Wanita" << "PKP";
        QTest::newRow("59 married man") << 59 << "SUDAH" << "Pria" << "PKB";
        QTest::newRow("59 sex unknown") << 59 << "SUDAH" << "X" << "";
        // From 60 every member is PKLU, whatever the marriage or sex.
        QTest::newRow("60") << 60 << "BELUM" << "Wanita" << "PKLU";
        QTest::newRow("95 sex unknown") << 95 << "" << "" << "PKLU";
    }

    void rule()
    {
        QFETCH(int, age);
        QFETCH(QString, nikah);
        QFETCH(QString, sex);
        QFETCH(QString, group);
        QCOMPARE(Pelkat::groupFor(age, nikah, sex), group);
    }

    // The run takes the age from the server's year and writes only what a rule decides.
    void runClassifiesEveryMember()
    {
        addMember(QStringLiteral("NJ-1"), bornYearsAgo(30), QStringLiteral("BELUM"), QStringLiteral("Pria"));
        addMember(QStringLiteral("NJ-2"), bornYearsAgo(30), QStringLiteral("SUDAH"), QStringLiteral("Wanita"));
        // A null date of type QDate; the run takes it as age 0, giving PA.
        addMember(QStringLiteral("NJ-3"), QVariant(QMetaType(QMetaType::QDate)), QStringLiteral("SUDAH"),
                  QStringLiteral("Pria"));   // no birth date: age 0
        addMember(QStringLiteral("NJ-4"), bornYearsAgo(25), QString(), QStringLiteral("Pria"));
        // The deceased are classified too: 70 gives PKLU.
        addMember(QStringLiteral("NJ-5"), bornYearsAgo(70), QStringLiteral("SUDAH"), QStringLiteral("Pria"),
                  QStringLiteral("Meninggal"));
        addMember(QStringLiteral("NJ-6"), QDate(bornYearsAgo(1).year(), 12, 31), QStringLiteral("BELUM"),
                  QStringLiteral("Wanita"));   // born in last December: 1 by calendar years
        addMember(QStringLiteral("NJ-7"), bornYearsAgo(15), QStringLiteral("BELUM"), QStringLiteral("Pria"),
                  QStringLiteral("Hidup"), QStringLiteral("PT"));   // already right
        addMember(QStringLiteral("NJ-8"), bornYearsAgo(50), QStringLiteral("BELUM"), QStringLiteral("Wanita"),
                  QStringLiteral("Attestasi"), QString());

        QList<QPair<int, int>> calls;
        // Batches of 3 over 8 members; the callback records each (done, total) pair reported.
        const int changed = Pelkat::reclassifyAll(DM(), [&](int done, int total) { calls.append({done, total}); }, 3);

        QCOMPARE(pelkatOf(QStringLiteral("NJ-1")), QStringLiteral("GP"));
        QCOMPARE(pelkatOf(QStringLiteral("NJ-2")), QStringLiteral("PKP"));
        QCOMPARE(pelkatOf(QStringLiteral("NJ-3")), QStringLiteral("PA"));
        QCOMPARE(pelkatOf(QStringLiteral("NJ-4")), QStringLiteral("LAMA"));   // no rule: kept
        QCOMPARE(pelkatOf(QStringLiteral("NJ-5")), QStringLiteral("PKLU"));
        QCOMPARE(pelkatOf(QStringLiteral("NJ-6")), QStringLiteral("PA"));
        QCOMPARE(pelkatOf(QStringLiteral("NJ-7")), QStringLiteral("PT"));
        QCOMPARE(pelkatOf(QStringLiteral("NJ-8")), QStringLiteral("PKP"));
        // NJ-4 has no rule and NJ-7 was already PT; the other 6 are written.
        QCOMPARE(changed, 6);
        // One report before the first batch and one after each batch of 3: 3, 6, then 8 after a
        // last batch of 2.
        const QList<QPair<int, int>> expected = {{0, 8}, {3, 8}, {6, 8}, {8, 8}};
        QCOMPARE(calls, expected);

        // the next day's run finds nothing to change
        QCOMPARE(Pelkat::reclassifyAll(DM(), {}, 3), 0);
    }

    void noMembersNoProgress()
    {
        bool called = false;
        // With no members the callback is never called, not even with (0, 0).
        QCOMPARE(Pelkat::reclassifyAll(DM(), [&](int, int) { called = true; }), 0);
        QVERIFY(!called);
    }

    // A failing batch stops the run; the batches before it stay written.
    void failureKeepsCommittedBatches()
    {
        // Six 5-year-olds, all PA by the rule, written in three batches of 2.
        for (int i = 0; i < 6; ++i)
            addMember(QStringLiteral("NJ-%1").arg(i), bornYearsAgo(5), QStringLiteral("BELUM"), QStringLiteral("Pria"));
        int updates = 0;
        // The hook fails the second "update detail_kk" statement; the counts below, 2 PA and 4
        // LAMA, hold when the first batch stays committed and the run stops there.
        DM().setFaultInjection([&](const QString &sql) {
            return sql.startsWith(QLatin1String("update detail_kk")) && ++updates == 2;
        });
        QVERIFY_THROWS_EXCEPTION(DbError, Pelkat::reclassifyAll(DM(), {}, 2));
        DM().setFaultInjection({});
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM detail_kk WHERE pelkat='PA'")).toInt(), 2);
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM detail_kk WHERE pelkat='LAMA'")).toInt(), 4);
    }
};

QTEST_GUILESS_MAIN(TestPelkat)
#include "test_pelkat.moc"
