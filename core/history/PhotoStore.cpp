/*
 * Recognises a photo reference, a fixed prefix followed by a 40-character hash, and turns it into
 * the photo's bytes by looking the hash up in foto_simpan; any other bytes are returned as they
 * are.
 */
#include "core/history/PhotoStore.h"

#include "core/Query.h"

namespace PhotoStore {

namespace {
const QByteArray kPrefix = QByteArrayLiteral("TARVIK-FOTO:");
constexpr int kHashLength = 40;
}

bool isReference(const QByteArray &bytes)
{
    return bytes.size() == kPrefix.size() + kHashLength && bytes.startsWith(kPrefix);
}

QByteArray resolve(DataModule &dm, const QByteArray &bytes)
{
    if (!isReference(bytes))
        return bytes;
    Query q(dm);
    q.add(QStringLiteral("select isi from foto_simpan where sha1=:sh"));
    q.bind(QStringLiteral("sh"), QString::fromLatin1(bytes.mid(kPrefix.size())));
    q.open();
    return q.bytes(QStringLiteral("isi"));
}

}
