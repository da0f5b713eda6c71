#pragma once

#include <QDate>
#include <QString>

class DataModule;

// The council register (majelis): elders and deacons, one row per member per term, under a
// generated council number NIMP "MJ-" + five digits + "-1" (man) or "-2" (woman). The row
// also holds the member's validation PIN, kept as a salted hash.
namespace Council {

inline const QString kActive = QStringLiteral("Aktif");
inline const QString kEnded = QStringLiteral("Selesai");
inline const QString kElder = QStringLiteral("Pnt");
inline const QString kDeacon = QStringLiteral("Dkn");
inline const QString kAuto = QStringLiteral("[Auto]");

// "2017-2022": the years of the term's first and last day.
QString period(const QDate &start, const QDate &end);

struct Member
{
    QString nimp;       // "[Auto]" or empty: a new row
    QString nij;        // the member (detail_kk)
    QString office;     // kElder, kDeacon
    QString status;     // kActive, kEnded
    QDate start, end;
    QString reason;     // alasan_selesai, stored only for kEnded
};

struct Saved
{
    QString nimp;
    bool created = false;
};

// A new row is numbered from the sequence all rows share, whatever the suffix (first
// 10000); a stored "Aktif" row is changed (a stored row of any other status but
// "Selesai" is entered anew, under a new number). The row stores the member's own photo
// as it is then (none when the member has none). Refused, nothing written and no number
// used: no member picked, a member not in the register, a new row for a member whose sex
// is neither "Pria" nor "Wanita", a stored row that is "Selesai", and a number past 99999
// (a DbError of the number series, not a Refusal).
Saved save(DataModule &dm, const Member &member);

// Stores the PIN as a salted hash. Refused: an empty PIN, and a row not stored.
void setPin(DataModule &dm, const QString &nimp, const QString &pin);

// Whether `pin` is the council member's PIN, compared exactly. An empty PIN, or a row
// without one, never matches. A PIN stored as typed (before hashing) matches only the
// same text, and is then replaced by its hash.
bool verifyPin(DataModule &dm, const QString &nimp, const QString &pin);

void remove(DataModule &dm, const QString &nimp);

}
