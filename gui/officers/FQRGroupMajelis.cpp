/*
 * Lays out the council group report. The page header holds the title and the kSubtitle text that
 * the print dialog sets. A header repeats for each grup value, showing the group number and the
 * column captions, and it is repeated on continued pages. The detail band prints five columns per
 * member.
 */
#include "gui/officers/FQRGroupMajelis.h"

FQRGroupMajelis::FQRGroupMajelis(QWidget *parent)
    : ReportForm(QStringLiteral("FQRGroupMajelis"), QStringLiteral("Group Majelis"), parent)
{
    Report &r = report();
    const double w = r.contentWidth();

    double y = addPageHead(Head(QStringLiteral("PEMBAGIAN KELOMPOK PELAYANAN MAJELIS"), {}, true));
    r.pageHeader().text(0, y, w, 5.5, kSubtitle).bold().center();
    // The header is made 8 units taller than the title block, enough to hold the 5.5-high subtitle
    // line placed at y.
    r.pageHeader().height = y + 8;

    // widths (mm); the name takes what the others leave
    const double nimp = 30, office = 20, sex = 18, sector = 40;
    // The name column takes the rest of the width: with a content width of 190, it gets
    // 190-30-20-18-40 = 82.
    const double name = w - nimp - office - sex - sector;
    // Each x is the running sum of the widths before it, in the order NIMP, office, name, sex,
    // sector; with a name width of 82 this gives 0, 30, 50, 132, 150.
    const QList<double> xs = {0, nimp, nimp + office, nimp + office + name, nimp + office + name + sex};
    const QList<double> widths = {nimp, office, name, sex, sector};

    // Each group opens with its number and the column captions, again on a continued page.
    ReportBand &group = r.groupHeader(QStringLiteral("grup"));
    group.repeatOnNewPage = true;
    group.computed(0, 2, 60, 6, [](const ReportRow &row) {
             return QStringLiteral("Group : ") + row.value(QStringLiteral("grup")).toString();
         }).bold();
    const QStringList captions = {QStringLiteral("NIMP"), QStringLiteral("Pnt/Dkn."), QStringLiteral("Nama Majelis"),
                                  QStringLiteral("Sex"), QStringLiteral("Sektor Pelayanan")};
    for (int i = 0; i < captions.size(); ++i)
        group.label(xs[i], 9, widths[i] - 1, 6, captions[i]).bold();
    group.line(0, 15.5, w, 15.5).width(0.25);
    group.height = 17;

    const QStringList columns = {QStringLiteral("nimp"), QStringLiteral("pnt_dkn"), QStringLiteral("nama_gabung"),
                                 QStringLiteral("sex"), QStringLiteral("sekpel")};
    ReportBand &detail = r.detail();
    for (int i = 0; i < columns.size(); ++i)
        detail.field(xs[i], 0, widths[i] - 1, 5.5, columns[i]);
    detail.height = 5.5;

    addPageFoot();
}
