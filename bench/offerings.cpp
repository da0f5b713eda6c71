// The five offering reports over years of generated services (four Sunday services a
// week, the holidays, house services in every sector, weekly PELKAT meetings,
// thanksgivings), each over the whole span, unfiltered, with the report window's own
// statement: statement, layout into pages and PDF, each timed.
//   bench_offerings [--years 5] [--members 5000] [--seed 1] [--pdf FOLDER] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "data/Connection.h"
#include "data/Generator.h"
#include "gui/reports/ReportDocument.h"
#include "gui/worship/FQRRepPersembahan.h"
#include "gui/worship/FRepPersembahan.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

// The window's statement unfiltered over the whole span, laid out and written.
bool time(const FRepPersembahan &window, FQRRepPersembahan &form, int years, const QString &pdf)
{
    // Returns false only when the PDF cannot be written; a failing statement throws DbError out to
    // main. The clock is restarted between steps, so the statement, layout and PDF times printed
    // below do not overlap.
    QElapsedTimer clock;
    clock.start();
    Query q(DM());
    // The kind's statement lines go first and its ordering clause last, so the rows reach the
    // layout in the report's order.
    for (const QString &line : window.kind().statement)
        q.add(line);
    q.add(window.kind().ordering);
    // The window opens one year further back than --years: with 5 years it starts six years before
    // today, and it ends today.
    q.bind(QStringLiteral("t1"), Clock::today().addYears(-years - 1));
    q.bind(QStringLiteral("t2"), Clock::today());
    q.open();
    const double select = clock.nsecsElapsed() / 1e9;

    // The heading recomputes the same two days from Clock::today, so it names the range the
    // statement was bound to.
    form.report().setText(FQRRepPersembahan::kDates, QStringLiteral("Tanggal : ") + Dates::toText(Clock::today().addYears(-years - 1))
                                                         + QStringLiteral(" Sampai ") + Dates::toText(Clock::today()));
    // Nothing is filtered, so the filter line shows the kind's text for all.
    form.report().setText(FQRRepPersembahan::kFilter, window.kind().allText);
    clock.restart();
    // The document is held by reference from the form, so it stays valid only while the form
    // lives; main's temporary forms last through the whole call.
    const ReportDocument &doc = form.prepareRows(q);
    const double layout = clock.nsecsElapsed() / 1e9;
    clock.restart();
    QString error;
    if (!doc.writePdf(pdf, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    const double write = clock.nsecsElapsed() / 1e9;
    std::printf("%s: %d rows on %d pages, PDF %.1f MB; statement %.2f s, layout %.2f s, PDF %.2f s: %.2f s\n",
                qPrintable(form.objectName()), q.recordCount(), doc.pageCount(), QFileInfo(pdf).size() / 1048576.0,
                select, layout, write, select + layout + write);
    return true;
}

}

int main(int argc, char *argv[])
{
    // Offscreen lets the windows be built with no display; a platform already chosen in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the five offering reports over years of services."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("years"), QStringLiteral("Years of services (5)."), QStringLiteral("n"), QStringLiteral("5")},
        {QStringLiteral("members"), QStringLiteral("Members, the hosts of house services (5000)."), QStringLiteral("n"),
         QStringLiteral("5000")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated data (1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("pdf"), QStringLiteral("Folder for the PDFs (a temporary one)."), QStringLiteral("folder")},
    });
    BenchConnection::addOptions(parser, QStringLiteral("bench_offerings"));
    parser.process(app);

    BenchData::Options options;
    options.years = std::max(1, parser.value(QStringLiteral("years")).toInt());
    options.members = std::max(1, parser.value(QStringLiteral("members")).toInt());
    options.seed = parser.value(QStringLiteral("seed")).toUInt();
    BenchConnection connection;
    // As with bench_evote_load's --fast-server, false picks a private server that does not flush
    // every commit, and true, like --fresh in bench_generate, drops the database first.
    if (!connection.start(parser, BenchConnection::Fallback::TemporaryServer, false, true))
        return 1;
    // The temporary folder lives until main returns and is removed then, taking its PDFs with it;
    // with --pdf the files stay in the given folder.
    QTemporaryDir temp;
    const QDir folder(parser.isSet(QStringLiteral("pdf")) ? parser.value(QStringLiteral("pdf")) : temp.path());

    int status = 0;
    try {
        BenchData::Generator generator(options);
        // The register is generated first, since the members are the hosts of the house services.
        generator.registry();
        const BenchData::ServiceCounts n = generator.services();
        std::printf("Over %d years: %d Sunday, %d sector, %d PELKAT days with %d meetings, %d thanksgiving, %d holiday "
                    "services\n",
                    options.years, n.sundays, n.sectors, n.pelkatDays, n.pelkatLines, n.thanksgivings, n.holidays);
        const auto report = [&](const FRepPersembahan &window, FQRRepPersembahan &&form, const char *pdf) {
            return time(window, form, options.years, folder.filePath(QString::fromLatin1(pdf)));
        };
        // The && chain stops at the first report whose PDF fails, leaving the rest unrun, and each
        // temporary window and form lives until the chain ends.
        const bool ok = report(FRepPersembahanIbadahMinggu(), FQRRepPersembahanIbadahMinggu(), "minggu.pdf")
                        && report(FRepPersembahanIbadahSektor(), FQRRepPersembahanIbadahSektor(), "sektor.pdf")
                        && report(FRepPersembahanIbadahPelkat(), FQRRepPersembahanIbadahPelkat(), "pelkat.pdf")
                        && report(FRepPersembahanIbadahSyukur(), FQRRepPersembahanIbadahSyukur(), "syukur.pdf")
                        && report(FRepPersembahanIbadahHariRayaGerejawi(), FQRRepPersembahanIbadahHariRayaGerejawi(),
                                  "hariraya.pdf");
        status = ok ? 0 : 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        status = 1;
    }
    // The connection is closed while the application object still exists.
    DM().disconnectDatabase();
    return status;
}
