/*
 * Encodes a number as Code 39 with Zint into an image of one pixel per module. The widget keeps
 * that image and paints it scaled by whole pixels above a caption in its own font. setData renders
 * once and then asks for a new layout and a repaint, so sizeHint and paintEvent both read the
 * cached image and nothing is encoded while painting.
 */
#include "gui/BarcodeLabel.h"

#include <QPainter>
#include <QtDebug>

#include <zint.h>

#include <cstring>
#include <memory>

namespace {
// Pixels between the bars and the caption, counted both in the size hint and in the painted
// layout.
constexpr int kCaptionGap = 2;
}

BarcodeLabel::BarcodeLabel(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void BarcodeLabel::setData(const QString &digits)
{
    m_data = digits;
    m_bars = render(digits, 1);
    setAccessibleName(digits);
    updateGeometry();
    update();
}

QImage BarcodeLabel::render(const QString &digits, int moduleWidth)
{
    if (digits.isEmpty() || moduleWidth < 1)
        return {};
    // ZBarcode_Delete frees the symbol on every return, the early error returns included.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol) {
        qWarning("barcode %s: Zint could not allocate a symbol", qPrintable(digits));
        return {};
    }
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;                                  // the caption is ours, in the widget's font
    symbol->output_options |= BARCODE_QUIET_ZONES;
    // A module width of 1 gives scale 0.5, so one pixel per module; a width of 3 gives 1.5, so
    // three pixels.
    symbol->scale = moduleWidth / 2.0f;                    // Zint's raster draws 2 px per module at scale 1
    const QByteArray bytes = digits.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                                  int(bytes.size()), 0);
    // Codes at or above ZINT_ERROR mean there is no symbol. Lower non-zero codes are warnings, and
    // the image is still made.
    if (result >= ZINT_ERROR) {
        qWarning("barcode %s: Zint refused it (%d): %s", qPrintable(digits), result, symbol->errtxt);
        return {};
    }
    if (result != 0)
        qWarning("barcode %s: Zint warns (%d): %s", qPrintable(digits), result, symbol->errtxt);
    const int width = symbol->bitmap_width;
    const int height = symbol->bitmap_height;
    if (!symbol->bitmap || width <= 0 || height <= 0) {
        qWarning("barcode %s: Zint gave no bitmap", qPrintable(digits));
        return {};
    }
    // The buffer is RGB triplets, row after row, without padding.
    QImage image(width, height, QImage::Format_RGB888);
    // Rows are copied one by one because a QImage scan line is padded to four bytes, while Zint's
    // rows are packed.
    for (int y = 0; y < height; ++y)
        memcpy(image.scanLine(y), symbol->bitmap + size_t(y) * width * 3, size_t(width) * 3);
    return image;
}

QSize BarcodeLabel::sizeHint() const
{
    const int caption = fontMetrics().height() + kCaptionGap;
    if (m_bars.isNull())
        return {200, 60 + caption};
    // Asks for twice the symbol's width, two pixels per module: a 120-pixel symbol asks for 240.
    return {m_bars.width() * 2, 60 + caption};
}

QSize BarcodeLabel::minimumSizeHint() const
{
    return {m_bars.isNull() ? 0 : m_bars.width(), fontMetrics().height() * 2};
}

void BarcodeLabel::paintEvent(QPaintEvent *)
{
    if (m_bars.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = contentsRect();
    const int captionHeight = fontMetrics().height();
    const int barsHeight = qMax(1, area.height() - captionHeight - kCaptionGap);
    // Whole pixels per module keep every narrow bar the same width; a widget narrower than
    // the symbol at one pixel a module squeezes it, which no scanner reads anyway.
    const int module = qMax(1, area.width() / m_bars.width());
    // With a 500-pixel area and a 120-pixel symbol, module is 4 and the bars are 480 wide, centred
    // with 10 pixels on each side.
    const int barsWidth = qMin(area.width(), m_bars.width() * module);
    const QRect bars(area.left() + (area.width() - barsWidth) / 2, area.top(), barsWidth, barsHeight);
    painter.fillRect(bars, Qt::white);
    painter.drawImage(bars, m_bars);
    painter.drawText(QRect(area.left(), bars.bottom() + 1 + kCaptionGap, area.width(), captionHeight),
                     Qt::AlignHCenter | Qt::AlignTop, m_data);
}
