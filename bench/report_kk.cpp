// The family-head list of a large congregation: the statement of "Laporan Kepala
// Keluarga", the layout into pages and the PDF, each timed.
//
//   bench_report_kk [--families N] [--socket PATH] [--database NAME] [--pdf FILE]
//
// Without --socket it runs a private server in a temporary folder. Families are added
// until the database holds N (default 25000); an existing database is reused.
#include "app/DataModule.h"
#include "app/PrivateServer.h"
#include "registry/FQRKK.h"
#include "reports/ReportDocument.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

// CPU seconds of this process: the figure that other programs on the machine do not inflate
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

const QStringList kFirst = {"YOHANES", "MARTHA", "PAULUS", "MARIA", "ANDREAS", "RUTH", "DANIEL", "ESTER", "SAMUEL",
                            "DEBORA", "MARKUS", "LIDIA", "TIMOTIUS", "HANA", "STEFANUS", "RAHEL", "FILIPUS", "SARA",
                            "YAKOBUS", "ELISABET", "BENYAMIN", "NAOMI", "MATIUS", "YOSUA"};
const QStringList kLast = {"TAMBUNAN", "SIMANJUNTAK", "SIHOMBING", "PASARIBU", "LUMBANTOBING", "MANURUNG",
                           "SITUMORANG", "WATTIMENA", "PATTIPEILOHY", "LATUHERU", "TUHUMURY", "SAHETAPY",
                           "MAKALEW", "RUMAMBI", "WOWOR", "LUMINGKEWAS", "NDOEN", "BESSIE", "MANAFE"};
const QStringList kStreets = {"JL. MAWAR", "JL. MELATI", "JL. ANGGREK", "JL. KENANGA", "JL. CEMPAKA",
                              "JL. DIPONEGORO", "JL. SUDIRMAN", "JL. PATTIMURA", "GG. DAMAI", "PERUM. GRIYA ASRI BLOK C"};
const QStringList kTitles = {"BPK", "IBU", "SDR", "SDRi"};

qint64 count()
{
    QSqlQuery q = DM().execute(QStringLiteral("select count(*) from header_kk"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

void addFamilies(qint64 have, qint64 want)
{
    QRandomGenerator random(20240817);
    constexpr int kBatch = 250;
    for (qint64 start = have; start < want; start += kBatch) {
        DM().transaction([&] {
            QStringList rows;
            QList<QPair<QString, QVariant>> params;
            for (qint64 i = start; i < std::min(want, start + kBatch); ++i) {
                const QString p = QStringLiteral(":p%1_").arg(i - start);
                rows << QStringLiteral("(%1n,%1k,%1t,%1a,%1d,%1s)").arg(p);
                const QString name = kFirst[random.bounded(kFirst.size())] + QLatin1Char(' ')
                                     + kLast[random.bounded(kLast.size())];
                const QString address = QStringLiteral("%1 NO. %2, RT %3/RW %4")
                                            .arg(kStreets[random.bounded(kStreets.size())])
                                            .arg(random.bounded(1, 200))
                                            .arg(random.bounded(1, 15), 2, 10, QLatin1Char('0'))
                                            .arg(random.bounded(1, 9), 2, 10, QLatin1Char('0'));
                params << qMakePair(p + "n", QVariant(QStringLiteral("NK-%1").arg(10000 + i)))
                       << qMakePair(p + "k", QVariant(name))
                       << qMakePair(p + "t", QVariant(kTitles[random.bounded(kTitles.size())]))
                       << qMakePair(p + "a", QVariant(address))
                       << qMakePair(p + "d", QVariant(QDate(2000, 1, 1).addDays(random.bounded(9000))))
                       << qMakePair(p + "s", QVariant(random.bounded(1, 11)));
            }
            DM().execute(QStringLiteral("insert into header_kk(nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel) values ")
                             + rows.join(QLatin1Char(',')),
                         params);
        });
    }
}

}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Times the family-head list (FQRKK) over many families."));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("families"), QStringLiteral("Families in the list (default 25000)."), QStringLiteral("N"), QStringLiteral("25000")});
    cli.addOption({QStringLiteral("socket"), QStringLiteral("Socket of a running server (root)."), QStringLiteral("PATH")});
    cli.addOption({QStringLiteral("database"), QStringLiteral("Database (default bench_reports)."), QStringLiteral("NAME"), QStringLiteral("bench_reports")});
    cli.addOption({QStringLiteral("pdf"), QStringLiteral("Where to write the PDF (default: a temporary file)."), QStringLiteral("FILE")});
    cli.process(app);

    QTemporaryDir temp;
    std::unique_ptr<PrivateServer> server;
    DbSettings settings;
    settings.user = QStringLiteral("root");
    settings.name = cli.value(QStringLiteral("database"));
    if (cli.isSet(QStringLiteral("socket"))) {
        settings.socket = cli.value(QStringLiteral("socket"));
    } else {
        server = std::make_unique<PrivateServer>(PrivateServer::Options{temp.filePath(QStringLiteral("db")), false});
        if (!server->start()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(server->error()));
            return 1;
        }
        settings.socket = server->socketPath();
    }
    DM().configure(settings);
    if (!DM().connectDatabase()) {
        std::fprintf(stderr, "database: %s\n", qPrintable(DM().lastError()));
        return 1;
    }

    const qint64 want = cli.value(QStringLiteral("families")).toLongLong();
    QElapsedTimer clock;
    clock.start();
    const qint64 have = count();
    if (have < want) {
        addFamilies(have, want);
        std::printf("generated %lld families in %.1f s\n", want - have, clock.elapsed() / 1000.0);
    }

    FQRKK form;
    form.report().setText(FQRKK::kFilter, QStringLiteral("Filter : Semua Sektor Pelayanan"));
    const QString pdf = cli.isSet(QStringLiteral("pdf")) ? cli.value(QStringLiteral("pdf")) : temp.filePath(QStringLiteral("kk.pdf"));

    // the statement of FRepKK without a sector
    clock.restart();
    auto &q = DM().Q1;
    q.clear();
    q.add(QStringLiteral("select nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel from header_kk"));
    q.add(QStringLiteral("order by sekpel,nama_kk"));
    q.open();
    const double select = clock.nsecsElapsed() / 1e9;

    clock.restart();
    double cpu = cpuSeconds();
    const ReportDocument &doc = form.prepare();
    const double layout = clock.nsecsElapsed() / 1e9;
    const double layoutCpu = cpuSeconds() - cpu;

    clock.restart();
    cpu = cpuSeconds();
    QString error;
    if (!doc.writePdf(pdf, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double write = clock.nsecsElapsed() / 1e9;
    const double writeCpu = cpuSeconds() - cpu;

    std::printf("families %d, pages %d, PDF %.1f MB\n", q.recordCount(), doc.pageCount(),
                QFileInfo(pdf).size() / 1048576.0);
    std::printf("select %.2f s, layout %.2f s, PDF %.2f s; layout + PDF %.2f s (target < 3 s)\n", select, layout,
                write, layout + write);
    std::printf("CPU time: layout %.2f s, PDF %.2f s; layout + PDF %.2f s\n", layoutCpu, writeCpu,
                layoutCpu + writeCpu);

    DM().disconnectDatabase();
    if (server)
        server->stop();
    return layout + write < 3.0 ? 0 : 2;
}
