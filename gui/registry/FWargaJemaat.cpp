/*
 * Edits the family head of one family. The constructor builds the fields, the photo panel and a
 * row of buttons whose handlers run through Action::guarded. resetForm puts the window into
 * new-family state, with the NIK field showing Register::kAuto. showFamily loads a stored family,
 * and family() gathers whatever the fields hold for saving, the detail window and printing. save
 * decides between creating and changing by whether the shown NIK exists, writes through
 * Register::saveFamily, then resets. Both loading and resetting end in markClean, so the values
 * they set count as unchanged.
 */
#include "gui/registry/FWargaJemaat.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"
#include "gui/PhotoPanel.h"
#include "gui/Windows.h"
#include "gui/registry/FCariWargaJemaat.h"
#include "gui/registry/FDetailJemaat.h"
#include "gui/registry/RegisterPrintouts.h"
#include "gui/history/FRiwayat.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FWargaJemaat::FWargaJemaat(QWidget *parent)
    : FormWindow(parent), m_nik(new QLineEdit(this)), m_name(new UpperLineEdit(this)), m_title(new QComboBox(this)),
      m_address(new QLineEdit(this)), m_registered(new DateField(this)), m_sector(new QComboBox(this)),
      m_photo(new PhotoPanel(QStringLiteral("Warga Jemaat"), this))
{
    setObjectName(QStringLiteral("FWargaJemaat"));
    setWindowTitle(QStringLiteral("File >> Warga Jemaat"));

    m_nik->setObjectName(QStringLiteral("nik"));
    // The NIK is never typed: resetForm, showFamily and save are the only places here that set it.
    setDisplayOnly(m_nik);
    m_name->setObjectName(QStringLiteral("nama_kk"));
    limitToColumn(m_name, QStringLiteral("header_kk"), QStringLiteral("nama_kk"));
    m_title->setObjectName(QStringLiteral("bpk_ibu_sdr"));
    // resetForm selects index 0, so the first entry of Register::titles() is the default title of
    // a new family.
    m_title->addItems(Register::titles());
    m_address->setObjectName(QStringLiteral("alamat"));
    limitToColumn(m_address, QStringLiteral("header_kk"), QStringLiteral("alamat"));
    for (QLineEdit *edit : {m_name, m_address})
        edit->setMinimumWidth(360);   // a head's full name and an address fit as typed
    m_registered->setObjectName(QStringLiteral("tgl_input_daftar"));
    m_sector->setObjectName(QStringLiteral("sekpel"));
    // As with titles, the first sector in the list is what a reset form shows.
    m_sector->addItems(Register::sectors());

    auto *form = new QFormLayout;
    addFieldRow(form, QStringLiteral("Nomor Induk Keluarga (NIK)"), m_nik);
    addFieldRow(form, QStringLiteral("Nama Kepala Keluarga"), m_name);
    addFieldRow(form, QStringLiteral("Title"), m_title);
    addFieldRow(form, QStringLiteral("Alamat"), m_address);
    addFieldRow(form, QStringLiteral("Tgl.Input Daftar"), m_registered);
    addFieldRow(form, QStringLiteral("Sektor Pelayanan"), m_sector);

    auto *group = new QGroupBox(QStringLiteral(" Kepala Keluarga "), this);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addLayout(form, 1);
    auto *photoColumn = new QFormLayout;
    photoColumn->addRow(fieldLabel(QStringLiteral("Photo"), m_photo->box()), m_photo);
    groupLayout->addLayout(photoColumn);

    auto *buttons = new QHBoxLayout;
    // Buttons appear left to right in the order they are added. Each click calls its member
    // function through Action::guarded rather than directly.
    auto add = [&](const QString &text, auto method) {
        QPushButton *b = button(text);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, Action::guarded(this, method));
    };
    add(QStringLiteral("Simpan"), &FWargaJemaat::save);
    add(QStringLiteral("Detail"), &FWargaJemaat::openDetail);
    add(QStringLiteral("Cari"), &FWargaJemaat::openSearch);
    add(QStringLiteral("Reset Form"), &FWargaJemaat::resetForm);
    add(QStringLiteral("Riwayat"), &FWargaJemaat::openHistory);
    // Close is wired the same way as the other buttons, through Action::guarded.
    add(QStringLiteral("Close"), &FWargaJemaat::close);
    add(QStringLiteral("Print Blanko Kosong"), &FWargaJemaat::printBlankForm);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // This is called last, once the group box holds every field and the photo panel.
    guardChanges({group});
}

void FWargaJemaat::activate()
{
    // Each activation goes through Action::run to resetForm, so the window opens on an empty new
    // family rather than on the last one shown.
    Action::run([this] { resetForm(); });
}

void FWargaJemaat::resetForm()
{
    // kAuto marks an unsaved family. save compares against it before asking the database whether
    // the NIK exists.
    m_nik->setText(Register::kAuto);
    m_name->clear();
    m_address->clear();
    m_title->setCurrentIndex(0);
    m_registered->setDate(Clock::today());
    m_sector->setCurrentIndex(0);
    m_photo->clear();
    // The previous family's photo is cleared before the default picture is shown.
    m_photo->showDefault();
    // Focus goes to the name, the first field a user can type in, since the NIK is display-only.
    m_name->setFocus();
    markClean();
}

void FWargaJemaat::showFamily(const Register::Family &family)
{
    m_nik->setText(family.nik);
    m_name->setText(family.name);
    selectEntry(m_title, family.title);
    selectEntry(m_sector, family.sector);
    m_address->setText(family.address);
    // A stored family without a valid date keeps whatever date the field already shows, such as
    // today's date from an earlier reset.
    if (family.registered.isValid())
        m_registered->setDate(family.registered);
    m_photo->setBytes(family.photo);
    markClean();   // a stored family as it is stored
}

// The values shown here, saved or not.
Register::Family FWargaJemaat::family() const
{
    // The braces fill Register::Family in its declared order, so this order must follow that
    // struct. Edits not yet saved are included.
    return {m_nik->text(), m_name->text(), m_title->currentText(), m_address->text(), m_registered->date(),
            m_sector->currentText(), m_photo->bytes()};
}

void FWargaJemaat::save()
{
    // A family chosen in the search is changed: the user is told before it is written.
    const bool stored = m_nik->text() != Register::kAuto && Register::familyExists(DM(), m_nik->text());
    // The warning only informs. The save below runs either way, and it is skipped when the name is
    // blank.
    if (stored && !m_name->text().trimmed().isEmpty())
        MessageBox::warning(QStringLiteral("Maaf...NIK Sudah ada!, Anda masuk dalam mode: Perubahan Data"));
    // saveFamily reports the NIK the row ended up with and whether it was created, which chooses
    // the message below.
    const Register::SavedFamily saved = Register::saveFamily(DM(), family());
    m_nik->setText(saved.nik);
    MessageBox::information(saved.created ? QStringLiteral("Data Warga Jemaat [Header] berhasil di-input")
                                          : QStringLiteral("Data Warga Jemaat [Header] berhasil di-ubah"));
    // Resetting puts the NIK back to kAuto, so pressing Simpan again creates a new family instead
    // of changing this one.
    resetForm();
}

void FWargaJemaat::openDetail()
{
    // A NIK that is not stored, such as the kAuto of an unsaved family, gets an error and a reset
    // form instead of the detail window.
    if (!Register::familyExists(DM(), m_nik->text())) {
        MessageBox::error(QStringLiteral("Maaf...NIK tidak ditemukan!"));
        resetForm();
        return;
    }
    auto *detail = Windows::get<FDetailJemaat>();
    // The detail window receives the shown values, unsaved edits included, rather than a fresh
    // read of the stored row.
    detail->setFamily(family());
    detail->showModal();
}

void FWargaJemaat::openSearch()
{
    Windows::get<FCariWargaJemaat>()->showModal();
}

void FWargaJemaat::printBlankForm()
{
    RegisterPrintouts::printBlankForm();
}

void FWargaJemaat::openHistory()
{
    // History is opened for the header_kk row keyed by nik, labelled Keluarga, for whatever NIK
    // the field shows.
    FRiwayat::open(this, {QStringLiteral("header_kk"), QStringLiteral("nik"), {}}, QStringLiteral("Keluarga"), m_nik->text());
}
