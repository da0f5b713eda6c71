#include "gui/registry/FQRJemaatUlangTahun.h"

#include "gui/reports/ReportSummary.h"

// Lays out the birthday list: a bold page head, three filter lines named by kSector, kPelkat and
// kSpan, then one numbered line per member with the day and month of birth, and a count.
FQRJemaatUlangTahun::FQRJemaatUlangTahun(QWidget *parent)
    : ReportForm(QStringLiteral("FQRJemaatUlangTahun"), QStringLiteral("Laporan Jemaat Ulang Tahun"), parent)
{
    Report &r = report();
    const double w = r.contentWidth();

    double y = addPageHead(Head(QStringLiteral("LAPORAN JEMAAT YANG BER-ULANG TAHUN"), {}, true));
    for (const QString &line : {kSector, kPelkat, kSpan}) {
        r.pageHeader().text(0, y, w, 5.5, line).bold();
        y += 5.5;
    }
    // Three 5.5-high lines below the head, plus 3 of space before the column heads.
    r.pageHeader().height = y + 3;

    ReportColumn number(QStringLiteral("No."), {}, 12, Qt::AlignHCenter);
    // row.index counts from 0, so the first line prints 1.
    number.compute = [](const ReportRow &row) { return QString::number(row.index + 1); };
    ReportColumn born(QStringLiteral("Tgl.Lahir"), {}, 30);
    // The query must return columns named exactly day(tgl_lahir) and monthname(tgl_lahir); day 5
    // with month name May prints "5 May", without the year.
    born.compute = [](const ReportRow &row) {
        return row.value(QStringLiteral("day(tgl_lahir)")).toString() + QLatin1Char(' ')
               + row.value(QStringLiteral("monthname(tgl_lahir)")).toString();
    };
    r.addColumns({number,
                  {QStringLiteral("NIK"), QStringLiteral("nik"), 22},
                  {QStringLiteral("NIJ"), QStringLiteral("nij"), 30},
                  {QStringLiteral("Nama Lengkap"), QStringLiteral("nama_gabung"), 0},
                  {QStringLiteral("Sex"), QStringLiteral("sex"), 15},
                  {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 14, Qt::AlignHCenter},
                  {QStringLiteral("PelKat"), QStringLiteral("pelkat"), 15},
                  born});

    addCountSummary(r, QStringLiteral("Jumlah Jemaat :"), 35);

    addPageFoot();
}
