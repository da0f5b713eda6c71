#pragma once

#include <QString>

// User passwords are kept as salted argon2id hashes (libsodium's crypto_pwhash_str).
// A stored value that is not a hash is a password from before hashing: it matches only
// the exact same text, and the login then replaces it by its hash.
namespace Password {

QString hash(const QString &plain);                       // throws std::runtime_error when out of memory
bool isHash(const QString &stored);
bool matches(const QString &stored, const QString &typed);

}
