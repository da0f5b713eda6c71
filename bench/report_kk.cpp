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
#include <sys/resource.h>

namespace {

// CPU seconds of this process: a figure that other programs on the machine inflate less
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// The most memory this process has held (MB): the generator's, or the report's when larger.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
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
        bench.generate(families * 5, families);   // families average fewer members: the families end it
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
        // 3 s for a large congregation's list; 5 s at the register's limit of 90,000 families.
        const double target = q.recordCount() <= 25000 ? 3.0 : 5.0;
        std::printf("statement %.2f s; layout %.2f s, PDF %.2f s: layout + PDF %.2f s (target < %.0f s)\n", select,
                    layout, write, layout + write, target);
        std::printf("CPU time of this process: layout %.2f s, PDF %.2f s: %.2f s\n", layoutCpu, writeCpu,
                    layoutCpu + writeCpu);
        std::printf("peak memory of this process: %.0f MB (target < 1024 MB)\n", peakMegabytes());
        status = layout + write < target && peakMegabytes() < 1024 ? 0 : 2;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        status = 1;
    }
    DM().disconnectDatabase();
    return status;
}
