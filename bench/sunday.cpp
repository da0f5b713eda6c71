// A stored Sunday service opened and saved back, as its window does, on years of Sunday
// services with their duty lines: "open" reads the row by its code and stages its lines,
// "save" updates the row and replaces its lines by the staged ones. Also the save of a new
// service with as many lines (numbered from the series). Times are the median and the
// slowest tenth of the runs, in milliseconds, with the statements each step sends.
//   bench_sunday [--years 5] [--services 4] [--lines 15] [--runs 51] [--seed 1] [--fast-server]
//                [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/worship/Services.h"
#include "data/Connection.h"
#include "data/Generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {

// Service s of a Sunday gets kTimes[s % 4], so a fifth service reuses 07:00; the 08:00 service
// also gets a different place from the others.
const QStringList kTimes{"07:00", "08:00", "09:00", "18:00"};

// `services` a Sunday over `years`, each with `lines` duty lines P1 .. Pn; codes numbered
// in date order, as saved on the day of the service.
int generate(BenchData::Random &r, int years, int services, int lines)
{
    // The column list fixes the order of the values in each headers.add call below: a column added
    // here needs its value at the same position there.
    BenchData::BulkInsert headers(QStringLiteral("ibadah_minggu"),
                                  {"kode", "tgl", "jam", "tempat", "ayat", "tema_kotbah", "pf", "nip_pf", "nama_pf",
                                   "nama_gereja", "pianis", "prokantor", "kantoria", "multimedia", "soundman1",
                                   "soundman2", "kantong_rutin", "kantong_pembangunan", "persepuluhan", "syukur", "sbu",
                                   "kantong_lainlain", "jml_jemaat", "keterangan", "validasi_1", "validasi_2",
                                   "username"});
    BenchData::BulkInsert duty(QStringLiteral("ibadah_minggu_detail"), {"kode", "nimp", "petugas", "urut"});
    // The first Sunday on or after the same day `years` ago: Qt numbers Monday 1 to Sunday 7, so a
    // Wednesday (3) moves 4 days on and a Sunday moves 0.
    const QDate today = Clock::today();
    QDate day = today.addYears(-years);
    day = day.addDays(7 - day.dayOfWeek());
    // One counter across all Sundays, so codes rise in date order; its distance from 10000 is the
    // number of services made.
    int sequence = 10000;
    // All rows go in one transaction; flushing inside it keeps the last buffered rows in the same
    // commit.
    DM().transaction([&] {
        for (; day <= today; day = day.addDays(7)) {
            for (int s = 0; s < services; ++s) {
                const QString code = QStringLiteral("IM-%1-%2").arg(Dates::ddmmyyyy(day)).arg(sequence++);
                const QString time = kTimes.at(s % kTimes.size());
                // Only services more than two weeks old get both validation fields; recent ones
                // keep them empty.
                const bool realised = day.daysTo(today) > 14;
                headers.add({code, day, time, time == QLatin1String("08:00") ? "BKL" : "SRK",
                             QStringLiteral("Mzm %1:1-%2").arg(r.between(1, 150)).arg(r.between(2, 20)),
                             QStringLiteral("Tema %1").arg(r.between(1, 500)), "Pendeta", "NIP-0001", "Pdt. ANA",
                             "GPIB Sarok", "PIANIS", "PROKANTOR", "KANTORIA", "MULTIMEDIA", "SOUND 1", "SOUND 2",
                             1000.0 * r.between(2000, 9000), 1000.0 * r.between(500, 3000),
                             1000.0 * r.between(0, 4000), 1000.0 * r.between(200, 2000), 1000.0 * r.between(50, 500),
                             1000.0 * r.between(0, 300), r.between(150, 900), QString(),
                             realised ? QStringLiteral("MJ-10001-1") : QString(),
                             realised ? QStringLiteral("MJ-10005-2") : QString(), "admin"});
                // Each service gets exactly `lines` duty lines, ordered 1..lines; the check at the
                // end of main expects this count for every service.
                for (int line = 1; line <= lines; ++line)
                    duty.add({code, QStringLiteral("MJ-%1-%2").arg(r.between(10000, 10120)).arg(r.between(1, 2)),
                              QStringLiteral("P%1").arg(line), line});
            }
        }
        headers.flush();
        duty.flush();
    });
    // For 5 years with 4 services a Sunday, about 261 Sundays give about 1044.
    return sequence - 10000;
}

// The row as the window holds it after loading: amounts and attendance as their text.
Services::Record loaded(const Query &row)
{
    // Each parameter's value starts as the column's text and is then recast by kind: dates as
    // dates, amounts with two decimals (2500000 becomes "2500000.00"), whole numbers as integer
    // text.
    const Services::Kind &kind = Services::sunday();
    Services::Record record{row.str(QStringLiteral("kode")), {}};
    for (const Services::Parameter &p : kind.parameters) {
        // Matches a number column to the parameter now being converted.
        const auto isColumn = [&](const Services::NumberColumn &c) { return c.column == p.column; };
        QVariant v = row.str(p.column);
        if (kind.dateColumns.contains(p.column))
            v = row.date(p.column);
        else if (std::any_of(kind.amounts.begin(), kind.amounts.end(), isColumn))
            v = QString::number(row.number(p.column), 'f', 2);
        else if (std::any_of(kind.wholeNumbers.begin(), kind.wholeNumbers.end(), isColumn))
            v = QString::number(row.integer(p.column));
        record.columns.insert(p.column, v);
    }
    return record;
}

// One timed step: every run's milliseconds, and the statement count of the most recent run only,
// since timed overwrites it.
struct Step
{
    QList<double> ms;
    int statements = 0;   // of the last run

    void print(const char *name)
    {
        // Sorted so that index size/2 is the median and size*9/10 the start of the slowest tenth:
        // with 51 runs, indexes 25 and 45.
        std::sort(ms.begin(), ms.end());
        std::printf("  %-26s median %7.2f ms   slowest tenth from %7.2f ms   %3d statements\n", name,
                    ms.at(ms.size() / 2), ms.at(ms.size() * 9 / 10), statements);
    }
};

// Counted by the hook that main installs after generating; timed resets it before each step.
int g_statements = 0;

template<class F>
void timed(Step &step, F &&f)
{
    // Reset first so the count covers only the statements f sends.
    g_statements = 0;
    QElapsedTimer t;
    t.start();
    f();
    step.ms << t.nsecsElapsed() / 1e6;
    step.statements = g_statements;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times opening and saving a Sunday service with its duty lines."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("years"), QStringLiteral("Years of Sunday services (5)."), QStringLiteral("n"),
         QStringLiteral("5")},
        {QStringLiteral("services"), QStringLiteral("Services a Sunday (4)."), QStringLiteral("n"), QStringLiteral("4")},
        {QStringLiteral("lines"), QStringLiteral("Duty lines a service (15)."), QStringLiteral("n"),
         QStringLiteral("15")},
        {QStringLiteral("runs"), QStringLiteral("Timed runs of each step (51)."), QStringLiteral("n"),
         QStringLiteral("51")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated data (1)."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("fast-server"),
         QStringLiteral("Private server that does not flush every commit to disk (as the tests run it).")},
    });
    BenchConnection::addOptions(parser, QStringLiteral("bench_sunday"));
    parser.process(app);

    // Each count is at least 1; text that is not a number reads as 0 and becomes 1.
    const int years = std::max(1, parser.value(QStringLiteral("years")).toInt());
    const int services = std::max(1, parser.value(QStringLiteral("services")).toInt());
    const int lines = std::max(1, parser.value(QStringLiteral("lines")).toInt());
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
    BenchData::Random random(parser.value(QStringLiteral("seed")).toUInt());
    BenchConnection connection;
    if (!connection.start(parser, BenchConnection::Fallback::TemporaryServer,
                          !parser.isSet(QStringLiteral("fast-server")), true))
        return 1;

    const Services::Kind &kind = Services::sunday();
    try {
        QElapsedTimer clock;
        clock.start();
        const int records = generate(random, years, services, lines);
        std::printf("generated %d Sunday services with %d duty lines each in %.1f s\n", records, lines,
                    clock.elapsed() / 1000.0);
        // The hook serves here only to count: it increments the counter for each statement and
        // returns false.
        DM().setFaultInjection([](const QString &) {
            ++g_statements;
            return false;
        });

        // The codes are read once, before any new service is saved, so the timed runs pick only
        // generated services.
        QStringList codes;
        for (QSqlQuery q = DM().execute(QStringLiteral("SELECT kode FROM ibadah_minggu")); q.next();)
            codes << q.value(0).toString();
        // Appends the row's statement to the given query; each run passes a fresh Query so the
        // statement does not grow.
        const auto byCode = [](Query &row, const QString &code) {
            row.add(QStringLiteral("select * from ibadah_minggu")).add(QStringLiteral("where kode=:ko"));
            row.bind(QStringLiteral("ko"), code);
            row.open();
        };

        Step open, save, both, created;
        // The warm-up run's times go into a throwaway Step, so first-call costs stay out of the
        // medians; the line-count check still runs for it.
        for (int run = -1; run < runs; ++run) {   // run -1 warms up
            const QString code = random.pick(codes);
            Query row(DM());
            Services::Staging staging;
            Step warmUp;
            Step &o = run < 0 ? warmUp : open;
            Step &s = run < 0 ? warmUp : save;
            // Covers open and save together, including the conversion that loaded() does inside
            // the save step.
            QElapsedTimer whole;
            whole.start();
            timed(o, [&] {
                byCode(row, code);
                staging = Services::stageStored(DM(), kind, code);
            });
            timed(s, [&] { Services::save(DM(), kind, loaded(row), staging, Services::LineOrder::Entered); });
            if (run >= 0)
                both.ms << whole.nsecsElapsed() / 1e6;
            // A save that leaves a number of staged lines other than `lines` ends the run with
            // exit status 1.
            if (Services::stagedLineCount(DM(), kind) != lines)
                throw DbError(QStringLiteral("%1: %2 lines staged").arg(code).arg(Services::stagedLineCount(DM(), kind)));
        }
        // The statements of the last run's open and save together.
        both.statements = open.statements + save.statements;
        for (int run = 0; run < runs; ++run) {
            Query row(DM());
            byCode(row, codes.first());
            Services::Record record = loaded(row);
            // Saving with the automatic code makes a new service each run, with the first
            // service's values and lines, so the table grows by `runs` services.
            record.code = Services::kAuto;
            const Services::Staging staging = Services::stageStored(DM(), kind, codes.first());
            timed(created, [&] { Services::save(DM(), kind, record, staging, Services::LineOrder::Entered); });
        }
        // COUNT(d.id) with the LEFT JOIN gives 0 for a service without lines, so such a service
        // also counts as different; the new services are included.
        QSqlQuery check = DM().execute(QStringLiteral(
            "SELECT COUNT(*), SUM(n <> :l) FROM (SELECT h.kode, COUNT(d.id) n FROM ibadah_minggu h "
            "LEFT JOIN ibadah_minggu_detail d ON d.kode = h.kode GROUP BY h.kode) t"), {{":l", lines}});
        check.next();
        std::printf("\n%lld Sunday services afterwards, %lld of them without %d lines; %d runs each:\n",
                    check.value(0).toLongLong(), check.value(1).toLongLong(), lines, runs);
        open.print("open (row + stage lines)");
        save.print("save back");
        both.print("open + save");
        created.print("save a new one");
        // Succeeds only when every service, generated or new, has exactly `lines` duty lines.
        return check.value(1).toLongLong() == 0 ? 0 : 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
