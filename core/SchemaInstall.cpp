#include "core/SchemaInstall.h"

#include "core/Config.h"
#include "core/DataModule.h"
#include "core/SchemaUpdater.h"

namespace SchemaInstall {

Outcome run(const Config &config)
{
    if (!config.error().isEmpty())
        return {2, config.error()};
    const DbSettings settings = config.database();
    if (!config.exists())
        return {2, QStringLiteral("--install-schema memerlukan berkas konfigurasi yang menunjuk server bersama, "
                                  "misalnya: tarvik --install-schema --config admin.ini (%1 tidak ada).")
                       .arg(config.path())};
    if (!settings.usesSharedServer())
        return {2, QStringLiteral("%1 tidak menunjuk server database bersama (host atau socket di [database]). "
                                  "Server pribadi TARVIK menyiapkan skemanya sendiri.").arg(config.path())};

    const QString server = settings.socket.isEmpty() ? QStringLiteral("%1:%2").arg(settings.host).arg(settings.port)
                                                     : settings.socket;
    DataModule dm(QStringLiteral("tarvik-install"));
    dm.configure(settings);
    if (!dm.connectDatabase())
        return {1, QStringLiteral("Skema database \"%1\" di %2 tidak dapat dipasang:\n%3")
                       .arg(settings.name, server, dm.lastError())};

    const int found = dm.schemaVersionFound();
    const int latest = SchemaUpdater::latestVersion();
    QString done;
    if (found == 0)
        done = QStringLiteral("Skema TARVIK versi %1 dipasang di database \"%2\" (%3).").arg(latest).arg(settings.name, server);
    else if (found < latest)
        done = QStringLiteral("Skema database \"%1\" (%2) diperbarui dari versi %3 ke versi %4.")
                   .arg(settings.name, server).arg(found).arg(latest);
    else
        done = QStringLiteral("Skema database \"%1\" (%2) sudah versi %3; tidak ada yang diubah.")
                   .arg(settings.name, server).arg(latest);
    const QString name = QString(settings.name).replace(QLatin1Char('`'), QStringLiteral("``"));
    done += QStringLiteral("\nAkun workstation cukup diberi:\n"
                           "    GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES ON `%1`.* TO 'tarvik'@'%';")
                .arg(name);
    dm.disconnectDatabase();
    return {0, done};
}

}
