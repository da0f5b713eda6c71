#include "core/NumberSeries.h"

#include "core/DataModule.h"

#include <QSqlQuery>
#include <cmath>

qint64 NumberSeries::next(DataModule &dm) const
{
    dm.lock(QStringLiteral("series.") + name);

    qint64 greatest = -1;
    for (const Column &c : columns) {
        // REGEXP_REPLACE keeps the sequence group of keys that fit; LIKE keeps it to an
        // index range where the series has a fixed prefix.
        const QString sql = QStringLiteral("SELECT MAX(CAST(REGEXP_REPLACE(%2, :rx, '\\\\1') AS UNSIGNED)) "
                                           "FROM %1 WHERE %2 LIKE :lk AND %2 REGEXP :rx")
                                .arg(c.table, c.column);
        QSqlQuery q = dm.execute(sql, {{":rx", pattern}, {":lk", like.isEmpty() ? QStringLiteral("%") : like}});
        if (q.next() && !q.value(0).isNull())
            greatest = qMax(greatest, q.value(0).toLongLong());
    }
    const qint64 candidate = greatest < 0 ? first : greatest + 1;
    const qint64 last = static_cast<qint64>(std::pow(10, digits)) - 1;
    if (candidate > last)
        throw DbError(QStringLiteral("Nomor urut %1 sudah mencapai batas %2. Data tidak disimpan.")
                          .arg(label.isEmpty() ? name : label).arg(last));
    return candidate;
}

QString NumberSeries::format(qint64 sequence) const
{
    return QStringLiteral("%1").arg(sequence, digits, 10, QLatin1Char('0'));
}
