/*
 * Builds one SQL statement from text lines and named parameters, runs it through
 * DataModule::execute, and keeps a select's rows as a QueryResult that a cursor walks. open saves
 * the text and parameters it ran so that refresh can repeat them; show puts in rows from elsewhere
 * and forgets any saved statement. Each change to the kept rows is wrapped in resultAboutToChange
 * and resultChanged, so a grid following the query can reset around it. exec first measures the
 * statement against the server's packet limit and throws Refusal instead of sending one the server
 * would reject.
 */
#include "core/Query.h"

#include "core/DataModule.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

Query::Query(DataModule &module, QObject *parent) : QObject(parent), m_module(module)
{
}

void Query::clear()
{
    m_lines.clear();
    m_params.clear();
    // The signals fire only when there was something to drop, so clearing a query that never held
    // a result does not make a following grid reset.
    if (m_result.m_rows > 0 || !m_result.m_columns.isEmpty()) {
        emit resultAboutToChange();
        dropResult();
        emit resultChanged();
    }
}

void Query::dropResult()
{
    m_result = QueryResult();
    m_current = 0;
}

Query &Query::add(const QString &line)
{
    m_lines << line;
    return *this;
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    // Names are stored with a leading colon, so "un" and ":un" are one parameter. Binding a name
    // again replaces its value where it stands rather than adding a second entry.
    const QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    for (auto &p : m_params) {
        if (p.first == key) {
            p.second = value;
            return *this;
        }
    }
    m_params.append({key, value});
    return *this;
}

// Backslash is LIKE's escape character as long as sql_mode lacks NO_BACKSLASH_ESCAPES,
// which the connection's settings leave out.
QString Query::likePattern(const QString &text)
{
    // Two characters are reserved for the surrounding percent signs; each escaped character adds
    // one more. Example: "50%_a" becomes "%50\%\_a%".
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('%');
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    escaped += QLatin1Char('%');
    return escaped;
}

void Query::open()
{
    const QString sql = text();
    // A failing execute throws before the text is saved, so the previous statement stays for
    // refresh and the previous rows stay kept.
    QSqlQuery q = m_module.execute(sql, m_params);
    m_lastOpen = sql;
    m_lastOpenParams = m_params;
    store(q);
}

int Query::exec()
{
    // The kept rows and the statement saved for refresh are not touched by exec.
    refuseOversizedPacket();
    return m_module.execute(text(), m_params).numRowsAffected();
}

// A statement travels in one packet, which the server takes up to its max_allowed_packet:
// a larger one (a photo) is refused with "(1153)", or the server drops the connection
// ("(2006)"). It is measured before it is sent; only one that carries large values asks
// the server for its limit.
void Query::refuseOversizedPacket() const
{
    constexpr qint64 kAlwaysFits = 64 * 1024;   // below any server's limit
    constexpr qint64 kOverhead = 1024;          // packet and parameter heads
    // Each parameter adds its byte length plus 9 for its head. Example: 2000 bytes of text and one
    // 300000-byte picture give 2000 + 1024 + 300009 = 303033 bytes, over 64 KB, so the limit is
    // asked for; against 262144 the message says 296 KB against 256 KB.
    qint64 size = text().toUtf8().size() + kOverhead;
    qint64 largest = 0;
    bool largestIsPicture = false;
    for (const auto &[name, value] : m_params) {
        // Only a QByteArray value counts as a picture and is measured by its raw bytes; any other
        // value is measured as UTF-8 text.
        const bool picture = value.metaType().id() == QMetaType::QByteArray;
        const qint64 n = picture ? value.toByteArray().size() : value.toString().toUtf8().size();
        size += n + 9;
        if (n > largest) {
            largest = n;
            largestIsPicture = picture;
        }
    }
    if (size <= kAlwaysFits)
        return;
    // A separate Query on the same module reads the limit, so this query's text, parameters and
    // rows are left as they were. A limit of 0 or less lets the statement through.
    Query limit(m_module);
    limit.add(QStringLiteral("select @@max_allowed_packet as mp"));
    limit.open();
    const qint64 allowed = limit.integer(QStringLiteral("mp"));
    if (allowed <= 0 || size <= allowed)
        return;
    // in whole KB, the statement's rounded up and the limit down: never the same number
    const QLocale id(QLocale::Indonesian);
    const auto kb = [&](qint64 kilobytes) { return id.toString(kilobytes) + QStringLiteral(" KB"); };
    throw Refusal(QStringLiteral("Maaf...%1 terlalu besar untuk disimpan (%2): server database menerima paling banyak "
                                 "%3 sekali kirim (max_allowed_packet). %4")
                      .arg(largestIsPicture ? QStringLiteral("Foto") : QStringLiteral("Data"), kb((size + 1023) / 1024),
                           kb(allowed / 1024),
                           largestIsPicture ? QStringLiteral("Pilih foto yang lebih kecil, atau minta pengelola server "
                                                             "menaikkan max_allowed_packet.")
                                            : QStringLiteral("Minta pengelola server menaikkan max_allowed_packet.")));
}

void Query::refresh()
{
    if (m_lastOpen.isEmpty())
        return;
    // Runs the saved text with the parameters as they were at open, not any bound since; before
    // any open, or after show, nothing is saved and nothing runs.
    QSqlQuery q = m_module.execute(m_lastOpen, m_lastOpenParams);
    store(q);
}

void Query::store(QSqlQuery &q)
{
    emit resultAboutToChange();
    dropResult();
    QueryResult &r = m_result;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        r.m_columns << rec.fieldName(i);
        // Columns are indexed by lower-case name, so lookups ignore case; of two names differing
        // only in case, the later one owns the index entry.
        r.m_columnIndex.insert(rec.fieldName(i).toLower(), i);
    }
    const int width = r.m_columns.size();
    // size() is -1 when the driver cannot tell the row count, and then nothing is reserved. Cells
    // are stored row after row, width values per row.
    if (q.size() > 0)
        r.m_cells.reserve(q.size() * width);
    int rows = 0;
    while (q.next()) {
        for (int i = 0; i < width; ++i)
            r.m_cells.append(q.value(i));
        ++rows;
    }
    r.m_rows = rows;
    emit resultChanged();
}

QueryResult::QueryResult(const QStringList &columns) : m_columns(columns)
{
    for (int i = 0; i < columns.size(); ++i)
        m_columnIndex.insert(columns.at(i).toLower(), i);
}

void QueryResult::appendRow(const QVector<QVariant> &cells)
{
    // Checked only in debug builds; a row of another width would shift every later row's cells.
    Q_ASSERT(cells.size() == m_columns.size());
    m_cells += cells;
    ++m_rows;
}

void Query::show(const QueryResult &rows)
{
    emit resultAboutToChange();
    dropResult();
    m_result = rows;
    m_lastOpen.clear();   // nothing to run again
    emit resultChanged();
}

QVariant QueryResult::cell(int row, int column) const
{
    const int width = m_columns.size();
    // Row r, column c sits at r * width + c: with 3 columns, row 2 column 1 is cell 7.
    // Out-of-range input, including column -1 from an unknown name, gives a null QVariant.
    if (row < 0 || row >= m_rows || column < 0 || column >= width)
        return {};
    return m_cells.at(row * width + column);
}

void Query::setCurrentRow(int row)
{
    // The upper bound is recordCount itself, the past-the-end position where eof() is true.
    m_current = qBound(0, row, recordCount());
}

QVariant Query::value(const QString &column) const
{
    return cell(m_current, columnIndex(column));
}

QString Query::str(const QString &column) const
{
    const QVariant v = value(column);
    // Dates come out as dd/MM/yyyy text; other values use QVariant's own conversion.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

qint64 Query::integer(const QString &column) const { return value(column).toLongLong(); }
double Query::number(const QString &column) const { return value(column).toDouble(); }
QByteArray Query::bytes(const QString &column) const { return value(column).toByteArray(); }

QDate Query::date(const QString &column) const
{
    const QVariant v = value(column);
    // A date-time value gives its date, its time dropped.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}
