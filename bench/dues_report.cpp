// The dues of a large congregation: "Laporan Pembayaran MPUK" of one period (the window's
// statements, the layout into pages and the PDF) and the per-sector chart of the payment
// window refreshed for that period, each timed.
//   bench_dues_report [--members 100000] [--seed 1] [--pdf FILE] [--reuse] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/Query.h"
#include "data/Generator.h"
#include "data/ReportBench.h"
#include "gui/dues/FMPAG.h"
#include "gui/dues/FQRRepMPAG.h"
#include "gui/dues/FRepMPAG.h"
#include "gui/reports/ReportDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ReportBench bench(QStringLiteral("Times the dues report of one period (FQRRepMPAG) and the dues chart's refresh."),
                      QStringLiteral("bench_dues_report"),
                      {QStringLiteral("members"), QStringLiteral("Members generated (100000)."), QStringLiteral("n"),
                       QStringLiteral("100000")});
    if (!bench.start(app))
        return 1;
    const QString pdf = bench.output(QStringLiteral("mpuk.pdf"));
    int status = 0;
    try {
        if (bench.generate(bench.size())) {
            BenchData::Options options;
            options.members = bench.size();
            options.seed = bench.seed();
            BenchData::Generator(options).dues();
        }
        std::printf("%lld members, %lld receipts with %lld lines\n",
                    ReportBench::scalar(QStringLiteral("SELECT COUNT(*) FROM detail_kk")),
                    ReportBench::scalar(QStringLiteral("SELECT COUNT(*) FROM mpag")),
                    ReportBench::scalar(QStringLiteral("SELECT COUNT(*) FROM mpag_detail")));

        // "Periode" chosen in the window on the current period, as "Preview" runs it
        FRepMPAG dialog;
        dialog.findChild<QRadioButton *>(QStringLiteral("rbPeriode"))->setChecked(true);
        const QString period = dialog.findChild<QComboBox *>(QStringLiteral("cmbPeriode"))->currentText();
        FQRRepMPAG form;

        QElapsedTimer clock;
        clock.start();
        Query q(DM());
        dialog.openRows(q);
        form.report().setText(FQRRepMPAG::kFilter, dialog.setup().filterText(dialog.choice()));
        dialog.setup().texts(form.report(), dialog.choice());
        const double select = clock.nsecsElapsed() / 1e9;

        clock.restart();
        const ReportDocument &doc = form.prepare(q);
        const double layout = clock.nsecsElapsed() / 1e9;

        clock.restart();
        QString error;
        if (!doc.writePdf(pdf, &error))
            throw DbError(error);
        const double write = clock.nsecsElapsed() / 1e9;

        // the chart refreshed as a change of the period does it, as after a save, which
        // empties the server's query cache for its statements: the first run, then the
        // best of five more with the pages in memory
        DM().execute(QStringLiteral("SET SESSION query_cache_type = OFF"));
        FMPAG payments;
        auto *periods = payments.findChild<QComboBox *>(QStringLiteral("periode"));
        periods->setCurrentText(period);
        const auto refresh = [&] {
            clock.restart();
            emit periods->activated(periods->currentIndex());
            return clock.nsecsElapsed() / 1e9;
        };
        const double firstChart = refresh();
        double chart = firstChart;
        for (int i = 0; i < 5; ++i)
            chart = std::min(chart, refresh());

        std::printf("period %s: %d lines on %d pages, PDF %.1f MB\n", qPrintable(period), q.recordCount(),
                    doc.pageCount(), QFileInfo(pdf).size() / 1048576.0);
        std::printf("statements %.2f s; layout %.2f s, PDF %.2f s: %.2f s laid out as PDF (target < 3 s)\n", select,
                    layout, write, layout + write);
        std::printf("chart refresh (statements and bars) %.1f ms first, %.1f ms best of 5 more (target < 50 ms)\n",
                    firstChart * 1000, chart * 1000);
        status = layout + write < 3.0 && chart < 0.05 ? 0 : 2;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        status = 1;
    }
    DM().disconnectDatabase();
    return status;
}
