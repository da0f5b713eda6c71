#include "gui/reports/ReportDialog.h"

#include "core/DataModule.h"
#include "gui/Fields.h"
#include "gui/reports/ReportForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

ReportDialog::ReportDialog(ReportDialogSetup setup, QWidget *parent) : FormWindow(parent), m_setup(std::move(setup))
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);

    auto *grid = new QGridLayout;
    auto *radios = new QButtonGroup(this);
    for (int i = 0; i < m_setup.filters.size(); ++i) {
        const ReportFilter &f = m_setup.filters[i];
        QComboBox *list = nullptr;
        if (!f.entries.isEmpty()) {
            list = new QComboBox(this);
            list->setObjectName(QStringLiteral("cmb") + f.name);
            list->addItems(f.entries);
            list->setAccessibleName(f.caption);
            grid->addWidget(list, i, 1);
        } else if (!f.note.isEmpty()) {
            grid->addWidget(new QLabel(f.note, this), i, 1);
        }
        QAbstractButton *button = nullptr;
        switch (f.kind) {
        case ReportFilter::Kind::List:
            grid->addWidget(fieldLabel(f.caption, list), i, 0);
            break;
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
        m_buttons << button;
        m_lists << list;
    }
    grid->setColumnStretch(1, 1);

    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addStretch();
    column->addLayout(buttonRow({{QStringLiteral("Preview"), [this] { preview(); }},
                                 {QStringLiteral("Close"), [this] { reject(); }}}));
    setMinimumWidth(360);
}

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
        if (QComboBox *list = m_lists[i]) {
            list->setCurrentIndex(0);
            setInputEnabled(list, !m_buttons[i]);
        }
    }
}

void ReportDialog::buttonToggled(int filter, bool on)
{
    if (QComboBox *list = m_lists[filter]) {
        list->setCurrentIndex(0);
        setInputEnabled(list, on);
        if (on)
            list->setFocus();
    }
}

ReportChoice ReportDialog::choice() const
{
    ReportChoice c;
    for (int i = 0; i < m_setup.filters.size(); ++i) {
        c.on << (!m_buttons[i] || m_buttons[i]->isChecked());
        c.entries << (m_lists[i] ? m_lists[i]->currentText() : QString());
    }
    return c;
}

void ReportDialog::openRows(Query &rows) const
{
    rows.clear();
    m_setup.statement(rows, choice());
    rows.open();
}

void ReportDialog::preview()
{
    Query rows(DM());
    openRows(rows);
    ReportForm *form = m_setup.form();
    form->report().setText(m_setup.filterName, m_setup.filterText(choice()));
    form->preview(rows);
}
