/*
 * Runs the command-line schema install and schema check against a shared database server named in
 * the configuration. Both first turn away a configuration that names no such server, with exit
 * code 2, then open a DataModule on its settings. The install connects, which brings the schema
 * over, and picks its report from the version found and whether a backup was made, then appends
 * the grants a workstation account needs. The check only inspects: it reads the stored version
 * and, for a database with none, counts its tables or asks SchemaAdoption for a dry-run plan, then
 * reports any missing rights.
 */
#include "core/SchemaInstall.h"

#include "core/Config.h"
#include "core/DataModule.h"
#include "core/SchemaAdoption.h"
#include "core/SchemaUpdater.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <cstdio>

namespace SchemaInstall {

namespace {

// A socket takes precedence over host and port; with no socket, host "db" and port 3306 give
// "db:3306".
QString serverOf(const DbSettings &settings)
{
    return settings.socket.isEmpty() ? QStringLiteral("%1:%2").arg(settings.host).arg(settings.port) : settings.socket;
}

// Why the file names no shared server to install into; empty when it does.
QString noSharedServer(const Config &config, const QString &option)
{
    // A configuration error is reported before the file's existence is checked, since a broken
    // file says more than a missing one.
    if (!config.error().isEmpty())
        return config.error();
    if (!config.exists())
        return QStringLiteral("%1 memerlukan berkas konfigurasi yang menunjuk server bersama, misalnya: "
                              "tarvik %1 --config admin.ini (%2 tidak ada).").arg(option, config.path());
    if (!config.database().usesSharedServer())
        return QStringLiteral("%1 tidak menunjuk server database bersama (host atau socket di [database]). "
                              "Server pribadi TARVIK menyiapkan skemanya sendiri.").arg(config.path());
    return {};
}

QString quotedName(const QString &name)
{
    // Doubles each backtick so the name can sit inside a backquoted identifier, e.g. a`b becomes
    // a``b.
    return QString(name).replace(QLatin1Char('`'), QStringLiteral("``"));
}

}

QString workstationGrants(const QString &database)
{
    // The underscores in tarvik\_verify\_% are escaped so they match literally in the grant's
    // database pattern instead of standing for any one character.
    return QStringLiteral("    GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES, LOCK TABLES, SHOW VIEW, TRIGGER\n"
                          "      ON `%1`.* TO 'tarvik'@'%';\n"
                          "    GRANT ALL PRIVILEGES ON `tarvik\\_verify\\_%`.* TO 'tarvik'@'%';\n"
                          "(TRIGGER dan SHOW VIEW untuk backup; database tarvik_verify_* untuk memverifikasi backup.)")
        .arg(quotedName(database));
}

Outcome run(const Config &config)
{
    // Exit code 2 marks a configuration problem, apart from the 1 of a failure against the server.
    if (const QString why = noSharedServer(config, QStringLiteral("--install-schema")); !why.isEmpty())
        return {2, why};
    const DbSettings settings = config.database();
    const QString server = serverOf(settings);
    DataModule dm(QStringLiteral("tarvik-install"));
    dm.configure(settings);
    // The backup taken before an upgrade goes to the working directory, the same place the check's
    // message names.
    dm.setSchemaBackupFolder(QDir::currentPath());
    // Each stage is flushed at once so it shows while a long upgrade is still running.
    dm.setSchemaProgress([](const QString &stage) {
        std::fprintf(stdout, "%s\n", qPrintable(stage));
        std::fflush(stdout);
    });
    if (!dm.connectDatabase())
        return {1, QStringLiteral("Skema database \"%1\" di %2 tidak dapat dipasang:\n%3")
                       .arg(settings.name, server, dm.lastError())};

    // A backup having been made means an old database was brought over, and that report wins;
    // otherwise 0 found means a fresh install and a lower version an update, e.g. 3 found with 5
    // latest reads "from version 3 to version 5".
    const int found = dm.schemaVersionFound();
    const int latest = SchemaUpdater::latestVersion();
    QString done;
    if (!dm.schemaBackupMade().isEmpty())
        done = QStringLiteral("Database lama \"%1\" (%2) dipindahkan ke skema TARVIK versi %3: setiap baris dan nilainya "
                              "tersalin, sandi dan PIN disimpan sebagai hash.\nCadangan database sebelum pembaruan: %4")
                   .arg(settings.name, server).arg(latest).arg(dm.schemaBackupMade());
    else if (found == 0)
        done = QStringLiteral("Skema TARVIK versi %1 dipasang di database \"%2\" (%3).").arg(latest).arg(settings.name, server);
    else if (found < latest)
        done = QStringLiteral("Skema database \"%1\" (%2) diperbarui dari versi %3 ke versi %4.")
                   .arg(settings.name, server).arg(found).arg(latest);
    else
        done = QStringLiteral("Skema database \"%1\" (%2) sudah versi %3; tidak ada yang diubah.")
                   .arg(settings.name, server).arg(latest);
    done += QStringLiteral("\nAkun workstation cukup diberi:\n") + workstationGrants(settings.name);
    dm.disconnectDatabase();
    return {0, done};
}

Outcome check(const Config &config)
{
    if (const QString why = noSharedServer(config, QStringLiteral("--check-schema")); !why.isEmpty())
        return {2, why};
    const DbSettings settings = config.database();
    const QString head = QStringLiteral("Database \"%1\" di %2:\n").arg(settings.name, serverOf(settings));
    DataModule dm(QStringLiteral("tarvik-check"));
    dm.configure(settings);
    // MySQL error 1049, an unknown database, is not a failure: the install would create it, so the
    // check returns 0.
    if (!dm.inspect()) {
        if (dm.lastError().contains(QStringLiteral("(1049)")))
            return {0, head + QStringLiteral("Database belum ada: --install-schema akan membuatnya dan memasang skema "
                                             "TARVIK versi %1.").arg(SchemaUpdater::latestVersion())};
        return {1, head + QStringLiteral("tidak dapat dibuka: %1").arg(dm.lastError())};
    }
    QSqlDatabase db = dm.database();
    const int stored = SchemaUpdater::storedVersion(db);
    const int latest = SchemaUpdater::latestVersion();
    QString text = head;
    int code = 0;
    if (stored == latest) {
        text += QStringLiteral("Skema sudah versi %1; --install-schema tidak mengubah apa pun.").arg(latest);
    } else if (stored > latest) {
        text += QStringLiteral("Skema versi %1 lebih baru dari program ini (versi %2): perbarui program.").arg(stored).arg(latest);
        // A schema newer than this program cannot be handled by it, so the check fails.
        code = 1;
    } else if (stored > 0) {
        text += QStringLiteral("Skema versi %1 akan diperbarui ke versi %2.").arg(stored).arg(latest);
    } else {
        QSqlQuery tables(db);
        tables.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE()"));
        // A stored version of 0 with no tables at all means an empty database rather than an old
        // one.
        if (tables.next() && tables.value(0).toInt() == 0) {
            text += QStringLiteral("Database kosong: skema TARVIK versi %1 akan dipasang.").arg(latest);
        } else {
            // The plan changes nothing; any stop in it would halt the real upgrade, so it fails
            // the check.
            const SchemaAdoption::Plan plan = SchemaAdoption::plan(db);
            if (!plan.needed) {
                text += QStringLiteral("Tabelnya sudah berbentuk TARVIK: skema dilengkapi sampai versi %1.").arg(latest);
            } else {
                text += QStringLiteral("Database program lama: dipindahkan ke skema TARVIK versi %1, setelah cadangannya "
                                       "dibuat di %2.\n\n").arg(latest).arg(QDir::currentPath());
                text += plan.text();
                if (!plan.stops.isEmpty())
                    code = 1;
            }
        }
    }
    // Rights matter only when the install would change the schema; an empty optional, rights that
    // could not be read, adds no warning.
    if (stored != latest) {
        const auto missing = SchemaUpdater::missingRights(db, settings.name, SchemaUpdater::schemaRights());
        if (missing && !missing->isEmpty()) {
            text += QStringLiteral("\n\nAkun %1 tidak berhak mengubah tabel (tidak punya hak %2): jalankan --install-schema "
                                   "dengan akun administrator database.").arg(settings.user, missing->join(QStringLiteral(", ")));
            code = 1;
        }
    }
    dm.disconnectDatabase();
    return {code, text};
}

}
