// The stored member counts follow every writer of the register (statements of any kind, a
// member's save and deletion, a family's deletion, the PELKAT run, a transfer out) and
// equal a full recount afterwards; the sector statement read off them gives the rows the
// grouped register gives.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/registry/MemberCounts.h"
#include "core/registry/Register.h"
#include "core/registry/Transfers.h"
#include "core/shell/Pelkat.h"
#include "support/TestDb.h"
#include "support/TransferFixture.h"

#include <QSqlQuery>
#include <QTest>

namespace {

using TransferFixture::outgoing;

// The database every query in this file reaches through DM().
const QString kDatabase = QStringLiteral("t_registry_membercounts");

// Rows of a statement as "a:b" lines, for comparing two statements' results.
QStringList rowsOf(Query &q)
{
    // Column 1 is read as a double and printed with QString::number, so a stored integer and a
    // computed count print alike: 3 and 3.0 both give "3".
    q.open();
    QStringList rows;
    for (int r = 0; r < q.recordCount(); ++r)
        rows << q.cell(r, 0).toString() + QLatin1Char(':') + QString::number(q.cell(r, 1).toDouble());
    return rows;
}

QStringList livingPerSectorStored()
{
    Query q(DM());
    // Reads the per-sector living counts from the stored table, not from detail_kk.
    MemberCounts::selectLivingPerSector(q);
    return rowsOf(q);
}

QStringList livingPerSectorCounted()
{
    Query q(DM());
    // The reference recount. count(sekpel) skips nulls, so the null-sector group still appears,
    // with 0. After init this gives ":0" and "4:3": ANA has no sector, and the deceased member of
    // sector 2 is not counted.
    q.add(QStringLiteral("select sekpel,count(sekpel) as jml from detail_kk where sts_hidup='Hidup' group by sekpel order by sekpel"));
    return rowsOf(q);
}

}

class TestMemberCounts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        // The user name and the clock are fixed before any rule writes rows that may record them,
        // so every data row runs alike.
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
    }

    void init()
    {
        // jemaat_rekap is not in this list. The stored counts must follow these deletes and the
        // inserts below like any other write.
        TestDb::clear({"attestasi", "attestasi_detail", "detail_kk", "header_kk", "number_series"});
        TestDb::exec(QStringLiteral("INSERT INTO header_kk(nik,nama_kk,sekpel) VALUES ('NK-10000','YOHANES',4),"
                                    "('NK-10001','TOMAS',2)"));
        // Two families and five members: three living in sector 4, a deceased one in sector 2, and
        // a living one with no sector or group.
        TestDb::exec(QStringLiteral(
            "INSERT INTO detail_kk(nik,nij,nama_gabung,sekpel,pelkat,sts_hidup,sex,nikah,tgl_lahir) VALUES "
            "('NK-10000','NJ-10000.10000','YOHANES',4,'PKB','Hidup','Pria','Sudah','1970-03-01'),"
            "('NK-10000','NJ-10000.10001','MARIA',4,'PKP','Hidup','Wanita','Sudah','1972-05-01'),"
            "('NK-10000','NJ-10000.10002','PETRUS',4,'PKB','Hidup','Pria','Belum','2015-01-01'),"
            "('NK-10001','NJ-10001.10000','TOMAS',2,'PKLU','Meninggal','Pria','Sudah','1940-01-01'),"
            "('NK-10001','NJ-10001.10001','ANA',NULL,NULL,'Hidup','Wanita','Belum','2000-01-01')"));
    }

    void followEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        // No change: the counts as init's own inserts left them must already match.
        QTest::newRow("as stored") << "";
        QTest::newRow("member added") << "INSERT INTO detail_kk(nik,nij,sekpel,pelkat,sts_hidup) VALUES "
                                         "('NK-10001','NJ-10001.10002',2,'PA','Hidup')";
        QTest::newRow("member to another sector") << "UPDATE detail_kk SET sekpel=7 WHERE nij='NJ-10000.10001'";
        QTest::newRow("sector taken away") << "UPDATE detail_kk SET sekpel=NULL WHERE nij='NJ-10000.10001'";
        QTest::newRow("sector given") << "UPDATE detail_kk SET sekpel=2 WHERE nij='NJ-10001.10001'";
        QTest::newRow("member dies") << "UPDATE detail_kk SET sts_hidup='Meninggal' WHERE nij='NJ-10000.10002'";
        // Only the case of the status changes. The stored count must treat it as the recount's
        // comparison does.
        QTest::newRow("status in capitals") << "UPDATE detail_kk SET sts_hidup='HIDUP' WHERE nij='NJ-10000.10002'";
        QTest::newRow("another group") << "UPDATE detail_kk SET pelkat='PT' WHERE nij='NJ-10000.10002'";
        QTest::newRow("name only") << "UPDATE detail_kk SET nama_gabung='PETRUS P' WHERE nij='NJ-10000.10002'";
        QTest::newRow("member deleted (rule)") << "deleteMember";
        QTest::newRow("family deleted (rule)") << "deleteFamily";
        QTest::newRow("PELKAT run (rule)") << "pelkat";
        QTest::newRow("transfer out (rule)") << "transfer";
    }

    void followEveryChange()
    {
        QFETCH(QString, change);
        // The names ending in "(rule)" go through the register's own operations. Every other
        // non-empty row is raw SQL.
        if (change == QLatin1String("deleteMember")) {
            Register::deleteMember(DM(), QStringLiteral("NJ-10000.10001"));
        } else if (change == QLatin1String("deleteFamily")) {
            Register::deleteFamily(DM(), QStringLiteral("NK-10000"));
        } else if (change == QLatin1String("pelkat")) {
            // More than zero reclassified members, so the run really writes something the counts
            // must follow.
            QVERIFY(Pelkat::reclassifyAll(DM()) > 0);
        } else if (change == QLatin1String("transfer")) {
            // The stored staging is taken first, then the follower is staged and the save uses
            // both, in that order.
            const StagedLines::Staging staging = Transfers::stageStored(DM(), Transfers::kAuto);
            Transfers::stageFollower(DM(), outgoing(), {QStringLiteral("NJ-10000.10001"), QStringLiteral("MARIA"),
                                                        QStringLiteral("Istri"), QStringLiteral("Ambon"), QDate(1972, 5, 1), QString()});
            Transfers::save(DM(), outgoing(), staging);
            // The family head, not only the staged follower, must have left with status Attestasi
            // before the counts are compared.
            QCOMPARE(TestDb::scalar(QStringLiteral("SELECT sts_hidup FROM detail_kk WHERE nij='NJ-10000.10000'")).toString(),
                     QStringLiteral("Attestasi"));
        } else if (!change.isEmpty()) {
            TestDb::exec(change);
        }
        // An empty list means every stored count equals a full recount.
        QCOMPARE(MemberCounts::differences(DM()), QStringList());
        // The same agreement seen through the sector statement the application reads.
        QCOMPARE(livingPerSectorStored(), livingPerSectorCounted());
    }

    // A count changed behind the triggers' back is found.
    void differencesAreNamed()
    {
        // Living PKB members of sector 4 are two in the fixture. Raised by one here, the stored
        // count reads 3 while a recount gives 2, and the message names both.
        TestDb::exec(QStringLiteral("UPDATE jemaat_rekap SET jml=jml+1 WHERE sekpel=4 AND pelkat='PKB' AND sts_hidup='Hidup'"));
        QCOMPARE(MemberCounts::differences(DM()), QStringList{QStringLiteral("sekpel 4, PKB, Hidup: 3 disimpan, 2 dihitung")});
    }
};

QTEST_GUILESS_MAIN(TestMemberCounts)
#include "test_membercounts.moc"
