// Fills a database with realistic families, members and registrations and the years of
// services of such a congregation, for benchmarks and demonstrations:
//   bench_generate --members 100000 [--years 5] [--seed 1] [--today dd/MM/yyyy] [--fresh]
//                  [connection options]
// The same seed and day give the same data.
// Without connection options it fills the program's own private database.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "data/Connection.h"
#include "data/Generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

// Exits with 2 for a bad argument and with 1 when the connection, the emptiness check or the
// generation fails, and with 0 otherwise.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Qt derives its settings and standard data locations from these two names, so they are set
    // before the connection starts with the ProgramServer fallback, which fills the program's own
    // private database.
    QCoreApplication::setApplicationName(QStringLiteral("TARVIK"));
    QCoreApplication::setOrganizationName(QStringLiteral("tarvik"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fills a TARVIK database with generated families, members and services."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("members"), QStringLiteral("Number of members (100000)."), QStringLiteral("n"),
         QStringLiteral("100000")},
        {QStringLiteral("years"), QStringLiteral("Years of register and service history (5)."), QStringLiteral("n"),
         QStringLiteral("5")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the random data (1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("today"), QStringLiteral("The day the history ends (the clock's)."), QStringLiteral("dd/MM/yyyy")},
        {QStringLiteral("fresh"), QStringLiteral("Drop the database first (all of its data)."), },
        {QStringLiteral("username"), QStringLiteral("User name stored with the rows (admin)."), QStringLiteral("name"),
         QStringLiteral("admin")},
    });
    BenchConnection::addOptions(parser, QStringLiteral("tarvik"));
    parser.process(app);

    bool ok = true;
    BenchData::Options options;
    // toInt reports through ok whether the text was a number at all: "abc" leaves ok false, while
    // "0" or "-5" parse and are then turned away by the test below.
    options.members = parser.value(QStringLiteral("members")).toInt(&ok);
    if (!ok || options.members < 1) {
        std::fprintf(stderr, "--members wants a positive number\n");
        return 2;
    }
    // Years and seed are not checked: a value that is not a number reads as 0, which gives one
    // year and seed 0.
    options.years = std::max(1, parser.value(QStringLiteral("years")).toInt());
    options.seed = parser.value(QStringLiteral("seed")).toUInt();
    options.username = parser.value(QStringLiteral("username"));
    // Without --today the day is left as the options' default, and the history ends on the clock's
    // day as the help text says.
    if (parser.isSet(QStringLiteral("today"))) {
        options.today = Dates::fromText(parser.value(QStringLiteral("today")));
        if (!options.today.isValid()) {
            std::fprintf(stderr, "--today wants a date dd/MM/yyyy\n");
            return 2;
        }
    }

    BenchConnection connection;
    const bool fresh = parser.isSet(QStringLiteral("fresh"));
    // The last argument drops the database first when --fresh is given; otherwise its existing
    // rows remain and are checked next.
    if (!connection.start(parser, BenchConnection::Fallback::ProgramServer, true, fresh))
        return 1;
    // Adds up the rows of the register and of every service table, so a single existing row in any
    // of them, say one registration, gives a total of 1 and stops the run before generated data
    // could mix with it.
    QSqlQuery existing = DM().execute(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM detail_kk) + (SELECT COUNT(*) FROM header_kk) + (SELECT COUNT(*) FROM registrasi)"
        " + (SELECT COUNT(*) FROM ibadah_minggu) + (SELECT COUNT(*) FROM ibadah_minggu_detail)"
        " + (SELECT COUNT(*) FROM ibadah_sektor) + (SELECT COUNT(*) FROM ibadah_syukur)"
        " + (SELECT COUNT(*) FROM ibadah_pelkat) + (SELECT COUNT(*) FROM ibadah_pelkat_detail)"
        " + (SELECT COUNT(*) FROM ibadah_hariraya_gerejawi) + (SELECT COUNT(*) FROM ibadah_hariraya_gerejawi_detail)"));
    // A query that returns no row is taken as an empty database, and the run goes on.
    if (existing.next() && existing.value(0).toLongLong() > 0) {
        std::fprintf(stderr, "Database %s already holds families, members or services; --fresh replaces it.\n",
                     qPrintable(connection.settings().name));
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    try {
        BenchData::Generator generator(options);
        // The register comes first and is timed on its own; the clock is restarted so the
        // services' time leaves it out.
        const BenchData::RegistryCounts c = generator.registry();
        std::printf("%d families, %d members, %d registrations in %.1f s\n", c.families, c.members, c.registrations,
                    clock.elapsed() / 1000.0);
        clock.restart();
        const BenchData::ServiceCounts s = generator.services();
        std::printf("services in %.1f s:\n"
                    "  ibadah_minggu %d (duty lines %d)\n"
                    "  ibadah_sektor %d\n"
                    "  ibadah_pelkat %d (meeting lines %d)\n"
                    "  ibadah_syukur %d\n"
                    "  ibadah_hariraya_gerejawi %d (duty lines %d)\n",
                    clock.elapsed() / 1000.0, s.sundays, s.sundayDuty, s.sectors, s.pelkatDays, s.pelkatLines,
                    s.thanksgivings, s.holidays, s.holidayDuty);
    } catch (const DbError &e) {
        // Any database error during generation ends the run with its text and exit code 1.
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
