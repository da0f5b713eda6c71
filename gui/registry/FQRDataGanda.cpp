/*
 * Lays out the landscape duplicate-pairs sheet: a bold page head, one line per pair with both
 * members side by side and the reason last, then a pair count and the page foot.
 */
#include "gui/registry/FQRDataGanda.h"

#include "gui/reports/ReportSummary.h"

FQRDataGanda::FQRDataGanda(QWidget *parent)
    : ReportForm(QStringLiteral("FQRDataGanda"), QStringLiteral("Kemungkinan Data Ganda"), parent)
{
    Report &r = report();
    r.setOrientation(QPageLayout::Landscape);

    const double y = addPageHead(Head(QStringLiteral("KEMUNGKINAN DATA GANDA"), {}, true));
    r.pageHeader().height = y + 2;

    // Each field name must match a result column built by FRepDataGanda::preview; the _1 and _2
    // sets are the two members of one pair.
    r.addColumns({{QStringLiteral("NIJ"), QStringLiteral("nij_1"), 30},
                  {QStringLiteral("Nama"), QStringLiteral("nama_1"), 0},
                  {QStringLiteral("Tgl.Lahir"), QStringLiteral("lahir_1"), 22},
                  {QStringLiteral("SekPel"), QStringLiteral("sekpel_1"), 14, Qt::AlignHCenter},
                  {QStringLiteral("NIJ"), QStringLiteral("nij_2"), 30},
                  {QStringLiteral("Nama"), QStringLiteral("nama_2"), 0},
                  {QStringLiteral("Tgl.Lahir"), QStringLiteral("lahir_2"), 22},
                  {QStringLiteral("SekPel"), QStringLiteral("sekpel_2"), 14, Qt::AlignHCenter},
                  {QStringLiteral("Keterangan"), QStringLiteral("alasan"), 52}});

    addCountSummary(r, QStringLiteral("Jumlah Pasangan :"), 50);

    addPageFoot();
}
