#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DataModule;

// The rows a select returned, as values. Copies share the rows until one of them changes,
// so keeping a copy (a report's rows as previewed) costs nothing.
class QueryResult
{
public:
    QueryResult() = default;
    // Rows made here rather than read from the server (a list kept in memory).
    explicit QueryResult(const QStringList &columns);
    void appendRow(const QVector<QVariant> &cells);   // one value per column

    int rowCount() const { return m_rows; }
    QStringList columns() const { return m_columns; }
    int columnIndex(const QString &column) const { return m_columnIndex.value(column.toLower(), -1); }
    QVariant cell(int row, int column) const;
    QVariant cell(int row, const QString &column) const { return cell(row, columnIndex(column)); }

private:
    friend class Query;
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;   // lower-case name
    QVector<QVariant> m_cells;
    int m_rows = 0;
};

// One statement of its owner (a window, a report dialog, a rule): SQL text lines with
// named parameters, then open (rows come back and are kept) or exec. Failures throw
// DbError. A grid that shows a query follows every new result of it.
class Query : public QObject
{
    Q_OBJECT
public:
    explicit Query(DataModule &module, QObject *parent = nullptr);

    // statement text and parameters
    void clear();                       // text, parameters and result
    Query &add(const QString &line);    // one line of SQL text
    Query &bind(const QString &name, const QVariant &value);   // ":un" or "un"
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    QList<QPair<QString, QVariant>> parameters() const { return m_params; }

    // The parameter of a search "where column like :p": rows whose column contains `text`
    // as typed, its "%", "_" and "\" taken literally ("%" + escaped text + "%").
    static QString likePattern(const QString &text);

    void open();                        // run a select and keep its rows
    int exec();                         // run any other statement; the rows affected. The kept rows stay.
                                        // One larger than the server takes is refused unsent (Refusal).
    void refresh();                     // run the last opened statement again
    void show(const QueryResult &rows); // rows from elsewhere, as if a select had returned them

    // result
    const QueryResult &result() const { return m_result; }
    int recordCount() const { return m_result.rowCount(); }
    bool isEmpty() const { return m_result.rowCount() == 0; }
    QStringList columns() const { return m_result.columns(); }
    int columnIndex(const QString &column) const { return m_result.columnIndex(column); }
    QVariant cell(int row, int column) const { return m_result.cell(row, column); }
    QVariant cell(int row, const QString &column) const { return m_result.cell(row, column); }

    // cursor
    void first() { m_current = 0; }
    void next() { if (m_current < recordCount()) ++m_current; }
    bool eof() const { return m_current >= recordCount(); }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);

    // columns of the current row; a missing column or empty result gives null
    QVariant value(const QString &column) const;
    QString str(const QString &column) const;
    qint64 integer(const QString &column) const;
    double number(const QString &column) const;
    QDate date(const QString &column) const;
    QByteArray bytes(const QString &column) const;

signals:
    void resultAboutToChange();
    void resultChanged();

private:
    void refuseOversizedPacket() const;
    void store(class QSqlQuery &q);
    void dropResult();

    DataModule &m_module;
    QStringList m_lines;
    QList<QPair<QString, QVariant>> m_params;
    QString m_lastOpen;
    QList<QPair<QString, QVariant>> m_lastOpenParams;

    QueryResult m_result;
    int m_current = 0;
};
