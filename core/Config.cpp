#include "core/Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>

namespace {
Config &currentConfig()
{
    static Config config;
    return config;
}

// koneksi.ini, read line by line: "[section]", "key=value", comment lines starting with
// ";" or "#". The value is the rest of the line, trimmed, so a password may hold "," or
// ";" (QSettings would read the first as a list and the second as a comment and hand
// back something else than what was written); surrounding double quotes are dropped.
QList<QPair<QString, QString>> readIni(const QString &path)
{
    QList<QPair<QString, QString>> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    QString section;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QChar(0xFEFF)))
            line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        const bool general = section.isEmpty() || section == QLatin1String("General");
        values.append({general ? key : section + QLatin1Char('/') + key, value});
    }
    return values;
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
    if (!c.m_exists)
        return c;

    const QFile::Permissions perms = QFileInfo(path).permissions();
    if (perms & (QFile::ReadOther | QFile::ReadGroup))
        c.m_warnings << QStringLiteral("%1 berisi password dan dapat dibaca pengguna lain (chmod 600).").arg(path);

    c.m_values = readIni(path);
    c.m_db.host = c.value(QStringLiteral("database/host"));
    const QString port = c.value(QStringLiteral("database/port"));
    if (!port.isEmpty()) {
        bool ok = false;
        c.m_db.port = port.toInt(&ok);
        if (!ok || c.m_db.port <= 0 || c.m_db.port > 65535) {
            c.m_warnings << QStringLiteral("%1: port \"%2\" bukan nomor port, dipakai 3306.").arg(path, port);
            c.m_db.port = 3306;
        }
    }
    c.m_db.socket = c.value(QStringLiteral("database/socket"));
    c.m_db.user = c.value(QStringLiteral("database/user"));
    c.m_db.password = c.value(QStringLiteral("database/password"));
    const QString name = c.value(QStringLiteral("database/name"));
    if (!name.isEmpty())
        c.m_db.name = name;
    return c;
}

QString Config::value(const QString &key, const QString &fallback) const
{
    // A key written twice: the later line counts.
    for (auto it = m_values.crbegin(); it != m_values.crend(); ++it)
        if (it->first == key)
            return it->second;
    return fallback;
}
