/*
 * Reads the connection settings from koneksi.ini into the single Config that current() returns and
 * setCurrent() replaces. fromArguments() finds the file through locate(): an explicit --config
 * path, else a file beside the executable, else the per-user config folder. load() then reads it
 * with readIni(), which flattens sections into "section/key", and fills the database settings. A
 * missing file gives a Config with no values. A named file that is missing, or any file that
 * cannot be read, sets an error, while a file readable by others or a bad port only adds a
 * warning.
 */
#include "core/Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>
#include <optional>

namespace {
Config &currentConfig()
{
    // A function-local static, so every caller of current() and setCurrent() shares this one
    // object.
    static Config config;
    return config;
}

// koneksi.ini, read line by line: "[section]", "key=value", comment lines starting with
// ";" or "#". The value is the rest of the line, trimmed, so a password may hold "," or
// ";" (QSettings would read the first as a list and the second as a comment and hand
// back something else than what was written); surrounding double quotes are dropped.
QList<QPair<QString, QString>> readIni(const QString &path, QString *error)
{
    QList<QPair<QString, QString>> values;
    QFile file(path);
    // A folder is refused with its own reason; any other open failure passes on QFile's text, and
    // a non-empty *error makes load() stop.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QFileInfo(path).isDir() ? QStringLiteral("itu sebuah folder") : file.errorString();
        return values;
    }
    QString section;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // A UTF-8 byte order mark is stripped so that the first section or key is still
        // recognised.
        if (line.startsWith(QChar(0xFEFF)))
            line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no "=" and lines whose key would be empty.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // Keys before any section or under [General] stay bare; all others become e.g.
        // "database/host".
        const bool general = section.isEmpty() || section == QLatin1String("General");
        values.append({general ? key : section + QLatin1Char('/') + key, value});
    }
    return values;
}
// "--config PATH" or "--config=PATH": the path (empty when none follows); nullopt when
// the option is not given.
std::optional<QString> namedPath(const QStringList &arguments)
{
    // Starts at 1 to skip the program's own path; the first --config given is the one used.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--config"))
            return i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
        if (argument.startsWith(QLatin1String("--config=")))
            return argument.mid(9);
    }
    return std::nullopt;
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
    if (const auto named = namedPath(arguments))
        return *named;
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("koneksi.ini"));
    if (QFileInfo::exists(beside))
        return beside;
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(configDir).filePath(QStringLiteral("koneksi.ini"));
}

Config Config::fromArguments(const QStringList &arguments)
{
    const auto named = namedPath(arguments);
    // Stops before locate(), which would otherwise treat an empty path as a file name.
    if (named && named->isEmpty()) {
        Config c;
        c.m_error = QStringLiteral("Opsi --config memerlukan nama berkas konfigurasi (koneksi.ini).");
        return c;
    }
    Config c = load(locate(arguments));
    // Only a named file must exist; a missing default file leaves the defaults and no error.
    if (named && !c.m_exists)
        c.m_error = QStringLiteral("Berkas konfigurasi %1 (--config) tidak ditemukan. TARVIK berhenti: tanpa "
                                   "berkas ini data akan masuk ke database yang salah.").arg(c.m_path);
    return c;
}

Config Config::load(const QString &path)
{
    Config c;
    c.m_path = path;
    c.m_exists = QFileInfo::exists(path);
    if (!c.m_exists)
        return c;

    const QFile::Permissions perms = QFileInfo(path).permissions();
    // Group or other read permission only warns; the file is still used.
    if (perms & (QFile::ReadOther | QFile::ReadGroup))
        c.m_warnings << QStringLiteral("%1 berisi password dan dapat dibaca pengguna lain (chmod 600).").arg(path);

    QString unreadable;
    c.m_values = readIni(path, &unreadable);
    if (!unreadable.isEmpty()) {
        c.m_error = QStringLiteral("Berkas konfigurasi %1 tidak dapat dibaca (%2). TARVIK berhenti: tanpa "
                                   "berkas ini data akan masuk ke database yang salah.").arg(path, unreadable);
        return c;
    }
    c.m_db.host = c.value(QStringLiteral("database/host"));
    const QString port = c.value(QStringLiteral("database/port"));
    if (!port.isEmpty()) {
        bool ok = false;
        // A port such as "33o6" or "70000" falls back to 3306; an empty value leaves the port
        // already in m_db.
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
    // An empty name keeps the name already in m_db.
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
