#include "core/Query.h"

#include "core/DataModule.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

DataSource::DataSource(Query *query) : QAbstractTableModel(query), m_query(query)
{
    setObjectName(QStringLiteral("DS_") + query->objectName());
}

int DataSource::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_query->recordCount();
}

int DataSource::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_query->columns().size();
}

QVariant DataSource::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = m_query->cell(index.row(), index.column());
    if (role == Qt::DisplayRole && v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v;
}

QVariant DataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_query->columns().value(section);
    return section + 1;
}

void DataSource::reset()
{
    beginResetModel();
    endResetModel();
}

Query::Query(DataModule *module, const QString &name) : QObject(module), m_module(module)
{
    setObjectName(name);
}

void Query::clear()
{
    m_lines.clear();
    m_params.clear();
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

void Query::open()
{
    run(true);
}

int Query::exec()
{
    run(false);
    return m_rows;
}

void Query::refresh()
{
    if (m_lastOpen.isEmpty())
        return;
    const QStringList lines = m_lines;
    const auto params = m_params;
    m_lines = QStringList{m_lastOpen};
    m_params = m_lastOpenParams;
    run(true);
    m_lines = lines;
    m_params = params;
}

void Query::run(bool select)
{
    const QString sql = text();
    QSqlQuery q = m_module->execute(sql, m_params);
    if (select) {
        m_lastOpen = sql;
        m_lastOpenParams = m_params;
        store(q);
    } else {
        m_rows = q.numRowsAffected();
    }
}

void Query::store(QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    m_columns.clear();
    m_columnIndex.clear();
    for (int i = 0; i < rec.count(); ++i) {
        m_columns << rec.fieldName(i);
        m_columnIndex.insert(rec.fieldName(i).toLower(), i);
    }
    const int width = m_columns.size();
    m_cells.clear();
    if (q.size() > 0)
        m_cells.reserve(q.size() * width);
    int rows = 0;
    while (q.next()) {
        for (int i = 0; i < width; ++i)
            m_cells.append(q.value(i));
        ++rows;
    }
    m_rows = rows;
    m_current = 0;
    if (m_source)
        m_source->reset();
    emit opened();
}

int Query::columnIndex(const QString &column) const
{
    return m_columnIndex.value(column.toLower(), -1);
}

QVariant Query::cell(int row, int column) const
{
    const int width = m_columns.size();
    if (row < 0 || row >= m_rows || column < 0 || column >= width)
        return {};
    return m_cells.at(row * width + column);
}

void Query::setCurrentRow(int row)
{
    m_current = qBound(0, row, m_rows);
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

DataSource *Query::source()
{
    if (!m_source)
        m_source = new DataSource(this);
    return m_source;
}
