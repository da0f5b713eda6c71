// Alt keys: one per text, first letters of words first, the earlier or more important text
// keeping its choice, as many texts served as the letters allow.
#include "gui/Accelerators.h"

#include <QTest>

class TestAccelerators : public QObject
{
    Q_OBJECT
private slots:
    void mark_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("priorities");
        QTest::addColumn<QStringList>("marked");

        QTest::newRow("first letters") << QStringList{"Master", "File"} << QList<int>{}
                                       << QStringList{"&Master", "&File"};
        QTest::newRow("a later word's first letter, then any letter")
            << QStringList{"Ibadah Minggu", "Ibadah Sektor", "Ibadah Syukur"} << QList<int>{}
            << QStringList{"&Ibadah Minggu", "Ibadah &Sektor", "I&badah Syukur"};
        QTest::newRow("the earlier keeps its letter") << QStringList{"Majelis", "Mahasiswa Praktek"} << QList<int>{}
                                                      << QStringList{"&Majelis", "Mahasiswa &Praktek"};
        QTest::newRow("priority before place") << QStringList{"Mawar", "Master"} << QList<int>{0, 1}
                                               << QStringList{"M&awar", "&Master"};
        // "Ab" alone would take a and leave "A" nothing: it gives way.
        QTest::newRow("as many as can have one") << QStringList{"Ab", "A"} << QList<int>{}
                                                 << QStringList{"A&b", "&A"};
        QTest::newRow("none left") << QStringList{"Aa", "A"} << QList<int>{} << QStringList{"&Aa", "A"};
        QTest::newRow("an ampersand stays one") << QStringList{"Q & A"} << QList<int>{} << QStringList{"&Q && A"};
    }
    void mark()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, priorities);
        QFETCH(QStringList, marked);
        QCOMPARE(Accelerators::mark(texts, {}, priorities), marked);
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(Accelerators::plain(marked[i]), texts[i]);
    }
};

QTEST_GUILESS_MAIN(TestAccelerators)
#include "test_accelerators.moc"
