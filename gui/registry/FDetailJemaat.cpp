#include "gui/registry/FDetailJemaat.h"

#include "core/DataModule.h"
#include "gui/Windows.h"
#include "gui/registry/FPenambahanJemaat.h"
#include "gui/registry/RegisterPrintouts.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"
#include "gui/QueryGrid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FDetailJemaat::FDetailJemaat(QWidget *parent)
    : FormWindow(parent), m_nik(new QLineEdit(this)), m_name(new QLineEdit(this)), m_title(new QLineEdit(this)),
      m_address(new QLineEdit(this)), m_registered(new QLineEdit(this)), m_sector(new QLineEdit(this)),
      m_photo(new PhotoBox(this)), m_members(new QueryGrid(this))
{
    setObjectName(QStringLiteral("FDetailJemaat"));
    setWindowTitle(QStringLiteral("File >> Warga Jemaat >> Detail"));
    resize(820, 560);

    auto *form = new QFormLayout;
    auto field = [&](QLineEdit *edit, const QString &name, const QString &label) {
        edit->setObjectName(name);
        setDisplayOnly(edit);
        form->addRow(label, edit);
    };
    field(m_nik, QStringLiteral("nik"), QStringLiteral("Nomor Induk Keluarga (NIK)"));
    field(m_name, QStringLiteral("nama_kk"), QStringLiteral("Nama Kepala Keluarga (KK)"));
    field(m_title, QStringLiteral("bpk_ibu_sdr"), QStringLiteral("Title"));
    field(m_address, QStringLiteral("alamat"), QStringLiteral("Alamat"));
    field(m_registered, QStringLiteral("tgl_input_daftar"), QStringLiteral("Tgl.Input Daftar"));
    field(m_sector, QStringLiteral("sekpel"), QStringLiteral("SekPel"));
    m_photo->setObjectName(QStringLiteral("foto"));
    m_photo->setFixedSize(120, 150);

    auto *head = new QGroupBox(QStringLiteral(" Kepala Keluarga "), this);
    auto *headLayout = new QHBoxLayout(head);
    headLayout->addLayout(form, 1);
    headLayout->addWidget(m_photo);

    m_members->setObjectName(QStringLiteral("grid"));
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    m_members->setQuery(&DM().Q4, {{QStringLiteral("NIJ"), QStringLiteral("nij"), left, 120},
                                   {QStringLiteral("Nama"), QStringLiteral("nama_gabung"), left, 240},
                                   {QStringLiteral("Tgl.Lahir"), QStringLiteral("tgl_lahir")},
                                   {QStringLiteral("Sex"), QStringLiteral("sex"), left, 70},
                                   {QStringLiteral("Sts.Kel"), QStringLiteral("sts_kel"), left, 120},
                                   {QStringLiteral("Status"), QStringLiteral("sts_hidup"), Qt::AlignCenter}});
    m_members->setRowColour([](const Query &q, int row) {
        const QVariant status = q.cell(row, q.columnIndex(QStringLiteral("sts_hidup")));
        return status.toString() == Register::kDeceased ? QColor(Qt::red) : QColor();
    });
    auto *list = new QGroupBox(QStringLiteral(" Detail Keluarga "), this);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->addWidget(m_members);

    auto *buttons = new QHBoxLayout;
    auto add = [&](const QString &text, auto method) {
        QPushButton *b = button(text);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, Action::guarded(this, method));
    };
    add(QStringLiteral("Tambah"), &FDetailJemaat::addMember);
    add(QStringLiteral("Update"), &FDetailJemaat::changeMember);
    add(QStringLiteral("Hapus"), &FDetailJemaat::deleteMember);
    add(QStringLiteral("Print Keluarga"), &FDetailJemaat::printFamily);
    add(QStringLiteral("Close"), &FDetailJemaat::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    connect(m_members, &QueryGrid::rowChosen, this, Action::guarded(this, &FDetailJemaat::changeMember));
}

void FDetailJemaat::setFamily(const Register::FamilyView &family)
{
    m_family = family;
    m_nik->setText(family.nik);
    m_name->setText(family.name);
    m_title->setText(family.title);
    m_address->setText(family.address);
    m_registered->setText(family.registered);
    m_sector->setText(family.sector);
    m_photo->setBytes(family.photo);
}

void FDetailJemaat::activate()
{
    Action::run([this] { loadMembers(); });
}

void FDetailJemaat::loadMembers()
{
    auto &q = DM().Q4;
    q.clear();
    q.add(QStringLiteral("select * from detail_kk")).add(QStringLiteral("where nik=:ni"));
    q.add(QStringLiteral("order by nij"));
    q.bind(QStringLiteral("ni"), m_family.nik);
    q.open();
}

bool FDetailJemaat::hasMembers()
{
    if (!DM().Q4.isEmpty())
        return true;
    MessageBox::error(QStringLiteral("Maaf...Data Detail masih kosong!"));
    return false;
}

void FDetailJemaat::addMember()
{
    auto *entry = Windows::get<FPenambahanJemaat>();
    entry->prepareNew(m_family);
    entry->showModal();
}

void FDetailJemaat::changeMember()
{
    if (!hasMembers())
        return;
    auto *entry = Windows::get<FPenambahanJemaat>();
    entry->prepareChange(m_family, DM().Q4);
    entry->showModal();
}

void FDetailJemaat::deleteMember()
{
    if (!hasMembers())
        return;
    const QString nij = DM().Q4.str(QStringLiteral("nij"));
    if (!MessageBox::confirm(QStringLiteral("Apakah anda yakin mau hapus record ini ?")))
        return;
    auto &q = DM().Q3;
    q.clear();
    q.add(QStringLiteral("delete from detail_kk")).add(QStringLiteral("where nij=:ni"));
    q.bind(QStringLiteral("ni"), nij);
    q.exec();
    loadMembers();
}

void FDetailJemaat::printFamily()
{
    RegisterPrintouts::printFamily({m_family.nik, m_family.title, m_family.name, m_family.address,
                                    m_family.registered, m_family.sector, m_family.photo});
}
