#pragma once

#include "core/StagedLines.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class DataModule;

// Church property lent to a member, pastor, vicar or practicum student on a numbered form
// ("NNNNN/DDMMYYYY/PBA", the day of its first save, one sequence whatever the day, first
// 10000). Each item line goes out ("PINJAM") or comes back ("KEMBALI"), so one item may
// have a line of each; a line is keyed by status and item. A form saved as complete
// ("Ya") is closed for editing. The lines are staged on the connection (StagedLines)
// while the form is edited.
namespace Lending {

inline const QString kAuto = QStringLiteral("[Auto]");
inline const QString kMember = QStringLiteral("Jemaat");
inline const QString kPastor = QStringLiteral("Pendeta");
inline const QString kVicar = QStringLiteral("Vikaris");
inline const QString kStudent = QStringLiteral("Mahasiswa Praktek");
inline const QString kLent = QStringLiteral("PINJAM");
inline const QString kReturned = QStringLiteral("KEMBALI");
inline const QString kComplete = QStringLiteral("Ya");
inline const QString kIncomplete = QStringLiteral("Tidak");

const QStringList &borrowerKinds();   // "Jemaat", "Pendeta", "Vikaris", "Mahasiswa Praktek"
const QStringList &itemStatuses();    // "PINJAM", "KEMBALI"

const StagedLines::Lines &items();

struct Item
{
    QString status;            // sts_pinjam
    QString name;              // nama_barang
    QString quantity;          // "Qty." as typed: digits, empty reads 0
    QString lentCondition;     // kondisi_pinjam
    QString returnCondition;   // kondisi_kembali
};

// The form as the window holds it.
struct Form
{
    QString number;            // "[Auto]" for a new form
    QDate date;
    QString borrowerKind;      // sts_peminjam
    QString nij;
    QString name;              // stored in capitals
    QString purpose;           // keperluan
    QString sector;            // "SekPel" as shown; empty (an officer) is 0
    bool complete = false;     // "Kembali Lengkap ?"
};

struct Saved
{
    QString number;
    bool created = false;
};

// Empties the item lines and stages those stored under `number` ("[Auto]": none).
StagedLines::Staging stageStored(DataModule &dm, const QString &number);
// Stages an item line; the line of the same status and item gets the new quantity and
// conditions (true). Refused, nothing staged: no item name, a quantity that is no whole
// number.
bool stageItem(DataModule &dm, const Item &item);
void unstageItem(DataModule &dm, const QString &status, const QString &name);

// The stored form, borrower kind included, or none.
std::optional<Form> stored(DataModule &dm, const QString &number);

// Saves the form with the staged lines, one transaction: a number not stored is numbered
// from the series (today's date in it) and inserted, a stored one updated and its lines
// replaced. Refused, nothing written and no number used: lines lost to a reconnect since
// `staging`, no line.
Saved save(DataModule &dm, const Form &form, const StagedLines::Staging &staging);
// The form and its item lines, one transaction.
void remove(DataModule &dm, const QString &number);

}
