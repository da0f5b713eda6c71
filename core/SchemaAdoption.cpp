/*
 * Takes over a database made by an older program and gives each of its tables the shape the base
 * scripts give a fresh install, without losing a value. survey builds each script table as a
 * temporary reference copy and pairs it with the existing table; plan and adopt check every shared
 * value and unique key against the new shape and collect Stops that block the change. adopt backs
 * the database up, renames the old tables aside, creates the fresh tables, copies the rows and
 * proves each copy by comparing row hashes, then runs the later steps. On failure putBack restores
 * the old tables, and recover finishes or undoes an adoption cut off before its last drop.
 */
#include "core/SchemaAdoption.h"

#include "core/DbError.h"
#include "core/PlainSecrets.h"
#include "core/SchemaUpdater.h"
#include "core/shell/Backup.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using SchemaAdoption::Plan;
using SchemaAdoption::Stop;

// Prefix of an old table while adopt has it set aside; putBack and recover find such tables by it.
const QString kAside = QStringLiteral("tarvik_lama_");
// Prefix of the temporary reference tables survey builds from the base scripts.
const QString kReference = QStringLiteral("tarvik_acuan_");
constexpr int kStopsShown = 50;   // per check: enough to see what to mend

// A stage prefix set by failAtStage; tell throws once at the first stage starting with it and then
// clears it, so a test can make adopt fail at a chosen step.
QString &failingStage()
{
    static QString stage;
    return stage;
}

QString quoted(const QString &name)
{
    // Doubles each backquote inside the name before wrapping it: a`b becomes `a``b`.
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

QSqlQuery run(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    // Forward-only, as every caller reads the rows once. On failure the DbError carries the
    // server's text, the first 300 characters of the statement and the native error code.
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw DbError(QStringLiteral("%1\n%2").arg(q.lastError().databaseText(), sql.left(300)), q.lastError().nativeErrorCode());
    return q;
}

QStringList column0(QSqlDatabase db, const QString &sql)
{
    // The first column of each row, as text, in the order returned.
    QSqlQuery q = run(db, sql);
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// A column's type as SHOW COLUMNS writes it ("varchar(80)", "int(11)", "decimal(15,2)").
struct SqlType
{
    enum Family { Text, Integer, Decimal, Float, Date, DateTime, Time, Year, Blob, Other };
    Family family = Other;
    QString raw;
    qint64 length = 0;      // characters (char, varchar) or bytes (text, blob kinds)
    bool counted = false;   // length in characters
    int precision = 0, scale = 0;
    bool isUnsigned = false;
    QString base;

    static SqlType parse(const QString &text)
    {
        static const QRegularExpression shape(QStringLiteral("^(\\w+)(?:\\((\\d+)(?:,(\\d+))?\\))?(\\s+unsigned)?"));
        SqlType t;
        t.raw = text.toLower();
        const auto m = shape.match(t.raw);
        t.base = m.captured(1);
        const qint64 n = m.captured(2).toLongLong();
        t.isUnsigned = !m.captured(4).isEmpty();
        // Text and blob kinds carry no size in their type text, so their byte limits come from
        // these fixed tables; char, varchar, binary and varbinary take theirs from the
        // parentheses.
        static const QHash<QString, qint64> textBytes = {{"tinytext", 255}, {"text", 65535}, {"mediumtext", 16777215},
                                                          {"longtext", 4294967295LL}};
        static const QHash<QString, qint64> blobBytes = {{"tinyblob", 255}, {"blob", 65535}, {"mediumblob", 16777215},
                                                          {"longblob", 4294967295LL}};
        if (t.base == QLatin1String("char") || t.base == QLatin1String("varchar")) {
            t.family = Text;
            t.length = n;
            t.counted = true;
        } else if (textBytes.contains(t.base)) {
            t.family = Text;
            t.length = textBytes.value(t.base);
        } else if (blobBytes.contains(t.base)) {
            t.family = Blob;
            t.length = blobBytes.value(t.base);
        } else if (t.base == QLatin1String("binary") || t.base == QLatin1String("varbinary")) {
            t.family = Blob;
            t.length = n;
        } else if (QStringList{"tinyint", "smallint", "mediumint", "int", "integer", "bigint"}.contains(t.base)) {
            t.family = Integer;
        } else if (t.base == QLatin1String("decimal") || t.base == QLatin1String("numeric")) {
            t.family = Decimal;
            t.precision = n ? int(n) : 10;
            t.scale = m.captured(3).toInt();
        } else if (QStringList{"float", "double", "real"}.contains(t.base)) {
            t.family = Float;
        } else if (t.base == QLatin1String("date")) {
            t.family = Date;
        } else if (t.base == QLatin1String("datetime") || t.base == QLatin1String("timestamp")) {
            t.family = DateTime;
        } else if (t.base == QLatin1String("time")) {
            t.family = Time;
        } else if (t.base == QLatin1String("year")) {
            t.family = Year;
        }
        return t;
    }

    // The integer range of an integer type, as decimal text.
    QPair<QString, QString> range() const
    {
        static const QHash<QString, int> bits = {{"tinyint", 8}, {"smallint", 16}, {"mediumint", 24}, {"int", 32},
                                                 {"integer", 32}, {"bigint", 64}};
        // A base missing from the table counts as 64 bits. The 64-bit bounds are written out
        // because 1 shifted by 64 cannot be computed; for a signed int, -(1 << 31) .. (1 << 31) -
        // 1 gives -2147483648 .. 2147483647.
        const int b = bits.value(base, 64);
        if (isUnsigned)
            return {QStringLiteral("0"), b == 64 ? QStringLiteral("18446744073709551615") : QString::number((1ULL << b) - 1)};
        return {b == 64 ? QStringLiteral("-9223372036854775808") : QString::number(-(1LL << (b - 1))),
                b == 64 ? QStringLiteral("9223372036854775807") : QString::number((1LL << (b - 1)) - 1)};
    }
};

struct Column
{
    QString name;
    SqlType type;
    QString collation;
    bool nullable = true;
    bool autoIncrement = false;
};

struct Index
{
    QString name;
    bool unique = false;
    QStringList columns;
};

struct Table
{
    QString name;
    QList<Column> columns;
    QList<Index> indexes;
    QString createText;   // SHOW CREATE TABLE, the name and counters left out
    bool versioned = false;

    const Column *column(const QString &name) const
    {
        // Names match ignoring case; the pointer points into columns, so it is valid only while
        // the Table is unchanged, and is null when the column is absent.
        for (const Column &c : columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }
    QStringList primaryKey() const
    {
        // The columns of the index named PRIMARY in the order SHOW INDEX gave, or empty when there
        // is none.
        for (const Index &i : indexes)
            if (i.name == QLatin1String("PRIMARY"))
                return i.columns;
        return {};
    }
};

Table describe(QSqlDatabase db, const QString &name, const QString &shownAs)
{
    Table t;
    // Reads the table called name but records it as shownAs, so a reference copy describes itself
    // under the real table's name and its CREATE TABLE text equals the original's when the shapes
    // match. Columns are read by position from SHOW FULL COLUMNS: field, type, collation, null
    // and, at 6, extra.
    t.name = shownAs;
    QSqlQuery columns = run(db, QStringLiteral("SHOW FULL COLUMNS FROM %1").arg(quoted(name)));
    while (columns.next()) {
        Column c;
        c.name = columns.value(0).toString();
        c.type = SqlType::parse(columns.value(1).toString());
        c.collation = columns.value(2).toString();
        c.nullable = columns.value(3).toString() == QLatin1String("YES");
        c.autoIncrement = columns.value(6).toString().contains(QLatin1String("auto_increment"));
        t.columns << c;
    }
    QSqlQuery indexes = run(db, QStringLiteral("SHOW INDEX FROM %1").arg(quoted(name)));
    // SHOW INDEX gives one row per column of an index (1 non-unique, 2 key name, 4 column); rows
    // with the same key name are gathered into one Index, columns in the order returned.
    while (indexes.next()) {
        const QString key = indexes.value(2).toString();
        auto it = std::find_if(t.indexes.begin(), t.indexes.end(), [&](const Index &i) { return i.name == key; });
        if (it == t.indexes.end()) {
            t.indexes << Index{key, indexes.value(1).toInt() == 0, {}};
            it = t.indexes.end() - 1;
        }
        it->columns << indexes.value(4).toString();
    }
    QSqlQuery create = run(db, QStringLiteral("SHOW CREATE TABLE %1").arg(quoted(name)));
    if (create.next()) {
        QString text = create.value(1).toString();
        // The name, the auto-increment counter and system versioning are taken out of the text, so
        // none of them counts as a difference of shape; versioning is kept apart in versioned.
        static const QRegularExpression head(QStringLiteral("^CREATE (TEMPORARY )?TABLE `[^`]+`"));
        static const QRegularExpression counter(QStringLiteral(" AUTO_INCREMENT=\\d+"));
        static const QRegularExpression versioning(QStringLiteral(" WITH SYSTEM VERSIONING"));
        t.versioned = text.contains(versioning);
        text.replace(head, QStringLiteral("CREATE TABLE ") + quoted(shownAs));
        text.remove(counter);
        text.remove(versioning);
        t.createText = text;
    }
    return t;
}

// The CREATE TABLE statements of the base scripts, by table: the fresh form of each table.
QList<QPair<QString, QString>> createStatements(const QStringList &scripts)
{
    // Only statements starting CREATE TABLE IF NOT EXISTS count, each under its lower-cased table
    // name; a table created in two scripts appears twice.
    static const QRegularExpression head(QStringLiteral("^CREATE\\s+TABLE\\s+IF\\s+NOT\\s+EXISTS\\s+`?(\\w+)`?"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<QPair<QString, QString>> found;
    for (const QString &path : scripts)
        for (const QString &statement : SchemaUpdater::splitScript(SchemaUpdater::scriptText(path)))
            if (const auto m = head.match(statement); m.hasMatch())
                found << qMakePair(m.captured(1).toLower(), statement);
    return found;
}

// A value as the report shows it.
QString shownValue(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("(kosong)");
    QString text = v.toString();
    // Text over 60 characters is cut to 60 with its full length noted after it.
    if (text.size() > 60)
        text = text.left(60) + QStringLiteral("… (%1 huruf)").arg(text.size());
    return text;
}

// The value of a column of the old table converted as the new column stores it: what the
// copy writes, and what each side is compared by after it.
QString canonical(const QString &expr, const SqlType &to)
{
    // Both sides of a comparison go through this with the same target type: text through utf8mb4,
    // integers as signed or unsigned, decimals at the new precision and scale, times to
    // microseconds. Blob and other kinds are left as stored.
    switch (to.family) {
    case SqlType::Text:
        return QStringLiteral("CONVERT(%1 USING utf8mb4)").arg(expr);
    case SqlType::Integer:
    case SqlType::Year:
        return QStringLiteral("CAST(%1 AS %2)").arg(expr, to.isUnsigned ? QStringLiteral("UNSIGNED") : QStringLiteral("SIGNED"));
    case SqlType::Decimal:
        return QStringLiteral("CAST(%1 AS DECIMAL(%2,%3))").arg(expr).arg(to.precision).arg(to.scale);
    case SqlType::Float:
        return QStringLiteral("CAST(%1 AS DOUBLE)").arg(expr);
    case SqlType::Date:
        return QStringLiteral("CAST(%1 AS DATE)").arg(expr);
    case SqlType::DateTime:
        return QStringLiteral("CAST(%1 AS DATETIME(6))").arg(expr);
    case SqlType::Time:
        return QStringLiteral("CAST(%1 AS TIME(6))").arg(expr);
    case SqlType::Blob:
    case SqlType::Other:
        break;
    }
    return expr;
}

// An optional sign, digits and an optional fraction after a dot, already quoted as an SQL string
// to follow REGEXP.
const QString kNumber = QStringLiteral("'^[-+]?[0-9]+([.][0-9]+)?$'");

// When a stored value does not fit the new column: an SQL condition on the old column that
// holds for such values (empty when every value fits), and why, in the report's words.
QPair<QString, QString> misfit(const Column &from, const Column &to)
{
    // The conditions become one CASE giving the reason of the first that holds, or NULL when none
    // does; the second part joins every reason for the report. Identical type text needs no check.
    const QString c = quoted(from.name);
    const SqlType &f = from.type, &t = to.type;
    if (f.raw == t.raw)
        return {};   // another character set at most: every text fits utf8mb4
    const bool fromText = f.family == SqlType::Text;
    QStringList conditions, why;
    const auto add = [&](const QString &condition, const QString &reason) {
        conditions << condition;
        why << reason;
    };
    switch (t.family) {
    case SqlType::Text: {
        const QString text = fromText ? QStringLiteral("CONVERT(%1 USING utf8mb4)").arg(c) : QStringLiteral("CAST(%1 AS CHAR)").arg(c);
        // A character limit is checked unless the old column is itself counted text no longer than
        // the new; byte limits apply to uncounted kinds below longtext. Example: varchar(80) to
        // varchar(50) checks CHAR_LENGTH(...) > 50.
        if (t.counted && !(f.family == SqlType::Text && f.counted && f.length <= t.length))
            add(QStringLiteral("CHAR_LENGTH(%1) > %2").arg(text).arg(t.length), QStringLiteral("lebih dari %1 huruf").arg(t.length));
        else if (!t.counted && t.length < 4294967295LL)
            add(QStringLiteral("OCTET_LENGTH(%1) > %2").arg(text).arg(t.length), QStringLiteral("lebih dari %1 byte").arg(t.length));
        break;
    }
    case SqlType::Integer:
    case SqlType::Year: {
        const auto [low, high] = t.range();
        // Non-integers are flagged first; the range check then runs on every value, cast to a wide
        // decimal so even values beyond bigint compare. Example: int to tinyint flags anything
        // outside -128 .. 127.
        if (fromText)
            add(QStringLiteral("NOT %1 REGEXP '^[-+]?[0-9]+$'").arg(c), QStringLiteral("bukan bilangan bulat"));
        else if (f.family == SqlType::Decimal || f.family == SqlType::Float)
            add(QStringLiteral("%1 <> ROUND(%1)").arg(c), QStringLiteral("bukan bilangan bulat"));
        else if (f.family != SqlType::Integer && f.family != SqlType::Year)
            add(QStringLiteral("TRUE"), QStringLiteral("bukan bilangan"));
        add(QStringLiteral("CAST(%1 AS DECIMAL(65,10)) NOT BETWEEN %2 AND %3").arg(c, low, high),
            QStringLiteral("di luar %1 .. %2").arg(low, high));
        break;
    }
    case SqlType::Decimal: {
        if (fromText)
            add(QStringLiteral("NOT %1 REGEXP %2").arg(c, kNumber), QStringLiteral("bukan bilangan"));
        else if (f.family != SqlType::Integer && f.family != SqlType::Decimal && f.family != SqlType::Float)
            add(QStringLiteral("TRUE"), QStringLiteral("bukan bilangan"));
        // Too many fractional digits shows as a value changed by rounding to the scale; too many
        // integer digits as an absolute value of 10^(precision - scale) or more. Example:
        // decimal(15,2) allows 13 digits before the point, so 10000000000000 fails.
        add(QStringLiteral("CAST(%1 AS DECIMAL(65,30)) <> ROUND(CAST(%1 AS DECIMAL(65,30)), %2)").arg(c).arg(t.scale),
            QStringLiteral("lebih dari %1 angka di belakang koma").arg(t.scale));
        add(QStringLiteral("ABS(CAST(%1 AS DECIMAL(65,30))) >= POW(10, %2)").arg(c).arg(t.precision - t.scale),
            QStringLiteral("lebih dari %1 angka di depan koma").arg(t.precision - t.scale));
        break;
    }
    case SqlType::Float:
        if (fromText)
            add(QStringLiteral("NOT %1 REGEXP %2").arg(c, kNumber), QStringLiteral("bukan bilangan"));
        else if (f.family != SqlType::Integer && f.family != SqlType::Decimal && f.family != SqlType::Float)
            add(QStringLiteral("TRUE"), QStringLiteral("bukan bilangan"));
        break;
    case SqlType::Date:
        if (fromText)
            add(QStringLiteral("NOT (%1 REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND (STR_TO_DATE(%1, '%Y-%m-%d') IS NOT NULL "
                               "OR %1 = '0000-00-00'))").arg(c),
                QStringLiteral("bukan tanggal"));
        else if (f.family == SqlType::DateTime)
            add(QStringLiteral("TIME(%1) <> '00:00:00'").arg(c), QStringLiteral("ada jamnya"));
        else if (f.family != SqlType::Date)
            add(QStringLiteral("TRUE"), QStringLiteral("bukan tanggal"));
        break;
    case SqlType::DateTime:
        if (fromText)
            add(QStringLiteral("NOT %1 REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}(:[0-9]{2}([.][0-9]+)?)?)?$'").arg(c),
                QStringLiteral("bukan tanggal dan jam"));
        else if (f.family != SqlType::Date && f.family != SqlType::DateTime)
            add(QStringLiteral("TRUE"), QStringLiteral("bukan tanggal dan jam"));
        break;
    case SqlType::Time:
        if (fromText)
            add(QStringLiteral("NOT %1 REGEXP '^-?[0-9]{1,3}:[0-9]{2}(:[0-9]{2}([.][0-9]+)?)?$'").arg(c), QStringLiteral("bukan jam"));
        else if (f.family != SqlType::Time)
            add(QStringLiteral("TRUE"), QStringLiteral("bukan jam"));
        break;
    case SqlType::Blob:
        // Checked unless the new column is longblob-sized or the old one is a blob no longer than
        // the new.
        if (t.length < 4294967295LL && !(f.family == SqlType::Blob && f.length <= t.length))
            add(QStringLiteral("OCTET_LENGTH(%1) > %2").arg(c).arg(t.length), QStringLiteral("lebih dari %1 byte").arg(t.length));
        break;
    case SqlType::Other:
        // TRUE holds for every row, so a change into a kind not handled here stops the upgrade at
        // every row shown.
        if (f.raw != t.raw)
            add(QStringLiteral("TRUE"), QStringLiteral("jenis kolom %1 tidak dapat diubah ke %2").arg(f.raw, t.raw));
        break;
    }
    if (conditions.isEmpty())
        return {};
    QString condition;
    for (int i = 0; i < conditions.size(); ++i)
        condition += QStringLiteral("WHEN %1 THEN '%2' ").arg(conditions[i], why[i]);
    return {QStringLiteral("CASE %1ELSE NULL END").arg(condition), why.join(QStringLiteral(", "))};
}

// One table of the old database and what becomes of it.
struct Move
{
    Table old;                   // as it is now
    Table fresh;                 // as a fresh install makes it
    QString create;              // the statement that makes it so
    QStringList shared;          // columns both have, in the fresh table's order
    QStringList dropped;         // empty old columns the program does not have
    // Set by checkKeys when a unique key groups only identical rows; copy then inserts each
    // distinct row once and tally counts distinct hashes.
    bool mergeDuplicates = false;
    QString rowKey;              // how a row is named in the report ("nij")
};

struct Survey
{
    QList<Move> moves;
    QStringList missing;         // the program's tables the database lacks, made new
    // Set only when a present table's CREATE TABLE text differs from its fresh form; a missing
    // table alone leaves it false.
    bool anyChange = false;
    Plan plan;
};

// The canonical text of a row of the old table (the shared columns as the new table holds
// them), as an expression: its hash compares the copy with the original.
QString rowHash(const Move &m, bool oldSide)
{
    // Each shared column is converted as the new column stores it and hashed, a null hashed as '-'
    // so it differs from empty text; the parts, joined by '|', are hashed again. The old side
    // reads each column by its old name, which may differ in case.
    QStringList parts;
    for (const QString &name : m.shared) {
        const Column *to = m.fresh.column(name);
        const QString expr = canonical(quoted(oldSide ? m.old.column(name)->name : name), to->type);
        parts << QStringLiteral("COALESCE(MD5(%1),'-')").arg(expr);
    }
    return QStringLiteral("MD5(CONCAT_WS('|',%1))").arg(parts.join(QLatin1Char(',')));
}

// How the report names a row: by a unique key of the new table the user knows (nij, not a
// row number), else by the old table's own key, else by its first column.
QString rowKeyExpr(const Move &m)
{
    // A fresh unique index qualifies only when each of its columns exists in the old table and
    // none is auto-increment. Example: key nij gives CONCAT('nij=',COALESCE(CAST(`nij` AS
    // CHAR),'(kosong)')).
    QStringList key;
    for (const Index &i : m.fresh.indexes) {
        const bool known = std::all_of(i.columns.cbegin(), i.columns.cend(), [&](const QString &c) {
            return m.old.column(c) && !m.fresh.column(c)->autoIncrement;
        });
        if (i.unique && known) {
            key = i.columns;
            break;
        }
    }
    if (key.isEmpty())
        key = m.old.primaryKey();
    if (key.isEmpty() && !m.old.columns.isEmpty())
        key << m.old.columns.first().name;
    QStringList parts;
    for (const QString &k : key)
        parts << QStringLiteral("'%1=',COALESCE(CAST(%2 AS CHAR),'(kosong)')").arg(k, quoted(k));
    return QStringLiteral("CONCAT(%1)").arg(parts.join(QStringLiteral(",' ',")));
}

void checkValues(QSqlDatabase db, Move &m, Plan &plan)
{
    // Reports at most kStopsShown rows per column, each named by rowKeyExpr. Dropped columns
    // holding anything but null or empty text also stop the upgrade, since their values would be
    // lost.
    const QString from = quoted(m.old.name);
    const QString key = rowKeyExpr(m);
    for (const QString &name : std::as_const(m.shared)) {
        const Column &old = *m.old.column(name);
        const Column &fresh = *m.fresh.column(name);
        QString condition = misfit(old, fresh).first;
        // Where the new column is required and not auto-increment, the null check is put before
        // the fit check, so a null gets its own reason and not one from misfit.
        if (!fresh.nullable && !fresh.autoIncrement)
            condition = condition.isEmpty() ? QStringLiteral("CASE WHEN %1 IS NULL THEN 'kosong, padahal wajib diisi' END").arg(quoted(old.name))
                                            : QStringLiteral("CASE WHEN %1 IS NULL THEN 'kosong, padahal wajib diisi' ELSE %2 END")
                                                  .arg(quoted(old.name), condition);
        if (condition.isEmpty())
            continue;
        QSqlQuery q = run(db, QStringLiteral("SELECT k, v, why FROM (SELECT %1 AS k, %2 AS v, %3 AS why FROM %4) AS checked "
                                             "WHERE why IS NOT NULL LIMIT %5")
                                  .arg(key, quoted(old.name), condition, from).arg(kStopsShown));
        while (q.next())
            plan.stops << Stop{m.fresh.name, q.value(0).toString(), fresh.name, shownValue(q.value(1)),
                               q.value(2).toString()};
    }
    for (const QString &name : std::as_const(m.dropped)) {
        const QString c = quoted(m.old.column(name)->name);
        QSqlQuery q = run(db, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IS NOT NULL AND CAST(%2 AS CHAR) <> '' LIMIT %4")
                                  .arg(key, c, from).arg(kStopsShown));
        while (q.next())
            plan.stops << Stop{m.fresh.name, q.value(0).toString(), name, shownValue(q.value(1)),
                               QStringLiteral("kolom ini tidak ada di TARVIK: nilainya akan hilang")};
    }
}

// Rows that would share a value of a unique key of the new table. Rows equal in every
// column are one record stored twice (the old program's seeds, inserted again): they are
// kept once. Different rows under one key stop the upgrade.
void checkKeys(QSqlDatabase db, Move &m, Plan &plan)
{
    // Only unique indexes whose columns all survive are checked. Rows are grouped by the key
    // values converted as the new table stores them, in its collation, so values the new key
    // treats as equal fall together; rows with a null key column are left out, as a unique key
    // allows them.
    for (const Index &index : std::as_const(m.fresh.indexes)) {
        if (!index.unique)
            continue;
        if (!std::all_of(index.columns.cbegin(), index.columns.cend(), [&](const QString &c) { return m.shared.contains(c); }))
            continue;
        QStringList group, shown;
        for (const QString &name : index.columns) {
            const Column *fresh = m.fresh.column(name);
            QString expr = canonical(quoted(m.old.column(name)->name), fresh->type);
            if (fresh->type.family == SqlType::Text && !fresh->collation.isEmpty())
                expr += QStringLiteral(" COLLATE ") + fresh->collation;
            group << expr;
            shown << QStringLiteral("'%1=',COALESCE(MIN(CAST(%2 AS CHAR)),'(kosong)')").arg(name, quoted(m.old.column(name)->name));
        }
        QStringList present;
        for (const QString &name : index.columns)
            present << quoted(m.old.column(name)->name) + QStringLiteral(" IS NOT NULL");
        QSqlQuery q = run(db, QStringLiteral("SELECT CONCAT(%1), COUNT(*), COUNT(DISTINCT %2) FROM %3 WHERE %4 GROUP BY %5 "
                                             "HAVING COUNT(*) > 1 LIMIT %6")
                                  .arg(shown.join(QStringLiteral(",' ',")), rowHash(m, true), quoted(m.old.name),
                                       present.join(QStringLiteral(" AND ")),
                                       group.join(QLatin1Char(','))).arg(kStopsShown));
        int merged = 0;
        while (q.next()) {
            // A group whose rows all hash alike is one record stored several times. Example: three
            // identical rows under one key give a count of 3 and 1 distinct hash, adding 2 to
            // merged; two rows with different data give 2 hashes and a stop.
            if (q.value(2).toInt() == 1) {
                merged += q.value(1).toInt() - 1;
                continue;
            }
            plan.stops << Stop{m.fresh.name, q.value(0).toString(), index.columns.join(QLatin1Char(',')),
                               QStringLiteral("%1 baris").arg(q.value(1).toInt()),
                               QStringLiteral("baris berbeda dengan kunci yang sama (kunci unik %1)").arg(index.name)};
        }
        if (merged > 0) {
            m.mergeDuplicates = true;
            plan.changes << QStringLiteral("%1: %2 baris kembar (sama persis di setiap kolom) disimpan sekali")
                                .arg(m.fresh.name).arg(merged);
        }
    }
}

void describeMove(const Move &m, Plan &plan)
{
    QStringList parts;
    static const QRegularExpression engine(QStringLiteral("ENGINE=(\\w+)"));
    static const QRegularExpression collation(QStringLiteral("COLLATE=(\\w+)"));
    // Engine and charset/collation are read from each CREATE TABLE text; a column counts as
    // changed by its type text or by becoming required, and indexes are compared by name only.
    const QString oldEngine = engine.match(m.old.createText).captured(1), newEngine = engine.match(m.fresh.createText).captured(1);
    if (oldEngine != newEngine)
        parts << QStringLiteral("%1 → %2").arg(oldEngine, newEngine);
    const auto charset = [](const QString &text) {
        static const QRegularExpression cs(QStringLiteral("CHARSET=(\\w+)"));
        return cs.match(text).captured(1) + QLatin1Char('/') + collation.match(text).captured(1);
    };
    if (charset(m.old.createText) != charset(m.fresh.createText))
        parts << QStringLiteral("huruf %1 → %2").arg(charset(m.old.createText), charset(m.fresh.createText));
    QStringList changed, added;
    for (const Column &fresh : m.fresh.columns) {
        const Column *old = m.old.column(fresh.name);
        if (!old)
            added << fresh.name + (fresh.autoIncrement ? QStringLiteral(" (nomor urut baris tersimpan)") : QString());
        else if (old->type.raw != fresh.type.raw)
            changed << QStringLiteral("%1 %2 → %3").arg(fresh.name, old->type.raw, fresh.type.raw);
        else if (old->nullable != fresh.nullable && !fresh.nullable)
            changed << QStringLiteral("%1 wajib diisi").arg(fresh.name);
    }
    if (!changed.isEmpty())
        parts << QStringLiteral("kolom diubah: %1").arg(changed.join(QStringLiteral(", ")));
    if (!added.isEmpty())
        parts << QStringLiteral("kolom baru: %1").arg(added.join(QStringLiteral(", ")));
    if (!m.dropped.isEmpty())
        parts << QStringLiteral("kolom kosong dibuang: %1").arg(m.dropped.join(QStringLiteral(", ")));
    QStringList oldKeys, newKeys;
    for (const Index &i : m.old.indexes)
        oldKeys << i.name;
    for (const Index &i : m.fresh.indexes)
        if (!oldKeys.contains(i.name))
            newKeys << i.name;
    if (!newKeys.isEmpty())
        parts << QStringLiteral("indeks baru: %1").arg(newKeys.join(QStringLiteral(", ")));
    if (parts.isEmpty())
        parts << QStringLiteral("bentuknya sudah sama, disalin apa adanya");
    plan.changes << QStringLiteral("%1: %2").arg(m.fresh.name, parts.join(QStringLiteral("; ")));
}

QStringList tablesOf(QSqlDatabase db)
{
    // Views are left out, and names are lower-cased so they compare with the scripts' lower-cased
    // names.
    QStringList names = column0(db, QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                   "WHERE table_schema = DATABASE() AND table_type <> 'VIEW'"));
    for (QString &n : names)
        n = n.toLower();
    return names;
}

// The statements of the base scripts that shape a table, in order: its CREATE TABLE, and
// the ALTER TABLEs of later scripts that add keys (not those adding history).
struct Shaping
{
    QString table;
    QString statement;
    bool create = false;
};

QList<Shaping> shapingStatements()
{
    // An ALTER TABLE is kept unless it mentions VERSIONING, so the shape read later carries no
    // history; statements follow the scripts' order.
    static const QRegularExpression create(QStringLiteral("^CREATE\\s+TABLE\\s+IF\\s+NOT\\s+EXISTS\\s+`?(\\w+)`?"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alter(QStringLiteral("^ALTER\\s+TABLE\\s+`?(\\w+)`?"), QRegularExpression::CaseInsensitiveOption);
    QList<Shaping> found;
    for (const QString &path : SchemaUpdater::baseScripts())
        for (const QString &statement : SchemaUpdater::splitScript(SchemaUpdater::scriptText(path))) {
            if (const auto m = create.match(statement); m.hasMatch())
                found << Shaping{m.captured(1).toLower(), statement, true};
            else if (const auto a = alter.match(statement); a.hasMatch() && !statement.contains(QLatin1String("VERSIONING")))
                found << Shaping{a.captured(1).toLower(), statement, false};
        }
    return found;
}

Survey survey(QSqlDatabase db)
{
    Survey s;
    const QStringList present = tablesOf(db);

    // The fresh form of each table the database holds, made as a temporary table by the
    // same statements: seen by this connection alone, gone when it closes.
    static const QRegularExpression createHead(QStringLiteral("^CREATE\\s+TABLE\\s+IF\\s+NOT\\s+EXISTS\\s+`?\\w+`?"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alterHead(QStringLiteral("^ALTER\\s+TABLE\\s+`?\\w+`?"), QRegularExpression::CaseInsensitiveOption);
    QStringList references;
    const auto dropReferences = [&] {
        for (const QString &r : std::as_const(references))
            QSqlQuery(db).exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(quoted(r)));
    };
    QHash<QString, QString> creates;
    QStringList order;
    try {
        for (const Shaping &step : shapingStatements()) {
            const QString reference = kReference + step.table;
            if (step.create) {
                order << step.table;
                creates.insert(step.table, step.statement);
                if (!present.contains(step.table))
                    continue;
                // A reference left by an earlier survey on this connection is dropped first, since
                // the rewritten CREATE no longer carries IF NOT EXISTS and would fail.
                QSqlQuery(db).exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(quoted(reference)));
                run(db, QString(step.statement).replace(createHead, QStringLiteral("CREATE TEMPORARY TABLE ") + quoted(reference)));
                references << reference;
            } else if (references.contains(reference)) {
                run(db, QString(step.statement).replace(alterHead, QStringLiteral("ALTER TABLE ") + quoted(reference)));
            }
        }
        for (const QString &name : std::as_const(order)) {
            if (!present.contains(name)) {
                s.missing << name;
                continue;
            }
            Move m;
            m.old = describe(db, name, name);
            m.fresh = describe(db, kReference + name, name);
            m.create = creates.value(name);
            // shared follows the fresh table's column order; dropped holds old columns the fresh
            // table lacks.
            for (const Column &c : m.fresh.columns)
                if (m.old.column(c.name))
                    m.shared << c.name;
            for (const Column &c : m.old.columns)
                if (!m.fresh.column(c.name))
                    m.dropped << c.name;
            if (m.old.createText != m.fresh.createText)
                s.anyChange = true;
            s.moves << m;
        }
    } catch (...) {
        dropReferences();
        throw;
    }
    dropReferences();
    return s;
}

bool hasTable(QSqlDatabase db, const QString &name)
{
    // The name must be given lower-case, as tablesOf returns names.
    return tablesOf(db).contains(name);
}

void tell(const SchemaAdoption::Setup &setup, const QString &stage, QString *current)
{
    *current = stage;
    // The stage is recorded before anything else, so a failure reports the step it happened in;
    // progress is then reported, and the test failure, if armed, thrown last.
    if (setup.progress)
        setup.progress(stage);
    if (!failingStage().isEmpty() && stage.startsWith(failingStage())) {
        failingStage().clear();
        throw DbError(QStringLiteral("kegagalan percobaan"));
    }
}

// The old tables back under their names, the program's made ones gone: the database as
// it was before the upgrade began.
void putBack(QSqlDatabase db)
{
    // Foreign key checks are off while the program's tables are dropped and the old ones renamed
    // back, so the order of the drops does not matter. Only program tables present are dropped,
    // which lets it run after adopt stopped at any step past the renaming.
    const QStringList present = tablesOf(db);
    QStringList aside;
    for (const QString &t : present)
        if (t.startsWith(kAside))
            aside << t;
    run(db, QStringLiteral("SET FOREIGN_KEY_CHECKS=0"));
    for (const QString &t : SchemaAdoption::programTables())
        if (present.contains(t))
            run(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(t)));
    QStringList renames;
    for (const QString &t : std::as_const(aside))
        renames << QStringLiteral("%1 TO %2").arg(quoted(t), quoted(t.mid(kAside.size())));
    if (!renames.isEmpty())
        run(db, QStringLiteral("RENAME TABLE ") + renames.join(QStringLiteral(", ")));
    run(db, QStringLiteral("SET FOREIGN_KEY_CHECKS=1"));
}

// The old rows' history begins with the upgrade: their first versions (all starting when
// the table began to keep history) are shown as taken over from the old database, not as
// added by whoever ran it.
void markTakenOver(QSqlDatabase db, const QStringList &tables)
{
    // Only on MariaDB and only for system-versioned tables: one riwayat row per table, key '*',
    // dated at the earliest row_start of any version. HAVING skips a table with no rows, and NOT
    // EXISTS makes a second run add nothing.
    if (!SchemaUpdater::isMariaDb(db))
        return;
    for (const QString &t : tables) {
        QSqlQuery versioned = run(db, QStringLiteral("SELECT table_type = 'SYSTEM VERSIONED' FROM information_schema.tables "
                                                     "WHERE table_schema = DATABASE() AND table_name = '%1'").arg(t));
        if (!versioned.next() || !versioned.value(0).toBool())
            continue;
        run(db, QStringLiteral("INSERT INTO riwayat (tabel, kunci, aksi, username, mulai, waktu) "
                               "SELECT '%1', '*', 'Data awal', NULL, MIN(row_start), MIN(row_start) "
                               "FROM %2 FOR SYSTEM_TIME ALL HAVING MIN(row_start) IS NOT NULL "
                               "AND NOT EXISTS (SELECT 1 FROM riwayat WHERE tabel = '%1' AND kunci = '*')")
                .arg(t, quoted(t)));
    }
}

// The old program's ballots name no election, and it counted every ballot of an office for
// the election being held: one still open when its database is taken over goes on counting
// them, given its number. With none open they stay with no election, never counted again.
const QString kOpenElection = QStringLiteral("SELECT no_validasi FROM vote_phmj_validasi WHERE status = 'Open' "
                                             "ORDER BY no_validasi LIMIT 1");

bool ballotsLackElection(const Survey &s)
{
    // True when the fresh vote_phmj_pemilihan has a no_validasi column that the old table lacks.
    return std::any_of(s.moves.cbegin(), s.moves.cend(), [](const Move &m) {
        return m.fresh.name == QLatin1String("vote_phmj_pemilihan") && m.fresh.column(QStringLiteral("no_validasi"))
               && !m.shared.contains(QStringLiteral("no_validasi"));
    });
}

void joinBallotsToOpenElection(QSqlDatabase db, const Survey &s)
{
    // Runs after the copy, when old ballots sit in the new table with no_validasi null: each takes
    // the lowest-numbered open election, or stays null when the subquery finds none.
    if (ballotsLackElection(s))
        run(db, QStringLiteral("UPDATE vote_phmj_pemilihan SET no_validasi = (%1) WHERE no_validasi IS NULL").arg(kOpenElection));
}

QPair<qint64, QString> tally(QSqlDatabase db, const QString &hash, const QString &table, bool distinctRows)
{
    // Each row's MD5 hex is cut to its first 15 digits (60 bits) and summed as unsigned, with the
    // row count; equal pairs on both sides are taken as the same rows. With distinctRows identical
    // hashes count once, as a merged copy holds them once.
    const QString rows = distinctRows ? QStringLiteral("(SELECT DISTINCT %1 AS h FROM %2) AS rows_").arg(hash, table)
                                      : QStringLiteral("(SELECT %1 AS h FROM %2) AS rows_").arg(hash, table);
    QSqlQuery q = run(db, QStringLiteral("SELECT COUNT(*), CAST(COALESCE(SUM(CAST(CONV(LEFT(h, 15), 16, 10) AS UNSIGNED)), 0) AS CHAR) "
                                         "FROM %1").arg(rows));
    q.next();
    return {q.value(0).toLongLong(), q.value(1).toString()};
}

void copy(QSqlDatabase db, const Move &m)
{
    // Only shared columns are copied, read from the aside table and written under the fresh names,
    // the server converting each value to the new type; new columns take their defaults. With
    // mergeDuplicates, grouping by the row hash keeps one row of each identical set.
    const QString aside = quoted(kAside + m.fresh.name);
    QStringList into, values;
    for (const QString &name : m.shared) {
        into << quoted(name);
        values << quoted(m.old.column(name)->name);
    }
    QString select = QStringLiteral("SELECT %1 FROM %2").arg(values.join(QLatin1Char(',')), aside);
    if (m.mergeDuplicates)
        select += QStringLiteral(" GROUP BY ") + rowHash(m, true);
    run(db, QStringLiteral("INSERT INTO %1 (%2) %3").arg(quoted(m.fresh.name), into.join(QLatin1Char(',')), select));

    // Every value as it was: the rows of both, each as its columns' values, compared.
    const auto before = tally(db, rowHash(m, true), aside, m.mergeDuplicates);
    const auto after = tally(db, rowHash(m, false), quoted(m.fresh.name), false);
    // A difference in count or hash sum throws, and adopt then puts the old tables back.
    if (before != after)
        throw DbError(QStringLiteral("salinan tabel %1 tidak sama dengan aslinya (%2 baris lama, %3 baris baru)")
                          .arg(m.fresh.name).arg(before.first).arg(after.first));
}

}

namespace SchemaAdoption {

QStringList programTables()
{
    // Every table a base script creates, lower-cased, in script order.
    QStringList names;
    for (const auto &[name, statement] : createStatements(SchemaUpdater::baseScripts()))
        names << name;
    return names;
}

QString Plan::text() const
{
    QStringList lines;
    // Stops follow the changes, each as table, row, column, value and reason.
    if (!needed) {
        lines << QStringLiteral("Tidak ada tabel yang perlu dipindahkan.");
        return lines.join(QLatin1Char('\n'));
    }
    lines << QStringLiteral("Yang akan diubah:");
    for (const QString &c : changes)
        lines << QStringLiteral("  - ") + c;
    if (!stops.isEmpty()) {
        lines << QString() << QStringLiteral("Yang menghentikan pembaruan (%1 nilai; perbaiki dulu, lalu jalankan lagi):").arg(stops.size());
        for (const Stop &s : stops)
            lines << QStringLiteral("  - %1, %2, kolom %3: %4 (%5)").arg(s.table, s.row, s.column, s.value, s.why);
    }
    return lines.join(QLatin1Char('\n'));
}

bool needed(QSqlDatabase db)
{
    // Runs the whole survey, reference tables included, for its anyChange flag alone.
    return survey(db).anyChange;
}

Plan plan(QSqlDatabase db)
{
    // Reads only: a versioned table whose shape differs stops the upgrade, as its history cannot
    // move; then each table's changes, value checks and key checks are added. The last three
    // changes are listed whenever an upgrade is needed.
    Survey s = survey(db);
    Plan &p = s.plan;
    p.needed = s.anyChange;
    if (!p.needed)
        return p;
    for (Move &m : s.moves) {
        if (m.old.versioned && m.old.createText != m.fresh.createText)
            p.stops << Stop{m.fresh.name, QStringLiteral("(tabel)"), QStringLiteral("-"), QStringLiteral("-"),
                            QStringLiteral("tabel ini menyimpan riwayat, tetapi bentuknya lain dari TARVIK: riwayatnya "
                                           "tidak dapat dipindahkan")};
        describeMove(m, p);
        checkValues(db, m, p);
        checkKeys(db, m, p);
    }
    if (!s.missing.isEmpty())
        p.changes << QStringLiteral("tabel baru: %1").arg(s.missing.join(QStringLiteral(", ")));
    // Names the election the kept ballots will join, by the same query joinBallotsToOpenElection
    // runs.
    if (ballotsLackElection(s) && hasTable(db, QStringLiteral("vote_phmj_validasi"))) {
        QSqlQuery open = run(db, kOpenElection);
        p.changes << (open.next() ? QStringLiteral("suara yang tersimpan tetap dihitung untuk pemilihan no. %1 yang masih "
                                                   "terbuka, seperti di program lama").arg(open.value(0).toString())
                                  : QStringLiteral("suara yang tersimpan milik pemilihan yang sudah ditutup: tidak dihitung "
                                                   "lagi (hasilnya tercatat di daftar hadirnya)"));
    }
    p.changes << QStringLiteral("sandi pengguna dan PIN majelis yang tersimpan apa adanya diganti hash-nya")
              << QStringLiteral("baris awal TARVIK (kategori pengguna, urutan PELKAT, hak akses Admin) yang belum ada ditambahkan")
              << QStringLiteral("riwayat perubahan mulai dicatat; data lama tampil sebagai \"Data awal\"");
    return p;
}

QString adopt(QSqlDatabase db, const Setup &setup, const std::function<void()> &buildSchema)
{
    QString stage;
    // Values and keys are checked again here, so a stop found now throws with the database
    // untouched.
    tell(setup, QStringLiteral("Memeriksa database lama..."), &stage);
    Survey s = survey(db);
    // Set so that text() lists the stops instead of saying nothing needs moving.
    s.plan.needed = true;
    for (Move &m : s.moves) {
        checkValues(db, m, s.plan);
        checkKeys(db, m, s.plan);
    }
    if (!s.plan.stops.isEmpty())
        throw DbError(QStringLiteral("Database lama tidak diubah: ada nilai yang tidak dapat disimpan apa adanya.\n")
                      + s.plan.text());

    tell(setup, QStringLiteral("Membuat cadangan database lama..."), &stage);
    // The backup comes before any change; with no account name, or a dump that fails or cannot be
    // verified, adopt throws with nothing changed.
    if (setup.account.name.isEmpty())
        throw DbError(QStringLiteral("Database lama tidak diubah: cadangannya tidak dapat dibuat (akun database tidak diketahui)."));
    QDir().mkpath(setup.backupFolder);
    // Named by account name and local time to the second, so repeated runs write separate files.
    const QString backup = QDir(setup.backupFolder).absoluteFilePath(
        QStringLiteral("tarvik-sebelum-pembaruan-%1-%2.sql").arg(setup.account.name, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    {
        Backup::Job job(setup.account, false);
        job.backup(backup, true);
        const Backup::Outcome made = job.wait();
        if (!made.ok)
            throw DbError(QStringLiteral("Database lama tidak diubah: cadangannya gagal dibuat (%1).").arg(made.error));
        if (!made.verified)
            throw DbError(QStringLiteral("Database lama tidak diubah: cadangannya %1 tidak dapat diverifikasi (%2).")
                              .arg(backup, made.verifyText));
    }

    // The path is handed back before the changes start, so the caller has it even if a later step
    // throws.
    if (setup.backupMade)
        *setup.backupMade = backup;

    // All tables are renamed aside in one statement; renamed records that this step passed, so a
    // failure before it skips putBack.
    QStringList renames;
    for (const Move &m : std::as_const(s.moves))
        renames << QStringLiteral("%1 TO %2").arg(quoted(m.fresh.name), quoted(kAside + m.fresh.name));
    bool renamed = false;
    try {
        tell(setup, QStringLiteral("Menyisihkan tabel lama..."), &stage);
        if (!renames.isEmpty())
            run(db, QStringLiteral("RENAME TABLE ") + renames.join(QStringLiteral(", ")));
        renamed = true;
        for (int i = 0; i < s.moves.size(); ++i) {
            const Move &m = s.moves[i];
            tell(setup, QStringLiteral("Menyalin tabel %1 (%2 dari %3)...").arg(m.fresh.name).arg(i + 1).arg(s.moves.size()), &stage);
            // The fresh table is made under the original name from its script statement, then
            // filled from its aside copy.
            run(db, m.create);
            copy(db, m);
        }
        joinBallotsToOpenElection(db, s);
        tell(setup, QStringLiteral("Mengganti sandi dengan hash-nya..."), &stage);
        PlainSecrets::hashCurrent(db);
        tell(setup, QStringLiteral("Membangun skema TARVIK..."), &stage);
        buildSchema();
        tell(setup, QStringLiteral("Menandai data awal..."), &stage);
        QStringList takenOver;
        for (const Move &m : std::as_const(s.moves))
            takenOver << m.fresh.name;
        markTakenOver(db, takenOver);
        tell(setup, QStringLiteral("Menghapus tabel lama..."), &stage);
        // The aside tables are dropped last; recover treats aside tables left after a stored
        // schema version as this step cut off.
        for (const Move &m : std::as_const(s.moves))
            run(db, QStringLiteral("DROP TABLE %1").arg(quoted(kAside + m.fresh.name)));
    } catch (const std::exception &e) {
        // A DbError gives its own text; any other exception its what() in the local encoding.
        const QString why = dynamic_cast<const DbError *>(&e) ? static_cast<const DbError &>(e).text() : QString::fromLocal8Bit(e.what());
        QString back = QStringLiteral("Database dikembalikan seperti semula.");
        if (renamed) {
            try {
                putBack(db);
            } catch (const DbError &again) {
                // When the put-back itself fails, the message gives the command that restores the
                // backup instead.
                back = QStringLiteral("Database tidak dapat dikembalikan otomatis (%1): pulihkan dari cadangan dengan\n"
                                      "    mariadb %2 < %3").arg(again.text(), setup.account.name, backup);
            }
        }
        throw DbError(QStringLiteral("Pembaruan skema gagal pada langkah \"%1\": %2\n%3\nCadangan database lama: %4")
                          .arg(stage, why, back, backup));
    }
    return backup;
}

bool recover(QSqlDatabase db)
{
    // Aside tables left over mean an adoption was cut off; none means nothing to do and false.
    // With a stored version above zero it counts as done but for the history marks and the drops,
    // which are finished here; otherwise the old tables are put back.
    const QStringList present = tablesOf(db);
    QStringList aside;
    for (const QString &t : present)
        if (t.startsWith(kAside))
            aside << t;
    if (aside.isEmpty())
        return false;
    if (SchemaUpdater::storedVersion(db) > 0) {
        // done but for the last step
        QStringList names;
        for (const QString &t : std::as_const(aside))
            names << t.mid(kAside.size());
        markTakenOver(db, names);
        for (const QString &t : std::as_const(aside))
            run(db, QStringLiteral("DROP TABLE %1").arg(quoted(t)));
        return true;
    }
    putBack(db);
    return true;
}

void failAtStage(const QString &stage)
{
    // Arms a one-time failure at the first stage whose text starts with stage; an empty stage
    // disarms it.
    failingStage() = stage;
}

}
