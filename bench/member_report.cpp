// "Laporan Warga Jemaat" of a large congregation, all living members grouped by family:
// the dialog's statement, the layout into pages and the PDF, each timed, and the peak
// memory of the process.
//   bench_member_report [--members 100000] [--seed 1] [--pdf FILE] [--reuse] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/Query.h"
#include "data/ReportBench.h"
#include "gui/registry/FQRWargaJemaat.h"
#include "gui/registry/FRepWargaJemaat.h"
#include "gui/reports/ReportDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRadioButton>
#include <cstdio>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;   // kilobytes on Linux
}

}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ReportBench bench(
        QStringLiteral("Times the family-grouped member report (FQRWargaJemaat): statement, layout, PDF."),
        QStringLiteral("bench_member_report"),
        {QStringLiteral("members"), QStringLiteral("Members generated (100000)."), QStringLiteral("n"),
         QStringLiteral("100000")});
    if (!bench.start(app))
        return 1;
    const QString pdf = bench.output(QStringLiteral("warga.pdf"));
    int status = 0;
    try {
        bench.generate(bench.size());
        std::printf("%lld members in %lld families\n", ReportBench::scalar(QStringLiteral("SELECT COUNT(*) FROM detail_kk")),
                    ReportBench::scalar(QStringLiteral("SELECT COUNT(*) FROM header_kk")));
        const double before = peakMegabytes();

        // "Semua Warga Jemaat" chosen in the dialog, its statement as "Preview" runs it
        FRepWargaJemaat dialog;
        dialog.findChild<QRadioButton *>(QStringLiteral("rbSemuaWargaJemaat"))->setChecked(true);
        FQRWargaJemaat form;
        form.report().setText(FQRWargaJemaat::kFilter, dialog.setup().filterText(dialog.choice()));

        QElapsedTimer clock;
        clock.start();
        Query q(DM());
        dialog.openRows(q);
        const double select = clock.nsecsElapsed() / 1e9;

        clock.restart();
        const ReportDocument &doc = form.prepare(q);
        const double layout = clock.nsecsElapsed() / 1e9;

        clock.restart();
        QString error;
        if (!doc.writePdf(pdf, &error))
            throw DbError(error);
        const double write = clock.nsecsElapsed() / 1e9;
        const double peak = peakMegabytes();

        std::printf("listed %d members on %d pages, PDF %.1f MB\n", q.recordCount(), doc.pageCount(),
                    QFileInfo(pdf).size() / 1048576.0);
        std::printf("statement %.2f s; layout %.2f s, PDF %.2f s: %.2f s in all (target < 10 s)\n", select, layout,
                    write, select + layout + write);
        std::printf("peak memory %.0f MB (%.0f MB before the report; target < 500 MB)\n", peak, before);
        status = select + layout + write < 10.0 && peak < 500 ? 0 : 2;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        status = 1;
    }
    DM().disconnectDatabase();
    return status;
}
