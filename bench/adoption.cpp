// Bringing the old program's database over, at a congregation's size: a register and five
// years of services and dues are generated, turned into the old program's shape (its tables
// as tests/fixtures/legacy/legacy_tables.sql makes them: MyISAM and latin1 every second
// table, long text columns, only their own keys) and then upgraded as the program's first
// start does. Prints the time of each stage and the size before and after.
//   bench_adoption [--members 100000] [--seed 1] [--photos 10000] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/SchemaUpdater.h"
#include "data/Generator.h"
#include "data/MemberBench.h"
#include "data/Timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Bytes to mebibytes: 1048576 is 1024 × 1024, so 20971520 bytes gives 20.0.
double mb(qint64 bytes) { return bytes / 1048576.0; }

// Runs ANALYZE TABLE on each table first, so the data_length and index_length read from
// information_schema are current when they are summed. A database with no tables gives a NULL sum,
// which reads as 0.
qint64 databaseBytes(DataModule &dm, const QString &database)
{
    QSqlQuery tables = dm.execute(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = :d"),
                                  {{":d", database}});
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    for (const QString &t : names)
        dm.execute(QStringLiteral("ANALYZE TABLE `%1`.`%2`").arg(database, t));
    QSqlQuery q = dm.execute(QStringLiteral("SELECT SUM(data_length + index_length) FROM information_schema.tables "
                                            "WHERE table_schema = :d"),
                             {{":d", database}});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Makes a photo of the given size: four fixed leading bytes, then bytes from a generator seeded
// with n + 1. The same n gives the same content on every run, and different n give different
// content.
QByteArray photo(int n, int bytes)
{
    QByteArray data("\xFF\xD8\xFF\xE0", 4);
    QRandomGenerator random(quint32(n + 1));
    data.resize(bytes);
    for (int i = 4; i < data.size(); ++i)
        data[i] = char(random.generate() & 0xFF);
    return data;
}

QStringList columnsOf(DataModule &dm, const QString &database, const QString &table)
{
    // LIMIT 0 returns no rows but still carries the result's record, so only the column names are
    // fetched. They are lowered so that the comparison in makeOldDatabase ignores case.
    QSqlQuery q = dm.execute(QStringLiteral("SELECT * FROM `%1`.`%2` LIMIT 0").arg(database, table));
    QStringList columns;
    for (int i = 0; i < q.record().count(); ++i)
        columns << q.record().fieldName(i).toLower();
    return columns;
}

// The generated database's rows copied into the old program's tables, photos as bytes
// again; the old tables' own leftovers (a scratch table's line) as the fixture has none.
qint64 makeOldDatabase(DataModule &dm, const QString &generated, const QString &old, const QString &ddl)
{
    // Any earlier old copy is dropped, so each run starts from the fixture's empty tables.
    dm.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(old));
    dm.execute(QStringLiteral("CREATE DATABASE `%1`").arg(old));
    QFile file(ddl);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("%1 cannot be read").arg(ddl));
    // Selecting the old database first makes the script's statements act on it.
    dm.execute(QStringLiteral("USE `%1`").arg(old));
    for (const QString &statement : SchemaUpdater::splitScript(QString::fromUtf8(file.readAll())))
        dm.execute(statement);
    qint64 rows = 0;
    QSqlQuery tables = dm.execute(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = :d"),
                                  {{":d", old}});
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    for (const QString &table : names) {
        const QStringList mine = columnsOf(dm, generated, table);
        QStringList into, from;
        // Only columns that the old table and the generated table of the same name both have are
        // copied. Old columns the generated table lacks keep their defaults.
        for (const QString &c : columnsOf(dm, old, table)) {
            if (!mine.contains(c))
                continue;
            into << QStringLiteral("`%1`").arg(c);
            // A photo column in the generated database is looked up in foto_simpan by its text
            // from the 13th character on, as a sha1. When a row matches, its stored content is
            // copied. COALESCE keeps the column's own value when no row matches, for example a
            // NULL photo.
            from << (c.startsWith(QLatin1String("foto"))
                         ? QStringLiteral("COALESCE((SELECT isi FROM `%1`.foto_simpan WHERE sha1=SUBSTRING(`%2`,13)),`%2`)")
                               .arg(generated, c)
                         : QStringLiteral("`%1`").arg(c));
        }
        // One INSERT … SELECT per table copies every row on the server. numRowsAffected adds that
        // table's count to the total printed later.
        QSqlQuery q = dm.execute(QStringLiteral("INSERT INTO `%1`.`%2` (%3) SELECT %4 FROM `%5`.`%2`")
                                     .arg(old, table, into.join(QLatin1Char(',')), from.join(QLatin1Char(',')), generated));
        rows += q.numRowsAffected();
    }
    // the old program kept passwords as typed
    dm.execute(QStringLiteral("UPDATE `%1`.user SET pswd = 'admin'").arg(old));
    return rows;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Adds two options to the bench's own: photos, default 10000, and legacy-tables, whose default
    // path is built from TARVIK_SOURCE_DIR at compile time.
    MemberBench bench(QStringLiteral("Times the upgrade of the old program's database, and its size before and after."),
                      QStringLiteral("bench_adoption"),
                      {{QStringLiteral("photos"), QStringLiteral("Members given a 20 KB photo (10000)."), QStringLiteral("n"),
                        QStringLiteral("10000")},
                       {QStringLiteral("legacy-tables"), QStringLiteral("The old program's tables (the test fixture's)."),
                        QStringLiteral("file"), QStringLiteral(TARVIK_SOURCE_DIR "/tests/fixtures/legacy/legacy_tables.sql")}});
    if (!bench.start(app))
        return 1;
    try {
        bench.generate();
        BenchData::Options options;
        options.members = bench.value(QStringLiteral("members")).toInt();
        options.seed = bench.value(QStringLiteral("seed")).toUInt();
        // A Generator built from the members and seed options, used here for the service and dues
        // counts it reports.
        BenchData::Generator generator(options);
        const BenchData::ServiceCounts services = generator.services();
        const BenchData::DuesCounts dues = generator.dues();
        std::printf("generated %d services (%d duty and meeting lines), %d dues receipts\n", services.total(),
                    services.sundayDuty + services.holidayDuty + services.pelkatLines, dues.receipts);
        const int photos = bench.value(QStringLiteral("photos")).toInt();
        // The first `photos` members by nij get a photo. A value larger than the register gives
        // every member one, and nijs.size() is what gets printed.
        QSqlQuery some = DM().execute(QStringLiteral("SELECT nij FROM detail_kk ORDER BY nij LIMIT :n"), {{":n", photos}});
        QStringList nijs;
        while (some.next())
            nijs << some.value(0).toString();
        for (int i = 0; i < nijs.size(); ++i)
            DM().execute(QStringLiteral("UPDATE detail_kk SET foto=:f WHERE nij=:n"), {{":f", photo(i, 20 * 1024)}, {":n", nijs[i]}});

        const QString generated = bench.settings().name;
        // The old copy sits beside the generated database on the same server, named with _lama
        // added, so x becomes x_lama.
        const QString old = generated + QStringLiteral("_lama");
        QElapsedTimer clock;
        clock.start();
        const qint64 rows = makeOldDatabase(DM(), generated, old, bench.value(QStringLiteral("legacy-tables")));
        std::printf("old database: %lld rows, %d photos, made in %.1f s\n", rows, int(nijs.size()), clock.elapsed() / 1000.0);
        // makeOldDatabase left the shared connection on the old database with USE; this switches
        // it back.
        DM().execute(QStringLiteral("USE `%1`").arg(generated));
        // The size before the upgrade, measured after the copy is complete.
        const qint64 before = databaseBytes(DM(), old);

        // The upgrade's schema backups go into this temporary folder. It is removed when the try
        // block ends, so its file size is read inside the block.
        QTemporaryDir backups;
        DbSettings oldSettings = bench.settings();
        oldSettings.name = old;
        // A second DataModule, configured with the old database's name, runs the upgrade on its
        // own connection.
        DataModule upgrade(QStringLiteral("bench-adoption"));
        upgrade.configure(oldSettings);
        upgrade.setSchemaBackupFolder(backups.path());
        QList<QPair<QString, qint64>> stages;
        QElapsedTimer all;
        all.start();
        // Each stage name is stored with the elapsed time at which it began. The gap to the next
        // entry is that stage's duration.
        upgrade.setSchemaProgress([&](const QString &stage) {
            stages << qMakePair(stage, all.elapsed());
            std::fprintf(stderr, "%6.1f s  %s\n", all.elapsed() / 1000.0, qPrintable(stage));
        });
        // The upgrade runs inside connectDatabase. A false return ends the bench with status 1.
        if (!upgrade.connectDatabase()) {
            std::fprintf(stderr, "upgrade failed: %s\n", qPrintable(upgrade.lastError()));
            return 1;
        }
        const qint64 total = all.elapsed();
        // The (end) marker gives the last real stage an end time, so the loop below can take a
        // difference for every stage.
        stages << qMakePair(QStringLiteral("(end)"), total);
        upgrade.disconnectDatabase();

        // the stages, copies of the tables together
        std::printf("\nupgrade of %d members (ms)\n", options.members);
        qint64 copying = 0;
        // Consecutive stages named Menyalin tabel… are summed into copying and printed as one line
        // when the next other stage comes. For example, copies of 120, 80 and 50 ms followed by
        // another stage print one 250 ms line before that stage.
        for (int i = 0; i + 1 < stages.size(); ++i) {
            const qint64 took = stages[i + 1].second - stages[i].second;
            if (stages[i].first.startsWith(QLatin1String("Menyalin tabel"))) {
                copying += took;
                continue;
            }
            if (copying > 0 && !stages[i].first.startsWith(QLatin1String("Menyalin tabel"))) {
                std::printf("  %-44s %8lld\n", "Menyalin tabel (every table, compared)", copying);
                copying = 0;
            }
            std::printf("  %-44s %8lld\n", qPrintable(stages[i].first), took);
        }
        std::printf("  %-44s %8lld\n", "all", total);
        // The backup size is that of the first .sql file the upgrade left in the folder, or 0 when
        // it made none.
        const QStringList made = QDir(backups.path()).entryList({QStringLiteral("*.sql")});
        const qint64 backupBytes = made.isEmpty() ? 0 : QFileInfo(backups.filePath(made.first())).size();
        // Measured again through databaseBytes, which re-analyzes each table so the sizes reflect
        // the upgraded tables.
        const qint64 after = databaseBytes(DM(), old);
        std::printf("\nsize (MB): before %.1f, after %.1f, backup file %.1f\n", mb(before), mb(after), mb(backupBytes));
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
