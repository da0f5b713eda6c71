/*
 * Downloads a program file with libcurl into a .part file next to the target, hashing each chunk
 * with libsodium's SHA-256 as it is written. fetch first refuses a missing address, an address
 * other than https or local http, and a checksum that is not 64 characters; only then does it set
 * up both libraries. onData and onProgress share one Transfer through curl's user pointers, and
 * the flags they set decide which reason fetch reports. Any failure removes the .part file, so
 * only a file that passed every check takes the target's name.
 */
#include "core/shell/ProgramUpdate.h"

#include "core/Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>
#include <curl/curl.h>
#include <sodium.h>

namespace ProgramUpdate {

namespace {

// Only "localhost" in any case, "::1" and dotted 127.a.b.c forms count; a name that merely
// resolves to this machine does not.
bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    static const QRegularExpression ipv4Loopback(QStringLiteral("^127(\\.\\d{1,3}){3}$"));
    return host == QLatin1String("::1") || ipv4Loopback.match(host).hasMatch();
}

// Whether the address may be fetched: https anywhere, http only to this machine.
QString refusedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("alamat update \"%1\" tidak dapat dibaca").arg(url.toString());
    if (url.scheme() == QLatin1String("https") || (url.scheme() == QLatin1String("http") && isLoopback(url.host())))
        return {};
    return QStringLiteral("alamat update harus https (%1)").arg(url.toString());
}

// State shared by onData and onProgress for one transfer. It lives on fetch's stack and must
// outlive curl_easy_perform.
struct Transfer
{
    QFile *file = nullptr;
    crypto_hash_sha256_state hash;
    qint64 written = 0;
    qint64 maxBytes = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    const std::function<bool(qint64, qint64)> *progress = nullptr;
};

// The cap is checked before writing, so the file never grows past maxBytes even when the server
// sent no length. Returning 0 differs from size*count, which curl treats as a write error and so
// ends the transfer; the flags tell fetch which reason applied. Only bytes that were written are
// hashed, so the digest is that of the file on disk.
size_t onData(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const qint64 n = qint64(size * count);
    if (t->written + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;   // stops the transfer
    }
    if (t->file->write(data, n) != n) {
        t->writeFailed = true;
        return 0;
    }
    crypto_hash_sha256_update(&t->hash, reinterpret_cast<const unsigned char *>(data), quint64(n));
    t->written += n;
    return size_t(n);
}

// curl passes the download total before the bytes so far, and the total is 0 while unknown; the
// callback receives them as (done, total). A non-zero return makes curl stop with
// CURLE_ABORTED_BY_CALLBACK, and an empty std::function never stops the transfer.
int onProgress(void *user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(user);
    return *t->progress && !(*t->progress)(qint64(done), qint64(total)) ? 1 : 0;
}

// Finalizing consumes the state, so this runs once per transfer. The 32 digest bytes become 64
// lower-case hex characters, the form that configured and fetch compare against.
QString hexDigest(crypto_hash_sha256_state &state)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), sizeof digest).toHex());
}

}

QString defaultTarget()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("tarvik"));
}

Source configured(const Config &config)
{
    Source s;
    s.url = config.value(QStringLiteral("update/url")).trimmed();
    // The checksum is lower-cased because hexDigest produces lower-case hex and the comparison is
    // exact.
    s.sha256 = config.value(QStringLiteral("update/sha256")).trimmed().toLower();
    s.target = config.value(QStringLiteral("update/target")).trimmed();
    if (s.target.isEmpty())
        s.target = defaultTarget();
    return s;
}

Result fetch(const Source &source, const std::function<bool(qint64, qint64)> &progress)
{
    Result result;
    result.path = source.target;
    if (source.url.isEmpty()) {
        result.reason = QStringLiteral("alamat update belum diatur di koneksi.ini ([update] url)");
        return result;
    }
    if (const QString refused = refusedAddress(QUrl(source.url)); !refused.isEmpty()) {
        result.reason = refused;
        return result;
    }
    if (source.sha256.size() != 64) {
        result.reason = QStringLiteral("checksum SHA-256 file update belum diatur di koneksi.ini ([update] sha256)");
        return result;
    }
    // sodium_init returns 1 when the library is already initialized, so only a negative result
    // means failure.
    if (sodium_init() < 0) {
        result.reason = QStringLiteral("pustaka libsodium tidak dapat dipakai");
        return result;
    }

    // The static runs curl_global_init once per process, even when fetches run on several threads;
    // a failure stays for the rest of the process.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!curlReady) {
        result.reason = QStringLiteral("pustaka libcurl tidak dapat dipakai");
        return result;
    }

    // The .part file sits in the target's folder so the final rename stays within one folder.
    // Truncate discards anything left from an earlier attempt.
    const QString part = source.target + QStringLiteral(".part");
    QDir().mkpath(QFileInfo(source.target).absolutePath());
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.reason = QStringLiteral("%1 tidak dapat ditulis (%2)").arg(part, file.errorString());
        return result;
    }
    Transfer t;
    t.file = &file;
    t.maxBytes = source.maxBytes;
    t.progress = &progress;
    crypto_hash_sha256_init(&t.hash);

    CURL *curl = curl_easy_init();
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray url = source.url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");   // never down to plain http
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(source.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(source.maxBytes));
    // fetch runs away from the window's thread, so curl is told to avoid signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    file.close();

    // The flags are tested before the curl code because onData's refusal also ends the transfer
    // with a write error, which would otherwise be reported as a bare curl message.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        result.reason = QStringLiteral("file update lebih besar dari %1 MB").arg(source.maxBytes / (1024 * 1024));
    else if (t.writeFailed)
        result.reason = QStringLiteral("%1 tidak dapat ditulis (%2)").arg(part, file.errorString());
    else if (code == CURLE_ABORTED_BY_CALLBACK)
        result.reason = QStringLiteral("update dibatalkan");
    else if (code != CURLE_OK)
        result.reason = QString::fromUtf8(*error ? error : curl_easy_strerror(code));
    else if (status != 200)
        result.reason = QStringLiteral("server menjawab HTTP %1").arg(status);
    else if (t.written == 0)
        result.reason = QStringLiteral("file update kosong");
    else if (const QString digest = hexDigest(t.hash); digest != source.sha256)
        result.reason = QStringLiteral("checksum SHA-256 file update tidak cocok (%1)").arg(digest);
    // Every reason discards the .part file, including a 404 page received in full and a mismatched
    // digest.
    if (!result.reason.isEmpty()) {
        QFile::remove(part);
        return result;
    }

    // Execute bits are added to the .part file before the rename, so the target never appears
    // without them.
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    // rename() replaces the target in one step: never a half-written program at that name
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(source.target).constData()) != 0) {
        result.reason = QStringLiteral("%1 tidak dapat diganti").arg(source.target);
        QFile::remove(part);
        return result;
    }
    result.ok = true;
    return result;
}

}
