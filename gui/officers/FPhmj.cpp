/*
 * Keeps an executive (PHMJ) office held by a council member. The council part is read-only: the
 * FCariNIM picker fills it through pickCouncilMember, or the search window fills it together with
 * the executive fields through showExecutiveRow. The office, status and dates entered here, plus
 * the shown photo, are gathered by holder() and handed to Executive::save. resetForm empties the
 * council fields and restores the executive defaults; it runs on activation, after a save and
 * before a picked member is shown.
 */
#include "gui/officers/FPhmj.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/officers/Council.h"
#include "core/shell/Setup.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"
#include "gui/Windows.h"
#include "gui/officers/FCariNIM.h"
#include "gui/officers/FCariPHMJ.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FPhmj::FPhmj(QWidget *parent)
    : FormWindow(parent), m_nimp(displayField(this, QStringLiteral("nimp"))),
      m_name(displayField(this, QStringLiteral("nama_gabung"))), m_councilOffice(displayField(this, QStringLiteral("pnt_dkn"))),
      m_councilPeriod(displayField(this, QStringLiteral("periode_majelis"))),
      m_councilStatus(displayField(this, QStringLiteral("sts_majelis"))), m_office(new QComboBox(this)),
      m_active(new QRadioButton(Council::kActive, this)), m_ended(new QRadioButton(Council::kEnded, this)),
      m_period(displayField(this, QStringLiteral("periode"))), m_start(new DateField(this)), m_end(new DateField(this)),
      m_photo(new PhotoBox(this))
{
    setObjectName(QStringLiteral("FPhmj"));
    setWindowTitle(QStringLiteral("Master >> PHMJ"));

    // The pick button is local. Its only use is the connection at the end of the constructor.
    QPushButton *pick = pickButton(QStringLiteral("..."), this);
    m_office->setObjectName(QStringLiteral("jabatan"));
    // The office list comes from Executive::offices(), and resetForm selects its first entry.
    m_office->addItems(Executive::offices());
    // Each status button's object name is the status text itself.
    m_active->setObjectName(Council::kActive);
    m_ended->setObjectName(Council::kEnded);
    auto *statuses = new QButtonGroup(this);
    statuses->addButton(m_active);
    statuses->addButton(m_ended);
    m_start->setObjectName(QStringLiteral("tgl_mulai"));
    m_end->setObjectName(QStringLiteral("tgl_selesai"));
    m_photo->setObjectName(QStringLiteral("foto"));
    m_photo->setFixedSize(150, 180);

    auto *council = new QGroupBox(QStringLiteral(" Majelis Jemaat "), this);
    auto *councilForm = new QFormLayout(council);
    auto *nimpRow = new QHBoxLayout;
    nimpRow->addWidget(m_nimp, 1);
    nimpRow->addWidget(pick);
    addFieldRow(councilForm, QStringLiteral("NIMP"), nimpRow, m_nimp);
    addFieldRow(councilForm, QStringLiteral("Nama Majelis"), m_name);
    addFieldRow(councilForm, QStringLiteral("Jabatan"), m_councilOffice);
    addFieldRow(councilForm, QStringLiteral("Periode"), m_councilPeriod);
    addFieldRow(councilForm, QStringLiteral("Status"), m_councilStatus);

    auto *executive = new QGroupBox(QStringLiteral(" Pelaksana Harian Majelis Jemaat (PHMJ) "), this);
    auto *executiveForm = new QFormLayout(executive);
    addFieldRow(executiveForm, QStringLiteral("Jabatan"), m_office);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(m_active);
    statusRow->addWidget(m_ended);
    statusRow->addStretch();
    addFieldRow(executiveForm, QStringLiteral("Status"), statusRow, m_active);
    addFieldRow(executiveForm, QStringLiteral("Periode"), m_period);
    addFieldRow(executiveForm, QStringLiteral("Tgl.Mulai"), m_start);
    addFieldRow(executiveForm, QStringLiteral("Tgl.Selesai"), m_end);

    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(fieldLabel(QStringLiteral("Photo"), m_photo));
    photoColumn->addWidget(m_photo);
    photoColumn->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(council);
    left->addWidget(executive);
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(photoColumn);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Cari"), [] { Windows::get<FCariPHMJ>()->showModal(); }},
                                      {QStringLiteral("Reset Form"), [this] { resetForm(); }},
                                      {QStringLiteral("Close"), [this] { close(); }}});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(700, 520);
    // Both boxes are passed here; the photo column is not.
    guardChanges({council, executive});

    connect(pick, &QPushButton::clicked, this, Action::guarded(this, &FPhmj::pickCouncilMember));
}

void FPhmj::activate()
{
    Action::run([this] { resetForm(); });
}

void FPhmj::resetForm()
{
    // Unlike FMajelis, the NIMP is cleared here rather than set to Council::kAuto.
    for (QLineEdit *field : {m_nimp, m_name, m_councilOffice, m_councilPeriod, m_councilStatus})
        field->clear();
    m_period->setText(Council::kAuto);
    m_office->setCurrentIndex(0);
    m_active->setChecked(true);
    m_start->setDate(Clock::today());
    m_end->setDate(Clock::today());
    m_photo->clearPhoto();
    if (const std::optional<QByteArray> photo = Setup::defaultPhoto(DM()))
        m_photo->setBytes(*photo);
    markClean();
}

// A half-filled form is cleared first: the picked member starts a new executive row.
void FPhmj::pickCouncilMember()
{
    // The picker uses its Executive column set. The callback resets the form first, so fields left
    // over from an earlier record do not mix with the new member.
    Windows::get<FCariNIM>()->pick(FCariNIM::mode(FCariNIM::Columns::Executive, [this](const Query &row) {
        resetForm();
        m_nimp->setText(row.str(QStringLiteral("nimp")));
        m_name->setText(row.str(QStringLiteral("nama_gabung")));
        m_councilOffice->setText(row.str(QStringLiteral("pnt_dkn")));
        // The picker's row gives the council period and status as periode and sts_aktif. The
        // search window's row names them periode_majelis and sts_majelis, because there periode
        // and sts_aktif belong to the executive row.
        m_councilPeriod->setText(row.str(QStringLiteral("periode")));
        m_councilStatus->setText(row.str(QStringLiteral("sts_aktif")));
        // The council photo replaces the default photo that resetForm set. holder() saves whatever
        // photo is shown.
        m_photo->setBytes(row.bytes(QStringLiteral("foto")));
        return true;
    }));
}

void FPhmj::showExecutiveRow(const Query &row)
{
    m_nimp->setText(row.str(QStringLiteral("nimp")));
    m_name->setText(row.str(QStringLiteral("nama_gabung")));
    m_councilOffice->setText(row.str(QStringLiteral("pnt_dkn")));
    m_councilPeriod->setText(row.str(QStringLiteral("periode_majelis")));
    m_councilStatus->setText(row.str(QStringLiteral("sts_majelis")));
    // selectEntry sets the office combo from the row's jabatan value.
    selectEntry(m_office, row.str(QStringLiteral("jabatan")));
    // Any status other than kEnded shows as active.
    if (row.str(QStringLiteral("sts_aktif")) == Council::kEnded)
        m_ended->setChecked(true);
    else
        m_active->setChecked(true);
    m_period->setText(row.str(QStringLiteral("periode")));
    m_photo->setBytes(row.bytes(QStringLiteral("foto")));
    m_start->setDate(row.date(QStringLiteral("tgl_mulai")));
    m_end->setDate(row.date(QStringLiteral("tgl_selesai")));
    // The loaded values become the clean state, so only later edits count as changes.
    markClean();
}

Executive::Holder FPhmj::holder() const
{
    Executive::Holder h;
    h.nimp = m_nimp->text();
    h.office = m_office->currentText();
    // Only a checked "ended" button gives kEnded; otherwise the status is kActive.
    h.status = m_ended->isChecked() ? Council::kEnded : Council::kActive;
    h.start = m_start->date();
    h.end = m_end->date();
    // The photo sent is the one in the box: the picked council photo, the loaded row's photo or
    // the default photo.
    h.photo = m_photo->bytes();
    return h;
}

void FPhmj::save()
{
    // Executive::save returns the period of the saved row and whether the row was newly created.
    // The created flag picks the message below.
    const Executive::Saved saved = Executive::save(DM(), holder());
    m_period->setText(saved.period);
    MessageBox::information(saved.created ? QStringLiteral("Data PHMJ berhasil di-input")
                                          : QStringLiteral("Data PHMJ berhasil di-ubah"));
    resetForm();
}
