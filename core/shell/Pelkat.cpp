/*
 * Computes each member's service group from age, marriage status and sex, and rewrites the stored
 * groups of every detail_kk row in batches. reclassifyAll reads all rows once and asks groupFor
 * for each row's group. It collects the ids whose group differs into buckets, one per entry of
 * kGroups, and passes each non-empty bucket to update. A batch therefore costs at most six
 * statements inside one transaction.
 */
#include "core/shell/Pelkat.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/registry/MemberCounts.h"
#include "core/Session.h"

#include <QSqlQuery>
#include <array>

namespace Pelkat {

namespace {

const QString kSudah = QStringLiteral("SUDAH");
const QString kBelum = QStringLiteral("BELUM");

// Women get PKP and men PKB. Any other text gives an empty group, which reclassifyAll skips, so
// the member keeps its stored value.
QString bySex(const QString &sex)
{
    if (sex == QLatin1String("Wanita"))
        return QStringLiteral("PKP");
    if (sex == QLatin1String("Pria"))
        return QStringLiteral("PKB");
    return {};
}

// Every group a rule can give: the update of a batch is one statement per group.
const std::array<QString, 6> kGroups = {QStringLiteral("PA"),  QStringLiteral("PT"),  QStringLiteral("GP"),
                                        QStringLiteral("PKP"), QStringLiteral("PKB"), QStringLiteral("PKLU")};

// Returns the position of a group in kGroups, or -1. groupFor returns only members of kGroups or
// an empty text, and reclassifyAll skips empty groups before calling this.
int groupIndex(const QString &group)
{
    for (int i = 0; i < int(kGroups.size()); ++i)
        if (kGroups[i] == group)
            return i;
    return -1;
}

// Builds one placeholder per id so the list binds like the other values: ids {7, 9} give "where id
// in (:i0,:i1)". The only shown caller passes non-empty lists.
void update(DataModule &dm, const QString &group, const QList<qint64> &ids)
{
    QString sql = QStringLiteral("update detail_kk set pelkat=:pe,username=:un where id in (");
    QList<QPair<QString, QVariant>> params;
    params.reserve(ids.size() + 2);
    params.append({QStringLiteral(":pe"), group});
    params.append({QStringLiteral(":un"), Session::userName()});
    for (int i = 0; i < ids.size(); ++i) {
        const QString name = QStringLiteral(":i%1").arg(i);
        if (i)
            sql += QLatin1Char(',');
        sql += name;
        params.append({name, ids[i]});
    }
    sql += QLatin1Char(')');
    dm.execute(sql, params);
}

}

// Rules are tried in order, so the earlier one wins where ranges overlap. Age 40 with BELUM gives
// GP, and 40 with SUDAH goes to bySex. Age 50 goes to bySex whatever the marriage. Age 30 with
// SUDAH gives PKP or PKB, and 30 with any other text gives empty. Age 65 gives PKLU. A negative
// age falls under the first rule and gives PA.
QString groupFor(qint64 age, const QString &nikah, const QString &sex)
{
    if (age <= 12)
        return QStringLiteral("PA");
    if (age <= 17)
        return QStringLiteral("PT");
    if (age <= 45 && nikah == kBelum)
        return QStringLiteral("GP");
    if (age >= 36 && age <= 59)
        return bySex(sex);
    if (age <= 35)
        return nikah == kSudah ? bySex(sex) : QString();
    if (age >= 60)
        return QStringLiteral("PKLU");
    return {};
}

int reclassifyAll(DataModule &dm, const Progress &progress, int batchSize)
{
    Query q(dm);
    q.add(QStringLiteral("select id,sex,nikah,pelkat,year(curdate())-year(tgl_lahir) as umur from detail_kk"))
        .add(QStringLiteral("order by id"));
    q.open();
    const int total = q.recordCount();
    if (total == 0)
        return 0;
    if (progress)
        progress(0, total);

    const int cId = q.columnIndex(QStringLiteral("id"));
    const int cSex = q.columnIndex(QStringLiteral("sex"));
    const int cNikah = q.columnIndex(QStringLiteral("nikah"));
    const int cPelkat = q.columnIndex(QStringLiteral("pelkat"));
    const int cUmur = q.columnIndex(QStringLiteral("umur"));

    int changed = 0;
    // Example: 4500 rows with batchSize 2000 run batches ending at 2000, 4000 and 4500, and report
    // progress after each one commits.
    for (int start = 0; start < total; start += batchSize) {
        const int end = std::min(total, start + batchSize);
        std::array<QList<qint64>, kGroups.size()> ids;
        for (int row = start; row < end; ++row) {
            const QString group = groupFor(q.cell(row, cUmur).toLongLong(), q.cell(row, cNikah).toString(),
                                           q.cell(row, cSex).toString());
            if (group.isEmpty() || group == q.cell(row, cPelkat).toString())
                continue;
            ids[groupIndex(group)].append(q.cell(row, cId).toLongLong());
            ++changed;
        }
        dm.transaction([&] {
            MemberCounts::lockForWrite(dm);
            for (int g = 0; g < int(kGroups.size()); ++g)
                if (!ids[g].isEmpty())
                    update(dm, kGroups[g], ids[g]);
        });
        if (progress)
            progress(end, total);
    }
    return changed;
}

}
