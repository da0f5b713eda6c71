// The schema: the plain scripts load with the mariadb client, and the program builds
// the same tables (with seeds and version) on an empty database by itself.
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/SchemaUpdater.h"
#include "core/registry/MemberCounts.h"
#include "core/shell/Password.h"
#include "support/TestDb.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every table the system's windows use.
const QStringList kTables = {
    "detail_kk", "header_kk", "registrasi", "user", "kategori_user", "hak_akses", "gereja", "tema_tahunan",
    "foto_default", "urutan_pelkat", "check_update_pelkat", "attestasi", "attestasi_detail",
    "attestasi_detail_temp", "ibadah_minggu", "ibadah_minggu_detail", "ibadah_minggu_detail_temp",
    "ibadah_sektor", "ibadah_pelkat", "ibadah_pelkat_detail", "ibadah_pelkat_detail_temp", "ibadah_syukur",
    "ibadah_hariraya_gerejawi", "ibadah_hariraya_gerejawi_detail", "ibadah_hariraya_gerejawi_detail_temp",
    "pendeta", "vikaris", "mhs_praktek", "majelis", "phmj", "majelis_group", "majelis_group_temp",
    "majelis_group_temp2", "daftar_baptis", "daftar_katekisasi_sidi", "daftar_nikah", "mpag", "mpag_detail",
    "mpag_detail_temp", "vote_phmj_validasi", "vote_phmj_validasi_detail", "vote_phmj_validasi_detail_temp",
    "vote_phmj_urutan", "vote_phmj_pemilihan", "pinjam_barang", "pinjam_barang_detail",
    "pinjam_barang_detail_temp"};

}

class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    // Loads every .sql script from the source tree's schema folder into its own database through
    // the mariadb command-line client, the way a person would by hand. It then checks that the
    // result has the same tables, version and history as the program's own build.
    void scriptsLoadWithTheClient()
    {
        // TestDb::useFresh connects DM() first; the plain database is then created, and later
        // queried, through that connection.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_schema_client")));
        // Dropping first lets a database left by an earlier run not matter, since CREATE DATABASE
        // without IF NOT EXISTS would fail on it.
        TestDb::exec(QStringLiteral("DROP DATABASE IF EXISTS t_schema_plain"));
        TestDb::exec(QStringLiteral("CREATE DATABASE t_schema_plain"));
        const QDir dir(QStringLiteral(TARVIK_SOURCE_DIR "/schema"));
        // QDir::Name sorts the scripts by file name, so they run in that order: a script that
        // needs tables from another must sort after it, and 99_version.sql sorts last.
        const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        // An empty list would mean no script ran at all, for example when the schema folder path
        // is wrong.
        QVERIFY(!files.isEmpty());
        for (const QString &file : files) {
            QProcess client;
            // Each script is fed on standard input, so its DELIMITER lines are read by the client
            // itself, as when a user pipes the file in.
            client.setStandardInputFile(dir.filePath(file));
            // --no-defaults keeps option files on the machine from changing the user, socket or
            // database; the client reaches the test server as root through TestDb's socket.
            client.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("-uroot"),
                                                      QStringLiteral("-S"), TestDb::socketPath(),
                                                      QStringLiteral("t_schema_plain")});
            // The 60-second limit makes a client that hangs fail the test instead of blocking it.
            QVERIFY(client.waitForFinished(60000));
            // The client's error output is put in the failure message, so a failing script shows
            // the server's reason together with its file name.
            QVERIFY2(client.exitCode() == 0, qPrintable(file + ": " + client.readAllStandardError()));
        }
        QSqlQuery q = DM().execute(QStringLiteral(
            "SELECT table_name FROM information_schema.tables WHERE table_schema = 't_schema_plain'"));
        QStringList loaded;
        // Names are lower-cased so the check against kTables does not depend on the case in which
        // information_schema reports them.
        while (q.next())
            loaded << q.value(0).toString().toLower();
        // Each listed table must be present; tables beyond kTables are allowed.
        for (const QString &table : kTables)
            QVERIFY2(loaded.contains(table), qPrintable("missing table " + table));
        // The scripts record the newest version themselves: a migration without its number
        // in 99_version.sql would leave a hand-loaded database looking older than it is.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT MAX(version) FROM t_schema_plain.schema_version")).toInt(),
                 SchemaUpdater::latestVersion());
        // and the tables keep their history as the program's own build makes them
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT table_type FROM information_schema.tables "
                                               "WHERE table_schema = 't_schema_plain' AND table_name = 'detail_kk'")).toString(),
                 QStringLiteral("SYSTEM VERSIONED"));
    }

    // Here the tables come from the program's own build, run when TestDb::useFresh connects to an
    // empty database, not from the scripts.
    void programBuildsAnEmptyDatabase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_schema_program")));
        const QStringList tables = TestDb::tables();
        for (const QString &table : kTables)
            QVERIFY2(tables.contains(table), qPrintable("missing table " + table));
        // A fresh build records the newest version at once rather than stepping through the
        // updates.
        QCOMPARE(SchemaUpdater::storedVersion(DM().database()), SchemaUpdater::latestVersion());

        // seeds
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM urutan_pelkat")).toInt(), 6);
        // Exactly one seeded admin account is expected, so a second run of the seeds would show as
        // a count of 2.
        QVERIFY(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='admin'")).toInt() == 1);
        // Only a lower bound is checked, so adding rights to the seed does not break the test.
        QVERIFY(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM hak_akses")).toInt() > 10);

        // connecting again changes nothing
        DM().disconnectDatabase();
        // Connecting runs the schema step again; the single row checked next shows that a database
        // already at the newest version gains no version row.
        QVERIFY(DM().connectDatabase());
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM schema_version")).toInt(), 1);
    }

    // A database brought over with its own users (tables, but no version yet) is completed
    // and keeps its users; it gets no administrator with the well-known password.
    void databaseWithUsersGetsNoSeedAdministrator()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_schema_imported")));
        // Replacing the seeded users with one of its own makes this database look like one brought
        // over with existing accounts.
        TestDb::exec(QStringLiteral("DELETE FROM user"));
        TestDb::exec(QStringLiteral("INSERT INTO user (nama, username, pswd, id_kategori, active) "
                                    "VALUES ('SEKRETARIS', 'kantor', 'rahasia', '30', 'T')"));
        // Without schema_version the database reads as unversioned, so ensure treats it as one
        // still to be completed.
        TestDb::exec(QStringLiteral("DROP TABLE schema_version"));
        TestDb::exec(QStringLiteral("DROP TABLE tema_tahunan"));
        SchemaUpdater::ensure(DM().database());   // as the program does when it connects
        QVERIFY(TestDb::tables().contains(QStringLiteral("tema_tahunan")));
        QCOMPARE(SchemaUpdater::storedVersion(DM().database()), SchemaUpdater::latestVersion());
        // GROUP_CONCAT returns exactly "kantor" only if that is the sole user, so an added admin
        // would show up as a second name.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(username) FROM user")).toString(),
                 QStringLiteral("kantor"));
    }

    // A deployed database takes the updates it lacks, in order, once each; a step that
    // fails leaves its data changes and its version unrecorded. A fresh database gets
    // the full scripts and the newest version at once.
    void updatesApplyInOrder()
    {
        QTemporaryDir dir;
        // Writes one update script into the temporary folder that setUpdatesDir points
        // SchemaUpdater at.
        auto write = [&](const QString &name, const QByteArray &sql) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(sql);
        };
        // The version the program's own scripts record on a fresh database, whatever the steps here.
        const int scriptsVersion = SchemaUpdater::latestVersion();
        QVERIFY(TestDb::useFresh(QStringLiteral("t_schema_updates")));
        // With the version row set to 1, updates 2 and 3 both count as missing.
        TestDb::exec(QStringLiteral("UPDATE schema_version SET version = 1"));   // as deployed at version 1
        QCOMPARE(SchemaUpdater::storedVersion(DM().database()), 1);

        // 0003 is written before 0002: if updates ran in the order they were written, the rename
        // would find no row 95 and the insert would leave 'Tamu'; the expected 'Tamu Gereja' shows
        // that order comes from the number in the name.
        write(QStringLiteral("0003_rename.sql"),
              "-- the guest category gets its full name\nUPDATE kategori_user SET nm_kategori='Tamu Gereja'\n"
              "WHERE id_kategori='95';\n");
        write(QStringLiteral("0002_guest.sql"),
              "ALTER TABLE gereja ADD COLUMN IF NOT EXISTS telepon VARCHAR(30) NULL;\n"
              "INSERT INTO kategori_user (id_kategori, nm_kategori) VALUES ('95', 'Tamu');\n");
        // From here on, the update scripts and latestVersion come from this folder, as the
        // comparison with 3 shows.
        SchemaUpdater::setUpdatesDir(dir.path());
        // The guard resets the folder when the slot returns, including an early return from a
        // failed QCOMPARE, so later slots use the program's own updates.
        auto cleanup = qScopeGuard([] { SchemaUpdater::setUpdatesDir({}); });
        QCOMPARE(SchemaUpdater::latestVersion(), 3);

        // Runs 0002 and then 0003 on the database recorded at version 1.
        SchemaUpdater::ensure(DM().database());
        QCOMPARE(SchemaUpdater::storedVersion(DM().database()), 3);
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT nm_kategori FROM kategori_user WHERE id_kategori='95'")).toString(),
                 QStringLiteral("Tamu Gereja"));
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE "
                                               "table_schema=DATABASE() AND table_name='gereja' AND "
                                               "column_name='telepon'")).toInt(), 1);
        // A second ensure finds the stored version equal to the latest and runs nothing; the
        // duplicate key on id_kategori '95' would otherwise make the insert fail.
        SchemaUpdater::ensure(DM().database());   // nothing left to do: the insert does not run twice
        // The three rows are the version 1 row plus one recorded for each of the two updates
        // applied.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM schema_version")).toInt(), 3);

        // The first statement is valid and the second names a table that does not exist, so the
        // update fails part-way through.
        write(QStringLiteral("0004_broken.sql"),
              "INSERT INTO kategori_user (id_kategori, nm_kategori) VALUES ('96', 'Relawan');\n"
              "INSERT INTO tabel_tidak_ada VALUES (1);\n");
        // The failure reaches the caller as a DbError rather than being skipped.
        QVERIFY_THROWS_EXCEPTION(DbError, SchemaUpdater::ensure(DM().database()));
        QCOMPARE(SchemaUpdater::storedVersion(DM().database()), 3);
        // The first insert of the failed update leaves no row 96 behind.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM kategori_user WHERE id_kategori='96'")).toInt(), 0);
        // Removed so the fresh database below does not run into the same failing update.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("0004_broken.sql"))));

        // The updates folder is still set, so this shows how a fresh build treats update files.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_schema_updates_fresh")));
        // The stored version is the higher of the folder's 3 and the program's own scripts'
        // version.
        QCOMPARE(SchemaUpdater::storedVersion(DM().database()), qMax(3, scriptsVersion));
        // No row 95 means 0002 did not run: a fresh database gets the full scripts and skips the
        // update files.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM kategori_user WHERE id_kategori='95'")).toInt(), 0);
    }

    // A database from before the dues counts: the step builds the table and its triggers
    // and counts the receipts already stored.
    void duesCountsStepCountsStoredReceipts()
    {
        // This database is turned back into one at version 2, before the dues counts existed.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_schema_v2")));
        // Two living members, both in sekpel 3, give the count that the step has to find later.
        TestDb::exec(QStringLiteral("INSERT INTO detail_kk(nik,nij,sekpel,sts_hidup) VALUES "
                                    "('NK-10000','NJ-10000.10000',3,'Hidup'),('NK-10000','NJ-10000.10001',3,'Hidup')"));
        TestDb::exec(QStringLiteral("INSERT INTO mpag(no_kwitansi,periode,total_nominal) VALUES ('1','2025-2026',100)"));
        // Every trigger in the database is dropped, so the mpag_detail inserts below run without
        // any counting, as they would have before the counts existed.
        QSqlQuery triggers = DM().execute(QStringLiteral(
            "SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema = DATABASE()"));
        while (triggers.next())
            TestDb::exec(QStringLiteral("DROP TRIGGER ") + triggers.value(0).toString());
        // Dropping mpag_rekap leaves the step to rebuild the table from the receipts already
        // stored.
        TestDb::exec(QStringLiteral("DROP TABLE mpag_rekap"));
        TestDb::exec(QStringLiteral("INSERT INTO mpag_detail(no_kwitansi,nij) VALUES ('1','NJ-10000.10000'),"
                                    "('1','NJ-10000.10001')"));
        // Deleting the rows above 2 makes the stored version read as 2, so every later step,
        // including the triggers' rebuild, runs again.
        TestDb::exec(QStringLiteral("DELETE FROM schema_version WHERE version > 2"));

        SchemaUpdater::ensure(DM().database());
        // The expected "2025-2026:3=2" is period 2025-2026, sekpel 3, and the two living members
        // named on receipt 1.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT CONCAT(periode,':',sekpel,'=',jml) FROM mpag_rekap")).toString(),
                 QStringLiteral("2025-2026:3=2"));
        // Marking one of the two members as dead must lower the count to 1 through a rebuilt
        // trigger on detail_kk.
        TestDb::exec(QStringLiteral("UPDATE detail_kk SET sts_hidup='Meninggal' WHERE nij='NJ-10000.10000'"));
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT jml FROM mpag_rekap")).toInt(), 1);
    }

    // A database from before the member counts: the step builds the table and its triggers
    // from the members already stored.
    void memberCountsStepCountsStoredMembers()
    {
        // Turned back into a database at version 4, before the member counts existed.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_schema_v4")));
        // The three detail_kk triggers and jemaat_rekap are dropped, so the step has to build both
        // from scratch.
        TestDb::exec(QStringLiteral("DROP TRIGGER detail_kk_jemaat_ins"));
        TestDb::exec(QStringLiteral("DROP TRIGGER detail_kk_jemaat_upd"));
        TestDb::exec(QStringLiteral("DROP TRIGGER detail_kk_jemaat_del"));
        TestDb::exec(QStringLiteral("DROP TABLE jemaat_rekap"));
        // Three members in sekpel 3: two PKB, one of them written as 'HIDUP', and one PKP. The
        // expected "3PKB=2" counts the uppercase row together with the other PKB row.
        TestDb::exec(QStringLiteral("INSERT INTO detail_kk(nik,nij,sekpel,pelkat,sts_hidup) VALUES "
                                    "('NK-10000','NJ-10000.10000',3,'PKB','Hidup'),('NK-10000','NJ-10000.10001',3,'PKP','Hidup'),"
                                    "('NK-10000','NJ-10000.10002',3,'PKB','HIDUP')"));
        // Deleting the rows above 4 makes the stored version read as 4, so the member-count step
        // and every step after it run.
        TestDb::exec(QStringLiteral("DELETE FROM schema_version WHERE version > 4"));

        SchemaUpdater::ensure(DM().database());
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sekpel,pelkat,'=',jml) ORDER BY pelkat) "
                                               "FROM jemaat_rekap WHERE sts_hidup='Hidup'")).toString(),
                 QStringLiteral("3PKB=2,3PKP=1"));
        // Moving one member to sekpel 4 after the step lets MemberCounts::differences show whether
        // the rebuilt triggers keep jemaat_rekap in line with detail_kk; an empty list means no
        // difference.
        TestDb::exec(QStringLiteral("UPDATE detail_kk SET sekpel=4 WHERE nij='NJ-10000.10000'"));
        QCOMPARE(MemberCounts::differences(DM()), QStringList());
    }

    // A database from before secrets were hashed: the step hashes the typed PINs and
    // passwords and takes them out of the versions the council table keeps, each version
    // keeping its time span.
    void plainSecretsStepCleansHistory()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_schema_v8")));
        // These three writes leave the council member with two past versions, holding PINs 1357
        // and 2468, plus the current row.
        TestDb::exec(QStringLiteral("INSERT INTO majelis(nimp,nij,sts_aktif,pswd) VALUES ('MJ-1','NJ-1','Aktif','1357')"));
        TestDb::exec(QStringLiteral("UPDATE majelis SET pswd='2468' WHERE nimp='MJ-1'"));
        TestDb::exec(QStringLiteral("UPDATE majelis SET sts_aktif='Tidak Aktif' WHERE nimp='MJ-1'"));
        // A plain password for admin, which the step has to hash as well.
        TestDb::exec(QStringLiteral("UPDATE user SET pswd='rahasia' WHERE username='admin'"));
        // Lists each past version (those whose row_end is already over) as start, end and status,
        // so the check after the step shows whether their time spans were kept.
        const QString spans = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(row_start,'-',row_end,':',sts_aktif) ORDER BY row_start) "
                                             "FROM majelis FOR SYSTEM_TIME ALL WHERE row_end < NOW(6)");
        const QString before = TestDb::scalar(spans).toString();
        // The version row is set to 8, so only the hashing step, recorded as 9, is missing.
        TestDb::exec(QStringLiteral("UPDATE schema_version SET version = 8"));   // as deployed at version 8

        // The catch turns a DbError into a test failure carrying its text, instead of an uncaught
        // exception.
        try {
            SchemaUpdater::ensure(DM().database());
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.text()));
        }
        QCOMPARE(SchemaUpdater::storedVersion(DM().database()), 9);
        // Checks every version of every row, current and past: each pswd must carry the "$argon2"
        // prefix of an Argon2 encoded hash.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM majelis FOR SYSTEM_TIME ALL "
                                               "WHERE pswd NOT LIKE '$argon2%'")).toInt(), 0);
        // The earlier spans must come back unchanged and first; the hashing's own update adds one
        // more past version after them.
        QVERIFY(TestDb::scalar(spans).toString().startsWith(before + QLatin1Char(',')));   // + the hashing's own
        // The current row holds the last PIN typed, 2468, hashed.
        QVERIFY(Password::matches(TestDb::scalar(QStringLiteral("SELECT pswd FROM majelis")).toString(), QStringLiteral("2468")));
        // The oldest version, ordered by row_start, still holds the first PIN, 1357, now hashed.
        QVERIFY(Password::matches(TestDb::scalar(QStringLiteral("SELECT pswd FROM majelis FOR SYSTEM_TIME ALL "
                                                                "ORDER BY row_start LIMIT 1")).toString(), QStringLiteral("1357")));
        QVERIFY(Password::matches(TestDb::scalar(QStringLiteral("SELECT pswd FROM user WHERE username='admin'")).toString(),
                                  QStringLiteral("rahasia")));
    }

    // SHOW GRANTS as MariaDB and MySQL write them: which of the schema's rights on the
    // database "tarvik_gereja" an account lacks.
    void rightsFromGrants_data()
    {
        QTest::addColumn<QStringList>("grants");
        QTest::addColumn<QStringList>("missing");
        const QString to = QStringLiteral(" TO `u`@`localhost`");
        // An empty list stands for "nothing missing".
        const QStringList all;
        // The five schema-changing rights that an account with only data rights lacks.
        const QStringList ddl = {"CREATE", "ALTER", "INDEX", "DROP", "TRIGGER"};
        QTest::newRow("root") << QStringList{"GRANT ALL PRIVILEGES ON *.* TO `root`@`localhost` WITH GRANT OPTION"}
                              << all;
        QTest::newRow("database, all") << QStringList{"GRANT USAGE ON *.*" + to,
                                                      "GRANT ALL PRIVILEGES ON `tarvik_gereja`.*" + to}
                                       << all;
        // CREATE TEMPORARY TABLES does not count as CREATE, so this account lacks all five
        // schema-changing rights.
        QTest::newRow("workstation") << QStringList{"GRANT USAGE ON *.*" + to + " IDENTIFIED BY PASSWORD '*6A'",
                                                    "GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES ON "
                                                    "`tarvik_gereja`.*" + to}
                                     << ddl;
        QTest::newRow("listed one by one, global") << QStringList{
            "GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, RELOAD, INDEX, ALTER, CREATE TEMPORARY TABLES, TRIGGER "
            "ON *.*" + to}
                                                   << all;
        // A LIKE pattern in the database name covers tarvik_gereja.
        QTest::newRow("pattern") << QStringList{"GRANT ALL ON `tarvik%`.*" + to} << all;
        // The escaped underscore matches only a literal '_', which tarvik_gereja has.
        QTest::newRow("escaped underscore matches") << QStringList{"GRANT ALL PRIVILEGES ON `tarvik\\_%`.*" + to} << all;
        // `tarvik\_x%` does not match tarvik_gereja, so every right is missing, listed in the
        // order the schema's own list gives.
        QTest::newRow("escaped underscore only") << QStringList{"GRANT ALL PRIVILEGES ON `tarvik\\_x%`.*" + to}
                                                 << QStringList{"CREATE", "ALTER", "INDEX", "DROP", "TRIGGER", "SELECT",
                                                                "INSERT", "UPDATE", "DELETE"};
        // Rights on another database do not count.
        QTest::newRow("another database") << QStringList{"GRANT ALL PRIVILEGES ON `kas`.*" + to,
                                                         "GRANT SELECT, INSERT, UPDATE, DELETE ON `tarvik_gereja`.*" + to}
                                          << ddl;
        // Rights on a single table do not count as rights on the database.
        QTest::newRow("one table") << QStringList{"GRANT SELECT, INSERT, UPDATE, DELETE ON `tarvik_gereja`.*" + to,
                                                  "GRANT CREATE, ALTER, INDEX, DROP ON `tarvik_gereja`.`user`" + to}
                                   << ddl;
        // A column-level CREATE, rights on a procedure, and a role whose own grants are not listed
        // all leave the five rights missing.
        QTest::newRow("columns, routine, role") << QStringList{
            "GRANT SELECT, INSERT, UPDATE, DELETE, CREATE (nama) ON `tarvik_gereja`.*" + to,
            "GRANT ALTER, INDEX, DROP ON PROCEDURE `tarvik_gereja`.`p`" + to, "GRANT `skema`" + to}
                                                << ddl;
        // Lines granted "TO `skema`" count once the account holds that role, so together with the
        // data rights nothing is missing.
        QTest::newRow("role's grants, as MariaDB lists them") << QStringList{
            "GRANT `skema`" + to, "GRANT SELECT, INSERT, UPDATE, DELETE ON `tarvik_gereja`.*" + to,
            "GRANT USAGE ON *.* TO `skema`", "GRANT CREATE, ALTER, INDEX, DROP, TRIGGER ON `tarvik_gereja`.* TO `skema`"}
                                                              << all;
    }

    void rightsFromGrants()
    {
        QFETCH(QStringList, grants);
        QFETCH(QStringList, missing);
        // The comparison is list against list, so the order of the missing rights matters as well
        // as their names.
        QCOMPARE(SchemaUpdater::missingRights(grants, QStringLiteral("tarvik_gereja"), SchemaUpdater::schemaRights()),
                 missing);
    }

    void splitsScripts()
    {
        // The ';' inside a comment line is not a statement end, blank lines and comments are
        // dropped, a statement spread over lines keeps its inner newline, and the closing ';' is
        // removed.
        const QStringList s = SchemaUpdater::splitScript(QStringLiteral(
            "-- a comment;\nCREATE TABLE a (x INT);\n\nINSERT INTO a VALUES (1),\n  (2);\n-- tail\n"));
        QCOMPARE(s, QStringList({QStringLiteral("CREATE TABLE a (x INT)"),
                                 QStringLiteral("INSERT INTO a VALUES (1),\n  (2)")}));
        // trigger bodies keep their inner ';' between DELIMITER lines, as the client reads them
        const QStringList t = SchemaUpdater::splitScript(QStringLiteral(
            "DELIMITER //\nCREATE TRIGGER t AFTER INSERT ON a FOR EACH ROW\nIF NEW.x > 0 THEN\n  DELETE FROM b;\n"
            "END IF//\ndelimiter ;\nDELETE FROM a;\n"));
        // The body keeps its ';'; the '//' that ends it is removed; and a lower-case "delimiter ;"
        // is recognised as switching back.
        QCOMPARE(t, QStringList({QStringLiteral("CREATE TRIGGER t AFTER INSERT ON a FOR EACH ROW\nIF NEW.x > 0 THEN\n"
                                                "  DELETE FROM b;\nEND IF"),
                                 QStringLiteral("DELETE FROM a")}));
    }
};

// A GUI-less test main, since no test slot needs widgets.
QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
