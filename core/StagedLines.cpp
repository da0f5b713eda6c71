/*
 * Keeps a record's lines in a per-connection scratch table while a window edits them. stageStored
 * copies the stored lines into it, stage and unstage change it one line at a time, count and
 * totals read it, and store rewrites the stored lines from it inside the save's transaction.
 * Statements are built from the column names in a Lines description, and line values are bound
 * under parameters named after their columns. checkStaging compares the connection serial taken at
 * staging with the current one, so lines a reconnect dropped are refused rather than saved as an
 * empty set.
 */
#include "core/StagedLines.h"

#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Query.h"

#include <QRegularExpression>

namespace StagedLines {

namespace {

// A reconnect emptied the scratch table: what to do about it, for a stored record or a new one.
QString lostLines(const Lines &l, bool stored)
{
    // A copy, because the new-record message starts a sentence with it and raises its first
    // letter, while the stored-record message puts it after "atau" as given.
    QString refill = l.refill;
    if (stored)
        return QStringLiteral("Maaf...Koneksi ke database sempat terputus, %1 yang belum disimpan ikut hilang. Buka "
                              "kembali %2 lewat \"Cari\", atau %3, lalu simpan lagi.").arg(l.what, l.reopen, refill);
    // Indexes position 0, so this branch needs a non-empty refill text.
    refill[0] = refill.at(0).toUpper();
    return QStringLiteral("Maaf...Koneksi ke database sempat terputus, %1 yang belum disimpan ikut hilang. %2, lalu "
                          "simpan lagi.").arg(l.what, refill);
}

// DECIMAL(15,2) keeps thirteen digits before the separator, INT nine whole ones safely.
const QRegularExpression kAmount(QStringLiteral("^[0-9]{1,13}([.,][0-9]{1,2})?$"));
const QRegularExpression kWhole(QStringLiteral("^[0-9]{1,9}$"));

void clearScratch(DataModule &dm, const Lines &l)
{
    // DELETE, not TRUNCATE: a truncate would commit the transaction it runs in.
    Query q(dm);
    q.add(QStringLiteral("delete from ") + l.scratch);
    q.exec();
}

QStringList lineColumns(const Lines &l)
{
    // Key columns first, then values; the same list names both the inserted columns and their
    // parameters.
    return l.key + l.values;
}

// "wilayah=:wilayah and ..." over a line's key; the parameters are the columns' own names.
QString keyCondition(const Lines &l)
{
    QStringList parts;
    for (const QString &c : l.key)
        parts << c + QStringLiteral("=:") + c;
    return parts.join(QStringLiteral(" and "));
}

void bindColumns(Query &q, const QStringList &columns, const Line &line)
{
    for (const QString &c : columns)
        q.bind(c, line.value(c));
}

void addScratchLine(DataModule &dm, const Lines &l, const QStringList &columns, const Line &line)
{
    Query q(dm);
    // For petugas, nimp and urut this gives "insert into
    // t(petugas,nimp,urut)values(:petugas,:nimp,:urut)": the ",:" join plus the leading ':' puts a
    // colon before every name.
    q.add(QStringLiteral("insert into %1(%2)values(:%3)")
              .arg(l.scratch, columns.join(QLatin1Char(',')), columns.join(QStringLiteral(",:"))));
    bindColumns(q, columns, line);
    q.exec();
}

Line lineOf(const QStringList &columns, const Query &row)
{
    Line line;
    // The line holds only the listed columns, read by name from the row the query is on.
    for (const QString &c : columns)
        line.insert(c, row.value(c));
    return line;
}

QString orderBy(const QString &columns)
{
    // An empty order adds no clause, so the lines come in whatever order the table returns.
    return columns.isEmpty() ? QString() : QStringLiteral("order by ") + columns;
}

}

Numbers numbers(const QList<NumberColumn> &amounts, const QList<NumberColumn> &wholeNumbers,
                const QHash<QString, QVariant> &columns)
{
    Numbers n;
    for (const NumberColumn &c : amounts) {
        QString text = columns.value(c.column).toString();
        // "1500000,50" matches; "1.500.000" does not, because after one separator only two digits
        // may follow.
        if (!kAmount.match(text).hasMatch()) {
            if (n.refusal.isEmpty())
                n.refusal = QStringLiteral("Maaf...Isi \"%1\" dengan angka, tanpa spasi atau titik ribuan "
                                           "(contoh: 1500000 atau 1500000,50)")
                                .arg(c.label);
            // Checking goes on after a refusal so later columns still get values, but only the
            // first refusal's text is kept.
            continue;
        }
        // The comma becomes a dot before conversion: "1500000,50" binds as 1500000.5.
        n.values.insert(c.column, text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
    for (const NumberColumn &c : wholeNumbers) {
        const QString text = columns.value(c.column).toString();
        if (!kWhole.match(text).hasMatch()) {
            if (n.refusal.isEmpty())
                n.refusal = QStringLiteral("Maaf...Isi \"%1\" dengan angka bulat, tanpa spasi (contoh: 250)").arg(c.label);
            continue;
        }
        // At most nine digits, so toInt cannot exceed an INT.
        n.values.insert(c.column, text.toInt());
    }
    return n;
}

Staging stageStored(DataModule &dm, const Lines &l, const QString &record)
{
    Staging staging;
    dm.transaction([&] {
        // Inside the transaction the connection is open and stays the one read here.
        staging.serial = dm.connectionSerial();
        // With no stored table there is nothing to clear or load; the serial is still recorded.
        if (l.table.isEmpty())
            return;
        clearScratch(dm, l);
        // A new record gets an emptied scratch table and no lines.
        if (record.trimmed().isEmpty())
            return;
        QStringList columns = lineColumns(l);
        // Dropped from both the select and the insert, so these scratch columns are not set from
        // the stored row.
        for (const QString &c : l.notReloaded)
            columns.removeAll(c);
        Query stored(dm);
        stored.add(QStringLiteral("select %1 from %2 where %3=:ko")
                       .arg(columns.join(QLatin1Char(',')), l.table, l.recordColumn));
        stored.add(orderBy(l.order));
        stored.bind(QStringLiteral("ko"), record);
        stored.open();
        for (stored.first(); !stored.eof(); stored.next())
            addScratchLine(dm, l, columns, lineOf(columns, stored));
    });
    return staging;
}

Staging stagedNow(DataModule &dm, const Lines &l)
{
    Staging staging;
    dm.transaction([&] {
        if (!l.table.isEmpty())
            count(dm, l);   // a statement: the connection is the one that holds them
        staging.serial = dm.connectionSerial();
    });
    return staging;
}

bool stage(DataModule &dm, const Lines &l, const Line &given)
{
    // Required columns are checked before numbers, so their refusal wins when both apply.
    for (const QString &c : l.required)
        if (given.value(c).toString().trimmed().isEmpty())
            throw Refusal(l.incomplete);
    const Numbers typed = numbers(l.amounts, l.wholeNumbers, given);
    if (!typed.refusal.isEmpty())
        throw Refusal(typed.refusal);
    // Typed values replace the text given, so amounts and whole numbers are bound as numbers.
    Line line = given;
    for (auto it = typed.values.cbegin(); it != typed.values.cend(); ++it)
        line.insert(it.key(), it.value());

    bool replaced = false;
    dm.transaction([&] {
        Query staged(dm);
        staged.add(QStringLiteral("select count(*) as n from ") + l.scratch).add(QStringLiteral("where ") + keyCondition(l));
        bindColumns(staged, l.key, line);
        staged.open();
        // A line already staged under this key means update rather than insert.
        replaced = staged.integer(QStringLiteral("n")) > 0;
        if (!replaced) {
            if (!l.sequence.isEmpty())
                line.insert(l.sequence, count(dm, l) + 1);
            addScratchLine(dm, l, lineColumns(l), line);
            return;
        }
        QStringList sets;
        QStringList changed;
        // The sequence column is left out so a replaced line keeps its number; `changed` mirrors
        // `sets` for binding.
        for (const QString &c : l.values)
            if (c != l.sequence) {
                sets << c + QStringLiteral("=:") + c;
                changed << c;
            }
        Query q(dm);
        q.add(QStringLiteral("update %1 set %2").arg(l.scratch, sets.join(QLatin1Char(','))))
            .add(QStringLiteral("where ") + keyCondition(l));
        bindColumns(q, changed + l.key, line);
        q.exec();
    });
    return replaced;
}

void unstage(DataModule &dm, const Lines &l, const Line &key)
{
    Query q(dm);
    q.add(QStringLiteral("delete from ") + l.scratch).add(QStringLiteral("where ") + keyCondition(l));
    // Only the key columns are bound; other entries of `key` are ignored.
    bindColumns(q, l.key, key);
    q.exec();
}

int count(DataModule &dm, const Lines &l)
{
    Query q(dm);
    q.add(QStringLiteral("select count(*) as n from ") + l.scratch);
    q.open();
    return int(q.integer(QStringLiteral("n")));
}

QHash<QString, double> totals(DataModule &dm, const Lines &l)
{
    QHash<QString, double> sums;
    if (l.totals.isEmpty())
        return sums;
    QStringList columns;
    // For totals {"jumlah": "nominal"} this adds "coalesce(sum(nominal),0) as jumlah"; the sum
    // over no rows is NULL, and coalesce turns it into 0.
    for (auto it = l.totals.cbegin(); it != l.totals.cend(); ++it)
        columns << QStringLiteral("coalesce(sum(%1),0) as %2").arg(it.value(), it.key());
    Query q(dm);
    q.add(QStringLiteral("select %1 from %2").arg(columns.join(QLatin1Char(',')), l.scratch));
    q.open();
    for (auto it = l.totals.cbegin(); it != l.totals.cend(); ++it)
        sums.insert(it.key(), q.number(it.key()));
    return sums;
}

void checkStaging(DataModule &dm, const Lines &l, const Staging &staging, bool stored, bool required)
{
    // The transaction's start has reconnected if the connection had gone: the serial read
    // here is the one of the connection that holds the scratch table now.
    if (staging.serial != dm.connectionSerial())
        throw Refusal(lostLines(l, stored));
    // The serial is checked first, so a lost-lines refusal takes precedence over an empty-lines
    // one.
    if (required && count(dm, l) == 0)
        throw Refusal(l.none);
}

void store(DataModule &dm, const Lines &l, const QString &record, const QString &order)
{
    // The stored lines are deleted first so the staged set replaces them rather than adding to
    // them.
    removeStored(dm, l, record);
    const QStringList columns = lineColumns(l);
    Query staged(dm);
    staged.add(QStringLiteral("select %1 from %2").arg(columns.join(QLatin1Char(',')), l.scratch))
        .add(orderBy(order.isEmpty() ? l.order : order));
    staged.open();
    for (staged.first(); !staged.eof(); staged.next()) {
        // One insert per staged row, with the record key bound as ko ahead of the line's columns.
        Query line(dm);
        line.add(QStringLiteral("insert into %1(%2,%3)values(:ko,:%4)")
                     .arg(l.table, l.recordColumn, columns.join(QLatin1Char(',')), columns.join(QStringLiteral(",:"))));
        line.bind(QStringLiteral("ko"), record);
        bindColumns(line, columns, lineOf(columns, staged));
        line.exec();
    }
}

void removeStored(DataModule &dm, const Lines &l, const QString &record)
{
    Query q(dm);
    // Every stored line of the record goes, whatever its key.
    q.add(QStringLiteral("delete from ") + l.table).add(QStringLiteral("where %1=:ko").arg(l.recordColumn));
    q.bind(QStringLiteral("ko"), record);
    q.exec();
}

}
