#pragma once

#include <QString>
#include <QStringList>

// Connection values of one deployment. Without a host and a socket the program runs
// its own private server.
struct DbSettings
{
    QString host;
    int port = 3306;
    QString socket;
    QString user;
    QString password;
    QString name = QStringLiteral("tarvik");

    bool usesSharedServer() const { return !host.isEmpty() || !socket.isEmpty(); }
};

// koneksi.ini: --config PATH, else beside the program, else in the user's config folder.
class Config
{
public:
    static QString locate(const QStringList &arguments);
    static Config load(const QString &path);   // a missing file gives the defaults
    // The configuration the program starts with. error() is set when --config names a
    // file that is not there or any file found cannot be read: the program then stops
    // rather than put a user's data into its private server.
    static Config fromArguments(const QStringList &arguments);

    QString path() const { return m_path; }
    bool exists() const { return m_exists; }
    QString error() const { return m_error; }
    DbSettings database() const { return m_db; }
    QString value(const QString &key, const QString &fallback = {}) const;  // "section/key"
    QStringList warnings() const { return m_warnings; }

    // The configuration the program started with (set once by main; tests may replace
    // it). Deployment values such as the report letterhead are read from here.
    static const Config &current();
    static void setCurrent(const Config &config);

private:
    QString m_path;
    bool m_exists = false;
    DbSettings m_db;
    QStringList m_warnings;
    QString m_error;
    QList<QPair<QString, QString>> m_values;
};
