#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A Code 39 barcode of a number with its digits in plain text underneath, drawn with Zint:
// no barcode font needs to be installed. The bars are scaled by whole pixels per module and
// never smoothed, so a scanner reads the screen or a printout of it.
class BarcodeLabel : public QWidget
{
    Q_OBJECT
public:
    explicit BarcodeLabel(QWidget *parent = nullptr);

    void setData(const QString &digits);
    QString data() const { return m_data; }
    QString text() const { return m_data; }   // the caption under the bars

    // The symbol alone (start and stop characters and quiet zones included, no text),
    // `moduleWidth` pixels to the narrow bar; a null image for empty data or data Zint
    // refuses (logged).
    static QImage render(const QString &digits, int moduleWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_data;
    QImage m_bars;   // one pixel per module, scaled when painted
};
