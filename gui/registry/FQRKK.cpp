/*
 * Lays out the family-heads list: a bold page head, one filter line set through kFilter, one line
 * per family with its number, head, address and sector, and a count.
 */
#include "gui/registry/FQRKK.h"

#include "gui/reports/ReportSummary.h"

FQRKK::FQRKK(QWidget *parent) : ReportForm(QStringLiteral("FQRKK"), QStringLiteral("Laporan Kepala Keluarga"), parent)
{
    Report &r = report();
    const double w = r.contentWidth();

    double y = addPageHead(Head(QStringLiteral("LAPORAN KEPALA KELUARGA"), {}, true));
    r.pageHeader().text(0, y, w, 5.5, kFilter).bold();
    // Room for the 5.5-high filter line plus 2.5 before the column heads.
    r.pageHeader().height = y + 8;

    r.addColumns({{QStringLiteral("NIK"), QStringLiteral("nik"), 24},
                  {QStringLiteral("Nama Kepala Keluarga"), QStringLiteral("nama_kk"), 64},
                  {QStringLiteral("Alamat"), QStringLiteral("alamat"), 0},
                  {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 16, Qt::AlignHCenter}});

    addCountSummary(r, QStringLiteral("Jumlah Kepala Keluarga :"), 50);

    addPageFoot();
}
