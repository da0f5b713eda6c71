#pragma once
// The old program's database as an office brings it (tests/fixtures/legacy/): loaded with
// the mariadb client into a database of the test server, then brought over as the program
// does at its first start with a privileged account.
#include "TestPaths.h"
#include "support/TestDb.h"

#include "core/DataModule.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace LegacyDb {

inline QString fixture(const QString &name)
{
    return QStringLiteral(TARVIK_SOURCE_DIR "/tests/fixtures/legacy/") + name;
}

// Runs SQL through the mariadb client, as an administrator loads a dump; fails the test on error.
[[nodiscard]] inline bool client(const QString &database, const QString &file, const QByteArray &sql = {})
{
    QProcess p;
    if (!file.isEmpty())
        p.setStandardInputFile(file);
    p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("-uroot"), QStringLiteral("-S"),
                                        TestDb::socketPath(), QStringLiteral("--default-character-set=utf8mb4"), database});
    if (!sql.isEmpty()) {
        p.write(sql);
        p.closeWriteChannel();
    }
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("mariadb %1: %2").arg(file, QString::fromLocal8Bit(p.readAllStandardError()))),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

// A new `database` holding the old program's tables and rows, then `extra` statements
// (a variant of the fixture), as the old program left it; DM() is not connected to it.
[[nodiscard]] inline bool load(const QString &database, const QByteArray &extra = {})
{
    DM().disconnectDatabase();
    return client({}, {}, QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1`;").arg(database).toUtf8())
           && client(database, fixture(QStringLiteral("legacy_tables.sql")))
           && client(database, fixture(QStringLiteral("legacy_rows.sql")))
           && (extra.isEmpty() || client(database, {}, extra));
}

// Connects DM() to `database` as root, which brings an old database over; the backup taken
// first goes into `backupFolder`. False (and DM().lastError()) when it did not.
[[nodiscard]] inline bool upgrade(const QString &database, const QString &backupFolder)
{
    DM().configure(TestDb::settings(database));
    DM().setSchemaBackupFolder(backupFolder);
    const bool ok = DM().connectDatabase();
    DM().setSchemaBackupFolder({});
    return ok;
}

}
