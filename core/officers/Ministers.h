#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataModule;

// The congregation's pastors, vicars and practicum students: three master lists kept the
// same way, each under an officer number the user types (no format, no generated number).
// A Kind holds what differs between them as data; one set of functions serves all three.
namespace Ministers {

// A statement parameter and the column whose value it carries.
struct Parameter
{
    QString name;     // without the colon
    QString column;
};

struct Kind
{
    QString table;                  // pendeta, vikaris, mhs_praktek
    QString key;                    // nip, niv, nim
    QString numberLabel;            // NIP, NIV, NIM (the refusal of an empty number)
    QString nameColumn;             // nama_pdt, nama_vik, nama
    QString insert;                 // the whole statement; :ni the number, :fo the photo, :un the user
    QString update;                 // without its "where <key>=:ni" line
    QList<Parameter> parameters;    // every other parameter; one not in a statement is not bound
    QStringList dateColumns;        // bound as dates; every other column as text
    QStringList statuses;           // sts_aktif, in the order the window offers them
    QStringList offices;            // jabatan (pastors only)
};

const Kind &pastors();
const Kind &vicars();
const Kind &students();

inline const QString kActive = QStringLiteral("Aktif");

// One row: the number and the other columns by name (what the kind's parameters name).
struct Minister
{
    QString number;
    QHash<QString, QVariant> columns;
    QByteArray photo;                // JPEG; empty: the default photo is stored
};

enum class Saved { Created, Updated };

// False for an empty number.
bool exists(DataModule &dm, const Kind &kind, const QString &number);

// Inserts a new number, or overwrites every column of the stored row (photo included)
// but the number. Refused: an empty number. One transaction under the number's lock.
Saved save(DataModule &dm, const Kind &kind, const Minister &minister);

void remove(DataModule &dm, const Kind &kind, const QString &number);

}
