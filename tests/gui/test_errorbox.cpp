// A failing statement in a handler that does not guard itself ends in the one error
// box with the server's text, and the program goes on: the next statement works.
#include "app/Application.h"
#include "core/DataModule.h"
#include "support/Boxes.h"
#include "support/TestDb.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestErrorBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(TestDb::useFresh(QStringLiteral("t_errorbox"))); }

    void buttonHandler()
    {
        QPushButton button(QStringLiteral("Simpan"));
        connect(&button, &QPushButton::clicked, [] { DM().execute(QStringLiteral("select * from tabel_tidak_ada")); });
        button.show();
        Boxes boxes;
        boxes.error();   // the server's own words
        QTest::mouseClick(&button, Qt::LeftButton);
        VERIFY_BOXES(boxes);
        QVERIFY2(boxes.shown().first().contains(QLatin1String("tabel_tidak_ada")), qPrintable(boxes.shown().first()));
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT 1+1")).toInt(), 2);
    }

    void timerHandler()
    {
        Boxes boxes;
        boxes.error();
        QTimer::singleShot(0, [] { DM().execute(QStringLiteral("insert into user(username) values (:u), (:u)"),
                                                {{QStringLiteral(":u"), QStringLiteral("kembar")}}); });
        QTRY_VERIFY(boxes.allShown());
        QVERIFY2(boxes.shown().first().contains(QLatin1String("kembar")), qPrintable(boxes.shown().first()));
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='kembar'")).toInt(), 0);
    }
};

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestErrorBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_errorbox.moc"
