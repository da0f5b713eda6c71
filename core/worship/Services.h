#pragma once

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

// A column the user types a number into, named as the window labels it (the refusal of a
// text that is not a number).
struct NumberColumn
{
    QString column;
    QString label;
};

// The duty lines of a kind that has them (Sunday, holiday): slot, council number, sequence.
struct Lines
{
    QString table;        // ibadah_minggu_detail
    QString scratch;      // ibadah_minggu_detail_temp
};

struct Kind
{
    QString table;                     // ibadah_minggu
    QString prefix;                    // IM
    QString insert;                    // the whole statement; :ko the code, :un the user
    QString update;                    // without its "where kode=:ko" line
    QList<Parameter> parameters;       // every other parameter
    QStringList dateColumns;           // bound as dates
    QList<NumberColumn> amounts;       // decimal amounts, from text ("" is not a number)
    QList<NumberColumn> wholeNumbers;  // whole numbers, from text
    Lines lines;                       // empty table: the kind has none
    QString name;                      // "Ibadah Minggu": its messages
};

const Kind &sunday();

inline const QString kAuto = QStringLiteral("[Auto]");

// The record as the window holds it: the code ("[Auto]" for a new one) and the other
// columns by name. Amounts and whole numbers are the texts typed.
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

// The staged lines of one window on its connection. `serial` is the connection's
// (DataModule::connectionSerial) when they were staged: after a reconnect they are gone.
struct Staging
{
    int serial = -1;
};

// Empties the scratch table and copies every stored line of `code` into it, in the
// order they were stored; an empty or "[Auto]" code stages nothing.
Staging stageStored(DataModule &dm, const Kind &kind, const QString &code);
// Stages a council member for a slot; a slot staged already gets the new member. True
// when it replaced. The sequence of a new line is the number of staged lines plus one;
// lines are never renumbered.
bool stageLine(DataModule &dm, const Kind &kind, const QString &slot, const QString &nimp);
void unstageLine(DataModule &dm, const Kind &kind, const QString &slot);
int stagedLineCount(DataModule &dm, const Kind &kind);

// Saves the record with the staged lines, one transaction. A new record is numbered from
// the kind's series. Refused, nothing written and no number used: no staged line ("Maaf...
// Petugas Pelayanan masih kosong"), an amount or number that is not one, and staged lines
// lost to a reconnect since `staging`.
Saved save(DataModule &dm, const Kind &kind, const Record &record, const Staging &staging, LineOrder order);

// The record and its lines, one transaction.
void remove(DataModule &dm, const Kind &kind, const QString &code);

// Whether a stored record is realised: its first validation is filled.
bool isRealised(const QString &validation);

}
