// Small JPEG pictures for photo boxes and photo columns.
#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace Pictures {

inline QByteArray jpeg(const QColor &colour = Qt::blue, int size = 16)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

}
