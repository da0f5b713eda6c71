// The history of records: who changed what, deleted records found again, lines matched by
// their own key, photos kept once, and the tables that keep versions.
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/history/History.h"
#include "core/history/PhotoStore.h"
#include "core/lending/Lending.h"
#include "core/registry/Register.h"
#include "support/TestDb.h"
#include "TestPaths.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

namespace {

// Name of the scratch database that useFresh builds for this test class.
const QString kDatabase = QStringLiteral("t_history");

Register::Member member(const QString &first)
{
    // The member belongs to the family NK-10000 inserted in initTestCase. Setting nij to kAuto
    // makes saveMember assign a number, which callers read from the returned .nij.
    Register::Member m;
    m.nik = QStringLiteral("NK-10000");
    m.nij = Register::kAuto;
    m.registered = QDate(2026, 1, 5);
    m.firstName = first;
    m.sector = QStringLiteral("3");
    m.status = Register::kAlive;
    m.role = QStringLiteral("Anak");
    return m;
}

Register::Member stored(const QString &nij)
{
    // Reads the row back by nij, so each save starts from what is stored and not from the local
    // copy.
    Query q(DM());
    q.add(QStringLiteral("select * from detail_kk where nij=:n")).bind(QStringLiteral("n"), nij);
    q.open();
    return Register::memberFromRow(q);
}

const History::Subject &memberSubject()
{
    // Members are looked up in detail_kk by nij, with no line tables. The static object keeps the
    // returned reference valid.
    static const History::Subject s{QStringLiteral("detail_kk"), QStringLiteral("nij"), {}};
    return s;
}

QStringList changesOf(const History::Version &v)
{
    QStringList lines;
    for (const History::FieldChange &c : v.changes)
        lines << QStringLiteral("%1: %2 -> %3").arg(c.field, c.before, c.after);
    return lines;
}

QString fieldOf(const History::Fields &fields, const QString &column)
{
    for (const auto &[c, v] : fields)
        if (c == column)
            return v;
    // "(none)" tells a missing column apart from a column whose value is empty.
    return QStringLiteral("(none)");
}

// A JPEG-looking photo of about `size` bytes: the rules store bytes as they are.
QByteArray photo(char fill, int size)
{
    // Four header bytes plus `size` fill bytes, so photo('a', 300000) is 300004 bytes long.
    return QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(size, fill);
}

}

class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        // The family that every member built by member() joins, in sector 3.
        TestDb::exec("INSERT INTO header_kk(nik,nama_kk,sekpel) VALUES ('NK-10000','KELUARGA LIE',3)");
    }

    void memberChangedTwiceByTwoUsers()
    {
        Session::setUserName(QStringLiteral("ani"));
        const QString nij = Register::saveMember(DM(), member(QStringLiteral("YOHANES"))).nij;
        Register::Member m = stored(nij);
        m.firstName = QStringLiteral("YOHANIS");
        Register::saveMember(DM(), m);
        Session::setUserName(QStringLiteral("budi"));
        m = stored(nij);
        m.sector = QStringLiteral("5");
        m.phone = QStringLiteral("0812");
        Register::saveMember(DM(), m);

        const QList<History::Version> versions = History::versions(DM(), memberSubject(), nij);
        // Versions come newest first: budi's change, ani's rename, then the addition. Renaming the
        // first name also changes nama_gabung, so both fields appear as changes.
        QCOMPARE(versions.size(), 3);
        QCOMPARE(versions[0].user, QStringLiteral("budi"));
        QCOMPARE(versions[0].action, History::Action::Changed);
        QCOMPARE(changesOf(versions[0]), QStringList({"no_hp:  -> 0812", "sekpel: 3 -> 5"}));
        QCOMPARE(versions[1].user, QStringLiteral("ani"));
        QCOMPARE(changesOf(versions[1]), QStringList({"nama_dpn: YOHANES -> YOHANIS", "nama_gabung: YOHANES -> YOHANIS"}));
        QCOMPARE(versions[2].action, History::Action::Added);
        QVERIFY(changesOf(versions[2]).contains("nama_dpn:  -> YOHANES"));
        QCOMPARE(fieldOf(versions[2].record, "sekpel"), QStringLiteral("3"));
        QVERIFY(versions[0].when >= versions[1].when);

        // reports and windows read the current row only
        QCOMPARE(TestDb::scalar("SELECT COUNT(*) FROM detail_kk WHERE nij='" + nij + "'").toInt(), 1);
        // A plain select sees only the current row, while FOR SYSTEM_TIME ALL sees all three
        // stored versions.
        QCOMPARE(TestDb::scalar("SELECT COUNT(*) FROM detail_kk FOR SYSTEM_TIME ALL WHERE nij='" + nij + "'").toInt(), 3);
    }

    void deletedFamilyFoundByNumber()
    {
        Session::setUserName(QStringLiteral("ani"));
        Register::Family f;
        f.nik = Register::kAuto;
        f.name = QStringLiteral("MARKUS TANOTO");
        f.address = QStringLiteral("Jl. Melati 4");
        f.sector = QStringLiteral("7");
        const QString nik = Register::saveFamily(DM(), f).nik;
        Register::Member head = member(QStringLiteral("MARKUS"));
        head.nik = nik;
        const QString nij = Register::saveMember(DM(), head).nij;
        Session::setUserName(QStringLiteral("budi"));
        // Deleting the family also removes its member. Both versions lists end with a Deleted
        // version whose record still holds the last values.
        Register::deleteFamily(DM(), nik);

        const History::Subject family{QStringLiteral("header_kk"), QStringLiteral("nik"), {}};
        const QList<History::Version> versions = History::versions(DM(), family, nik);
        QCOMPARE(versions.size(), 2);
        QCOMPARE(versions[0].action, History::Action::Deleted);
        QCOMPARE(versions[0].user, QStringLiteral("budi"));
        QCOMPARE(fieldOf(versions[0].record, "nama_kk"), QStringLiteral("MARKUS TANOTO"));
        QCOMPARE(fieldOf(versions[0].record, "alamat"), QStringLiteral("Jl. Melati 4"));
        // In a deletion, each field is shown going from its last value to empty.
        QVERIFY(changesOf(versions[0]).contains("nama_kk: MARKUS TANOTO -> "));
        // its member went with it, and says so too
        const QList<History::Version> memberVersions = History::versions(DM(), memberSubject(), nij);
        QCOMPARE(memberVersions.size(), 2);
        QCOMPARE(memberVersions[0].action, History::Action::Deleted);
        QCOMPARE(fieldOf(memberVersions[0].record, "nama_dpn"), QStringLiteral("MARKUS"));
    }

    // Lines are written again at every save: a line kept is no change, a line's new value is
    // one change, however the ids moved.
    void linesMatchedByTheirKey()
    {
        Session::setUserName(QStringLiteral("ani"));
        Lending::Form f;
        f.number = Lending::kAuto;
        f.date = QDate(2026, 12, 1);
        f.borrowerKind = Lending::kPastor;
        f.name = QStringLiteral("Pdt. Sinaga");
        f.purpose = QStringLiteral("Retret");
        // stageStored has to come before the items are staged, and its result is passed to save.
        // The first save holds Kursi 10 and Meja 2.
        StagedLines::Staging staging = Lending::stageStored(DM(), Lending::kAuto);
        Lending::stageItem(DM(), {Lending::kLent, "Kursi", "10", "Baik", {}});
        Lending::stageItem(DM(), {Lending::kLent, "Meja", "2", "Baik", {}});
        f.number = Lending::save(DM(), f, staging).number;

        Session::setUserName(QStringLiteral("budi"));
        staging = Lending::stageStored(DM(), f.number);
        Lending::stageItem(DM(), {Lending::kLent, "Kursi", "12", "Baik", {}});
        Lending::stageItem(DM(), {Lending::kLent, "Proyektor", "1", "Baik", {}});
        Lending::unstageItem(DM(), Lending::kLent, "Meja");
        // The second save changes Kursi to 12, adds Proyektor and drops Meja.
        Lending::save(DM(), f, staging);

        const History::Subject form{QStringLiteral("pinjam_barang"), QStringLiteral("no_blanko"), {Lending::items()}};
        const QList<History::Version> versions = History::versions(DM(), form, f.number);
        QCOMPARE(versions.size(), 2);
        // Lines are matched by [kind, item], so the list shows one change for Kursi, Meja with an
        // empty after, and Proyektor with an empty before.
        QCOMPARE(changesOf(versions[0]),
                 QStringList({"daftar barang [PINJAM, Kursi]: qty=10; kondisi_pinjam=Baik; kondisi_kembali= -> "
                              "qty=12; kondisi_pinjam=Baik; kondisi_kembali=",
                              "daftar barang [PINJAM, Meja]: qty=2; kondisi_pinjam=Baik; kondisi_kembali= -> ",
                              "daftar barang [PINJAM, Proyektor]:  -> qty=1; kondisi_pinjam=Baik; kondisi_kembali="}));
    }

    // A photo is kept once, whatever the versions of its row; the row holds its reference.
    void photoKeptOnce()
    {
        Session::setUserName(QStringLiteral("ani"));
        Register::Member m = member(QStringLiteral("FOTO"));
        m.photo = photo('a', 300000);
        const QString nij = Register::saveMember(DM(), m).nij;
        for (int i = 0; i < 20; ++i) {
            m = stored(nij);
            QVERIFY(PhotoStore::isReference(m.photo));
            m.phone = QString::number(i);
            // Twenty saves that change only the phone. The row keeps a reference while the photo
            // itself is stored once.
            Register::saveMember(DM(), m);
        }
        m = stored(nij);
        QCOMPARE(PhotoStore::resolve(DM(), m.photo), photo('a', 300000));
        QCOMPARE(TestDb::scalar("SELECT COUNT(*) FROM foto_simpan").toInt(), 1);
        // The photo is 300004 bytes, yet all 21 stored versions of the column together stay under
        // 2000 bytes, so the versions hold references only.
        QVERIFY(TestDb::scalar("SELECT SUM(LENGTH(foto)) FROM detail_kk FOR SYSTEM_TIME ALL WHERE nij='" + nij + "'")
                    .toInt() < 2000);

        m.photo = photo('b', 1000);   // a new photo is a change of its own
        Register::saveMember(DM(), m);
        const QList<History::Version> versions = History::versions(DM(), memberSubject(), nij);
        QCOMPARE(changesOf(versions[0]), QStringList({"foto: (foto) -> (foto)"}));
        // The last loop save set the phone from 18 to 19, so that is the version before the photo
        // change.
        QCOMPARE(changesOf(versions[1]), QStringList({"no_hp: 18 -> 19"}));
        QCOMPARE(TestDb::scalar("SELECT COUNT(*) FROM foto_simpan").toInt(), 2);
        // a statement writing bytes straight into the row is caught the same way
        TestDb::exec("UPDATE detail_kk SET foto=0xFFD8FFE0616161 WHERE nij='" + nij + "'");
        QVERIFY(PhotoStore::isReference(stored(nij).photo));
        // The seven bytes written straight into the row come back, through the reference, exactly
        // as written.
        QCOMPARE(PhotoStore::resolve(DM(), stored(nij).photo), QByteArray("\xFF\xD8\xFF\xE0" "aaa"));
    }

    // A row changed or deleted by a statement outside the rules still shows, by the user its
    // `username` column names (a deletion by no one known).
    void changesOutsideTheRules()
    {
        Session::setUserName(QStringLiteral("ani"));
        const QString nij = Register::saveMember(DM(), member(QStringLiteral("LUKAS"))).nij;
        // The raw UPDATE sets the username column itself, and that name becomes the version's
        // user. The raw DELETE that follows names no user.
        TestDb::exec("UPDATE detail_kk SET pelkat='GP', username='pelkat' WHERE nij='" + nij + "'");
        TestDb::exec("DELETE FROM detail_kk WHERE nij='" + nij + "'");
        const QList<History::Version> versions = History::versions(DM(), memberSubject(), nij);
        // Three versions, newest first: the deletion with an empty user, the raw change by
        // "pelkat", and ani's addition.
        QCOMPARE(versions.size(), 3);
        QCOMPARE(versions[0].action, History::Action::Deleted);
        QCOMPARE(versions[0].user, QString());
        QCOMPARE(fieldOf(versions[0].record, "pelkat"), QStringLiteral("GP"));
        QCOMPARE(versions[1].user, QStringLiteral("pelkat"));
        QCOMPARE(changesOf(versions[1]), QStringList({"pelkat:  -> GP"}));
        QCOMPARE(versions[2].action, History::Action::Added);
        QCOMPARE(versions[2].user, QStringLiteral("ani"));
    }

    // Every table keeps its history or is one of the program's own bookkeeping tables, left
    // out on purpose: a new table has to be placed on one side.
    void everyTablePlaced()
    {
        QFile script(QStringLiteral(TARVIK_SOURCE_DIR "/schema/17_history.sql"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        QStringList versioned;
        // The versioned tables are read from the schema script's ALTER TABLE ... ADD SYSTEM
        // VERSIONING statements, so the test follows the script as it grows.
        const QRegularExpression alter(QStringLiteral("ALTER TABLE (\\w+) ADD SYSTEM VERSIONING"));
        for (auto it = alter.globalMatch(QString::fromUtf8(script.readAll())); it.hasNext();)
            versioned << it.next().captured(1);
        QVERIFY(versioned.contains("detail_kk") && versioned.contains("pinjam_barang_detail"));
        const QStringList leftOut = {"user", "kategori_user", "hak_akses", "foto_default", "check_update_pelkat",
                                     "vote_phmj_urutan", "number_series", "mpag_rekap", "jemaat_rekap", "jemaat_ubah",
                                     "riwayat", "foto_simpan", "schema_version"};
        // The query leaves out temporary tables. Any other table, a view included, has to be
        // either versioned or on the left-out list as a plain base table.
        QSqlQuery q = DM().execute(QStringLiteral("SELECT table_name, table_type FROM information_schema.tables "
                                                  "WHERE table_schema = DATABASE() AND table_type <> 'TEMPORARY'"));
        while (q.next()) {
            const QString table = q.value(0).toString(), type = q.value(1).toString();
            // Names ending in _temp, optionally followed by digits, are skipped.
            if (table.contains(QRegularExpression(QStringLiteral("_temp\\d*$"))))
                continue;   // a window's scratch lines
            if (versioned.contains(table))
                QCOMPARE(type + ' ' + table, "SYSTEM VERSIONED " + table);
            else
                QVERIFY2(leftOut.contains(table) && type == "BASE TABLE", qPrintable(type + ' ' + table));
        }
        // serverKeepsHistory accepts this MariaDB version string and rejects "8.0.36".
        QVERIFY(History::serverKeepsHistory("10.11.19-MariaDB-0+deb12u1"));
        QVERIFY(!History::serverKeepsHistory("8.0.36"));
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
