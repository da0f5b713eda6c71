// The sacrament registers: numbers per register from the series, requests closed for good,
// and the write-back into the member register saved with the request or not at all.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/sacraments/Registers.h"
#include "support/TestDb.h"

#include <QTest>

using namespace Sacraments;

namespace {

// Passed both to TestDb::useFresh and to TestDb::atOnce, so the parallel workstations of
// workstationsAtOnceGetDistinctNumbers reach the database prepared here.
const QString kDatabase = QStringLiteral("t_sacraments_registers");
// Matches the nij of the detail_kk row inserted in init, which is the row memberRow reads back.
const QString kChild = QStringLiteral("NJ-10000.10001");

const Register &registerOf(const QString &name)
{
    // Any name other than baptism or catechism falls through to marriage.
    return name == QLatin1String("baptism") ? baptism() : name == QLatin1String("catechism") ? catechism() : marriage();
}

// A request of the member kChild, as the window would hand it.
Request request(const QString &validation, const QString &status = kInternal)
{
    // An external request carries kExternal instead of the member's nij, and the external
    // write-back rows expect the member row unchanged.
    const QString nij = status == kInternal ? kChild : kExternal;
    return {{"internal_eksternal", status},  {"nij", nij},
            {"nama_baptis", "ANA LIE"},     {"nama_sidi", "ANA LIE"},
            {"tgl_pelaksanaan", QDate(2026, 12, 24)}, {"jam_pengembalaan", QTime(18, 30)},
            {"jam_pelaksanaan", "07:00 Sarok"}, {"validasi", validation},
            {"ineks_pria", status},          {"nij_pria", nij},
            {"foto", QByteArray("\xFF\xD8 couple")}, {"2_lbr_pas_foto", "Y"}};
}

// The child's member row: baptis|tmpt_baptis|tgl_baptis|sidi|tmpt_sidi
QString memberRow()
{
    // CONCAT_WS skips NULL arguments, so IFNULL turns a NULL tmpt_sidi into the text NULL and
    // keeps the result at five fields.
    return TestDb::scalar(QStringLiteral("SELECT CONCAT_WS('|',baptis,tmpt_baptis,tgl_baptis,sidi,IFNULL(tmpt_sidi,'NULL')) "
                                         "FROM detail_kk WHERE nij='%1'")
                              .arg(kChild))
        .toString();
}

// The member row exactly as init inserts it.
const QString kUnbaptised = QStringLiteral("BELUM||1899-12-30|BELUM|NULL");
// The date is the request's tgl_pelaksanaan; sidi and tmpt_sidi are left as init stored them.
const QString kBaptisedHere = QStringLiteral("SUDAH|KMRB Dolvessa LOTAWE|2026-12-24|BELUM|NULL");

}

class TestRegisters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once; init empties the tables again before every test.
        QVERIFY(TestDb::useFresh(kDatabase));
        // The user name is stored with each register row and checked at the end of numbers.
        Session::setUserName(QStringLiteral("sekretaris"));
        // The fixed day gives the middle part of the numbers, 13122026.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    }

    void init()
    {
        // Clears any fault a test left set, so it cannot fail the statements of the next test.
        DM().setFaultInjection({});
        // Clearing number_series makes every test start its numbers at 10000.
        TestDb::clear({"daftar_baptis", "daftar_katekisasi_sidi", "daftar_nikah", "detail_kk", "number_series", "gereja"});
        TestDb::exec(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,baptis,tmpt_baptis,tgl_baptis,sidi,sts_hidup) "
                                    "VALUES ('NK-10000','%1','ANA LIE','BELUM','','1899-12-30','BELUM','Hidup')")
                         .arg(kChild));
        // The church name written into tmpt_sidi by a completed confirmation, as the confirmation
        // done row of writeBack expects.
        TestDb::exec(QStringLiteral("INSERT INTO gereja(nama_gereja,alamat) VALUES ('JEMAAT DOLVESSA KASIH','Jl. Merdeka')"));
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("baptism") << "baptism" << "BPT";
        QTest::newRow("catechism") << "catechism" << "KTS";
        QTest::newRow("marriage") << "marriage" << "NKH";
    }

    // Each register its own sequence from 10000 with the saving day; a reload keeps its
    // number, the next new request takes the next one.
    void numbers()
    {
        QFETCH(QString, reg);
        QFETCH(QString, suffix);
        const Register &r = registerOf(reg);
        // kAuto asks for a new number: the sequence, the clock's day as ddMMyyyy and the suffix,
        // for example 10000/13122026/BPT.
        Saved first = save(DM(), r, kAuto, request({}));
        QVERIFY(first.created);
        QCOMPARE(first.number, "10000/13122026/" + suffix);
        // Saving under the number just issued changes that row and issues no new number.
        Saved again = save(DM(), r, first.number, request({}));
        QVERIFY(!again.created);
        QCOMPARE(again.number, first.number);
        // On 2 January 2027 only the day part changes; the sequence goes on at 10001 instead of
        // starting over.
        Clock::setFixed(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
        QCOMPARE(save(DM(), r, kAuto, request({})).number, "10001/02012027/" + suffix);
        // The clock is set back so later tests still number on 13 December 2026.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        // Two rows, because the reload added none.
        QCOMPARE(TestDb::count(r.table), 2);
        // digitsOf keeps the sequence and the day, dropping the slashes and the suffix.
        QCOMPARE(digitsOf(first.number), QStringLiteral("1000013122026"));
        // what the window typed arrives as typed
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT CONCAT_WS('|',validasi IS NULL,username) FROM %1 LIMIT 1").arg(r.table))
                     .toString(),
                 QStringLiteral("1|sekretaris"));
    }

    void workstationsAtOnceGetDistinctNumbers()
    {
        const QStringList errors = TestDb::atOnce(4, kDatabase, [](DataModule &dm, int) {
            save(dm, marriage(), kAuto, request({}));
        });
        // QStringList(4) holds four empty strings: not one of the four workstations reported an
        // error.
        QCOMPARE(errors, QStringList(4));
        // LEFT(no_reg,5) keeps the sequence part; the four saves got four distinct, consecutive
        // numbers.
        QCOMPARE(TestDb::scalar("SELECT GROUP_CONCAT(LEFT(no_reg,5) ORDER BY no_reg) FROM daftar_nikah").toString(),
                 QStringLiteral("10000,10001,10002,10003"));
    }

    // The member row after a first save and, optionally, a second save of the same request.
    void writeBack_data()
    {
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");   // "-": none
        QTest::addColumn<QString>("member");

        QTest::newRow("baptism open") << "baptism" << kInternal << "" << "-" << kBaptisedHere;
        QTest::newRow("baptism done") << "baptism" << kInternal << "" << "Sudah" << kBaptisedHere;
        QTest::newRow("baptism cancelled at once") << "baptism" << kInternal << "Batal" << "-" << kUnbaptised;
        QTest::newRow("baptism open, then cancelled") << "baptism" << kInternal << "" << "Batal" << kUnbaptised;
        QTest::newRow("baptism external") << "baptism" << kExternal << "Sudah" << "-" << kUnbaptised;
        QTest::newRow("confirmation done") << "catechism" << kInternal << "" << "Sudah"
                                           << "BELUM||1899-12-30|BELUM|JEMAAT DOLVESSA KASIH";
        QTest::newRow("confirmation open") << "catechism" << kInternal << "" << "-" << kUnbaptised;
        QTest::newRow("confirmation cancelled") << "catechism" << kInternal << "Batal" << "-" << kUnbaptised;
        QTest::newRow("confirmation external") << "catechism" << kExternal << "Sudah" << "-" << kUnbaptised;
        QTest::newRow("marriage done") << "marriage" << kInternal << "Sudah" << "-" << kUnbaptised;
    }

    void writeBack()
    {
        QFETCH(QString, reg);
        QFETCH(QString, status);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const Register &r = registerOf(reg);
        // The first save always creates a row; a second save passes saved.number to revisit that
        // same row.
        const Saved saved = save(DM(), r, kAuto, request(first, status));
        if (second != QLatin1String("-"))
            save(DM(), r, saved.number, request(second, status));
        QTEST(memberRow(), "member");
    }

    // A cancellation leaves a baptism that is not this request's own.
    void cancellingKeepsABaptismRecordedElsewhere()
    {
        const Saved saved = save(DM(), baptism(), kAuto, request({}));
        // Gives the member a baptism place and date that differ from the request's, while baptis
        // keeps the SUDAH the open request wrote.
        TestDb::exec(QStringLiteral("UPDATE detail_kk SET tmpt_baptis='GPIB IMMANUEL', tgl_baptis='2001-05-06'"));
        save(DM(), baptism(), saved.number, request(kCancelled));
        QCOMPARE(memberRow(), QStringLiteral("SUDAH|GPIB IMMANUEL|2001-05-06|BELUM|NULL"));
    }

    // A confirmation with no church recorded leaves the place of confirmation alone.
    void confirmationWithoutAChurch()
    {
        TestDb::exec(QStringLiteral("UPDATE detail_kk SET tmpt_sidi='GKI PNIEL'"));
        // With no gereja row there is no church name to write into tmpt_sidi.
        TestDb::exec(QStringLiteral("DELETE FROM gereja"));
        save(DM(), catechism(), kAuto, request(kDone));
        QCOMPARE(memberRow(), QStringLiteral("BELUM||1899-12-30|BELUM|GKI PNIEL"));
    }

    // The register row and the write-back go together or not at all.
    void aFailedWriteBackSavesNothing()
    {
        // Only statements beginning with update detail_kk fail, so the register insert runs and
        // the write-back throws after it.
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith(QStringLiteral("update detail_kk")); });
        QVERIFY_THROWS_EXCEPTION(DbError, save(DM(), baptism(), kAuto, request({})));
        DM().setFaultInjection({});
        // The register row inserted before the failure is gone as well.
        QCOMPARE(TestDb::count("daftar_baptis"), 0);
        QCOMPARE(memberRow(), kUnbaptised);
        // the number was not used up either
        QCOMPARE(save(DM(), baptism(), kAuto, request({})).number, QStringLiteral("10000/13122026/BPT"));
    }

    // A closed request stays as it was closed.
    void closedRequestsAreRefused()
    {
        const Saved saved = save(DM(), catechism(), kAuto, request(kCancelled));
        // TestDb::refusal returns the refusal message, which must be the register's own closed
        // text.
        QCOMPARE(TestDb::refusal([&] { save(DM(), catechism(), saved.number, request({})); }), catechism().closed);
        QCOMPARE(TestDb::scalar("SELECT validasi FROM daftar_katekisasi_sidi").toString(), kCancelled);
        // A null or blank validation counts as open; kDone counts as closed.
        QVERIFY(!isClosed(QVariant()));
        QVERIFY(!isClosed(QStringLiteral("  ")));
        QVERIFY(isClosed(kDone));
    }
};

// Runs the test without a GUI application object.
QTEST_GUILESS_MAIN(TestRegisters)
#include "test_registers.moc"
