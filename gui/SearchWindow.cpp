/*
 * Builds a search window from a SearchSetup and runs every statement on the window's own query
 * m_rows, which the grid shows. The constructor lays out one radio button per criterion with its
 * inputs, the optional narrowing box, the action buttons, the grid and the status bar.
 * resetWindow, run on each activation, unchecks every criterion, resets and disables its inputs
 * and lists all rows with select plus opening; chooseCriterion checks one button and enables only
 * its inputs; search builds the statement from select, the checked criterion's filter, the
 * narrowing and closing. Row buttons, chooseRow and remove act on the query's current row, which
 * the grid keeps in step with the selection.
 */
#include "gui/SearchWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/Fields.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

SearchWindow::SearchWindow(SearchSetup setup, QWidget *parent)
    : FormWindow(parent), m_setup(std::move(setup)), m_rows(DM()), m_grid(new QueryGrid(this)), m_status(new QLabel(this))
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    resize(820, 520);

    auto *filter = new QGroupBox(QStringLiteral(" Filter Pencarian "), this);
    auto *fl = new QGridLayout(filter);
    // Neither criterion is chosen after a reset.
    auto *choices = new QButtonGroup(this);
    // An exclusive group would refuse setChecked(false) on its checked button, so resetWindow
    // could not clear it; chooseCriterion keeps a single button checked instead.
    choices->setExclusive(false);
    for (int i = 0; i < m_setup.criteria.size(); ++i) {
        const SearchCriterion &c = m_setup.criteria.at(i);
        auto *button = new QRadioButton(c.caption, filter);
        // The setup's object name when given, else "criterion" plus the index, e.g. "criterion2"
        // for the third.
        button->setObjectName(c.objectName.isEmpty() ? QStringLiteral("criterion%1").arg(i) : c.objectName);
        choices->addButton(button);
        m_buttons << button;
        fl->addWidget(button, i, 0);
        auto *inputs = new QHBoxLayout;
        for (QWidget *input : c.inputs) {
            // Inputs arrive without a parent from the criterion factories; reparenting hands them
            // to the filter box.
            input->setParent(filter);
            inputs->addWidget(input, qobject_cast<QLabel *>(input) ? 0 : 1);   // a caption between inputs keeps its width
            // Enter in a text input runs the search.
            if (auto *text = qobject_cast<QLineEdit *>(input))
                connect(text, &QLineEdit::returnPressed, this, Action::guarded(this, &SearchWindow::search));
        }
        fl->addLayout(inputs, i, 1);
        // The index is captured by value, so each button chooses its own criterion.
        connect(button, &QRadioButton::clicked, this, Action::guarded([this, i] { chooseCriterion(i); }));
    }
    if (m_setup.narrowing) {
        m_narrow = new QCheckBox(m_setup.narrowing->caption, filter);
        m_narrow->setObjectName(m_setup.narrowing->caption);
        m_narrowText = new QLineEdit(filter);
        m_narrowText->setObjectName(m_setup.narrowing->fieldName);
        // The narrowing takes the row under the last criterion.
        fl->addWidget(m_narrow, int(m_setup.criteria.size()), 0);
        fl->addWidget(m_narrowText, int(m_setup.criteria.size()), 1);
        connect(m_narrow, &QCheckBox::toggled, this, &SearchWindow::setNarrowing);
        connect(m_narrowText, &QLineEdit::returnPressed, this, Action::guarded(this, &SearchWindow::search));
    }
    fl->setColumnStretch(1, 1);

    QList<ButtonAction> actions = {{QStringLiteral("Cari"), [this] { search(); }},
                                   {QStringLiteral("Hapus"), [this] { remove(); }},
                                   {QStringLiteral("Reset"), [this] { resetWindow(); }}};
    // Each row button acts on the current row, and does nothing while no row is listed.
    for (const SearchSetup::RowButton &b : std::as_const(m_setup.rowButtons))
        actions.append({b.caption, [this, run = b.run] {
                            if (!m_rows.eof())
                                run(m_rows);
                        }});
    actions.append({QStringLiteral("Close"), [this] { close(); }});
    QHBoxLayout *buttons = buttonRow(actions, Qt::AlignLeft);

    m_grid->setObjectName(QStringLiteral("grid"));
    // The grid follows every later statement opened on m_rows.
    m_grid->setQuery(&m_rows, m_setup.columns);
    m_status->setObjectName(QStringLiteral("statusMode"));
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(m_status, 1);
    // The second panel exists only when the setup gives a summary; resetWindow fills it.
    if (m_setup.summary) {
        m_summary = new QLabel(this);
        m_summary->setObjectName(QStringLiteral("statusCount"));
        status->addWidget(m_summary, 1);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(filter, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    // Navigation buttons are added only when the setup asks for them.
    if (m_setup.navigator)
        layout->addWidget(new GridNavigator(m_grid, this));
    layout->addWidget(status);

    // A double click or Enter on a row tries to hand that row over.
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &SearchWindow::chooseRow));
    // The pop-up menu's single entry does the same as a double click.
    if (!m_setup.chooseMenu.isEmpty()) {
        auto *choose = new QAction(m_setup.chooseMenu, m_grid);
        choose->setObjectName(QStringLiteral("menuChoose"));
        connect(choose, &QAction::triggered, this, Action::guarded(this, &SearchWindow::chooseRow));
        m_grid->addAction(choose);
        m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

// The field is captured by pointer and read when "Cari" runs, so the filter binds the text typed
// by then.
SearchCriterion SearchWindow::nameCriterion(const QString &caption, const QStringList &lines, const QString &parameter,
                                            const QString &fieldName)
{
    auto *field = new UpperLineEdit;
    field->setObjectName(fieldName);
    SearchCriterion c;
    c.caption = c.statusName = caption;
    c.inputs = {field};
    c.filter = [field, lines, parameter](Query &q) {
        for (const QString &line : lines)
            q.add(line);
        q.bind(parameter, Query::likePattern(field->text()));
    };
    return c;
}

// Binds the text of the entry selected when "Cari" runs.
SearchCriterion SearchWindow::listCriterion(const QString &caption, const QStringList &entries, const QStringList &lines,
                                            const QString &parameter, const QString &listName)
{
    auto *list = new QComboBox;
    list->setObjectName(listName);
    list->addItems(entries);
    SearchCriterion c;
    c.caption = c.statusName = caption;
    c.inputs = {list};
    c.filter = [list, lines, parameter](Query &q) {
        for (const QString &line : lines)
            q.add(line);
        q.bind(parameter, list->currentText());
    };
    return c;
}

// Binds both dates to :t1 and :t2; the buddy ties the "To" label to the second field.
SearchCriterion SearchWindow::dateRangeCriterion(const QString &caption, const QStringList &lines)
{
    auto *from = new DateField;
    from->setObjectName(QStringLiteral("tgl1"));
    auto *to = new DateField;
    to->setObjectName(QStringLiteral("tgl2"));
    auto *between = new QLabel(QStringLiteral("To"));
    between->setBuddy(to);
    SearchCriterion c;
    c.caption = c.statusName = caption;
    c.inputs = {from, between, to};
    c.filter = [from, to, lines](Query &q) {
        for (const QString &line : lines)
            q.add(line);
        q.bind(QStringLiteral("t1"), from->date());
        q.bind(QStringLiteral("t2"), to->date());
    };
    return c;
}

void SearchWindow::activate()
{
    Action::run([this] { resetWindow(); });
}

// Every input back to its start, closed.
void SearchWindow::resetInputs()
{
    // Text fields empty, lists go to the entry named by their kResetEntry property, dates go to
    // today; a missing or unknown entry makes findText return -1, which qMax turns into the first
    // entry.
    for (const SearchCriterion &c : std::as_const(m_setup.criteria))
        for (QWidget *input : c.inputs) {
            if (auto *text = qobject_cast<QLineEdit *>(input))
                text->clear();
            else if (auto *list = qobject_cast<QComboBox *>(input))
                list->setCurrentIndex(qMax(0, list->findText(list->property(kResetEntry).toString())));
            else if (auto *date = qobject_cast<QDateEdit *>(input))
                date->setDate(Clock::today());
            setInputEnabled(input, false);
        }
}

// The narrowing's text opens (emptied) with its box, and closes (emptied) without it.
void SearchWindow::setNarrowing(bool on)
{
    // Clearing first means neither turning the box on nor off keeps earlier text.
    m_narrowText->clear();
    m_narrowText->setReadOnly(!on);
    setInputEnabled(m_narrowText, on);
    if (on)
        m_narrowText->setFocus();
}

// Unchecks every button, resets inputs and narrowing, clears the status, refreshes the summary,
// and only then lists every row.
void SearchWindow::resetWindow()
{
    for (QRadioButton *button : std::as_const(m_buttons))
        button->setChecked(false);
    resetInputs();
    if (m_narrow) {
        m_narrow->setChecked(false);
        setNarrowing(false);
    }
    m_status->clear();
    if (m_summary)
        m_summary->setText(m_setup.summary());
    listAll();
}

void SearchWindow::listAll()
{
    m_rows.clear();
    // The opening lines (an order) are used only when listing everything.
    const QStringList lines = m_setup.select + m_setup.opening;
    for (const QString &line : lines)
        m_rows.add(line);
    m_rows.open();
}

// Checks one button and unchecks the rest, resets every input, then enables only the chosen
// criterion's.
void SearchWindow::chooseCriterion(int index)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == index);
    resetInputs();
    const SearchCriterion &c = m_setup.criteria.at(index);
    // Resetting all inputs first means the chosen criterion also starts from its reset values.
    for (QWidget *input : c.inputs)
        setInputEnabled(input, true);
    if (!c.inputs.isEmpty())
        c.inputs.first()->setFocus();
    m_status->setText(QStringLiteral("Pencarian Berdasarkan : \"%1\"").arg(c.statusName));
    if (m_setup.relistOnChoosing)
        listAll();
}

// Starts from select only, without opening, and adds the filter of whichever buttons are checked;
// chooseCriterion leaves at most one.
void SearchWindow::search()
{
    m_rows.clear();
    for (const QString &line : std::as_const(m_setup.select))
        m_rows.add(line);
    bool chosen = false;
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons.at(i)->isChecked()) {
            m_setup.criteria.at(i).filter(m_rows);
            chosen = true;
        }
    // With no criterion chosen the statement is just select, so every row is listed, and neither
    // the narrowing nor closing is added.
    if (chosen) {
        if (m_narrow && m_narrow->isChecked()) {
            for (const QString &line : std::as_const(m_setup.narrowing->lines))
                m_rows.add(line);
            m_rows.bind(m_setup.narrowing->parameter, Query::likePattern(m_narrowText->text()));
        }
        for (const QString &line : std::as_const(m_setup.closing))
            m_rows.add(line);
    }
    m_rows.open();
}

void SearchWindow::remove()
{
    // A confirmed delete lists the rows afresh; otherwise an empty list is read again when the
    // setup asks for it.
    if (confirmThenDelete(m_rows, m_setup.deleteQuestion, m_setup.recordColumns, m_setup.remove))
        resetWindow();
    else if (m_rows.eof() && m_setup.relistOnEmptyRemove)
        resetWindow();   // nothing to delete: the list is read again
}

void SearchWindow::chooseRow()
{
    // Nothing happens without a listed row or a choose handler.
    if (m_rows.eof() || !m_setup.choose)
        return;
    // A refused check, such as a wrong PIN, keeps the window open and hands nothing over.
    if (m_setup.mayChoose && !m_setup.mayChoose(m_rows))
        return;
    m_setup.choose(m_rows);
    close();
}
