// The dashboard's figures: living members per PELKAT group and sector, and this month's
// offerings per day.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "gui/shell/Dashboard.h"
#include "support/StallProxy.h"
#include "support/TestDb.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLegendMarker>
#include <QPieSeries>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using Points = QList<QPair<QString, double>>;

namespace {

QChart *chartOf(const Dashboard &d, int chart)
{
    auto *view = d.findChild<QChartView *>(QStringLiteral("Chart%1").arg(chart));
    return view ? view->chart() : nullptr;
}

// The name a user reads in the legend: the pie's series, or the first bar set.
QString seriesName(const Dashboard &d, int chart)
{
    const QList<QAbstractSeries *> series = chartOf(d, chart)->series();
    if (series.isEmpty())
        return {};
    if (auto *bars = qobject_cast<QBarSeries *>(series.first()))
        return bars->barSets().isEmpty() ? QString() : bars->barSets().first()->label();
    return series.first()->name();
}

void pick(Dashboard &d, int view)
{
    auto *box = d.findChild<QComboBox *>(QStringLiteral("ViewChart"));
    box->setCurrentIndex(view);
    emit box->activated(view);
}

}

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
        QVERIFY(!d.saysNoData(1));   // not read yet
        d.refreshNow();
        QCOMPARE(d.points(1), (Points{{"1", 170}, {"15", 80}}));
        QVERIFY(!d.saysNoData(1));
        QCOMPARE(d.monthLabel(), QStringLiteral("*Bulan : Maret 2020"));

        // back to the sector view: the month text stays
        view->setCurrentIndex(5);
        emit view->activated(5);
        d.refreshNow();
        QCOMPARE(d.monthLabel(), QStringLiteral("*Bulan : Maret 2020"));

        // a month without services: the chart says there is nothing, the label is still set
        Clock::setFixed(QDateTime(QDate(2020, 5, 2), QTime(10, 0)));
        view->setCurrentIndex(0);
        emit view->activated(0);
        d.refreshNow();
        QVERIFY(d.points(1).isEmpty());
        QVERIFY(d.saysNoData(1));
        QCOMPARE(d.monthLabel(), QStringLiteral("*Bulan : Mei 2020"));
        QVERIFY(!d.saysNoData(0));   // the pie has its members
        Clock::setFixed(QDateTime(QDate(2020, 3, 18), QTime(10, 0)));
    }

    void membersChartsLabelled()
    {
        Dashboard d;
        QSignalSpy refreshed(&d, &Dashboard::refreshed);
        d.start();
        d.refreshNow();
        QCOMPARE(refreshed.size(), 2);   // the pie and the sector chart each stamp the header
        QCOMPARE(refreshed.last().at(0).toTime(), QTime(10, 0));
        QCOMPARE(chartOf(d, 0)->title(), QStringLiteral("Jumlah Jemaat Berdasarkan Pelayanan Kategorial"));
        QCOMPARE(seriesName(d, 0), QStringLiteral("Pelkat"));
        auto *pie = qobject_cast<QPieSeries *>(chartOf(d, 0)->series().first());
        QVERIFY(pie);
        QCOMPARE(pie->slices().first()->label(), QStringLiteral("2"));   // the value on the slice
        QCOMPARE(chartOf(d, 0)->legend()->markers(pie).first()->label(), QStringLiteral("PA 66,7%"));
        QCOMPARE(chartOf(d, 6)->title(), QStringLiteral("Jumlah Jemaat Berdasarkan Sektor Pelayanan"));
        QCOMPARE(seriesName(d, 6), QStringLiteral("Sektor"));
        QCOMPARE(chartOf(d, 6)->axes(Qt::Horizontal).first()->titleText(), QStringLiteral("Sektor Pelayanan"));
        QCOMPARE(d.findChild<QComboBox *>(QStringLiteral("ViewChart"))->currentText(),
                 QStringLiteral("Jumlah Jemaat SekPel"));
    }

    // Each kind of service: this month's total of all its services per day, by day number.
    void collectionCharts_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("insert");   // one service with :k, :t and :v (the part that varies)
        QTest::addColumn<double>("extra");     // what the other columns of one service add

        QTest::newRow("sunday")
            << 0 << "Jumlah Persembahan Ibadah Minggu Bulanan"
            << "insert into ibadah_minggu(kode,tgl,kantong_rutin,kantong_pembangunan,persepuluhan,syukur,sbu) "
               "values (:k,:t,:v,1,2,3,4)"
            << 10.0;
        QTest::newRow("sector") << 1 << "Jumlah Persembahan Ibadah Sektor Bulanan"
                                << "insert into ibadah_sektor(kode,tgl,kolekte,syukur) values (:k,:t,:v,10)" << 10.0;
        QTest::newRow("thanksgiving") << 2 << "Jumlah Persembahan Ibadah Syukur Bulanan"
                                      << "insert into ibadah_syukur(kode,tgl,kolekte,syukur) values (:k,:t,:v,10)" << 10.0;
        QTest::newRow("categorial")
            << 3 << "Jumlah Persembahan Ibadah PelKat Bulanan"
            << "insert into ibadah_pelkat(kode,tgl,total_kolekte,total_syukur) values (:k,:t,:v,10)" << 10.0;
        QTest::newRow("church holiday")
            << 4 << "Jumlah Persembahan Ibadah Hari Raya Gerejawi Bulanan"
            << "insert into ibadah_hariraya_gerejawi(kode,tgl,kantong_rutin,kantong_pembangunan,persepuluhan,syukur,sbu) "
               "values (:k,:t,:v,1,2,3,4)"
            << 10.0;
    }

    void collectionCharts()
    {
        QFETCH(int, view);
        QFETCH(QString, title);
        QFETCH(QString, insert);
        QFETCH(double, extra);
        // February 2021: two services on the 3rd, one on the last day; none around it count
        const QList<QPair<QDate, int>> services = {{QDate(2021, 1, 31), 900}, {QDate(2021, 2, 3), 100},
                                                   {QDate(2021, 2, 3), 50},   {QDate(2021, 2, 28), 70},
                                                   {QDate(2021, 3, 1), 900}};
        int n = 0;
        for (const auto &[date, value] : services)
            DM().execute(insert, {{":k", QStringLiteral("X-%1").arg(++n)}, {":t", date}, {":v", value}});
        Clock::setFixed(QDateTime(QDate(2021, 2, 10), QTime(9, 0)));

        Dashboard d;
        d.start();
        pick(d, view);
        QVERIFY(d.isChartVisible(view + 1));
        for (int other = 1; other <= 6; ++other)
            QCOMPARE(d.isChartVisible(other), other == view + 1);
        d.refreshNow();
        QCOMPARE(d.points(view + 1), (Points{{"3", 150 + 2 * extra}, {"28", 70 + extra}}));
        QCOMPARE(d.monthLabel(), QStringLiteral("*Bulan : Februari 2021"));
        QCOMPARE(chartOf(d, view + 1)->title(), title);
        QCOMPARE(seriesName(d, view + 1), QStringLiteral("Kolekte"));
        Clock::setFixed(QDateTime(QDate(2020, 3, 18), QTime(10, 0)));
    }

    void monthNames()
    {
        QStringList names;
        for (int m = 1; m <= 12; ++m)
            names << Dashboard::monthName(m);
        QCOMPARE(names, (QStringList{"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus",
                                     "September", "Oktober", "November", "Desember"}));
    }

    // A tick while the server is away is skipped without a box; the next one works.
    void failedTickIsSkipped()
    {
        Dashboard d;
        d.start();
        const DbSettings settings = DM().settings();
        DbSettings away = settings;
        QTemporaryDir nowhere;
        away.socket = nowhere.filePath(QStringLiteral("mysql.sock"));   // no server listens there
        DM().configure(away);
        d.refreshNow();   // a message box here would fail the test (none is expected)
        pick(d, 0);
        d.refreshNow();
        DM().configure(settings);
        QVERIFY(DM().connectDatabase());
        QVERIFY(d.points(0).isEmpty());
        QVERIFY(!d.saysNoData(0));   // not read is not "no data"
        QCOMPARE(d.monthLabel(), QStringLiteral("*Bulan : Maret 2020"));   // set before the statement
        d.refreshNow();
        QCOMPARE(d.points(0).size(), 2);
    }

    // The server stops answering while the dashboard runs: its ticks never hold the window
    // (the charts read on a connection and in a thread of their own), the charts keep their
    // last figures, and once the server answers again they show what changed meanwhile.
    void silentServerNeverHoldsTheWindow()
    {
        const DbSettings settings = DM().settings();
        StallProxy proxy(TestDb::socketPath());
        QVERIFY(proxy.isListening());
        DM().configure(proxy.settings(settings.name));
        auto restore = qScopeGuard([&] {
            DM().configure(settings);
            DM().connectDatabase();
        });
        QVERIFY(DM().connectDatabase());

        Dashboard d;
        d.start();
        const Points before{{"PA", 2}, {"PT", 1}};
        QTRY_COMPARE_WITH_TIMEOUT(d.points(0), before, 5000);

        proxy.stall();
        // The event loop keeps turning: a 20 ms timer is never late by more than a blink,
        // through the first read that waits out its timeout and the ticks after it.
        QElapsedTimer clock, sinceLast;
        QTimer beat;
        qint64 longestGap = 0;
        QObject::connect(&beat, &QTimer::timeout, [&] {
            longestGap = qMax(longestGap, sinceLast.restart());
        });
        clock.start();
        sinceLast.start();
        beat.start(20);
        while (clock.elapsed() < 7000)
            QTest::qWait(20);
        beat.stop();
        QVERIFY2(longestGap < 500, qPrintable(QStringLiteral("the window stood still for %1 ms").arg(longestGap)));
        QCOMPARE(d.points(0), before);

        proxy.resume();
        DM().execute(QStringLiteral("insert into detail_kk(nij,nik,pelkat,sekpel,sts_hidup) "
                                    "values ('NJ-10003.10000','NK-10003','PT',4,'Hidup')"));
        auto removeMember = qScopeGuard([] { DM().execute(QStringLiteral("delete from detail_kk where nij='NJ-10003.10000'")); });
        // after the charts' rest (a minute at most)
        QTRY_COMPARE_WITH_TIMEOUT(d.points(0), (Points{{"PA", 2}, {"PT", 2}}), 70000);
    }
};

QTEST_MAIN(TestDashboard)
#include "test_dashboard.moc"
