/*
 * Presents a Query as a read-only table with whole-row single selection, and keeps the grid's
 * current row and the query's current row in step. QueryGridModel adapts the query: it maps each
 * configured column name to the query's column index, shows dates as day text, and resets itself
 * around every result change the query signals. QueryGrid owns the model, selects the first row
 * after each reset, writes selection changes back to the query and emits rowChosen on a double
 * click or Enter. GridNavigator adds buttons that move the grid's selection and one that refreshes
 * the query.
 */
#include "gui/QueryGrid.h"

#include "core/Clock.h"
#include "core/Query.h"
#include "gui/Action.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolButton>

// Table model over a Query that it does not own, rebuilt whole whenever the query's result
// changes.
class QueryGridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setQuery(Query *query, const QList<QueryGrid::Column> &columns)
    {
        // The whole swap is one reset, so views drop the old rows before the new query is read.
        beginResetModel();
        // The previous query's signals must no longer reset this model.
        if (m_query)
            disconnect(m_query, nullptr, this, nullptr);
        m_query = query;
        m_columns = columns;
        if (m_query) {
            connect(m_query, &Query::resultAboutToChange, this, [this] { beginResetModel(); });
            // Columns are mapped again before the reset ends, because a new statement may return
            // its columns in another order.
            connect(m_query, &Query::resultChanged, this, [this] {
                mapColumns();
                endResetModel();
            });
            // Drops a deleted query at once so the model holds no pointer to it.
            connect(m_query, &QObject::destroyed, this, [this] { setQuery(nullptr, m_columns); });
        }
        mapColumns();
        endResetModel();
    }

    Query *query() const { return m_query; }
    // Optional; data() asks it only when it is set.
    std::function<QColor(const Query &, int)> rowColour;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: rows exist only under the invalid root index, and none without a query.
        return parent.isValid() || !m_query ? 0 : m_query->recordCount();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns.size();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || !m_query)
            return {};
        switch (role) {
        case Qt::DisplayRole: {
            // m_index translates the grid column into the query's column; a position beyond
            // m_index yields -1.
            const QVariant v = m_query->cell(index.row(), m_index.value(index.column(), -1));
            // Dates show as day text, and a date-time shows only its date.
            if (v.metaType().id() == QMetaType::QDate)
                return Dates::toText(v.toDate());
            if (v.metaType().id() == QMetaType::QDateTime)
                return Dates::toText(v.toDateTime().date());
            return v;
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(m_columns.at(index.column()).align);
        case Qt::BackgroundRole:
            // An invalid colour from the callback leaves the view's default background.
            if (rowColour) {
                const QColor c = rowColour(*m_query, index.row());
                if (c.isValid())
                    return c;
            }
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Only column titles; rows have none, and their header is hidden.
        if (orientation == Qt::Horizontal)
            return m_columns.value(section).title;
        return {};
    }

private:
    // Rebuilds m_index parallel to m_columns, e.g. if the query reports "tgl" at 0 and "nama" at
    // 1, columns nama then tgl give [1, 0]; without a query every entry is -1.
    void mapColumns()
    {
        m_index.clear();
        for (const auto &c : std::as_const(m_columns))
            m_index << (m_query ? m_query->columnIndex(c.column) : -1);
    }

    Query *m_query = nullptr;
    QList<QueryGrid::Column> m_columns;
    QList<int> m_index;
};

QueryGrid::QueryGrid(QWidget *parent) : QTableView(parent), m_model(new QueryGridModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    // Rows are the font's height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);

    // The query's current row follows the selection, so code reading the query sees the selected
    // record.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (m_model->query() && current.isValid())
            m_model->query()->setCurrentRow(current.row());
    });
    // A new result starts on its first row, like the query itself.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // An empty result selects nothing.
        if (m_model->rowCount() > 0)
            selectRow(0);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowChosen(index.row());
    });
}

void QueryGrid::setQuery(Query *query, const QList<Column> &columns)
{
    m_model->setQuery(query, columns);
    // Widths are applied after the model has its columns; a width of 0 keeps the view's default.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).width > 0)
            setColumnWidth(i, columns.at(i).width);
}

Query *QueryGrid::query() const
{
    return m_model->query();
}

int QueryGrid::rowCount() const
{
    return m_model->rowCount();
}

void QueryGrid::setRowColour(std::function<QColor(const Query &, int)> colour)
{
    m_model->rowColour = std::move(colour);
}

// Out-of-range rows are ignored, so the navigator's -1 on an empty grid does nothing.
void QueryGrid::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Setting the current index first raises currentRowChanged, which moves the query's current
    // row too.
    setCurrentIndex(m_model->index(row, 0));
    QTableView::selectRow(row);
}

void QueryGrid::keyPressEvent(QKeyEvent *event)
{
    // Enter or Return on a current row counts as a choice and is not passed to the view; any other
    // key gets the table's usual handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit rowChosen(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}

GridNavigator::GridNavigator(QueryGrid *grid, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Each button's target row is computed at click time, from the grid's state then.
    auto add = [&](const QString &name, const QString &text, const QString &hint, std::function<int()> target) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        layout->addWidget(b);
        connect(b, &QToolButton::clicked, grid, [grid, target] { grid->selectRow(target()); });
    };
    // Without a current row, moves count from row 0.
    auto row = [grid] { return grid->currentIndex().isValid() ? grid->currentIndex().row() : 0; };
    add(QStringLiteral("navFirst"), QStringLiteral("|<"), QStringLiteral("First"), [] { return 0; });
    add(QStringLiteral("navPrior"), QStringLiteral("<"), QStringLiteral("Prior"), [row] { return qMax(0, row() - 1); });
    // Clamped to the last row: with 5 rows at row 4, min(4, 5) stays on 4; an empty grid gives -1,
    // which selectRow ignores.
    add(QStringLiteral("navNext"), QStringLiteral(">"), QStringLiteral("Next"),
        [grid, row] { return qMin(grid->rowCount() - 1, row() + 1); });
    add(QStringLiteral("navLast"), QStringLiteral(">|"), QStringLiteral("Last"), [grid] { return grid->rowCount() - 1; });

    auto *refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("navRefresh"));
    refresh->setText(QStringLiteral("\u21BB"));
    refresh->setToolTip(QStringLiteral("Refresh"));
    layout->addWidget(refresh);
    // Re-runs the grid's query when it has one; without one the click does nothing.
    connect(refresh, &QToolButton::clicked, grid, Action::guarded([grid] {
                if (grid->query())
                    grid->query()->refresh();
            }));
    layout->addStretch();
}
