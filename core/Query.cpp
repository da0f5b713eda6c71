#include "core/Query.h"

#include "core/DataModule.h"

#include <QSqlQuery>
#include <QSqlRecord>

Query::Query(DataModule &module, QObject *parent) : QObject(parent), m_module(module)
{
}

void Query::clear()
{
    m_lines.clear();
    m_params.clear();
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
    QSqlQuery q = m_module.execute(sql, m_params);
    m_lastOpen = sql;
    m_lastOpenParams = m_params;
    store(q);
}

int Query::exec()
{
    return m_module.execute(text(), m_params).numRowsAffected();
}

void Query::refresh()
{
    if (m_lastOpen.isEmpty())
        return;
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
        r.m_columnIndex.insert(rec.fieldName(i).toLower(), i);
    }
    const int width = r.m_columns.size();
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

QVariant QueryResult::cell(int row, int column) const
{
    const int width = m_columns.size();
    if (row < 0 || row >= m_rows || column < 0 || column >= width)
        return {};
    return m_cells.at(row * width + column);
}

void Query::setCurrentRow(int row)
{
    m_current = qBound(0, row, recordCount());
}

QVariant Query::value(const QString &column) const
{
    return cell(m_current, columnIndex(column));
}

QString Query::str(const QString &column) const
{
    const QVariant v = value(column);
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
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}
