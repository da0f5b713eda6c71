/*
 * Lets the user pick a row from a query listed in a grid and filtered by a search field. pick()
 * stores the mode, empties the grid and runs the dialog modally. activate() on each showing, and
 * every text change while the dialog is visible, run search(), which rebuilds m_query through
 * list() and shows a notice when the row limit is reached. choose() passes the current row, or no
 * row, to the mode's fill callbacks and accepts only when they return true, and pick() returns
 * whether that happened.
 */
#include "gui/PickDialog.h"

#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/Fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PickDialog::PickDialog(const QString &name, const QString &title, const QList<QueryGrid::Column> &columns,
                       QWidget *parent)
    : FormWindow(parent), m_query(DM()), m_columns(columns), m_grid(new QueryGrid(this)),
      m_search(new UpperLineEdit(this)), m_pick(button(QStringLiteral("Pilih"))), m_close(button(QStringLiteral("Close"))),
      m_more(new QLabel(this))
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("#") + title);
    resize(520, 460);

    auto *bar = new QLabel(title, this);
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setStyleSheet(QStringLiteral("background:#000080; color:white; font-weight:bold; padding:4px;"));

    m_grid->setObjectName(QStringLiteral("grid"));
    m_search->setObjectName(QStringLiteral("search"));
    m_more->setObjectName(QStringLiteral("moreRows"));
    m_more->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pick);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_more);
    layout->addWidget(m_search);
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this, [this] {
        // Text set while the dialog is hidden, as pick() sets it, runs no query; activate()
        // searches once the dialog is shown.
        if (isVisible())
            Action::run([this] { search(); });
    });
    // Enter chooses the current row, from the list or from the search field alike
    connect(m_search, &QLineEdit::returnPressed, this, Action::guarded(this, &PickDialog::choose));
    connect(m_pick, &QPushButton::clicked, this, Action::guarded(this, &PickDialog::choose));
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &PickDialog::choose));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void PickDialog::setSearchText(const QString &text)
{
    m_search->setText(text);
}

bool PickDialog::pick(const PickMode &mode)
{
    m_mode = mode;
    m_filled = false;
    m_grid->setQuery(nullptr, m_columns);   // no rows of an earlier use, even for a moment
    // The placeholder goes into the field as real text, so it is also the first search text.
    m_search->setText(mode.placeholder);
    execModal();
    // With the mode cleared, a later search() only empties the grid and a later choose() only
    // rejects.
    m_mode.reset();
    return m_filled;
}

void PickDialog::activate()
{
    m_search->setFocus();
    m_search->selectAll();
    // Run again on every showing: the grid never shows the rows of an earlier use.
    Action::run([this] { search(); });
}

void PickDialog::search()
{
    const std::optional<PickMode> &mode = m_mode;
    m_more->hide();
    if (!mode) {
        m_grid->setQuery(nullptr, m_columns);
        return;
    }
    list(m_query, *mode, m_search->text());
    // setQuery runs only when the grid shows something else, as it does after pick() emptied it.
    if (m_grid->query() != &m_query)
        m_grid->setQuery(&m_query, m_columns);
    // With m_rowLimit 100 and 100 rows returned, the notice reads "Ditampilkan 100 nama
    // pertama..."; fewer rows leave it hidden. A limit of zero or less adds no limit clause and no
    // notice.
    if (m_rowLimit > 0 && m_query.recordCount() >= m_rowLimit) {
        m_more->setText(QStringLiteral("Ditampilkan %1 nama pertama. Ketik nama lebih lengkap.").arg(m_rowLimit));
        m_more->show();
    }
}

void PickDialog::list(Query &rows, const PickMode &mode, const QString &text)
{
    // The statement is built in this order: the mode's lines, closingLines(), then the limit
    // clause. Parameters bound by the mode and by bindSearch follow, and only then is the query
    // opened.
    rows.clear();
    for (const QString &line : mode.statement)
        rows.add(line);
    for (const QString &line : closingLines())
        rows.add(line);
    if (m_rowLimit > 0)
        rows.add(QStringLiteral("limit %1").arg(m_rowLimit));
    if (mode.bind)
        mode.bind(rows);
    bindSearch(rows, text);
    rows.open();
}

const Query *PickDialog::chosenRow(const Query &listed, const PickMode &mode)
{
    // By default the listed query's current row is the choice. A null return makes choose() keep
    // the dialog open without filling.
    Q_UNUSED(mode)
    return &listed;
}

void PickDialog::choose()
{
    // Without a mode there is nothing to fill, so the dialog closes as rejected.
    if (!m_mode) {
        reject();
        return;
    }
    const PickMode mode = *m_mode;   // a fill may start another pick
    bool close;
    // A row is offered only when the grid shows m_query and it has rows. Otherwise fillEmpty
    // decides, and when there is no fillEmpty the dialog stays open.
    if (m_grid->query() == &m_query && !m_query.isEmpty()) {
        const Query *row = chosenRow(m_query, mode);
        if (!row)
            return;
        close = mode.fill(*row);
    } else
        close = mode.fillEmpty && mode.fillEmpty();
    // A fill returning false leaves the dialog open for another choice.
    if (!close)
        return;
    m_filled = true;
    accept();
}
