// The birthday workbook of a large congregation: the statement of "Laporan Jemaat Ulang
// Tahun" over the whole year and the .xlsx written from its rows, each timed.
//   bench_birthday_export [--members 100000] [--seed 1] [--xlsx FILE] [--reuse] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Spreadsheet.h"
#include "core/registry/Birthdays.h"
#include "data/ReportBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ReportBench bench(QStringLiteral("Times the birthday workbook: statement and .xlsx."),
                      QStringLiteral("bench_birthday_export"),
                      {QStringLiteral("members"), QStringLiteral("Members in the register (100000)."),
                       QStringLiteral("n"), QStringLiteral("100000")},
                      QStringLiteral("xlsx"));
    if (!bench.start(app))
        return 1;
    const QString xlsx = bench.output(QStringLiteral("ultah.xlsx"));
    int status = 0;
    try {
        bench.generate(bench.size());
        std::printf("%lld members in the register\n", ReportBench::scalar(QStringLiteral("SELECT COUNT(*) FROM detail_kk")));

        Birthdays::Choice year;
        year.from = QDate(2024, 1, 1);
        year.to = QDate(2024, 12, 31);

        QElapsedTimer clock;
        clock.start();
        Query q(DM());
        Birthdays::prepare(q, year);
        q.open();
        const double select = clock.nsecsElapsed() / 1e9;

        clock.restart();
        Spreadsheet::write(xlsx, q);
        const double write = clock.nsecsElapsed() / 1e9;

        std::printf("listed %d members, workbook %.1f MB\n", q.recordCount(), QFileInfo(xlsx).size() / 1048576.0);
        std::printf("statement %.2f s; workbook %.2f s: %.2f s (target < 3 s)\n", select, write, select + write);
        status = select + write < 3.0 ? 0 : 2;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        status = 1;
    }
    DM().disconnectDatabase();
    return status;
}
