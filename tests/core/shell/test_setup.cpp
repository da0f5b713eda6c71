// The congregation's settings without a window: the church's one row, the annual themes
// with at most one active, and the default photos.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/shell/Setup.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

// Converts the first cell of a one-value query to int, so each count(*) check reads as a plain
// number; a query with no row gives an invalid variant, which converts to 0.
int count(const QString &sql) { return TestDb::scalar(sql).toInt(); }

}

// Runs the setup rules against one fresh database; every test begins with the three tables empty,
// so counts and "created" flags depend only on that test's own steps.
class TestSetupRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A fresh database is made once per run; the per-test clearing in init() is what isolates
        // the tests from one another.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_setup_rules")));
        // The session user is stamped into saved rows, which is why the theme saved in
        // oneActiveTheme reads back "admin" as its username.
        Session::setUserName(QStringLiteral("admin"));
    }

    // Emptying these tables before each test lets every test expect its first save to create a row
    // and its counts to start at zero.
    void init() { TestDb::clear({"gereja", "tema_tahunan", "foto_default"}); }
    // Removing the injected fault after every test keeps the failing insert set up in
    // oneActiveTheme from breaking the tests that run after it.
    void cleanup() { DM().setFaultInjection({}); }

    void churchIsOneRow()
    {
        // With no row stored, read() reports found as false and nameLine() falls back to a fixed
        // placeholder text rather than an empty name.
        QVERIFY(!ChurchInfo::read(DM()).found);
        QCOMPARE(ChurchInfo::read(DM()).nameLine(), QStringLiteral("Nama Gereja belum dimasukkan"));
        // The first save returns true because it writes the only row; the second returns false yet
        // still overwrites that same row, as the count of 1 and the new name show.
        QVERIFY(Setup::saveChurch(DM(), QStringLiteral("GPIB ZAITUN"), QStringLiteral("Jl. Melati 1")));
        QVERIFY(!Setup::saveChurch(DM(), QStringLiteral("GPIB BUKIT ZAITUN"), QString()));
        QCOMPARE(count(QStringLiteral("select count(*) from gereja")), 1);
        const ChurchInfo church = ChurchInfo::read(DM());
        QCOMPARE(church.name, QStringLiteral("GPIB BUKIT ZAITUN"));
        // The second save passed an empty address, so addressLine() falls back to its placeholder
        // even though a row exists.
        QCOMPARE(church.addressLine(), QStringLiteral("Alamat Gereja belum dimasukkan"));
    }

    // Activating a theme leaves exactly one active one.
    void oneActiveTheme()
    {
        QVERIFY(Setup::saveTheme(DM(), {"2024", "2025", "Kasih", true}).created);
        QVERIFY(Setup::saveTheme(DM(), {"2025", "2026", "Iman", true}).created);
        QVERIFY(Setup::saveTheme(DM(), {"2026", "2027", "Pengharapan", false}).created);
        // Saving a second active theme moves the mark: 2024-2025 loses it to 2025-2026, and the
        // inactive third save leaves the mark alone.
        QCOMPARE(TestDb::scalar(QStringLiteral("select tema from tema_tahunan where aktif='Ya'")).toString(),
                 QStringLiteral("Iman"));
        // The period 2024-2025 exists already, so this save updates it (created is false), renames
        // it and takes the active mark back from 2025-2026.
        QVERIFY(!Setup::saveTheme(DM(), {"2024", "2025", "Iman dan Kasih", true}).created);
        QCOMPARE(count(QStringLiteral("select count(*) from tema_tahunan")), 3);
        QCOMPARE(count(QStringLiteral("select count(*) from tema_tahunan where aktif='Ya'")), 1);
        QCOMPARE(TestDb::scalar(QStringLiteral("select tema from tema_tahunan where aktif='Ya'")).toString(),
                 QStringLiteral("Iman dan Kasih"));
        // The key is stored as the two years joined by a hyphen, so the pair "2024", "2025" is
        // found as "2024-2025".
        QCOMPARE(TestDb::scalar(QStringLiteral("select username from tema_tahunan where periode='2024-2025'")).toString(),
                 QStringLiteral("admin"));

        // A failure while saving an active theme keeps the earlier mark.
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith(QLatin1String("insert into tema_tahunan")); });
        // Every insert into tema_tahunan now throws DbError; since the earlier theme is still the
        // active one afterwards, any clearing of the old mark must not survive the failed insert.
        QVERIFY_THROWS_EXCEPTION(DbError, Setup::saveTheme(DM(), {"2030", "2031", "Baru", true}));
        QCOMPARE(TestDb::scalar(QStringLiteral("select tema from tema_tahunan where aktif='Ya'")).toString(),
                 QStringLiteral("Iman dan Kasih"));

        // The return value reports whether the deleted theme was the active one; 2026-2027 was
        // never active, so false.
        QVERIFY(!Setup::deleteTheme(DM(), QStringLiteral("2026-2027")));   // not the active one
        QVERIFY(Setup::deleteTheme(DM(), QStringLiteral("2024-2025")));
        // Deleting the active theme leaves no active theme at all; no other one is promoted.
        QCOMPARE(count(QStringLiteral("select count(*) from tema_tahunan where aktif='Ya'")), 0);
    }

    // The header hears when the theme it shows stops being the active one.
    void deactivatingTheActiveTheme()
    {
        QVERIFY(Setup::saveTheme(DM(), {"2024", "2025", "Kasih", true}).created);
        QVERIFY(Setup::saveTheme(DM(), {"2025", "2026", "Iman", false}).created);
        // deactivated is only set when a theme that held the active mark is saved without it;
        // 2025-2026 was saved inactive both times.
        QVERIFY(!Setup::saveTheme(DM(), {"2025", "2026", "Iman", false}).deactivated);   // never was
        QVERIFY(!Setup::saveTheme(DM(), {"2024", "2025", "Kasih", true}).deactivated);   // stays
        // Saving the active 2024-2025 as inactive both renames it and reports the lost mark, which
        // is what the header listens for.
        const Setup::SavedTheme saved = Setup::saveTheme(DM(), {"2024", "2025", "Kasih Setia", false});
        QVERIFY(saved.deactivated);
        QVERIFY(!saved.created);
        QCOMPARE(count(QStringLiteral("select count(*) from tema_tahunan where aktif='Ya'")), 0);
        QVERIFY(!Setup::deleteTheme(DM(), QStringLiteral("2024-2025")));
        // A period that matches no row also returns false.
        QVERIFY(!Setup::deleteTheme(DM(), QStringLiteral("1999-2000")));   // gone already: nothing
    }

    // The period is the theme's key: both years, four digits each, the last not before the
    // first, or nothing is written.
    void themePeriods_data()
    {
        const QString years = QStringLiteral("Maaf...Periode Tahun dan Hingga Tahun harus diisi tahun 4 angka!");
        const QString order = QStringLiteral("Maaf...Hingga Tahun tidak boleh lebih kecil dari Periode Tahun!");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // An empty refusal means the period is accepted and the theme is saved.
        QTest::addColumn<QString>("refusal");   // empty: saved
        QTest::newRow("no years") << "" << "" << years;
        QTest::newRow("no last year") << "2030" << "" << years;
        QTest::newRow("short first year") << "30" << "2031" << years;
        QTest::newRow("letters") << "2030" << "20a1" << years;
        QTest::newRow("too long") << "20301" << "2031" << years;
        QTest::newRow("ends before it starts") << "2031" << "2030" << order;
        // 1930 has four digits, so it passes the format check and is refused only by the order
        // check.
        QTest::newRow("a century back") << "2030" << "1930" << order;
        // Equal years are accepted: the last year may match the first but not come before it.
        QTest::newRow("one year") << "2030" << "2030" << "";
        QTest::newRow("two years") << "2030" << "2031" << "";
    }

    void themePeriods()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, refusal);
        // TestDb::refusal runs the save and returns the refusal text it raised, or an empty string
        // when none was raised.
        QCOMPARE(TestDb::refusal([&] { Setup::saveTheme(DM(), {from, to, QStringLiteral("Baru"), true}); }), refusal);
        // A refused period writes no row at all; an accepted one writes exactly one into the
        // emptied table.
        QCOMPARE(count(QStringLiteral("select count(*) from tema_tahunan")), refusal.isEmpty() ? 1 : 0);
        if (refusal.isEmpty())
            QCOMPARE(TestDb::scalar(QStringLiteral("select periode from tema_tahunan")).toString(), from + "-" + to);
    }

    // One row holds both default photos; each is stored on its own, never an empty one.
    void defaultPhotos()
    {
        QVERIFY(!Setup::hasDefaultPhoto(DM()));
        // With no row, the lookup returns no value at all, not an empty array.
        QVERIFY(!Setup::defaultPhoto(DM()).has_value());
        // Saving empty bytes is refused before anything is written, so no row appears.
        QCOMPARE(TestDb::refusal([] { Setup::saveDefaultPhoto(DM(), Setup::DefaultPhoto::Person, {}); }),
                 QStringLiteral("Maaf...Belum ada foto yang di-upload."));
        QVERIFY(!Setup::hasDefaultPhoto(DM()));

        // true here means the save created the single row; the later person photo returns false
        // because it updates that row.
        QVERIFY(Setup::saveDefaultPhoto(DM(), Setup::DefaultPhoto::Couple, "couple"));
        QVERIFY(Setup::hasDefaultPhoto(DM()));
        QCOMPARE(*Setup::defaultPhoto(DM(), Setup::DefaultPhoto::Couple), QByteArray("couple"));
        QVERIFY(Setup::defaultPhoto(DM())->isEmpty());   // the row is there, its person photo not yet
        QVERIFY(!Setup::saveDefaultPhoto(DM(), Setup::DefaultPhoto::Person, "person"));
        QCOMPARE(count(QStringLiteral("select count(*) from foto_default")), 1);
        QCOMPARE(*Setup::defaultPhoto(DM()), QByteArray("person"));
        QCOMPARE(*Setup::defaultPhoto(DM(), Setup::DefaultPhoto::Couple), QByteArray("couple"));
    }
};

// Builds a main that runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestSetupRules)
#include "test_setup.moc"
