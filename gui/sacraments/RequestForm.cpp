/*
 * Lays out a one-page printed request form entirely in the report's page header. Sections, the
 * registration and blocks place fixed labels directly. Each value-bearing text gets a generated
 * name and a function kept in m_values; before prepare or preview, fill evaluates every function
 * against the row. m_y, m_top and m_rowsTop let a section start below the previous one or level
 * with it, and the band height grows to the lowest line. The static Value helpers turn row columns
 * into printed text.
 */
#include "gui/sacraments/RequestForm.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/officers/Ministers.h"
#include "core/sacraments/Registers.h"

#include <QPageSize>
#include <QTime>

namespace {
// The zero date stands where a date does not apply: nothing to print.
QString shortDate(const QDate &date)
{
    return date == kZeroDate ? QString() : Dates::toText(date);
}

const double kLine = 5;       // one line of a section
const double kHeading = 6.5;  // a section's heading and the room under it
const double kGap = 2.5;      // between sections
}

RequestForm::RequestForm(const QString &objectName, const QString &caption, const QString &title, QWidget *parent)
    : ReportForm(objectName, caption, parent)
{
    Report &r = report();
    r.setPageSize(QPageSize(QPageSize::Letter));
    r.setMargins(QMarginsF(15, 10, 15, 10));
    // One page, printed once: the whole form stands in the page head, under the
    // congregation's lines.
    const double y = addPageHead(Head(title, {}, true));
    // Set 5.5 above the head's bottom so that a beside section starts level with the date line.
    m_top = m_rowsTop = y - 5.5;   // the date line, level with a first section beside it
    m_y = y;
    addPageFoot();
}

ReportElement &RequestForm::put(double x, double y, double w, const QString &label, const Value &value,
                                const Condition &shown)
{
    ReportBand &band = report().pageHeader();
    // With no value and no condition, the text is a fixed label that fill never touches.
    if (!value && !shown)
        return band.label(x, y, w, kLine, label).fit();
    // Names follow the count of entries, so the third value-bearing text is "request.2".
    const QString name = QStringLiteral("request.%1").arg(m_values.size());
    // A fixed label with a condition becomes a constant value so the condition can blank it.
    Value text = value ? value : constant(label);
    if (shown)
        text = [text, shown](const Query &row) { return shown(row) ? text(row) : QString(); };
    m_values.append({name, text});
    return band.text(x, y, w, kLine, name).fit();
}

void RequestForm::addSection(const Section &s)
{
    ReportBand &band = report().pageHeader();
    const QFont font = report().defaultFont();
    // A width of 0 runs to the right margin, that is contentWidth minus x.
    const double w = s.width > 0 ? s.width : contentWidth() - s.x;
    // A beside section starts at the previous section's heading, or at its first line when this
    // section has no heading; otherwise it starts kGap below the lowest line so far.
    double y = s.beside ? (s.heading.isEmpty() ? m_rowsTop : m_top) : m_y + kGap;
    const double top = y;
    if (!s.heading.isEmpty()) {
        band.label(s.x, y, w, kLine + 1, s.heading).bold().underline().fit();
        y += kHeading;
    }
    const double rowsTop = y;
    // For example, x 0 with captionWidth 40 starts the values at 43; with captionWidth 0 they
    // start at x.
    const double valueX = s.x + (s.captionWidth > 0 ? s.captionWidth + 3 : 0);
    for (const Row &row : s.rows) {
        double x = s.x + (row.indent ? 5 : 0);
        // A 3.6-wide box with the mark centred in it, and the caption moved 5.5 to the right.
        if (row.mark) {
            band.box(x, y + 0.8, 3.6, 3.6).width(0.2);
            put(x, y + 0.2, 3.6, {}, row.mark, row.shown).center().bold();
            x += 5.5;
        }
        if (row.cells.isEmpty()) {
            put(x, y, s.x + w - x, row.caption, {}, row.shown);
            y += kLine;
            continue;
        }
        if (!row.caption.isEmpty()) {
            put(x, y, s.x + s.captionWidth - x, row.caption, {}, row.shown);
            const Cell &first = row.cells.first();
            // The colon at captionWidth is printed only when the first cell is a bare value.
            if (first.caption.isEmpty() && first.value)
                put(s.x + s.captionWidth, y, 3, QStringLiteral(":"), {}, row.shown);
        }
        const bool several = row.cells.size() > 1;
        for (int i = 0; i < row.cells.size(); ++i) {
            const Cell &cell = row.cells.at(i);
            // tabs.value gives 0 past the list's end. For example, with valueX 43 and tabs {0,
            // 60}, cell 0 spans 43 to 101 (two before the next tab) and cell 1 spans 103 to the
            // section's right edge.
            double cx = valueX + (several ? s.tabs.value(i) : 0);
            const double end = several && i + 1 < row.cells.size() ? valueX + s.tabs.value(i + 1) - 2 : s.x + w;
            if (!cell.caption.isEmpty()) {
                // A cell caption takes its measured width plus 1, then a 3-wide colon, and the
                // value follows.
                const double cw = Report::textWidth(font, cell.caption) + 1;
                put(cx, y, cw, cell.caption, {}, row.shown);
                put(cx + cw, y, 3, QStringLiteral(":"), {}, row.shown);
                cx += cw + 3;
            }
            // `bold` applies only to a fixed label; a cell with a value is never bold.
            put(cx, y, end - cx, cell.label, cell.value, row.shown).bold(cell.bold && !cell.value);
        }
        y += kLine;
    }
    m_top = top;
    m_rowsTop = rowsTop;
    // A beside section moves m_y down only if it ends lower than the section it stands beside.
    m_y = s.beside ? std::max(m_y, y) : y;
    // The page header grows to one unit below the lowest line placed.
    band.height = std::max(band.height, m_y + 1);
}

void RequestForm::addRegistration(const QList<Row> &rows, double captionWidth)
{
    Section s;
    // The registration column starts 80 to the left of the right margin.
    s.x = contentWidth() - 80;
    s.captionWidth = captionWidth;
    s.beside = true;
    s.rows = rows;
    addSection(s);
}

void RequestForm::addBlock(double height, const QList<Place> &places)
{
    // A block starts two gaps below the last line, and each place's y is relative to that start.
    const double y = m_y + 2 * kGap;
    for (const Place &p : places)
        put(p.x, y + p.y, p.width, p.label, p.value, {}).center().bold(p.bold);
    m_y = y + height;
    ReportBand &band = report().pageHeader();
    band.height = std::max(band.height, m_y + 1);
}

void RequestForm::fill(const Query &row)
{
    // Every value is evaluated against the row's current record; the Condition wrappers blank
    // lines here.
    for (const auto &[name, value] : std::as_const(m_values))
        report().setText(name, value(row));
}

const ReportDocument &RequestForm::prepareRequest(const Query &row)
{
    fill(row);
    return prepare();
}

void RequestForm::previewRequest(const Query &row)
{
    fill(row);
    preview();
}

RequestForm::Value RequestForm::column(const QString &name)
{
    return [name](const Query &row) { return row.str(name); };
}

RequestForm::Value RequestForm::date(const QString &column)
{
    return [column](const Query &row) { return shortDate(row.date(column)); };
}

RequestForm::Value RequestForm::time(const QString &column)
{
    // Printed with seconds, unlike the HH:mm input.
    return [column](const Query &row) { return row.value(column).toTime().toString(QStringLiteral("HH:mm:ss")); };
}

RequestForm::Value RequestForm::service(const QString &column)
{
    // a text that is not one of the services (typed before the list, or altered) prints nothing
    return [column](const Query &row) {
        const QString text = row.str(column);
        return Sacraments::serviceTimes().contains(text) ? text : QString();
    };
}

RequestForm::Value RequestForm::placeDate(const QString &place, const QString &date, const QString &separator)
{
    return [place, date, separator](const Query &row) {
        const QString where = row.str(place);
        const QString when = shortDate(row.date(date));
        return where.isEmpty() && when.isEmpty() ? QString() : where + separator + when;
    };
}

RequestForm::Value RequestForm::member(const QString &number, const QString &name)
{
    return [number, name](const Query &row) {
        return QStringLiteral("[") + row.str(number) + QStringLiteral("] ") + row.str(name);
    };
}

RequestForm::Value RequestForm::age(const QString &birth)
{
    return [birth](const Query &row) {
        const QDate born = row.date(birth);
        // Counted to the moment of filling; an invalid birth date prints nothing.
        return born.isValid() ? QString::number(Dates::ageInYears(born, Clock::now())) + QStringLiteral(" Tahun")
                              : QString();
    };
}

RequestForm::Value RequestForm::ticked(const QString &column)
{
    // Only an exact "Y" is marked.
    return [column](const Query &row) { return row.str(column) == QLatin1String("Y") ? QStringLiteral("*") : QString(); };
}

RequestForm::Value RequestForm::printedAt()
{
    return [](const Query &) {
        // The time is taken when the form is filled, not when the row was stored.
        return QStringLiteral("Lenra, ") + Clock::now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    };
}

RequestForm::Value RequestForm::constant(const QString &text)
{
    return [text](const Query &) { return text; };
}

RequestForm::Condition RequestForm::equals(const QString &column, const QString &value)
{
    return [column, value](const Query &row) { return row.str(column) == value; };
}

QString RequestForm::pastor()
{
    Query q(DM());
    q.add(QStringLiteral("select nama_pdt from pendeta")).add(QStringLiteral("where sts_aktif=:sa and jabatan=:ja"));
    q.bind(QStringLiteral("sa"), Ministers::kActive);
    q.bind(QStringLiteral("ja"), QStringLiteral("KMJ"));
    q.open();
    // Empty when no active KMJ is found; with several, the first row's name is used.
    return q.isEmpty() ? QString() : q.str(QStringLiteral("nama_pdt"));
}
