/*
 * Builds the offering reports from a Layout. The constructor turns the column list into report
 * columns and a summary band whose text slots are named for each amount column. setTotals fills
 * those slots from the query rows before each preview or prepare. Amount columns are remembered in
 * m_amounts in layout order, so sums follow the same order as the columns. Each of the five
 * subclasses passes a Layout built by offeringLayout and differs only in its columns and widths.
 */
#include "gui/worship/FQRRepPersembahan.h"

#include "core/Query.h"
#include "gui/reports/ReportMask.h"

namespace {

// This is a named text slot read by the summary band; setTotals writes it and one sumText slot per
// amount column under the same names.
const QString kOfferingTotal = QStringLiteral("persembahan.total");
// One mask serves both the amount cells and their sums: thousands are grouped and no decimal
// places are shown.
const QString kAmountMask = QStringLiteral("#,##0");

// This gives the slot name of one column's sum, e.g. kolekte gives persembahan.jumlah.kolekte; the
// constructor and setTotals must build the name the same way.
QString sumText(const QString &column) { return QStringLiteral("persembahan.jumlah.") + column; }

using Column = FQRRepPersembahan::Column;

// A text column defaults to width 0, which takes whatever room the other columns leave.
Column text(const QString &heading, const QString &column, double width = 0) { return {heading, column, width, false}; }
Column amount(const QString &heading, const QString &column, double width) { return {heading, column, width, true}; }

// column widths (mm) the kinds share
constexpr double kCode = 34, kDate = 20;
// kSumRoom is how far, in mm, a sum may reach to the left of its own column's start.
constexpr double kAmount = 30, kSumRoom = 12;
constexpr double kTimeWidth = 12, kPlaceWidth = 14, kSectorWidth = 14, kPreacherKindWidth = 22, kPreacherWidth = 45;

// The names are derived from the kind, e.g. "Hari Raya Gerejawi" gives the caption "Laporan
// Persembahan Ibadah Hari Raya Gerejawi" and the object name
// FQRRepPersembahanIbadahHariRayaGerejawi.
FQRRepPersembahan::Layout offeringLayout(const QString &kind, const QString &title, const QList<Column> &columns)
{
    const QString caption = QStringLiteral("Laporan Persembahan Ibadah ") + kind;
    // kind is copied first because remove changes the string it is called on, and kind is const.
    return {QStringLiteral("FQRRepPersembahanIbadah") + QString(kind).remove(QLatin1Char(' ')), caption, title, columns};
}

}

FQRRepPersembahan::FQRRepPersembahan(const Layout &layout, QWidget *parent)
    : ReportForm(layout.objectName, layout.caption, parent)
{
    Report &r = report();
    r.setOrientation(QPageLayout::Landscape);
    const double w = r.contentWidth();

    // addPageHead returns the height it used, and the two bold 5.5 mm lines go below it; the band
    // then ends 2 mm after them, since 2 × 5.5 = 11 and the band ends at y + 13.
    double y = addPageHead(Head(layout.title, {}, true));
    r.pageHeader().text(0, y, w, 5.5, kDates).bold();
    r.pageHeader().text(0, y + 5.5, w, 5.5, kFilter).bold();
    r.pageHeader().height = y + 13;

    QList<ReportColumn> columns;
    for (const Column &c : layout.columns) {
        // Amount columns are forced to right alignment with the number mask; the others keep their
        // own align, which is left unless set, e.g. Jml.Jemaat is centred.
        columns << ReportColumn(c.heading, c.column, c.width, c.amount ? Qt::AlignRight : c.align,
                                c.amount ? kAmountMask : QString());
        // Only amount columns are recorded, so columns that are neither summed nor totalled never
        // reach setTotals.
        if (c.amount)
            m_amounts << c.column;
    }
    // xs is used below as each column's left x, index for index with layout.columns, so the two
    // lists must stay the same length and order.
    const QList<double> xs = r.addColumns(columns);

    // the sums stand under their columns, the captions left of the first of them
    ReportBand &sum = r.summary();
    const double row = 6;
    // The band holds a rule at 1 mm and three 6 mm rows (count, sums, total) from 2 mm down, with
    // spare room: 3 × 6 + 4 = 22 mm.
    sum.height = 3 * row + 4;
    sum.line(0, 1, w, 1).width(0.25);
    sum.label(0, 2, 45, row, QStringLiteral("Jumlah Kode :")).bold();
    sum.count(45, 2, 25, row).bold().left();
    sum.label(0, 2 + row, 45, row, QStringLiteral("Jumlah Persembahan :")).bold();
    for (int i = 0; i < layout.columns.size(); ++i) {
        if (!layout.columns[i].amount)
            continue;
        // right-aligned with room to the left: a sum of billions stays on one line
        const double right = i + 1 < xs.size() ? xs[i + 1] : w;
        // For example, a column starting at 200 mm with the next at 230 mm gets a box from 188 to
        // 229 mm, 41 mm wide, reaching 12 mm into its left neighbour; the last amount column runs
        // to the content width.
        const double left = xs[i] - kSumRoom;
        sum.text(left, 2 + row, right - left - 1, row, sumText(layout.columns[i].column)).bold().right();
    }
    sum.label(0, 2 + 2 * row, 45, row, QStringLiteral("Total Persembahan :")).bold();
    // The grand total sits left, beside its caption, not under any column.
    sum.text(45, 2 + 2 * row, 45, row, kOfferingTotal).bold().left();

    addPageFoot();
}

// The sums and the grand total are set from the rows, so that a report without rows
// leaves them empty rather than printing zeros.
void FQRRepPersembahan::setTotals(const Query &rows)
{
    const QueryResult &result = rows.result();
    const auto shown = [&result](double amount) {
        return result.rowCount() ? ReportMask::formatNumber(amount, kAmountMask) : QString();
    };
    // total adds the unrounded sums, so it can differ from the printed sums added by hand when
    // amounts carry fractions.
    double total = 0;
    for (const QString &column : m_amounts) {
        double sum = 0;
        for (int row = 0; row < result.rowCount(); ++row)
            sum += result.cell(row, column).toDouble();
        // Every amount slot is written on each call, so texts left from an earlier run are always
        // replaced.
        report().setText(sumText(column), shown(sum));
        total += sum;
    }
    report().setText(kOfferingTotal, shown(total));
}

// The totals are set before preview so that the summary slots hold this run's values when the rows
// are laid out.
void FQRRepPersembahan::previewRows(const Query &rows)
{
    setTotals(rows);
    preview(rows);
}

// The same order as previewRows applies: the totals first, then the layout.
const ReportDocument &FQRRepPersembahan::prepareRows(const Query &rows)
{
    setTotals(rows);
    return prepare(rows);
}

// All six amount columns pass width 0, so they share the room left after the four fixed text
// columns.
FQRRepPersembahanIbadahMinggu::FQRRepPersembahanIbadahMinggu(QWidget *parent)
    : FQRRepPersembahan(offeringLayout(QStringLiteral("Minggu"), QStringLiteral("LAPORAN PERSEMBAHAN IBADAH MINGGU"),
                               {text(QStringLiteral("Kode"), QStringLiteral("kode"), kCode),
                                text(QStringLiteral("Tanggal"), QStringLiteral("tgl"), kDate),
                                text(QStringLiteral("Jam"), QStringLiteral("jam"), kTimeWidth),
                                text(QStringLiteral("Lokasi"), QStringLiteral("tempat"), kPlaceWidth),
                                amount(QStringLiteral("Rutin"), QStringLiteral("kantong_rutin"), 0),
                                amount(QStringLiteral("Pembangunan"), QStringLiteral("kantong_pembangunan"), 0),
                                amount(QStringLiteral("Persepuluhan"), QStringLiteral("persepuluhan"), 0),
                                amount(QStringLiteral("Syukur"), QStringLiteral("syukur"), 0),
                                amount(QStringLiteral("SBU"), QStringLiteral("sbu"), 0),
                                amount(QStringLiteral("Lain-Lain"), QStringLiteral("kantong_lainlain"), 0)}),
                        parent)
{
}

// "Tuan Rumah" has no width, so it takes the room the fixed columns leave.
FQRRepPersembahanIbadahSektor::FQRRepPersembahanIbadahSektor(QWidget *parent)
    : FQRRepPersembahan(offeringLayout(QStringLiteral("Sektor"), QStringLiteral("LAPORAN PERSEMBAHAN IBADAH SEKTOR/RUMAH TANGGA"),
                               {text(QStringLiteral("Kode"), QStringLiteral("kode"), kCode),
                                text(QStringLiteral("Tanggal"), QStringLiteral("tgl"), kDate),
                                text(QStringLiteral("SekPel"), QStringLiteral("sekpel"), kSectorWidth),
                                text(QStringLiteral("Tuan Rumah"), QStringLiteral("nama_tuan_rumah")),
                                text(QStringLiteral("Pel.Firman"), QStringLiteral("sts_pf"), kPreacherKindWidth),
                                text(QStringLiteral("Nama Pel.Firman"), QStringLiteral("nama_pf"), 40),
                                text(QStringLiteral("Liturgos"), QStringLiteral("liturgos"), 20),
                                text(QStringLiteral("PKT"), QStringLiteral("pkt"), 20),
                                amount(QStringLiteral("Kolekte"), QStringLiteral("kolekte"), kAmount),
                                amount(QStringLiteral("Syukur"), QStringLiteral("syukur"), kAmount)}),
                        parent)
{
}

// Jml.Jemaat is a plain centred column: it is printed but neither summed nor counted in the grand
// total.
FQRRepPersembahanIbadahPelkat::FQRRepPersembahanIbadahPelkat(QWidget *parent)
    : FQRRepPersembahan(offeringLayout(QStringLiteral("Pelkat"), QStringLiteral("LAPORAN PERSEMBAHAN IBADAH PELAYANAN KATEGORIAL"),
                               {text(QStringLiteral("Kode"), QStringLiteral("kode"), kCode),
                                text(QStringLiteral("Tanggal"), QStringLiteral("tgl"), kDate),
                                text(QStringLiteral("Pelkat"), QStringLiteral("pelkat"), kSectorWidth),
                                text(QStringLiteral("Wilayah"), QStringLiteral("wilayah"), 16),
                                text(QStringLiteral("Tuan Rumah"), QStringLiteral("nama_tuan_rumah")),
                                text(QStringLiteral("Pel.Firman"), QStringLiteral("sts_pf"), kPreacherKindWidth),
                                text(QStringLiteral("Nama Pel.Firman"), QStringLiteral("nama_pf"), kPreacherWidth - 10),
                                amount(QStringLiteral("Kolekte"), QStringLiteral("kolekte"), kAmount),
                                amount(QStringLiteral("Syukur"), QStringLiteral("syukur"), kAmount),
                                {QStringLiteral("Jml.Jemaat"), QStringLiteral("jml_jemaat"), 24, false, Qt::AlignHCenter}}),
                        parent)
{
}

// The occasion column is fixed at 35 mm here, and "Tuan Rumah" takes the rest.
FQRRepPersembahanIbadahSyukur::FQRRepPersembahanIbadahSyukur(QWidget *parent)
    : FQRRepPersembahan(offeringLayout(QStringLiteral("Syukur"), QStringLiteral("LAPORAN PERSEMBAHAN IBADAH SYUKUR"),
                               {text(QStringLiteral("Kode"), QStringLiteral("kode"), kCode),
                                text(QStringLiteral("Tanggal"), QStringLiteral("tgl"), kDate),
                                text(QStringLiteral("SekPel"), QStringLiteral("sekpel"), kSectorWidth),
                                text(QStringLiteral("Ibadah"), QStringLiteral("judul_ibadah"), 35),
                                text(QStringLiteral("Tuan Rumah"), QStringLiteral("nama_tuan_rumah")),
                                text(QStringLiteral("Pel.Firman"), QStringLiteral("sts_pf"), kPreacherKindWidth),
                                text(QStringLiteral("Nama Pel.Firman"), QStringLiteral("nama_pf"), kPreacherWidth - 5),
                                amount(QStringLiteral("Kolekte"), QStringLiteral("kolekte"), kAmount),
                                amount(QStringLiteral("Syukur"), QStringLiteral("syukur"), kAmount)}),
                        parent)
{
}

// "Ibadah" takes the leftover room, and the five amount columns are 30 mm each; there is no
// "Lain-Lain" column, unlike the Sunday layout.
FQRRepPersembahanIbadahHariRayaGerejawi::FQRRepPersembahanIbadahHariRayaGerejawi(QWidget *parent)
    : FQRRepPersembahan(offeringLayout(QStringLiteral("Hari Raya Gerejawi"), QStringLiteral("LAPORAN PERSEMBAHAN IBADAH HARI RAYA GEREJAWI"),
                               {text(QStringLiteral("Kode"), QStringLiteral("kode"), kCode),
                                text(QStringLiteral("Tanggal"), QStringLiteral("tgl"), kDate),
                                text(QStringLiteral("Jam"), QStringLiteral("jam"), kTimeWidth),
                                text(QStringLiteral("Lokasi"), QStringLiteral("tempat"), kPlaceWidth),
                                text(QStringLiteral("Ibadah"), QStringLiteral("judul_ibadah")),
                                amount(QStringLiteral("Rutin"), QStringLiteral("kantong_rutin"), kAmount),
                                amount(QStringLiteral("Pembangunan"), QStringLiteral("kantong_pembangunan"), kAmount),
                                amount(QStringLiteral("Persepuluhan"), QStringLiteral("persepuluhan"), kAmount),
                                amount(QStringLiteral("Syukur"), QStringLiteral("syukur"), kAmount),
                                amount(QStringLiteral("SBU"), QStringLiteral("sbu"), kAmount)}),
                        parent)
{
}
