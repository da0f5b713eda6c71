#include "gui/PickDialog.h"

#include "core/Query.h"
#include "gui/Action.h"
#include "gui/Fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QList<PickMarker *> &markers()
{
    static QList<PickMarker *> all;
    return all;
}
}

PickMarker::PickMarker() { markers().append(this); }
PickMarker::~PickMarker() { markers().removeOne(this); }

void PickMarker::clearAll()
{
    for (PickMarker *m : std::as_const(markers()))
        m->clear();
}

void PickModeList::add(QObject *owner, PickMode mode)
{
    m_modes.append({owner, std::move(mode)});
    QObject::connect(owner, &QObject::destroyed, owner, [this, owner] {
        m_modes.removeIf([owner](const auto &entry) { return entry.first == owner; });
    });
}

QList<PickMode> PickModeList::ordered() const
{
    QList<PickMode> modes;
    for (const auto &entry : m_modes)
        modes << entry.second;
    std::stable_sort(modes.begin(), modes.end(), [](const PickMode &a, const PickMode &b) { return a.order < b.order; });
    return modes;
}

PickDialog::PickDialog(const QString &name, const QString &title, Query &query,
                       const QList<QueryGrid::Column> &columns, PickModeList &modes, QWidget *parent)
    : FormWindow(parent), m_query(query), m_modes(modes), m_columns(columns), m_grid(new QueryGrid(this)),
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
        if (isVisible())
            Action::run([this] { search(); });
    });
    connect(m_pick, &QPushButton::clicked, this, Action::guarded(this, &PickDialog::pick));
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &PickDialog::pick));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void PickDialog::setSearchText(const QString &text)
{
    m_search->setText(text);
}

std::optional<PickMode> PickDialog::currentMode() const
{
    for (const PickMode &mode : m_modes.ordered())
        if (mode.applies && mode.applies())
            return mode;
    return std::nullopt;
}

void PickDialog::activate()
{
    m_search->setFocus();
    m_search->selectAll();
    // Run again on every showing: the grid never shows the rows of an earlier use.
    Action::run([this] { search(); });
}

void PickDialog::hideEvent(QHideEvent *event)
{
    PickMarker::clearAll();
    FormWindow::hideEvent(event);
}

void PickDialog::search()
{
    const std::optional<PickMode> mode = currentMode();
    m_more->hide();
    if (!mode) {
        m_grid->setQuery(nullptr, m_columns);
        return;
    }
    m_query.clear();
    for (const QString &line : mode->statement)
        m_query.add(line);
    for (const QString &line : closingLines())
        m_query.add(line);
    if (m_rowLimit > 0)
        m_query.add(QStringLiteral("limit %1").arg(m_rowLimit));
    if (mode->bind)
        mode->bind(m_query);
    bindSearch(m_query, m_search->text());
    m_query.open();
    if (m_grid->query() != &m_query)
        m_grid->setQuery(&m_query, m_columns);
    if (m_rowLimit > 0 && m_query.recordCount() >= m_rowLimit) {
        m_more->setText(QStringLiteral("Ditampilkan %1 nama pertama. Ketik nama lebih lengkap.").arg(m_rowLimit));
        m_more->show();
    }
}

void PickDialog::pick()
{
    const std::optional<PickMode> mode = currentMode();
    if (!mode) {
        reject();
        return;
    }
    if (m_grid->query() == &m_query && !m_query.isEmpty()) {
        mode->fill(m_query);
    } else if (!mode->fillEmpty || !mode->fillEmpty()) {
        return;
    }
    PickMarker::clearAll();
    accept();
}
