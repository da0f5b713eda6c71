// The council executive: a council member must be picked, the period comes from the two
// dates, an "Aktif" row is changed in place and a "Selesai" row is frozen.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/Council.h"
#include "core/officers/Executive.h"
#include "support/TestDb.h"

#include <QDate>
#include <QTest>

namespace {

// Name of the database that TestDb::useFresh prepares for this test case.
const QString kDatabase = QStringLiteral("t_officers_executive");
// Matches the NIMP of the active majelis row that init inserts, so saving this holder finds its
// council member.
const QString kNimp = QStringLiteral("MJ-10000-2");
// The exact refusal expected when a save reaches a phmj row whose status is Council::kEnded; the
// row must stay unchanged.
const QString kFrozen = QStringLiteral("Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah");

// Both dates are fixed, so the expected period is their two years, "2017-2022". The photo is 8
// bytes (3 escaped bytes plus " phmj"), which is the length that stored() reports.
Executive::Holder holder(const QString &office, const QString &status = Council::kActive)
{
    return {kNimp, office, status, QDate(2017, 3, 1), QDate(2022, 2, 28), QByteArray("\xFF\xD8\xFF phmj")};
}

// Joins the phmj row's columns with '|'. The photo column comes from TestDb::photoOf() and shows
// as its length, or NULL when there is none, so the bytes are not compared.
QString stored()
{
    return TestDb::scalar(QStringLiteral("SELECT CONCAT_WS('|',nimp,jabatan,sts_aktif,tgl_mulai,tgl_selesai,periode,"
                                         "IFNULL(LENGTH(%1),'NULL'),username) FROM phmj").arg(TestDb::photoOf()))
        .toString();
}

}

class TestExecutive : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        // Every stored row is expected to carry this user name in its username column.
        Session::setUserName(QStringLiteral("sekretaris"));
    }

    void init()
    {
        // Each test starts with no executive rows and one active council member, so the rows that
        // save creates come only from that test.
        TestDb::clear({"phmj", "majelis"});
        TestDb::exec(QStringLiteral("INSERT INTO majelis(nimp,nij,pnt_dkn,sts_aktif) VALUES ('MJ-10000-2','NJ-1','Pnt','Aktif')"));
    }

    void officesInOrder()
    {
        // Ten offices in a fixed order: index 0 is Ketua I, index 5 is Sekretaris Umum and the
        // last, index 9, is Bendahara I.
        QCOMPARE(Executive::offices().size(), 10);
        QCOMPARE(Executive::offices().first(), QStringLiteral("Ketua I"));
        QCOMPARE(Executive::offices().at(5), QStringLiteral("Sekretaris Umum"));
        QCOMPARE(Executive::offices().last(), QStringLiteral("Bendahara I"));
    }

    // Saved, corrected in place, closed, then frozen: the closed row stays as it was.
    void activeRowsChangeEndedRowsFreeze()
    {
        Executive::Saved saved = Executive::save(DM(), holder(QStringLiteral("Ketua I")));
        QVERIFY(saved.created);
        QCOMPARE(saved.period, QStringLiteral("2017-2022"));
        QCOMPARE(stored(), QStringLiteral("MJ-10000-2|Ketua I|Aktif|2017-03-01|2022-02-28|2017-2022|8|sekretaris"));

        // Same NIMP and same dates: the row is updated in place, so created is false. Office and
        // status change while the dates and period stay.
        saved = Executive::save(DM(), holder(QStringLiteral("Sekretaris Umum"), Council::kEnded));
        QVERIFY(!saved.created);
        QCOMPARE(stored(), QStringLiteral("MJ-10000-2|Sekretaris Umum|Selesai|2017-03-01|2022-02-28|2017-2022|8|sekretaris"));

        // Once the status is Selesai, the next save is refused with kFrozen and the row below is
        // compared to show that nothing was written.
        QCOMPARE(TestDb::refusal([] { Executive::save(DM(), holder(QStringLiteral("Ketua II"))); }), kFrozen);
        QCOMPARE(stored(), QStringLiteral("MJ-10000-2|Sekretaris Umum|Selesai|2017-03-01|2022-02-28|2017-2022|8|sekretaris"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("nimp");
        QTest::addColumn<QString>("refusal");
        // A NIMP made only of blanks gets the not-picked refusal, not the not-found one.
        QTest::newRow("none picked") << "  "
                                     << "Maaf...Majelis belum dipilih. Pilih majelis dengan tombol \"...\" di samping NIMP";
        QTest::newRow("not in the council") << "MJ-19999-1" << "Maaf...Majelis dengan NIMP MJ-19999-1 tidak ditemukan";
    }

    void refusals()
    {
        QFETCH(QString, nimp);
        QFETCH(QString, refusal);
        Executive::Holder h = holder(QStringLiteral("Ketua I"));
        h.nimp = nimp;
        QCOMPARE(TestDb::refusal([&] { Executive::save(DM(), h); }), refusal);
        // Either refusal comes before anything reaches phmj.
        QCOMPARE(TestDb::count(QStringLiteral("phmj")), 0);
    }

    // Only the row of that number and period goes.
    void removeTakesTheNumberAndPeriod()
    {
        Executive::save(DM(), holder(QStringLiteral("Ketua I")));
        // Removal matches both NIMP and period, so a period other than the stored "2017-2022"
        // leaves the row in place.
        Executive::remove(DM(), kNimp, QStringLiteral("2016-2021"));
        QCOMPARE(TestDb::count(QStringLiteral("phmj")), 1);
        Executive::remove(DM(), kNimp, QStringLiteral("2017-2022"));
        QCOMPARE(TestDb::count(QStringLiteral("phmj")), 0);
    }
};

QTEST_GUILESS_MAIN(TestExecutive)
#include "test_executive.moc"
