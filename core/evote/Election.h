#pragma once

#include "core/StagedLines.h"

#include <QString>
#include <QStringList>
#include <functional>

class DataModule;
class Query;

// The council-executive election (PHMJ). The secretariat builds the attendance roll of the
// meeting from the council in a scratch table of its own connection, marks each member, and
// locks it under a new election number: that election is "Open" until it is closed, and only
// one can be. The offices are then voted one at a time: the office being voted is the one
// row of vote_phmj_urutan, and every ballot is checked against it and against the open
// election's roll when it is cast. Ballots are anonymous and unlimited by design.
//
// Roll status: "Y" present (votes, may be elected), "N" absent, "U" present but has served
// two terms (votes only), "T" elected (set when an office's result is submitted).
namespace Election {

inline const QString kOpen = QStringLiteral("Open");
inline const QString kClosed = QStringLiteral("Closed");
inline const QString kPresent = QStringLiteral("Y");
inline const QString kAbsent = QStringLiteral("N");
inline const QString kTwoTerms = QStringLiteral("U");
inline const QString kElected = QStringLiteral("T");

// The offices in the order they are voted.
const QStringList &offices();
// The roll statuses as the lists show them, "Y: Masuk" ... ("T: Terpilih" with `elected`).
QStringList statusItems(bool elected);

inline const QString kStillOpen =
    QStringLiteral("Maaf...Pemilihan baru tidak dapat dilaksanakan karena Data Pemilihan sebelumnya statusnya masih \"Open\"");

inline const QString kNotCounted =
    QStringLiteral("Maaf...Klik \"Hitung!\" lalu pilih calon yang terpilih sebelum \"Submit\"");

// The scratch roll on this connection: read it as the grid shows it, lock it into the
// election. A reconnect empties it (see StagedLines).
const StagedLines::Lines &roll();

// Every council member into the scratch roll as "Y" (emptied first), one transaction; the
// progress callback gets (done, total). Refused while an election is "Open" (kStillOpen), the
// scratch roll untouched. No council member: nothing changes, total 0.
struct Transferred
{
    StagedLines::Staging staging;
    int members = 0;
};
Transferred transfer(DataModule &dm, const std::function<void(int done, int total)> &progress = {});

// The grid's statement over the scratch roll: sector 0 for all, status "" for all (else
// its letter), name as typed (contained, taken literally).
struct Filter
{
    int sector = 0;
    QString status;
    QString name;
};
void showRoll(Query &rows, const Filter &filter);

// One member's status ("Y", "N" or "U"); every member back to "Y".
void setStatus(DataModule &dm, const QString &nimp, const QString &status);
void resetDefault(DataModule &dm);

struct Counters
{
    int total = 0;
    int present = 0;    // Y
    int absent = 0;     // N
    int twoTerms = 0;   // U
    int voters() const { return present + twoTerms; }
    int candidates() const { return present; }
};
Counters counters(DataModule &dm);

// Locks the whole scratch roll (whatever the grid's filter shows) under the next election
// number (first 100000) dated today, and opens that election; one transaction. Refused,
// nothing written: the roll lost to a reconnect since `staging`, an empty roll, an election
// already "Open" (checked under the number series' lock, so two workstations locking at
// once open one election).
qint64 lock(DataModule &dm, const StagedLines::Staging &staging);

// The open election's number; 0 when none is open.
qint64 openElection(DataModule &dm);
// The office being voted; empty when none is.
QString currentOffice(DataModule &dm);
// Opens `office` for voting in place of any other, one transaction. Refused: no open
// election, an office not in the list.
void setOffice(DataModule &dm, const QString &office);

// The open election's candidates ("Y"), those whose name contains `name` (all for ""), in
// roll order; no rows when none is open.
void showCandidates(DataModule &dm, Query &rows, const QString &name);

// One ballot for the candidate `nimp` in `office`, checked in the same transaction: an open
// election, `office` still the one being voted, the candidate still "Y" on the open
// election's roll. Refused with the voter's message, nothing recorded, otherwise. Returns
// "Pnt.NAMA" of the candidate.
QString castBallot(DataModule &dm, const QString &nimp, const QString &office);

// The figures of the monitoring screen: the open election's roll, the ballots for `office`
// in it, and the office being voted now (read last).
struct Turnout
{
    Counters roll;
    int ballots = 0;
    QString office;
};
Turnout turnout(DataModule &dm, const QString &office);
// ballots / voters × 100 with at most two decimals, "33.33 %"; no voter: "0 %".
QString percentText(int ballots, int voters);

// The count's statement: the open election's ballots for `office`, one row per candidate
// (jml, nimp, pnt_dkn, nama_gabung), most ballots first.
void showCount(DataModule &dm, Query &rows, const QString &office);

// Marks the counted candidate `nimp` elected ("T") on the roll of `election` and ends the
// voting of `office` if it is still the one being voted; one transaction. Refused, nothing
// changed: no candidate (nothing counted or selected), `election` no longer open, no ballot
// for the candidate in that office.
void submit(DataModule &dm, qint64 election, const QString &office, const QString &nimp);

// Closes `election` and ends any voting, one transaction.
void close(DataModule &dm, qint64 election);

}
