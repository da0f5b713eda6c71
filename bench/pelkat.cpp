// The daily PELKAT classification against the old way (one autocommitted update per
// member), on the same generated members in the same run, for three starting points:
// an ordinary day (nothing to change), the first day of a year (everyone who crossed an
// age boundary changes) and members without any group (everyone changes). Each way
// starts from the same state; "differ" counts members the two ways classify differently,
// and "one statement" is the server's own cost of the same writes (a single UPDATE that
// copies the result, nothing sent per member): the floor for any client.
//   bench_pelkat [--members 100000] [--seed 1] [--fast-server] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/shell/Pelkat.h"
#include "data/Connection.h"
#include "data/Generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <functional>
#include <cstdio>

namespace {

// The classification as one statement per member, each committed on its own.
void perMember()
{
    Query q(DM());
    q.add(QStringLiteral("select nij,sex,nikah,year(curdate())-year(tgl_lahir) as umur from detail_kk"))
        .add(QStringLiteral("order by id"));
    q.open();
    Query u(DM());
    for (q.first(); !q.eof(); q.next()) {
        const QString group = Pelkat::groupFor(q.integer(QStringLiteral("umur")), q.str(QStringLiteral("nikah")),
                                               q.str(QStringLiteral("sex")));
        if (group.isEmpty())
            continue;
        u.clear();
        u.add(QStringLiteral("update detail_kk set pelkat=:pe")).add(QStringLiteral("where nij=:ni"));
        u.bind(QStringLiteral("pe"), group);
        u.bind(QStringLiteral("ni"), q.str(QStringLiteral("nij")));
        u.exec();
    }
}

// The server clears old row versions in the background after a large update: wait for
// that, so that no timed run pays for the preparation before it.
void settle()
{
    try {
        DM().execute(QStringLiteral("SET GLOBAL innodb_max_purge_lag_wait=0"));
    } catch (const DbError &) {
        QThread::sleep(5);   // an account without the right to wait: give it time
    }
}

// The groups as a classification on some day of last year left them: the first login
// of a new year finds everyone who crossed an age boundary.
void groupsOfLastYear()
{
    DM().execute(QStringLiteral("SET timestamp = UNIX_TIMESTAMP(CURDATE() - INTERVAL 1 YEAR)"));
    Pelkat::reclassifyAll(DM());
    DM().execute(QStringLiteral("SET timestamp = DEFAULT"));
}

struct Scenario
{
    const char *name;
    std::function<void()> prepare;
};

template<class F>
double seconds(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the daily PELKAT classification."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("members"), QStringLiteral("Members to generate (100000)."), QStringLiteral("n"),
         QStringLiteral("100000")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated data (1)."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("reuse"), QStringLiteral("Use the members already in the database; generate none.")},
        {QStringLiteral("fast-server"),
         QStringLiteral("Private server that does not flush every commit to disk (as the tests run it).")},
    });
    BenchConnection::addOptions(parser, QStringLiteral("bench_pelkat"));
    parser.process(app);

    const bool reuse = parser.isSet(QStringLiteral("reuse"));
    const bool durable = !parser.isSet(QStringLiteral("fast-server"));
    BenchConnection connection;
    if (!connection.start(parser, BenchConnection::Fallback::TemporaryServer, durable, !reuse))
        return 1;

    try {
        if (!reuse) {
            BenchData::Options options;
            options.members = parser.value(QStringLiteral("members")).toInt();
            options.seed = parser.value(QStringLiteral("seed")).toUInt();
            BenchData::RegistryCounts counts;
            const double generated = seconds([&] { counts = BenchData::Generator(options).registry(); });
            std::printf("generated %d families, %d members in %.1f s\n", counts.families, counts.members, generated);
        }
        QSqlQuery count = DM().execute(QStringLiteral("SELECT COUNT(*) FROM detail_kk"));
        count.next();
        std::printf("\n%lld members           one update per member    batched   ratio   changed   differ  "
                    "one statement\n",
                    count.value(0).toLongLong());

        const Scenario scenarios[] = {
            {"ordinary day         ", [] { Pelkat::reclassifyAll(DM()); }},
            {"first day of the year", groupsOfLastYear},
            {"no member has a group", [] { DM().execute(QStringLiteral("UPDATE detail_kk SET pelkat=NULL")); }},
        };
        bool same = true;
        for (const Scenario &scenario : scenarios) {
            scenario.prepare();
            settle();
            int changed = 0;
            const double batched = seconds([&] { changed = Pelkat::reclassifyAll(DM()); });
            DM().execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS bench_pelkat_expected"));
            DM().execute(QStringLiteral("CREATE TEMPORARY TABLE bench_pelkat_expected AS SELECT id, pelkat FROM detail_kk"));

            // the server's own cost of writing the same result: one statement, no client
            scenario.prepare();
            settle();
            const double floor = seconds([] {
                DM().execute(QStringLiteral("UPDATE detail_kk d JOIN bench_pelkat_expected e ON e.id = d.id "
                                            "SET d.pelkat = e.pelkat"));
            });

            scenario.prepare();
            settle();
            const double single = seconds([] { perMember(); });
            QSqlQuery differ = DM().execute(QStringLiteral(
                "SELECT COUNT(*) FROM detail_kk d JOIN bench_pelkat_expected e ON e.id = d.id "
                "WHERE NOT (BINARY d.pelkat <=> BINARY e.pelkat)"));
            differ.next();
            const qint64 differences = differ.value(0).toLongLong();
            same = same && differences == 0;
            std::printf("  %s  %18.2f s  %7.2f s  %5.0fx  %8d  %7lld  %10.2f s\n", scenario.name, single, batched,
                        single / batched, changed, differences, floor);
            std::fflush(stdout);
        }
        return same ? 0 : 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
