/*
 * Lays out one printed service form in the constructor from a Layout. The page head carries the
 * form heading. The title band holds the record lines at the left, the offerings and their total
 * at the right, and the groups below. An optional detail band takes one row per duty line, and the
 * summary band holds the signatures, closing lines and evaluation. Every variable value is a named
 * text element. For each record, a caller runs startRecord to blank them all, sets values with
 * setValue, setAmount and setEvaluation, and then calls showRecord. showRecord sums the amounts
 * into the total and previews.
 */
#include "gui/worship/ServicePrintout.h"

#include "core/Clock.h"
#include "gui/reports/ReportMask.h"

namespace {

// Names of the text elements set per record: kHeading takes kRealised or kDraft, kTotal the sum of
// the amounts.
const QString kHeading = QStringLiteral("ibadah.form");
const QString kTotal = QStringLiteral("ibadah.total");
const QString kEvaluation = QStringLiteral("ibadah.evaluasi");

constexpr double kRow = 5.5;   // mm, one line of the record

}

ServicePrintout::ServicePrintout(const Layout &layout, QWidget *parent)
    : ReportForm(layout.objectName, layout.caption, parent), m_layout(layout)
{
    build();
}

void ServicePrintout::build()
{
    Report &r = report();
    const double w = r.contentWidth();

    // the head of every page: the congregation, the title, the printing, the form heading
    Head head(m_layout.title, {}, true);
    head.dateCaption = QStringLiteral("Tanggal Cetak :");
    head.timeCaption = QStringLiteral("Jam Cetak :");
    // addPageHead returns the height it used, and the form heading and its rule go below it.
    double y = addPageHead(head);
    ReportBand &page = r.pageHeader();
    page.text(0, y + 0.5, w, 6, kHeading).bold().size(10.5);
    y += 7;
    page.line(0, y, w, y).width(0.25);
    page.height = y + 2;

    // the record at the left, its offerings at the right
    ReportBand &block = r.title();
    const double top = 1;
    // Record lines start 1 mm down with a 30 mm caption and a 68 mm value, one row of kRow each.
    Line at{0, top, 30, 68, kRow};
    for (const Entry &line : std::as_const(m_layout.record)) {
        addLine(block, at, line.caption, Value::Text, line.name);
        at.y += kRow;
    }
    double bottom = at.y;
    if (!m_layout.offerings.isEmpty()) {
        // The offerings column starts 104 mm in; the value gets whatever width remains after the
        // caption and a 3 mm gap. For a 190 mm width, that is 190 − 104 − 38 − 3 = 45 mm.
        const double x = 104, captionWidth = 38, valueWidth = w - x - captionWidth - 3;
        block.label(x, top + 0.8, w - x, kRow - 0.8, QStringLiteral("[Persembahan]")).bold().top();
        // Amounts start one row below the "[Persembahan]" label.
        Line amount{x, top + kRow, captionWidth, valueWidth, kRow};
        for (const Entry &line : std::as_const(m_layout.offerings)) {
            addLine(block, amount, line.caption, Value::Text, line.name)->right();
            amount.y += kRow;
        }
        const double valueX = x + captionWidth + 3;
        block.line(valueX, amount.y + 0.4, w, amount.y + 0.4).width(0.25);
        block.label(x, amount.y + 1.2, valueX - x, kRow - 0.8, QStringLiteral("Total Persembahan :")).bold().top();
        block.text(valueX, amount.y + 1.2, w - valueX, kRow - 0.8, kTotal).bold().right().top();
        // The taller side decides. With six record lines the left side ends at 1 + 6 × 5.5 = 34;
        // with three offerings the total ends at 23 + 5.5 + 1 = 29.5, so bottom stays 34.
        bottom = std::max(bottom, amount.y + kRow + 1);
    }
    for (const Group &group : std::as_const(m_layout.groups)) {
        // Each group sits 2 mm below what precedes it: a title row, then its lines one row lower.
        bottom += 2;
        block.label(0, bottom + 0.8, w, kRow - 0.8, group.title).bold().top();
        Line line{0, bottom + kRow, 30, 110, kRow};
        for (const Entry &entry : group.lines) {
            addLine(block, line, entry.caption, Value::Text, entry.name);
            line.y += kRow;
        }
        bottom = line.y;
    }
    block.height = bottom + 3;

    // the council members on duty, a line each
    if (m_layout.duties) {
        // The heading closes the title band; the column heads and rows repeat in their own bands,
        // one row per duty line given to showRecord.
        block.label(0, block.height, 90, 6, QStringLiteral("Majelis yang Bertugas :")).bold();
        block.height += 7;
        ReportBand &heads = r.columnHeader();
        ReportBand &row = r.detail();
        const double headHeight = 6.5;
        heads.height = headHeight;
        heads.label(0, 0, 34, headHeight, QStringLiteral("NIMP")).bold();
        heads.label(35, 0, 24, headHeight, QStringLiteral("Petugas")).bold();
        heads.label(60, 0, w - 60, headHeight, QStringLiteral("Nama Majelis")).bold();
        heads.line(0, 0.2, w, 0.2);
        heads.line(0, headHeight - 0.2, w, headHeight - 0.2);
        row.height = kRow;
        row.field(0, 0, 34, kRow, QStringLiteral("nimp"));
        row.field(35, 0, 24, kRow, QStringLiteral("petugas"));
        row.computed(60, 0, w - 60, kRow, [](const ReportRow &line) {
            return officeAndName(line.value(QStringLiteral("pnt_dkn")).toString(),
                                 line.value(QStringLiteral("nama_gabung")).toString());
        });
    }

    // the signatures side by side, then the closing lines and the evaluation
    ReportBand &end = r.summary();
    // After a duty list the summary starts with a rule 1 mm down that closes the list.
    y = m_layout.duties ? 1 : 0;
    if (m_layout.duties)
        end.line(0, 0.2, w, 0.2).width(0.25);
    if (!m_layout.signatures.isEmpty()) {
        y += 4;
        end.label(0, y, w, 6, QStringLiteral("Pengesahan")).bold().size(10).center();
        y += 8;
        // The signatures share the width equally. With three signatures on 190 mm each column is
        // 63.33 mm, its text inset 2 mm on both sides to 59.33 mm.
        const double column = w / double(m_layout.signatures.size());
        double lowest = y;
        for (int i = 0; i < m_layout.signatures.size(); ++i) {
            const Signature &s = m_layout.signatures.at(i);
            const double x = i * column + 2, cw = column - 4;
            end.label(x, y, cw, kRow, s.caption).center();
            if (!s.under.isEmpty())
                end.text(x, y + kRow, cw, kRow, s.under).center();
            // Names start below the caption and the line under it, plus 16 mm left blank for
            // signing.
            double ny = y + 2 * kRow + 16;   // room to sign
            for (int n = 0; n < s.names.size(); ++n) {
                ReportElement &name = end.text(x, ny, cw, kRow, s.names.at(n)).center().top();
                if (n == 0)
                    name.bold().underline();
                ny += kRow;
            }
            // The longest column sets where the closing lines begin, 4 mm below it.
            lowest = std::max(lowest, ny);
        }
        y = lowest + 4;
    }
    Line closing{0, y, 30, 110, kRow};
    for (const Entry &line : std::as_const(m_layout.closing)) {
        addLine(end, closing, line.caption, Value::Text, line.name);
        closing.y += kRow;
    }
    y = closing.y;
    if (m_layout.evaluation) {
        y += 3;
        end.label(0, y, w, 6, QStringLiteral("Evaluasi Ibadah :")).bold();
        y += 6;
        end.text(0, y, w, kRow, kEvaluation).top();
        y += kRow;
    }
    end.height = y + 2;
    addPageFoot();
}

QString ServicePrintout::dateText(const QVariant &value)
{
    // A date-time at 00:00 prints the date alone; any other time is appended as HH:mm:ss.
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        const QString day = Dates::toText(at.date());
        return at.time() == QTime(0, 0) ? day : day + QLatin1Char(' ') + at.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return Dates::toText(value.toDate());
}

QString ServicePrintout::timeText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    // A value that is no QTime is parsed from its text, first as H:mm:ss, then as H:mm. For
    // example, "9:30" fails the first format and yields 09:30:00. Text that fails both formats
    // prints trimmed as it is.
    QTime time = value.metaType().id() == QMetaType::QTime ? value.toTime() : QTime();
    const QString text = value.toString().trimmed();
    for (const QString &format : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")})
        if (!time.isValid())
            time = QTime::fromString(text, format);
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : text;
}

QString ServicePrintout::amountText(double amount)
{
    return ReportMask::formatNumber(amount, QStringLiteral("#,##"));
}

QString ServicePrintout::officeAndName(const QString &office, const QString &name)
{
    // Only when both are empty is the result empty; an empty office with a name still prints ". "
    // before the name.
    if (office.isEmpty() && name.isEmpty())
        return QString();
    return office + QStringLiteral(". ") + name;
}

void ServicePrintout::startRecord(bool realised)
{
    Report &r = report();
    // Every named value of the layout is blanked, so a value the caller does not set this time
    // prints empty rather than the previous record's.
    for (const QList<Entry> *lines : {&m_layout.record, &m_layout.offerings, &m_layout.closing})
        for (const Entry &line : *lines)
            r.setText(line.name, QString());
    for (const Group &group : std::as_const(m_layout.groups))
        for (const Entry &line : group.lines)
            r.setText(line.name, QString());
    for (const Signature &s : std::as_const(m_layout.signatures)) {
        if (!s.under.isEmpty())
            r.setText(s.under, QString());
        for (const QString &name : s.names)
            r.setText(name, QString());
    }
    r.setText(kEvaluation, QString());
    // Each offering restarts at 0 in m_amounts, so the total covers only amounts set since this
    // call.
    m_amounts.clear();
    for (const Entry &line : std::as_const(m_layout.offerings))
        setAmount(line.name, 0);
    r.setText(kHeading, realised ? kRealised : kDraft);
}

void ServicePrintout::setValue(const QString &name, const QString &text)
{
    report().setText(name, text);
}

void ServicePrintout::setAmount(const QString &name, double amount)
{
    // A second amount under the same name replaces the first, so it counts once in the total. Two
    // offerings of 100000 and 50000 total 150000.
    m_amounts.insert(name, amount);
    report().setText(name, amountText(amount));
}

void ServicePrintout::setEvaluation(const QString &text)
{
    report().setText(kEvaluation, text);
}

void ServicePrintout::setTotal()
{
    double total = 0;
    for (double amount : std::as_const(m_amounts))
        total += amount;
    report().setText(kTotal, amountText(total));
}

void ServicePrintout::showRecord(const Query &duties)
{
    // The total is summed just before the preview, so it includes every setAmount since
    // startRecord.
    setTotal();
    preview(duties);
}

void ServicePrintout::showRecord()
{
    setTotal();
    preview();
}
