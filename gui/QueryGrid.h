#pragma once

#include <QColor>
#include <QList>
#include <QTableView>
#include <functional>

class Query;
class QueryGridModel;

// A grid over its window's query: chosen columns under their own titles, one row selected
// as a whole. The selected line is the query's current row, which is where the window
// reads the chosen record from.
class QueryGrid : public QTableView
{
    Q_OBJECT
public:
    struct Column
    {
        QString title;
        QString column;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        int width = 0;   // pixels; 0 keeps the default
    };

    explicit QueryGrid(QWidget *parent = nullptr);

    // Shows `query` (following every statement opened on it later); nullptr shows no rows.
    void setQuery(Query *query, const QList<Column> &columns);
    Query *query() const;
    int rowCount() const;

    // Background of a row, e.g. red for deceased members; an invalid colour keeps the default.
    void setRowColour(std::function<QColor(const Query &query, int row)> colour);

    void selectRow(int row);

signals:
    void rowChosen(int row);   // double click, or Enter on a row

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QueryGridModel *m_model;
};

// First, prior, next, last and refresh for a grid.
class GridNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit GridNavigator(QueryGrid *grid, QWidget *parent = nullptr);
};
