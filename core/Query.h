#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DataModule;
class Query;

// The grid side of a query slot: shows the slot's latest result. A grid that binds to
// it follows every new statement opened on the slot.
class DataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSource(Query *query);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    Query *query() const { return m_query; }

private:
    friend class Query;
    void reset();
    Query *m_query;
};

// A shared statement slot of the data module: SQL text lines, named parameters, then
// open (rows come back and are kept) or exec. Failures throw DbError.
class Query : public QObject
{
    Q_OBJECT
public:
    Query(DataModule *module, const QString &name);

    // statement text and parameters
    void clear();                       // text, parameters and result
    Query &add(const QString &line);    // one line of SQL text
    Query &bind(const QString &name, const QVariant &value);   // ":un" or "un"
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

    void open();                        // run a select and keep its rows
    int exec();                         // run any other statement; rows affected
    void refresh();                     // run the last opened statement again

    // result
    int recordCount() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }
    QStringList columns() const { return m_columns; }
    int columnIndex(const QString &column) const;
    QVariant cell(int row, int column) const;

    // cursor
    void first() { m_current = 0; }
    void next() { if (m_current < m_rows) ++m_current; }
    bool eof() const { return m_current >= m_rows; }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);

    // columns of the current row; a missing column or empty result gives null
    QVariant value(const QString &column) const;
    QString str(const QString &column) const;
    qint64 integer(const QString &column) const;
    double number(const QString &column) const;
    QDate date(const QString &column) const;
    QByteArray bytes(const QString &column) const;

    DataSource *source();
    QString name() const { return objectName(); }

signals:
    void opened();

private:
    void run(bool select);
    void store(class QSqlQuery &q);

    DataModule *m_module;
    QStringList m_lines;
    QList<QPair<QString, QVariant>> m_params;
    QString m_lastOpen;
    QList<QPair<QString, QVariant>> m_lastOpenParams;

    QStringList m_columns;
    QHash<QString, int> m_columnIndex;   // lower-case name
    QVector<QVariant> m_cells;
    int m_rows = 0;
    int m_current = 0;
    DataSource *m_source = nullptr;
};
