// Many workstations at once at the register's limit: each one, every second, saves a member
// through the member rules (another sector and name each time, another status every fifth
// time), ticks its dashboard (the pie and the sector chart, read off the stored counts) and
// types a key into the member picker (its names in memory, refreshed from the change log when
// two seconds old, as the picker dialog does). Each workstation is a thread with a connection
// of its own, its saves spread over the second.
//
// Checked: no save fails (no deadlock, no lock time-out), the stored counts equal the
// recount afterwards, and every workstation's picker, refreshed once more, lists exactly
// the rows of the picker's statement for each text typed. Printed: save, tick and keystroke
// times (median, 95th percentile, worst), the pickers' first loads, and the server's CPU
// over the run, when the server runs on this machine.
//   bench_workstations_load [--members 100000] [--seed 1] [--workstations 20] [--seconds 30] [--reuse] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/registry/LivingNames.h"
#include "core/registry/MemberCounts.h"
#include "core/registry/Register.h"
#include "data/MemberBench.h"
#include "data/Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

using Timing::msSince;
using Timing::percentile;

namespace {

struct Station
{
    QList<double> saves, ticks, keystrokes, loads;   // ms
    int saved = 0;
    int refused = 0;
    QStringList failures;
};

// CPU seconds the server process has used, when it runs here (its pid file readable).
double serverCpuSeconds(DataModule &dm)
{
    QSqlQuery q = dm.execute(QStringLiteral("SELECT @@pid_file"));
    if (!q.next())
        return -1;
    QFile pidFile(q.value(0).toString());
    if (!pidFile.open(QIODevice::ReadOnly))
        return -1;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pidFile.readAll().trimmed())));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // after the command name in parentheses: state is field 3, utime 14, stime 15
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// One save of `nij` as the member window makes it: the stored member, changed, saved.
void saveMember(DataModule &dm, const QString &nij, int round)
{
    Query q(dm);
    q.add(QStringLiteral("select * from detail_kk where nij=:ni"));
    q.bind(QStringLiteral("ni"), nij);
    q.open();
    if (q.isEmpty())
        throw DbError(QStringLiteral("%1 is gone").arg(nij));
    Register::Member m = Register::memberFromRow(q);
    m.sector = QString::number(1 + round % 10);
    m.lastName = QStringLiteral("UJI%1").arg(round);
    if (round % 5 == 4) {
        const bool living = m.status == Register::kAlive;
        m.status = living ? Register::kDeceased : Register::kAlive;
        m.deathDate = living ? QDate::currentDate() : QDate();
    }
    Register::saveMember(dm, m);
}

void tick(DataModule &dm)
{
    Query pie(dm);
    MemberCounts::selectLivingPerGroup(pie);
    pie.open();
    Query sector(dm);
    MemberCounts::selectLivingPerSector(sector);
    sector.open();
}

constexpr int kPickerRows = 500;

// A key typed into the picker (any living member): the list refreshed when due, searched.
void keystroke(LivingNames &names, const QString &text)
{
    names.refreshIfDue(std::chrono::seconds(2), std::chrono::milliseconds::max());
    names.find(text, {}, kPickerRows);
}

// Texts whose rows `names` lists otherwise than the picker's statement.
QStringList pickerDifferences(DataModule &dm, LivingNames &names, const QStringList &texts)
{
    QStringList different;
    for (const QString &text : texts) {
        Query q(dm);
        LivingNames::select(q, {QStringLiteral("select nij from detail_kk")}, text, {}, kPickerRows);
        q.open();
        QStringList expected, listed;
        for (int r = 0; r < q.recordCount(); ++r)
            expected << q.cell(r, 0).toString();
        for (const LivingNames::Found &f : names.find(text, {}, kPickerRows))
            listed << f.nij;
        if (listed != expected)
            different << text;
    }
    return different;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MemberBench bench(QStringLiteral("Workstations saving members while their dashboards tick and pickers type."),
                      QStringLiteral("bench_workstations_load"),
                      {{QStringLiteral("workstations"), QStringLiteral("Workstations, one connection each (20)."),
                        QStringLiteral("n"), QStringLiteral("20")},
                       {QStringLiteral("seconds"), QStringLiteral("Length of the run (30)."), QStringLiteral("n"),
                        QStringLiteral("30")}});
    if (!bench.start(app))
        return 1;
    const int stations = std::max(1, bench.value(QStringLiteral("workstations")).toInt());
    const int seconds = std::max(1, bench.value(QStringLiteral("seconds")).toInt());

    try {
        Session::setUserName(QStringLiteral("bench"));
        bench.generate();
        // Members that are not a family's head (a head's status is checked against the
        // family's other head), a few per workstation, and texts to type: name beginnings.
        QStringList members, texts;
        {
            QSqlQuery q = DM().execute(QStringLiteral(
                "select nij,nama_dpn from detail_kk where sts_kel<>'Kepala Keluarga' and sts_hidup='Hidup' "
                "order by id limit %1").arg(stations * 5));
            while (q.next()) {
                members << q.value(0).toString();
                const QString first = q.value(1).toString();
                for (int n = 1; n <= std::min<int>(4, int(first.size())); ++n)
                    texts << first.left(n);
            }
        }
        if (members.size() < stations * 5)
            throw DbError(QStringLiteral("too few members to change"));

        std::vector<Station> results(stations);
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::atomic<int> finished{0};
        std::atomic<bool> measured{false};   // the run's time and CPU taken, before the checks
        const double cpuBefore = serverCpuSeconds(DM());
        QElapsedTimer wall;
        std::vector<std::thread> threads;
        for (int s = 0; s < stations; ++s) {
            threads.emplace_back([&, s] {
                Station &r = results[s];
                DataModule dm(QStringLiteral("station-%1").arg(s));
                dm.configure(bench.settings());
                const auto giveUp = [&](const QString &why) {
                    r.failures << why;
                    ++ready;
                    ++finished;
                };
                if (!dm.connectDatabase())
                    return giveUp(dm.lastError());
                LivingNames names(dm);
                QStringList typed;
                try {
                    QElapsedTimer loading;
                    loading.start();
                    names.reload();
                    r.loads << msSince(loading);
                } catch (const DbError &e) {
                    return giveUp(e.text());
                }
                ++ready;
                while (!go)
                    std::this_thread::yield();
                const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000 * s / stations);
                for (int round = 0; round < seconds; ++round) {
                    std::this_thread::sleep_until(start + std::chrono::seconds(round));
                    QElapsedTimer clock;
                    try {
                        clock.start();
                        saveMember(dm, members.at(s * 5 + round % 5), round);
                        r.saves << msSince(clock);
                        ++r.saved;
                    } catch (const Refusal &e) {
                        ++r.refused;
                        r.failures << QStringLiteral("refused: ") + e.text();
                    } catch (const DbError &e) {
                        r.failures << e.text();
                    }
                    try {
                        clock.restart();
                        tick(dm);
                        r.ticks << msSince(clock);
                        clock.restart();
                        typed << texts.at((s * 31 + round * 7) % texts.size());
                        keystroke(names, typed.last());
                        r.keystrokes << msSince(clock);
                    } catch (const DbError &e) {
                        r.failures << e.text();
                    }
                }
                // every save made: each picker, refreshed, lists what the statement does
                ++finished;
                while (!measured)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                try {
                    names.refresh();
                    for (const QString &text : pickerDifferences(dm, names, typed))
                        r.failures << QStringLiteral("picker lists other rows for \"%1\"").arg(text);
                } catch (const DbError &e) {
                    r.failures << e.text();
                }
                dm.disconnectDatabase();
            });
        }
        while (ready < stations)
            std::this_thread::yield();
        wall.start();
        go = true;
        while (finished < stations)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double elapsed = wall.nsecsElapsed() / 1e9;
        const double cpuAfter = serverCpuSeconds(DM());
        measured = true;
        for (std::thread &t : threads)
            t.join();

        Station all;
        for (const Station &r : results) {
            all.saves += r.saves;
            all.ticks += r.ticks;
            all.keystrokes += r.keystrokes;
            all.loads += r.loads;
            all.saved += r.saved;
            all.refused += r.refused;
            all.failures += r.failures;
        }
        std::printf("\n%d workstations, %d s: %d saves made, %d refused, %lld failed\n", stations, seconds, all.saved,
                    all.refused, qlonglong(all.failures.size() - all.refused));
        for (const QString &f : all.failures.mid(0, 5))
            std::printf("  %s\n", qPrintable(f));
        std::printf("\n%-30s %8s %8s %8s\n", "ms", "median", "p95", "worst");
        const auto line = [](const char *what, const QList<double> &v) {
            std::printf("%-30s %8.2f %8.2f %8.2f\n", what, percentile(v, 0.5), percentile(v, 0.95), percentile(v, 1.0));
        };
        line("member save (rules)", all.saves);
        line("dashboard tick (pie + sector)", all.ticks);
        line("picker keystroke", all.keystrokes);
        line("picker first load (at once)", all.loads);
        if (cpuBefore >= 0 && cpuAfter >= 0)
            std::printf("\nserver CPU: %.1f s over %.1f s (%.0f%% of one core)\n", cpuAfter - cpuBefore, elapsed,
                        100 * (cpuAfter - cpuBefore) / elapsed);
        else
            std::printf("\nserver CPU: not on this machine\n");
        const QStringList differences = MemberCounts::differences(DM());
        std::printf("stored counts against the recount: %s\n",
                    differences.isEmpty() ? "equal" : qPrintable(differences.join(QStringLiteral("; "))));
        std::printf("targets: no failed save, tick and keystroke under 10 ms, pickers list the statement's rows\n");
        return all.failures.size() > all.refused || !differences.isEmpty() ? 2 : 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
