#pragma once

#include <QByteArray>
#include <QLabel>

// A picture box for JPEG photos stored as bytes. It keeps the original bytes, so a
// photo that was not changed is written back exactly as it was read. Empty or
// undecodable bytes show an empty box: no error.
class PhotoBox : public QLabel
{
    Q_OBJECT
public:
    explicit PhotoBox(QWidget *parent = nullptr);

    // A photo's bytes, or a stored row's reference to them (read from the photo store).
    void setBytes(const QByteArray &bytes);
    QByteArray bytes() const { return m_bytes; }
    bool hasPicture() const { return !m_image.isNull(); }
    void clearPhoto() { setBytes({}); }

    // A new picture from a file; false (box unchanged) when it is not a readable JPEG. A file
    // over 2 MB is taken scaled to at most 1600 px on its long side and upright (its EXIF
    // orientation applied), as a new JPEG, and so is a smaller one with more pixels than can
    // be decoded whole; any other is taken as it is.
    bool loadFile(const QString &path);

    static bool isJpeg(const QByteArray &bytes);

    static constexpr qint64 kLargestKeptBytes = 2 * 1024 * 1024;
    static constexpr int kLongestSide = 1600;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    QByteArray m_bytes;
    QImage m_image;
};
