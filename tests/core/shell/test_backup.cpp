// Backups made with the dump tool: they land exactly where asked, a failed or killed dump
// leaves no file and an older backup untouched, verification catches a damaged dump, and
// a restore brings the data back as it was.
#include "core/DataModule.h"
#include "core/shell/Backup.h"
#include "core/shell/Login.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

const QString kDatabase = QStringLiteral("t_backup");

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expected content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte went out; a short write counts as failure, so
// QVERIFY around it catches a partly written fixture file.
bool write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// What the rows of the test's tables hold, for comparing before and after.
QString snapshot()
{
    // Each row becomes one line "table:cell|cell|...", with the tables in a fixed order, so two
    // snapshots of the same data give the same text and any changed, added or removed row shows as
    // a difference.
    QString text;
    for (const QString &table : {QStringLiteral("gereja"), QStringLiteral("tema_tahunan"), QStringLiteral("user")}) {
        // Ordering on the first column keeps the row order independent of the server's storage
        // order.
        QSqlQuery q = DM().execute(QStringLiteral("select * from `%1` order by 1").arg(table));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            text += table + QLatin1Char(':') + cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return text;
}

// The scratch databases on the server (shared with other test programs' runs).
QStringList scratchDatabases()
{
    QStringList names;
    // The underscores are escaped so LIKE matches them literally. Comparing this list before and
    // after a verification shows that the run leaves no extra scratch database behind, whether it
    // passed or failed.
    QSqlQuery q = DM().execute(QStringLiteral(
        "select schema_name from information_schema.schemata where schema_name like 'tarvik\\_verify\\_%'"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Defaults to a verified backup under the test account; a test passes another account to make the
// dump fail. wait() gives the Outcome the tests check.
Backup::Outcome backUp(const QString &target, bool verify = true, const DbSettings &account = TestDb::settings(kDatabase))
{
    Backup::Job job(account, true);
    job.backup(target, verify);
    return job.wait();
}

}

class TestBackup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        // Puts a default configuration in place; killedDumpKeepsOlderBackup swaps in its own, and
        // cleanup() puts the default back.
        Config::setCurrent(Config());
    }

    void init()
    {
        // Empties the three tables snapshot() reads, then refills them, so each test starts from
        // the same rows.
        TestDb::clear({"gereja", "tema_tahunan", "user"});
        // Texts that trip a naive reading of the dump: quotes, backslashes, parentheses,
        // line breaks and the words of the statements themselves.
        TestDb::exec(QStringLiteral("insert into gereja (nama_gereja, alamat) values "
                                    "('GPIB \"Zaitun\" (Jakarta)', 'Jl. O''Neil\\\\3; VALUES (1),(2)\\n lt. 2')"));
        // The first row's text holds "), ('", so a reader that splits a VALUES list on that
        // sequence would count a third row; the dump must still count 2.
        TestDb::exec(QStringLiteral("insert into tema_tahunan values ('2024-2025', 'Kasih), (''x', 'Ya', 'admin'), "
                                    "('2025-2026', NULL, NULL, NULL)"));
        // Two users; restoreBringsDataBack adds a third and expects the safety copy to hold all 3.
        TestDb::exec(QStringLiteral("insert into user (nama, username, pswd, active) values "
                                    "('Admin', 'admin', 'x', 'T'), ('Budi', 'budi', 'y', 'T')"));
    }

    void cleanup() { Config::setCurrent(Config()); }

    // A path that a shell would split, quote or end a command at is taken as it is.
    void landsExactlyWhereAsked()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Backup \"gereja\"; it's here"));
        QVERIFY(QDir().mkpath(folder));
        // Folder and file names hold spaces, quotes, semicolons and an "rm -rf" fragment; a
        // command built by joining strings would split, misquote or run them.
        const QString target = QDir(folder).filePath(QStringLiteral("a b; rm -rf x 'q' \"d\".sql"));

        const QStringList scratchBefore = scratchDatabases();
        const Backup::Outcome outcome = backUp(target);
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QVERIFY(outcome.verified);
        // Verification reports one table for each table of the test database, not just the three
        // filled here.
        QCOMPARE(outcome.tables, TestDb::tables().size());
        QCOMPARE(outcome.verifyText, QStringLiteral("terverifikasi: %1 tabel, %2 baris").arg(outcome.tables).arg(outcome.rows));
        // The folder holds the target alone: no ".part" file or other leftover beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(target).fileName()});
        QVERIFY(Backup::endsComplete(target));
        QCOMPARE(scratchDatabases(), scratchBefore);

        QHash<QString, qint64> rows;
        QString error;
        // countDumpRows reads the file itself; 1 and 2 match the rows init() inserted despite
        // their awkward texts, and kategori_user, which init() does not fill, still gets an entry.
        QVERIFY(Backup::countDumpRows(target, &rows, &error));
        QCOMPARE(rows.value(QStringLiteral("gereja")), 1);
        QCOMPARE(rows.value(QStringLiteral("tema_tahunan")), 2);
        QVERIFY(rows.contains(QStringLiteral("kategori_user")));
    }

    void wrongAccountMakesNoFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("backup.sql"));
        DbSettings wrong = TestDb::settings(kDatabase);
        wrong.user = QStringLiteral("t_backup_nobody");
        wrong.password = QStringLiteral("salah");

        // A made-up user and password make the server refuse; the error must carry the server's
        // message, and the folder must stay empty, with neither the target nor a partial file.
        const Backup::Outcome outcome = backUp(target, true, wrong);
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.error.contains(QLatin1String("Access denied")), qPrintable(outcome.error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // The dump program of koneksi.ini, killed halfway through its file.
    void killedDumpKeepsOlderBackup()
    {
        QTemporaryDir dir;
        const QString tool = dir.filePath(QStringLiteral("slow-dump"));
        // A shell script that finds the --result-file= argument, writes one line there, then
        // sleeps for a minute, so the test can kill it while the file is still partial.
        QVERIFY(write(tool, "#!/bin/sh\n"
                            "for a in \"$@\"; do case \"$a\" in --result-file=*) f=\"${a#--result-file=}\";; esac; done\n"
                            "printf -- '-- half a dump\\n' > \"$f\"\n"
                            "exec sleep 60\n"));
        QVERIFY(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString ini = dir.filePath(QStringLiteral("koneksi.ini"));
        QVERIFY(write(ini, "[programs]\ndump=" + tool.toUtf8() + "\n"));
        Config::setCurrent(Config::load(ini));
        // Loading the ini makes dumpProgram() return the script's path.
        QCOMPARE(Backup::dumpProgram(), tool);

        const QString target = dir.filePath(QStringLiteral("backup.sql"));
        // An older backup already sits at the target and must come through the failed run
        // unchanged.
        QVERIFY(write(target, "older backup\n"));
        Backup::Job job(TestDb::settings(kDatabase), true);
        QSignalSpy started(&job, &Backup::Job::processStarted);
        job.backup(target, true);
        // Waits until the process reported its pid and the partial file exists at target +
        // ".part", showing that the dump writes beside the target rather than over it.
        QTRY_VERIFY(started.count() == 1 && QFile::exists(target + QStringLiteral(".part")));
        // The first argument of the first processStarted signal is the pid. SIGKILL ends the
        // script at once, so removing the partial file is left to the job.
        QCOMPARE(::kill(static_cast<pid_t>(started.first().first().toLongLong()), SIGKILL), 0);
        const Backup::Outcome outcome = job.wait();
        QVERIFY(!outcome.ok);
        QCOMPARE(readAll(target), QByteArray("older backup\n"));
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
    }

    void verifyCatchesDamage_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("error");
        // Each row names a way to damage a good dump and a fragment the verification error must
        // contain.
        QTest::newRow("no completion line") << "tail" << "Backup tidak lengkap";
        QTest::newRow("cut inside a statement") << "mid-insert" << "ERROR";
        QTest::newRow("last table missing") << "last-table" << "tidak ada dalam backup";
        QTest::newRow("rows of a table missing") << "insert-line" << "baris di database, backup berisi";
    }

    void verifyCatchesDamage()
    {
        QFETCH(QString, damage);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.sql"));
        // Made without verification, since the damage is applied afterwards.
        const Backup::Outcome made = backUp(good, false);
        QVERIFY2(made.ok, qPrintable(made.error));

        QByteArray dump = readAll(good);
        // The tail from the last "-- Dump completed" line to the end; putting it back after a cut
        // keeps the file looking finished, so only the deeper checks can fail it.
        const QByteArray completion = dump.mid(dump.lastIndexOf("-- Dump completed"));
        const qsizetype lastInsert = dump.lastIndexOf("INSERT INTO `");
        // "tail" chops the completion line off; "mid-insert" keeps 20 bytes of the last INSERT,
        // leaving a statement that cannot parse; "last-table" drops everything from the last DROP
        // TABLE on; otherwise one gereja INSERT is removed.
        if (damage == QLatin1String("tail"))
            dump.chop(completion.size());
        else if (damage == QLatin1String("mid-insert"))
            dump = dump.left(lastInsert + 20) + "\n" + completion;
        else if (damage == QLatin1String("last-table"))
            dump = dump.left(dump.lastIndexOf("DROP TABLE IF EXISTS")) + completion;
        else {
            const qsizetype at = dump.indexOf("INSERT INTO `gereja`");
            // The +3 covers ");\n" itself: with the INSERT at 100 and ");\n" found at 150, 150 + 3
            // - 100 = 53 bytes go, ending just past the newline.
            dump.remove(at, dump.indexOf(");\n", at) + 3 - at);
        }
        const QString damaged = dir.filePath(QStringLiteral("damaged.sql"));
        QVERIFY(write(damaged, dump));

        const QStringList scratchBefore = scratchDatabases();
        Backup::Job job(TestDb::settings(kDatabase), true);
        job.verify(damaged);
        const Backup::Outcome outcome = job.wait();
        QVERIFY(!outcome.ok);
        QVERIFY(!outcome.verified);
        QVERIFY2(outcome.error.contains(error), qPrintable(outcome.error));
        // A failed verification must drop its scratch database too.
        QCOMPARE(scratchDatabases(), scratchBefore);
    }

    // A dump written by another tool, without a DROP TABLE before each table, loads as one part.
    void verifiesDumpOfAnotherLayout()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.sql"));
        QVERIFY(backUp(good, false).ok);
        QByteArray dump = readAll(good);
        QList<QByteArray> lines = dump.split('\n');
        // Without the DROP TABLE lines the dump has no markers between tables, yet verification
        // must still find every table.
        lines.removeIf([](const QByteArray &line) { return line.startsWith("DROP TABLE IF EXISTS"); });
        const QString other = dir.filePath(QStringLiteral("other.sql"));
        QVERIFY(write(other, lines.join('\n')));

        Backup::Job job(TestDb::settings(kDatabase), true);
        job.verify(other);
        const Backup::Outcome outcome = job.wait();
        QVERIFY2(outcome.ok && outcome.verified, qPrintable(outcome.error));
        QCOMPARE(outcome.tables, TestDb::tables().size());
    }

    void restoreBringsDataBack()
    {
        // the versions of a table that keeps its history come back too
        const auto versions = [] { return TestDb::scalar(QStringLiteral("select count(*) from tema_tahunan for system_time all")).toInt(); };
        TestDb::exec(QStringLiteral("update tema_tahunan set tema='Damai' where periode='2025-2026'"));
        const int versionsBefore = versions();
        // Two rows plus the version replaced by the update give at least 3.
        QVERIFY(versionsBefore >= 3);
        QTemporaryDir dir;
        const QString dump = dir.filePath(QStringLiteral("backup.sql"));
        QVERIFY(backUp(dump).ok);
        // Taken after the backup, so it describes the state the dump holds.
        const QString before = snapshot();

        // One change in each of the three tables, so the restore has to undo all of them.
        TestDb::exec(QStringLiteral("update gereja set nama_gereja='LAIN'"));
        TestDb::exec(QStringLiteral("delete from tema_tahunan where periode='2024-2025'"));
        TestDb::exec(QStringLiteral("insert into user (username) values ('baru')"));
        const QString changed = snapshot();
        QVERIFY(changed != before);

        // An empty string means nothing stops the restore.
        QCOMPARE(Backup::restoreRefusal(DM()), QString());
        // The subfolder does not exist yet; the restore must create it for the safety copy to be
        // written.
        const QString safety = dir.filePath(QStringLiteral("safety/before.sql"));
        Backup::Job job(TestDb::settings(kDatabase), true);
        job.restore(dump, safety, TestDb::settings(kDatabase));
        const Backup::Outcome outcome = job.wait();
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(outcome.safetyCopy, safety);
        QCOMPARE(snapshot(), before);
        // The history comes back with the rows, not only the current versions.
        QCOMPARE(versions(), versionsBefore);

        // The state it replaced is kept, complete.
        QVERIFY(Backup::endsComplete(safety));
        QHash<QString, qint64> rows;
        QString error;
        QVERIFY(Backup::countDumpRows(safety, &rows, &error));
        // The safety copy holds the state being replaced: the two users from init() plus 'baru'.
        QCOMPARE(rows.value(QStringLiteral("user")), 3);
    }

    void brokenDumpChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("dump");
        QTest::addColumn<QString>("error");
        // The first row lacks the completion line and is refused; the second has one but a
        // malformed CREATE after the DROP has run, and the snapshot check shows the dropped table
        // came back.
        QTest::newRow("no completion line") << QByteArray("DROP TABLE IF EXISTS `gereja`;\n") << "bukan backup yang lengkap";
        QTest::newRow("fails halfway") << QByteArray("DROP TABLE IF EXISTS `gereja`;\nCREATE TABLE `gereja` (id INT,;\n"
                                                     "-- Dump completed on 2026-01-01\n")
                                       << "Database dikembalikan ke keadaan sebelum restore.";
    }

    void brokenDumpChangesNothing()
    {
        QFETCH(QByteArray, dump);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.sql"));
        QVERIFY(write(path, dump));
        const QString before = snapshot();
        Backup::Job job(TestDb::settings(kDatabase), true);
        job.restore(path, dir.filePath(QStringLiteral("safety.sql")), TestDb::settings(kDatabase));
        const Backup::Outcome outcome = job.wait();
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.error.contains(error), qPrintable(outcome.error));
        QCOMPARE(snapshot(), before);
    }

    // Another workstation's login blocks a restore; this workstation's own does not.
    void restoreRefusedWhileOthersLoggedIn()
    {
        // A login by this workstation alone does not block the restore.
        QVERIFY(Login::claim(DM(), QStringLiteral("admin")));
        QCOMPARE(Backup::restoreRefusal(DM()), QString());
        // A second DataModule under another workstation name, on the same database.
        DataModule other(QStringLiteral("other-workstation"));
        other.configure(TestDb::settings(kDatabase));
        QVERIFY(other.connectDatabase());
        QVERIFY(Login::claim(other, QStringLiteral("budi")));
        // Only budi is listed; admin belongs to this workstation.
        QCOMPARE(Backup::othersLoggedIn(DM()), QStringList{QStringLiteral("budi")});
        QCOMPARE(Backup::restoreRefusal(DM()),
                 QStringLiteral("Restore ditolak: pengguna lain sedang login (budi). Minta mereka keluar dari TARVIK dulu."));
        Login::release(other, QStringLiteral("budi"));
        Login::release(DM(), QStringLiteral("admin"));
        // With both logins released, the refusal is gone.
        QCOMPARE(Backup::restoreRefusal(DM()), QString());
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "test_backup.moc"
