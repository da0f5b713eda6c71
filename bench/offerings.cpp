// The offering reports over years of services: the Sunday report (four services a Sunday)
// and the PELKAT report (every group meets weekly, in several places), each over the
// whole span, unfiltered: statement, layout into pages and PDF, each timed.
//   bench_offerings [--years 5] [--lines 3] [--seed 1] [--pdf FOLDER] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "data/Connection.h"
#include "data/Generator.h"
#include "gui/reports/ReportDocument.h"
#include "gui/worship/FQRRepPersembahan.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

const QStringList kTimes{"07:00", "08:00", "09:00", "18:00"};
const QStringList kGroups{"PA", "PT", "GP", "PKP", "PKB", "PKLU"};

QDate firstSunday(int years)
{
    QDate day = Clock::today().addYears(-years);
    return day.addDays(7 - day.dayOfWeek());
}

int generateSundays(BenchData::Random &r, int years)
{
    BenchData::BulkInsert rows(QStringLiteral("ibadah_minggu"),
                               {"kode", "tgl", "jam", "tempat", "kantong_rutin", "kantong_pembangunan", "persepuluhan",
                                "syukur", "sbu", "kantong_lainlain", "jml_jemaat"});
    int sequence = 10000;
    DM().transaction([&] {
        for (QDate day = firstSunday(years); day <= Clock::today(); day = day.addDays(7))
            for (const QString &time : kTimes)
                rows.add({QStringLiteral("IM-%1-%2").arg(Dates::ddmmyyyy(day)).arg(sequence++), day, time,
                          time == QLatin1String("08:00") ? "BKL" : "SRK", 1000.0 * r.between(2000, 9000),
                          1000.0 * r.between(500, 3000), 1000.0 * r.between(0, 4000), 1000.0 * r.between(200, 2000),
                          1000.0 * r.between(50, 500), 1000.0 * r.between(0, 300), r.between(150, 900)});
        rows.flush();
    });
    return int(rows.rows());
}

int generatePelkat(BenchData::Random &r, int years, int lines)
{
    BenchData::BulkInsert headers(QStringLiteral("ibadah_pelkat"), {"kode", "tgl", "pelkat"});
    BenchData::BulkInsert details(QStringLiteral("ibadah_pelkat_detail"),
                                  {"kode", "wilayah", "tempat", "kelas", "nama_tuan_rumah", "sts_pf", "nama_pf", "kolekte",
                                   "syukur", "jml_jemaat"});
    int sequence = 10000;
    DM().transaction([&] {
        for (QDate day = firstSunday(years).addDays(-2); day <= Clock::today(); day = day.addDays(7))
            for (const QString &group : kGroups) {
                const QString code = QStringLiteral("IP-%1-%2").arg(Dates::ddmmyyyy(day)).arg(sequence++);
                headers.add({code, day, group});
                for (int line = 1; line <= lines; ++line)
                    details.add({code, QStringLiteral("W%1").arg(line), "RUMAH", "UMUM",
                                 QStringLiteral("KEL. TUAN RUMAH %1").arg(r.between(1, 900)), "Penatua",
                                 QStringLiteral("PNT. PELAYAN %1").arg(r.between(1, 120)), 1000.0 * r.between(50, 900),
                                 1000.0 * r.between(0, 300), r.between(5, 60)});
            }
        headers.flush();
        details.flush();
    });
    return int(details.rows());
}

// The window's statement unfiltered over the whole span, laid out and written.
bool time(FQRRepPersembahan &form, const QStringList &statement, const QString &filter, int years, const QString &pdf)
{
    QElapsedTimer clock;
    clock.start();
    Query q(DM());
    for (const QString &line : statement)
        q.add(line);
    q.bind(QStringLiteral("t1"), Clock::today().addYears(-years - 1));
    q.bind(QStringLiteral("t2"), Clock::today());
    q.open();
    const double select = clock.nsecsElapsed() / 1e9;

    form.report().setText(FQRRepPersembahan::kDates, QStringLiteral("Tanggal : ") + Dates::toText(Clock::today().addYears(-years - 1))
                                                         + QStringLiteral(" Sampai ") + Dates::toText(Clock::today()));
    form.report().setText(FQRRepPersembahan::kFilter, filter);
    clock.restart();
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the Sunday and PELKAT offering reports over years of services."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("years"), QStringLiteral("Years of services (5)."), QStringLiteral("n"), QStringLiteral("5")},
        {QStringLiteral("lines"), QStringLiteral("Meeting lines of each PELKAT meeting (3)."), QStringLiteral("n"),
         QStringLiteral("3")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated data (1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("pdf"), QStringLiteral("Folder for the PDFs (a temporary one)."), QStringLiteral("folder")},
    });
    BenchConnection::addOptions(parser, QStringLiteral("bench_offerings"));
    parser.process(app);

    const int years = std::max(1, parser.value(QStringLiteral("years")).toInt());
    const int lines = std::max(1, parser.value(QStringLiteral("lines")).toInt());
    BenchData::Random random(parser.value(QStringLiteral("seed")).toUInt());
    BenchConnection connection;
    if (!connection.start(parser, BenchConnection::Fallback::TemporaryServer, false, true))
        return 1;
    QTemporaryDir temp;
    const QDir folder(parser.isSet(QStringLiteral("pdf")) ? parser.value(QStringLiteral("pdf")) : temp.path());

    int status = 0;
    try {
        std::printf("%d Sunday services, %d PELKAT meeting lines over %d years\n", generateSundays(random, years),
                    generatePelkat(random, years, lines), years);
        FQRRepPersembahanIbadahMinggu sunday;
        FQRRepPersembahanIbadahPelkat pelkat;
        const bool ok =
            time(sunday,
                 {"select * from ibadah_minggu", "where tgl>=:t1 and tgl<=:t2", "order by tgl,kode"},
                 QStringLiteral("Semua Jam Ibadah Minggu"), years, folder.filePath(QStringLiteral("minggu.pdf")))
            && time(pelkat,
                    {"select i.kode,i.tgl,i.pelkat,d.wilayah,d.nama_tuan_rumah,d.sts_pf,d.nama_pf,d.kolekte,d.syukur,"
                     "d.jml_jemaat from ibadah_pelkat i,ibadah_pelkat_detail d",
                     "where i.kode=d.kode", "and i.tgl>=:t1 and i.tgl<=:t2", "order by i.tgl,i.kode"},
                    QStringLiteral("Semua Pelayanan Kategorial"), years, folder.filePath(QStringLiteral("pelkat.pdf")));
        status = ok ? 0 : 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        status = 1;
    }
    DM().disconnectDatabase();
    return status;
}
