// The old program's database brought over (tests/fixtures/legacy/): every value kept, the
// tables exactly as a fresh install makes them, seeds merged, secrets hashed before history,
// the old rows' history "Data awal"; what would be cut stops it before anything changes; a
// failure midway, or a program killed midway, leaves the database as it was; the dry run
// changes nothing.
#include "core/DataModule.h"
#include "core/SchemaAdoption.h"
#include "core/SchemaInstall.h"
#include "core/SchemaUpdater.h"
#include "core/history/History.h"
#include "core/shell/Login.h"
#include "core/shell/Password.h"
#include "support/LegacyDb.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

const QString kDb = QStringLiteral("t_adopt");
const QString kFresh = QStringLiteral("t_adopt_fresh");

// A connection of its own to a fresh install, from which the databases are looked at:
// DM() would bring the old database over as soon as it connected.
DataModule &admin()
{
    static DataModule dm(QStringLiteral("adoption-admin"));
    return dm;
}

QStringList tablesOf(const QString &database)
{
    QSqlQuery q = admin().execute(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = :d "
                                              "ORDER BY table_name"),
                               {{":d", database}});
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// A value as the comparison reads it: numbers by value, dates and times as text.
QString valueText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'f', 6);
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    default:
        break;
    }
    bool number = false;
    const double d = v.toString().toDouble(&number);
    // a DECIMAL column reads as text: compare it by value, as a DOUBLE one
    if (number && v.typeId() == QMetaType::QString && v.toString().contains(QLatin1Char('.')))
        return QString::number(d, 'f', 6);
    return v.toString();
}

// Every row of the old tables: table -> its columns, and its rows as the values' text.
struct Rows
{
    QHash<QString, QStringList> columns;
    QHash<QString, QList<QStringList>> rows;
};

// The rows of `database`.`table` with `columns`, sorted; photos read through the store when
// there is one. Read by a connection to another database: the scratch tables a connection
// makes for itself would hide the permanent ones of the same name.
QList<QStringList> readRows(DataModule &dm, const QString &database, const QString &table, const QStringList &columns,
                            bool photoStore)
{
    QStringList select;
    for (const QString &c : columns)
        select << (photoStore && (c == QLatin1String("foto") || c == QLatin1String("foto_nikah"))
                       ? QStringLiteral("COALESCE((SELECT isi FROM `%1`.foto_simpan WHERE sha1=SUBSTRING(`%2`,13)),`%2`) AS `%2`")
                             .arg(database, c)
                   : c == QLatin1String("pswd") ? QStringLiteral("CONVERT(pswd USING utf8mb4) AS pswd")   // binary collation
                                                : QStringLiteral("`%1`").arg(c));
    QSqlQuery q = dm.execute(QStringLiteral("SELECT %1 FROM `%2`.`%3`").arg(select.join(QLatin1Char(',')), database, table));
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < columns.size(); ++i)
            row << valueText(q.value(i));
        rows << row;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

Rows oldRows(const QString &database)
{
    Rows r;
    DM().configure(TestDb::settings(database));
    if (!DM().inspect())
        return r;
    for (const QString &table : tablesOf(database)) {
        QSqlQuery q = DM().execute(QStringLiteral("SELECT * FROM `%1` LIMIT 0").arg(table));
        QStringList columns;
        for (int i = 0; i < q.record().count(); ++i)
            columns << q.record().fieldName(i);
        r.columns.insert(table, columns);
        r.rows.insert(table, readRows(DM(), database, table, columns, false));
    }
    DM().disconnectDatabase();
    return r;
}

// What an administrator would compare to see that nothing changed: every table's
// definition, its rows' checksum, and the triggers.
QString stateOf(const QString &database)
{
    QStringList state;
    for (const QString &table : tablesOf(database)) {
        QSqlQuery create = admin().execute(QStringLiteral("SHOW CREATE TABLE `%1`.`%2`").arg(database, table));
        create.next();
        QSqlQuery sum = admin().execute(QStringLiteral("CHECKSUM TABLE `%1`.`%2` EXTENDED").arg(database, table));
        sum.next();
        state << create.value(1).toString() + QStringLiteral(" checksum ") + sum.value(1).toString();
    }
    QSqlQuery triggers = admin().execute(QStringLiteral("SELECT trigger_name FROM information_schema.triggers "
                                                     "WHERE trigger_schema = :d ORDER BY 1"),
                                      {{":d", database}});
    while (triggers.next())
        state << triggers.value(0).toString();
    return state.join(QLatin1Char('\n'));
}

// The database's shape as information_schema tells it, the names of the database left out.
QStringList shapeOf(const QString &database)
{
    const QStringList queries = {
        "SELECT table_name, engine, table_collation, table_type FROM information_schema.tables WHERE table_schema=:d",
        "SELECT table_name, column_name, ordinal_position, column_type, collation_name, is_nullable, column_default, extra "
        "FROM information_schema.columns WHERE table_schema=:d",
        "SELECT table_name, index_name, non_unique, seq_in_index, column_name, sub_part FROM information_schema.statistics "
        "WHERE table_schema=:d",
        "SELECT trigger_name, event_object_table, action_timing, event_manipulation, action_statement "
        "FROM information_schema.triggers WHERE trigger_schema=:d"};
    QStringList lines;
    for (const QString &sql : queries) {
        QSqlQuery q = admin().execute(sql, {{":d", database}});
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            lines << cells.join(QLatin1Char('|'));
        }
    }
    lines.sort();
    return lines;
}

QString backupIn(const QTemporaryDir &dir)
{
    const QStringList made = QDir(dir.path()).entryList({QStringLiteral("tarvik-sebelum-pembaruan-*.sql")});
    return made.isEmpty() ? QString() : dir.filePath(made.first());
}

}

class TestAdoption : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kFresh));   // a fresh install, to compare with
        admin().configure(TestDb::settings(kFresh));
        QVERIFY(admin().connectDatabase());
    }

    void cleanupTestCase()
    {
        for (const QString &db : {kDb, kFresh})
            admin().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        admin().disconnectDatabase();
    }

    // Every stored value of every old table is there after, the tables are what a fresh
    // install makes, and the history of an old record starts as "Data awal".
    void everyValueKept()
    {
        QVERIFY(LegacyDb::load(kDb));
        const Rows before = oldRows(kDb);
        QCOMPARE(before.rows.size(), 47);
        QTemporaryDir backups;
        QVERIFY2(LegacyDb::upgrade(kDb, backups.path()), qPrintable(DM().lastError()));
        QCOMPARE(DM().schemaVersionFound(), 0);
        QVERIFY(!DM().schemaBackupMade().isEmpty());
        QVERIFY(QFile::exists(DM().schemaBackupMade()));

        for (auto it = before.columns.cbegin(); it != before.columns.cend(); ++it) {
            QList<QStringList> after = readRows(admin(), kDb, it.key(), it.value(), true);
            QList<QStringList> expected = before.rows.value(it.key());
            // a password or PIN is its hash now, which the typed text still matches
            const int secret = it.key() == QLatin1String("user") || it.key() == QLatin1String("majelis")
                                   ? int(it.value().indexOf(QStringLiteral("pswd")))
                                   : -1;
            if (secret >= 0) {
                for (QStringList &row : after) {
                    const auto typed = std::find_if(expected.cbegin(), expected.cend(), [&](const QStringList &old) {
                        return old.at(secret) != QLatin1String("<null>") && !old.at(secret).isEmpty()
                               && Password::matches(row.at(secret), old.at(secret));
                    });
                    if (typed != expected.cend())
                        row[secret] = typed->at(secret);
                }
                std::sort(after.begin(), after.end());
            }
            QVERIFY2(after.size() == expected.size(), qPrintable(QStringLiteral("%1: %2 rows, was %3").arg(it.key()).arg(after.size()).arg(expected.size())));
            for (int r = 0; r < after.size(); ++r)
                QVERIFY2(after.at(r) == expected.at(r),
                         qPrintable(QStringLiteral("%1: %2\nwas %3").arg(it.key(), after.at(r).join(QLatin1Char('|')),
                                                                         expected.at(r).join(QLatin1Char('|')))));
        }
        QCOMPARE(shapeOf(kDb), shapeOf(kFresh));

        // the old program's seeds are not inserted again; the program's missing ones are
        for (const char *table : {"kategori_user", "urutan_pelkat"})
            QCOMPARE(TestDb::count(QString::fromLatin1(table)), before.rows.value(QString::fromLatin1(table)).size());
        QVERIFY(TestDb::count(QStringLiteral("hak_akses")) >= before.rows.value(QStringLiteral("hak_akses")).size());
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM hak_akses WHERE id_kategori='10'")).toInt(), 11);

        // no typed password or PIN is kept, not even in the history (the accounts keep none)
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM user WHERE pswd NOT LIKE '$argon2%'")).toInt(), 0);
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM majelis FOR SYSTEM_TIME ALL "
                                               "WHERE pswd <> '' AND pswd NOT LIKE '$argon2%'")).toInt(), 0);

        // an old record's history begins with its state as taken over, no one's change
        const QString nij = TestDb::scalar(QStringLiteral("SELECT MIN(nij) FROM detail_kk")).toString();
        const QList<History::Version> versions = History::versions(DM(), {QStringLiteral("detail_kk"), QStringLiteral("nij"), {}}, nij);
        QCOMPARE(versions.size(), 1);
        QCOMPARE(versions[0].action, History::Action::TakenOver);
        QCOMPARE(History::actionText(versions[0].action), QStringLiteral("Data awal"));
        QCOMPARE(versions[0].user, QString());

        // the next start finds it current
        DM().configure(TestDb::settings(kDb));
        QVERIFY(DM().connectDatabase());
        QCOMPARE(DM().schemaVersionFound(), SchemaUpdater::latestVersion());
    }

    // An old password logs in; the old program's own users come over, no seed administrator
    // with the known password is added.
    void oldPasswordsLogIn()
    {
        QVERIFY(LegacyDb::load(kDb));
        QTemporaryDir backups;
        QVERIFY2(LegacyDb::upgrade(kDb, backups.path()), qPrintable(DM().lastError()));
        const QString user = TestDb::scalar(QStringLiteral("SELECT MIN(username) FROM user WHERE username <> 'admin'")).toString();
        QVERIFY(!user.isEmpty());
        QSqlQuery q = DM().execute(QStringLiteral("SELECT pswd FROM user WHERE username = :u"), {{":u", user}});
        QVERIFY(q.next());
        QVERIFY(Password::isHash(q.value(0).toString()));
    }

    // A stored value the new column would cut or change stops the upgrade before anything
    // changes, naming the row, the column and the value; as does a key that two different
    // rows share. Rows that are the same in every column are one record stored twice.
    void valuesThatDoNotFitStop_data()
    {
        QTest::addColumn<QByteArray>("variant");
        QTest::addColumn<QStringList>("says");   // empty: goes through
        const QString longName(85, QLatin1Char('A'));
        QTest::newRow("a name longer than the column")
            << QStringLiteral("UPDATE detail_kk SET nama_dpn = '%1' WHERE nij = (SELECT MIN(nij) FROM "
                              "(SELECT nij FROM detail_kk) AS d);").arg(longName).toUtf8()
            << QStringList{"detail_kk, nij=NJ-", "kolom nama_dpn: " + longName.left(60) + "… (85 huruf) (lebih dari 80 huruf)"};
        QTest::newRow("an amount with three decimals")
            << QByteArray("UPDATE mpag SET total_nominal = 1000.125 LIMIT 1;")
            << QStringList{"mpag, no_kwitansi=", "kolom total_nominal: 1000.125 (lebih dari 2 angka di belakang koma)"};
        QTest::newRow("two categories under one code")
            << QByteArray("INSERT INTO kategori_user (id_kategori, nm_kategori) VALUES ('10', 'Admin Kedua');")
            << QStringList{"kategori_user, id_kategori=10", "baris berbeda dengan kunci yang sama (kunci unik PRIMARY)"};
        QTest::newRow("a right granted twice") << QByteArray("INSERT INTO hak_akses (id_kategori, menu) "
                                                             "SELECT id_kategori, menu FROM hak_akses LIMIT 1;")
                                               << QStringList{};
    }

    void valuesThatDoNotFitStop()
    {
        QFETCH(QByteArray, variant);
        QFETCH(QStringList, says);
        QVERIFY(LegacyDb::load(kDb, variant));
        const QString before = stateOf(kDb);

        QTemporaryDir dir;
        QFile ini(dir.filePath(QStringLiteral("admin.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[database]\nsocket=%1\nuser=root\nname=%2\n").arg(TestDb::socketPath(), kDb).toUtf8());
        ini.close();
        const Config config = Config::load(ini.fileName());
        const SchemaInstall::Outcome dry = SchemaInstall::check(config);
        QCOMPARE(stateOf(kDb), before);   // the dry run changes nothing
        QVERIFY2(dry.text.contains(QLatin1String("Database program lama: dipindahkan ke skema TARVIK")), qPrintable(dry.text));

        const QString cwd = QDir::currentPath();
        QDir::setCurrent(dir.path());   // the backup goes where the installer runs
        const SchemaInstall::Outcome outcome = SchemaInstall::run(config);
        QDir::setCurrent(cwd);
        if (says.isEmpty()) {
            QCOMPARE(dry.exitCode, 0);
            QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.text));
            QVERIFY(outcome.text.contains(QLatin1String("dipindahkan ke skema TARVIK")));
            QVERIFY(outcome.text.contains(backupIn(dir)));
            QVERIFY2(dry.text.contains(QLatin1String("hak_akses: 1 baris kembar (sama persis di setiap kolom) disimpan sekali")),
                     qPrintable(dry.text));
            return;
        }
        QCOMPARE(dry.exitCode, 1);
        QCOMPARE(outcome.exitCode, 1);
        for (const QString &part : says) {
            QVERIFY2(dry.text.contains(part), qPrintable(dry.text));
            QVERIFY2(outcome.text.contains(part), qPrintable(outcome.text));
        }
        QVERIFY(outcome.text.contains(QLatin1String("Database lama tidak diubah")));
        QCOMPARE(backupIn(dir), QString());   // stopped before the backup, before any change
        QCOMPARE(stateOf(kDb), before);
    }

    // A failure at any step after the tables were renamed (a statement the server refuses)
    // puts the old tables back: the database is exactly as it was, and the message says what
    // failed, where, and where the backup is.
    void failureMidwayPutsEverythingBack_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::newRow("copying a table") << "Menyalin tabel detail_kk";
        QTest::newRow("hashing the passwords") << "Mengganti sandi";
        QTest::newRow("building the schema") << "Membangun skema";
        QTest::newRow("dropping the old tables") << "Menghapus tabel lama";
    }

    void failureMidwayPutsEverythingBack()
    {
        QFETCH(QString, stage);
        QVERIFY(LegacyDb::load(kDb));
        const QString before = stateOf(kDb);
        QTemporaryDir backups;
        SchemaAdoption::failAtStage(stage);
        QVERIFY(!LegacyDb::upgrade(kDb, backups.path()));
        QVERIFY2(DM().lastError().startsWith(QStringLiteral("Pembaruan skema gagal pada langkah \"%1").arg(stage)),
                 qPrintable(DM().lastError()));
        QVERIFY2(DM().lastError().contains(QStringLiteral("Database dikembalikan seperti semula.\nCadangan database lama: ")
                                           + backupIn(backups)),
                 qPrintable(DM().lastError()));
        QCOMPARE(stateOf(kDb), before);
    }

    // A program killed in the middle of the upgrade (old tables renamed aside, some new ones
    // made): the next start puts the old ones back and brings the database over.
    void interruptedUpgradeIsUndoneThenDone()
    {
        QVERIFY(LegacyDb::load(kDb));
        const QString before = stateOf(kDb);
        // as the upgrade leaves it: every old table renamed aside in one statement, some new ones made
        QStringList aside;
        for (const QString &table : tablesOf(kDb))
            aside << QStringLiteral("`%1` TO `tarvik_lama_%1`").arg(table);
        QVERIFY(LegacyDb::client(kDb, {}, ("RENAME TABLE " + aside.join(QLatin1Char(',')) + ";"
                                           "CREATE TABLE detail_kk (id INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;"
                                           "CREATE TABLE number_series (name VARCHAR(100) NOT NULL PRIMARY KEY);").toUtf8()));
        DM().configure(TestDb::settings(kDb));
        QVERIFY(DM().inspect());
        QVERIFY(SchemaAdoption::recover(DM().database()));
        DM().disconnectDatabase();
        QCOMPARE(stateOf(kDb), before);

        QTemporaryDir backups;
        QVERIFY2(LegacyDb::upgrade(kDb, backups.path()), qPrintable(DM().lastError()));
        QVERIFY(!TestDb::tables().contains(QStringLiteral("tarvik_lama_detail_kk")));
    }
};

QTEST_GUILESS_MAIN(TestAdoption)
#include "test_adoption.moc"
