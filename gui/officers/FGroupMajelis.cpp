/*
 * Assigns serving council members to numbered groups, lists and filters the assignments, deletes
 * one or all of them, and draws groups at random. A member reaches the read-only fields through
 * FCariNIM's group mode or by choosing a grid row. save then passes the nimp and the typed group
 * to CouncilGroups::assign. m_rows backs the grid and is reopened by showRows, with an optional
 * filter line taken from the Group or name radio choice. The random drawing needs a nonzero
 * s_groupCount, set through the setup panel, and reports its progress to the gauge. reset returns
 * every part to its starting state and reloads both the grid and the group list.
 */
#include "gui/officers/FGroupMajelis.h"

#include "core/DataModule.h"
#include "core/officers/Council.h"
#include "core/officers/CouncilGroups.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/officers/FCariNIM.h"
#include "gui/officers/FPrintGroupMajelis.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {


// The grid's rows: the division with each member's name and office. The stored photos
// stay on the server: the grid shows none.
const QStringList kRows = {QStringLiteral("select m.nimp,d.nama_gabung,m.grup,j.pnt_dkn from majelis_group m,detail_kk d,majelis j"),
                           QStringLiteral("where m.nimp=j.nimp and j.nij=d.nij")};
// Sorting by group, then nimp, keeps the members of one group together in the grid.
const QString kRowOrder = QStringLiteral("order by m.grup,m.nimp");

// The same text is passed for both message arguments of CouncilGroups::groupNumber in save.
const QString kEmptyGroup = QStringLiteral("Maaf...Isi \"Group Majelis\" dengan angka 1 atau lebih");

}

FGroupMajelis::FGroupMajelis(QWidget *parent)
    : FormWindow(parent), m_nimp(displayField(this, QStringLiteral("nimp"))),
      m_office(displayField(this, QStringLiteral("pnt_dkn"))), m_name(displayField(this, QStringLiteral("nama_gabung"))),
      m_sector(displayField(this, QStringLiteral("sekpel"))), m_age(displayField(this, QStringLiteral("umur"))),
      m_sex(displayField(this, QStringLiteral("sex"))), m_group(new DigitLineEdit(this)), m_photo(new PhotoBox(this)),
      m_rows(DM())
{
    setObjectName(QStringLiteral("FGroupMajelis"));
    setWindowTitle(QStringLiteral("Master >> Majelis >> Group Majelis"));

    QPushButton *pick = pickButton(QStringLiteral("..."), this);
    m_office->setMaximumWidth(60);
    m_age->setMaximumWidth(60);
    m_group->setObjectName(QStringLiteral("grup"));
    m_group->setMaximumWidth(80);
    m_photo->setObjectName(QStringLiteral("foto"));
    m_photo->setFixedSize(120, 150);

    auto *form = new QFormLayout;
    auto *nimRow = new QHBoxLayout;
    nimRow->addWidget(m_nimp, 1);
    nimRow->addWidget(pick);
    nimRow->addWidget(m_office);
    addFieldRow(form, QStringLiteral("Nomor Induk Majelis (NIM)"), nimRow, m_nimp);
    addFieldRow(form, QStringLiteral("Nama Majelis"), m_name);
    addFieldRow(form, QStringLiteral("Sektor Pelayanan"), m_sector);
    addFieldRow(form, QStringLiteral("Umur"), m_age);
    addFieldRow(form, QStringLiteral("Sex"), m_sex);
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(m_group);
    groupRow->addWidget(new QLabel(QStringLiteral("(Ex. 1,2,3,4,dsb)"), this));
    groupRow->addStretch();
    addFieldRow(form, QStringLiteral("Group Majelis"), groupRow, m_group);

    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(fieldLabel(QStringLiteral("Photo"), m_photo));
    photoColumn->addWidget(m_photo);
    photoColumn->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addLayout(photoColumn);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Hapus"), [this] { remove(); }},
                                      {QStringLiteral("Clear All"), [this] { clearAll(); }},
                                      {QStringLiteral("Reset"), [this] { reset(); }},
                                      {QStringLiteral("Print"), [] { Windows::get<FPrintGroupMajelis>()->showModal(); }},
                                      {QStringLiteral("Close"), [this] { close(); }}});

    m_byGroup = new QRadioButton(QStringLiteral("Group"), this);
    m_byGroup->setObjectName(QStringLiteral("FilterGroup"));
    m_byName = new QRadioButton(QStringLiteral("Nama Majelis"), this);
    m_byName->setObjectName(QStringLiteral("FilterNama"));
    m_filters = new QButtonGroup(this);
    m_filters->addButton(m_byGroup);
    m_filters->addButton(m_byName);
    m_groups = new QComboBox(this);
    m_groups->setObjectName(QStringLiteral("cmbGroup"));
    m_groups->setAccessibleName(QStringLiteral("Group"));
    m_nameFilter = new UpperLineEdit(this);
    m_nameFilter->setObjectName(QStringLiteral("txtNama"));
    m_nameFilter->setAccessibleName(QStringLiteral("Nama Majelis"));
    QPushButton *find = button(QStringLiteral("Cari"));
    auto *filter = new QGroupBox(QStringLiteral(" Filter "), this);
    auto *filterLayout = new QGridLayout(filter);
    filterLayout->addWidget(m_byGroup, 0, 0);
    filterLayout->addWidget(m_groups, 0, 1);
    filterLayout->addWidget(m_byName, 1, 0);
    filterLayout->addWidget(m_nameFilter, 1, 1);
    filterLayout->addWidget(find, 0, 2, 2, 1);

    m_grid = new QueryGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setQuery(&m_rows, {{QStringLiteral("Group"), QStringLiteral("grup"), Qt::AlignCenter, 60},
                               {QStringLiteral("NIMP"), QStringLiteral("nimp"), Qt::AlignLeft | Qt::AlignVCenter, 110},
                               {QStringLiteral("Pnt/Dkn"), QStringLiteral("pnt_dkn"), Qt::AlignCenter, 70},
                               {QStringLiteral("Nama Majelis"), QStringLiteral("nama_gabung")}});

    QPushButton *generate = button(QStringLiteral("Generate Random Group Majelis"));
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("gauge"));
    auto *drawRow = new QHBoxLayout;
    drawRow->addWidget(generate);
    drawRow->addWidget(m_gauge, 1);

    m_setup = new QGroupBox(QStringLiteral("Setup Group Majelis"), this);
    m_setup->setObjectName(QStringLiteral("SetupGroup"));
    m_count = new QLineEdit(m_setup);
    m_count->setObjectName(QStringLiteral("JumlahGroup"));
    m_count->setMaximumWidth(80);
    QPushButton *ok = button(QStringLiteral("OK"));
    QPushButton *cancel = button(QStringLiteral("Cancel"));
    auto *setupRow = new QHBoxLayout(m_setup);
    setupRow->addWidget(fieldLabel(QStringLiteral("Jumlah Group Majelis :"), m_count));
    setupRow->addWidget(m_count);
    setupRow->addWidget(ok);
    setupRow->addWidget(cancel);
    setupRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(filter);
    layout->addWidget(m_grid, 1);
    layout->addLayout(drawRow);
    layout->addWidget(m_setup);
    resize(680, 680);
    // Only m_nimp and m_group are handed to guardChanges; the other fields are filled alongside
    // m_nimp from a pick or a grid row.
    guardChanges({m_nimp, m_group});

    connect(pick, &QPushButton::clicked, this, Action::guarded(this, &FGroupMajelis::pickMember));
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &FGroupMajelis::rowChosen));
    connect(m_byGroup, &QRadioButton::clicked, this, &FGroupMajelis::chooseFilter);
    connect(m_byName, &QRadioButton::clicked, this, &FGroupMajelis::chooseFilter);
    connect(find, &QPushButton::clicked, this, Action::guarded(this, &FGroupMajelis::search));
    connect(generate, &QPushButton::clicked, this, Action::guarded(this, &FGroupMajelis::generate));
    connect(ok, &QPushButton::clicked, this, Action::guarded(this, &FGroupMajelis::setupOk));
    // Enter in the count field works the same as the OK button.
    connect(m_count, &QLineEdit::returnPressed, this, Action::guarded(this, &FGroupMajelis::setupOk));
    // Cancel only hides the panel; s_groupCount keeps whatever value it had before.
    connect(cancel, &QPushButton::clicked, m_setup, &QWidget::hide);
}

void FGroupMajelis::activate()
{
    // Each activation runs a full reset, so the window shows cleared fields and freshly loaded
    // rows and groups.
    Action::run([this] { reset(); });
}

void FGroupMajelis::reset()
{
    // m_group is a DigitLineEdit, so it is cast so that the braced list holds one pointer type.
    for (QLineEdit *field : {m_nimp, m_office, m_name, m_sector, m_age, m_sex, static_cast<QLineEdit *>(m_group)})
        field->clear();
    // An exclusive group never lets its checked choice go: loosen it for the reset.
    m_filters->setExclusive(false);
    m_byGroup->setChecked(false);
    m_byName->setChecked(false);
    m_filters->setExclusive(true);
    m_nameFilter->clear();
    // Both filter inputs stay disabled until a radio choice enables one of them through
    // chooseFilter.
    setInputEnabled(m_nameFilter, false);
    setInputEnabled(m_groups, false);
    m_group->setFocus();
    m_gauge->hide();
    m_setup->hide();
    m_photo->clearPhoto();
    // The fields are marked clean only after being cleared; the grid is then reloaded with no
    // filter, and the group combo is filled again.
    markClean();
    showRows();
    fillGroups();
}

// Rebuilds the statement from kRows each time. With an empty filterLine, the parameter and value
// are ignored and every assignment is listed. Searching group 2, for example, adds "and
// m.grup=:gr" with gr bound to 2 before the order line.
void FGroupMajelis::showRows(const QString &filterLine, const QString &parameter, const QVariant &value)
{
    Query &q = m_rows;
    q.clear();
    for (const QString &line : kRows)
        q.add(line);
    if (!filterLine.isEmpty()) {
        q.add(filterLine);
        q.bind(parameter, value);
    }
    // The order line has to come after any filter line, because it ends the statement.
    q.add(kRowOrder);
    q.open();
}

// Fills the combo with each distinct group number in ascending order, as text. With no assignments
// the combo stays empty.
void FGroupMajelis::fillGroups()
{
    Query q(DM());
    q.add(QStringLiteral("select distinct grup from majelis_group")).add(QStringLiteral("order by grup"));
    q.open();
    m_groups->clear();
    for (q.first(); !q.eof(); q.next())
        m_groups->addItem(QString::number(q.integer(QStringLiteral("grup"))));
    m_groups->setCurrentIndex(0);
}

void FGroupMajelis::pickMember()
{
    // Returning true from the fill closes the picker once the fields are filled.
    Windows::get<FCariNIM>()->pick(FCariNIM::mode(FCariNIM::Columns::Group, [this](const Query &row) {
        memberPicked(row);
        return true;
    }));
}

void FGroupMajelis::memberPicked(const Query &row)
{
    m_nimp->setText(row.str(QStringLiteral("nimp")));
    m_office->setText(row.str(QStringLiteral("pnt_dkn")));
    m_name->setText(row.str(QStringLiteral("nama_gabung")));
    m_sector->setText(row.str(QStringLiteral("sekpel")));
    // The age is computed from the picked row's tgl_lahir through FCariNIM::ageInYears, not stored
    // anywhere.
    m_age->setText(QString::number(FCariNIM::ageInYears(row.date(QStringLiteral("tgl_lahir")))));
    m_sex->setText(row.str(QStringLiteral("sex")));
    // The photo shown comes from the first foto column, the council one, not the member's own.
    m_photo->setBytes(FCariNIM::councilPhoto(row));
    m_group->setFocus();
}

// A placed member back into the fields, to be moved to another group; the photo box
// keeps what it shows.
void FGroupMajelis::rowChosen()
{
    // At eof there is no current grid row, for example in an empty list, and nothing changes.
    if (m_rows.eof())
        return;
    const QString nimp = m_rows.str(QStringLiteral("nimp"));
    const QString group = m_rows.str(QStringLiteral("grup"));
    Query q(DM());
    // Looks the member up again among serving council members only, to get the sector, sex and
    // birth date that the grid's rows lack.
    q.add(QStringLiteral("select m.nimp,d.nama_gabung,m.pnt_dkn,d.sekpel,d.sex,d.tgl_lahir from majelis m,detail_kk d"))
        .add(QStringLiteral("where m.nij=d.nij"))
        .add(QStringLiteral("and m.nimp=:ni and m.sts_aktif=:sa"));
    q.bind(QStringLiteral("ni"), nimp);
    q.bind(QStringLiteral("sa"), Council::kActive);
    q.open();
    if (q.isEmpty()) {
        // a term since ended: shown as the grid has it, and "Simpan" says why it cannot move
        m_nimp->setText(nimp);
        m_office->setText(m_rows.str(QStringLiteral("pnt_dkn")));
        m_name->setText(m_rows.str(QStringLiteral("nama_gabung")));
        for (QLineEdit *field : {m_sector, m_age, m_sex})
            field->clear();
    } else {
        m_nimp->setText(q.str(QStringLiteral("nimp")));
        m_office->setText(q.str(QStringLiteral("pnt_dkn")));
        m_name->setText(q.str(QStringLiteral("nama_gabung")));
        m_sector->setText(q.str(QStringLiteral("sekpel")));
        m_age->setText(QString::number(FCariNIM::ageInYears(q.date(QStringLiteral("tgl_lahir")))));
        m_sex->setText(q.str(QStringLiteral("sex")));
    }
    // In both branches the group comes from the grid row, and markClean makes these filled values
    // the baseline.
    m_group->setText(group);
    markClean();
}

void FGroupMajelis::save()
{
    // The group number is settled before anything is written. assign then reports whether it
    // created a new assignment (the "di-input" message) or changed an existing one (the "di-ubah"
    // message).
    const int group = CouncilGroups::groupNumber(m_group->text(), kEmptyGroup, kEmptyGroup);
    const bool created = CouncilGroups::assign(DM(), m_nimp->text(), group);
    MessageBox::information(created ? QStringLiteral("Data Group Majelis berhasil di-input")
                                    : QStringLiteral("Data Group Majelis berhasil di-ubah"));
    // The reset after saving reloads the grid and the combo, so a new group number shows up in the
    // filter list.
    reset();
}

void FGroupMajelis::remove()
{
    // The delete works on the grid's current row, not on the fields. reset runs only when
    // confirmThenDelete returns true.
    if (confirmThenDelete(m_rows, QStringLiteral("Apakah anda yakin record ini mau dihapus?"),
                          {QStringLiteral("nimp"), QStringLiteral("nama_gabung")},
                          [](const Query &row) { CouncilGroups::remove(DM(), row.str(QStringLiteral("nimp"))); }))
        reset();
}

void FGroupMajelis::clearAll()
{
    // Every assignment is removed only when the user confirms; any other answer returns with
    // nothing changed.
    if (!MessageBox::confirm(QStringLiteral("Apakah anda yakin seluruh Data Group Majelis mau dihapus?"),
                             MessageBox::Answer::No))
        return;
    CouncilGroups::clearAll(DM());
    reset();
}

void FGroupMajelis::chooseFilter()
{
    // The radio group is exclusive, so one choice decides everything. Group enables the combo,
    // clears the typed name and focuses the combo; Nama Majelis enables the name field instead.
    const bool byGroup = m_byGroup->isChecked();
    setInputEnabled(m_groups, byGroup);
    if (byGroup)
        m_nameFilter->clear();
    setInputEnabled(m_nameFilter, !byGroup);
    if (byGroup)
        m_groups->setFocus();
    else
        m_nameFilter->setFocus();
}

void FGroupMajelis::search()
{
    // With neither radio checked, as after a reset, Cari does nothing. Otherwise a combo text of
    // "3" is bound as 3 to :gr, or the typed name becomes the like pattern for :ng.
    if (m_byGroup->isChecked())
        showRows(QStringLiteral("and m.grup=:gr"), QStringLiteral("gr"), m_groups->currentText().toInt());
    else if (m_byName->isChecked())
        showRows(QStringLiteral("and d.nama_gabung like :ng"), QStringLiteral("ng"), Query::likePattern(m_nameFilter->text()));
}

void FGroupMajelis::openSetup()
{
    // The count field is emptied each time the panel opens, so an earlier entry is never reused by
    // accident.
    m_count->clear();
    m_setup->show();
    m_count->setFocus();
}

void FGroupMajelis::setupOk()
{
    s_groupCount = CouncilGroups::groupCount(m_count->text());   // a refusal keeps the panel
    m_setup->hide();
}

void FGroupMajelis::generate()
{
    // A count of 0 means no count has been set, so the setup panel opens instead of a drawing.
    if (s_groupCount == 0) {
        openSetup();
        return;
    }
    MessageBox::information(QStringLiteral("Jumlah Group Majelis sudah disetting sebanyak : ") + QString::number(s_groupCount));
    // Answering no opens the setup panel to change the count, and the drawing does not start.
    if (!MessageBox::confirm(QStringLiteral("Pilih \"YES\" untuk Random Group Majelis dan Pilih \"NO\" untuk ubah jumlah group majelis"))) {
        openSetup();
        return;
    }
    // A range of 0 to 1 at value 0 shows an empty bar until the first progress report sets the
    // real total.
    m_gauge->setRange(0, 1);
    m_gauge->setValue(0);
    m_gauge->show();
    try {
        // m_random is used in place of the global generator when it is set. Each report resets the
        // range, so done 5 of total 20 shows a bar at a quarter.
        CouncilGroups::divide(DM(), s_groupCount, m_random ? *m_random : *QRandomGenerator::global(),
                              [this](int done, int total) {
                                  m_gauge->setRange(0, total);
                                  m_gauge->setValue(done);
                              });
    } catch (const DbError &error) {
        // The drawing is one transaction: nothing of it stays.
        m_gauge->hide();
        MessageBox::error(kFailed + QLatin1Char('\n') + kKept + QLatin1Char('\n') + error.text());
        // The failure path also resets the window, so the grid shows the assignments as they stand
        // after the failed drawing.
        reset();
        return;
    }
    m_gauge->hide();
    MessageBox::information(QStringLiteral("Random Group Majelis Selesai"));
    // The reset reloads the grid and the group list, so the newly drawn groups appear.
    reset();
}
