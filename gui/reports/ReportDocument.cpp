#include "gui/reports/ReportDocument.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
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

void ReportDocument::paintPage(int index, QPainter &painter, const QRectF &target) const
{
    if (index < 0 || index >= m_pages.size() || m_pageSize.isEmpty())
        return;
    const double sx = target.width() / m_pageSize.width();
    const double sy = target.height() / m_pageSize.height();
    auto map = [&](const QRectF &r) {
        return QRectF(target.x() + r.x() * sx, target.y() + r.y() * sy, r.width() * sx, r.height() * sy);
    };

    // Fonts sized for this device and scale: a point of the layout stays a point on paper.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    QVector<QFont> fonts;
    fonts.reserve(m_fonts.size());
    for (const FontInfo &f : m_fonts) {
        QFont font = f.font;
        font.setPointSizeF(std::max(0.1, f.font.pointSizeF() * 25.4 * sy / dpi));
        fonts.append(font);
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    int current = -1;
    for (const ReportItem &item : m_pages.at(index).items) {
        switch (item.kind) {
        case ReportItem::Kind::Text: {
            if (item.text.isEmpty())
                break;
            if (item.font != current) {
                current = item.font;
                painter.setFont(fonts.value(current));
            }
            const QRectF r = map(item.rect);
            double x = r.left();
            if (item.align & Qt::AlignRight)
                x = r.right() - item.textWidth * sx;
            else if (item.align & Qt::AlignHCenter)
                x = r.left() + (r.width() - item.textWidth * sx) / 2;
            const double baseline = r.top() + m_fonts.value(item.font).ascent * sy;
            painter.drawText(QPointF(x, baseline), item.text);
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
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(i, painter, page);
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
    for (int i = from; i <= to; ++i) {
        if (i > from)
            printer.newPage();
        paintPage(i - 1, painter, page);
    }
    return painter.end();
}
