// Pastors, vicars and practicum students: each kind's statements carry every column to its
// place, a stored number is overwritten whole, and a row saved without a picture holds
// the default photo.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/Ministers.h"
#include "core/history/PhotoStore.h"
#include "support/TestDb.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

const QString kDatabase = QStringLiteral("t_officers_ministers");
const QByteArray kDefaultPhoto("\xFF\xD8\xFF default photo");

const Ministers::Kind &kind(const QString &name)
{
    if (name == QLatin1String("vikaris"))
        return Ministers::vicars();
    if (name == QLatin1String("mhs_praktek"))
        return Ministers::students();
    return Ministers::pastors();
}

// Every kind, by its table.
void kinds()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("pastors") << "pendeta";
    QTest::newRow("vicars") << "vikaris";
    QTest::newRow("students") << "mhs_praktek";
}

// A value of its own for every column of the kind, so that a parameter carrying another
// column's value shows: texts "<column>-<round>", dates of their own year and day.
Ministers::Minister filled(const Ministers::Kind &k, const QString &number, int round)
{
    Ministers::Minister m;
    m.number = number;
    int day = 0;
    for (const Ministers::Parameter &p : k.parameters) {
        if (k.dateColumns.contains(p.column))
            m.columns.insert(p.column, QDate(1970 + 10 * round, 1 + k.dateColumns.indexOf(p.column), 1 + ++day));
        else
            m.columns.insert(p.column, QStringLiteral("%1-%2").arg(p.column).arg(round));
    }
    m.photo = QByteArray("\xFF\xD8\xFF photo ") + QByteArray::number(round);
    return m;
}

// The stored row's columns, by name; empty when there is no row.
QVariantHash stored(const Ministers::Kind &k, const QString &number)
{
    QSqlQuery q = DM().execute(QStringLiteral("SELECT * FROM %1 WHERE %2=:n").arg(k.table, k.key), {{":n", number}});
    QVariantHash row;
    if (q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i), q.value(i));
    }
    return row;
}

int count(const Ministers::Kind &k)
{
    return TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + k.table).toInt();
}

void compareRow(const Ministers::Kind &k, const Ministers::Minister &m, const QString &user)
{
    const QVariantHash row = stored(k, m.number);
    QVERIFY(!row.isEmpty());
    for (auto it = m.columns.cbegin(); it != m.columns.cend(); ++it) {
        if (k.dateColumns.contains(it.key()))
            QCOMPARE(row.value(it.key()).toDate(), it.value().toDate());
        else
            QCOMPARE(row.value(it.key()).toString(), it.value().toString());
    }
    QCOMPARE(PhotoStore::resolve(DM(), row.value(QStringLiteral("foto")).toByteArray()), m.photo);
    QCOMPARE(row.value(QStringLiteral("username")).toString(), user);
}

}

class TestMinisters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(TestDb::useFresh(kDatabase)); }

    void init()
    {
        TestDb::clear({"pendeta", "vikaris", "mhs_praktek", "foto_default"});
        Session::setUserName(QStringLiteral("sekretaris"));
    }

    // A new number is inserted; the same number saved again changes every column but the
    // number, the photo and the user included (the student's name through :nm).
    void savedThenOverwritten_data() { kinds(); }
    void savedThenOverwritten()
    {
        QFETCH(QString, table);
        const Ministers::Kind &k = kind(table);
        const Ministers::Minister first = filled(k, QStringLiteral("0815/A"), 1);
        QVERIFY(!Ministers::exists(DM(), k, first.number));
        QCOMPARE(Ministers::save(DM(), k, first), Ministers::Saved::Created);
        compareRow(k, first, QStringLiteral("sekretaris"));
        QVERIFY(Ministers::exists(DM(), k, first.number));

        Session::setUserName(QStringLiteral("pendeta"));
        const Ministers::Minister second = filled(k, first.number, 2);
        QCOMPARE(Ministers::save(DM(), k, second), Ministers::Saved::Updated);
        compareRow(k, second, QStringLiteral("pendeta"));
        QCOMPARE(count(k), 1);
    }

    // Two workstations saving one new number at once: one row, made by one and changed by
    // the other, instead of a duplicate key.
    void sameNewNumberAtOnce()
    {
        const Ministers::Kind &k = Ministers::pastors();
        Ministers::Saved saved[2];
        const QStringList errors = TestDb::atOnce(2, kDatabase, [&](DataModule &dm, int n) {
            saved[n] = Ministers::save(dm, k, filled(k, QStringLiteral("0815/A"), n + 1));
        });
        QCOMPARE(errors, QStringList(2));
        QVERIFY(saved[0] != saved[1]);
        QCOMPARE(count(k), 1);
    }

    void emptyNumberIsRefused_data() { kinds(); }
    void emptyNumberIsRefused()
    {
        QFETCH(QString, table);
        const Ministers::Kind &k = kind(table);
        const QString refusal = QStringLiteral("Maaf...%1 belum dimasukkan").arg(k.numberLabel);
        for (const QString &number : {QString(), QStringLiteral("   ")})
            QCOMPARE(TestDb::refusal([&] { Ministers::save(DM(), k, filled(k, number, 1)); }), refusal);
        QCOMPARE(count(k), 0);
    }

    // A row saved without a picture holds the default photo, or none while there is no
    // default; columns the window left out are empty texts and no dates.
    void withoutPictureTheDefaultPhoto_data() { kinds(); }
    void withoutPictureTheDefaultPhoto()
    {
        QFETCH(QString, table);
        const Ministers::Kind &k = kind(table);
        Ministers::Minister bare;
        bare.number = QStringLiteral("N-1");
        Ministers::save(DM(), k, bare);
        QVariantHash row = stored(k, bare.number);
        QVERIFY(row.value(QStringLiteral("foto")).isNull());
        QCOMPARE(row.value(k.nameColumn).toString(), QString(""));
        QVERIFY(!row.value(k.nameColumn).isNull());
        QVERIFY(row.value(QStringLiteral("tgl_lahir")).isNull());

        DM().execute(QStringLiteral("INSERT INTO foto_default(foto) VALUES (:f)"), {{":f", kDefaultPhoto}});
        Ministers::Minister own = filled(k, bare.number, 1);
        Ministers::save(DM(), k, own);   // a photo of its own, then none: the default again
        own.photo.clear();
        QCOMPARE(Ministers::save(DM(), k, own), Ministers::Saved::Updated);
        QCOMPARE(PhotoStore::resolve(DM(), stored(k, bare.number).value(QStringLiteral("foto")).toByteArray()), kDefaultPhoto);
        bare.number = QStringLiteral("N-2");
        QCOMPARE(Ministers::save(DM(), k, bare), Ministers::Saved::Created);
        QCOMPARE(PhotoStore::resolve(DM(), stored(k, bare.number).value(QStringLiteral("foto")).toByteArray()), kDefaultPhoto);
    }

    void removedByNumber_data() { kinds(); }
    void removedByNumber()
    {
        QFETCH(QString, table);
        const Ministers::Kind &k = kind(table);
        Ministers::save(DM(), k, filled(k, QStringLiteral("N-1"), 1));
        Ministers::save(DM(), k, filled(k, QStringLiteral("N-2"), 1));
        Ministers::remove(DM(), k, QStringLiteral("N-1"));
        QVERIFY(!Ministers::exists(DM(), k, QStringLiteral("N-1")));
        QVERIFY(Ministers::exists(DM(), k, QStringLiteral("N-2")));
        QCOMPARE(count(k), 1);
    }
};

QTEST_GUILESS_MAIN(TestMinisters)
#include "test_ministers.moc"
