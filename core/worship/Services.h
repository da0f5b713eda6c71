#pragma once

#include "core/StagedLines.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataModule;

// The service records (Sunday, sector, PELKAT, thanksgiving, church holiday): one set of
// rules over a Kind that holds what differs between them as data. A record is numbered
// "<prefix>-DDMMYYYY-<five digits>" on its first save (the day of saving, one sequence per
// kind), saved or changed with its duty lines in one transaction, and deleted with them.
//
// Duty lines are staged in the kind's scratch table (a TEMPORARY table of the connection)
// while the record is edited: loading a record copies every stored line there, the window
// adds, replaces and removes lines there, and the save writes them back in the order the
// window shows. A reconnect empties the scratch tables; the save then refuses rather than
// write an empty set over the stored lines (see Staging).
namespace Services {

// A statement parameter and the column whose value it carries.
struct Parameter
{
    QString name;     // without the colon
    QString column;
};

using NumberColumn = StagedLines::NumberColumn;
// The lines of a kind that has them: Sunday and holiday duty lines (slot, council number,
// sequence), PELKAT meetings (region, place, class and what was held there).
using Lines = StagedLines::Lines;
using Line = StagedLines::Line;
using Staging = StagedLines::Staging;

struct Kind
{
    QString table;                     // ibadah_minggu (key kode)
    QString prefix;                    // IM
    QString insert;                    // the whole statement; :ko the code, :un the user
    QString update;                    // without its "where kode=:ko" line
    QList<Parameter> parameters;       // every other parameter; one not in a statement is not bound
    QStringList dateColumns;           // bound as dates
    QStringList timeColumns;           // bound as times of day (a QTime, or "HH:mm[:ss]")
    QList<NumberColumn> amounts;       // decimal amounts, from text ("" is not a number)
    QList<NumberColumn> wholeNumbers;  // whole numbers, from text
    Lines lines;                       // empty table: the kind has none
    QString name;                      // "Ibadah Minggu": its messages
    bool linesRequired = true;         // a save with no staged line is refused
};

// Sunday services. The venue goes in as its code ("SRK", "BKL"): the first three
// characters of the window's entry.
const Kind &sunday();
// Church-holiday services: as Sunday with the preacher's kind in sts_pf and number in pf,
// the holiday in judul_ibadah, no sermon theme, no other bags. A service may be saved with
// no council member on duty (it then has no line).
const Kind &holiday();

inline const QString kAuto = QStringLiteral("[Auto]");

// judul_ibadah of the church-holiday services: the holidays through the church year.
const QStringList &holidays();

// Sector services (one house service of a service sector) and thanksgiving services: one
// row each, no lines. The sector record keeps the host's number in tuan_rumah, the
// thanksgiving record the host's kind there and the number in nij.
const Kind &sector();
const Kind &thanksgiving();
// PELKAT service days: one meeting line per region, place and class; the header's
// total_kolekte and total_syukur are the sums over the lines saved with it.
const Kind &pelkat();

// The service sectors "1" ... "10".
const QStringList &sectors();
// judul_ibadah of a thanksgiving service: the occasion.
const QStringList &occasions();
// A PELKAT meeting's region, place, and the classes of a group ("PA": "TK" ...).
const QStringList &regions();
const QStringList &places();
QStringList classesOf(const QString &pelkat);

// The record as the window holds it: the code ("[Auto]" for a new one) and the other
// columns by name. Amounts and whole numbers are the texts typed: digits only, an amount
// with at most two decimals after a comma or a dot ("1500000", "1500000,50",
// "1500000.5"); no blanks, signs or thousands separators ("1.500.000" is refused, not
// read as a million and a half).
struct Record
{
    QString code;
    QHash<QString, QVariant> columns;
};

struct Saved
{
    QString code;
    bool created = false;
};

// In which order the window's duty list shows the staged lines, and so the order they
// are stored in: as entered (after adding), or by slot as text (after a removal: P1, P10,
// P11 ... P2).
enum class LineOrder { Entered, Slot };

// Empties the scratch table and copies every stored line of `code` into it, in the
// order they were stored, whether or not the council member still has a row (the lines
// are written back as they are); an empty or "[Auto]" code leaves the table empty. One
// transaction.
Staging stageStored(DataModule &dm, const Kind &kind, const QString &code);
// The staging of what the scratch table holds now. Only for a window that has shown the
// user the duty list as a reconnect left it (after the save refused): what is staged from
// then on is saved, and the lines lost are gone from the record.
Staging stagedNow(DataModule &dm, const Kind &kind);
// Stages a line; a line staged already under its key gets the new values. True when it
// replaced. A new line's sequence (kinds that number them) is the number of staged lines
// plus one. Refused, nothing staged: a required column empty (the kind's message), an
// amount or whole number that is not one.
bool stageLine(DataModule &dm, const Kind &kind, const Line &line);
// A council member for a duty slot (Sunday, holiday). Refused: no member ("NIMP tidak
// ditemukan").
bool stageLine(DataModule &dm, const Kind &kind, const QString &slot, const QString &nimp);
// Removes the staged line with the key of `key` (its key columns only are read).
void unstageLine(DataModule &dm, const Kind &kind, const Line &key);
void unstageLine(DataModule &dm, const Kind &kind, const QString &slot);
int stagedLineCount(DataModule &dm, const Kind &kind);
// The kind's totals over the staged lines, by header column (0 for no line).
QHash<QString, double> stagedTotals(DataModule &dm, const Kind &kind);

// Saves the record with the staged lines, one transaction: a code not stored (the new
// record's "[Auto]", or a record deleted meanwhile) is numbered from the kind's series
// and inserted; a stored one is updated and its lines replaced by the staged ones, the
// header's totals taken from them. The scratch table is left as it was. Refused, nothing
// written and no number used, in this order: staged lines lost to a reconnect since
// `staging`, no staged line where the kind requires one (the kind's message), an amount or
// whole number that is not one (the refusal names the field), a time that is none. A kind
// without lines skips the first two.
Saved save(DataModule &dm, const Kind &kind, const Record &record, const Staging &staging, LineOrder order);

// The record and its lines, one transaction.
void remove(DataModule &dm, const Kind &kind, const QString &code);

// Whether a stored record is realised: its first validation is filled (blanks are not).
bool isRealised(const QString &validation);

}
