#pragma once

#include "core/StagedLines.h"

#include <QDate>
#include <QString>
#include <QStringList>

class DataModule;

// Transfers of a household out of the congregation ("KELUAR") or into it ("MASUK"): the
// head, the other congregation, and the followers who move with the head. An outgoing
// transfer marks the head and every follower "Attestasi" in the register; an incoming one
// only documents the move. A transfer is numbered "NNNNNN/DDMMYYYY/ATT" on its first save
// (the day of saving, one sequence whatever the day, first 100000).
//
// The followers are staged on the connection (StagedLines) while the transfer is edited.
// Quirks the office relies on: deleting a transfer leaves its members marked "Attestasi",
// and followers staged again from a stored transfer get sector 0.
namespace Transfers {

inline const QString kOut = QStringLiteral("KELUAR");
inline const QString kIn = QStringLiteral("MASUK");
// The member number of an incoming head or follower, who is not in the register.
inline const QString kIncoming = QStringLiteral("Jemaat Masuk");
inline const QString kAuto = QStringLiteral("[Auto]");
inline const QString kIncomplete = QStringLiteral("Maaf...Data belum lengkap");

const QStringList &directions();   // "KELUAR", "MASUK"
const QStringList &relations();    // "Suami", "Istri", "Anak", ...

// The follower lines: keyed by member number and name within a transfer.
const StagedLines::Lines &followers();

// The transfer as the window holds it. `sector` is the head's "SekPel" as shown (a whole
// number as text; "0" for an incoming transfer).
struct Transfer
{
    QString number;            // "[Auto]" for a new transfer
    QString direction;         // sts_att
    QDate date;
    QString letter;            // no_srt_masuk
    QString head;              // nij_nik
    QString name;
    QString oldAddress;
    QString sector;
    QString congregation;      // pindah_ke_dari_jemaat
    QString newAddress;
};

struct Follower
{
    QString nij;
    QString name;
    QString relation;          // hubungan_keluarga
    QString birthPlace;
    QDate birthDate;
    QString note;              // keterangan
};

struct Saved
{
    QString number;
    bool created = false;
};

// Empties the follower lines and stages those stored under `number` ("[Auto]": none).
StagedLines::Staging stageStored(DataModule &dm, const QString &number);
// Stages a follower of `transfer`'s head with the head's sector; the line staged already
// under the same number and name gets the new values (true). Refused, nothing staged, with
// "Maaf...Data belum lengkap": no number or name, or an outgoing transfer whose head was
// not picked.
bool stageFollower(DataModule &dm, const Transfer &transfer, const Follower &follower);
// Removes the staged line of that number and name only.
void unstageFollower(DataModule &dm, const QString &nij, const QString &name);

// Saves the transfer with the staged followers, one transaction: a number not stored is
// numbered from the series and inserted (with the head's sector), a stored one updated
// (its sector kept) and its followers replaced. An outgoing transfer marks the head and
// every follower "Attestasi". Refused, nothing written and no number used: the followers
// lost to a reconnect since `staging`, no follower, an outgoing transfer without a picked
// head.
Saved save(DataModule &dm, const Transfer &transfer, const StagedLines::Staging &staging);

// The transfer and its followers, one transaction. Members keep their status.
void remove(DataModule &dm, const QString &number);

}
