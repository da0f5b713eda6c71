// The dashboard's figures: living members per PELKAT group and sector, and this month's
// offerings per day.
#include "app/Clock.h"
#include "app/DataModule.h"
#include "shell/Dashboard.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QTest>

using Points = QList<QPair<QString, double>>;

class TestDashboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_shell_dashboard")));
        Clock::setFixed(QDateTime(QDate(2020, 3, 18), QTime(10, 0)));
        // PA: 2 living; PT: 1 living + 1 deceased; GP: deceased only; "XX" not a group
        const char *members[][5] = {
            {"NJ-10000.10000", "NK-10000", "PA", "1", "Hidup"}, {"NJ-10000.10001", "NK-10000", "PA", "1", "Hidup"},
            {"NJ-10001.10000", "NK-10001", "PT", "2", "Hidup"}, {"NJ-10001.10001", "NK-10001", "PT", "2", "Meninggal"},
            {"NJ-10002.10000", "NK-10002", "GP", "3", "Meninggal"}, {"NJ-10002.10001", "NK-10002", "XX", "3", "Hidup"}};
        for (const auto &m : members)
            DM().execute(QStringLiteral("insert into detail_kk(nij,nik,pelkat,sekpel,sts_hidup) values (:a,:b,:c,:d,:e)"),
                         {{":a", m[0]}, {":b", m[1]}, {":c", m[2]}, {":d", QString::fromLatin1(m[3]).toInt()}, {":e", m[4]}});
        // Sunday services: two on the 1st, one on the 15th, one last month
        const char *services[][3] = {{"IM-01032020-10000", "2020-03-01", "100"}, {"IM-01032020-10001", "2020-03-01", "50"},
                                     {"IM-15032020-10002", "2020-03-15", "70"}, {"IM-29022020-10003", "2020-02-29", "999"}};
        for (const auto &s : services)
            DM().execute(QStringLiteral("insert into ibadah_minggu(kode,tgl,kantong_rutin,kantong_pembangunan,"
                                        "persepuluhan,syukur,sbu) values (:k,:t,:r,1,2,3,4)"),
                         {{":k", s[0]}, {":t", QDate::fromString(s[1], Qt::ISODate)}, {":r", QString::fromLatin1(s[2]).toInt()}});
    }

    void cleanupTestCase() { Clock::setFixed({}); }

    void pieCountsLivingMembersOfListedGroups()
    {
        Dashboard d;
        d.start();
        d.refreshNow();
        QCOMPARE(d.points(0), (Points{{"PA", 2}, {"PT", 1}}));
        QCOMPARE(d.points(6), (Points{{"1", 2}, {"2", 1}, {"3", 1}}));
        QVERIFY(d.isChartVisible(6));
        QVERIFY(!d.isChartVisible(1));
        QCOMPARE(d.monthLabel(), QStringLiteral("*Status : Hidup"));
    }

    void monthOfSundayOfferings()
    {
        Dashboard d;
        d.start();
        auto *view = d.findChild<QComboBox *>(QStringLiteral("ViewChart"));
        view->setCurrentIndex(0);
        emit view->activated(0);   // the user picks "Ibadah Minggu"
        QVERIFY(d.isChartVisible(1));
        QVERIFY(!d.isChartVisible(6));
        d.refreshNow();
        QCOMPARE(d.points(1), (Points{{"1", 170}, {"15", 80}}));
        QCOMPARE(d.monthLabel(), QStringLiteral("*Bulan : Maret 2020"));

        // back to the sector view: the month text stays
        view->setCurrentIndex(5);
        emit view->activated(5);
        d.refreshNow();
        QCOMPARE(d.monthLabel(), QStringLiteral("*Bulan : Maret 2020"));

        // a month without services: empty chart, label still set
        Clock::setFixed(QDateTime(QDate(2020, 5, 2), QTime(10, 0)));
        view->setCurrentIndex(0);
        emit view->activated(0);
        d.refreshNow();
        QVERIFY(d.points(1).isEmpty());
        QCOMPARE(d.monthLabel(), QStringLiteral("*Bulan : Mei 2020"));
        Clock::setFixed(QDateTime(QDate(2020, 3, 18), QTime(10, 0)));
    }

    // A tick while the server is away is skipped without a box; the next one works.
    void failedTickIsSkipped()
    {
        Dashboard d;
        d.start();
        DM().setFaultInjection([](const QString &) { return true; });
        d.refreshNow();   // a message box here would fail the test (none is expected)
        DM().setFaultInjection({});
        QVERIFY(d.points(0).isEmpty());
        d.refreshNow();
        QCOMPARE(d.points(0).size(), 2);
    }
};

QTEST_MAIN(TestDashboard)
#include "test_dashboard.moc"
