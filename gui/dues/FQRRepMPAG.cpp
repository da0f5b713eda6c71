/*
 * Lays out the landscape dues payment report: a page head, two bold lines for the filter and
 * sector captions, eight columns over the payment lines, a summary, and a page footer. The
 * summary's first row is computed from the nominal column. The filter, sector and count texts are
 * set by the dialog through the keys the header declares.
 */
#include "gui/dues/FQRRepMPAG.h"

namespace {

const QString kReportAmountMask = QStringLiteral("#,##0");

}

FQRRepMPAG::FQRRepMPAG(QWidget *parent)
    : ReportForm(QStringLiteral("FQRRepMPAG"), QStringLiteral("Laporan Pembayaran MPUK"), parent)
{
    Report &r = report();
    r.setOrientation(QPageLayout::Landscape);
    const double w = r.contentWidth();

    double y = addPageHead(Head(QStringLiteral("LAPORAN PEMBAYARAN MPUK")));
    // Each caption line is 5.5 high: if the page head ends at y 20, the lines sit at 20 and 25.5
    // and the header is 34 high.
    for (const QString &line : {kFilter, kSector}) {
        r.pageHeader().text(0, y, w, 5.5, line).bold();
        y += 5.5;
    }
    r.pageHeader().height = y + 3;

    r.addColumns({{QStringLiteral("No.Kwitansi/Periode"), QStringLiteral("no_kwitansi"), 72},
                  {QStringLiteral("Tgl.Bayar"), QStringLiteral("tgl_bayar"), 22},
                  {QStringLiteral("Nama Jemaat"), QStringLiteral("nama_gabung"), 0},
                  {QStringLiteral("J.Kelamin"), QStringLiteral("sex"), 20},
                  {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 15, Qt::AlignHCenter},
                  {QStringLiteral("Nominal"), QStringLiteral("nominal"), 28, Qt::AlignRight, kReportAmountMask},
                  {QString(), QString(), 4},   // keeps the note clear of the right-aligned amount
                  {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 55}});

    // caption, colon, value: the total as "Rp." and the amount, the counts as the window sets them
    ReportBand &sum = r.summary();
    // Three summary rows of 6 from y 2, plus 4, make the band 22 high.
    const double row = 6, caption = 42, value = 60;
    sum.height = 3 * row + 4;
    sum.line(0, 1, w, 1).width(0.25);
    const QStringList captions{QStringLiteral("Total Nominal"), QStringLiteral("Yang Sudah Bayar"),
                               QStringLiteral("Jumlah Warga Jemaat")};
    for (int i = 0; i < captions.size(); ++i) {
        sum.label(0, 2 + i * row, caption, row, captions[i]).bold();
        sum.label(caption, 2 + i * row, 3, row, QStringLiteral(":")).bold();
    }
    // Only the first row has "Rp." and a computed sum. The sum starts at caption+11, just past the
    // colon (3) and "Rp." (8).
    sum.label(caption + 3, 2, 8, row, QStringLiteral("Rp.")).bold();
    sum.sum(caption + 11, 2, value, row, QStringLiteral("nominal"), kReportAmountMask).bold().left();
    // The paid and member rows are plain texts. The dialog fills them, since the report itself has
    // no count of members.
    sum.text(caption + 3, 2 + row, value, row, kPaid).bold();
    sum.text(caption + 3, 2 + 2 * row, value, row, kMembers).bold();

    addPageFoot(QStringLiteral("Halaman : {page}"));
}
