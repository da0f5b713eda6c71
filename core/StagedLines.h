#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataModule;

// The lines of a record (duty lines, meetings, a transfer's followers...) while its window
// edits them. They are staged in a scratch table (a TEMPORARY table of the connection):
// loading a record copies its stored lines there, the window adds, replaces and removes
// lines there, and the record's save writes them back under the record's key in its own
// transaction. A reconnect empties the scratch tables; a save then refuses (checkStaging)
// rather than write an empty set over the stored lines.
namespace StagedLines {

// A column the user types a number into, named as the window labels it (the refusal of a
// text that is not a number).
struct NumberColumn
{
    QString column;
    QString label;
};

struct Lines
{
    QString table;                 // ibadah_minggu_detail
    QString scratch;               // ibadah_minggu_detail_temp
    QString recordColumn = QStringLiteral("kode");   // the record's key in `table`
    QStringList key;               // a line's key within the record: petugas
    QStringList values;            // the line's other columns: nimp, urut
    QStringList notReloaded;       // values not copied back when a stored record is staged
    QString sequence;              // numbered on adding (staged lines + 1), never renumbered; empty: none
    QString order;                 // the column keeping the order lines were staged in; empty: none
    QStringList required;          // a line missing one of these is refused with `incomplete`
    QString incomplete;
    QList<NumberColumn> amounts;       // a line's typed amounts and whole numbers
    QList<NumberColumn> wholeNumbers;
    QHash<QString, QString> totals;    // header column := the sum of this line column
    QString none;                  // the refusal of a save with no line
    QString what;                  // "daftar petugas": named when a reconnect lost them
    QString refill;                // "isi ulang petugasnya"
    QString reopen;                // how a stored record is opened again: "data ibadah ini"
};

// A line by column: its key and values as the window holds them (amounts and whole
// numbers as typed).
using Line = QHash<QString, QVariant>;

// The staged lines of one window on its connection. `serial` is the connection's
// (DataModule::connectionSerial) when they were staged: after a reconnect they are gone.
// A window takes it from stageStored, for a new record too; a default one (-1) belongs to
// no connection, and a save refuses it.
struct Staging
{
    int serial = -1;
};

// The typed numbers as bound, or the refusal of the first that is none. Digits only, an
// amount with at most two decimals after a comma or a dot; blanks, signs and thousands
// separators are refused rather than guessed at.
struct Numbers
{
    QHash<QString, QVariant> values;   // by column
    QString refusal;
};
Numbers numbers(const QList<NumberColumn> &amounts, const QList<NumberColumn> &wholeNumbers,
                const QHash<QString, QVariant> &columns);

// Empties the scratch table and copies every stored line of `record` into it, in the
// order they were stored; an empty record key leaves it empty. One transaction.
Staging stageStored(DataModule &dm, const Lines &lines, const QString &record);
// The staging of what the scratch table holds now. Only for a window that has shown the
// user the lines as a reconnect left them (after the save refused): what is staged from
// then on is saved, and the lines lost are gone from the record.
Staging stagedNow(DataModule &dm, const Lines &lines);
// Stages a line; a line staged already under its key gets the new values. True when it
// replaced. A new line's sequence (if numbered) is the number of staged lines plus one.
// Refused, nothing staged: a required column empty, an amount or whole number that is none.
bool stage(DataModule &dm, const Lines &lines, const Line &line);
// Removes the staged line with the key of `key` (its key columns only are read).
void unstage(DataModule &dm, const Lines &lines, const Line &key);
int count(DataModule &dm, const Lines &lines);
// The totals over the staged lines, by header column (0 for no line).
QHash<QString, double> totals(DataModule &dm, const Lines &lines);

// Inside a save's transaction, before anything is written: refuses staged lines lost to a
// reconnect since `staging` (`stored`: the record is a stored one), and no staged line
// when `required`.
void checkStaging(DataModule &dm, const Lines &lines, const Staging &staging, bool stored, bool required = true);
// Inside a save's transaction: the record's stored lines replaced by the staged ones, in
// the order of `orderBy` (columns; empty: the lines' own order). The scratch table stays.
void store(DataModule &dm, const Lines &lines, const QString &record, const QString &orderBy = {});
// The record's stored lines deleted (inside the caller's transaction).
void removeStored(DataModule &dm, const Lines &lines, const QString &record);

}
