/*
 * Backs up, verifies and restores a MariaDB or MySQL database by running the dump and client
 * command-line tools as child processes, with each step chained to the next through callbacks on
 * the Job. A backup dumps into a ".part" file, checks its completion line and renames it over the
 * target. Verification creates a scratch database and feeds the dump into it through several
 * client processes at once: DumpLayout splits the file per table, and each DumpFeed streams its
 * share rewritten by QuickLoad while RowTally counts the tuples. It then compares table lists and
 * row counts by SQL. A restore first dumps a safety copy, loads the dump, and loads the safety
 * copy back if that fails; fail() and done() share m_part and m_scratch, so every end drops the
 * scratch database before finished is emitted.
 */
#include "core/shell/Backup.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/shell/Login.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Backup {

namespace {

// The prefix of the last line of a completed dump; endsComplete looks for it.
const QByteArray kCompleted = "-- Dump completed";
// How far the feeding of a load runs ahead of the client, and in what pieces.
constexpr qint64 kFeedAhead = 4 << 20;
// The pump keeps writing roughly 1 MiB pieces while less than 4 MiB waits in the process's write
// buffer, so at most about 5 MiB of a dump is held at a time.
constexpr qint64 kFeedPiece = 1 << 20;

// Returns the path configured under `key` if there is one, else the first of `names` found on
// PATH, else the first name as given. `names` must not be empty.
QString configuredOr(const QString &key, const QStringList &names)
{
    const QString configured = Config::current().value(key);
    if (!configured.isEmpty())
        return configured;
    for (const QString &name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return names.first();
}

// A value as an option file reads it: quoted, backslash and quote escaped.
QByteArray optionValue(const QString &value)
{
    QByteArray v = value.toUtf8();
    v.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + v + '"';
}

// A backquoted identifier with its inner backquotes doubled: my`db becomes `my``db`.
QString quotedName(const QString &name)
{
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// The table name at `pos` (just after its opening backquote) up to its closing one.
QString nameAt(const QByteArray &line, int *pos)
{
    QByteArray name;
    int i = *pos;
    // A doubled backquote stands for one backquote in the name; a single one ends the name.
    while (i < line.size()) {
        if (line.at(i) == '`') {
            if (i + 1 < line.size() && line.at(i + 1) == '`') {
                name += '`';
                i += 2;
                continue;
            }
            break;
        }
        name += line.at(i++);
    }
    *pos = i + 1;
    // Lowercased so it matches the names that parseNames and parseCounts produce from the server's
    // output: "CREATE TABLE `Foo``x` (" gives foo`x.
    return QString::fromUtf8(name).toLower();
}

}

// Outside the anonymous namespace: DumpFeed, declared in the header, holds these.

// Counts the tuples of an INSERT statement's VALUES list, which may run over many lines:
// parentheses at the outermost level, outside quoted strings (the dump escapes quotes and
// backslashes inside them). The statement ends at a semicolon outside them.
struct TupleCounter
{
    // Tuples opened at the outermost level since the counter was last reset.
    qint64 tuples = 0;
    int depth = 0;
    // The quote character of the string being read, 0 outside strings.
    char quote = 0;
    // Set when the previous character inside a string was a backslash, so this one is taken
    // literally.
    bool escaped = false;

    // False when the statement ended in `text`.
    bool feed(const QByteArray &text, qsizetype from = 0)
    {
        // The state carries over between calls, so a statement split over several lines resumes
        // where it stopped. For "(1,'a;b'),(2,'(');" tuples ends at 2, and it returns false at the
        // last ';' because the ';' and '(' inside quotes are ignored.
        for (qsizetype i = from; i < text.size(); ++i) {
            const char c = text.at(i);
            if (quote) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == quote)
                    quote = 0;
                continue;
            }
            if (c == '\'' || c == '"')
                quote = c;
            else if (c == '(' && depth++ == 0)
                ++tuples;
            else if (c == ')')
                --depth;
            else if (c == ';' && depth == 0)
                return false;
        }
        return true;
    }
};

// Rows per table of a dump's lines, read in order: the tuples of its INSERT statements, and
// every table it creates (with no rows when it inserts none).
struct RowTally
{
    // Keyed by lowercased table name.
    QHash<QString, qint64> rows;
    QString inserting;   // the table whose INSERT statement continues on the next line
    TupleCounter counter;

    // Feed the dump's lines in order; the state runs from one line to the next.
    void line(const QByteArray &line)
    {
        static const QByteArray create = "CREATE TABLE `";
        static const QByteArray insert = "INSERT INTO `";
        // While an INSERT continues, each line goes only to the counter until its closing
        // semicolon; such lines are never checked for new statements.
        if (!inserting.isEmpty()) {
            if (!counter.feed(line)) {
                rows[inserting] += counter.tuples;
                inserting.clear();
            }
            return;
        }
        if (line.startsWith(create)) {
            int pos = create.size();
            const QString table = nameAt(line, &pos);
            // A table already seen keeps the count it has, so a later CREATE does not reset it.
            if (!rows.contains(table))
                rows.insert(table, 0);
        } else if (line.startsWith(insert)) {
            int pos = insert.size();
            const QString table = nameAt(line, &pos);
            // The tuples start after " VALUES"; an INSERT line without it is skipped.
            const qsizetype values = line.indexOf(" VALUES", pos);
            if (values < 0)
                return;
            counter = {};
            // Plus 7 skips " VALUES" itself. The counter is reset for each statement, so tuples
            // counts only this one.
            if (counter.feed(line, values + 7))
                inserting = table;
            else
                rows[table] += counter.tuples;
        }
    }
};

// The dump as the verification loads it: the same tables, rows, unique keys and triggers
// (made by whoever verifies), without the plain indexes and in MyISAM, which the server fills about three times as fast as
// InnoDB with every index. Whether each row loads, and how many, is what is checked. A
// table MyISAM cannot hold so keeps its own engine: one with a unique key longer than
// MyISAM's 1000 bytes (an old database's long text keys); and an AUTO_INCREMENT column
// keeps the plain index it needs where no unique key starts with it.
struct QuickLoad
{
    // Empty outside a CREATE TABLE statement; otherwise its lines so far, with the CREATE line
    // first.
    QList<QByteArray> table;   // the lines of the CREATE TABLE statement being read

    // Appends the rewritten form of `line` to `out`; a CREATE TABLE statement is held back until
    // its closing line.
    void line(QByteArray line, QByteArray *out)
    {
        static const QByteArray create = "CREATE TABLE `";
        // Outside a CREATE TABLE, lines pass through unchanged except for the definer clause.
        if (table.isEmpty() && !line.startsWith(create)) {
            // A trigger keeps the account that made it: loaded by another one (the everyday
            // account checking its backup) it is made as that one's, which needs no SUPER.
            if (line.contains("DEFINER="))
                line = QString::fromUtf8(line).remove(definer()).toUtf8();
            out->append(line);
            return;
        }
        // The closing line starts with ')' and carries the ENGINE and the default CHARSET.
        if (!line.startsWith(')')) {
            table << line;
            return;
        }
        finish(line, out);
        table.clear();
    }

private:
    static const QRegularExpression &definer()
    {
        static const QRegularExpression clause(QStringLiteral("/\\*!500\\d\\d DEFINER=[^*]*\\*/ ?"));
        return clause;
    }
    static bool isPlainKey(const QByteArray &l) { return l.startsWith("  KEY `"); }
    static bool isUniqueKey(const QByteArray &l) { return l.startsWith("  PRIMARY KEY (") || l.startsWith("  UNIQUE KEY `"); }

    // `a`,`b`(10) of a key line: the columns and their prefix lengths (0: whole).
    static QList<QPair<QByteArray, int>> keyColumns(const QByteArray &l)
    {
        // Captures a backquoted name (doubled backquotes kept as written) and an optional prefix
        // length in parentheses.
        static const QRegularExpression part(QStringLiteral("`((?:[^`]|``)+)`(?:\\((\\d+)\\))?"));
        // Reading starts after the first '(', so the key's own name is not taken as a column: "
        // KEY `k` (`a`,`b`(10))," gives (a,0),(b,10).
        const QString inner = QString::fromUtf8(l.mid(l.indexOf('(') + 1));
        QList<QPair<QByteArray, int>> columns;
        for (auto it = part.globalMatch(inner); it.hasNext();) {
            const auto m = it.next();
            columns << qMakePair(m.captured(1).toUtf8(), m.captured(2).toInt());
        }
        return columns;
    }

    // The bytes a key of these columns takes at most.
    static int keyBytes(const QList<QPair<QByteArray, int>> &key, const QHash<QByteArray, QByteArray> &types,
                        const QByteArray &tableCharset)
    {
        // "varchar(50) NOT NULL" gives base varchar and n 50; "decimal(10,2)" gives n 10.
        static const QRegularExpression shape(QStringLiteral("^(\\w+)(?:\\((\\d+)(?:,(\\d+))?\\))?"));
        static const QRegularExpression charset(QStringLiteral("CHARACTER SET (\\w+)"));
        // Bytes per character by charset name; an unlisted charset counts as 4, the largest.
        const auto perChar = [](const QString &cs) {
            if (cs.startsWith(QLatin1String("utf8mb4")) || cs.startsWith(QLatin1String("utf16")) || cs.startsWith(QLatin1String("utf32")))
                return 4;
            if (cs.startsWith(QLatin1String("utf8")))
                return 3;
            if (cs.startsWith(QLatin1String("ucs2")))
                return 2;
            static const QStringList single = {"latin1", "latin2", "ascii", "binary", "cp1250", "cp1251", "cp1252"};
            return single.contains(cs) ? 1 : 4;
        };
        int total = 0;
        for (const auto &[name, prefix] : key) {
            const QString type = QString::fromUtf8(types.value(name));
            const auto m = shape.match(type);
            const QString base = m.captured(1).toLower();
            const int n = m.captured(2).toInt();
            const auto cs = charset.match(type);
            // A column's own CHARACTER SET wins over the table's default.
            const int bpc = perChar(cs.hasMatch() ? cs.captured(1) : QString::fromUtf8(tableCharset));
            static const QHash<QString, int> fixed = {{"tinyint", 1}, {"smallint", 2}, {"mediumint", 3}, {"int", 4},
                                                      {"integer", 4}, {"bigint", 8}, {"float", 4}, {"double", 8},
                                                      {"date", 3}, {"time", 6}, {"datetime", 8}, {"timestamp", 7},
                                                      {"year", 1}, {"enum", 2}, {"set", 8}};
            // For example, a varchar(255) key column in utf8mb4 takes 255*4+2 = 1022 bytes, over
            // 1000, so the table keeps InnoDB. The same column in utf8 takes 767 bytes, and
            // decimal(10,2) takes 10/2+1 = 6.
            if (base == QLatin1String("char") || base == QLatin1String("varchar"))
                total += (prefix ? prefix : n) * bpc + 2;
            else if (base == QLatin1String("binary") || base == QLatin1String("varbinary"))
                total += (prefix ? prefix : n) + 2;
            else if (base == QLatin1String("decimal") || base == QLatin1String("numeric"))
                total += n / 2 + 1;
            else if (fixed.contains(base))
                total += fixed.value(base);
            else
                total += (prefix ? prefix : 255) * bpc + 2;   // a text or blob key takes a prefix
        }
        return total;
    }

    // `end` is the closing line, e.g. ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"; the held lines of
    // `table` are written to `out` with the keys that are kept.
    void finish(QByteArray end, QByteArray *out)
    {
        static const QRegularExpression column(QStringLiteral("^  `((?:[^`]|``)+)` (.*)$"));
        static const QRegularExpression defaultCharset(QStringLiteral("CHARSET=(\\w+)"));
        // An empty charset if the closing line names none, and perChar then counts 4 bytes.
        const QByteArray tableCharset = defaultCharset.match(QString::fromUtf8(end)).captured(1).toUtf8();
        QHash<QByteArray, QByteArray> types;
        QByteArray autoColumn;
        // Only column definitions are collected; a column's type is everything after its name.
        // autoColumn ends as the last column marked AUTO_INCREMENT.
        for (const QByteArray &l : std::as_const(table)) {
            const auto m = column.match(QString::fromUtf8(l));
            if (!m.hasMatch() || isPlainKey(l) || isUniqueKey(l))
                continue;
            types.insert(m.captured(1).toUtf8(), m.captured(2).toUtf8());
            if (l.contains(" AUTO_INCREMENT"))
                autoColumn = m.captured(1).toUtf8();
        }
        // autoKeyed starts true when there is no AUTO_INCREMENT column, since there is then
        // nothing to keep a key for.
        bool myIsamHolds = true, autoKeyed = autoColumn.isEmpty();
        for (const QByteArray &l : std::as_const(table)) {
            if (!isUniqueKey(l))
                continue;
            const auto key = keyColumns(l);
            if (keyBytes(key, types, tableCharset) > 1000)
                myIsamHolds = false;
            // A unique key led by the auto column already gives it the index it needs.
            if (!key.isEmpty() && key.first().first == autoColumn)
                autoKeyed = true;
        }
        QList<QByteArray> kept;
        // Every plain key is dropped except the first one led by the auto column, and that one
        // only when no unique key leads with it.
        for (const QByteArray &l : std::as_const(table)) {
            if (isPlainKey(l)) {
                const auto key = keyColumns(l);
                if (autoKeyed || key.isEmpty() || key.first().first != autoColumn)
                    continue;
                autoKeyed = true;   // this one, once
            }
            kept << l;
        }
        // The CREATE line is never a key, so `kept` is never empty here.
        QByteArray &last = kept.last();   // the comma before the dropped keys goes too
        // Only the comma is removed, not the newline: "  PRIMARY KEY (`id`),\n" followed by a
        // dropped key becomes "  PRIMARY KEY (`id`)\n".
        if (last.endsWith(",\n"))
            last.remove(last.size() - 2, 1);
        if (myIsamHolds)
            end.replace(") ENGINE=InnoDB", ") ENGINE=MyISAM");
        for (const QByteArray &l : std::as_const(kept))
            out->append(l);
        out->append(end);
    }
};

// A half-open byte range [begin, end) of the dump file.
struct Range
{
    qint64 begin = 0;
    qint64 end = 0;
    qint64 size() const { return end - begin; }
};

namespace {

// Where a dump's parts lie: the session settings it starts with, one part per table (from
// its DROP TABLE to the next; the table's rows and triggers are in it), and what follows the
// last table (routines, views, the settings put back). Tables load independently of one
// another (the dump turns the key checks off), so their parts may load side by side.
struct DumpLayout
{
    Range header;
    QList<Range> tables;
    Range tail;

    // Memory-maps the file and looks only at the start of each line. It fails with the file's
    // error text if it cannot open or map it.
    bool scan(const QString &path, QString *error)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = file.errorString();
            return false;
        }
        const qint64 size = file.size();
        // An empty file is not mapped; the walk below then finds no lines.
        const uchar *data = size > 0 ? file.map(0, size) : nullptr;
        if (size > 0 && !data) {
            *error = file.errorString();
            return false;
        }
        static const QByteArray drop = "DROP TABLE IF EXISTS `";
        static const QByteArray settingsBack = "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */";
        // Bounds-checked, so a match never reads past the end of the mapping.
        const auto startsWith = [&](qint64 at, const QByteArray &text) {
            return size - at >= text.size() && std::memcmp(data + at, text.constData(), text.size()) == 0;
        };
        QList<qint64> starts;
        qint64 tailAt = -1;
        // Each DROP starts a table part and cancels any tail mark before it, so the tail begins at
        // the first settings-back line after the last DROP.
        for (qint64 at = 0; at < size;) {
            if (startsWith(at, drop)) {
                starts << at;
                tailAt = -1;
            } else if (tailAt < 0 && !starts.isEmpty() && startsWith(at, settingsBack)) {
                tailAt = at;
            }
            const void *newline = std::memchr(data + at, '\n', size_t(size - at));
            // A last line without a newline ends the walk.
            at = newline ? static_cast<const uchar *>(newline) - data + 1 : size;
        }
        // With no DROP lines, the whole file becomes one table part, with an empty header and
        // tail.
        if (starts.isEmpty()) {   // not laid out as the dump tool does: one part
            header = {};
            tables = {{0, size}};
            tail = {size, size};
            return true;
        }
        if (tailAt < 0)
            tailAt = size;
        header = {0, starts.first()};
        tables.clear();
        for (int i = 0; i < starts.size(); ++i)
            tables << Range{starts.at(i), i + 1 < starts.size() ? starts.at(i + 1) : tailAt};
        tail = {tailAt, size};
        return true;
    }

    // The table parts shared among `count` loads of about equal size, each in file order.
    QList<QList<Range>> shares(int count) const
    {
        QList<Range> bySize = tables;
        std::sort(bySize.begin(), bySize.end(), [](const Range &a, const Range &b) { return a.size() > b.size(); });
        // Between 1 and the number of table parts; scan always leaves at least one table part.
        QList<QList<Range>> parts(qMax(1, qMin<int>(count, int(tables.size()))));
        QList<qint64> load(parts.size(), 0);
        for (const Range &r : bySize) {
            const auto lightest = std::min_element(load.begin(), load.end()) - load.begin();
            parts[lightest] << r;
            load[lightest] += r.size();
        }
        // File order within a share keeps each table's statements in the order the dump wrote
        // them.
        for (QList<Range> &p : parts)
            std::sort(p.begin(), p.end(), [](const Range &a, const Range &b) { return a.begin < b.begin; });
        return parts;
    }
};

// Reads batch output rows of "name<TAB>count"; lines that do not have exactly two cells are
// ignored.
QHash<QString, qint64> parseCounts(const QByteArray &out)
{
    QHash<QString, qint64> counts;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.size() == 2)
            counts.insert(QString::fromUtf8(cells.at(0)).toLower(), cells.at(1).toLongLong());
    }
    return counts;
}

// The first cell of each non-empty line, lowercased.
QStringList parseNames(const QByteArray &out)
{
    QStringList names;
    for (const QByteArray &line : out.split('\n'))
        if (!line.isEmpty())
            names << QString::fromUtf8(line.left(line.indexOf('\t'))).toLower();
    return names;
}

// The tables, each with a second column naming those that keep their history.
const QString kTablesOfDatabase = QStringLiteral(
    "SELECT table_name, IF(table_type='SYSTEM VERSIONED','history','') FROM information_schema.tables "
    "WHERE table_schema=DATABASE() AND table_type IN ('BASE TABLE','SYSTEM VERSIONED')");

// The names on lines whose second cell is "history".
QStringList parseHistoryTables(const QByteArray &out)
{
    QStringList names;
    for (const QByteArray &line : out.split('\n'))
        if (line.endsWith("\thistory"))
            names << QString::fromUtf8(line.left(line.indexOf('\t'))).toLower();
    return names;
}

// Rows per table; a table keeping its history counts every version, as the dump holds them.
QString countStatement(const QStringList &tables, const QStringList &withHistory)
{
    // For table a and history table h this gives "SELECT 'a', COUNT(*) FROM `a` UNION ALL SELECT
    // 'h', COUNT(*) FROM `h` FOR SYSTEM_TIME ALL"; single quotes in a name are doubled inside the
    // literal.
    QStringList parts;
    for (const QString &t : tables)
        parts << QStringLiteral("SELECT '%1', COUNT(*) FROM %2%3")
                     .arg(QString(t).replace(QLatin1Char('\''), QStringLiteral("''")), quotedName(t),
                          withHistory.contains(t) ? QStringLiteral(" FOR SYSTEM_TIME ALL") : QString());
    return parts.join(QStringLiteral(" UNION ALL "));
}

// mariadb-dump writes the versions of the tables keeping their history (mysqldump cannot).
bool dumpsHistory(const QString &program)
{
    // Cached per program path for the life of the process, so --help runs once for each program.
    static QHash<QString, bool> known;
    if (!known.contains(program)) {
        QProcess help;
        help.start(program, {QStringLiteral("--help")});
        // A program that does not finish within 10 seconds, or whose help does not list
        // --dump-history, counts as unable.
        known.insert(program, help.waitForFinished(10000) && help.readAllStandardOutput().contains("--dump-history"));
    }
    return known.value(program);
}

}

// The parts of a dump one load reads, in the quick-loading form, a piece at a time as the
// client takes them, counting the rows it passes on.
class DumpFeed
{
public:
    // The file is opened on the first call to next().
    DumpFeed(const QString &path, QList<Range> ranges) : m_file(path), m_ranges(std::move(ranges)) {}

    // The next lines, about `budget` bytes; empty at the end (or when the file fails: error()).
    QByteArray next(qint64 budget)
    {
        QByteArray out;
        if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly)) {
            m_error = m_file.errorString();
            return out;
        }
        // Whole lines are added until the budget is reached, so one piece may run a line past it.
        while (out.size() < budget && m_current < m_ranges.size()) {
            const Range &range = m_ranges.at(m_current);
            // Seeks only on entering a range; after that the reading continues from where it
            // stopped.
            if (!m_inRange) {
                if (!m_file.seek(range.begin)) {
                    m_error = m_file.errorString();
                    return {};
                }
                m_inRange = true;
            }
            // Ranges from DumpLayout begin and end at line starts, so the position lands exactly
            // on a range's end.
            if (m_file.pos() >= range.end) {
                ++m_current;
                m_inRange = false;
                continue;
            }
            // An empty read before the range ends means the file is shorter than scanned, or a
            // read error.
            const QByteArray line = m_file.readLine();
            if (line.isEmpty()) {
                m_error = m_file.atEnd() ? QStringLiteral("%1 berakhir sebelum waktunya.").arg(m_file.fileName())
                                         : m_file.errorString();
                return {};
            }
            // The tally sees the original lines; QuickLoad writes the rewritten ones to the
            // output.
            m_tally.line(line);
            m_quick.line(line, &out);
        }
        return out;
    }

    // Only complete once next() has returned empty without an error.
    const QHash<QString, qint64> &rows() const { return m_tally.rows; }
    const QString &error() const { return m_error; }

private:
    QFile m_file;
    QList<Range> m_ranges;
    int m_current = 0;
    // Set after the seek to a range's start; cleared when moving to the next range so the next one
    // is sought.
    bool m_inRange = false;   // the file is at (or in) the current range
    RowTally m_tally;
    QuickLoad m_quick;
    QString m_error;
};

// The configured dump program, else mariadb-dump, else mysqldump.
QString dumpProgram()
{
    return configuredOr(QStringLiteral("programs/dump"), {QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")});
}

// The configured client, else mariadb, else mysql.
QString clientProgram()
{
    return configuredOr(QStringLiteral("programs/client"), {QStringLiteral("mariadb"), QStringLiteral("mysql")});
}

// A missing or empty file is not complete.
bool endsComplete(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    // The completion line is the last one ("-- Dump completed on <date>" or without a date).
    const qint64 tail = qMin<qint64>(file.size(), 256);
    file.seek(file.size() - tail);
    // Only the last 256 bytes are read; trimming drops the final newline, so for "...\n-- Dump
    // completed on X\n" the last line is "-- Dump completed on X".
    QList<QByteArray> lines = file.read(tail).trimmed().split('\n');
    return !lines.isEmpty() && lines.last().trimmed().startsWith(kCompleted);
}

// Counts rows per table by reading the whole dump through RowTally, without loading anything.
bool countDumpRows(const QString &path, QHash<QString, qint64> *rows, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    RowTally tally;
    while (!file.atEnd())
        tally.line(file.readLine());
    *rows = tally.rows;
    return true;
}

// Returns the users of the user table whose session lock is held by a connection other than this
// one.
QStringList othersLoggedIn(DataModule &dm)
{
    QStringList users;
    QSqlQuery q = dm.execute(QStringLiteral("select username from user order by username"));
    while (q.next())
        users << q.value(0).toString();
    QStringList others;
    for (const QString &user : users) {
        const QString lock = Login::sessionLock(user);
        QSqlQuery held = dm.execute(QStringLiteral("SELECT IS_USED_LOCK(:n), CONNECTION_ID()"),
                                    {{QStringLiteral(":n"), dm.serverLockName(lock)}});
        // IS_USED_LOCK gives the id of the connection holding the lock, or NULL when it is free;
        // comparing it with CONNECTION_ID() leaves this session out.
        if (held.next() && !held.value(0).isNull() && held.value(0).toLongLong() != held.value(1).toLongLong())
            others << user;
    }
    return others;
}

// An empty result means the restore may go ahead; otherwise the refusal text names the users who
// are logged in.
QString restoreRefusal(DataModule &dm)
{
    const QStringList others = othersLoggedIn(dm);
    if (others.isEmpty())
        return {};
    return QStringLiteral("Restore ditolak: pengguna lain sedang login (%1). Minta mereka keluar dari TARVIK dulu.")
        .arg(others.join(QStringLiteral(", ")));
}

// A timestamped file in the application data "backup" folder; restore() creates that folder.
QString safetyCopyPath()
{
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("backup"));
    return QDir(folder).filePath(QStringLiteral("SebelumRestore%1.sql").arg(Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

Job::Job(const DbSettings &account, bool liveCounts, QObject *parent)
    : QObject(parent), m_account(account), m_liveCounts(liveCounts)
{
    // Registered so Outcome can travel through queued signal connections.
    qRegisterMetaType<Backup::Outcome>();
}

Job::~Job()
{
    // Disconnecting first keeps the processes' finished handlers from running on a Job being
    // destroyed; each kill waits up to 5 seconds.
    for (QProcess *process : std::as_const(m_processes)) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(5000);
    }
}

// The user and password go into an owner-only temporary option file, not onto the command line.
// Each call makes a new file, kept alive in m_defaults until done().
QStringList Job::connectionArgs(const DbSettings &account)
{
    // The defaults file must come first: the tools read it only there.
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("tarvik-client-XXXXXX.cnf")));
    QStringList args;
    // If the temporary file cannot be opened, no defaults file is passed and the credentials are
    // not given.
    if (file->open()) {
        file->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file->write("[client]\nuser=" + optionValue(account.user) + "\npassword=" + optionValue(account.password) + "\n");
        file->flush();
        args << QStringLiteral("--defaults-extra-file=") + file->fileName();
    }
    if (!account.socket.isEmpty())
        args << QStringLiteral("--socket=") + account.socket;
    // A host means TCP to its port; a socket and a host may both be passed.
    if (!account.host.isEmpty())
        args << QStringLiteral("--host=") + account.host << QStringLiteral("--port=%1").arg(account.port)
             << QStringLiteral("--protocol=TCP");
    args << QStringLiteral("--default-character-set=utf8mb4");
    // QTemporaryFile deletes its file when destroyed, so the file stays only while m_defaults
    // holds it.
    m_defaults.push_back(std::move(file));
    return args;
}

// Dumps to `target`; if `verify` is set, a successful dump is then verified against a scratch
// database, and finished is emitted in every case.
void Job::backup(const QString &target, bool verify)
{
    m_running = true;
    m_outcome = {};
    dumpTo(target, m_account, [this, target, verify] {
        if (verify)
            verifyDump(target);
        else
            done();
    });
}

void Job::verify(const QString &dump)
{
    m_running = true;
    m_outcome = {};
    // ok is set from the start: an existing dump counts as a backup that stands, so verifyDump's
    // error handler can end with it unverified.
    m_outcome.ok = true;
    verifyDump(dump);
}

// The steps run in order: the dump's completion line is checked, a safety copy of the live
// database is dumped with this Job's account, the dump is loaded with `admin`, and the safety copy
// is loaded back if that load fails.
void Job::restore(const QString &dump, const QString &safetyCopy, const DbSettings &admin)
{
    m_running = true;
    m_outcome = {};
    if (!endsComplete(dump)) {
        fail(QStringLiteral("%1 bukan backup yang lengkap (baris \"-- Dump completed\" tidak ada).").arg(dump));
        return;
    }
    // The safety copy's folder may not exist yet; dumpTo fails when the target's folder is
    // missing.
    QDir().mkpath(QFileInfo(safetyCopy).absolutePath());
    dumpTo(safetyCopy, m_account, [this, dump, safetyCopy, admin] {
        // Recorded before the load, so the outcome names the safety copy whether the restore
        // succeeds or fails.
        m_outcome.safetyCopy = safetyCopy;
        emit stage(QStringLiteral("Memulihkan database..."));
        // Loaded into the live database named by this Job's account, using the admin credentials.
        loadInto(m_account.name, dump, admin, [this](const QByteArray &) { done(); },
                 [this, safetyCopy, admin](const QString &error) {
                     // A dump that breaks off halfway would leave half the tables replaced:
                     // put the state from before back.
                     loadInto(m_account.name, safetyCopy, admin,
                              [this, error, safetyCopy](const QByteArray &) {
                                  fail(QStringLiteral("%1\nDatabase dikembalikan ke keadaan sebelum restore.").arg(error));
                              },
                              [this, error, safetyCopy](const QString &again) {
                                  fail(QStringLiteral("%1\nKeadaan sebelum restore tidak dapat dikembalikan (%2); "
                                                      "pulihkan dari %3.").arg(error, again, safetyCopy));
                              });
                 });
    });
}

// Runs `then` only after the dump is complete and has been renamed over `target`; any failure goes
// to fail().
void Job::dumpTo(const QString &target, const DbSettings &account, const std::function<void()> &then)
{
    // The target's folder must exist, since the dump tool writes the part file next to the target.
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
        fail(QStringLiteral("Direktori Lokasi Backup tidak ditemukan"));
        return;
    }
    emit stage(QStringLiteral("Membuat backup..."));
    const QString part = target + QStringLiteral(".part");
    QStringList args = connectionArgs(account);
    // --single-transaction dumps InnoDB tables from one consistent snapshot; routines and triggers
    // are included so a restore brings them back.
    args << QStringLiteral("--single-transaction") << QStringLiteral("--routines") << QStringLiteral("--triggers")
         << QStringLiteral("--result-file=") + part;
    if (dumpsHistory(dumpProgram()))
        args << QStringLiteral("--dump-history");
    args << account.name;
    // Recorded so that fail() removes the part file if the dump does not finish.
    m_part = part;
    run({dumpProgram(), args, {}, {}}, [this, target, part, then](const QByteArray &) {
        if (!endsComplete(part)) {
            fail(QStringLiteral("Hasil dump tidak lengkap (baris \"-- Dump completed\" tidak ada)."));
            return;
        }
        // rename(2) replaces the older backup in one step: there is never no backup there.
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
            fail(QStringLiteral("%1 tidak dapat ditulis.").arg(target));
            return;
        }
        // Cleared once renamed, so a later fail() has no part file to remove.
        m_part.clear();
        m_outcome.ok = true;
        then();
    });
}

void Job::verifyDump(const QString &dump)
{
    emit stage(QStringLiteral("Memverifikasi backup..."));
    if (!endsComplete(dump)) {
        fail(QStringLiteral("Backup tidak lengkap: baris \"-- Dump completed\" tidak ada."));
        return;
    }
    // A random 32-bit value as 8 hex digits, e.g. tarvik_verify_00a1b2c3, so the scratch database
    // does not collide with an existing one.
    const QString scratch = QStringLiteral("tarvik_verify_%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    Step create{clientProgram(), connectionArgs(m_account), {}, {}};
    create.args << QStringLiteral("-e") << QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(quotedName(scratch));
    run(create,
        [this, scratch, dump](const QByteArray &) {
            // Set only once the database exists, so fail() and done() drop exactly what was
            // created.
            m_scratch = scratch;
            loadQuick(scratch, dump, [this, scratch](const QHash<QString, qint64> &expected) { compare(scratch, expected); });
        },
        [this](const QString &error) {
            // A shared server's account may not create databases: a made backup stands, unverified.
            if (!m_outcome.ok) {
                fail(error);
                return;
            }
            m_outcome.verifyText = QStringLiteral("tidak diverifikasi: %1").arg(error);
            done();
        });
}

void Job::loadQuick(const QString &scratch, const QString &dump,
                    const std::function<void(const QHash<QString, qint64> &)> &then)
{
    DumpLayout layout;
    QString error;
    if (!layout.scan(dump, &error)) {
        fail(error);
        return;
    }
    // One load per processor: the server parses and stores each load's statements on a
    // thread of its own.
    const QList<QList<Range>> shares = layout.shares(qBound(1, QThread::idealThreadCount(), 4));
    // State shared by all loads of one verification: how many are still running, the first error,
    // and the feeds whose tallies are summed.
    struct Loads
    {
        int running = 0;
        QString error;
        std::vector<std::shared_ptr<DumpFeed>> feeds;
        QHash<QString, qint64> rows() const
        {
            QHash<QString, qint64> all;
            for (const auto &feed : feeds)
                for (auto it = feed->rows().cbegin(); it != feed->rows().cend(); ++it)
                    all[it.key()] += it.value();
            return all;
        }
    };
    auto loads = std::make_shared<Loads>();
    // Each load has its own DumpFeed and its own client process reading from stdin.
    const auto start = [this, scratch, dump, loads](const QList<Range> &ranges, const std::function<void()> &allDone) {
        auto feed = std::make_shared<DumpFeed>(dump, ranges);
        loads->feeds.push_back(feed);
        ++loads->running;
        QStringList args = connectionArgs(m_account);
        args << scratch;
        // The first error is kept and the other loads are killed; only when the last one ends does
        // the whole finish, with allDone or with fail().
        const auto ended = [this, loads, feed, allDone](const QString &error) {
            // A feed error wins: a feed that fails returns an empty piece, which closes the input,
            // so the client may still exit with code 0.
            if (loads->error.isEmpty() && !(feed->error().isEmpty() && error.isEmpty())) {
                loads->error = feed->error().isEmpty() ? error : feed->error();
                cancel();   // the other loads are wasted work now
            }
            if (--loads->running == 0) {
                if (loads->error.isEmpty())
                    allDone();
                else
                    fail(loads->error);
            }
        };
        // Passing `ended` as the failure handler sends both success and failure to the same
        // bookkeeping.
        run({clientProgram(), args, {}, feed}, [ended](const QByteArray &) { ended({}); }, ended);
    };
    const Range header = layout.header;
    const Range tail = layout.tail;
    // Passed as allDone to every share, but called only once: all shares are started in this call,
    // before any process can finish, so running reaches zero only after the last share ends.
    const auto finish = [start, header, tail, loads, then] {
        // Routines and views last: they may name any table.
        start({header, tail}, [loads, then] { then(loads->rows()); });
    };
    // Each share starts with the header so it has the dump's session settings. With three shares,
    // three clients run at once and a fourth then loads header and tail, after which `then` gets
    // the sum of every feed's tally.
    for (const QList<Range> &share : shares)
        start(QList<Range>{header} + share, finish);
}

// Hands the dump file to the client unchanged as its standard input.
void Job::loadInto(const QString &database, const QString &dump, const DbSettings &account, const Next &then,
                   const std::function<void(const QString &)> &failed)
{
    QStringList args = connectionArgs(account);
    args << database;
    run({clientProgram(), args, dump, {}}, then, failed);
}

// Chained queries: the live tables, then the scratch tables. Every live table must be in the
// scratch database, each loaded table's count must equal the dump's tally, and the live counts are
// compared too when m_liveCounts is set.
void Job::compare(const QString &scratch, const QHash<QString, qint64> &expected)
{
    sql(m_account, m_account.name, kTablesOfDatabase, [this, scratch, expected](const QByteArray &liveOut) {
        const QStringList schema = parseNames(liveOut);
        const QStringList liveHistory = parseHistoryTables(liveOut);
        sql(m_account, scratch, kTablesOfDatabase, [this, scratch, expected, schema, liveHistory](const QByteArray &scratchOut) {
            const QStringList loaded = parseNames(scratchOut);
            const QStringList loadedHistory = parseHistoryTables(scratchOut);
            for (const QString &t : schema)
                if (!loaded.contains(t)) {
                    fail(QStringLiteral("Tabel %1 tidak ada dalam backup.").arg(t));
                    return;
                }
            sql(m_account, scratch, countStatement(loaded, loadedHistory),
                [this, scratch, expected, schema, liveHistory, loaded](const QByteArray &countOut) {
                const QHash<QString, qint64> counts = parseCounts(countOut);
                qint64 rows = 0;
                for (const QString &t : loaded) {
                    // A table missing from the count output reads as -1 and a table missing from
                    // the tally reads as 0, so either case is reported as a mismatch.
                    if (counts.value(t, -1) != expected.value(t)) {
                        fail(QStringLiteral("Tabel %1: %2 baris termuat, backup berisi %3.")
                                 .arg(t).arg(counts.value(t, -1)).arg(expected.value(t)));
                        return;
                    }
                    rows += counts.value(t);
                }
                const auto finish = [this, loaded, rows] {
                    m_outcome.verified = true;
                    m_outcome.tables = int(loaded.size());
                    m_outcome.rows = rows;
                    m_outcome.verifyText = QStringLiteral("terverifikasi: %1 tabel, %2 baris").arg(loaded.size()).arg(rows);
                    done();
                };
                if (!m_liveCounts) {
                    finish();
                    return;
                }
                // Also fails when live rows changed after the dump was taken; this check runs only
                // with m_liveCounts.
                sql(m_account, m_account.name, countStatement(schema, liveHistory), [this, expected, finish](const QByteArray &liveOut) {
                    const QHash<QString, qint64> live = parseCounts(liveOut);
                    for (auto it = live.cbegin(); it != live.cend(); ++it)
                        if (it.value() != expected.value(it.key())) {
                            fail(QStringLiteral("Tabel %1: %2 baris di database, backup berisi %3.")
                                     .arg(it.key()).arg(it.value()).arg(expected.value(it.key())));
                            return;
                        }
                    finish();
                });
            });
        });
    });
}

// --batch and --skip-column-names give tab-separated rows without a header line, the form that
// parseNames and parseCounts read.
void Job::sql(const DbSettings &account, const QString &database, const QString &statement, const Next &then)
{
    Step step{clientProgram(), connectionArgs(account), {}, {}};
    step.args << QStringLiteral("--batch") << QStringLiteral("--skip-column-names") << QStringLiteral("-e") << statement << database;
    run(step, then);
}

void Job::run(const Step &step, const Next &then, const std::function<void(const QString &)> &failed)
{
    // Errors go to `failed` if one is given, else they end the job through fail().
    const auto stop = [this, failed](const QString &error) {
        if (failed)
            failed(error);
        else
            fail(error);
    };
    // Parented to the Job and tracked in m_processes, so cancel() and the destructor can kill it.
    auto *process = new QProcess(this);
    m_processes << process;
    // Called on every end, so m_processes holds only the processes still running.
    const auto ended = [this, process] {
        process->deleteLater();
        m_processes.removeOne(process);
    };
    if (!step.input.isEmpty())
        process->setStandardInputFile(step.input);
    if (step.feed) {
        // A few pieces ahead of the tool, never the whole dump in memory.
        const auto pump = [process, feed = step.feed, closed = std::make_shared<bool>(false)] {
            while (!*closed && process->state() == QProcess::Running && process->bytesToWrite() < kFeedAhead) {
                const QByteArray piece = feed->next(kFeedPiece);
                if (piece.isEmpty()) {
                    process->closeWriteChannel();   // once what is buffered has gone
                    *closed = true;
                    return;
                }
                process->write(piece);
            }
        };
        connect(process, &QProcess::started, process, pump);
        connect(process, &QProcess::bytesWritten, process, pump);
    }
    connect(process, &QProcess::started, this, [this, process] { emit processStarted(process->processId()); });
    // Only a failure to start is handled here; a process that started ends through finished, crash
    // included.
    connect(process, &QProcess::errorOccurred, this, [process, step, stop, ended](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        ended();
        stop(QStringLiteral("%1 tidak dapat dijalankan: %2").arg(step.program, process->errorString()));
    });
    // A crash or a non-zero exit code goes to stop with the stderr text, or a generic message when
    // stderr is empty; otherwise `then` gets the standard output.
    connect(process, &QProcess::finished, this, [process, then, stop, ended](int code, QProcess::ExitStatus status) {
        ended();
        const QByteArray out = process->readAllStandardOutput();
        const QString err = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
        if (status != QProcess::NormalExit)
            stop(err.isEmpty() ? QStringLiteral("Proses dihentikan.") : err);
        else if (code != 0)
            stop(err.isEmpty() ? QStringLiteral("Proses berakhir dengan kode %1.").arg(code) : err);
        else
            then(out);
    });
    process->start(step.program, step.args);
}

// The killed processes still report through their finished handlers, each to its own stop.
void Job::cancel()
{
    for (QProcess *process : std::as_const(m_processes))
        process->kill();
}

void Job::fail(const QString &error)
{
    // A failed dump leaves neither its part file nor a target it would have made.
    if (!m_part.isEmpty())
        QFile::remove(m_part);
    m_part.clear();
    m_outcome.ok = false;
    m_outcome.verified = false;
    m_outcome.error = error;
    // Whatever the error, the scratch database is dropped first and then done() emits the outcome.
    dropScratch(m_scratch, [this] { done(); });
}

void Job::dropScratch(QString scratch, const std::function<void()> &then)
{
    if (scratch.isEmpty()) {
        then();
        return;
    }
    // Cleared before the drop, so done() does not start a second one; the drop's own errors are
    // ignored and `then` runs either way.
    m_scratch.clear();
    Step drop{clientProgram(), connectionArgs(m_account), {}, {}};
    drop.args << QStringLiteral("-e") << QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedName(scratch));
    run(drop, [then](const QByteArray &) { then(); }, [then](const QString &) { then(); });
}

void Job::done()
{
    // A scratch database left by a successful verification is dropped first, and done() then runs
    // again.
    if (!m_scratch.isEmpty()) {
        dropScratch(m_scratch, [this] { done(); });
        return;
    }
    m_running = false;
    // Deletes the temporary option files of every connection made during the job.
    m_defaults.clear();
    emit finished(m_outcome);
}

// Blocks in a local event loop until finished; when no job is running it returns the last outcome
// at once.
Outcome Job::wait()
{
    Outcome result;
    if (!m_running)
        return m_outcome;
    QEventLoop loop;
    connect(this, &Job::finished, &loop, [&](const Outcome &o) {
        result = o;
        loop.quit();
    });
    loop.exec();
    return result;
}

}
