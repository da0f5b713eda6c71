#include "gui/reports/ReportDocument.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <vector>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Qt's PDF writer allocates and frees large buffers for every page (the page stream and
// its compression). With glibc's defaults each of them goes back to the system and is
// faulted in again on the next page, which costs more than drawing the page. For the
// time of a print run the memory stays with the program.
class KeepFreedMemory
{
public:
    KeepFreedMemory()
    {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    }
    ~KeepFreedMemory()
    {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, 128 << 10);   // glibc's defaults
        mallopt(M_TRIM_THRESHOLD, 128 << 10);
        malloc_trim(0);
#endif
    }
};

}

QStringList ReportDocument::texts(int page) const
{
    if (page < 0 || page >= m_pages.size())
        return {};
    QVector<const ReportItem *> items;
    for (const ReportItem &item : m_pages.at(page).items)
        if (item.kind == ReportItem::Kind::Text && !item.text.isEmpty())
            items.append(&item);
    // Lines whose tops differ by less than half a millimetre read as one line.
    std::stable_sort(items.begin(), items.end(), [](const ReportItem *a, const ReportItem *b) {
        if (std::fabs(a->rect.top() - b->rect.top()) >= 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const ReportItem *item : items)
        out << item->text;
    return out;
}

QStringList ReportDocument::allTexts() const
{
    QStringList out;
    for (int i = 0; i < pageCount(); ++i)
        out << texts(i);
    return out;
}

// Draws the texts of pages. Shaping every text anew (QPainter::drawText) costs more than
// the rest of a PDF page, and every call is a text object of its own in the page stream.
// Report fonts are plain (no kerning, no hinting), so a Latin-1 text is its characters'
// glyphs side by side: glyphs and advances are looked up once per font, and the texts of
// one line in one font go to the device as one glyph run, at the very positions drawText
// gives them. Anything else (control characters, the soft hyphen, characters the font
// lacks, other scripts) is shaped by drawText.
class ReportDocument::TextPainter
{
public:
    TextPainter(const ReportDocument &doc, QPainter &painter, double scaleY)
        : m_painter(painter)
    {
        // Fonts sized for this device and scale: a point of the layout stays a point on paper.
        const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
        m_faces.resize(doc.m_fonts.size());
        for (int i = 0; i < doc.m_fonts.size(); ++i) {
            Face &face = m_faces[i];
            face.font = doc.m_fonts[i].font;
            face.font.setPointSizeF(std::max(0.1, face.font.pointSizeF() * 25.4 * scaleY / dpi));
            if (painter.device())
                face.font = QFont(face.font, painter.device());   // the engine drawText would use
        }
    }

    // A page begins: the painter's font is its own again.
    void beginPage() { m_fontSet = -1; }

    // `origin`: the left end of the baseline, device coordinates.
    void draw(const ReportItem &item, const QPointF &origin)
    {
        if (item.font < 0 || item.font >= m_faces.size())
            return;
        Face &face = m_faces[item.font];
        if (!face.ready)
            prepare(face);
        for (QChar c : item.text) {
            if (c.unicode() >= 256 || face.glyph[c.unicode()] == 0) {
                shaped(item, origin);
                return;
            }
        }
        // fixed point of 1/64 px, truncated, as the text engine places glyphs
        qint64 x = qint64(origin.x() * 64);
        const double y = double(qint64(origin.y() * 64)) / 64;
        if (item.font != m_runFont || (!m_positions.empty() && m_positions.back().y() != y))
            flush();
        m_runFont = item.font;
        for (QChar c : item.text) {
            m_glyphs.push_back(face.glyph[c.unicode()]);
            m_positions.push_back(QPointF(double(x) / 64, y));
            x += face.advance[c.unicode()];
        }
    }

    // Draws the gathered line; before anything else is drawn and at the end of a page.
    void flush()
    {
        if (m_glyphs.empty())
            return;
        m_run.setRawFont(m_faces[m_runFont].raw);
        m_run.setRawData(m_glyphs.data(), m_positions.data(), int(m_glyphs.size()));   // not copied
        m_painter.drawGlyphRun(QPointF(0, 0), m_run);
        m_glyphs.clear();
        m_positions.clear();
    }

private:
    struct Face
    {
        QFont font;
        bool ready = false;
        QRawFont raw;
        std::array<quint32, 256> glyph{};   // 0: drawn by drawText
        std::array<qint64, 256> advance{};  // 1/64 px
    };

    static void prepare(Face &face)
    {
        face.ready = true;
        face.raw = QRawFont::fromFont(face.font);
        if (!face.raw.isValid())
            return;
        QChar chars[256];
        for (int c = 0; c < 256; ++c)
            chars[c] = QChar(c);
        std::array<quint32, 256> glyphs{};
        int count = 256;
        if (!face.raw.glyphIndexesForChars(chars, 256, glyphs.data(), &count) || count != 256)
            return;
        std::array<QPointF, 256> advances;
        if (!face.raw.advancesForGlyphIndexes(glyphs.data(), advances.data(), 256))
            return;
        for (int c = 0; c < 256; ++c) {
            const bool special = c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xad;
            face.glyph[size_t(c)] = special ? 0 : glyphs[size_t(c)];
            face.advance[size_t(c)] = qRound64(advances[size_t(c)].x() * 64);
        }
    }

    void shaped(const ReportItem &item, const QPointF &origin)
    {
        flush();
        if (m_fontSet != item.font) {
            m_fontSet = item.font;
            m_painter.setFont(m_faces[item.font].font);
        }
        m_painter.drawText(origin, item.text);
    }

    QPainter &m_painter;
    QVector<Face> m_faces;
    int m_fontSet = -1;   // the painter's font
    int m_runFont = -1;   // the font of the gathered glyphs
    QGlyphRun m_run;
    std::vector<quint32> m_glyphs;
    std::vector<QPointF> m_positions;
};

void ReportDocument::paintPage(int index, QPainter &painter, const QRectF &target) const
{
    if (m_pageSize.isEmpty())
        return;
    TextPainter text(*this, painter, target.height() / m_pageSize.height());
    paintPage(index, painter, target, text);
}

void ReportDocument::paintPage(int index, QPainter &painter, const QRectF &target, TextPainter &text) const
{
    if (index < 0 || index >= m_pages.size() || m_pageSize.isEmpty())
        return;
    const double sx = target.width() / m_pageSize.width();
    const double sy = target.height() / m_pageSize.height();
    auto map = [&](const QRectF &r) {
        return QRectF(target.x() + r.x() * sx, target.y() + r.y() * sy, r.width() * sx, r.height() * sy);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    text.beginPage();
    for (const ReportItem &item : m_pages.at(index).items) {
        if (item.kind != ReportItem::Kind::Text)
            text.flush();
        switch (item.kind) {
        case ReportItem::Kind::Text: {
            if (item.text.isEmpty())
                break;
            const QRectF r = map(item.rect);
            double x = r.left();
            if (item.align & Qt::AlignRight)
                x = r.right() - item.textWidth * sx;
            else if (item.align & Qt::AlignHCenter)
                x = r.left() + (r.width() - item.textWidth * sx) / 2;
            const double baseline = r.top() + m_fonts.value(item.font).ascent * sy;
            text.draw(item, QPointF(x, baseline));
            break;
        }
        case ReportItem::Kind::Image:
            painter.drawImage(map(item.rect), m_images.value(item.image));
            break;
        case ReportItem::Kind::Line:
        case ReportItem::Kind::Box: {
            QPen pen(Qt::black);
            pen.setWidthF(std::max(1.0, item.penWidth * sx));
            painter.setPen(pen);
            const QRectF r = map(item.rect);
            if (item.kind == ReportItem::Kind::Line)
                painter.drawLine(r.topLeft(), r.bottomRight());
            else
                painter.drawRect(r.normalized());
            painter.setPen(Qt::black);
            break;
        }
        }
    }
    text.flush();
    painter.restore();
}

bool ReportDocument::writePdf(const QString &path, QString *error) const
{
    const KeepFreedMemory keep;
    QPdfWriter writer(path);
    writer.setPageLayout(m_layout);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("TARVIK"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("File PDF tidak dapat ditulis: ") + path;
        return false;
    }
    const QRectF page(0, 0, writer.width(), writer.height());
    TextPainter text(*this, painter, m_pageSize.isEmpty() ? 1.0 : page.height() / m_pageSize.height());
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(i, painter, page, text);
    }
    painter.end();
    return true;
}

bool ReportDocument::print(QPrinter &printer) const
{
    const KeepFreedMemory keep;
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    int from = 1, to = pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(pageCount(), printer.toPage() > 0 ? printer.toPage() : pageCount());
    }
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    const QRectF page(0, 0, paper.width(), paper.height());
    TextPainter text(*this, painter, m_pageSize.isEmpty() ? 1.0 : page.height() / m_pageSize.height());
    for (int i = from; i <= to; ++i) {
        if (i > from)
            printer.newPage();
        paintPage(i - 1, painter, page, text);
    }
    return painter.end();
}
