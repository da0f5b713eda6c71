// Shared fields: upper-case names, digit-only amounts, dd/MM/yyyy dates, the photo box.
#include "core/Clock.h"
#include "gui/Fields.h"
#include "gui/PhotoBox.h"
#include "support/Boxes.h"
#include "support/Pictures.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryFile>
#include <QTest>

namespace {
QByteArray jpegBytes() { return Pictures::jpeg(Qt::darkGreen, 40); }
}

class TestFields : public QObject
{
    Q_OBJECT
private slots:
    void upperCase()
    {
        UpperLineEdit e;
        QTest::keyClicks(&e, QStringLiteral("budi Santoso"));
        QCOMPARE(e.text(), QStringLiteral("BUDI SANTOSO"));
    }

    void digitsOnly()
    {
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Hanya bisa masukan angka!"));
        DigitLineEdit e;
        QTest::keyClicks(&e, QStringLiteral("12a3 4"));
        VERIFY_BOXES(boxes);
        QCOMPARE(e.text(), QStringLiteral("123 4"));
        QTest::keyClick(&e, Qt::Key_Backspace);
        QCOMPARE(e.text(), QStringLiteral("123 "));
        QCOMPARE(e.number(), 123);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("dd/MM/yyyy") << "05/03/2024" << QDate(2024, 3, 5);
        QTest::newRow("d/M/yyyy") << "5/3/2024" << QDate(2024, 3, 5);
        QTest::newRow("zero date") << "30/12/1899" << kZeroDate;
        QTest::newRow("no such day") << "30/02/2024" << QDate();
        QTest::newRow("two-digit year") << "05/03/24" << QDate();
        QTest::newRow("garbage") << "kemarin" << QDate();
    }

    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(Dates::fromText(text), date);
        if (date.isValid())
            QCOMPARE(Dates::fromText(Dates::toText(date)), date);
    }

    void dateFieldShowsDayMonthYear()
    {
        Clock::setFixed(QDateTime(QDate(2026, 12, 11), QTime(9, 0)));
        DateField f;
        QCOMPARE(f.date(), QDate(2026, 12, 11));
        QCOMPARE(f.text(), QStringLiteral("11/12/2026"));
        Clock::setFixed({});
    }

    void photoBox_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("picture");
        QTest::newRow("jpeg") << jpegBytes() << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not an image") << QByteArray("hello world") << false;
        QTest::newRow("truncated jpeg") << jpegBytes().left(20) << false;
    }

    void photoBox()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, picture);
        Boxes boxes;   // no box may appear
        PhotoBox box;
        box.resize(80, 100);
        box.setBytes(bytes);
        QCOMPARE(box.hasPicture(), picture);
        QCOMPARE(box.bytes(), bytes);   // written back as read
    }

    void photoFromFile()
    {
        PhotoBox box;
        QTemporaryFile jpeg, text;
        QVERIFY(jpeg.open() && text.open());
        jpeg.write(jpegBytes());
        jpeg.flush();
        text.write("not a picture");
        text.flush();
        QVERIFY(box.loadFile(jpeg.fileName()));
        const QByteArray kept = box.bytes();
        QVERIFY(!box.loadFile(text.fileName()));
        QCOMPARE(box.bytes(), kept);   // the previous picture stays
        QVERIFY(box.hasPicture());
    }
};

QTEST_MAIN(TestFields)
#include "test_fields.moc"
