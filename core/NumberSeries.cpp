#include "core/NumberSeries.h"

#include "core/DataModule.h"

#include <QSqlQuery>
#include <cmath>

qint64 NumberSeries::next(DataModule &dm) const
{
    dm.lock(QStringLiteral("series.") + name);

    // The mark is the last number given: a deleted row's number is not given again. Stored
    // keys count as well, for rows imported or written by older versions of the program.
    qint64 greatest = -1;
    QSqlQuery mark = dm.execute(QStringLiteral("SELECT last_value FROM number_series WHERE name = :n"), {{":n", name}});
    if (mark.next())
        greatest = mark.value(0).toLongLong();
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
    // In the caller's transaction: a save that fails gives its number back.
    dm.execute(QStringLiteral("INSERT INTO number_series (name, last_value) VALUES (:n, :v) "
                              "ON DUPLICATE KEY UPDATE last_value = :v"),
               {{":n", name}, {":v", candidate}});
    return candidate;
}

QString NumberSeries::format(qint64 sequence) const
{
    return QStringLiteral("%1").arg(sequence, digits, 10, QLatin1Char('0'));
}
