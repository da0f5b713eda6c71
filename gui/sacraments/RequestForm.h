#pragma once

#include "gui/reports/ReportForm.h"

#include <functional>

// The printed request form of a sacrament register: one page for one request, every value
// put into its text from the request's row (a row of the register's "select *") before
// the page is laid out. The three registers' forms differ only in what their constructors
// describe: numbered lines in sections, a check list, the signatures.
class RequestForm : public ReportForm
{
    Q_OBJECT
public:
    // Fills the texts from `row` (its current row) and shows the preview.
    void previewRequest(const Query &row);
    // The same, without showing: PDF and tests.
    const ReportDocument &prepareRequest(const Query &row);

    using Value = std::function<QString(const Query &row)>;
    using Condition = std::function<bool(const Query &row)>;

    // One value on a line: a caption and a colon before it, or a fixed label instead.
    struct Cell
    {
        Cell(const QString &caption, const Value &value) : caption(caption), value(value) {}
        static Cell fixed(const QString &label, bool bold = false)
        {
            Cell cell({}, {});
            cell.label = label;
            cell.bold = bold;
            return cell;
        }
        QString caption;
        Value value;
        QString label;
        bool bold = false;   // label
    };

    // "caption : value". The colon follows the caption when the first cell is a bare
    // value; a line without cells gives its caption the section's whole width.
    struct Row
    {
        Row(const QString &caption = {}, const QList<Cell> &cells = {}) : caption(caption), cells(cells) {}
        QString caption;
        QList<Cell> cells;   // one: the whole value area; more: one per tab of the section
        bool indent = false;
        Value mark;          // a check list line: the box before the caption holds this
        Condition shown;     // false: the whole line is blank (the captions and colons too)
    };

    struct Section
    {
        QString heading;
        double x = 0, width = 0;     // 0: to the right margin
        double captionWidth = 40;
        QList<double> tabs = {0};   // where the cells of a line of several start, from the value's start
        QList<Row> rows;
        // Starts level with the section before it (its heading, or its first line when this
        // one has no heading); the head's date line counts as the first section.
        bool beside = false;
    };

    // A text placed freely in a block (the signatures), centred in its width.
    struct Place
    {
        Place(double x, double y, double width, const QString &label, const Value &value = {}, bool bold = false)
            : x(x), y(y), width(width), label(label), value(value), bold(bold)
        {
        }
        double x = 0, y = 0, width = 0;
        QString label;
        Value value;
        bool bold = false;
    };

protected:
    RequestForm(const QString &objectName, const QString &caption, const QString &title, QWidget *parent);

    void addSection(const Section &section);
    // The request's number (and what goes with it) at the right, level with the date line.
    void addRegistration(const QList<Row> &rows, double captionWidth = 27);
    void addBlock(double height, const QList<Place> &places);

    double contentWidth() { return report().contentWidth(); }

    // values shared by the forms
    static Value column(const QString &name);
    static Value date(const QString &column);     // dd/MM/yyyy; the zero date prints nothing
    static Value time(const QString &column);     // the stored time of day, HH:mm:ss
    static Value service(const QString &column);  // one of the service texts, else nothing
    // place, separator, date; nothing when both are empty
    static Value placeDate(const QString &place, const QString &date, const QString &separator);
    static Value member(const QString &number, const QString &name);   // "[nij] name"
    static Value age(const QString &birth);       // "27 Tahun"
    static Value ticked(const QString &column);   // "*" for "Y"
    static Value printedAt();                     // "Lenra, " and the moment of printing
    static Value constant(const QString &text);
    static Condition equals(const QString &column, const QString &value);

    // "caption : value"
    static Row line(const QString &caption, const Value &value) { return {caption, {Cell{{}, value}}}; }
    // a check list line: the document, marked "*" when its column says "Y"
    static Row attachment(const QString &caption, const QString &column)
    {
        Row row(caption);
        row.mark = ticked(column);
        return row;
    }
    // The serving KMJ pastor's name, empty when there is none.
    static QString pastor();

    static inline const QString kDashes = QStringLiteral("------------------------------");
    static inline const QString kDots = QStringLiteral("...........................");

private:
    void fill(const Query &row);
    ReportElement &put(double x, double y, double w, const QString &label, const Value &value,
                       const Condition &shown);

    QList<QPair<QString, Value>> m_values;   // text names and what fills them
    double m_y = 0;         // where the next section starts
    double m_top = 0;       // the last section's top
    double m_rowsTop = 0;   // its first line
};
