// The Code 39 label: the bars Zint draws read back as the data between its start and stop
// characters, in the rendered image and in the widget on screen, read by a small decoder of
// its own rather than by Zint.
#include "gui/BarcodeLabel.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>

namespace {

// Code 39's characters this system prints, as their nine elements (bar, space, bar, ...),
// 1 for a wide one.
const QHash<QString, QChar> kCode39 = {
    {"000110100", '0'}, {"100100001", '1'}, {"001100001", '2'}, {"101100000", '3'},
    {"000110001", '4'}, {"100110000", '5'}, {"001110000", '6'}, {"000100101", '7'},
    {"100100100", '8'}, {"001100100", '9'}, {"010010100", '*'},
};

// Reads row `y` across: the runs of dark and light between the first and the last bar,
// narrow or wide by the narrowest, nine elements a character and one narrow gap between
// characters. A run that fits no character reads as '?'.
QString decode(const QImage &image, int y)
{
    QList<int> runs;
    bool dark = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool isDark = qGray(image.pixel(x, y)) < 128;
        if (runs.isEmpty() && !isDark)
            continue;   // the quiet zone before the start character
        if (runs.isEmpty() || isDark != dark)
            runs.append(0);
        dark = isDark;
        ++runs.last();
    }
    if (!dark && !runs.isEmpty())
        runs.removeLast();   // the quiet zone after the stop character
    if (runs.isEmpty() || (runs.size() + 1) % 10 != 0)
        return QStringLiteral("<%1 runs>").arg(runs.size());
    const int narrow = *std::min_element(runs.begin(), runs.end());
    QString decoded;
    for (int start = 0; start < runs.size(); start += 10) {
        QString pattern;
        for (int i = start; i < start + 9; ++i)
            pattern += runs[i] * 2 > narrow * 3 ? '1' : '0';
        const bool gapNarrow = start + 9 >= runs.size() || runs[start + 9] * 2 <= narrow * 3;
        decoded += gapNarrow ? kCode39.value(pattern, '?') : QChar('?');
    }
    return decoded;
}

}

class TestBarcode : public QObject
{
    Q_OBJECT
private slots:
    void rendersTheData_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("moduleWidth");
        QTest::newRow("shown on opening") << "12345678900" << 1;
        QTest::newRow("a registration number") << "1000013122026" << 3;
    }

    void rendersTheData()
    {
        QFETCH(QString, digits);
        QFETCH(int, moduleWidth);
        const QImage image = BarcodeLabel::render(digits, moduleWidth);
        QVERIFY(!image.isNull());
        QCOMPARE(decode(image, image.height() / 2), '*' + digits + '*');
    }

    // What the window shows: the data and its caption, and bars that scan at the widget's size.
    void widgetShowsTheData()
    {
        BarcodeLabel label;
        label.setObjectName("barcode");
        label.resize(430, 120);
        label.setData("12345678900");
        label.setData("1000013122026");
        QCOMPARE(label.data(), QStringLiteral("1000013122026"));
        QCOMPARE(label.text(), QStringLiteral("1000013122026"));
        QCOMPARE(decode(label.grab().toImage(), 30), QStringLiteral("*1000013122026*"));
    }

    void emptyOrRefusedDataShowsNothing()
    {
        QVERIFY(BarcodeLabel::render("", 2).isNull());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^barcode 12#4: Zint refused it"));
        QVERIFY(BarcodeLabel::render("12#4", 2).isNull());

        BarcodeLabel label;
        label.resize(300, 100);
        label.setData("12345678900");
        label.setData("");
        QCOMPARE(label.text(), QString());
        const QImage shown = label.grab().toImage();
        QCOMPARE(decode(shown, 30), QStringLiteral("<0 runs>"));
    }
};

QTEST_MAIN(TestBarcode)
#include "test_barcode.moc"
