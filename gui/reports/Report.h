#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>

#include "core/Query.h"

class ReportDocument;

// The rows a report's detail band prints: a query's result or a fixed set.
class ReportRows
{
public:
    virtual ~ReportRows() = default;
    virtual int count() const = 0;
    virtual QVariant value(int row, const QString &column) const = 0;   // null when absent
};

// The rows of a query as they were when taken: what the query returns later changes
// nothing here.
class QueryRows : public ReportRows
{
public:
    QueryRows() = default;
    explicit QueryRows(const Query &query) : m_result(query.result()) {}
    int count() const override { return m_result.rowCount(); }
    QVariant value(int row, const QString &column) const override { return m_result.cell(row, column); }

private:
    QueryResult m_result;
};

// A fixed set of rows, each a map of column to value.
class TableRows : public ReportRows
{
public:
    TableRows() = default;
    explicit TableRows(QList<QVariantMap> rows) : m_rows(std::move(rows)) {}
    int count() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString &column) const override { return m_rows.value(row).value(column); }

private:
    QList<QVariantMap> m_rows;
};

// The row a band is printed for, as seen by computed texts.
struct ReportRow
{
    const ReportRows *rows = nullptr;
    int index = -1;   // -1: no row (title, headers, summary, an empty detail)
    QVariant value(const QString &column) const { return rows && index >= 0 ? rows->value(index, column) : QVariant(); }
};

// One thing printed in a band. Positions and sizes are millimetres from the band's
// top-left corner.
class ReportElement
{
public:
    enum class Kind { Label, Field, Text, Computed, Sum, Count, PageNumber, PrintDate, PrintTime, Image, Picture, Line, Box };
    // Too long for its box: Grow wraps and lets the band grow (what lies below it, in the
    // same columns, moves down); Fit wraps within the box and ends the last line with
    // "…", so a cut shows.
    enum class Overflow { Grow, Fit };

    Kind kind = Kind::Label;
    QRectF rect;
    QString text;     // Label: the text; Text/Picture: the name set by code; PageNumber: "{page}", "{pages}"
    QString column;   // Field, Sum
    QString mask;     // print mask of Field, Sum, Count, PrintDate, PrintTime
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    Overflow overflow = Overflow::Grow;
    bool frame = false;   // a thin box around the element
    double lineWidth = 0.25;   // Line, Box, frame: mm
    QImage image;
    std::function<QString(const ReportRow &)> compute;
    // Grow texts: the horizontal range (mm) whose content below moves down when the text
    // grows. Empty: the text's own width. A form line spans its caption, value and hint,
    // so the lines under a wrapped value move as a whole.
    double pushLeft = 0, pushRight = 0;

    ReportElement &bold(bool on = true) { font.setBold(on); return *this; }
    ReportElement &italic(bool on = true) { font.setItalic(on); return *this; }
    ReportElement &underline(bool on = true) { font.setUnderline(on); return *this; }
    ReportElement &size(double points) { font.setPointSizeF(points); return *this; }
    ReportElement &left() { return setHorizontal(Qt::AlignLeft); }
    ReportElement &center() { return setHorizontal(Qt::AlignHCenter); }
    ReportElement &right() { return setHorizontal(Qt::AlignRight); }
    ReportElement &top() { align = (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop; return *this; }
    ReportElement &fit() { overflow = Overflow::Fit; return *this; }
    ReportElement &framed(bool on = true) { frame = on; return *this; }
    ReportElement &withMask(const QString &m) { mask = m; return *this; }
    ReportElement &width(double mm) { lineWidth = mm; return *this; }
    ReportElement &pushes(double leftMM, double rightMM) { pushLeft = leftMM; pushRight = rightMM; return *this; }

private:
    ReportElement &setHorizontal(Qt::Alignment h) { align = (align & Qt::AlignVertical_Mask) | h; return *this; }
};

// A horizontal strip of the report with its elements. Detail bands print once per row,
// headers and footers where their kind says.
class ReportBand
{
public:
    enum class Kind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

    // Elements take the report's default font as it is when they are added.
    ReportBand(Kind kind, const QFont *font) : m_kind(kind), m_font(font) {}

    Kind kind() const { return m_kind; }
    double height = 0;            // mm; grows with Grow texts
    bool repeatOnNewPage = false; // group header: printed again at the top of a continued page
    bool printWhenEmpty = false;  // detail: one row of empty values when there are no rows

    // fixed text
    ReportElement &label(double x, double y, double w, double h, const QString &text);
    // a column of the current row, formatted by the mask
    ReportElement &field(double x, double y, double w, double h, const QString &column, const QString &mask = {});
    // a text set by code before printing (Report::setText)
    ReportElement &text(double x, double y, double w, double h, const QString &name);
    // computed from the row
    ReportElement &computed(double x, double y, double w, double h, std::function<QString(const ReportRow &)> fn);
    // totals over the detail rows: of the group in a group footer, of the page in the
    // page footer, of the whole report elsewhere
    ReportElement &sum(double x, double y, double w, double h, const QString &column, const QString &mask = QStringLiteral("#,##0"));
    ReportElement &count(double x, double y, double w, double h, const QString &mask = QStringLiteral("#,##0"));
    // "{page}" and "{pages}" are replaced once all pages are laid out
    ReportElement &pageNumber(double x, double y, double w, double h, const QString &pattern = QStringLiteral("Hal. {page}"));
    ReportElement &printDate(double x, double y, double w, double h, const QString &mask = QStringLiteral("dd/MM/yyyy"));
    ReportElement &printTime(double x, double y, double w, double h, const QString &mask = QStringLiteral("HH:mm:ss"));
    // a fixed picture, or one set by code (Report::setImage); kept in proportion, centred
    ReportElement &image(double x, double y, double w, double h, const QImage &image);
    ReportElement &picture(double x, double y, double w, double h, const QString &name);
    ReportElement &line(double x1, double y1, double x2, double y2);
    ReportElement &box(double x, double y, double w, double h);

    const std::deque<ReportElement> &elements() const { return m_elements; }
    bool isEmpty() const { return m_elements.empty() && height <= 0; }

private:
    ReportElement &add(ReportElement::Kind kind, double x, double y, double w, double h, const QString &text = {},
                       const QString &column = {}, const QString &mask = {});
    Kind m_kind;
    const QFont *m_font;
    std::deque<ReportElement> m_elements;   // stable addresses for the fluent setters
};

// A column of a tabular report: heading over a field.
struct ReportColumn
{
    ReportColumn(const QString &heading, const QString &column, double width = 0, Qt::Alignment align = Qt::AlignLeft,
                 const QString &mask = {})
        : heading(heading), column(column), width(width), align(align), mask(mask)
    {
    }
    QString heading;
    QString column;
    double width = 0;   // mm; 0 takes what the others leave
    Qt::Alignment align = Qt::AlignLeft;
    QString mask;
    // Set: the column prints this instead of `column` (several columns in one).
    std::function<QString(const ReportRow &)> compute;
};

// A report definition: page, bands and the texts and pictures set by code. Laying it
// out over rows gives a ReportDocument of pages.
class Report
{
public:
    Report();

    void setPageSize(const QPageSize &size) { m_pageSize = size; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    void setMargins(const QMarginsF &mm) { m_margins = mm; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QPageLayout pageLayout() const;
    QSizeF pageSizeMM() const;       // as oriented
    QMarginsF margins() const { return m_margins; }
    double contentWidth() const;     // between the margins

    // The width a text takes on the page in `font`, as the layout measures it (mm).
    static double textWidth(const QFont &font, const QString &text);

    void setDefaultFont(const QFont &font) { m_font = font; }
    QFont defaultFont() const { return m_font; }
    void setDocumentName(const QString &name) { m_title = name; }   // title of the PDF
    QString documentName() const { return m_title; }

    ReportBand &title() { return *m_titleBand; }
    ReportBand &pageHeader() { return *m_pageHeader; }
    ReportBand &columnHeader() { return *m_columnHeader; }
    ReportBand &detail() { return *m_detail; }
    ReportBand &summary() { return *m_summary; }
    ReportBand &pageFooter() { return *m_pageFooter; }
    const ReportBand &title() const { return *m_titleBand; }
    const ReportBand &pageHeader() const { return *m_pageHeader; }
    const ReportBand &columnHeader() const { return *m_columnHeader; }
    const ReportBand &detail() const { return *m_detail; }
    const ReportBand &summary() const { return *m_summary; }
    const ReportBand &pageFooter() const { return *m_pageFooter; }
    // A group breaks whenever the key column changes from one row to the next. Groups
    // nest in the order they are first named (outermost first).
    ReportBand &groupHeader(const QString &keyColumn);
    ReportBand &groupFooter(const QString &keyColumn);

    // Column heads in the column header (or at `headY` of `headBand`, e.g. under a group's
    // head) and the matching fields in the detail band, side by side from the left margin;
    // returns the x of each column.
    QList<double> addColumns(const QList<ReportColumn> &columns, double rowHeight = 5.5, double headHeight = 7,
                             ReportBand *headBand = nullptr, double headY = 0);

    void setText(const QString &name, const QString &text) { m_texts.insert(name, text); }
    QString text(const QString &name) const { return m_texts.value(name); }
    void setImage(const QString &name, const QImage &image) { m_images.insert(name, image); }
    QImage image(const QString &name) const { return m_images.value(name); }

    ReportDocument layout(const ReportRows &rows, const QDateTime &printedAt) const;

    struct Group
    {
        QString key;
        ReportBand *header = nullptr;
        ReportBand *footer = nullptr;
    };
    const QList<Group> &groups() const { return m_groups; }

private:
    Group &group(const QString &key);
    ReportBand *newBand(ReportBand::Kind kind);

    QPageSize m_pageSize;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{15, 12, 15, 12};
    QFont m_font;
    QString m_title;
    std::deque<ReportBand> m_bands;
    ReportBand *m_titleBand, *m_pageHeader, *m_columnHeader, *m_detail, *m_summary, *m_pageFooter;
    QList<Group> m_groups;
    QHash<QString, QString> m_texts;
    QHash<QString, QImage> m_images;
};
