// The birthday list without a window: the span of the year by month and day (wrapping round
// the year end), living members only, the sector and PELKAT filters, and its order.
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/registry/Birthdays.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

// Living members round the year, two on 10 March in sectors 2 and 1; the dead, moved and
// unconfirmed on days inside every span; one with the zero date for an unknown birthday
// and one with none.
void addMembers()
{
    // GITA's 29 February serves the leap-day spans. NINA on 31 December and OKI on 1 January serve
    // the year end. KIKI, also on 31 December, is Data Baru and must be left out there. Several
    // members share one NIK, so nij is the value each test compares.
    TestDb::exec(QStringLiteral(
        "insert into detail_kk(nik,nij,nama_gabung,tgl_lahir,sex,sekpel,pelkat,sts_hidup) values "
        "('NK-1','NJ-14','RUTH','1995-03-10','Wanita',2,'PKP','Hidup'),"
        "('NK-1','NJ-01','ADAM','1980-03-10','Pria',1,'PKB','Hidup'),"
        "('NK-2','NJ-02','BETA','1975-03-31','Wanita',2,'PKP','Hidup'),"
        "('NK-3','NJ-03','CARA','1990-04-20','Wanita',3,'GP','Hidup'),"
        "('NK-4','NJ-04','DONI','2000-04-21','Pria',1,'PT','Hidup'),"
        "('NK-5','NJ-05','EDO','1960-12-25','Pria',4,'PKLU','Hidup'),"
        "('NK-6','NJ-06','FANI','1985-01-05','Wanita',2,'PKB','Hidup'),"
        "('NK-7','NJ-07','GITA','1984-02-29','Wanita',1,'PKP','Hidup'),"
        "('NK-8','NJ-08','HANA','1970-03-15','Wanita',1,'PKP','Meninggal'),"
        "('NK-8','NJ-09','IWAN','1970-03-16','Pria',1,'PKB','Attestasi'),"
        "('NK-8','NJ-10','JONI','1970-03-17','Pria',1,'PKB','Unknown'),"
        "('NK-8','NJ-11','KIKI','1970-12-31','Wanita',1,'PKP','Data Baru'),"
        "('NK-9','NJ-12','LALA','1899-12-30','Wanita',1,'PKP','Hidup'),"
        "('NK-9','NJ-13','MIMI',NULL,'Wanita',1,'PKP','Hidup'),"
        "('NK-10','NJ-15','NINA','1988-12-31','Wanita',1,'GP','Hidup'),"
        "('NK-10','NJ-16','OKI','1999-01-01','Pria',3,'PA','Hidup')"));
}

// A sector of 0 and an empty pelkat mean the filter is not ticked. The by-flags are derived from
// them here, so refusedWithoutAChoice sets the flags itself to reach a ticked filter with no
// value.
Birthdays::Choice span(const QDate &from, const QDate &to, int sector = 0, const QString &pelkat = {})
{
    Birthdays::Choice c;
    c.from = from;
    c.to = to;
    c.bySector = sector != 0;
    c.sector = sector;
    c.byPelkat = !pelkat.isEmpty();
    c.pelkat = pelkat;
    return c;
}

}

class TestBirthdays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_registry_birthdays")));
        // The members are inserted once for the whole case because every test only reads them.
        addMembers();
    }

    void listed_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("sector");      // 0: not ticked
        QTest::addColumn<QString>("pelkat");  // empty: not ticked
        QTest::addColumn<QStringList>("nijs");
        const QDate jan1(2024, 1, 1), dec31(2024, 12, 31);
        // ADAM (sector 1) comes before RUTH (sector 2) although RUTH was inserted first. HANA,
        // IWAN and JONI, on 15 to 17 March, are not Hidup.
        QTest::newRow("inside a month, ties by sector") << QDate(2024, 3, 10) << QDate(2024, 3, 20) << 0 << ""
                                                        << QStringList{"NJ-01", "NJ-14"};
        // Both ends are inclusive: CARA on 20 April is listed and DONI on 21 April is not. BETA on
        // 31 March falls between.
        QTest::newRow("across months: every day between") << QDate(2024, 3, 10) << QDate(2024, 4, 20) << 0 << ""
                                                          << QStringList{"NJ-01", "NJ-14", "NJ-02", "NJ-03"};
        // 20 December to 10 January lists EDO (25 Dec) and NINA (31 Dec) before OKI (1 Jan) and
        // FANI (5 Jan), so the order follows the span rather than the month number.
        QTest::newRow("across the year end: December first") << QDate(2024, 12, 20) << QDate(2025, 1, 10) << 0 << ""
                                                             << QStringList{"NJ-05", "NJ-15", "NJ-16", "NJ-06"};
        // 2025 has no 29 February, yet GITA's birthday still falls between 28 February and 1
        // March.
        QTest::newRow("29 February in a common year") << QDate(2025, 2, 28) << QDate(2025, 3, 1) << 0 << ""
                                                      << QStringList{"NJ-07"};
        QTest::newRow("29 February alone") << QDate(2024, 2, 29) << QDate(2024, 2, 29) << 0 << "" << QStringList{"NJ-07"};
        // LALA's 1899-12-30 is the zero date and is not listed on 30 December.
        QTest::newRow("unknown birthday is no 30 December") << QDate(2024, 12, 30) << QDate(2024, 12, 30) << 0 << ""
                                                           << QStringList{};
        // The whole year runs from OKI (1 Jan) to NINA (31 Dec). LALA's zero date, MIMI's missing
        // date and every member who is not Hidup are absent.
        QTest::newRow("whole year, living only")
            << jan1 << dec31 << 0 << ""
            << QStringList{"NJ-16", "NJ-06", "NJ-07", "NJ-01", "NJ-14", "NJ-02", "NJ-03", "NJ-04", "NJ-05", "NJ-15"};
        // Sector 2 in date order: FANI 5 January, RUTH 10 March, BETA 31 March.
        QTest::newRow("one sector") << jan1 << dec31 << 2 << "" << QStringList{"NJ-06", "NJ-14", "NJ-02"};
        // HANA and KIKI are PKP but not living. LALA and MIMI are PKP but have no real birthday.
        QTest::newRow("one PELKAT group") << jan1 << dec31 << 0 << "PKP" << QStringList{"NJ-07", "NJ-14", "NJ-02"};
        // IWAN and JONI are also sector 1 and PKB but are not Hidup, so only ADAM is left.
        QTest::newRow("sector and PELKAT group") << jan1 << dec31 << 1 << "PKB" << QStringList{"NJ-01"};
        // A sector with no members gives an empty list, not a refusal.
        QTest::newRow("a sector with nobody") << jan1 << dec31 << 9 << "" << QStringList{};
    }

    void listed()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, sector);
        QFETCH(QString, pelkat);
        QFETCH(QStringList, nijs);
        Query q(DM());
        Birthdays::prepare(q, span(from, to, sector, pelkat));
        q.open();
        QStringList listed;
        for (q.first(); !q.eof(); q.next())
            listed << q.str(QStringLiteral("nij"));
        QCOMPARE(listed, nijs);
    }

    // The column names are the workbook's headings; the day is a number, the month as the
    // server names it.
    void columnsAndValues()
    {
        Query q(DM());
        Birthdays::prepare(q, span(QDate(2024, 3, 31), QDate(2024, 3, 31)));
        q.open();
        // The day and month expressions appear as column names under their own text.
        QCOMPARE(q.columns(), (QStringList{"nik", "nij", "nama_gabung", "sex", "sekpel", "pelkat", "day(tgl_lahir)",
                                           "monthname(tgl_lahir)"}));
        QCOMPARE(q.str("nama_gabung"), QStringLiteral("BETA"));
        QCOMPARE(q.integer("day(tgl_lahir)"), qint64(31));
        // the server spells the month in Indonesian, as the span line does
        QCOMPARE(q.str("monthname(tgl_lahir)"), QStringLiteral("Maret"));
    }

    void refusedWithoutAChoice_data()
    {
        QTest::addColumn<int>("sector");
        QTest::addColumn<QString>("pelkat");
        QTest::addColumn<QDate>("from");
        QTest::newRow("SekPel ticked, no sector") << -1 << "" << QDate(2024, 1, 1);
        QTest::newRow("PelKat ticked, no group") << 0 << "-" << QDate(2024, 1, 1);
        QTest::newRow("no start date") << 0 << "" << QDate();
    }

    void refusedWithoutAChoice()
    {
        QFETCH(int, sector);
        QFETCH(QString, pelkat);
        QFETCH(QDate, from);
        Birthdays::Choice c = span(from, QDate(2024, 12, 31));
        c.bySector = sector != 0;
        c.sector = qMax(sector, 0);
        c.byPelkat = !pelkat.isEmpty();
        c.pelkat = pelkat == QLatin1String("-") ? QString() : pelkat;
        Query q(DM());
        // Each case is refused by prepare itself with Birthdays::kNothingChosen, so q is never
        // opened.
        QCOMPARE(TestDb::refusal([&] { Birthdays::prepare(q, c); }), Birthdays::kNothingChosen);
    }

    void texts()
    {
        // The span text has no year: the day and Indonesian month of each end, joined by "sampai".
        QCOMPARE(Birthdays::spanText(QDate(2024, 3, 1), QDate(2024, 5, 31)), QStringLiteral("1 Maret sampai 31 Mei"));
        // The export name takes the same yearless ends, joined by '-', even across the year end.
        QCOMPARE(Birthdays::exportName(QDate(2024, 12, 20), QDate(2025, 1, 10)),
                 QStringLiteral("jemaat_ultah_20 Desember-10 Januari"));
    }
};

QTEST_GUILESS_MAIN(TestBirthdays)
#include "test_birthdays.moc"
