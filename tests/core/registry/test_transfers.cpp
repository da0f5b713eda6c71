// Membership transfers without a window: numbering, the members an outgoing transfer marks,
// the follower lines (keyed by number and name), refusals before anything is written, and
// a failure half way leaving nothing.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Session.h"
#include "core/registry/Transfers.h"
#include "support/TestDb.h"
#include "support/TransferFixture.h"

#include <QTest>

namespace {

using TransferFixture::outgoing;

const QString kDatabase = QStringLiteral("t_registry_transfers");

Transfers::Transfer incoming()
{
    Transfers::Transfer t = outgoing(Transfers::kIncoming);
    t.direction = Transfers::kIn;
    t.letter = QStringLiteral("12/SM/2026");
    t.name = QStringLiteral("MARKUS");
    t.sector = QStringLiteral("0");
    return t;
}

Transfers::Follower follower(const QString &nij, const QString &name, const QString &relation = QStringLiteral("Anak"))
{
    return {nij, name, relation, QStringLiteral("Ambon"), QDate(2010, 5, 1), QString()};
}

QString rows(const QString &sql)
{
    return TestDb::scalar(sql).toString();
}

QString statuses()
{
    return rows(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(nij,'=',sts_hidup) ORDER BY nij) FROM detail_kk"));
}

// A new transfer of the head with followers staged on `dm`.
Transfers::Saved transferOut(DataModule &dm, const QStringList &followerNijs)
{
    const StagedLines::Staging staging = Transfers::stageStored(dm, Transfers::kAuto);
    for (const QString &nij : followerNijs)
        Transfers::stageFollower(dm, outgoing(), follower(nij, QStringLiteral("ANAK ") + nij.right(1)));
    return Transfers::save(dm, outgoing(), staging);
}

}

class TestTransfers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
    }

    void init()
    {
        TestDb::clear({"attestasi", "attestasi_detail", "detail_kk", "number_series"});
        TestDb::exec(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sekpel,sts_hidup) VALUES "
                                    "('NK-10000','NJ-10000.10000','YOHANES',4,'Hidup'),"
                                    "('NK-10000','NJ-10000.10001','MARIA',4,'Hidup'),"
                                    "('NK-10000','NJ-10000.10002','PETRUS',4,'Hidup'),"
                                    "('NK-10001','NJ-10001.10000','TOMAS',2,'Hidup')"));
    }

    void cleanup() { DM().setFaultInjection({}); }

    // The first number is 100000; later ones follow the greatest stored counter, whatever its
    // date part, and a deleted transfer's number is not given again.
    void numbers_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("deleteNewest");
        QTest::addColumn<QString>("number");
        QTest::newRow("first ever") << QStringList() << false << "100000/05122026/ATT";
        QTest::newRow("greatest counter, any date")
            << QStringList{"100004/01012020/ATT", "100007/31121999/ATT", "100005/04122026/ATT"} << false
            << "100008/05122026/ATT";
        QTest::newRow("stray keys ignored") << QStringList{"100001/05122026/ATT", "ABC/ATT", "9999999/01012020/ATT"}
                                            << false << "100002/05122026/ATT";
        QTest::newRow("deleted newest stays taken") << QStringList() << true << "100001/05122026/ATT";
    }
    void numbers()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, deleteNewest);
        QFETCH(QString, number);
        for (const QString &n : stored)
            TestDb::exec(QStringLiteral("INSERT INTO attestasi(no_att,sts_att) VALUES ('%1','MASUK')").arg(n));
        if (deleteNewest)
            Transfers::remove(DM(), transferOut(DM(), {"NJ-10000.10001"}).number);
        QCOMPARE(transferOut(DM(), {"NJ-10000.10002"}).number, number);
    }

    void twoWorkstationsAtOnce()
    {
        const QStringList errors = TestDb::atOnce(3, kDatabase, [](DataModule &dm, int) {
            const StagedLines::Staging staging = Transfers::stageStored(dm, Transfers::kAuto);
            Transfers::stageFollower(dm, incoming(), follower(Transfers::kIncoming, QStringLiteral("LUKAS")));
            Transfers::save(dm, incoming(), staging);
        });
        QCOMPARE(errors, QStringList(3));
        QCOMPARE(rows("SELECT GROUP_CONCAT(no_att ORDER BY no_att) FROM attestasi"),
                 QStringLiteral("100000/05122026/ATT,100001/05122026/ATT,100002/05122026/ATT"));
        QCOMPARE(TestDb::count(QStringLiteral("attestasi_detail")), 3);
    }

    // The head and two followers leave the register as "Attestasi"; the header keeps the
    // head's sector, the lines the sector they were added with.
    void outgoingMarksHeadAndFollowers()
    {
        const Transfers::Saved saved = transferOut(DM(), {"NJ-10000.10001", "NJ-10000.10002"});
        QVERIFY(saved.created);
        QCOMPARE(statuses(), QStringLiteral("NJ-10000.10000=Attestasi,NJ-10000.10001=Attestasi,"
                                            "NJ-10000.10002=Attestasi,NJ-10001.10000=Hidup"));
        QCOMPARE(rows("SELECT CONCAT_WS('|',sts_att,tgl,no_srt_masuk,nij_nik,nama,alamat_lama,sekpel,"
                      "pindah_ke_dari_jemaat,alamat_baru,username) FROM attestasi"),
                 QStringLiteral("KELUAR|2026-11-30||NJ-10000.10000|YOHANES|Jl. Lama 1|4|GPIB Bethel|Jl. Baru 2|sekretaris"));
        QCOMPARE(rows("SELECT GROUP_CONCAT(CONCAT_WS('|',no_att,nij,nama,hubungan_keluarga,tmpt_lahir,tgl_lahir,sekpel) "
                      "ORDER BY id SEPARATOR ' / ') FROM attestasi_detail"),
                 QStringLiteral("100000/05122026/ATT|NJ-10000.10001|ANAK 1|Anak|Ambon|2010-05-01|4 / "
                                "100000/05122026/ATT|NJ-10000.10002|ANAK 2|Anak|Ambon|2010-05-01|4"));

        // Deleting it leaves the members as they are.
        Transfers::remove(DM(), saved.number);
        QCOMPARE(TestDb::count(QStringLiteral("attestasi")) + TestDb::count(QStringLiteral("attestasi_detail")), 0);
        QCOMPARE(statuses(), QStringLiteral("NJ-10000.10000=Attestasi,NJ-10000.10001=Attestasi,"
                                            "NJ-10000.10002=Attestasi,NJ-10001.10000=Hidup"));
    }

    // An incoming transfer only documents; opened again, it is changed in place (sector
    // kept) and its followers, staged again with sector 0, replace the stored ones.
    void incomingChangesNoMember()
    {
        StagedLines::Staging staging = Transfers::stageStored(DM(), Transfers::kAuto);
        Transfers::stageFollower(DM(), incoming(), follower(Transfers::kIncoming, QStringLiteral("LUKAS")));
        const Transfers::Saved saved = Transfers::save(DM(), incoming(), staging);
        QCOMPARE(statuses(), QStringLiteral("NJ-10000.10000=Hidup,NJ-10000.10001=Hidup,NJ-10000.10002=Hidup,"
                                            "NJ-10001.10000=Hidup"));

        staging = Transfers::stageStored(DM(), saved.number);
        Transfers::stageFollower(DM(), incoming(), follower(Transfers::kIncoming, QStringLiteral("YAKOBUS")));
        Transfers::Transfer changed = incoming();
        changed.number = saved.number;
        changed.sector = QStringLiteral("7");
        changed.newAddress = QStringLiteral("Jl. Baru 3");
        QVERIFY(!Transfers::save(DM(), changed, staging).created);
        QCOMPARE(rows("SELECT CONCAT_WS('|',no_att,nij_nik,sekpel,alamat_baru) FROM attestasi"),
                 QStringLiteral("100000/05122026/ATT|Jemaat Masuk|0|Jl. Baru 3"));
        QCOMPARE(rows("SELECT GROUP_CONCAT(CONCAT(nama,'=',sekpel) ORDER BY id) FROM attestasi_detail"),
                 QStringLiteral("LUKAS=0,YAKOBUS=0"));
    }

    // A line is keyed by number and name: the same pair again changes it, and "Hapus"
    // removes that line only, not another member's of the same name.
    void followerLines()
    {
        const Transfers::Transfer t = outgoing();
        Transfers::stageStored(DM(), Transfers::kAuto);
        QVERIFY(!Transfers::stageFollower(DM(), t, follower("NJ-10000.10001", "MARIA")));
        QVERIFY(!Transfers::stageFollower(DM(), t, follower("NJ-10001.10000", "MARIA")));
        QVERIFY(Transfers::stageFollower(DM(), t, follower("NJ-10000.10001", "MARIA", "Istri")));
        QCOMPARE(rows("SELECT GROUP_CONCAT(CONCAT(nij,'=',hubungan_keluarga) ORDER BY id) FROM attestasi_detail_temp"),
                 QStringLiteral("NJ-10000.10001=Istri,NJ-10001.10000=Anak"));
        Transfers::unstageFollower(DM(), "NJ-10000.10001", "MARIA");
        QCOMPARE(rows("SELECT GROUP_CONCAT(nij) FROM attestasi_detail_temp"), QStringLiteral("NJ-10001.10000"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("followerNij");   // "-": none staged
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no follower") << "NJ-10000.10000" << "-"
                                     << "Maaf...Data Attestasi masih kosong! Tidak dapat di simpan";
        QTest::newRow("follower without number") << "NJ-10000.10000" << "" << "Maaf...Data belum lengkap";
        QTest::newRow("outgoing without head") << "" << "NJ-10000.10001" << "Maaf...Data belum lengkap";
    }
    void refusals()
    {
        QFETCH(QString, head);
        QFETCH(QString, followerNij);
        QFETCH(QString, refusal);
        const StagedLines::Staging staging = Transfers::stageStored(DM(), Transfers::kAuto);
        QString why;
        if (followerNij != QLatin1String("-"))
            why = TestDb::refusal([&] { Transfers::stageFollower(DM(), outgoing(head), follower(followerNij, "MARIA")); });
        if (why.isEmpty())
            why = TestDb::refusal([&] { Transfers::save(DM(), outgoing(head), staging); });
        QCOMPARE(why, refusal);
        QCOMPARE(TestDb::count(QStringLiteral("attestasi")) + TestDb::count(QStringLiteral("number_series")), 0);
        QVERIFY(!statuses().contains(QLatin1String("Attestasi")));
    }

    // The head's line staged, then the head cleared (the direction switched back): the save
    // is refused before anything is written.
    void outgoingHeadClearedAfterStaging()
    {
        const StagedLines::Staging staging = Transfers::stageStored(DM(), Transfers::kAuto);
        Transfers::stageFollower(DM(), outgoing(), follower("NJ-10000.10001", "MARIA"));
        QCOMPARE(TestDb::refusal([&] { Transfers::save(DM(), outgoing(QString()), staging); }),
                 QStringLiteral("Maaf...Data belum lengkap"));
        QCOMPARE(TestDb::count(QStringLiteral("attestasi")), 0);
    }

    // A failure at the second follower's status leaves no transfer, no line, no member
    // marked and no number used.
    void failureHalfWayLeavesNothing()
    {
        int updates = 0;
        DM().setFaultInjection([&](const QString &sql) {
            return sql.startsWith(QLatin1String("update detail_kk set sts_hidup")) && ++updates == 3;
        });
        QVERIFY_THROWS_EXCEPTION(DbError, transferOut(DM(), {"NJ-10000.10001", "NJ-10000.10002"}));
        DM().setFaultInjection({});
        QCOMPARE(TestDb::count(QStringLiteral("attestasi")) + TestDb::count(QStringLiteral("attestasi_detail"))
                     + TestDb::count(QStringLiteral("number_series")),
                 0);
        QVERIFY(!statuses().contains(QLatin1String("Attestasi")));
    }
};

QTEST_GUILESS_MAIN(TestTransfers)
#include "test_transfers.moc"
