#include "core/registry/MemberCounts.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/registry/Register.h"

#include <QSqlQuery>
#include <QVariant>

namespace MemberCounts {

namespace {

// How a member without a sector is stored (a key column cannot be NULL); as in the triggers.
const QString kNoSector = QStringLiteral("-2147483648");

}

void lockForWrite(DataModule &dm)
{
    dm.lock(QStringLiteral("jemaat_rekap"));
}

void selectLivingPerGroup(Query &q)
{
    q.clear();
    q.add(QStringLiteral("select u.id,u.pelkat,sum(r.jml) as jml from urutan_pelkat u join jemaat_rekap r on u.pelkat=r.pelkat"));
    q.add(QStringLiteral("where r.sts_hidup=:sh group by u.pelkat having sum(r.jml)>0 order by u.id"));
    q.bind(QStringLiteral("sh"), Register::kAlive);
}

void selectLivingPerSector(Query &q)
{
    // Members without a sector make one group of count 0, as count(sekpel) gives them.
    q.clear();
    q.add(QStringLiteral("select nullif(sekpel,%1) as sekpel,if(sekpel=%1,0,sum(jml)) as jml").arg(kNoSector));
    q.add(QStringLiteral("from jemaat_rekap where sts_hidup=:sh"));
    q.add(QStringLiteral("group by sekpel having sum(jml)>0 order by sekpel"));
    q.bind(QStringLiteral("sh"), Register::kAlive);
}

QStringList differences(DataModule &dm)
{
    // Both sides grouped by the key as the table's collation compares it.
    QSqlQuery q = dm.execute(QStringLiteral(
        "select sekpel,pelkat,sts_hidup,sum(stored) as stored,sum(counted) as counted from ("
        " select sekpel,pelkat,sts_hidup,jml as stored,0 as counted from jemaat_rekap"
        " union all"
        " select coalesce(sekpel,%1),coalesce(pelkat,''),coalesce(sts_hidup,''),0,1 from detail_kk"
        ") t group by sekpel,pelkat,sts_hidup having sum(stored)<>sum(counted) order by sekpel,pelkat,sts_hidup").arg(kNoSector));
    QStringList lines;
    while (q.next())
        lines << QStringLiteral("sekpel %1, %2, %3: %4 disimpan, %5 dihitung")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString());
    return lines;
}

}
