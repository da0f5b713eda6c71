/*
 * Reads and deletes the one row of a staged-lines record under the named lock "<table>.<key>",
 * taken through DataModule::lock. stored runs inside the caller's save transaction and only
 * confirms the key is still stored. remove deletes the row, then its stored lines, and logs the
 * deletion, all in one transaction.
 */
#include "core/StagedRecord.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/history/History.h"

namespace StagedRecord {

namespace {

void lock(DataModule &dm, const QString &table, const QString &key)
{
    dm.lock(table + QLatin1Char('.') + key);
}

}

std::optional<QString> stored(DataModule &dm, const QString &table, const StagedLines::Lines &lines, const QString &key)
{
    if (key.isEmpty())
        return std::nullopt;
    lock(dm, table, key);
    Query q(dm);
    q.add(QStringLiteral("select %1 from %2").arg(lines.recordColumn, table))
        .add(QStringLiteral("where %1=:ko").arg(lines.recordColumn));
    q.bind(QStringLiteral("ko"), key);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.str(lines.recordColumn);
}

void remove(DataModule &dm, const QString &table, const StagedLines::Lines &lines, const QString &key)
{
    dm.transaction([&] {
        lock(dm, table, key);
        // The History change is created before any write and finished with done only after both
        // deletes, inside the same transaction.
        History::Change change(dm);
        Query q(dm);
        q.add(QStringLiteral("delete from ") + table).add(QStringLiteral("where %1=:ko").arg(lines.recordColumn));
        q.bind(QStringLiteral("ko"), key);
        q.exec();
        StagedLines::removeStored(dm, lines, key);
        change.done(table, key, History::Action::Deleted);
    });
}

}
