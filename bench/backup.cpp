// A backup with its verification at scale, against the dump tool alone on the same data.
//   bench_backup [--members 100000] [--years 5] [--runs 3] [--reuse] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/shell/Backup.h"
#include "data/Connection.h"
#include "data/Generator.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Sorts its own copy and returns the element at size / 2, which is the upper middle for an even
// count: 10, 20, 30, 40 gives 30. It needs at least one value.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times a verified backup against the dump tool alone."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("members"), QStringLiteral("Members (100000)."), QStringLiteral("n"), QStringLiteral("100000")},
        {QStringLiteral("years"), QStringLiteral("Years of services (5)."), QStringLiteral("n"), QStringLiteral("5")},
        {QStringLiteral("runs"), QStringLiteral("Runs of each (3)."), QStringLiteral("n"), QStringLiteral("3")},
        {QStringLiteral("reuse"), QStringLiteral("Use the data already in the database; generate none.")},
    });
    BenchConnection::addOptions(parser, QStringLiteral("bench_backup"));
    parser.process(app);

    const bool reuse = parser.isSet(QStringLiteral("reuse"));
    BenchConnection connection;
    // With --reuse the last argument is false, and the same flag skips generation below. A failed
    // start ends the bench with status 1.
    if (!connection.start(parser, BenchConnection::Fallback::TemporaryServer, false, !reuse))
        return 1;
    // Without --reuse, fresh data of the requested members and years is generated, dated from
    // Clock::today().
    if (!reuse) {
        BenchData::Options options;
        options.members = parser.value(QStringLiteral("members")).toInt();
        options.years = parser.value(QStringLiteral("years")).toInt();
        options.today = Clock::today();
        BenchData::Generator generator(options);
        const BenchData::RegistryCounts counts = generator.registry();
        std::printf("generated %d members in %d families, %d service records\n", counts.members, counts.families,
                    generator.services().total());
    }

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("BackupTarvik.sql"));
    const DbSettings account = connection.settings();
    // Milliseconds per run for three ways of backing up: the dump tool alone, a Backup job without
    // verification and a Backup job with it.
    QList<double> alone, dumped, verified;
    // The runs option is parsed again on every pass. Each pass times all three ways once, the dump
    // tool first.
    for (int run = 0; run < parser.value(QStringLiteral("runs")).toInt(); ++run) {
        // The dump tool as a user would start it by hand.
        QStringList args{QStringLiteral("--single-transaction"), QStringLiteral("--routines"), QStringLiteral("--triggers"),
                         QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--user=") + account.user,
                         QStringLiteral("--result-file=") + dir.filePath(QStringLiteral("alone.sql"))};
        // A socket, when set, replaces host and port in the tool's arguments.
        if (!account.socket.isEmpty())
            args << QStringLiteral("--socket=") + account.socket;
        else
            args << QStringLiteral("--host=") + account.host << QStringLiteral("--port=%1").arg(account.port);
        // The password is passed only when the account has one.
        if (!account.password.isEmpty())
            args << QStringLiteral("--password=") + account.password;
        args << account.name;
        QElapsedTimer clock;
        clock.start();
        QProcess tool;
        tool.start(Backup::dumpProgram(), args);
        // waitForFinished(-1) waits with no time limit. A failed start or a nonzero exit prints
        // the tool's stderr and ends with 1.
        if (!tool.waitForFinished(-1) || tool.exitCode() != 0) {
            std::fprintf(stderr, "%s\n", tool.readAllStandardError().constData());
            return 1;
        }
        // nsecsElapsed / 1e6 gives milliseconds: 2500000000 ns is 2500 ms.
        alone << clock.nsecsElapsed() / 1e6;

        // Both jobs write the same target file, so within a run the verified backup overwrites the
        // unverified one.
        for (bool verify : {false, true}) {
            Backup::Job job(account, true);
            clock.restart();
            job.backup(target, verify);
            const Backup::Outcome outcome = job.wait();
            if (!outcome.ok) {
                std::fprintf(stderr, "backup failed: %s\n", qPrintable(outcome.error));
                return 1;
            }
            (verify ? verified : dumped) << clock.nsecsElapsed() / 1e6;
            // The verification text and dump size are printed once, on the first run, from the
            // file the verified job wrote.
            if (verify && run == 0)
                std::printf("%s; dump %.1f MB\n", qPrintable(outcome.verifyText), QFileInfo(target).size() / 1e6);
        }
    }
    // Ratios are taken against the dump tool's median: 2000 ms alone and 3000 ms for the backup
    // prints 1.50x.
    const double base = median(alone);
    std::printf("mariadb-dump alone      %8.0f ms (median)\n", base);
    std::printf("backup (dump + checks)  %8.0f ms  %.2fx\n", median(dumped), median(dumped) / base);
    std::printf("backup + verify         %8.0f ms  %.2fx\n", median(verified), median(verified) / base);
    return 0;
}
