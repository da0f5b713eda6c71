/*
 * Keeps one council member's term record. Picking a member through FCariNIJ fills the register
 * fields and photo, and the search window loads a whole council row through showCouncilRow. The
 * office, status, reason and dates typed here are gathered by member() and passed to
 * Council::save. resetForm restores the defaults and marks the form clean; it runs on activation,
 * after a save or a PIN change, and before a picked member is shown. The PIN is sent on its own
 * through Council::setPin, and only the NIMP is sent with it.
 */
#include "gui/officers/FMajelis.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/shell/Setup.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"
#include "gui/Windows.h"
#include "gui/officers/FCariMajelis.h"
#include "gui/registry/FCariNIJ.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The initializers run in the header's declaration order. m_reasonLabel starts as nullptr and gets
// its label at the "Alasan" row below, before showReason can first be called.
FMajelis::FMajelis(QWidget *parent)
    : FormWindow(parent), m_nimp(displayField(this, QStringLiteral("nimp"))), m_nij(displayField(this, QStringLiteral("nij"))),
      m_pick(button(QStringLiteral("..."))), m_name(displayField(this, QStringLiteral("nama_gabung"))),
      m_birth(displayField(this, QStringLiteral("tgl_lahir"))), m_sex(displayField(this, QStringLiteral("sex"))),
      m_pelkat(displayField(this, QStringLiteral("pelkat"))), m_sector(displayField(this, QStringLiteral("sekpel"))),
      m_elder(new QRadioButton(QStringLiteral("Penatua (Pnt)"), this)), m_deacon(new QRadioButton(QStringLiteral("Diaken (Dkn)"), this)),
      m_period(displayField(this, QStringLiteral("periode"))), m_status(new QComboBox(this)),
      m_reasonLabel(nullptr), m_reason(new QLineEdit(this)), m_start(new DateField(this)), m_end(new DateField(this)),
      m_photo(new PhotoBox(this)), m_pin(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FMajelis"));
    setWindowTitle(QStringLiteral("Master >> Majelis"));

    m_pick->setFixedWidth(32);
    m_elder->setObjectName(QStringLiteral("Pnt"));
    m_deacon->setObjectName(QStringLiteral("Dkn"));
    auto *offices = new QButtonGroup(this);
    offices->addButton(m_elder);
    offices->addButton(m_deacon);
    m_status->setObjectName(QStringLiteral("sts_aktif"));
    // The item order matters: index 0 is kActive and index 1 is kEnded. resetForm and
    // showCouncilRow select the status by these indexes.
    m_status->addItems({Council::kActive, Council::kEnded});
    m_reason->setObjectName(QStringLiteral("alasan_selesai"));
    limitToColumn(m_reason, QStringLiteral("majelis"), QStringLiteral("alasan_selesai"));
    m_start->setObjectName(QStringLiteral("tgl_mulai"));
    m_end->setObjectName(QStringLiteral("tgl_selesai"));
    m_photo->setObjectName(QStringLiteral("foto"));
    m_photo->setFixedSize(150, 180);
    m_pin->setObjectName(QStringLiteral("pswd"));
    m_pin->setEchoMode(QLineEdit::Password);
    // The PIN is hidden while typed and may be at most 5 characters long.
    m_pin->setMaxLength(5);

    auto *identity = new QGroupBox(QStringLiteral(" Identitas "), this);
    auto *idForm = new QFormLayout(identity);
    addFieldRow(idForm, QStringLiteral("Nomor Induk Majelis Periode (NIMP)"), m_nimp);
    auto *nijRow = new QHBoxLayout;
    nijRow->addWidget(m_nij, 1);
    nijRow->addWidget(m_pick);
    addFieldRow(idForm, QStringLiteral("Nomor Induk Jemaat (NIJ)"), nijRow, m_nij);
    addFieldRow(idForm, QStringLiteral("Nama Majelis"), m_name);
    addFieldRow(idForm, QStringLiteral("Tgl.Lahir"), m_birth);
    addFieldRow(idForm, QStringLiteral("Sex"), m_sex);
    addFieldRow(idForm, QStringLiteral("PelKat"), m_pelkat);
    addFieldRow(idForm, QStringLiteral("SekPel"), m_sector);

    auto *office = new QGroupBox(QStringLiteral(" Jabatan "), this);
    auto *officeForm = new QFormLayout(office);
    auto *officeRow = new QHBoxLayout;
    officeRow->addWidget(m_elder);
    officeRow->addWidget(m_deacon);
    officeRow->addStretch();
    addFieldRow(officeForm, QStringLiteral("Jabatan"), officeRow, m_elder);
    addFieldRow(officeForm, QStringLiteral("Periode"), m_period);
    addFieldRow(officeForm, QStringLiteral("Status"), m_status);
    // The returned label is kept so that showReason can hide or show the label and the field
    // together.
    m_reasonLabel = addFieldRow(officeForm, QStringLiteral("Alasan"), m_reason);

    auto *term = new QGroupBox(QStringLiteral(" Periode "), this);
    auto *termForm = new QFormLayout(term);
    addFieldRow(termForm, QStringLiteral("Tgl.Mulai"), m_start);
    addFieldRow(termForm, QStringLiteral("Selesai"), m_end);

    auto *access = new QGroupBox(QStringLiteral(" Akses "), this);
    auto *accessRow = new QHBoxLayout(access);
    accessRow->addWidget(fieldLabel(QStringLiteral("PIN"), m_pin));
    accessRow->addWidget(m_pin, 1);
    QPushButton *pinOk = button(QStringLiteral("OK"));
    accessRow->addWidget(pinOk);

    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(fieldLabel(QStringLiteral("Photo"), m_photo));
    photoColumn->addWidget(m_photo);
    photoColumn->addWidget(access);
    photoColumn->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(identity);
    left->addWidget(office);
    left->addWidget(term);
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(photoColumn);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Cari"), [] { Windows::get<FCariMajelis>()->showModal(); }},
                                      {QStringLiteral("Reset Form"), [this] { resetForm(); }},
                                      {QStringLiteral("Close"), [this] { close(); }}});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(760, 620);
    // Only the identity, office and term boxes are passed here. The access box with the PIN is
    // not.
    guardChanges({identity, office, term});

    // The "..." button opens the member picker. Both the PIN's OK button and Enter in the PIN
    // field call setPin.
    connect(m_pick, &QPushButton::clicked, this, Action::guarded(this, &FMajelis::pickMember));
    connect(pinOk, &QPushButton::clicked, this, Action::guarded(this, &FMajelis::setPin));
    connect(m_pin, &QLineEdit::returnPressed, this, Action::guarded(this, &FMajelis::setPin));
    // The user's choice only: a loaded row sets the status without this reaction.
    connect(m_status, &QComboBox::activated, this, &FMajelis::statusChosen);
}

void FMajelis::activate()
{
    // Each activation starts from a fresh form.
    Action::run([this] { resetForm(); });
}

void FMajelis::resetForm()
{
    // The NIMP and the period show Council::kAuto until a loaded council row supplies real values.
    m_nimp->setText(Council::kAuto);
    for (QLineEdit *field : {m_nij, m_name, m_birth, m_sex, m_pelkat, m_sector, m_pin})
        field->clear();
    m_period->setText(Council::kAuto);
    m_reason->clear();
    showReason(false);
    // Index 0 is kActive, which matches hiding the reason just above.
    m_status->setCurrentIndex(0);
    m_elder->setChecked(true);
    m_start->setDate(Clock::today());
    m_end->setDate(Clock::today());
    m_photo->clearPhoto();
    m_nij->setFocus();
    // If the setup holds a default photo, it fills the photo box. Otherwise the box stays cleared.
    if (const std::optional<QByteArray> photo = Setup::defaultPhoto(DM()))
        m_photo->setBytes(*photo);
    // This comes last, so the defaults set above do not count as user changes.
    markClean();
}

void FMajelis::showReason(bool shown)
{
    m_reasonLabel->setVisible(shown);
    m_reason->setVisible(shown);
}

// This runs only on a user's choice in the combo. It shows and focuses the reason only when the
// choice is kEnded.
void FMajelis::statusChosen()
{
    const bool ended = m_status->currentText() == Council::kEnded;
    showReason(ended);
    if (ended) {
        m_reason->setFocus();
        m_reason->selectAll();
    }
}

PickMode FMajelis::memberSearch()
{
    PickMode mode;
    // These columns are the ones that showMember and memberPicked read from the chosen row.
    mode.statement = {QStringLiteral("select nij,nama_gabung,tgl_lahir,sex,pelkat,sekpel,foto from detail_kk")};
    mode.fill = [this](const Query &row) {
        memberPicked(row);
        return true;
    };
    // When the search finds nothing, the user sees an error and the callback returns false. A
    // filled row returns true.
    mode.fillEmpty = [] {
        MessageBox::error(QStringLiteral("Maaf...Tidak ada data yang dicari"));
        return false;
    };
    return mode;
}

void FMajelis::pickMember()
{
    Windows::get<FCariNIJ>()->pick(memberSearch());
}

// The member's own data, as the register holds it (a picker's row or the search's).
void FMajelis::showMember(const Query &row)
{
    m_nij->setText(row.str(QStringLiteral("nij")));
    m_name->setText(row.str(QStringLiteral("nama_gabung")));
    // The birth date is shown as text through Dates::toText.
    m_birth->setText(Dates::toText(row.date(QStringLiteral("tgl_lahir"))));
    m_sex->setText(row.str(QStringLiteral("sex")));
    m_pelkat->setText(row.str(QStringLiteral("pelkat")));
    m_sector->setText(row.str(QStringLiteral("sekpel")));
}

// A half-filled form is cleared first: the picked member starts a new term.
void FMajelis::memberPicked(const Query &row)
{
    // The reset clears the PIN and reason and sets the default photo. The member's fields then
    // overwrite the register fields, and the row's photo replaces the default photo.
    resetForm();
    showMember(row);
    m_photo->setBytes(row.bytes(QStringLiteral("foto")));
}

void FMajelis::showCouncilRow(const Query &row)
{
    m_nimp->setText(row.str(QStringLiteral("nimp")));
    showMember(row);
    const QString office = row.str(QStringLiteral("pnt_dkn"));
    // An office value that is neither kElder nor kDeacon leaves the radio buttons as they were.
    if (office == Council::kElder)
        m_elder->setChecked(true);
    else if (office == Council::kDeacon)
        m_deacon->setChecked(true);
    m_period->setText(row.str(QStringLiteral("periode")));
    m_photo->setBytes(row.bytes(QStringLiteral("foto")));
    const bool ended = row.str(QStringLiteral("sts_aktif")) == Council::kEnded;
    // Any status other than kEnded is shown as active (index 0). The reason is loaded only for an
    // ended term.
    m_status->setCurrentIndex(ended ? 1 : 0);
    m_reason->setText(ended ? row.str(QStringLiteral("alasan_selesai")) : QString());
    showReason(ended);
    m_start->setDate(row.date(QStringLiteral("tgl_mulai")));
    m_end->setDate(row.date(QStringLiteral("tgl_selesai")));
    // The PIN is never loaded from the row, so the field starts empty for each loaded member.
    m_pin->clear();
    markClean();
}

Council::Member FMajelis::member() const
{
    Council::Member m;
    m.nimp = m_nimp->text();
    m.nij = m_nij->text();
    // Deacon is chosen only when its button is checked; every other state saves as elder.
    // resetForm checks elder, so one of the two is set.
    m.office = m_deacon->isChecked() ? Council::kDeacon : Council::kElder;
    m.status = m_status->currentText();
    m.start = m_start->date();
    m.end = m_end->date();
    // The reason is read whatever the status is. Choosing active again hides the field but does
    // not clear its text.
    m.reason = m_reason->text();
    return m;
}

void FMajelis::save()
{
    // Council::save reports whether a new row was created. That flag picks between the "input" and
    // "changed" message.
    const Council::Saved saved = Council::save(DM(), member());
    MessageBox::information(saved.created ? QStringLiteral("Data Majelis berhasil di-input")
                                          : QStringLiteral("Data Majelis berhasil di-ubah"));
    resetForm();
}

void FMajelis::setPin()
{
    // This sends the NIMP field's text as shown, which comes from a loaded council row, together
    // with the typed PIN.
    Council::setPin(DM(), m_nimp->text(), m_pin->text());
    MessageBox::information(QStringLiteral("PIN anda sudah berhasil di-ubah!"));
    resetForm();
}
