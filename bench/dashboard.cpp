// The main window's dashboard at scale: every chart's statement, as the server measures
// it (profiling), and whole refreshes (statement on the dashboard's own connection, reading, drawing).
//   bench_dashboard [--members 100000] [--years 5] [--ticks 30] [--today dd/MM/yyyy] [--reuse]
//                   [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "data/Connection.h"
#include "data/Generator.h"
#include "core/Query.h"
#include "core/registry/MemberCounts.h"
#include "gui/shell/Dashboard.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {

// A member moved to another sector and back, as the member window saves it: the stored
// counts change, and the query cache holds nothing of them.
void saveMember(int i)
{
    // MemberCounts::lockForWrite and the UPDATE share one transaction, in the order a member save
    // uses. Alternating i gives sector 1, then 2, then 1. The username changes on every call, so
    // every call really modifies row id=1.
    DM().transaction([&] {
        MemberCounts::lockForWrite(DM());
        DM().execute(QStringLiteral("UPDATE detail_kk SET sekpel=:s,username=:u WHERE id=1"),
                     {{":s", 1 + i % 2}, {":u", QString::number(i)}});
    });
}

// The server's own time (ms) of the charts' statements since the last call, from the
// profile of the connection they are read on.
double serverMilliseconds(Dashboard &d)
{
    // Static so it persists between calls: each call sums only profile entries with a higher id
    // than any already seen. The first call in measure merely advances it.
    static qint64 seen = 0;
    double seconds = 0;
    // Profiling is kept per MySQL session, so the profiles have to be read on the dashboard's own
    // read connection, where its statements ran.
    d.onReadConnection([&](DataModule &dm) {
        QSqlQuery q = dm.execute(QStringLiteral("SHOW PROFILES"));
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            const QString sql = q.value(2).toString();
            // SHOW PROFILES rows are Query_ID, Duration in seconds, Query. The profiling
            // housekeeping (SHOW and SET) is left out of the sum.
            if (id > seen && !sql.startsWith(QLatin1String("SHOW")) && !sql.startsWith(QLatin1String("SET")))
                seconds += q.value(1).toDouble();
            // Skipped rows still advance the mark, so they are never looked at again.
            seen = std::max(seen, id);
        }
    });
    return seconds * 1000;
}

void choose(Dashboard &d, int view)
{
    // The combo is found by its object name. setCurrentIndex alone does not emit activated, which
    // is the signal a user's choice sends, so it is emitted by hand.
    auto *combo = d.findChild<QComboBox *>(QStringLiteral("ViewChart"));
    combo->setCurrentIndex(view);
    emit combo->activated(view);
}

struct Figures
{
    // Milliseconds: median and worst of the server's statement time per tick, and median and worst
    // of the whole refresh.
    double serverMedian, serverWorst, tickMedian, tickWorst;
};

// `writeBetween`: another workstation saves a member before every tick, so the server
// cannot answer from its query cache.
Figures measure(Dashboard &d, int ticks, bool writeBetween)
{
    QList<double> server, tick;
    // Discards the profiles of everything before the loop, including the chart's first drawing.
    serverMilliseconds(d);
    for (int i = 0; i < ticks; ++i) {
        if (writeBetween)
            saveMember(i);
        QElapsedTimer clock;
        clock.start();
        // The wall time covers the statement on the dashboard's connection, reading the rows and
        // drawing.
        d.refreshNow();
        tick << clock.nsecsElapsed() / 1e6;
        server << serverMilliseconds(d);
    }
    std::sort(server.begin(), server.end());
    std::sort(tick.begin(), tick.end());
    // Sorted, element ticks/2 is taken as the median: for 30 ticks that is index 15, the upper of
    // the two middle values. The last element is the worst.
    return {server.at(ticks / 2), server.last(), tick.at(ticks / 2), tick.last()};
}

// The register grouped at each tick, as the two charts of the default view read it before
// the stored counts: the server's time of both statements after a member's save.
QPair<double, double> groupedRegister(int ticks)
{
    // Runs on DM()'s connection, not the dashboard's, so profiling is switched on there
    // separately.
    QList<double> times;
    DM().execute(QStringLiteral("SET profiling_history_size=100"));
    DM().execute(QStringLiteral("SET profiling=1"));
    for (int i = 0; i < ticks; ++i) {
        saveMember(i);
        // The per-group count as a join over the register: the older way of getting the pie's
        // figures.
        DM().execute(QStringLiteral("select u.id,u.pelkat,count(d.pelkat) as jml from urutan_pelkat u left join detail_kk d "
                                    "on u.pelkat=d.pelkat where d.sts_hidup='Hidup' group by u.pelkat order by u.id"));
        DM().execute(QStringLiteral("select sekpel,count(sekpel) as jml from detail_kk where sts_hidup='Hidup' "
                                    "group by sekpel order by sekpel"));
        // Nothing runs between the two SELECTs and this statement, so the last two rows listed are
        // taken to be those two SELECTs.
        QSqlQuery q = DM().execute(QStringLiteral("SHOW PROFILES"));
        double seconds = 0;
        int seen = 0;
        QList<double> last;
        while (q.next())
            last << q.value(1).toDouble();
        // Walks back from the newest row and stops after two. With fewer rows it sums what there
        // is.
        for (int k = int(last.size()) - 1; k >= 0 && seen < 2; --k, ++seen)
            seconds += last.at(k);
        times << seconds * 1000;
    }
    DM().execute(QStringLiteral("SET profiling=0"));
    std::sort(times.begin(), times.end());
    // Same median rule as measure: index ticks/2 of the sorted times, and the last as the worst.
    return {times.at(ticks / 2), times.last()};
}

void explain(const QString &sql)
{
    // Columns are read by position (2, 1, 3, 5, 8, 9) under the labels in the format. The
    // positions must match the server's EXPLAIN layout for the labels to be right.
    QSqlQuery q = DM().execute(QStringLiteral("EXPLAIN ") + sql);
    while (q.next())
        std::printf("    %-4s %-8s type=%-6s key=%-28s rows=%s %s\n", qPrintable(q.value(2).toString()),
                    qPrintable(q.value(1).toString()), qPrintable(q.value(3).toString()),
                    qPrintable(q.value(5).toString()), qPrintable(q.value(8).toString()),
                    qPrintable(q.value(9).toString()));
}

}

int main(int argc, char *argv[])
{
    // A caller's own platform choice is respected. Otherwise offscreen lets the widgets be built
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the dashboard's ticks at scale."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("members"), QStringLiteral("Members (100000)."), QStringLiteral("n"), QStringLiteral("100000")},
        {QStringLiteral("years"), QStringLiteral("Years of services (5)."), QStringLiteral("n"), QStringLiteral("5")},
        {QStringLiteral("ticks"), QStringLiteral("Ticks measured per view (30)."), QStringLiteral("n"), QStringLiteral("30")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated data (1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("today"), QStringLiteral("The day the data ends and the dashboard shows (the clock's)."),
         QStringLiteral("dd/MM/yyyy")},
        {QStringLiteral("reuse"), QStringLiteral("Use the data already in the database; generate none.")},
    });
    BenchConnection::addOptions(parser, QStringLiteral("bench_dashboard"));
    parser.process(app);

    if (parser.isSet(QStringLiteral("today"))) {
        // Fixing the clock makes the generated data end on the same day the dashboard shows. The
        // exit code 2 sets a bad argument apart from database failures, which return 1.
        const QDate day = Dates::fromText(parser.value(QStringLiteral("today")));
        if (!day.isValid()) {
            std::fprintf(stderr, "--today wants a date dd/MM/yyyy\n");
            return 2;
        }
        Clock::setFixed(QDateTime(day, QTime(10, 0)));
    }
    const bool reuse = parser.isSet(QStringLiteral("reuse"));
    BenchConnection connection;
    // Not durable: the private server does not flush every commit. The database is dropped and
    // recreated unless --reuse.
    if (!connection.start(parser, BenchConnection::Fallback::TemporaryServer, false, !reuse))
        return 1;
    try {
        if (!reuse) {
            BenchData::Options options;
            options.members = parser.value(QStringLiteral("members")).toInt();
            options.years = parser.value(QStringLiteral("years")).toInt();
            options.seed = parser.value(QStringLiteral("seed")).toUInt();
            options.today = Clock::today();
            BenchData::Generator generator(options);
            const BenchData::RegistryCounts counts = generator.registry();
            // Services come after the register, because the service generator reads the register's
            // people.
            const int services = generator.services().total();
            std::printf("generated %d members in %d families, %d service records\n", counts.members,
                        counts.families, services);
            // Fresh statistics, so the EXPLAIN output below reflects the generated data.
            DM().execute(QStringLiteral("ANALYZE TABLE detail_kk, ibadah_minggu, ibadah_sektor, ibadah_pelkat, "
                                        "ibadah_syukur, ibadah_hariraya_gerejawi"));
        }

        std::printf("plans of the two charts of the default view (stored counts):\n");
        for (const auto &select : {MemberCounts::selectLivingPerGroup, MemberCounts::selectLivingPerSector}) {
            Query chart(DM());
            select(chart);
            // The Query's :sh parameter is written in as the literal 'Hidup', since EXPLAIN runs
            // here as plain text with nothing bound.
            explain(chart.text().replace(QStringLiteral(":sh"), QStringLiteral("'Hidup'")));
        }
        const QDate today = Clock::today();
        // The statement behind the collections-per-day chart, bounded by the first and last day of
        // the current month.
        explain(QStringLiteral("select day(tgl) as dt,sum(kantong_rutin+kantong_pembangunan+persepuluhan+syukur+sbu) "
                               "as kolekte from ibadah_minggu where tgl>='%1' and tgl<='%2' group by dt")
                    .arg(QDate(today.year(), today.month(), 1).toString(Qt::ISODate),
                         QDate(today.year(), today.month(), today.daysInMonth()).toString(Qt::ISODate)));

        Dashboard dashboard;
        dashboard.start();
        const int ticks = parser.value(QStringLiteral("ticks")).toInt();
        // Profiling is turned on in the dashboard's own session, where serverMilliseconds reads
        // it.
        dashboard.onReadConnection([](DataModule &dm) {
            dm.execute(QStringLiteral("SET profiling_history_size=100"));
            dm.execute(QStringLiteral("SET profiling=1"));
        });
        const QStringList views = Dashboard::viewNames();
        std::printf("\nwhat the charts show (%s):\n", qPrintable(Dates::toText(Clock::today())));
        // View -1 stands for the dashboard as started, showing the pie. Chart data is indexed
        // view+1 because index 0 is the pie.
        for (int view = -1; view < views.size(); ++view) {
            if (view >= 0)
                choose(dashboard, view);
            dashboard.refreshNow();
            const QList<QPair<QString, double>> bars = dashboard.points(view + 1);
            double total = 0;
            for (const auto &bar : bars)
                total += bar.second;
            std::printf("%-28s %s\n", view < 0 ? "(pie) Pelkat" : qPrintable(views.at(view)),
                        dashboard.saysNoData(view + 1)
                            ? "no data"
                            : qPrintable(QStringLiteral("%1 points (%2 .. %3), total %4")
                                             .arg(bars.size())
                                             .arg(bars.isEmpty() ? QString() : bars.first().first,
                                                  bars.isEmpty() ? QString() : bars.last().first)
                                             .arg(total, 0, 'f', 0)));
        }
        // The first pass lets the server answer repeated statements from its query cache. The
        // second defeats that with a save before each tick.
        for (bool writeBetween : {false, true}) {
            std::printf(writeBetween ? "\nwith a member saved before every tick (nothing cached):\n"
                                     : "\nnothing saved meanwhile:\n");
            std::printf("%-28s %22s %22s\n", "view (pie + chart)", "server ms median/worst", "tick ms median/worst");
            for (int view = views.size() - 1; view >= 0; --view) {
                choose(dashboard, view);
                // The chart's first drawing after a switch is left out of the timing.
                dashboard.refreshNow();   // first drawing of the chart
                const Figures f = measure(dashboard, ticks, writeBetween);
                std::printf("%-28s %10.2f / %-9.2f %10.2f / %-9.2f\n", qPrintable(views.at(view)), f.serverMedian,
                            f.serverWorst, f.tickMedian, f.tickWorst);
            }
        }
        // Runs after the dashboard passes, with the same tick count, on DM()'s connection.
        const QPair<double, double> grouped = groupedRegister(ticks);
        std::printf("\nthe register grouped instead, a member saved before every tick (the way before the stored counts):\n");
        std::printf("%-28s %10.2f / %-9.2f\n", "pie + sector statements", grouped.first, grouped.second);
        std::printf("target: under 10 ms of database time per tick\n");
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
