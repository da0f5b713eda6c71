/*
 * Builds the landscape council-member report. It has a page head with a filter line under it, nine
 * columns of member data, a count summary and a page foot. The filter line is the text item named
 * by kFilter, which the dialog fills for each preview; everything else is fixed when the form is
 * made. The office code is joined to the name inside the name column.
 */
#include "gui/officers/FQRMajelis.h"

#include "gui/reports/ReportSummary.h"

FQRMajelis::FQRMajelis(QWidget *parent) : ReportForm(QStringLiteral("FQRMajelis"), QStringLiteral("Laporan Majelis Jemaat"), parent)
{
    Report &r = report();
    r.setOrientation(QPageLayout::Landscape);
    const double w = r.contentWidth();

    double y = addPageHead(Head(QStringLiteral("LAPORAN MAJELIS JEMAAT"), {}, true));
    // The filter line starts at the height addPageHead returned and spans the whole content width.
    r.pageHeader().text(0, y, w, 5.5, kFilter).bold();
    // The header ends 8 below the filter line's top, which leaves room for the line's 5.5 height.
    r.pageHeader().height = y + 8;

    // the office code stands before the name, in the name's column
    ReportColumn name(QStringLiteral("Nama Lengkap"), QStringLiteral("nama_gabung"));
    // The result depends on the office value: office "X" and name "Y" print as "X. Y", and an
    // empty office prints "Y" alone.
    name.compute = [](const ReportRow &row) {
        const QString office = row.value(QStringLiteral("pnt_dkn")).toString();
        const QString member = row.value(QStringLiteral("nama_gabung")).toString();
        return office.isEmpty() ? member : office + QStringLiteral(". ") + member;
    };
    r.addColumns({{QStringLiteral("NIJ"), QStringLiteral("nij"), 36},
                  {QStringLiteral("NIMP"), QStringLiteral("nimp"), 28},
                  name,
                  {QStringLiteral("Tgl.Lahir"), QStringLiteral("tgl_lahir"), 22},
                  {QStringLiteral("Sex"), QStringLiteral("sex"), 18},
                  {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 15, Qt::AlignHCenter},
                  {QStringLiteral("Pelkat"), QStringLiteral("pelkat"), 16},
                  {QStringLiteral("Status"), QStringLiteral("sts_aktif"), 18},
                  {QStringLiteral("Periode"), QStringLiteral("periode"), 22}});

    addCountSummary(r, QStringLiteral("Jumlah Majelis :"), 40);

    addPageFoot();
}
