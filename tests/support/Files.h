// Files a test puts in place or looks into.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Files {

// A file holding `bytes`, replacing one of the same name; false when it could not be written.
inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file's bytes; empty when it is not there.
inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}
