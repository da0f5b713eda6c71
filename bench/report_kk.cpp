// The family-head list of a large congregation: the statement of "Laporan Kepala
// Keluarga" (all sectors), the layout into pages and the PDF, each timed.
//   bench_report_kk [--families 25000] [--seed 1] [--pdf FILE] [--reuse] [connection options]
// Without connection options it runs on a private server in a temporary folder. The
// generated register is cut to exactly the asked number of families.
#include "core/DataModule.h"
#include "core/Query.h"
#include "data/ReportBench.h"
#include "gui/registry/FQRKK.h"
#include "gui/reports/ReportDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <ctime>

namespace {

// CPU seconds of this process: a figure that other programs on the machine inflate less
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ReportBench bench(QStringLiteral("Times the family-head list (FQRKK): statement, layout, PDF."),
                      QStringLiteral("bench_report_kk"),
                      {QStringLiteral("families"), QStringLiteral("Families in the list (25000)."), QStringLiteral("n"),
                       QStringLiteral("25000")});
    if (!bench.start(app))
        return 1;
    const QString pdf = bench.output(QStringLiteral("kk.pdf"));
    int status = 0;
    try {
        const int families = bench.size();
        if (bench.generate(families * 5)) {   // families average fewer members: cut below
            // keep the first `families` families (numbers are given in order)
            DM().execute(QStringLiteral("DELETE FROM header_kk WHERE nik >= :n"),
                         {{":n", QStringLiteral("NK-%1").arg(10000 + families)}});
        }
        std::printf("%lld families in the register\n", ReportBench::scalar(QStringLiteral("SELECT COUNT(*) FROM header_kk")));

        FQRKK form;
        form.report().setText(FQRKK::kFilter, QStringLiteral("Filter : Semua Sektor Pelayanan"));

        // the statement of FRepKK without a sector
        QElapsedTimer clock;
        clock.start();
        Query q(DM());
        q.add(QStringLiteral("select nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel from header_kk"));
        q.add(QStringLiteral("order by sekpel,nama_kk"));
        q.open();
        const double select = clock.nsecsElapsed() / 1e9;

        clock.restart();
        double cpu = cpuSeconds();
        const ReportDocument &doc = form.prepare(q);
        const double layout = clock.nsecsElapsed() / 1e9;
        const double layoutCpu = cpuSeconds() - cpu;

        clock.restart();
        cpu = cpuSeconds();
        QString error;
        if (!doc.writePdf(pdf, &error))
            throw DbError(error);
        const double write = clock.nsecsElapsed() / 1e9;
        const double writeCpu = cpuSeconds() - cpu;

        std::printf("listed %d families on %d pages, PDF %.1f MB\n", q.recordCount(), doc.pageCount(),
                    QFileInfo(pdf).size() / 1048576.0);
        std::printf("statement %.2f s; layout %.2f s, PDF %.2f s: layout + PDF %.2f s (target < 3 s)\n", select,
                    layout, write, layout + write);
        std::printf("CPU time of this process: layout %.2f s, PDF %.2f s: %.2f s\n", layoutCpu, writeCpu,
                    layoutCpu + writeCpu);
        status = layout + write < 3.0 ? 0 : 2;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        status = 1;
    }
    DM().disconnectDatabase();
    return status;
}
