/*
 * Maintains the annual themes in tema_tahunan, where each row has a periode, a tema and an aktif
 * mark. The top form edits one theme, the filter group narrows the grid by period or by theme
 * text, and the grid shows m_themes. Choosing a grid row loads it into the form through takeRow.
 * Saving goes through Setup::saveTheme and deleting through Setup::deleteTheme. Either may emit
 * activeThemeChanged, so the main window's header can follow, and both then call reset.
 */
#include "gui/shell/FTemaTahunan.h"

#include "core/DataModule.h"
#include "core/shell/Setup.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FTemaTahunan::FTemaTahunan(QWidget *parent) : FormWindow(parent), m_themes(DM())
{
    setObjectName(QStringLiteral("FTemaTahunan"));
    setWindowTitle(QStringLiteral("Master >> Tema Tahunan"));

    m_from = new QLineEdit;
    m_from->setObjectName(QStringLiteral("PeriodeTahun"));
    m_to = new QLineEdit;
    m_to->setObjectName(QStringLiteral("HinggaTahun"));
    for (QLineEdit *year : {m_from, m_to}) {
        // Four characters is the only limit on a year here: the input mask is cleared and no
        // validator is set.
        year->setMaxLength(4);
        year->setInputMask(QString());
        year->setMaximumWidth(70);
    }
    m_theme = new QLineEdit;
    m_theme->setObjectName(QStringLiteral("TemaTahunan"));
    limitToColumn(m_theme, QStringLiteral("tema_tahunan"), QStringLiteral("tema"));
    m_active = new QCheckBox(QStringLiteral("Aktifkan"));
    m_active->setObjectName(QStringLiteral("Aktifkan"));

    auto *years = new QHBoxLayout;
    years->addWidget(m_from);
    years->addWidget(fieldLabel(QStringLiteral("Hingga Tahun"), m_to));
    years->addWidget(m_to);
    years->addStretch();
    auto *form = new QFormLayout;
    addFieldRow(form, QStringLiteral("Periode Tahun"), years, m_from);
    addFieldRow(form, QStringLiteral("Tema Tahunan"), m_theme);
    form->addRow(QString(), m_active);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Hapus"), [this] { remove(); }},
                                      {QStringLiteral("Close"), [this] { close(); }}});

    m_byPeriod = new QRadioButton(QStringLiteral("Periode Tahun"));
    m_byPeriod->setObjectName(QStringLiteral("FilterPeriode"));
    m_byTheme = new QRadioButton(QStringLiteral("Tema "));
    m_byTheme->setObjectName(QStringLiteral("FilterTema"));
    m_choices = new QButtonGroup(this);
    m_choices->addButton(m_byPeriod);
    m_choices->addButton(m_byTheme);
    m_periods = new QComboBox;
    m_periods->setObjectName(QStringLiteral("Periode"));
    m_themeFilter = new QLineEdit;
    m_themeFilter->setObjectName(QStringLiteral("Tema"));
    auto *find = button(QStringLiteral("Cari"));
    auto *filter = new QGroupBox(QStringLiteral(" Filter Pencarian "));
    auto *filterLayout = new QGridLayout(filter);
    filterLayout->addWidget(m_byPeriod, 0, 0);
    filterLayout->addWidget(m_periods, 0, 1);
    filterLayout->addWidget(m_byTheme, 1, 0);
    filterLayout->addWidget(m_themeFilter, 1, 1);
    filterLayout->addWidget(find, 0, 2, 2, 1);

    m_grid = new QueryGrid;
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setQuery(&m_themes, {{QStringLiteral("Periode"), QStringLiteral("periode"), Qt::AlignLeft | Qt::AlignVCenter, 90},
                                {QStringLiteral("Tema Tahunan"), QStringLiteral("tema")},
                                {QStringLiteral("Aktif"), QStringLiteral("aktif"), Qt::AlignCenter, 60}});
    // The theme takes the room a sentence needs; the mark column stays narrow.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(filter);
    layout->addWidget(m_grid, 1);
    resize(640, 520);
    guardChanges({m_from, m_to, m_theme, m_active});

    connect(find, &QPushButton::clicked, this, Action::guarded(this, &FTemaTahunan::search));
    connect(m_byPeriod, &QRadioButton::clicked, this, Action::guarded(this, &FTemaTahunan::choosePeriodFilter));
    // chooseThemeFilter runs no query, so it is connected directly. The period choice queries the
    // database and goes through Action::guarded.
    connect(m_byTheme, &QRadioButton::clicked, this, &FTemaTahunan::chooseThemeFilter);
    // Choosing a row copies it into the edit form.
    connect(m_grid, &QueryGrid::rowChosen, this, &FTemaTahunan::takeRow);
}

void FTemaTahunan::activate()
{
    Action::run([this] { reset(); });
}

void FTemaTahunan::reset()
{
    m_from->clear();
    m_to->clear();
    m_theme->clear();
    m_active->setChecked(false);
    // An exclusive group never lets its checked choice go: loosen it for the reset.
    m_choices->setExclusive(false);
    m_byPeriod->setChecked(false);
    m_byTheme->setChecked(false);
    m_choices->setExclusive(true);
    // The period combo stays disabled until the period filter is chosen.
    m_periods->setEnabled(false);
    m_themeFilter->clear();
    m_themeFilter->setEnabled(false);
    m_from->setFocus();
    markClean();
    showAll();
    // Must follow showAll, because fillPeriods reads the rows m_themes has just loaded.
    fillPeriods();
}

void FTemaTahunan::showAll()
{
    Query &q = m_themes;
    q.clear();
    q.add(QStringLiteral("select * from tema_tahunan")).add(QStringLiteral("order by aktif desc"));
    q.open();
}

void FTemaTahunan::fillPeriods()
{
    const Query &q = m_themes;
    m_periods->clear();
    // Reads cells by row index instead of moving the query's cursor, so the grid's current row is
    // left untouched.
    for (int row = 0; row < q.recordCount(); ++row)
        m_periods->addItem(q.cell(row, q.columnIndex(QStringLiteral("periode"))).toString());
}

void FTemaTahunan::choosePeriodFilter()
{
    m_periods->setEnabled(true);
    m_themeFilter->setEnabled(false);
    // A separate query, so the combo lists every period even after a search has narrowed the grid.
    Query q(DM());
    q.add(QStringLiteral("select periode from tema_tahunan"));
    q.open();
    m_periods->clear();
    for (q.first(); !q.eof(); q.next())
        m_periods->addItem(q.str(QStringLiteral("periode")));
    // Makes the drop-down show every period without scrolling. qMax keeps the limit at 1 or more
    // when the table is empty.
    m_periods->setMaxVisibleItems(qMax(1, q.recordCount()));
    if (q.isEmpty()) {
        MessageBox::error(QStringLiteral("Maaf...Belum ada Tema Tahunan yang diinput"));
        // reset also unchecks the period radio button, so the filter cannot stay selected with an
        // empty combo.
        reset();
        return;
    }
    m_periods->setCurrentIndex(0);
}

void FTemaTahunan::chooseThemeFilter()
{
    m_periods->setEnabled(false);
    m_themeFilter->setEnabled(true);
    m_themeFilter->clear();
    m_themeFilter->setFocus();
}

void FTemaTahunan::search()
{
    Query &q = m_themes;
    q.clear();
    q.add(QStringLiteral("select * from tema_tahunan"));
    // With neither radio button checked there is no where clause, and the result matches showAll.
    if (m_byPeriod->isChecked()) {
        q.add(QStringLiteral("where periode=:pe"));
        q.bind(QStringLiteral("pe"), m_periods->currentText());
    } else if (m_byTheme->isChecked()) {
        q.add(QStringLiteral("where tema like :te"));
        // The period filter matches exactly; the theme filter binds whatever pattern
        // Query::likePattern builds from the typed text.
        q.bind(QStringLiteral("te"), Query::likePattern(m_themeFilter->text()));
    }
    q.add(QStringLiteral("order by aktif desc"));
    q.open();
}

void FTemaTahunan::takeRow()
{
    const Query &q = m_themes;
    // No current row, for example an empty grid, leaves the form as it is.
    if (q.eof())
        return;
    const QString period = q.str(QStringLiteral("periode"));
    // The period is split by position. For a nine-character period, characters 0–3 fill the "from"
    // year and characters 5–8 fill the "to" year; the character at index 4, between them, is
    // dropped.
    m_from->setText(period.mid(0, 4));
    m_to->setText(period.mid(5, 4));
    m_theme->setText(q.str(QStringLiteral("tema")));
    m_theme->setFocus();
    m_theme->selectAll();
    // Checked only when aktif is exactly "Ya"; any other value unchecks it.
    m_active->setChecked(q.str(QStringLiteral("aktif")) == QLatin1String("Ya"));
    // Taken after loading, so the values just copied in become the clean state.
    markClean();
}

void FTemaTahunan::save()
{
    const Setup::Theme theme{m_from->text(), m_to->text(), m_theme->text(), m_active->isChecked()};
    Setup::SavedTheme saved;
    try {
        saved = Setup::saveTheme(DM(), theme);
    } catch (const Refusal &refusal) {
        MessageBox::error(refusal.text());
        m_from->setFocus();
        return;
    }
    // An activated theme goes to the header as its text. A theme saved as inactive clears the
    // header only when saveTheme reports that it deactivated the active one.
    if (theme.active)
        emit activeThemeChanged(theme.theme);
    else if (saved.deactivated)
        emit activeThemeChanged(QString());   // the header shows no theme that is not active
    // created selects between the "input" and "changed" message.
    MessageBox::information(saved.created ? QStringLiteral("Data Tema Tahunan berhasil di-input")
                                          : QStringLiteral("Data Tema Tahunan berhasil di-ubah"));
    reset();
}

void FTemaTahunan::remove()
{
    // Captured by reference: the delete callback sets it from deleteTheme's result. Nothing is
    // emitted unless the delete happened and the theme was active.
    bool wasActive = false;
    if (confirmThenDelete(m_themes, QStringLiteral("Apakah anda yakin mau hapus record ini?"),
                          {QStringLiteral("periode"), QStringLiteral("tema")}, [&](const Query &row) {
                              wasActive = Setup::deleteTheme(DM(), row.str(QStringLiteral("periode")));
                          })) {
        if (wasActive)
            emit activeThemeChanged(QString());
        reset();
    }
}
