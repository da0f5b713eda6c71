#include "gui/PhotoBox.h"

#include "core/DataModule.h"
#include "core/history/PhotoStore.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

PhotoBox::PhotoBox(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Box);
    setMinimumSize(80, 100);
}

bool PhotoBox::isJpeg(const QByteArray &bytes)
{
    if (bytes.size() < 3 || !bytes.startsWith("\xFF\xD8\xFF"))
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    return reader.canRead();
}

void PhotoBox::setBytes(const QByteArray &stored)
{
    const QByteArray bytes = PhotoStore::resolve(DM(), stored);
    m_bytes = bytes;
    m_image = QImage();
    if (isJpeg(bytes))
        m_image.loadFromData(bytes, "JPEG");
    redraw();
}

namespace {

// A camera's full-size picture, scaled down and encoded again: decoded at the reduced size
// straight from the file (libjpeg scales while decoding), so even a very large one costs
// little memory. Empty when the file cannot be read as a picture.
QByteArray scaledJpeg(QFile &file)
{
    QImageReader reader(&file, "jpeg");
    reader.setAutoTransform(true);   // encoded again without EXIF: turn it upright now
    const QSize size = reader.size();   // as stored, before the orientation is applied
    if (!size.isValid())
        return {};
    if (qMax(size.width(), size.height()) > PhotoBox::kLongestSide)
        reader.setScaledSize(size.scaled(PhotoBox::kLongestSide, PhotoBox::kLongestSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    if (!writer.write(image))
        return {};
    return bytes;
}

}

bool PhotoBox::loadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.peek(3).startsWith("\xFF\xD8\xFF"))
        return false;
    if (f.size() > kLargestKeptBytes) {
        const QByteArray scaled = scaledJpeg(f);
        if (scaled.isEmpty())
            return false;
        setBytes(scaled);
        return true;
    }
    const QByteArray bytes = f.readAll();
    QImage probe;
    if (isJpeg(bytes) && probe.loadFromData(bytes, "JPEG")) {
        setBytes(bytes);
        return true;
    }
    // Too many pixels to decode whole (Qt's allocation limit) is no reason to refuse a small
    // file: it is taken scaled, as a large one is. Anything else unreadable stays refused.
    if (!f.seek(0))
        return false;
    const QByteArray scaled = scaledJpeg(f);
    if (scaled.isEmpty())
        return false;
    setBytes(scaled);
    return true;
}

void PhotoBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    redraw();
}

void PhotoBox::redraw()
{
    if (m_image.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    setPixmap(QPixmap::fromImage(m_image.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
