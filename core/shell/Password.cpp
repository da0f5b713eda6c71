/*
 * Hashes and checks user passwords with libsodium's argon2id string format, initialising the
 * library once per process; a stored value that is not a hash falls back to an exact text
 * comparison.
 */
#include "core/shell/Password.h"

#include <sodium.h>
#include <stdexcept>

namespace {

void ensureSodium()
{
    // sodium_init runs only once; a failure is remembered and every later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium tidak dapat dipakai");
}

}

namespace Password {

QString hash(const QString &plain)
{
    ensureSodium();
    const QByteArray bytes = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Memori tidak cukup untuk mengamankan password");
    return QString::fromLatin1(out);
}

bool isHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool matches(const QString &stored, const QString &typed)
{
    // An empty plain stored value matches nothing, not even an empty typed password.
    if (!isHash(stored))
        return !stored.isEmpty() && stored == typed;
    ensureSodium();
    const QByteArray h = stored.toLatin1();
    const QByteArray t = typed.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), t.constData(), static_cast<unsigned long long>(t.size())) == 0;
}

}
