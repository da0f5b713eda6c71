// The random division of the council into service groups: 200 serving council members
// (and their member rows) in a fresh database, divided into 12 groups ten times; each
// run reads the council, deals it and writes the whole division in one transaction.
//   bench_council_groups [--members 200] [--groups 12] [--runs 10] [--seed 1] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/CouncilGroups.h"
#include "data/Connection.h"
#include "data/Generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the random division of the council into groups."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("members"), QStringLiteral("Serving council members (200)."), QStringLiteral("n"),
         QStringLiteral("200")},
        {QStringLiteral("groups"), QStringLiteral("Groups (12)."), QStringLiteral("n"), QStringLiteral("12")},
        {QStringLiteral("runs"), QStringLiteral("Timed divisions (10)."), QStringLiteral("n"), QStringLiteral("10")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the shuffles (1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("fast-server"),
         QStringLiteral("Private server that does not flush every commit to disk (as the tests run it).")},
    });
    BenchConnection::addOptions(parser, QStringLiteral("bench_council_groups"));
    parser.process(app);

    const int members = parser.value(QStringLiteral("members")).toInt();
    const int groups = parser.value(QStringLiteral("groups")).toInt();
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
    BenchConnection connection;
    if (!connection.start(parser, BenchConnection::Fallback::TemporaryServer, !parser.isSet(QStringLiteral("fast-server")),
                          true))
        return 1;

    try {
        Session::setUserName(QStringLiteral("bench"));
        // Each with a photo as the council register keeps them (the division must not carry them along).
        BenchData::addCouncil(members, QByteArray(40 * 1024, 'x'));
        QRandomGenerator random(parser.value(QStringLiteral("seed")).toUInt());

        QList<double> ms;
        int placed = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer t;
            t.start();
            placed = CouncilGroups::divide(DM(), groups, random);
            ms << t.nsecsElapsed() / 1e6;
        }
        QSqlQuery spread = DM().execute(QStringLiteral(
            "SELECT MIN(n), MAX(n) FROM (SELECT COUNT(*) AS n FROM majelis_group GROUP BY grup) g"));
        spread.next();

        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted.size() % 2 ? sorted[sorted.size() / 2]
                                                : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
        std::printf("\ncouncil members  groups  runs  placed  per group  median ms  worst ms\n");
        std::printf("%15d  %6d  %4d  %6d  %4d..%-4d  %9.1f  %8.1f\n", members, groups, runs, placed,
                    spread.value(0).toInt(), spread.value(1).toInt(), median, sorted.last());
        std::printf("\nruns (ms):");
        for (double m : ms)
            std::printf(" %.1f", m);
        std::printf("\n");
        return placed == members ? 0 : 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
