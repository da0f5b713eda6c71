#include "core/PrivateServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// sun_path holds 108 bytes; stay well below.
constexpr int kMaxSocketPath = 100;

void waitFor(int ms, const std::function<void()> &idle)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (idle)
            idle();
        QThread::msleep(10);
    }
}

// A finished server may linger as a zombie until its (adoptive) parent reaps it: that
// counts as gone.
bool processAlive(qint64 pid)
{
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) != "Z";
}

// A pid file may outlive its server and the number be given to another process.
bool isServerProcess(qint64 pid)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return processAlive(pid) && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains("mariadbd");
}

}

PrivateServer::PrivateServer(Options options) : m_options(std::move(options))
{
    m_options.baseDir = QDir(m_options.baseDir).absolutePath();
    m_socket = QDir(m_options.baseDir).filePath(QStringLiteral("mysql.sock"));
    if (m_socket.toLocal8Bit().size() > kMaxSocketPath) {
        const QByteArray tag = QCryptographicHash::hash(m_options.baseDir.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
        m_socket = QDir::temp().filePath(QStringLiteral("tarvik-%1-%2.sock").arg(::getuid()).arg(QString::fromLatin1(tag)));
    }
}

QString PrivateServer::defaultBaseDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("mariadb"));
}

QString PrivateServer::findProgram(const QString &name) const
{
    if (!m_options.programDir.isEmpty())
        return QStandardPaths::findExecutable(name, {m_options.programDir});
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"),
                                                      QStringLiteral("/usr/bin")});
    return found;
}

QString PrivateServer::dataDir() const { return QDir(m_options.baseDir).filePath(QStringLiteral("data")); }
QString PrivateServer::logPath() const { return QDir(m_options.baseDir).filePath(QStringLiteral("mariadb.log")); }

QStringList PrivateServer::serverOptions() const
{
    QStringList opts{QStringLiteral("--no-defaults"),
                     QStringLiteral("--datadir=") + dataDir(),
                     QStringLiteral("--lower-case-table-names=1"),
                     QStringLiteral("--character-set-server=utf8mb4"),
                     QStringLiteral("--collation-server=utf8mb4_unicode_ci"),
                     QStringLiteral("--innodb-log-file-size=16M"),
                     QStringLiteral("--innodb-buffer-pool-size=128M"),
                     QStringLiteral("--innodb-buffer-pool-dump-at-shutdown=0"),
                     QStringLiteral("--innodb-buffer-pool-load-at-startup=0"),
                     QStringLiteral("--skip-name-resolve"),
                     // A photo travels in one packet: leave room for a camera's full-size JPEG.
                     QStringLiteral("--max-allowed-packet=64M"),
                     // The dashboard re-reads the same grouped counts every second; the
                     // server answers them from its cache until a member row changes.
                     QStringLiteral("--query-cache-type=1"),
                     QStringLiteral("--query-cache-size=16M")};
    if (!m_options.durable)
        opts << QStringLiteral("--innodb-flush-log-at-trx-commit=2") << QStringLiteral("--innodb-doublewrite=0");
    if (::getuid() == 0)
        opts.insert(1, QStringLiteral("--user=root"));
    return opts;
}

bool PrivateServer::fail(const QString &what, const QString &program, const QStringList &args, const QString &output)
{
    m_error = QStringLiteral("%1\nProgram: %2 %3").arg(what, program, args.join(QLatin1Char(' ')));
    if (!output.trimmed().isEmpty())
        m_error += QStringLiteral("\nKeluaran:\n") + output.trimmed().right(2000);
    m_error += QStringLiteral("\nLog server: ") + logPath();
    return false;
}

// Something accepts connections on the socket.
bool PrivateServer::answers() const
{
    const QByteArray path = m_socket.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= int(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return ok;
}

qint64 PrivateServer::runningPid() const
{
    QFile pidFile(QDir(m_options.baseDir).filePath(QStringLiteral("mariadbd.pid")));
    if (!pidFile.open(QIODevice::ReadOnly))
        return 0;
    const qint64 pid = pidFile.readAll().trimmed().toLongLong();
    return isServerProcess(pid) ? pid : 0;
}

bool PrivateServer::isRunning() const
{
    return runningPid() > 0 && answers();
}

bool PrivateServer::initialise(const std::function<void()> &idle)
{
    const QString installer = findProgram(QStringLiteral("mariadb-install-db"));
    QStringList args = serverOptions();
    args << QStringLiteral("--auth-root-authentication-method=normal") << QStringLiteral("--skip-test-db");
    if (installer.isEmpty())
        return fail(QStringLiteral("mariadb-install-db tidak ditemukan. Pasang paket mariadb-server."),
                    QStringLiteral("mariadb-install-db"), args);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(installer, args);
    QDeadlineTimer deadline(120000);
    while (!p.waitForFinished(50)) {
        if (p.state() == QProcess::NotRunning || deadline.hasExpired())
            break;
        if (idle)
            idle();
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return fail(QStringLiteral("Inisialisasi database tidak selesai."), installer, args);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QDir(dataDir()).removeRecursively();   // a half-made folder would be taken for a good one
        return fail(QStringLiteral("Inisialisasi database gagal."), installer, args,
                    QString::fromLocal8Bit(p.readAll()));
    }
    return true;
}

bool PrivateServer::start(const std::function<void()> &idle)
{
    m_error.clear();
    QDir().mkpath(m_options.baseDir);
    QFile::setPermissions(m_options.baseDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Which copy of the program uses the server: a live other one keeps it; a crashed
    // one left it to us.
    QFile owner(QDir(m_options.baseDir).filePath(QStringLiteral("owner.pid")));
    if (owner.open(QIODevice::ReadOnly)) {
        const qint64 ownerPid = owner.readAll().trimmed().toLongLong();
        owner.close();
        m_otherOwner = ownerPid != QCoreApplication::applicationPid() && processAlive(ownerPid);
    }
    if (!m_otherOwner && owner.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        owner.write(QByteArray::number(QCoreApplication::applicationPid()));
        owner.close();
    }

    if (runningPid() > 0 && answers())
        return true;   // left running on this folder by an earlier run: use it

    // Stale pid file or socket of a server that died: clear them.
    if (runningPid() == 0) {
        QFile::remove(QDir(m_options.baseDir).filePath(QStringLiteral("mariadbd.pid")));
        QFile::remove(m_socket);
    }

    if (!QFileInfo::exists(QDir(dataDir()).filePath(QStringLiteral("mysql")))) {
        if (!initialise(idle))
            return false;
    }

    const QString server = findProgram(QStringLiteral("mariadbd"));
    QStringList args = serverOptions();
    args << QStringLiteral("--skip-networking") << QStringLiteral("--socket=") + m_socket
         << QStringLiteral("--pid-file=") + QDir(m_options.baseDir).filePath(QStringLiteral("mariadbd.pid"))
         << QStringLiteral("--log-error=") + logPath();
    if (server.isEmpty())
        return fail(QStringLiteral("mariadbd tidak ditemukan. Pasang paket mariadb-server."),
                    QStringLiteral("mariadbd"), args);

    // Detached: the server outlives a crash of the program and is adopted at its next start.
    QProcess launcher;
    launcher.setProgram(server);
    launcher.setArguments(args);
    launcher.setStandardInputFile(QProcess::nullDevice());
    launcher.setStandardOutputFile(QProcess::nullDevice());
    launcher.setStandardErrorFile(QDir(m_options.baseDir).filePath(QStringLiteral("mariadbd.stderr")));
    qint64 pid = 0;
    if (!launcher.startDetached(&pid))
        return fail(QStringLiteral("mariadbd tidak dapat dijalankan."), server, args);

    QDeadlineTimer deadline(m_options.startTimeoutMs);
    while (!deadline.hasExpired()) {
        if (answers())
            return true;
        if (!processAlive(pid)) {
            QFile log(logPath());
            QString tail;
            if (log.open(QIODevice::ReadOnly))
                tail = QString::fromLocal8Bit(log.readAll()).right(2000);
            return fail(QStringLiteral("Server database berhenti saat dijalankan."), server, args, tail);
        }
        waitFor(50, idle);
    }
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    return fail(QStringLiteral("Server database tidak menjawab dalam %1 detik.").arg(m_options.startTimeoutMs / 1000),
                server, args);
}

void PrivateServer::stop()
{
    const qint64 pid = runningPid();
    if (pid <= 0)
        return;
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    QDeadlineTimer polite(30000);
    while (processAlive(pid) && !polite.hasExpired())
        QThread::msleep(20);
    if (processAlive(pid)) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        QDeadlineTimer hard(5000);
        while (processAlive(pid) && !hard.hasExpired())
            QThread::msleep(20);
    }
}
