#include "gui/PhotoBox.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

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

void PhotoBox::setBytes(const QByteArray &bytes)
{
    m_bytes = bytes;
    m_image = QImage();
    if (isJpeg(bytes))
        m_image.loadFromData(bytes, "JPEG");
    redraw();
}

bool PhotoBox::loadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    QImage probe;
    if (!isJpeg(bytes) || !probe.loadFromData(bytes, "JPEG"))
        return false;
    setBytes(bytes);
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
