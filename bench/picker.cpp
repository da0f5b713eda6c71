// The member picker as the user types: every keystroke runs the dialog's statement and
// refills its grid. Names of generated living members are typed one character at a time
// (the first characters match the most members); each keystroke is timed as the dialog
// runs it (statement and grid) and the statement alone.
//   bench_picker [--members 100000] [--seed 1] [--names 30] [--photo-kb 0] [--reuse] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "data/Connection.h"
#include "data/Generator.h"
#include "gui/Windows.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/registry/FCariWargaJemaat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {

struct Timings
{
    QList<double> dialog;
    QList<double> statement;
};

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, int(p * values.size())));
}

}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the member picker's search as the user types."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("members"), QStringLiteral("Members to generate (100000)."), QStringLiteral("n"),
         QStringLiteral("100000")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated data (1)."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("names"), QStringLiteral("Names to type (30)."), QStringLiteral("n"), QStringLiteral("30")},
        {QStringLiteral("photo-kb"),
         QStringLiteral("Give every member a photo of this size, as saving with the default photo does (0)."),
         QStringLiteral("kb"), QStringLiteral("0")},
        {QStringLiteral("reuse"), QStringLiteral("Use the members already in the database; generate none.")},
    });
    BenchConnection::addOptions(parser, QStringLiteral("bench_picker"));
    parser.process(app);

    const bool reuse = parser.isSet(QStringLiteral("reuse"));
    BenchConnection connection;
    if (!connection.start(parser, BenchConnection::Fallback::TemporaryServer, true, !reuse))
        return 1;

    try {
        if (!reuse) {
            BenchData::Options options;
            options.members = parser.value(QStringLiteral("members")).toInt();
            options.seed = parser.value(QStringLiteral("seed")).toUInt();
            const BenchData::RegistryCounts counts = BenchData::Generator(options).registry();
            std::printf("generated %d families, %d members\n", counts.families, counts.members);
        }
        const int photoKb = parser.value(QStringLiteral("photo-kb")).toInt();
        if (photoKb > 0)
            DM().execute(QStringLiteral("UPDATE detail_kk SET foto=REPEAT('x', :n)"), {{":n", photoKb * 1024}});
        DM().execute(QStringLiteral("ANALYZE TABLE detail_kk"));
        // A user types ever new texts: no timing may come from the query cache (names that
        // start alike would otherwise be answered from it, and so would the re-run below).
        DM().execute(QStringLiteral("SET SESSION query_cache_type=OFF"));

        QSqlQuery counts = DM().execute(QStringLiteral("SELECT COUNT(*), SUM(sts_hidup='Hidup') FROM detail_kk"));
        counts.next();
        std::printf("%lld members, %lld living\n", counts.value(0).toLongLong(), counts.value(1).toLongLong());

        // Names as a user would type them: living members, in a fixed random order.
        QStringList names;
        QSqlQuery picked = DM().execute(
            QStringLiteral("SELECT nama_gabung FROM detail_kk WHERE sts_hidup='Hidup' ORDER BY RAND(7) LIMIT :n"),
            {{":n", parser.value(QStringLiteral("names")).toInt()}});
        while (picked.next())
            names << picked.value(0).toString();

        // The family search's "..." opens the picker in its mode; the keystrokes are typed
        // while the picker is open.
        auto *search = new FCariWargaJemaat;
        auto *picker = new FCariNIJ;
        Windows::add(search);
        Windows::add(picker);

        constexpr int kLongest = 8;
        Timings byLength[kLongest + 1];
        QList<int> rowsByLength[kLongest + 1];
        QTimer::singleShot(0, picker, [&] {
            Query &shown = *picker->grid()->query();
            for (const QString &name : std::as_const(names)) {
                for (int length = 1; length <= qMin(kLongest, int(name.size())); ++length) {
                    const QString typed = name.left(length);
                    QElapsedTimer t;
                    t.start();
                    picker->setSearchText(typed);
                    byLength[length].dialog << t.nsecsElapsed() / 1e6;
                    rowsByLength[length] << shown.recordCount();

                    t.restart();
                    shown.refresh();
                    byLength[length].statement << t.nsecsElapsed() / 1e6;
                }
            }
            picker->reject();
        });
        picker->pick(search->memberSearch());

        std::printf("\nchars typed   rows (median)   keystroke median / p95 / max (ms)   statement alone median / max (ms)\n");
        double worst = 0;
        for (int length = 1; length <= kLongest; ++length) {
            const Timings &t = byLength[length];
            if (t.dialog.isEmpty())
                continue;
            QList<int> rows = rowsByLength[length];
            std::sort(rows.begin(), rows.end());
            const double max = percentile(t.dialog, 1.0);
            worst = std::max(worst, max);
            std::printf("%11d   %13d   %10.1f / %5.1f / %6.1f          %10.1f / %6.1f\n", length, rows.at(rows.size() / 2),
                        percentile(t.dialog, 0.5), percentile(t.dialog, 0.95), max, percentile(t.statement, 0.5),
                        percentile(t.statement, 1.0));
        }
        std::printf("\nslowest keystroke: %.1f ms\n", worst);
        Windows::destroyAll();
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
