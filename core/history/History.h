#pragma once

#include "core/StagedLines.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class DataModule;

// The history of the congregation's records.
//
// On MariaDB every table of congregation data keeps all versions of its rows (system
// versioning, schema/17_history.sql); reports and windows read the current rows as before. Who made a change is
// in `riwayat`: each save and deletion of a record with a history window notes itself there,
// in its own transaction. A MySQL server has no versioning: nothing is kept, and the user
// is told so once at login.
namespace History {

// The server keeps history: MariaDB (VERSION() names it).
bool serverKeepsHistory(const QString &serverVersion);
bool kept(DataModule &dm);
inline const QString kNotKeptNotice = QStringLiteral(
    "Server database ini (MySQL) tidak menyimpan riwayat perubahan data. Perubahan tetap disimpan, "
    "tetapi riwayatnya tidak dapat dilihat.");


// Taken over: the record as the old program's database held it when this one took it over
// (its first version, from the moment the table began to keep history).
enum class Action { Added, Changed, Deleted, TakenOver };
QString actionText(Action action);   // "Tambah", "Ubah", "Hapus", "Data awal"

// One save or deletion of a record, noted in `riwayat`. Made inside the transaction before
// the record's rows are written (it reads the server's clock: the record as it was is read
// as of then); done() once they are, in the same transaction.
class Change
{
public:
    explicit Change(DataModule &dm);
    void done(const QString &table, const QString &key, Action action);

private:
    DataModule &m_dm;
    QString m_began;
};

// Deletes the row of `table` whose `keyColumn` is `key`, noting who did (in the caller's
// transaction, or in one of its own); the rows deleted.
int deleteNoted(DataModule &dm, const QString &table, const QString &keyColumn, const QString &key);

// A record with a history window: its row in `table` keyed by `keyColumn`, and its staged
// lines, which are matched from one version to the next by their own key (they are deleted
// and written again at each save, under new ids).
struct Subject
{
    QString table;
    QString keyColumn;
    QList<StagedLines::Lines> lines;
};

struct FieldChange
{
    QString field;    // the column ("nama_dpn"), or "<lines> [key]" for a line ("daftar barang [PINJAM, Kursi]")
    QString before;   // empty: it was not there
    QString after;    // empty: it is gone
};

using Fields = QList<QPair<QString, QString>>;   // column, value as shown

struct Version
{
    QDateTime when;
    QString user;
    Action action = Action::Changed;
    QList<FieldChange> changes;
    Fields record;    // the record as it was after this change; before it, for a deletion
};

// The noted changes of the record, newest first. A deleted record's are found by its key.
QList<Version> versions(DataModule &dm, const Subject &subject, const QString &key);

// A photo column's reference is shown as this, not as the hash.
inline const QString kPhotoShown = QStringLiteral("(foto)");

}
