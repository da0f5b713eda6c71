/*
 * Describes a banded report in millimetres and lays it out onto pages. A Report holds six fixed
 * bands plus a header and footer per group key, and each band holds positioned elements. layout()
 * hands the report and its rows to a ReportLayouter, which fills a ReportDocument. The layouter
 * prepares each band once (elements sorted by top, fonts measured), turns a band and a row into
 * placed items, letting grown texts push down what lies below, and cuts at a height limit. It then
 * places those on pages, starting new pages with repeated heads and ending each with the page
 * footer. Totals count per report, page or group, and page numbers are written once all pages
 * exist.
 */
#include "gui/reports/Report.h"

#include "gui/reports/ReportDocument.h"
#include "gui/reports/ReportMask.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>

// ---- bands

ReportElement &ReportBand::add(ReportElement::Kind kind, double x, double y, double w, double h, const QString &text,
                               const QString &column, const QString &mask)
{
    // Each element copies the report's font as it is at this moment, so a font change affects only
    // elements added after it.
    ReportElement &e = m_elements.emplace_back();
    e.kind = kind;
    e.rect = QRectF(x, y, w, h);
    e.font = *m_font;
    e.text = text;
    e.column = column;
    e.mask = mask;
    return e;
}

namespace {
using K = ReportElement::Kind;
}

ReportElement &ReportBand::label(double x, double y, double w, double h, const QString &text)
{
    return add(K::Label, x, y, w, h, text);
}

ReportElement &ReportBand::field(double x, double y, double w, double h, const QString &column, const QString &mask)
{
    return add(K::Field, x, y, w, h, {}, column, mask);
}

ReportElement &ReportBand::text(double x, double y, double w, double h, const QString &name)
{
    return add(K::Text, x, y, w, h, name);
}

ReportElement &ReportBand::computed(double x, double y, double w, double h, std::function<QString(const ReportRow &)> fn)
{
    ReportElement &e = add(K::Computed, x, y, w, h);
    e.compute = std::move(fn);
    return e;
}

ReportElement &ReportBand::sum(double x, double y, double w, double h, const QString &column, const QString &mask)
{
    // Sums are right-aligned unless the caller changes it on the returned element.
    return add(K::Sum, x, y, w, h, {}, column, mask).right();
}

ReportElement &ReportBand::count(double x, double y, double w, double h, const QString &mask)
{
    return add(K::Count, x, y, w, h, {}, {}, mask);
}

ReportElement &ReportBand::pageNumber(double x, double y, double w, double h, const QString &pattern)
{
    // The pattern is kept as the text. "{page}" and "{pages}" in it are replaced only after the
    // last page is laid out.
    return add(K::PageNumber, x, y, w, h, pattern);
}

ReportElement &ReportBand::printDate(double x, double y, double w, double h, const QString &mask)
{
    return add(K::PrintDate, x, y, w, h, {}, {}, mask);
}

ReportElement &ReportBand::printTime(double x, double y, double w, double h, const QString &mask)
{
    return add(K::PrintTime, x, y, w, h, {}, {}, mask);
}

ReportElement &ReportBand::image(double x, double y, double w, double h, const QImage &image)
{
    ReportElement &e = add(K::Image, x, y, w, h);
    e.image = image;
    return e;
}

ReportElement &ReportBand::picture(double x, double y, double w, double h, const QString &name)
{
    return add(K::Picture, x, y, w, h, name);
}

ReportElement &ReportBand::line(double x1, double y1, double x2, double y2)
{
    // A line is stored as a rectangle whose width or height may be negative, which keeps its
    // direction. Measures use the normalized rectangle.
    return add(K::Line, x1, y1, x2 - x1, y2 - y1);
}

ReportElement &ReportBand::box(double x, double y, double w, double h)
{
    return add(K::Box, x, y, w, h);
}

// ---- report

Report::Report() : m_pageSize(QPageSize::A4), m_font(QStringLiteral("DejaVu Sans"), 9)
{
    // Each band gets the address of m_font, so elements read the report's font when they are
    // added.
    m_titleBand = newBand(ReportBand::Kind::Title);
    m_pageHeader = newBand(ReportBand::Kind::PageHeader);
    m_columnHeader = newBand(ReportBand::Kind::ColumnHeader);
    m_detail = newBand(ReportBand::Kind::Detail);
    m_summary = newBand(ReportBand::Kind::Summary);
    m_pageFooter = newBand(ReportBand::Kind::PageFooter);
}

ReportBand *Report::newBand(ReportBand::Kind kind)
{
    return &m_bands.emplace_back(kind, &m_font);
}

QPageLayout Report::pageLayout() const
{
    // The document's page has no margins. The report's own margins are applied by the layouter
    // when it places items.
    return QPageLayout(m_pageSize, m_orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF Report::pageSizeMM() const
{
    const QSizeF s = m_pageSize.size(QPageSize::Millimeter);
    // Landscape swaps the sides: A4 at 210 x 297 mm becomes 297 x 210.
    return m_orientation == QPageLayout::Landscape ? s.transposed() : s;
}

double Report::contentWidth() const
{
    // For example, landscape A4 with margins of 12 left and right leaves 297 - 24 = 273 mm.
    return pageSizeMM().width() - m_margins.left() - m_margins.right();
}

Report::Group &Report::group(const QString &key)
{
    // Keys match without regard to case. New groups are appended in call order, and that order is
    // their nesting: group 0 is the outermost when rows are laid out.
    for (Group &g : m_groups)
        if (g.key.compare(key, Qt::CaseInsensitive) == 0)
            return g;
    m_groups.append(Group{key});
    return m_groups.last();
}

ReportBand &Report::groupHeader(const QString &keyColumn)
{
    Group &g = group(keyColumn);
    // Group bands are created on first request, so a group may have only a header or only a
    // footer.
    if (!g.header)
        g.header = newBand(ReportBand::Kind::GroupHeader);
    return *g.header;
}

ReportBand &Report::groupFooter(const QString &keyColumn)
{
    Group &g = group(keyColumn);
    if (!g.footer)
        g.footer = newBand(ReportBand::Kind::GroupFooter);
    return *g.footer;
}

QList<double> Report::addColumns(const QList<ReportColumn> &columns, double rowHeight, double headHeight,
                                 ReportBand *headBand, double headY)
{
    double fixed = 0;
    int open = 0;
    for (const ReportColumn &c : columns) {
        fixed += c.width;
        open += c.width <= 0 ? 1 : 0;
    }
    // Columns with no width share what the fixed ones leave, but never get less than 10 mm each.
    // Example: 273 mm content, 153 fixed and two open columns give 60 each.
    const double rest = open ? std::max(10.0, (contentWidth() - fixed) / open) : 0;
    const double gap = 1.0;   // keeps neighbouring texts apart

    ReportBand &head = headBand ? *headBand : columnHeader();
    // Heights only grow, so repeated calls, or a heading placed lower with headY, keep the tallest
    // need.
    head.height = std::max(head.height, headY + headHeight);
    ReportBand &row = detail();
    row.height = std::max(row.height, rowHeight);

    QList<double> xs;
    double x = 0;
    for (const ReportColumn &c : columns) {
        const double w = c.width > 0 ? c.width : rest;
        xs << x;
        // The column's horizontal alignment is kept, and every heading and value is centred
        // vertically.
        const Qt::Alignment align = (c.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        head.label(x, headY, w - gap, headHeight, c.heading).bold().align = align;
        // A column with a compute function shows its result and ignores its column name.
        ReportElement &value = c.compute ? row.computed(x, 0, w - gap, rowHeight, c.compute)
                                         : row.field(x, 0, w - gap, rowHeight, c.column, c.mask);
        value.align = align;
        x += w;
    }
    // Rules just inside the top and bottom of the heading row span the total width of all columns.
    head.line(0, headY + 0.2, x, headY + 0.2);
    head.line(0, headY + headHeight - 0.2, x, headY + headHeight - 0.2);
    return xs;
}

// ---- layout

namespace {

// All text is measured at 1200 dpi, so one pixel is 25.4 / 1200 ≈ 0.021 mm.
constexpr double kRefDpi = 1200.0;
constexpr double kPxToMM = 25.4 / kRefDpi;
// Tolerance in mm for comparing positions, so rounding does not move an element into the wrong
// case.
constexpr double kEps = 0.01;

// Texts are measured at one fixed high resolution, whatever device paints them later.
const QImage &referenceDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        // 1200 dpi is about 47244 dots per metre.
        const int dpm = int(std::lround(kRefDpi / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

}

double Report::textWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font, &referenceDevice()).horizontalAdvance(text) * kPxToMM;
}

// One layouter serves one layout() call. Its caches are keyed by pointers into the report, which
// stays unchanged for the whole run.
class ReportLayouter
{
public:
    ReportLayouter(const Report &report, const ReportRows &rows, const QDateTime &at, ReportDocument &doc)
        : m_report(report), m_rows(rows), m_at(at), m_doc(doc)
    {
    }

    void run();

private:
    struct Metrics
    {
        int font = 0;
        QFontMetricsF fm{QFont()};
        double lineHeight = 0;   // mm
        std::array<double, 256> latin1{};   // advance of each Latin-1 character, px

        // Report fonts have no kerning, so a Latin-1 text measures as the sum of its
        // characters: thousands of rows need no shaping just to learn that they fit.
        double advance(const QString &text) const
        {
            double sum = 0;
            for (QChar c : text) {
                // A character outside Latin-1 or a combining mark sends the whole text to the
                // font's real measure, since the table cannot hold it.
                if (c.unicode() >= 256 || c.category() == QChar::Mark_NonSpacing)
                    return fm.horizontalAdvance(text);
                sum += latin1[c.unicode()];
            }
            return sum;
        }
    };
    // A band made ready once: elements in order of their top edge (a growing text pushes
    // down what lies below it), each with its measures.
    struct Prepared
    {
        const ReportElement *e;
        const Metrics *metrics;   // texts only
        double left, right, top;
        // Such an element is not shifted with the others. Its points on the foot move down by
        // however much the band grew.
        bool stretches;           // a line or box reaching the band's foot: it follows the foot
        // Without an explicit range these are the element's own left and right edges.
        double pushLeft, pushRight;   // what it moves down when it grows
    };
    struct Placed
    {
        double height = 0;
        QVector<ReportItem> items;
        // Item positions within this band. put turns them into page and item positions of the
        // document.
        QVector<std::pair<int, QString>> pageNumbers;   // item index, pattern
    };
    enum class Scope { Report, Page, Group };
    struct Aggregate
    {
        const ReportElement *element;
        Scope scope;
        int group;
        double sum = 0;
        qint64 count = 0;
    };

    const Metrics &metrics(const QFont &font);
    const QVector<Prepared> &prepared(const ReportBand &band);
    void wrap(const QString &text, const Metrics &m, double widthMM);
    QString resolve(const ReportElement &e, const ReportRow &row) const;
    int pictureOf(const ReportElement &e);
    Placed materialize(const ReportBand &band, const ReportRow &row, double limit);
    void addText(Placed &out, const ReportElement &e, double shift, double height, const Metrics &m);

    // placing bands on pages
    void place(const ReportBand &band, const ReportRow &row, double reserve = 0);
    void put(const Placed &placed);
    void startPage();
    void finishPage();
    double available() const { return m_bottom - m_y; }

    void accumulate(int row, bool pageScope);
    void resetGroup(int group);

    const Report &m_report;
    const ReportRows &m_rows;
    const QDateTime m_at;
    ReportDocument &m_doc;

    QHash<QFont, int> m_fontIndex;
    std::vector<std::unique_ptr<Metrics>> m_metrics;
    QHash<const ReportBand *, QVector<Prepared>> m_prepared;
    QHash<const ReportElement *, int> m_pictures;   // element -> document image
    QVector<Aggregate> m_aggregates;
    QHash<const ReportElement *, int> m_aggregateOf;
    QStringList m_lines;          // the lines of the text being placed, and their widths (mm)
    QVector<double> m_widths;

    ReportPage *m_page = nullptr;
    double m_y = 0, m_bottom = 0;
    bool m_fresh = true;   // nothing but the repeated heads on this page yet
    // startPage reads this to repeat the header of each group still open, with the row that opened
    // it.
    QVector<int> m_openRow;   // per group: the row that opened it, -1 while closed
    QVector<std::tuple<int, int, QString>> m_pageNumbers;      // page, item, pattern
};

const ReportLayouter::Metrics &ReportLayouter::metrics(const QFont &font)
{
    // Fonts are measured once per distinct font and then served from the cache.
    auto it = m_fontIndex.constFind(font);
    if (it != m_fontIndex.constEnd())
        return *m_metrics[size_t(*it)];
    // measured and painted alike: no kerning, no hinting
    QFont plain = font;
    // Kerning is turned off so a text's width equals the sum of its characters, which
    // Metrics::advance relies on.
    plain.setKerning(false);
    plain.setHintingPreference(QFont::PreferNoHinting);
    auto m = std::make_unique<Metrics>();
    // Items refer to fonts by their position in the document's font list, which is the index
    // assigned here.
    m->font = int(m_doc.m_fonts.size());
    m->fm = QFontMetricsF(plain, &referenceDevice());
    m->lineHeight = m->fm.lineSpacing() * kPxToMM;
    for (int c = 0; c < 256; ++c)
        m->latin1[size_t(c)] = m->fm.horizontalAdvance(QChar(c));
    // The document stores the plain font with its ascent in mm.
    m_doc.m_fonts.append({plain, m->fm.ascent() * kPxToMM});
    // The cache is keyed by the font as the element holds it, not by the plain copy.
    m_fontIndex.insert(font, m->font);
    m_metrics.push_back(std::move(m));
    return *m_metrics.back();
}

const QVector<ReportLayouter::Prepared> &ReportLayouter::prepared(const ReportBand &band)
{
    auto it = m_prepared.constFind(&band);
    if (it != m_prepared.constEnd())
        return *it;
    QVector<Prepared> list;
    for (const ReportElement &e : band.elements()) {
        const QRectF r = e.rect.normalized();
        const bool text = e.kind != K::Line && e.kind != K::Box && e.kind != K::Image && e.kind != K::Picture;
        // A line or box counts as stretching only if the band has a height and the element reaches
        // within 0.01 of its foot.
        const bool stretches = (e.kind == K::Line || e.kind == K::Box) && band.height > 0
                               && r.bottom() >= band.height - kEps;
        // An explicit push range is used only when it is non-empty. Otherwise an element pushes
        // what lies under its own width.
        const bool pushRange = e.pushRight > e.pushLeft;
        list.append({&e, text ? &metrics(e.font) : nullptr, r.left(), r.right(), r.top(), stretches,
                     pushRange ? e.pushLeft : r.left(), pushRange ? e.pushRight : r.right()});
    }
    // A stable sort keeps elements with the same top in the order they were added.
    std::stable_sort(list.begin(), list.end(), [](const Prepared &a, const Prepared &b) { return a.top < b.top; });
    return *m_prepared.insert(&band, list);
}

// Fills m_lines and m_widths.
void ReportLayouter::wrap(const QString &text, const Metrics &m, double widthMM)
{
    m_lines.clear();
    m_widths.clear();
    // The width is kept at least 1 px so the wrapper never gets a zero width.
    const double widthPx = std::max(1.0, widthMM / kPxToMM);
    if (!text.contains(QLatin1Char('\n'))) {
        const double advance = m.advance(text);
        // The fast path needs no QTextLayout: a text with no line break that fits is one line.
        if (advance <= widthPx) {   // the common case: one line
            m_lines << text;
            m_widths << advance * kPxToMM;
            return;
        }
    }
    for (QString p : text.split(QLatin1Char('\n'))) {
        // Carriage returns of CRLF text are dropped so they neither print nor take width.
        if (p.endsWith(QLatin1Char('\r')))
            p.chop(1);
        if (p.isEmpty()) {
            // An empty paragraph keeps its line. addText draws nothing for it but still counts its
            // height.
            m_lines << QString();
            m_widths << 0;
            continue;
        }
        QTextLayout layout(p, m_doc.m_fonts[m.font].font, &referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            QString piece = p.mid(line.textStart(), line.textLength());
            // Trailing spaces are dropped so right and centre alignment use the visible width.
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            m_lines << piece;
            m_widths << m.advance(piece) * kPxToMM;
        }
        layout.endLayout();
    }
}

QString ReportLayouter::resolve(const ReportElement &e, const ReportRow &row) const
{
    switch (e.kind) {
    case K::Label:
        return e.text;
    case K::Field:
        return ReportMask::format(row.value(e.column), e.mask);
    case K::Text:
        return m_report.text(e.text);
    case K::Computed:
        return e.compute ? e.compute(row) : QString();
    case K::Sum:
    case K::Count: {
        // An element that run did not register gets no total and prints nothing.
        const int at = m_aggregateOf.value(&e, -1);
        if (at < 0)
            return QString();
        const Aggregate &a = m_aggregates[at];
        return e.kind == K::Sum ? ReportMask::formatNumber(a.sum, e.mask)
                                : ReportMask::formatNumber(double(a.count), e.mask);
    }
    case K::PrintDate:
        // Without a mask, dates print day/month/year and times print hours:minutes:seconds.
        return m_at.date().toString(e.mask.isEmpty() ? QStringLiteral("dd/MM/yyyy") : e.mask);
    case K::PrintTime:
        return m_at.time().toString(e.mask.isEmpty() ? QStringLiteral("HH:mm:ss") : e.mask);
    case K::PageNumber:
        // The raw pattern is laid out for now. run overwrites it after the pages are counted.
        return e.text;   // filled in once the pages are counted
    default:
        return QString();
    }
}

// The element's picture as an image of the document, -1 for none.
int ReportLayouter::pictureOf(const ReportElement &e)
{
    auto it = m_pictures.constFind(&e);
    if (it != m_pictures.constEnd())
        return *it;
    QImage img = e.kind == ReportElement::Kind::Image ? e.image : m_report.image(e.text);
    int index = -1;
    if (!img.isNull()) {
        // No more pixels than print at 300 dpi: a camera photo would swell every PDF.
        const QSize most(int(e.rect.width() / 25.4 * 300) + 1, int(e.rect.height() / 25.4 * 300) + 1);
        if (img.width() > most.width() || img.height() > most.height())
            img = img.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        index = int(m_doc.m_images.size());
        m_doc.m_images.append(img);   // stored once, however many pages show it
    }
    // A missing picture is cached as -1 too, so it is not looked up again on each page.
    m_pictures.insert(&e, index);
    return index;
}

void ReportLayouter::addText(Placed &out, const ReportElement &e, double shift, double height, const Metrics &m)
{
    const double total = m_lines.size() * m.lineHeight;
    double offset = 0;
    // Vertical alignment applies only when the lines are shorter than the box. Taller text starts
    // at the top.
    if (total < height) {
        if (e.align & Qt::AlignVCenter)
            offset = (height - total) / 2;
        else if (e.align & Qt::AlignBottom)
            offset = height - total;
    }
    for (int i = 0; i < m_lines.size(); ++i) {
        // Empty lines are skipped but keep their row, because the line index sets each y.
        if (m_lines[i].isEmpty())
            continue;
        ReportItem item;
        item.kind = ReportItem::Kind::Text;
        item.rect = QRectF(e.rect.x(), e.rect.y() + shift + offset + i * m.lineHeight, e.rect.width(), m.lineHeight);
        item.text = m_lines[i];
        item.font = m.font;
        item.textWidth = m_widths[i];
        item.align = e.align & Qt::AlignHorizontal_Mask;
        // The index points at this item before it is appended, so it refers to the item itself.
        if (e.kind == ReportElement::Kind::PageNumber)
            out.pageNumbers.append({int(out.items.size()), e.text});
        out.items.append(item);
    }
}

ReportLayouter::Placed ReportLayouter::materialize(const ReportBand &band, const ReportRow &row, double limit)
{
    Placed out;
    const QVector<Prepared> &elements = prepared(band);
    out.items.reserve(elements.size() + 4);

    struct Grower
    {
        double left, right, bottom;
        double delta;
    };
    QVarLengthArray<Grower, 8> growers;
    QVarLengthArray<int, 8> stretchers;   // items that follow the band's foot
    double maxDelta = 0;
    // A band cut at the page foot: what would start below the cut is left out, and the
    // lowest text printed ends with "…" so the cut shows.
    bool cut = false;
    int lowest = -1;
    const Metrics *lowestMetrics = nullptr;

    for (const Prepared &p : elements) {
        const ReportElement *e = p.e;
        double shift = 0;
        for (const Grower &g : growers)
            if (g.bottom <= p.top + kEps && g.left < p.right + kEps && p.left < g.right + kEps)
                shift = std::max(shift, g.delta);
        // With a limit, an element is dropped when even its first line would pass the cut.
        // Stretching lines and boxes are exempt and follow the foot instead.
        if (limit > 0 && !p.stretches && p.top + shift + (p.metrics ? p.metrics->lineHeight : 0) > limit + kEps) {
            cut = true;
            continue;
        }

        if (e->kind == K::Line || e->kind == K::Box) {
            ReportItem item;
            item.kind = e->kind == K::Line ? ReportItem::Kind::Line : ReportItem::Kind::Box;
            item.rect = e->rect;
            item.penWidth = e->lineWidth;
            // Stretching items are left unshifted here and adjusted once the band's final height
            // is known.
            if (p.stretches)
                stretchers.append(int(out.items.size()));
            else
                item.rect.translate(0, shift);
            out.items.append(item);
            continue;
        }
        if (e->kind == K::Image || e->kind == K::Picture) {
            const int image = pictureOf(*e);
            if (image < 0)
                continue;
            QSizeF size = m_doc.m_images[image].size();
            // The image is scaled to fit the element's rectangle, keeping its aspect, and centred
            // in it.
            size.scale(e->rect.size(), Qt::KeepAspectRatio);
            ReportItem item;
            item.kind = ReportItem::Kind::Image;
            item.rect = QRectF(e->rect.x() + (e->rect.width() - size.width()) / 2,
                               e->rect.y() + shift + (e->rect.height() - size.height()) / 2, size.width(),
                               size.height());
            item.image = image;
            out.items.append(item);
            continue;
        }

        const Metrics &m = *p.metrics;
        const QString value = resolve(*e, row);
        // Empty values print nothing unless framed. Page numbers are kept because their text is
        // filled in later.
        if (value.isEmpty() && !e->frame && e->kind != K::PageNumber)
            continue;
        wrap(value, m, e->rect.width());
        const bool fit = e->overflow == ReportElement::Overflow::Fit;
        // a band that cannot fit even a fresh page is cut at its foot
        const double room = fit ? e->rect.height() : limit > 0 ? limit - e->rect.y() - shift : 1e9;
        const int most = std::max(1, int(std::floor((room + kEps) / m.lineHeight)));
        if (m_lines.size() > most) {
            // the cut shows: the rest of the text is elided into the last line that fits
            const QString tail = m_lines.mid(most - 1).join(QLatin1Char(' ')) + QStringLiteral(" …");
            m_lines.resize(most - 1);
            m_widths.resize(most - 1);
            m_lines << m.fm.elidedText(tail, Qt::ElideRight, e->rect.width() / kPxToMM);
            m_widths << m.advance(m_lines.last()) * kPxToMM;
        }
        const double height = fit ? e->rect.height() : std::max(e->rect.height(), m_lines.size() * m.lineHeight);
        const double growth = height - e->rect.height();
        if (e->frame) {
            ReportItem frame;
            frame.kind = ReportItem::Kind::Box;
            frame.rect = QRectF(e->rect.x(), e->rect.y() + shift, e->rect.width(), height);
            frame.penWidth = e->lineWidth;
            out.items.append(frame);
        }
        addText(out, *e, shift, height, m);
        // The lowest text item placed so far is tracked so a cut band can mark it with "…".
        if (!out.items.isEmpty() && out.items.last().kind == ReportItem::Kind::Text
            && (lowest < 0 || out.items.last().rect.bottom() > out.items[lowest].rect.bottom() + kEps)) {
            lowest = int(out.items.size()) - 1;
            lowestMetrics = &m;
        }
        if (growth > kEps || shift > kEps) {
            // The delta includes the element's own shift, so pushes chain: an element shifted 4
            // that grows 3 moves what is below it by 7.
            growers.append({p.pushLeft, p.pushRight, e->rect.bottom(), shift + std::max(0.0, growth)});
            maxDelta = std::max(maxDelta, shift + std::max(0.0, growth));
        }
    }

    // A text already ending in "…" from the line limit is not marked twice.
    if (cut && lowest >= 0 && !out.items[lowest].text.endsWith(QStringLiteral("…"))) {
        ReportItem &item = out.items[lowest];
        item.text = lowestMetrics->fm.elidedText(item.text + QStringLiteral(" …"), Qt::ElideRight,
                                                 item.rect.width() / kPxToMM);
        item.textWidth = lowestMetrics->advance(item.text) * kPxToMM;
    }
    // The band grows by its largest push, but never past the limit it was given.
    out.height = band.height + maxDelta;
    if (limit > 0)
        out.height = std::min(out.height, limit);
    // Points on the band's foot move down with it: grid lines and frames stretch.
    const double stretch = out.height - band.height;
    // Only points lying on the old foot move, so a vertical grid line lengthens while a horizontal
    // rule at the foot moves down whole.
    for (int at : stretchers) {
        QRectF &r = out.items[at].rect;
        QPointF a = r.topLeft(), b = r.bottomRight();
        if (a.y() >= band.height - kEps)
            a.ry() += stretch;
        if (b.y() >= band.height - kEps)
            b.ry() += stretch;
        r = QRectF(a, b);
    }
    return out;
}

void ReportLayouter::put(const Placed &placed)
{
    for (int i = 0; i < placed.items.size(); ++i) {
        ReportItem item = placed.items[i];
        // Band coordinates become page coordinates: the left margin plus the current y.
        item.rect.translate(m_report.margins().left(), m_y);
        m_page->items.append(item);
    }
    // The band's items were appended last, so this is where they start on the page.
    const int base = int(m_page->items.size() - placed.items.size());
    for (const auto &[index, pattern] : placed.pageNumbers)
        m_pageNumbers.append({int(m_doc.m_pages.size() - 1), base + index, pattern});
    m_y += placed.height;
}

void ReportLayouter::startPage()
{
    const Report &r = m_report;
    m_doc.m_pages.append(ReportPage());
    m_page = &m_doc.m_pages.last();
    // Page totals start from zero on every page, before any head that shows them is placed.
    for (Aggregate &a : m_aggregates)
        if (a.scope == Scope::Page)
            a.sum = 0, a.count = 0;
    m_y = r.margins().top();
    m_bottom = r.pageSizeMM().height() - r.margins().bottom();
    // The page footer's height is kept free at the foot of every page.
    if (!r.pageFooter().isEmpty())
        m_bottom -= r.pageFooter().height;

    auto head = [&](const ReportBand &band, const ReportRow &row) {
        // Heads are cut to the room left, but get at least 1 mm.
        if (!band.isEmpty())
            put(materialize(band, row, std::max(1.0, m_bottom - m_y)));
    };
    head(r.pageHeader(), ReportRow{});
    // The title comes after the page header and only on the first page.
    if (m_doc.m_pages.size() == 1)
        head(r.title(), ReportRow{});
    head(r.columnHeader(), ReportRow{});
    const QList<Report::Group> &groups = r.groups();
    for (int g = 0; g < groups.size(); ++g)
        if (m_openRow[g] >= 0 && groups[g].header && groups[g].header->repeatOnNewPage)
            head(*groups[g].header, ReportRow{&m_rows, m_openRow[g]});
    // Heads alone do not count as content, so the next band is placed here even if it does not
    // fit.
    m_fresh = true;
}

void ReportLayouter::finishPage()
{
    const ReportBand &footer = m_report.pageFooter();
    if (!footer.isEmpty()) {
        // The footer goes to the reserved foot and is cut to its own height.
        m_y = m_bottom;
        put(materialize(footer, ReportRow{}, footer.height));
    }
}

void ReportLayouter::place(const ReportBand &band, const ReportRow &row, double reserve)
{
    if (band.isEmpty())
        return;
    Placed placed = materialize(band, row, 0);
    // A page already holding more than its heads is finished and a fresh one started. On a fresh
    // page the band is never moved again, so a band taller than a page cannot page forever.
    if (placed.height + reserve > available() + kEps && !m_fresh) {
        finishPage();
        startPage();
        // Rebuilt after the page break, since page totals were reset and the space left is
        // different.
        placed = materialize(band, row, 0);   // page totals and repeated heads may differ now
    }
    // A band that does not fit even a fresh page is cut at the page's foot.
    if (placed.height > available() + kEps)
        placed = materialize(band, row, std::max(1.0, available()));
    put(placed);
    m_fresh = false;
}

void ReportLayouter::accumulate(int row, bool pageScope)
{
    for (Aggregate &a : m_aggregates) {
        // run counts report and group totals before placing a row and page totals after. So a
        // total in the detail band includes its own row, and a row moved to a new page counts
        // toward that page.
        if ((a.scope == Scope::Page) != pageScope)
            continue;
        ++a.count;
        if (a.element->kind == ReportElement::Kind::Sum)
            a.sum += m_rows.value(row, a.element->column).toDouble();
    }
}

void ReportLayouter::resetGroup(int group)
{
    for (Aggregate &a : m_aggregates)
        if (a.scope == Scope::Group && a.group == group)
            a.sum = 0, a.count = 0;
}

void ReportLayouter::run()
{
    const Report &r = m_report;
    m_doc.m_layout = r.pageLayout();
    m_doc.m_pageSize = r.pageSizeMM();
    m_doc.m_title = r.documentName();

    // where each total counts
    const QList<Report::Group> &groups = r.groups();
    // Every Sum or Count element is registered with the scope of the band holding it: page for
    // heads and footers, group for group bands, report otherwise.
    auto collect = [&](const ReportBand *band, Scope scope, int group) {
        if (!band)
            return;
        for (const ReportElement &e : band->elements())
            if (e.kind == ReportElement::Kind::Sum || e.kind == ReportElement::Kind::Count) {
                m_aggregateOf.insert(&e, int(m_aggregates.size()));
                m_aggregates.append(Aggregate{&e, scope, group});
            }
    };
    collect(&r.title(), Scope::Report, -1);
    collect(&r.pageHeader(), Scope::Page, -1);
    collect(&r.columnHeader(), Scope::Page, -1);
    collect(&r.detail(), Scope::Report, -1);
    collect(&r.summary(), Scope::Report, -1);
    collect(&r.pageFooter(), Scope::Page, -1);
    for (int g = 0; g < groups.size(); ++g) {
        collect(groups[g].header, Scope::Group, g);
        collect(groups[g].footer, Scope::Group, g);
    }
    // This must be filled before startPage, which reads it for repeated group headers.
    m_openRow.fill(-1, groups.size());

    startPage();

    const int n = m_rows.count();
    QVector<QString> keys(groups.size());
    auto keyOf = [&](int row, int g) { return m_rows.value(row, groups[g].key).toString(); };
    auto closeGroups = [&](int from, int lastRow) {
        for (int g = int(groups.size()) - 1; g >= from; --g) {
            m_openRow[g] = -1;
            if (groups[g].footer)
                place(*groups[g].footer, ReportRow{&m_rows, lastRow});
        }
    };
    for (int row = 0; row < n; ++row) {
        // Finds the outermost group whose key changed. Every group inside it is closed and
        // reopened too, even if its own key is the same.
        int changed = -1;
        for (int g = 0; g < groups.size(); ++g)
            if (row == 0 || keyOf(row, g) != keys[g]) {
                changed = g;
                break;
            }
        if (changed >= 0) {
            // Groups close from innermost to outermost, each footer showing the last row of the
            // group that ends.
            if (row > 0)
                closeGroups(changed, row - 1);
            for (int g = changed; g < groups.size(); ++g) {
                keys[g] = keyOf(row, g);
                resetGroup(g);
                if (groups[g].header) {
                    // a group head never stands alone at the foot of a page
                    const double next = r.detail().isEmpty() ? 0 : materialize(r.detail(), {&m_rows, row}, 0).height;
                    place(*groups[g].header, ReportRow{&m_rows, row}, next);
                }
                m_openRow[g] = row;
            }
        }
        accumulate(row, false);
        place(r.detail(), ReportRow{&m_rows, row});
        accumulate(row, true);
    }
    // Without rows there are no groups to close. Only a detail band marked printWhenEmpty is
    // placed, once, for the empty row -1.
    if (n > 0)
        closeGroups(0, n - 1);
    else if (r.detail().printWhenEmpty)
        place(r.detail(), ReportRow{&m_rows, -1});
    // The summary follows the last row, and the footer then closes the last page.
    place(r.summary(), ReportRow{});
    finishPage();

    const int pages = int(m_doc.m_pages.size());
    for (const auto &[page, index, pattern] : std::as_const(m_pageNumbers)) {
        ReportItem &item = m_doc.m_pages[page].items[index];
        // Example: a "{page}/{pages}" pattern on the second of three pages becomes "2/3".
        item.text = QString(pattern)
                        .replace(QLatin1String("{page}"), QString::number(page + 1))
                        .replace(QLatin1String("{pages}"), QString::number(pages));
        // The new text is measured again, so alignment uses its real width.
        item.textWidth = metrics(m_doc.m_fonts[item.font].font).advance(item.text) * kPxToMM;
    }
}

ReportDocument Report::layout(const ReportRows &rows, const QDateTime &printedAt) const
{
    ReportDocument doc;
    ReportLayouter(*this, rows, printedAt, doc).run();
    return doc;
}
