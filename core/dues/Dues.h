#pragma once

#include "core/StagedLines.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class DataModule;

// Dues (MPUK) for the congregation's cemetery: one receipt per payment, one line per member
// with an amount, numbered "NNNNNNN/MPUK-DLV/<period>/DDMMYYYY" on its first save (one
// sequence across periods and days, first 1000000). A total of 0 marks a cancelled receipt,
// whose note says why. The lines are staged on the connection (StagedLines) while the
// receipt is edited, keyed by the member's number.
namespace Dues {

inline const QString kAuto = QStringLiteral("[AUTO]");
inline const QString kDefaultAmount = QStringLiteral("50000");

// "2019-2020" up to the period that starts in `today`'s year.
QStringList periods(const QDate &today);
// The period that starts in `today`'s year, "2026-2027".
QString currentPeriod(const QDate &today);

// A whole amount of rupiah in Indonesian words ("seratus lima puluh ribu"); 0 gives an
// empty text. Amounts below 10^15.
QString amountInWords(qint64 amount);

const StagedLines::Lines &lines();

// Empties the lines and stages those stored under `number` ("[AUTO]": none), whether or not
// the member still has a row.
StagedLines::Staging stageStored(DataModule &dm, const QString &number);
// A member with the amount as typed (digits); a member staged already gets the new amount
// (true). Refused, nothing staged: no member ("Maaf...NIJ dan Nama tidak boleh kosong"),
// an amount that is none.
bool stageMember(DataModule &dm, const QString &nij, const QString &amount);
// Every living member of `nij`'s family not staged yet, with the amount; returns how many
// were added. Refused as stageMember.
int stageFamily(DataModule &dm, const QString &nij, const QString &amount);
void unstageMember(DataModule &dm, const QString &nij);
double stagedTotal(DataModule &dm);

struct Receipt
{
    QString number;                 // "[AUTO]" for a new receipt
    QString period;
    QDate paid;                     // tgl_bayar
    std::optional<QString> note;    // unset: a stored receipt keeps its note
};

struct Saved
{
    QString number;
    bool created = false;
};

// Saves the receipt with the staged lines, one transaction: a number not stored is
// numbered from the series (today's date in it) and inserted, a stored one updated and its
// lines replaced; the total is the sum of the lines. Refused, nothing written and no
// number used: lines lost to a reconnect since `staging`, no line, a period not offered.
Saved save(DataModule &dm, const Receipt &receipt, const StagedLines::Staging &staging);
// The receipt and its lines, one transaction.
void remove(DataModule &dm, const QString &number);
// The stored note of a receipt (empty: none, or no such receipt).
QString note(DataModule &dm, const QString &number);

}
