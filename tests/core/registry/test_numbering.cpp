// Family, registration and member numbers: first numbers, next numbers, numbers kept by
// deleted rows, stray keys, the last number, and two workstations numbering at once.
#include "core/DataModule.h"
#include "core/SchemaUpdater.h"
#include "core/registry/Register.h"
#include "support/TestDb.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

namespace {

// The database for this file, also handed to TestDb::atOnce so the concurrent workstations share
// it.
const QString kDatabase = QStringLiteral("t_registry_numbering");
// The registration date appears as ddMMyyyy in the number: 2024-03-05 gives the suffix "05032024".
const QDate kRegistered(2024, 3, 5);

void insert(DataModule &dm, const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    // Writes through the given DataModule with bound parameters, so the stray keys below are
    // stored exactly as written.
    dm.execute(sql, params);
}

// Next numbers as a save computes them, each in its own transaction; an error gives its text.
QString attempt(const std::function<QString()> &next)
{
    // Each next-number call runs inside its own transaction. A DbError is turned into "error: "
    // plus its text, so the data table can expect failures as plain strings.
    QString result;
    try {
        DM().transaction([&] { result = next(); });
    } catch (const DbError &e) {
        result = QStringLiteral("error: ") + e.text();
    }
    return result;
}

}

class TestNumbering : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(TestDb::useFresh(kDatabase)); }
    void init() { TestDb::clear({"header_kk", "detail_kk", "registrasi", "number_series"}); }

    void nextNumbers_data()
    {
        QTest::addColumn<QStringList>("families");       // header_kk.nik
        QTest::addColumn<QStringList>("members");        // detail_kk "nik nij"
        QTest::addColumn<QStringList>("registrations");  // registrasi "no_reg nik nij"
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("registration");
        QTest::addColumn<QString>("member");             // of family NK-10000

        // With nothing stored, each series starts at 10000.
        QTest::newRow("empty tables") << QStringList() << QStringList() << QStringList() << "NK-10000"
                                      << "REG-10000-05032024" << "NJ-10000.10000";
        // Each series goes one past its greatest number: NK-10004 gives NK-10005 and REG-10010
        // gives REG-10011. The member number is one past NK-10000's own greatest (10003), so
        // NK-10004's 10007 does not count.
        QTest::newRow("greatest plus one")
            << QStringList{"NK-10000", "NK-10004", "NK-10001"}
            << QStringList{"NK-10000 NJ-10000.10000", "NK-10000 NJ-10000.10003", "NK-10004 NJ-10004.10007"}
            << QStringList{"REG-10002-01012024 NK-10000 NJ-10000.10000", "REG-10010-02012024 NK-10000 NJ-10000.10003"}
            << "NK-10005" << "REG-10011-05032024" << "NJ-10000.10004";
        // Family NK-10003 and the members of NK-10000 were deleted; their registrations stay.
        QTest::newRow("deleted rows keep their numbers")
            << QStringList{"NK-10000"} << QStringList()
            << QStringList{"REG-10000-01012024 NK-10000 NJ-10000.10000", "REG-10001-01012024 NK-10003 NJ-10003.10000"}
            << "NK-10004" << "REG-10002-05032024" << "NJ-10000.10001";
        // Keys not of the exact form are ignored: "NK-100000" has six digits and NJ-10000.9 is too
        // short. Only NK-10002 counts, so the family gets NK-10003, and the member and
        // registration series start at 10000.
        QTest::newRow("stray keys")
            << QStringList{"nik", "NK-1", "NK-100000", "NK-10002"}
            << QStringList{"nik nik", "NK-10000 NJ-10000.9", "NK-10000 NJ-10000.10001X", "NK-10000 NJ-100000.10005"}
            << QStringList{"REG-1 nik nik", "REG-10007-0101 NK-1 NJ-1", "REG-99999 x y"}
            << "NK-10003" << "REG-10000-05032024" << "NJ-10000.10000";
        // Every series already holds 99999, so each next number is refused with its own message.
        QTest::newRow("past the last number")
            << QStringList{"NK-99999"} << QStringList{"NK-10000 NJ-10000.99999"}
            << QStringList{"REG-99999-01012024 NK-99999 NJ-99999.10000"}
            << "error: Nomor urut NIK sudah mencapai batas 99999. Data tidak disimpan."
            << "error: Nomor urut No.Registrasi sudah mencapai batas 99999. Data tidak disimpan."
            << "error: Nomor urut NIJ sudah mencapai batas 99999. Data tidak disimpan.";
    }

    void nextNumbers()
    {
        QFETCH(QStringList, families);
        QFETCH(QStringList, members);
        QFETCH(QStringList, registrations);
        // The rows are written straight into the tables, bypassing the register's rules, as a
        // database holding such keys would have them.
        for (const QString &nik : families)
            insert(DM(), "INSERT INTO header_kk(nik) VALUES (:a)", {{":a", nik}});
        for (const QString &line : members) {
            const QStringList v = line.split(' ');
            insert(DM(), "INSERT INTO detail_kk(nik,nij) VALUES (:a,:b)", {{":a", v[0]}, {":b", v[1]}});
        }
        for (const QString &line : registrations) {
            const QStringList v = line.split(' ');
            insert(DM(), "INSERT INTO registrasi(no_reg,nik,nij) VALUES (:a,:b,:c)",
                   {{":a", v[0]}, {":b", v[1]}, {":c", v[2]}});
        }
        // QTEST compares each result with the same-named column of the current data row.
        QTEST(attempt([] { return Register::nextFamilyNumber(DM()); }), "family");
        QTEST(attempt([] { return Register::nextRegistrationNumber(DM(), kRegistered); }), "registration");
        QTEST(attempt([] { return Register::nextMemberNumber(DM(), QStringLiteral("NK-10000")); }), "member");
    }

    // A family saved before any member has no registration; deleting it must not free its
    // number (NK-10802 was once given to two families that way).
    void deletedFamilyKeepsItsNumber()
    {
        // Numbers and inserts the family in one transaction, the way a family save does.
        auto addFamily = [] {
            QString nik;
            DM().transaction([&] {
                nik = Register::nextFamilyNumber(DM());
                DM().execute(QStringLiteral("INSERT INTO header_kk(nik) VALUES (:n)"), {{":n", nik}});
            });
            return nik;
        };
        QCOMPARE(addFamily(), QStringLiteral("NK-10000"));
        QCOMPARE(addFamily(), QStringLiteral("NK-10001"));
        // A plain delete, bypassing the register. The next number must still skip NK-10001.
        TestDb::exec(QStringLiteral("DELETE FROM header_kk WHERE nik='NK-10001'"));
        QCOMPARE(addFamily(), QStringLiteral("NK-10002"));
    }

    // A database deployed before the marks: the update starts each mark at the greatest
    // number stored, so rows deleted after the update keep their numbers in every series.
    void updatedDatabaseKeepsNumbersOfRowsDeletedLater()
    {
        // Makes the database look older: the marks table is dropped and the schema version set
        // back to 1, so the update below must create and fill the marks.
        TestDb::exec(QStringLiteral("DROP TABLE number_series"));
        TestDb::exec(QStringLiteral("UPDATE schema_version SET version = 1"));
        // The greatest numbers before the update are family NK-10005, registration 10002, and
        // members 10003 of NK-10000 and 10000 of NK-10004.
        insert(DM(), "INSERT INTO header_kk(nik) VALUES ('NK-10000'), ('NK-10005')", {});
        insert(DM(), "INSERT INTO detail_kk(nik,nij) VALUES ('NK-10000','NJ-10000.10003'), ('NK-10004','NJ-10004.10000')",
               {});
        insert(DM(), "INSERT INTO registrasi(no_reg,nik,nij) VALUES ('REG-10002-01012024','NK-10000','NJ-10000.10001')",
               {});
        // The update must bring the schema to the latest version, seeding the marks from the rows
        // stored above.
        SchemaUpdater::ensure(DM().database());
        QCOMPARE(SchemaUpdater::storedVersion(DM().database()), SchemaUpdater::latestVersion());

        // Every row is gone, so the next numbers can come only from the marks: NK-10006,
        // REG-10003, NJ-10000.10004, and NJ-10004.10001 for a family with no header row.
        TestDb::clear({"header_kk", "detail_kk", "registrasi"});
        QCOMPARE(attempt([] { return Register::nextFamilyNumber(DM()); }), QStringLiteral("NK-10006"));
        QCOMPARE(attempt([] { return Register::nextRegistrationNumber(DM(), kRegistered); }),
                 QStringLiteral("REG-10003-05032024"));
        QCOMPARE(attempt([] { return Register::nextMemberNumber(DM(), QStringLiteral("NK-10000")); }),
                 QStringLiteral("NJ-10000.10004"));
        QCOMPARE(attempt([] { return Register::nextMemberNumber(DM(), QStringLiteral("NK-10004")); }),
                 QStringLiteral("NJ-10004.10001"));
    }

    void memberOfAFamilyWithoutAProperNumber()
    {
        // A family number not of the form NK-xxxxx is refused rather than used to build a member
        // number.
        QCOMPARE(attempt([] { return Register::nextMemberNumber(DM(), QStringLiteral("nik")); }),
                 QStringLiteral("error: Maaf...NIK \"nik\" tidak berbentuk NK-xxxxx, NIJ tidak dapat dibuat!"));
    }

    // Two workstations adding families and members of one family at the same moment:
    // every save succeeds and no number is given twice.
    void twoWorkstationsAtOnce()
    {
        // The shared family that both workstations add members to.
        insert(DM(), "INSERT INTO header_kk(nik) VALUES ('NK-10000')", {});
        constexpr int kEach = 30;
        QStringList members[2], families[2], registrations[2];
        // Each of two connections runs this body at the same time. The returned list holds one
        // error text per connection, and QStringList(2), two empty texts, means both finished
        // without error.
        const QStringList errors = TestDb::atOnce(2, kDatabase, [&](DataModule &dm, int n) {
            for (int i = 0; i < kEach; ++i) {
                Register::Member member;
                member.nik = QStringLiteral("NK-10000");
                member.registered = kRegistered;
                member.firstName = QStringLiteral("WS%1").arg(n);
                member.role = QStringLiteral("Anak");
                // saveMember numbers the member and its registration in its own call, without a
                // transaction around it here.
                const Register::SavedMember m = Register::saveMember(dm, member);
                members[n] << m.nij;
                registrations[n] << m.noReg;
                // Family numbers are taken in an explicit transaction so they compete with the
                // other workstation's in the same way.
                dm.transaction([&] {
                    const QString nik = Register::nextFamilyNumber(dm);
                    dm.execute(QStringLiteral("INSERT INTO header_kk(nik) VALUES (:n)"), {{":n", nik}});
                    families[n] << nik;
                });
            }
        });
        QCOMPARE(errors, QStringList(2));

        // The size of the union of both workstations' lists. Any number given twice makes it
        // smaller than 2 * kEach.
        auto distinct = [](const QStringList (&lists)[2]) {
            QSet<QString> all(lists[0].begin(), lists[0].end());
            all.unite(QSet<QString>(lists[1].begin(), lists[1].end()));
            return all.size();
        };
        QCOMPARE(distinct(members), 2 * kEach);
        QCOMPARE(distinct(registrations), 2 * kEach);
        QCOMPARE(distinct(families), 2 * kEach);
        QCOMPARE(TestDb::scalar("SELECT COUNT(*) FROM detail_kk WHERE nik='NK-10000'").toInt(), 2 * kEach);
        QCOMPARE(TestDb::scalar("SELECT COUNT(*) FROM registrasi r JOIN detail_kk d ON d.nij=r.nij").toInt(), 2 * kEach);
        // 60 members of NK-10000 must fill 10000 to 10059 with no gap, so the greatest is
        // NJ-10000.10059.
        QCOMPARE(TestDb::scalar("SELECT MAX(nij) FROM detail_kk").toString(),
                 QStringLiteral("NJ-10000.%1").arg(10000 + 2 * kEach - 1));
        // NK-10000 was stored first and 60 families followed, so the greatest is NK-10060.
        QCOMPARE(TestDb::scalar("SELECT MAX(nik) FROM header_kk").toString(),
                 QStringLiteral("NK-%1").arg(10000 + 2 * kEach));
    }

    // A living head's save checks the family's head (a read of detail_kk) and then numbers;
    // every save here reads so first. Four workstations adding members to four families at
    // once share the registration series: every save goes through and no number is given
    // twice.
    void memberSavesOfSeveralFamiliesAtOnce()
    {
        // Four stations, each adding 25 members to its own family.
        constexpr int kStations = 4, kEach = 25;
        for (int n = 0; n < kStations; ++n)
            insert(DM(), "INSERT INTO header_kk(nik) VALUES (:n)", {{":n", QStringLiteral("NK-1000%1").arg(n)}});
        QStringList members[kStations], registrations[kStations];
        const QStringList errors = TestDb::atOnce(kStations, kDatabase, [&](DataModule &dm, int n) {
            for (int i = 0; i < kEach; ++i) {
                Register::Member member;
                member.nik = QStringLiteral("NK-1000%1").arg(n);
                member.registered = kRegistered;
                member.firstName = QStringLiteral("WS%1").arg(n);
                member.role = QStringLiteral("Anak");
                Register::SavedMember m;
                dm.transaction([&] {
                    // The read of detail_kk comes first in the transaction, before saveMember
                    // numbers. Every save on every station follows that order.
                    dm.execute(QStringLiteral("SELECT COUNT(*) FROM detail_kk WHERE nik=:n"), {{":n", member.nik}});
                    m = Register::saveMember(dm, member);
                });
                members[n] << m.nij;
                registrations[n] << m.noReg;
            }
        });
        QCOMPARE(errors, QStringList(kStations));
        QSet<QString> nijs, regs;
        for (int n = 0; n < kStations; ++n) {
            nijs.unite(QSet<QString>(members[n].begin(), members[n].end()));
            regs.unite(QSet<QString>(registrations[n].begin(), registrations[n].end()));
        }
        // 100 distinct member and registration numbers: the registration series shared across
        // families gave none twice.
        QCOMPARE(nijs.size(), kStations * kEach);
        QCOMPARE(regs.size(), kStations * kEach);
        QCOMPARE(TestDb::scalar("SELECT COUNT(*) FROM detail_kk").toInt(), kStations * kEach);
        // Each registration joins to a stored member, so no registration was written for a failed
        // or doubled save.
        QCOMPARE(TestDb::scalar("SELECT COUNT(*) FROM registrasi r JOIN detail_kk d ON d.nij=r.nij").toInt(),
                 kStations * kEach);
    }
};

QTEST_GUILESS_MAIN(TestNumbering)
#include "test_numbering.moc"
