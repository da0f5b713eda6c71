// The member picker as the user types. Names of generated living members are typed one
// character at a time (the first characters match the most members) into the picker in
// the family search's mode: each keystroke is timed as the dialog runs it (its names in
// memory, the grid refilled), and the statement the picker ran before, on the server, is
// timed in the same run for the ratio. Every keystroke's rows are checked against that
// statement, for the plain pick and for each kind of extra condition a pick asks
// (baptism, confirmation, sector): a difference fails the run.
//   bench_picker [--members 100000] [--seed 1] [--names 30] [--photo-kb 0] [--reuse] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/registry/LivingNames.h"
#include "data/MemberBench.h"
#include "data/Timing.h"
#include "gui/Windows.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/registry/FCariWargaJemaat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using Timing::msSince;
using Timing::percentile;

namespace {

struct Timings
{
    QList<double> dialog;
    QList<double> statement;
};

// The process's resident memory, in MB.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

QStringList column(const Query &q, const QString &name)
{
    QStringList values;
    for (int r = 0; r < q.recordCount(); ++r)
        values << q.cell(r, name).toString();
    return values;
}

// The statement the picker ran on every keystroke before it kept the names in memory.
QStringList fromStatement(Query &q, const QString &text, const MemberFilter &filter)
{
    q.clear();
    LivingNames::select(q, {QStringLiteral("select nij,nama_gabung,sekpel from detail_kk")}, text, filter,
                        FCariNIJ::kRowLimit);
    q.open();
    return column(q, QStringLiteral("nij"));
}

QStringList fromMemory(LivingNames &names, const QString &text, const MemberFilter &filter)
{
    QStringList nijs;
    for (const LivingNames::Found &f : names.find(text, filter, FCariNIJ::kRowLimit))
        nijs << f.nij;
    return nijs;
}

}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MemberBench bench(QStringLiteral("Times the member picker's search as the user types."), QStringLiteral("bench_picker"),
                      {{QStringLiteral("names"), QStringLiteral("Names to type (30)."), QStringLiteral("n"), QStringLiteral("30")},
                       {QStringLiteral("photo-kb"),
                        QStringLiteral("Give every member a photo of this size, as saving with the default photo does (0)."),
                        QStringLiteral("kb"), QStringLiteral("0")}});
    if (!bench.start(app))
        return 1;

    try {
        bench.generate();
        const int photoKb = bench.value(QStringLiteral("photo-kb")).toInt();
        if (photoKb > 0)
            DM().execute(QStringLiteral("UPDATE detail_kk SET foto=REPEAT('x', :n)"), {{":n", photoKb * 1024}});
        DM().execute(QStringLiteral("ANALYZE TABLE detail_kk"));
        // A user types ever new texts: no timing may come from the query cache.
        DM().execute(QStringLiteral("SET SESSION query_cache_type=OFF"));

        QSqlQuery counts = DM().execute(QStringLiteral("SELECT COUNT(*), SUM(sts_hidup='Hidup') FROM detail_kk"));
        counts.next();
        std::printf("%lld members, %lld living\n", counts.value(0).toLongLong(), counts.value(1).toLongLong());

        // Names as a user would type them: living members, in a fixed random order.
        QStringList names;
        QSqlQuery picked = DM().execute(
            QStringLiteral("SELECT nama_gabung FROM detail_kk WHERE sts_hidup='Hidup' ORDER BY RAND(7) LIMIT :n"),
            {{":n", bench.value(QStringLiteral("names")).toInt()}});
        while (picked.next())
            names << picked.value(0).toString();

        // The names in memory: the first load and what they take.
        const double before = residentMb();
        QElapsedTimer clock;
        clock.start();
        LivingNames living(DM());
        living.reload();
        const double loadMs = msSince(clock);
        living.find(QStringLiteral("A"), {}, 1);   // the search index is made at the first search
        const double firstSearchMs = msSince(clock);
        std::printf("\nfirst load of %d living names: %.0f ms (with the first search %.0f ms), %.1f MB counted, "
                    "%.1f MB resident\n",
                    living.size(), loadMs, firstSearchMs, living.memoryBytes() / 1048576.0, residentMb() - before);

        // The family search's "..." opens the picker in its mode; the keystrokes are typed
        // while the picker is open.
        auto *search = new FCariWargaJemaat;
        auto *picker = new FCariNIJ;
        Windows::add(search);
        Windows::add(picker);

        // The other kinds of pick: each sets one condition of the statement.
        using Mark = MemberFilter::Mark;
        const QList<QPair<const char *, MemberFilter>> modes = {
            {"not baptised", {Mark::No, Mark::Any, {}}},
            {"baptised, not confirmed", {Mark::Yes, Mark::No, {}}},
            {"baptised and confirmed", {Mark::Yes, Mark::Yes, {}}},
            {"sector 3", {Mark::Any, Mark::Any, 3}},
        };

        constexpr int kLongest = 8;
        Timings byLength[kLongest + 1];
        QList<int> rowsByLength[kLongest + 1];
        QStringList differences;
        int checked = 0;
        Query old(DM());
        double openMs = 0;
        QElapsedTimer opening;
        QTimer::singleShot(0, picker, [&] {
            openMs = msSince(opening);
            const Query &shown = *picker->grid()->query();
            for (const QString &name : std::as_const(names)) {
                for (int length = 1; length <= qMin(kLongest, int(name.size())); ++length) {
                    const QString typed = name.left(length);
                    QElapsedTimer t;
                    t.start();
                    picker->setSearchText(typed);
                    byLength[length].dialog << msSince(t);
                    rowsByLength[length] << shown.recordCount();

                    t.restart();
                    const QStringList expected = fromStatement(old, typed, {});
                    byLength[length].statement << msSince(t);
                    ++checked;
                    if (column(shown, QStringLiteral("nij")) != expected)
                        differences << QStringLiteral("\"%1\"").arg(typed);
                    for (const auto &[label, filter] : modes) {
                        ++checked;
                        if (fromMemory(living, typed, filter) != fromStatement(old, typed, filter))
                            differences << QStringLiteral("\"%1\" (%2)").arg(typed, QLatin1String(label));
                    }
                }
            }
            picker->reject();
        });
        opening.start();
        picker->pick(search->memberSearch());
        std::printf("the picker's first showing (its own load, the placeholder searched): %.0f ms\n", openMs);

        std::printf("\nchars typed   rows (median)   keystroke median / p95 / max (ms)   statement before median / max (ms)   ratio (median)\n");
        double worst = 0;
        QList<double> allDialog, allStatement;
        for (int length = 1; length <= kLongest; ++length) {
            const Timings &t = byLength[length];
            if (t.dialog.isEmpty())
                continue;
            QList<int> rows = rowsByLength[length];
            std::sort(rows.begin(), rows.end());
            const double max = percentile(t.dialog, 1.0);
            worst = std::max(worst, max);
            allDialog += t.dialog;
            allStatement += t.statement;
            std::printf("%11d   %13d   %10.2f / %5.2f / %6.2f          %10.1f / %6.1f                   %6.0fx\n", length,
                        rows.at(rows.size() / 2), percentile(t.dialog, 0.5), percentile(t.dialog, 0.95), max,
                        percentile(t.statement, 0.5), percentile(t.statement, 1.0),
                        percentile(t.statement, 0.5) / std::max(0.001, percentile(t.dialog, 0.5)));
        }
        std::printf("\nslowest keystroke: %.2f ms (before: %.1f ms)\n", worst, percentile(allStatement, 1.0));
        std::printf("rows checked against the statement: %d keystroke lists, %lld different\n", checked,
                    qint64(differences.size()));
        for (const QString &d : std::as_const(differences).mid(0, 20))
            std::printf("  different: %s\n", qPrintable(d));
        std::printf("targets: every keystroke under 10 ms, first load under 300 ms, no difference\n");
        Windows::destroyAll();
        return differences.isEmpty() ? 0 : 2;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
