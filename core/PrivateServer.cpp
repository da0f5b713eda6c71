#include "core/PrivateServer.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// sun_path holds 108 bytes; stay well below.
constexpr int kMaxSocketPath = 100;
constexpr int kInitialiseTimeoutMs = 120000;
constexpr int kStopTimeoutMs = 35000;

void waitFor(int ms, const std::function<void()> &idle)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (idle)
            idle();
        QThread::msleep(10);
    }
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A pid file may outlive its server and the number be given to another process, even to
// the server of another folder.
bool isServerOf(qint64 pid, const QString &dataDir)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!PrivateServer::isProcessAlive(pid) || !cmdline.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> args = cmdline.readAll().split('\0');
    return args.first().contains("mariadbd") && args.contains(QFile::encodeName(QStringLiteral("--datadir=") + dataDir));
}

// A flock on a file of the server folder, polled so the caller's window stays alive. The
// kernel drops it when the holder dies, crash included; O_CLOEXEC keeps it out of the
// server and the other programs started meanwhile. Returns the descriptor, or -1 with `why`.
int takeLock(const QString &path, int operation, int waitMs, const std::function<void()> &idle, QString *why)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *why = QStringLiteral("Berkas kunci %1 tidak dapat dibuka: %2").arg(path, systemError(errno));
        return -1;
    }
    QDeadlineTimer deadline(waitMs);
    while (::flock(fd, operation | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            *why = QStringLiteral("Berkas kunci %1 tidak dapat dikunci: %2").arg(path, systemError(error));
            ::close(fd);
            return -1;
        }
        if (deadline.hasExpired()) {
            *why = QStringLiteral("Salinan TARVIK lain sedang menyiapkan atau menghentikan server database "
                                  "(kunci %1) dan belum selesai. Coba lagi sebentar lagi.").arg(path);
            ::close(fd);
            return -1;
        }
        waitFor(20, idle);
    }
    return fd;
}

// Closing the descriptor drops the lock.
struct HeldLock
{
    int fd;
    ~HeldLock()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Why `path` is not a folder only this account can enter; empty when it is one.
QString notPrivate(const QString &path, bool followLink)
{
    struct stat st = {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        return systemError(errno);
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("bukan folder");
    if (st.st_uid != ::getuid())
        return QStringLiteral("bukan milik akun ini");
    if ((st.st_mode & 0777) != 0700)
        return QStringLiteral("izinnya %1, harus 0700").arg(uint(st.st_mode & 0777), 4, 8, QLatin1Char('0'));
    return {};
}

}

PrivateServer::PrivateServer(Options options) : m_options(std::move(options))
{
    m_options.baseDir = QDir(m_options.baseDir).absolutePath();
    m_socket = filePath(QStringLiteral("mysql.sock"));
    if (QFile::encodeName(m_socket).size() > kMaxSocketPath) {
        // A folder of its own, named by account and server folder; always under /tmp (not
        // $TMPDIR), so that every copy of the program finds the same socket.
        const QByteArray tag = QCryptographicHash::hash(m_options.baseDir.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
        m_socketDir = QStringLiteral("/tmp/tarvik-%1-%2").arg(::getuid()).arg(QString::fromLatin1(tag));
        m_socket = m_socketDir + QStringLiteral("/mysql.sock");
    }
}

PrivateServer::~PrivateServer()
{
    release();
}

QString PrivateServer::defaultBaseDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("mariadb"));
}

// A finished server may linger as a zombie until its (adoptive) parent reaps it: that
// counts as gone.
bool PrivateServer::isProcessAlive(qint64 pid)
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

QString PrivateServer::filePath(const QString &name) const { return QDir(m_options.baseDir).filePath(name); }
QString PrivateServer::dataDir() const { return filePath(QStringLiteral("data")); }
QString PrivateServer::logPath() const { return filePath(QStringLiteral("mariadb.log")); }
QString PrivateServer::tempDir() const { return filePath(QStringLiteral("tmp")); }

QStringList PrivateServer::serverOptions(const QString &dataDir) const
{
    QStringList opts{QStringLiteral("--no-defaults"),
                     QStringLiteral("--datadir=") + dataDir,
                     QStringLiteral("--lower-case-table-names=1"),
                     QStringLiteral("--character-set-server=utf8mb4"),
                     QStringLiteral("--collation-server=utf8mb4_unicode_ci"),
                     QStringLiteral("--innodb-log-file-size=16M"),
                     QStringLiteral("--innodb-buffer-pool-size=128M"),
                     QStringLiteral("--innodb-buffer-pool-dump-at-shutdown=0"),
                     QStringLiteral("--innodb-buffer-pool-load-at-startup=0"),
                     QStringLiteral("--skip-name-resolve"),
                     // Its temporary files in a folder of its own: their names hold the server's
                     // pid, and another server on this machine may have the same one.
                     QStringLiteral("--tmpdir=") + tempDir(),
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
    // What the server said first: it is what the reader is after.
    QString detail;
    if (!output.trimmed().isEmpty())
        detail += QStringLiteral("Keluaran:\n") + output.trimmed().right(2000) + QStringLiteral("\n\n");
    if (!program.isEmpty())
        detail += QStringLiteral("Program: %1 %2\n").arg(program, args.join(QLatin1Char(' ')));
    detail += QStringLiteral("Log server: ") + logPath();
    m_errorSummary = what;
    m_errorDetail = detail;
    m_error = what + QLatin1Char('\n') + detail;
    return false;
}

// Something accepts connections on the socket.
bool PrivateServer::answers() const
{
    const QByteArray path = QFile::encodeName(m_socket);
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

qint64 PrivateServer::serverPid() const
{
    QFile pidFile(filePath(QStringLiteral("mariadbd.pid")));
    if (!pidFile.open(QIODevice::ReadOnly))
        return 0;
    const qint64 pid = pidFile.readAll().trimmed().toLongLong();
    return isServerOf(pid, dataDir()) ? pid : 0;
}

bool PrivateServer::isRunning() const
{
    return serverPid() > 0 && answers();
}

// The server's root account has no password: whoever reaches the socket has the data. Its
// folder must be one only this account can enter, also one that someone else made first.
bool PrivateServer::socketFolderIsPrivate()
{
    if (m_socketDir.isEmpty()) {
        const QString why = notPrivate(m_options.baseDir, true);
        if (why.isEmpty())
            return true;
        return fail(QStringLiteral("Folder server database %1 tidak aman (%2): akun lain dapat membuka database "
                                   "lewat soketnya. Jadikan folder itu milik akun ini dengan izin 0700, lalu "
                                   "jalankan TARVIK lagi.").arg(m_options.baseDir, why));
    }
    const QByteArray name = QFile::encodeName(m_socketDir);
    if (::mkdir(name.constData(), 0700) == 0)
        ::chmod(name.constData(), 0700);   // just made by us: the umask may have taken the owner's rights
    const QString why = notPrivate(m_socketDir, false);
    if (why.isEmpty())
        return true;
    return fail(QStringLiteral("Folder soket %1 tidak aman (%2): akun lain dapat membuka database lewat soket di "
                               "dalamnya. Hapus folder itu, lalu jalankan TARVIK lagi.").arg(m_socketDir, why));
}

int PrivateServer::lockStart(const std::function<void()> &idle)
{
    QString why;
    // Another copy may be initialising, starting or stopping the server meanwhile.
    const int fd = takeLock(filePath(QStringLiteral("start.lock")), LOCK_EX,
                            kInitialiseTimeoutMs + m_options.startTimeoutMs + kStopTimeoutMs, idle, &why);
    if (fd < 0)
        fail(why);
    return fd;
}

bool PrivateServer::initialise(const std::function<void()> &idle)
{
    const QString data = dataDir();
    const QFileInfo info(data);
    // A data folder kept elsewhere through a link is filled where it is.
    const QString target = info.isSymLink() ? info.canonicalFilePath() : data;
    const QDir::Filters everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    if (target.isEmpty())
        return fail(QStringLiteral("Folder data %1 menunjuk ke folder yang tidak ada.").arg(data));
    if (QFileInfo::exists(target) && (!QFileInfo(target).isDir() || !QDir(target).isEmpty(everything)))
        return fail(QStringLiteral("Folder data %1 tidak kosong, tetapi bukan database server TARVIK (tidak ada "
                                   "folder mysql di dalamnya). TARVIK tidak menyiapkan database di atas berkas "
                                   "lain: pindahkan isinya ke tempat lain, lalu jalankan TARVIK lagi.").arg(data));

    const QString installer = findProgram(QStringLiteral("mariadb-install-db"));
    if (installer.isEmpty())
        return fail(QStringLiteral("mariadb-install-db tidak ditemukan. Pasang paket mariadb-server-core."),
                    QStringLiteral("mariadb-install-db"), serverOptions(data));

    // Made in a fresh folder beside it and moved into place only when complete: a failed or
    // interrupted run leaves no half-made data folder behind, and removes nothing but its own.
    QTemporaryDir fresh(target + QStringLiteral(".init-XXXXXX"));
    if (!fresh.isValid())
        return fail(QStringLiteral("Folder %1 tidak dapat dibuat: %2").arg(target + QStringLiteral(".init-*"), fresh.errorString()));
    QStringList args = serverOptions(fresh.path());
    // --force: the installer otherwise refuses a computer that cannot look up its own name or
    // "localhost" (no /etc/hosts). The server resolves no names (--skip-name-resolve) and
    // root comes through the socket, so it needs neither.
    args << QStringLiteral("--auth-root-authentication-method=normal") << QStringLiteral("--skip-test-db")
         << QStringLiteral("--force");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(installer, args);
    QDeadlineTimer deadline(kInitialiseTimeoutMs);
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
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail(QStringLiteral("Inisialisasi database gagal."), installer, args, QString::fromLocal8Bit(p.readAll()));
    // Replaces an empty folder only; one that got files meanwhile stays as it is.
    if (::rename(QFile::encodeName(fresh.path()).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(QStringLiteral("Database baru tidak dapat dipindahkan ke %1: %2").arg(target, systemError(errno)));
    fresh.setAutoRemove(false);
    return true;
}

// Under the start lock: uses the folder's running server, or starts one.
bool PrivateServer::bringUp(const std::function<void()> &idle, bool mayInitialise, bool *launched)
{
    *launched = false;
    if (!socketFolderIsPrivate())
        return false;

    // One that does not answer yet may be recovering after a crash: a second server on the
    // same data would only fail on its locks.
    if (const qint64 pid = serverPid()) {
        QDeadlineTimer deadline(m_options.startTimeoutMs);
        while (!answers() && isServerOf(pid, dataDir()) && !deadline.hasExpired())
            waitFor(50, idle);
        if (answers())
            return true;
        if (isServerOf(pid, dataDir()))
            return fail(QStringLiteral("Server database (pid %1) tidak menjawab dalam %2 detik.")
                            .arg(pid).arg(m_options.startTimeoutMs / 1000));
    }

    // Stale pid file or socket of a server that died: clear them.
    const QString pidFile = filePath(QStringLiteral("mariadbd.pid"));
    QFile::remove(pidFile);
    QFile::remove(m_socket);

    if (!QFileInfo::exists(QDir(dataDir()).filePath(QStringLiteral("mysql")))) {
        // Mid-session a vanished data folder is not replaced by an empty one.
        if (!mayInitialise)
            return fail(QStringLiteral("Folder data %1 tidak lagi berisi database server TARVIK.").arg(dataDir()));
        if (!initialise(idle))
            return false;
    }

    const QString server = findProgram(QStringLiteral("mariadbd"));
    QStringList args = serverOptions(dataDir());
    args << QStringLiteral("--skip-networking") << QStringLiteral("--socket=") + m_socket
         << QStringLiteral("--pid-file=") + pidFile << QStringLiteral("--log-error=") + logPath();
    if (server.isEmpty())
        return fail(QStringLiteral("mariadbd tidak ditemukan. Pasang paket mariadb-server-core."),
                    QStringLiteral("mariadbd"), args);

    // Detached: the server outlives a crash of the program and is adopted at its next start.
    QProcess launcher;
    launcher.setProgram(server);
    launcher.setArguments(args);
    launcher.setStandardInputFile(QProcess::nullDevice());
    launcher.setStandardOutputFile(QProcess::nullDevice());
    launcher.setStandardErrorFile(filePath(QStringLiteral("mariadbd.stderr")));
    qint64 pid = 0;
    if (!launcher.startDetached(&pid))
        return fail(QStringLiteral("mariadbd tidak dapat dijalankan."), server, args);

    QDeadlineTimer deadline(m_options.startTimeoutMs);
    while (!deadline.hasExpired()) {
        // The socket may accept before the pid file is written: up means both, or a
        // revive right after would take the late pid file for a new server.
        if (answers() && serverPid() > 0) {
            *launched = true;
            return true;
        }
        if (!isProcessAlive(pid)) {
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

bool PrivateServer::start(const std::function<void()> &idle)
{
    m_error.clear();
    m_errorSummary.clear();
    m_errorDetail.clear();
    QDir().mkpath(m_options.baseDir);
    QFile::setPermissions(m_options.baseDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(tempDir());
    HeldLock startLock{lockStart(idle)};
    if (startLock.fd < 0)
        return false;
    if (m_userLock < 0) {
        QString why;
        // Held exclusively only by an ending copy, under the start lock we hold: free at once.
        m_userLock = takeLock(filePath(QStringLiteral("users.lock")), LOCK_SH, 5000, idle, &why);
        if (m_userLock < 0)
            return fail(why);
    }
    bool launched = false;
    if (bringUp(idle, true, &launched)) {
        m_pid = serverPid();
        return true;
    }
    detach();
    return false;
}

void PrivateServer::release(const std::function<void()> &idle)
{
    if (m_userLock < 0)
        return;
    HeldLock startLock{lockStart(idle)};
    detach();
    // Without the start lock (another copy busy with the server for minutes) the server
    // stays up; the next copy that ends last stops it.
    if (startLock.fd < 0)
        return;
    QString why;
    HeldLock noOtherUser{takeLock(filePath(QStringLiteral("users.lock")), LOCK_EX, 0, {}, &why)};
    if (noOtherUser.fd >= 0)
        stopLocked(idle);
}

void PrivateServer::detach()
{
    if (m_userLock >= 0)
        ::close(m_userLock);
    m_userLock = -1;
}

bool PrivateServer::revive(QString *notice)
{
    notice->clear();
    if (m_userLock < 0)
        return false;
    m_error.clear();
    m_errorSummary.clear();
    m_errorDetail.clear();
    const qint64 before = m_pid;
    HeldLock startLock{lockStart({})};
    bool launched = false;
    if (startLock.fd < 0 || !bringUp({}, false, &launched)) {
        *notice = m_error;
        return false;
    }
    m_pid = serverPid();
    // Another copy may have started it again first: it stopped under this session all the same.
    if (!launched && m_pid == before)
        return false;
    *notice = QStringLiteral("Server database TARVIK berhenti dan sudah dijalankan kembali. Periksa sisa ruang "
                             "disk. Simpan ulang data terakhir bila perlu.\n\nLog server: %1").arg(logPath());
    return true;
}

bool PrivateServer::stop(const std::function<void()> &idle)
{
    m_error.clear();
    m_errorSummary.clear();
    m_errorDetail.clear();
    HeldLock startLock{lockStart(idle)};
    return startLock.fd >= 0 && stopLocked(idle);
}

bool PrivateServer::stopLocked(const std::function<void()> &idle)
{
    const qint64 pid = serverPid();
    if (pid <= 0)
        return true;
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    QDeadlineTimer polite(30000);
    while (isProcessAlive(pid) && !polite.hasExpired())
        waitFor(20, idle);
    if (isProcessAlive(pid)) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        QDeadlineTimer hard(5000);
        while (isProcessAlive(pid) && !hard.hasExpired())
            waitFor(20, idle);
    }
    if (isProcessAlive(pid))
        return fail(QStringLiteral("Server database (pid %1) tidak berhenti.").arg(pid));
    return true;
}
