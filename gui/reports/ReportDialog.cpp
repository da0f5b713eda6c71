/*
 * Builds a report dialog from its setup and turns the user's inputs into rows to preview. The
 * constructor lays out one grid row per filter and fills four parallel lists (buttons, lists,
 * days, texts) with one entry per filter, null where a filter lacks that widget, so any filter
 * index reads all four. activate() and buttonToggled() reset and enable inputs through inputs()
 * and resetInputs(). choice() reads the widgets into a ReportChoice, which openRows() hands to the
 * setup's statement and preview() also uses for the form's texts.
 */
#include "gui/reports/ReportDialog.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "gui/Fields.h"
#include "gui/reports/ReportForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

ReportDialog::ReportDialog(ReportDialogSetup setup, QWidget *parent)
    : FormWindow(parent), m_setup(std::move(setup)), m_rows(DM())
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);

    auto *grid = new QGridLayout;
    auto *radios = new QButtonGroup(this);
    for (int i = 0; i < m_setup.filters.size(); ++i) {
        const ReportFilter &f = m_setup.filters[i];
        QComboBox *list = nullptr;
        Days days;
        QLineEdit *text = nullptr;
        // Stays null for an Entries filter with no entries, so a List of that kind gets a label
        // naming nothing.
        QWidget *labelled = nullptr;   // the input a List's label names
        switch (f.input) {
        case ReportFilter::Input::Entries:
            if (!f.entries.isEmpty()) {
                list = new QComboBox(this);
                list->setObjectName(QStringLiteral("cmb") + f.name);
                list->addItems(f.entries);
                list->setAccessibleName(f.caption);
                grid->addWidget(list, i, 1);
                labelled = list;
            } else if (!f.note.isEmpty()) {
                grid->addWidget(new QLabel(f.note, this), i, 1);
            }
            break;
        // Only the first date carries the caption as accessible name and becomes the labelled
        // widget; the second is named by its own "To" label.
        case ReportFilter::Input::Days: {
            days.first = new DateField(this);
            days.first->setObjectName(QStringLiteral("dt") + f.name + QLatin1Char('1'));
            days.first->setAccessibleName(f.caption);
            days.last = new DateField(this);
            days.last->setObjectName(QStringLiteral("dt") + f.name + QLatin1Char('2'));
            auto *row = new QHBoxLayout;
            row->addWidget(days.first);
            row->addWidget(fieldLabel(QStringLiteral("To"), days.last));
            row->addWidget(days.last);
            row->addStretch();
            grid->addLayout(row, i, 1);
            labelled = days.first;
            break;
        }
        case ReportFilter::Input::Text:
            text = new UpperLineEdit(this);
            text->setObjectName(QStringLiteral("txt") + f.name);
            text->setAccessibleName(f.caption);
            grid->addWidget(text, i, 1);
            labelled = text;
            break;
        }
        QAbstractButton *button = nullptr;
        switch (f.kind) {
        case ReportFilter::Kind::List:
            grid->addWidget(fieldLabel(f.caption, labelled), i, 0);
            break;
        // All radio buttons share one QButtonGroup, exclusive by default, so checking one unchecks
        // the others and fires their toggled(false).
        case ReportFilter::Kind::Radio:
            button = new QRadioButton(f.caption, this);
            button->setObjectName(QStringLiteral("rb") + f.name);
            radios->addButton(button);
            break;
        case ReportFilter::Kind::Check:
            button = new QCheckBox(f.caption, this);
            button->setObjectName(QStringLiteral("chk") + f.name);
            break;
        }
        if (button) {
            grid->addWidget(button, i, 0);
            connect(button, &QAbstractButton::toggled, this, [this, i](bool on) { buttonToggled(i, on); });
        }
        // Appended even when null, keeping every list index equal to the filter index.
        m_buttons << button;
        m_lists << list;
        m_days << days;
        m_texts << text;
    }
    grid->setColumnStretch(1, 1);

    QList<ButtonAction> buttons{{QStringLiteral("Preview"), [this] { preview(); }}};
    for (const ReportDialogSetup::Action &action : m_setup.actions)
        buttons << ButtonAction{action.caption, [this, run = action.run] { run(m_rows, choice()); }};
    buttons << ButtonAction{QStringLiteral("Close"), [this] { reject(); }};

    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addStretch();
    column->addLayout(buttonRow(buttons));
    if (!m_setup.grid.isEmpty()) {
        // The grid is bound to m_rows, so it shows whatever preview() or an action last left
        // there.
        auto *rows = new QueryGrid(this);
        rows->setObjectName(QStringLiteral("grid"));
        rows->setQuery(&m_rows, m_setup.grid);
        column->addWidget(rows, 1);
        resize(760, 480);
    }
    setMinimumWidth(360);
}

// Order matters: buttonToggled() focuses the first widget returned, so the list or first date
// comes before the second date or text.
QList<QWidget *> ReportDialog::inputs(int filter) const
{
    QList<QWidget *> widgets;
    for (QWidget *w : std::initializer_list<QWidget *>{m_lists[filter], m_days[filter].first, m_days[filter].last,
                                                       m_texts[filter]})
        if (w)
            widgets << w;
    return widgets;
}

void ReportDialog::resetInputs(int filter)
{
    if (QComboBox *list = m_lists[filter])
        list->setCurrentIndex(std::max(0, list->findText(m_setup.filters[filter].preselected)));
    const Days &days = m_days[filter];
    for (DateField *day : {days.first, days.last})
        if (day)
            day->setDate(Clock::today());
    if (QLineEdit *text = m_texts[filter])
        text->clear();
}

// Inputs start enabled only for List filters (no button); every button filter's inputs are
// disabled until its button is checked.
void ReportDialog::activate()
{
    for (int i = 0; i < m_setup.filters.size(); ++i) {
        if (QAbstractButton *button = m_buttons[i]) {
            // a radio button of a group can only be cleared with the group's exclusivity off
            if (QButtonGroup *group = button->group()) {
                group->setExclusive(false);
                button->setChecked(false);
                group->setExclusive(true);
            } else {
                button->setChecked(false);
            }
        }
        resetInputs(i);
        for (QWidget *input : inputs(i))
            setInputEnabled(input, !m_buttons[i]);
    }
}

// Runs on both checking and unchecking, so a filter's inputs come back as at opening either way;
// an unchecked radio, reached through the group's exclusivity, is disabled here too.
void ReportDialog::buttonToggled(int filter, bool on)
{
    resetInputs(filter);
    const QList<QWidget *> widgets = inputs(filter);
    for (QWidget *input : widgets)
        setInputEnabled(input, on);
    if (on && !widgets.isEmpty())
        widgets.first()->setFocus();
}

ReportChoice ReportDialog::choice() const
{
    ReportChoice c;
    for (int i = 0; i < m_setup.filters.size(); ++i) {
        // A List filter has no button and so always counts as on.
        c.on << (!m_buttons[i] || m_buttons[i]->isChecked());
        // The list's text wins over the line edit; a filter with neither, such as a Days filter,
        // gives an empty string.
        c.entries << (m_lists[i] ? m_lists[i]->currentText() : m_texts[i] ? m_texts[i]->text() : QString());
        c.firstDays << (m_days[i].first ? m_days[i].first->date() : QDate());
        c.lastDays << (m_days[i].last ? m_days[i].last->date() : QDate());
    }
    return c;
}

void ReportDialog::openRows(Query &rows) const
{
    // Cleared first so no earlier statement is left; if the statement throws, the query stays
    // cleared and is not opened.
    rows.clear();
    m_setup.statement(rows, choice());
    rows.open();
}

void ReportDialog::preview()
{
    // m_rows is opened before the form is asked for, so the grid and the preview show the same
    // rows.
    openRows(m_rows);
    ReportForm *form = m_setup.form();
    const ReportChoice c = choice();
    form->report().setText(m_setup.filterName, m_setup.filterText(c));
    // The texts callback runs after the filter line is set, so it can overwrite that text under
    // the same name.
    if (m_setup.texts)
        m_setup.texts(form->report(), c);
    form->preview(m_rows);
}
