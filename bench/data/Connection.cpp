/*
 * Turns a benchmark's command line into a connected DM(). addOptions registers the options. start
 * calls open, which builds DbSettings from a koneksi.ini, a socket, or a host and port, or else
 * starts a private server in a chosen, default or temporary folder. start then drops the database
 * when asked and connects. open must run first, because dropDatabase and the printed summary read
 * the m_settings it stores. The destructor disconnects DM() and releases any private server this
 * object started.
 */
#include "data/Connection.h"

#include "core/DataModule.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

// The database name defaults to the program's own name, so each benchmark keeps to its own
// database. The port default of 3306 is only read when --host is given.
void BenchConnection::addOptions(QCommandLineParser &parser, const QString &defaultDatabase)
{
    parser.addOptions({
        {QStringLiteral("socket"), QStringLiteral("Unix socket of a running server."), QStringLiteral("path")},
        {QStringLiteral("host"), QStringLiteral("Server name or address (TCP)."), QStringLiteral("name")},
        {QStringLiteral("port"), QStringLiteral("TCP port (3306)."), QStringLiteral("n"), QStringLiteral("3306")},
        {QStringLiteral("user"), QStringLiteral("Account (root)."), QStringLiteral("name")},
        {QStringLiteral("password"), QStringLiteral("Password of the account."), QStringLiteral("text")},
        {QStringLiteral("config"), QStringLiteral("Connect as a koneksi.ini says."), QStringLiteral("file")},
        {QStringLiteral("server-dir"), QStringLiteral("Run a private server in this folder and keep it."),
         QStringLiteral("dir")},
        {QStringLiteral("database"), QStringLiteral("Database name (%1).").arg(defaultDatabase), QStringLiteral("name"),
         defaultDatabase},
    });
}

// A config file supplies the base settings, and each option that is set then overrides its own
// field. On any failure it returns false with m_error filled and DM() left unconfigured.
bool BenchConnection::open(const QCommandLineParser &parser, Fallback fallback, bool durable)
{
    DbSettings s;
    if (parser.isSet(QStringLiteral("config"))) {
        const Config config = Config::load(parser.value(QStringLiteral("config")));
        if (!config.exists()) {
            m_error = QStringLiteral("%1 tidak ada").arg(parser.value(QStringLiteral("config")));
            // Nothing has been started yet, so returning here leaves no server or folder behind.
            return false;
        }
        s = config.database();
    }
    if (parser.isSet(QStringLiteral("socket")))
        s.socket = parser.value(QStringLiteral("socket"));
    if (parser.isSet(QStringLiteral("host"))) {
        s.host = parser.value(QStringLiteral("host"));
        // The port is taken only together with --host, so a lone --port has no effect.
        s.port = parser.value(QStringLiteral("port")).toInt();
    }
    if (parser.isSet(QStringLiteral("user")))
        s.user = parser.value(QStringLiteral("user"));
    if (parser.isSet(QStringLiteral("password")))
        s.password = parser.value(QStringLiteral("password"));
    // With a config file and no --database, the file's database name stands. Without a config
    // file, the default from addOptions is used.
    if (parser.isSet(QStringLiteral("database")) || !parser.isSet(QStringLiteral("config")))
        s.name = parser.value(QStringLiteral("database"));
    if (s.user.isEmpty())
        s.user = QStringLiteral("root");

    // DbSettings::usesSharedServer decides this. For a socket the description is its path,
    // otherwise host:port, e.g. "db1:3306".
    if (s.usesSharedServer()) {
        m_description = s.socket.isEmpty() ? QStringLiteral("%1:%2").arg(s.host).arg(s.port) : s.socket;
    } else {
        QString dir;
        // Folder precedence: --server-dir, then the program's default folder for ProgramServer,
        // then a new temporary folder.
        if (parser.isSet(QStringLiteral("server-dir"))) {
            dir = parser.value(QStringLiteral("server-dir"));
        } else if (fallback == Fallback::ProgramServer) {
            dir = PrivateServer::defaultBaseDir();
        } else {
            // The QTemporaryDir is kept in a member so the folder lives as long as this object and
            // goes with it.
            m_tempDir = std::make_unique<QTemporaryDir>();
            if (!m_tempDir->isValid()) {
                m_error = QStringLiteral("folder sementara tidak dapat dibuat");
                return false;
            }
            dir = m_tempDir->path();
        }
        m_server = std::make_unique<PrivateServer>(PrivateServer::Options{dir, durable});
        if (!m_server->start()) {
            m_error = m_server->error();
            return false;
        }
        // A private server is always reached over its own socket as root with no password,
        // whatever account options were given.
        s.socket = m_server->socketPath();
        s.user = QStringLiteral("root");
        s.password.clear();
        m_description = QStringLiteral("private server in %1%2").arg(dir, durable ? QString() : QStringLiteral(" (not durable)"));
    }
    m_settings = s;
    // This only configures DM(); start does the connecting, possibly after the database has been
    // dropped.
    DM().configure(s);
    return true;
}

bool BenchConnection::start(const QCommandLineParser &parser, Fallback fallback, bool durable, bool fresh)
{
    QString failure;
    // Short-circuit order matters: the drop runs only after open succeeded, and the connect only
    // after both. The first failing step's message is the one printed.
    if (!open(parser, fallback, durable) || (fresh && !dropDatabase()))
        failure = m_error;
    else if (!DM().connectDatabase())
        failure = DM().lastError();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return false;
    }
    std::printf("database %s on %s\n", qPrintable(m_settings.name), qPrintable(m_description));
    return true;
}

BenchConnection::~BenchConnection()
{
    // The disconnect comes before the release, so the connection does not outlive its server
    // handle.
    DM().disconnectDatabase();
    if (m_server)
        m_server->release();   // the data stays; the process too while a running TARVIK uses it
}

bool BenchConnection::dropDatabase()
{
    // DM() is closed first so its own session does not hold the database while it is being
    // dropped.
    DM().disconnectDatabase();
    // The inner block destroys the admin QSqlDatabase handle before removeDatabase. Qt expects no
    // live handle to a connection when it is removed.
    bool ok;
    {
        // A separate connection under its own name and with no database selected, so it can log in
        // even when the benchmark database is missing.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench-admin"));
        if (!m_settings.socket.isEmpty()) {
            admin.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + m_settings.socket);
        } else {
            admin.setHostName(m_settings.host);
            admin.setPort(m_settings.port);
        }
        admin.setUserName(m_settings.user);
        admin.setPassword(m_settings.password);
        ok = admin.open();
        if (ok) {
            QSqlQuery q(admin);
            // Backquotes in the name are doubled so the identifier stays quoted, e.g. a`b becomes
            // `a``b`.
            const QString name = QString(m_settings.name).replace(QLatin1Char('`'), QStringLiteral("``"));
            ok = q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
            if (!ok)
                m_error = q.lastError().text();
        } else {
            m_error = admin.lastError().text();
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
    return ok;
}
