/*
 * Keeps one Config for the whole process behind current() and setCurrent(), finds the INI file and
 * reads it. locate takes the path after --config; failing that, koneksi.ini beside the executable;
 * failing that, koneksi.ini in the writable app-config folder. load records whether the file
 * exists and warns when the group or others may read it. It keeps every key as text in file order,
 * then fills the database settings from the [database] group, with 3306 and tarvik as defaults.
 */
#include "app/Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
Config &currentConfig()
{
    // A function-local static, built on first use; setCurrent assigns over it, so a reference
    // taken from current() sees the new values.
    static Config config;
    return config;
}
}

const Config &Config::current()
{
    return currentConfig();
}

void Config::setCurrent(const Config &config)
{
    currentConfig() = config;
}

QString Config::locate(const QStringList &arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--config"));
    // A trailing --config with nothing after it falls through to the other two places.
    if (at >= 0 && at + 1 < arguments.size())
        return arguments.at(at + 1);
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("koneksi.ini"));
    if (QFileInfo::exists(beside))
        return beside;
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(configDir).filePath(QStringLiteral("koneksi.ini"));
}

Config Config::load(const QString &path)
{
    Config c;
    c.m_path = path;
    c.m_exists = QFileInfo::exists(path);
    // A missing file yields a Config with its path, no warnings and no values.
    if (!c.m_exists)
        return c;

    const QFile::Permissions perms = QFileInfo(path).permissions();
    if (perms & (QFile::ReadOther | QFile::ReadGroup))
        c.m_warnings << QStringLiteral("%1 berisi password dan dapat dibaca pengguna lain (chmod 600).").arg(path);

    QSettings ini(path, QSettings::IniFormat);
    for (const QString &key : ini.allKeys())
        c.m_values.append({key, ini.value(key).toString()});

    ini.beginGroup(QStringLiteral("database"));
    c.m_db.host = ini.value(QStringLiteral("host")).toString();
    c.m_db.port = ini.value(QStringLiteral("port"), 3306).toInt();
    c.m_db.socket = ini.value(QStringLiteral("socket")).toString();
    c.m_db.user = ini.value(QStringLiteral("user")).toString();
    c.m_db.password = ini.value(QStringLiteral("password")).toString();
    c.m_db.name = ini.value(QStringLiteral("name"), QStringLiteral("tarvik")).toString();
    ini.endGroup();
    return c;
}

QString Config::value(const QString &key, const QString &fallback) const
{
    // Linear search in file order, so the first matching key wins; an absent key returns fallback.
    for (const auto &[k, v] : m_values)
        if (k == key)
            return v;
    return fallback;
}
