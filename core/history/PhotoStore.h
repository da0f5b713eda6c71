#pragma once

#include <QByteArray>

class DataModule;

// Photos are stored once each in `foto_simpan`; a row's photo column holds a reference to
// its photo there (the schema's triggers put it in place of the bytes on every write).
namespace PhotoStore {

bool isReference(const QByteArray &bytes);
// The photo's bytes: a reference read from the store (empty when the store lacks it),
// anything else as it is.
QByteArray resolve(DataModule &dm, const QByteArray &bytes);

}
