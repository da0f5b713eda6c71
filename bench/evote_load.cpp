// Election day under load: 200 council members on the locked roll, 20 voting booths (each a
// thread with a connection of its own) casting 2,000 ballots at once, while the monitoring
// screen polls the turnout and switches the office half way through, and the counting
// screen counts both offices at the end.
//
// Checked: no ballot lost or doubled (the ballots stored per office are the ones the booths
// were told were recorded), none for the old office from a booth that started casting it
// after the switch had been made, every ballot under the open election. Printed: ballots per
// second and the monitoring poll's database time.
//   bench_evote_load [--members 200] [--booths 20] [--ballots 2000] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/evote/Election.h"
#include "data/Connection.h"
#include "data/Generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

const QString kFirst = QStringLiteral("KETUA I");
const QString kSecond = QStringLiteral("KETUA II");

struct BoothResult
{
    int first = 0;          // recorded for the first office
    int second = 0;
    int refused = 0;        // told the office had changed, and voted again
    int lateFirst = 0;      // recorded for the first office, though cast after the switch was made
    QString error;
};

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.size() % 2 ? values[values.size() / 2] : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
}

int stored(DataModule &dm, const QString &where)
{
    QSqlQuery q = dm.execute(QStringLiteral("SELECT COUNT(*) FROM vote_phmj_pemilihan WHERE ") + where);
    q.next();
    return q.value(0).toInt();
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Voting booths at once while the office is switched."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("members"), QStringLiteral("Council members on the roll (200)."), QStringLiteral("n"),
         QStringLiteral("200")},
        {QStringLiteral("booths"), QStringLiteral("Voting booths, one connection each (20)."), QStringLiteral("n"),
         QStringLiteral("20")},
        {QStringLiteral("ballots"), QStringLiteral("Ballots in all (2000)."), QStringLiteral("n"), QStringLiteral("2000")},
        {QStringLiteral("fast-server"),
         QStringLiteral("Private server that does not flush every commit to disk (as the tests run it).")},
    });
    BenchConnection::addOptions(parser, QStringLiteral("bench_evote_load"));
    parser.process(app);

    const int members = std::max(2, parser.value(QStringLiteral("members")).toInt());
    const int booths = std::max(1, parser.value(QStringLiteral("booths")).toInt());
    const int ballots = std::max(booths, parser.value(QStringLiteral("ballots")).toInt());
    BenchConnection connection;
    if (!connection.start(parser, BenchConnection::Fallback::TemporaryServer, !parser.isSet(QStringLiteral("fast-server")),
                          true))
        return 1;

    try {
        Session::setUserName(QStringLiteral("bench"));
        BenchData::addCouncil(members);
        const Election::Transferred roll = Election::transfer(DM());
        const qint64 election = Election::lock(DM(), roll.staging);
        Election::setOffice(DM(), kFirst);

        QStringList candidates;
        {
            Query q(DM());
            Election::showCandidates(DM(), q, {});
            for (q.first(); !q.eof(); q.next())
                candidates << q.str(QStringLiteral("nimp"));
        }

        // The monitoring screen's poll, before the load: the office's turnout on the roll.
        QList<double> idlePoll;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            Election::turnout(DM(), kFirst);
            idlePoll << t.nsecsElapsed() / 1e6;
        }

        std::atomic<int> recorded{0};
        std::atomic<bool> switched{false};
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::atomic<int> failed{0};
        std::vector<BoothResult> results(booths);
        std::vector<std::thread> threads;
        for (int b = 0; b < booths; ++b) {
            threads.emplace_back([&, b] {
                BoothResult &r = results[b];
                DataModule dm(QStringLiteral("booth-%1").arg(b));
                dm.configure(connection.settings());
                if (!dm.connectDatabase()) {
                    r.error = dm.lastError();
                    ++failed;
                    ++ready;
                    return;
                }
                QString office;
                try {
                    office = Election::currentOffice(dm);
                } catch (const DbError &e) {
                    r.error = e.text();
                }
                ++ready;
                while (!go)
                    std::this_thread::yield();
                const int quota = ballots / booths + (b < ballots % booths ? 1 : 0);
                int cast = 0;
                while (cast < quota && r.error.isEmpty()) {
                    const QString &nimp = candidates.at((b * 7919 + cast) % candidates.size());
                    const bool afterSwitch = switched;
                    try {
                        Election::castBallot(dm, nimp, office);
                    } catch (const Refusal &) {
                        // The booth's office was out of date: it reads the office and the voter votes again.
                        ++r.refused;
                        try {
                            office = Election::currentOffice(dm);
                        } catch (const DbError &e) {
                            r.error = e.text();
                        }
                        continue;
                    } catch (const DbError &e) {
                        r.error = e.text();
                        break;
                    }
                    ++cast;
                    ++recorded;
                    if (office == kFirst) {
                        ++r.first;
                        if (afterSwitch)
                            ++r.lateFirst;
                    } else {
                        ++r.second;
                    }
                }
                if (!r.error.isEmpty())
                    ++failed;
            });
        }
        while (ready < booths)
            std::this_thread::yield();

        // The monitoring screen: polls while the booths vote, and switches the office once half
        // of the ballots are in.
        QList<double> loadPoll;
        double switchMs = 0;
        QElapsedTimer clock;
        clock.start();
        go = true;
        while (recorded < ballots && failed == 0) {
            if (!switched && recorded >= ballots / 2) {
                QElapsedTimer t;
                t.start();
                Election::setOffice(DM(), kSecond);
                switchMs = t.nsecsElapsed() / 1e6;
                switched = true;   // from here on, a ballot cast for the first office must be refused
            }
            QElapsedTimer t;
            t.start();
            Election::turnout(DM(), switched ? kSecond : kFirst);
            loadPoll << t.nsecsElapsed() / 1e6;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (std::thread &t : threads)
            t.join();
        const double seconds = clock.nsecsElapsed() / 1e9;

        // The counting screen, on a connection of its own.
        DataModule countingDm(QStringLiteral("counting"));
        countingDm.configure(connection.settings());
        if (!countingDm.connectDatabase())
            throw DbError(countingDm.lastError());
        auto counted = [&](const QString &office) {
            Query q(countingDm);
            Election::showCount(countingDm, q, office);
            int sum = 0;
            for (q.first(); !q.eof(); q.next())
                sum += int(q.integer(QStringLiteral("jml")));
            return sum;
        };

        int first = 0, second = 0, refused = 0, lateFirst = 0;
        QStringList errors;
        for (const BoothResult &r : results) {
            first += r.first;
            second += r.second;
            refused += r.refused;
            lateFirst += r.lateFirst;
            if (!r.error.isEmpty())
                errors << r.error;
        }
        const int countedFirst = counted(kFirst);
        const int countedSecond = counted(kSecond);
        const int outside = stored(countingDm, QStringLiteral("no_validasi IS NULL OR no_validasi <> %1").arg(election));

        std::printf("\nmembers  booths  ballots  seconds  ballots/s  refused  switch ms\n");
        std::printf("%7d  %6d  %7d  %7.2f  %9.0f  %7d  %9.1f\n", members, booths, first + second, seconds,
                    (first + second) / seconds, refused, switchMs);
        std::printf("\nmonitoring poll (ms)   median  worst  polls\n");
        std::printf("  idle                %7.2f %6.2f  %5lld\n", median(idlePoll),
                    idlePoll.isEmpty() ? 0 : *std::max_element(idlePoll.begin(), idlePoll.end()), qint64(idlePoll.size()));
        std::printf("  under load          %7.2f %6.2f  %5lld\n", median(loadPoll),
                    loadPoll.isEmpty() ? 0 : *std::max_element(loadPoll.begin(), loadPoll.end()), qint64(loadPoll.size()));
        std::printf("\n%-13s  recorded  counted\n", "office");
        std::printf("%-13s  %8d  %7d\n", qPrintable(kFirst), first, countedFirst);
        std::printf("%-13s  %8d  %7d\n", qPrintable(kSecond), second, countedSecond);

        bool ok = true;
        auto require = [&](bool holds, const char *what) {
            std::printf("%s  %s\n", holds ? "ok  " : "FAIL", what);
            ok = ok && holds;
        };
        std::printf("\n");
        require(errors.isEmpty(), "every booth ran to the end");
        require(first + second == ballots, "every ballot recorded");
        require(countedFirst == first && countedSecond == second, "none lost, none doubled");
        require(lateFirst == 0, "none for the old office once the switch was made");
        require(first > 0 && second > 0, "ballots on both sides of the switch");
        require(outside == 0, "every ballot under the open election");
        for (const QString &e : errors)
            std::fprintf(stderr, "%s\n", qPrintable(e));
        return ok ? 0 : 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
