#pragma once

#include <QList>
#include <QString>
#include <functional>

class DataModule;
class QRandomGenerator;

// The council's service groups (majelis_group): each council term (NIMP) in at most one
// group, numbered from 1. Members are placed by hand one at a time, or the whole division
// is drawn at random so that elders and deacons spread evenly over the groups.
namespace CouncilGroups {

// A council row as the drawing deals it.
struct Seat
{
    int id = 0;          // majelis.id
    QString nimp;
    int group = 0;       // 1 … n once dealt
    bool operator==(const Seat &) const = default;
};

// Deals each office's rows, in the order given, to groups 1, 2 … `groups`, 1, 2 …; every
// office starts again at group 1. Returns the rows with their group, office by office.
// `groups` must be 1 or more.
QList<Seat> deal(const QList<QList<Seat>> &offices, int groups);

// Shuffles each office's rows with `random`, then deals them.
QList<Seat> draw(QList<QList<Seat>> offices, int groups, QRandomGenerator &random);

// "Group Majelis" and "Jumlah Group Majelis" as typed: a whole number of 1 or more, or
// the refusal with `emptyText` (empty text) or `wrongText` (anything else).
int groupNumber(const QString &text, const QString &emptyText, const QString &wrongText);
// The count of the setup panel, refused with the texts the panel shows.
int groupCount(const QString &text);

// Puts one serving council member into `group` (a new row, or the stored row moved),
// with the council photo. Refused: no member picked, a group below 1, a NIMP the council
// register does not hold or whose term is not "Aktif". Returns whether the row is new.
bool assign(DataModule &dm, const QString &nimp, int group);

void remove(DataModule &dm, const QString &nimp);
void clearAll(DataModule &dm);

// Draws a new division of every serving ("Aktif") council member, elders dealt first,
// then deacons, into `groups` groups, in one transaction under the division's lock: the
// old division (hand placements included) is replaced as a whole, or, on any failure,
// kept as it was. `progress` hears the rows written (done, total). Returns the rows
// placed.
int divide(DataModule &dm, int groups, QRandomGenerator &random,
           const std::function<void(int done, int total)> &progress = {});

}
