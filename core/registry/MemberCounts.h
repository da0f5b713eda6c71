#pragma once

#include <QStringList>

class DataModule;
class Query;

// Members per (sector, PELKAT group, status), kept in `jemaat_rekap` by the register's
// triggers (schema/14_member_counts.sql); the dashboard reads them.
namespace MemberCounts {

// Taken first, inside the transaction, by every writer that may add or delete members or
// change a member's sector, group or status: the counts' rows are then changed by one such
// transaction at a time, so no two of them wait on each other's rows.
void lockForWrite(DataModule &dm);

// Sets `q` to living members per PELKAT group (columns id, pelkat, jml) in the order of
// urutan_pelkat from the stored counts; a group appears while it has living members.
void selectLivingPerGroup(Query &q);

// Sets `q` to living members per sector (columns sekpel, jml, ordered by sekpel) from the
// stored counts: the rows `select sekpel,count(sekpel) ... where sts_hidup='Hidup' group by
// sekpel` gives, a few hundred rows read instead of every member.
void selectLivingPerSector(Query &q);

// Where the stored counts differ from a full recount of the register, one line each
// ("sekpel 3, PA, Hidup: 12 disimpan, 13 dihitung"); empty when they agree.
QStringList differences(DataModule &dm);

}
