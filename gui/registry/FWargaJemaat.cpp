#include "gui/registry/FWargaJemaat.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "gui/Windows.h"
#include "gui/registry/FCariWargaJemaat.h"
#include "gui/registry/FDetailJemaat.h"
#include "core/registry/Register.h"
#include "gui/registry/RegisterPrintouts.h"
#include "core/Session.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/PhotoPanel.h"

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
    setDisplayOnly(m_nik);
    m_name->setObjectName(QStringLiteral("nama_kk"));
    m_name->setMaxLength(255);
    m_title->setObjectName(QStringLiteral("bpk_ibu_sdr"));
    m_title->addItems(Register::titles());
    m_address->setObjectName(QStringLiteral("alamat"));
    m_address->setMaxLength(255);
    for (QLineEdit *edit : {m_name, m_address})
        edit->setMinimumWidth(360);   // a head's full name and an address fit as typed
    m_registered->setObjectName(QStringLiteral("tgl_input_daftar"));
    m_sector->setObjectName(QStringLiteral("sekpel"));
    m_sector->addItems(Register::sectors());

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nomor Induk Keluarga (NIK)"), m_nik);
    form->addRow(QStringLiteral("Nama Kepala Keluarga"), m_name);
    form->addRow(QStringLiteral("Title"), m_title);
    form->addRow(QStringLiteral("Alamat"), m_address);
    form->addRow(QStringLiteral("Tgl.Input Daftar"), m_registered);
    form->addRow(QStringLiteral("Sektor Pelayanan"), m_sector);

    auto *group = new QGroupBox(QStringLiteral(" Kepala Keluarga "), this);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addLayout(form, 1);
    auto *photoColumn = new QFormLayout;
    photoColumn->addRow(QStringLiteral("Photo"), m_photo);
    groupLayout->addLayout(photoColumn);

    auto *buttons = new QHBoxLayout;
    auto add = [&](const QString &text, auto method) {
        QPushButton *b = button(text);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, Action::guarded(this, method));
    };
    add(QStringLiteral("Simpan"), &FWargaJemaat::save);
    add(QStringLiteral("Detail"), &FWargaJemaat::openDetail);
    add(QStringLiteral("Cari"), &FWargaJemaat::openSearch);
    add(QStringLiteral("Reset Form"), &FWargaJemaat::resetForm);
    add(QStringLiteral("Close"), &FWargaJemaat::close);
    add(QStringLiteral("Print Blanko Kosong"), &FWargaJemaat::printBlankForm);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void FWargaJemaat::activate()
{
    Action::run([this] { resetForm(); });
}

void FWargaJemaat::resetForm()
{
    m_nik->setText(Register::kAuto);
    m_name->clear();
    m_address->clear();
    m_title->setCurrentIndex(0);
    m_registered->setDate(Clock::today());
    m_sector->setCurrentIndex(0);
    m_photo->clear();
    m_photo->showDefault();
    m_name->setFocus();
}

void FWargaJemaat::showFamily(const Query &row, const QByteArray &photo)
{
    m_nik->setText(row.str(QStringLiteral("nik")));
    m_name->setText(row.str(QStringLiteral("nama_kk")));
    selectEntry(m_title, row.str(QStringLiteral("bpk_ibu_sdr")));
    const qint64 sector = row.integer(QStringLiteral("sekpel"));
    if (sector >= 1 && sector <= m_sector->count())
        m_sector->setCurrentIndex(int(sector) - 1);
    m_address->setText(row.str(QStringLiteral("alamat")));
    if (row.date(QStringLiteral("tgl_input_daftar")).isValid())
        m_registered->setDate(row.date(QStringLiteral("tgl_input_daftar")));
    m_photo->setBytes(photo);
}

void FWargaJemaat::save()
{
    if (m_name->text().trimmed().isEmpty()) {
        MessageBox::error(QStringLiteral("Maaf...Data Nama Kepala Keluarga belum dimasukkan"));
        return;
    }
    auto &q = DM().Q2;
    q.clear();
    q.add(QStringLiteral("select * from header_kk")).add(QStringLiteral("where nik=:ni"));
    q.bind(QStringLiteral("ni"), m_nik->text());
    q.open();

    auto bindValues = [this, &q] {
        q.bind(QStringLiteral("nk"), m_name->text());
        q.bind(QStringLiteral("bis"), m_title->currentText());
        q.bind(QStringLiteral("al"), m_address->text());
        q.bind(QStringLiteral("tid"), m_registered->date());
        q.bind(QStringLiteral("se"), m_sector->currentText());
        q.bind(QStringLiteral("fo"), m_photo->value());
        q.bind(QStringLiteral("un"), Session::userName());
    };

    if (q.isEmpty()) {
        QString nik;
        DM().transaction([&] {
            nik = Register::nextFamilyNumber(DM());
            q.clear();
            q.add(QStringLiteral("insert into header_kk(nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,foto,"
                                 "username)values(:ni,:nk,:bis,:al,:tid,:se,:fo,:un)"));
            q.bind(QStringLiteral("ni"), nik);
            bindValues();
            q.exec();
        });
        m_nik->setText(nik);
        MessageBox::information(QStringLiteral("Data Warga Jemaat [Header] berhasil di-input"));
    } else {
        MessageBox::warning(QStringLiteral("Maaf...NIK Sudah ada!, Anda masuk dalam mode: Perubahan Data"));
        q.clear();
        q.add(QStringLiteral("update header_kk set nama_kk=:nk,bpk_ibu_sdr=:bis,alamat=:al,tgl_input_daftar=:tid,"
                             "sekpel=:se,foto=:fo,username=:un"));
        q.add(QStringLiteral("where nik=:ni"));
        q.bind(QStringLiteral("ni"), m_nik->text());
        bindValues();
        q.exec();
        MessageBox::information(QStringLiteral("Data Warga Jemaat [Header] berhasil di-ubah"));
    }
    resetForm();
}

void FWargaJemaat::openDetail()
{
    auto &q = DM().Q3;
    q.clear();
    q.add(QStringLiteral("select * from header_kk")).add(QStringLiteral("where nik=:ni"));
    q.bind(QStringLiteral("ni"), m_nik->text());
    q.open();
    if (q.isEmpty()) {
        MessageBox::error(QStringLiteral("Maaf...NIK tidak ditemukan!"));
        resetForm();
        return;
    }
    // The values shown here, saved or not.
    auto *detail = Windows::get<FDetailJemaat>();
    detail->setFamily({m_nik->text(), m_name->text(), m_title->currentText(), m_address->text(),
                       Dates::toText(m_registered->date()), m_sector->currentText(), m_photo->bytes()});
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
