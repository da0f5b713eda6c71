/*
 * Finds typed (not yet hashed) secrets in the `user` and `majelis` password columns and replaces
 * them with hashes, first in the current rows and then in the versions a system-versioned table
 * keeps. One fixed list of table, key and column entries drives both passes. A table that does not
 * exist, or is not versioned, is skipped. The helpers run SQL on the given connection and turn any
 * failure into DbError. For history, past versions are copied to a temporary table, hashed there,
 * removed from the table and inserted again with their own time spans.
 */
#include "core/PlainSecrets.h"

#include "core/DbError.h"
#include "core/shell/Password.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// One column holding secrets, with the key column that picks out its rows for the update.
struct Secret
{
    QString table, key, column;
};

const QList<Secret> &secrets()
{
    // Both passes walk these entries in order; a table absent from the connected schema is skipped
    // rather than treated as an error.
    static const QList<Secret> list = {{QStringLiteral("user"), QStringLiteral("username"), QStringLiteral("pswd")},
                                       {QStringLiteral("majelis"), QStringLiteral("nimp"), QStringLiteral("pswd")}};
    return list;
}

QSqlQuery run(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw DbError(q.lastError().databaseText(), q.lastError().nativeErrorCode());
    return q;
}

void exec(QSqlQuery &q)
{
    if (!q.exec())
        throw DbError(q.lastError().databaseText(), q.lastError().nativeErrorCode());
}

bool exists(QSqlDatabase db, const QString &table)
{
    QSqlQuery q = run(db, QStringLiteral("SELECT table_type FROM information_schema.tables "
                                         "WHERE table_schema = DATABASE() AND table_name = '%1'").arg(table));
    return q.next();
}

bool versioned(QSqlDatabase db, const QString &table)
{
    QSqlQuery q = run(db, QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = DATABASE() "
                                         "AND table_name = '%1' AND table_type = 'SYSTEM VERSIONED'").arg(table));
    return q.next();
}

bool isPlain(const QVariant &value)
{
    const QString text = value.toString();
    // A value counts as typed when it is non-null, non-empty and not already recognised as a hash,
    // so a second run hashes nothing twice.
    return !value.isNull() && !text.isEmpty() && !Password::isHash(text);
}

// The versions that are no longer current: every row but those a plain SELECT sees (whose
// end is the server's "no end", which differs between server versions).
QString pastVersions(const QString &table)
{
    // With <=>, a NULL row_end compares as a value instead of making the test unknown.
    return QStringLiteral("FROM `%1` FOR SYSTEM_TIME ALL WHERE NOT (row_end <=> (SELECT MAX(row_end) FROM `%1`))").arg(table);
}

}

namespace PlainSecrets {

int hashCurrent(QSqlDatabase db)
{
    int hashed = 0;
    for (const Secret &s : secrets()) {
        if (!exists(db, s.table))
            continue;
        QSqlQuery q = run(db, QStringLiteral("SELECT `%1`, `%2` FROM `%3` WHERE `%2` IS NOT NULL AND `%2` <> ''")
                                  .arg(s.key, s.column, s.table));
        // The typed values are gathered first and updated after the forward-only read is finished.
        QList<QPair<QVariant, QString>> plain;
        while (q.next())
            if (isPlain(q.value(1)))
                plain << qMakePair(q.value(0), q.value(1).toString());
        QSqlQuery u(db);
        u.prepare(QStringLiteral("UPDATE `%1` SET `%2` = ? WHERE `%3` = ?").arg(s.table, s.column, s.key));
        // One prepared statement is reused; each round binds the hash and then the key, in
        // placeholder order.
        for (const auto &[key, typed] : std::as_const(plain)) {
            u.addBindValue(Password::hash(typed));
            u.addBindValue(key);
            exec(u);
            ++hashed;
        }
    }
    return hashed;
}

int purgeHistory(QSqlDatabase db)
{
    int mended = 0;
    for (const Secret &s : secrets()) {
        if (!versioned(db, s.table))
            continue;
        QSqlQuery probe = run(db, QStringLiteral("SELECT `%1` %2").arg(s.column, pastVersions(s.table)));
        bool anyPlain = false;
        // The scan stops at the first typed value; a history with none is left untouched.
        while (!anyPlain && probe.next())
            anyPlain = isPlain(probe.value(0));
        if (!anyPlain)
            continue;

        // History rows cannot be updated: they are copied aside, removed, and inserted again
        // with their own time span.
        const QString aside = QStringLiteral("tarvik_riwayat_%1").arg(s.table);
        run(db, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS `%1`").arg(aside));
        // row_start and row_end are kept in extra columns, because the reinsert takes each
        // version's span from them.
        run(db, QStringLiteral("CREATE TEMPORARY TABLE `%1` SELECT *, row_start AS tarvik_mulai, row_end AS tarvik_akhir %2")
                    .arg(aside, pastVersions(s.table)));
        // Only the keys matter here: the map removes duplicates so each value is hashed once. For
        // example, three versions holding the same text get one hash call and one UPDATE, which
        // adds 3 to mended.
        QHash<QString, QString> hashes;   // one hash per typed value
        QSqlQuery typed = run(db, QStringLiteral("SELECT DISTINCT `%1` FROM `%2`").arg(s.column, aside));
        while (typed.next())
            if (isPlain(typed.value(0)))
                hashes.insert(typed.value(0).toString(), QString());
        QSqlQuery u(db);
        // BINARY makes the match exact, so values that differ only in letter case each get their
        // own hash.
        u.prepare(QStringLiteral("UPDATE `%1` SET `%2` = ? WHERE `%2` = BINARY ?").arg(aside, s.column));
        for (auto it = hashes.begin(); it != hashes.end(); ++it) {
            u.addBindValue(Password::hash(it.key()));
            u.addBindValue(it.key());
            exec(u);
            mended += u.numRowsAffected();
        }

        QStringList columns;
        // The live table's columns, minus the row_ span, give the data columns; the span is named
        // explicitly in the insert.
        const QSqlRecord shape = db.record(s.table);
        for (int i = 0; i < shape.count(); ++i)
            if (!shape.fieldName(i).startsWith(QLatin1String("row_")))   // the span, put back from the copy's
                columns << QStringLiteral("`%1`").arg(shape.fieldName(i));
        const QString list = columns.join(QStringLiteral(", "));
        run(db, QStringLiteral("DELETE HISTORY FROM `%1`").arg(s.table));
        // This setting lets the INSERT write row_start and row_end itself.
        run(db, QStringLiteral("SET @@system_versioning_insert_history = 1"));
        try {
            run(db, QStringLiteral("INSERT INTO `%1` (%2, row_start, row_end) SELECT %2, tarvik_mulai, tarvik_akhir FROM `%3`")
                        .arg(s.table, list, aside));
        } catch (...) {
            // The setting is switched off with a plain query whose own error is ignored, and then
            // the first error is thrown on.
            QSqlQuery(db).exec(QStringLiteral("SET @@system_versioning_insert_history = 0"));
            throw;
        }
        run(db, QStringLiteral("SET @@system_versioning_insert_history = 0"));
        run(db, QStringLiteral("DROP TEMPORARY TABLE `%1`").arg(aside));
    }
    // Counts versions changed in the copy, not distinct values.
    return mended;
}

}
