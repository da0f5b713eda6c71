#pragma once

#include <QDateTime>

// "Today" for the whole program. Tests fix it so dates in numbers and rows are known.
namespace Clock {
QDateTime now();
QDate today();
void setFixed(const QDateTime &moment);   // an invalid moment returns to the real clock
}

// The day count zero: stored where a date does not apply, never NULL.
inline const QDate kZeroDate(1899, 12, 30);

namespace Dates {
inline const QString kFormat = QStringLiteral("dd/MM/yyyy");
QString toText(const QDate &date);      // "dd/MM/yyyy", empty for an invalid date
QDate fromText(const QString &text);    // strict dd/MM/yyyy (d/M/yyyy accepted); invalid otherwise
QString ddmmyyyy(const QDate &date);    // "DDMMYYYY" as used inside generated numbers
// The Indonesian name of month 1..12 ("Januari"), whatever the workstation's locale.
QString monthName(int month);
// An age as the congregation counts it: the whole days from `birth` to `now` divided by
// 365, the remainder dropped (towards zero, also for a birth after now); 0 for an
// unknown date.
int ageInYears(const QDate &birth, const QDateTime &now);
}
