// The dues of a large congregation: "Laporan Pembayaran MPUK" of one period (the window's
// statements, the layout into pages and the PDF) and the per-sector statements of the
// payment window's chart, each timed.
//   bench_dues_report [--members 100000] [--seed 1] [--pdf FILE] [--reuse] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/registry/Register.h"
#include "data/Generator.h"
#include "data/ReportBench.h"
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

namespace {

// The chart's two series for a period: living members per sector, paid lines per sector;
// the seconds of both, and of the first in `membersSeconds`.
double chartSeconds(const QString &period, double &membersSeconds)
{
    QElapsedTimer clock;
    clock.start();
    Query members(DM());
    members.add(QStringLiteral("select sekpel,count(sekpel) as jml from detail_kk"));
    members.add(QStringLiteral("where sts_hidup=:sh")).bind(QStringLiteral("sh"), Register::kAlive);
    members.add(QStringLiteral("group by sekpel"));
    members.add(QStringLiteral("order by sekpel"));
    members.open();
    membersSeconds = clock.nsecsElapsed() / 1e9;
    Query paid(DM());
    paid.add(QStringLiteral("select d.sekpel,count(d.sekpel) as jml from detail_kk d,mpag m,mpag_detail md"));
    paid.add(QStringLiteral("where md.nij=d.nij"));
    paid.add(QStringLiteral("and m.no_kwitansi=md.no_kwitansi"));
    paid.add(QStringLiteral("and d.sts_hidup=:sh and m.periode=:pe")).bind(QStringLiteral("sh"), Register::kAlive);
    paid.add(QStringLiteral("and m.total_nominal<>0"));
    paid.add(QStringLiteral("group by d.sekpel"));
    paid.add(QStringLiteral("order by d.sekpel"));
    paid.bind(QStringLiteral("pe"), period);
    paid.open();
    return clock.nsecsElapsed() / 1e9;
}

}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ReportBench bench(QStringLiteral("Times the dues report of one period (FQRRepMPAG) and the dues chart's statements."),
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

        // the chart's statements as after a save, which empties the server's query cache for
        // them: the first run, then the best of five more with the pages in memory
        DM().execute(QStringLiteral("SET SESSION query_cache_type = OFF"));
        double membersPart = 0, bestMembers = 1e9;
        const double firstChart = chartSeconds(period, membersPart);
        double chart = firstChart;
        for (int i = 0; i < 5; ++i) {
            const double seconds = chartSeconds(period, membersPart);
            if (seconds < chart) {
                chart = seconds;
                bestMembers = membersPart;
            }
        }

        std::printf("period %s: %d lines on %d pages, PDF %.1f MB\n", qPrintable(period), q.recordCount(),
                    doc.pageCount(), QFileInfo(pdf).size() / 1048576.0);
        std::printf("statements %.2f s; layout %.2f s, PDF %.2f s: %.2f s laid out as PDF (target < 3 s)\n", select,
                    layout, write, layout + write);
        std::printf("chart statements %.1f ms first, %.1f ms best of 5 more, members %.1f ms of it (target < 50 ms)\n",
                    firstChart * 1000, chart * 1000, bestMembers * 1000);
        status = layout + write < 3.0 && chart < 0.05 ? 0 : 2;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        status = 1;
    }
    DM().disconnectDatabase();
    return status;
}
