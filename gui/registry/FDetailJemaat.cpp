/*
 * Detail window of one family: the head's fields and photo are shown read-only above a grid of the
 * family's members from detail_kk. setFamily fills the head part and stores the family. The member
 * list is read in activate through loadMembers, keyed by the stored nik, so setFamily has to come
 * before the window is activated. Tambah and Update open the FPenambahanJemaat window modally with
 * the family (Update also passes the current member). Hapus deletes the current member and reloads
 * the list. Print Keluarga hands the family and its members to RegisterPrintouts.
 */
#include "gui/registry/FDetailJemaat.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/registry/FPenambahanJemaat.h"
#include "gui/registry/RegisterPrintouts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FDetailJemaat::FDetailJemaat(QWidget *parent)
    : FormWindow(parent), m_nik(new QLineEdit(this)), m_name(new QLineEdit(this)), m_title(new QLineEdit(this)),
      m_address(new QLineEdit(this)), m_registered(new QLineEdit(this)), m_sector(new QLineEdit(this)),
      m_photo(new PhotoBox(this)), m_grid(new QueryGrid(this)), m_members(DM())
{
    setObjectName(QStringLiteral("FDetailJemaat"));
    setWindowTitle(QStringLiteral("File >> Warga Jemaat >> Detail"));
    resize(820, 560);

    auto *form = new QFormLayout;
    // Each head field gets an object name equal to its column and is set display-only before it
    // joins the form.
    auto field = [&](QLineEdit *edit, const QString &name, const QString &label) {
        edit->setObjectName(name);
        setDisplayOnly(edit);
        addFieldRow(form, label, edit);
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

    m_grid->setObjectName(QStringLiteral("grid"));
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    // The grid is bound to m_members, so whatever loadMembers opens into that query is what the
    // grid shows.
    m_grid->setQuery(&m_members, {{QStringLiteral("NIJ"), QStringLiteral("nij"), left, 120},
                                   {QStringLiteral("Nama"), QStringLiteral("nama_gabung"), left, 240},
                                   {QStringLiteral("Tgl.Lahir"), QStringLiteral("tgl_lahir")},
                                   {QStringLiteral("Sex"), QStringLiteral("sex"), left, 70},
                                   {QStringLiteral("Sts.Kel"), QStringLiteral("sts_kel"), left, 120},
                                   {QStringLiteral("Status"), QStringLiteral("sts_hidup"), Qt::AlignCenter}});
    // A row whose sts_hidup equals Register::kDeceased is coloured red; any other row gets a
    // default-constructed QColor.
    m_grid->setRowColour([](const Query &q, int row) {
        const QVariant status = q.cell(row, q.columnIndex(QStringLiteral("sts_hidup")));
        return status.toString() == Register::kDeceased ? QColor(Qt::red) : QColor();
    });
    auto *list = new QGroupBox(QStringLiteral(" Detail Keluarga "), this);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->addWidget(m_grid);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Tambah"), [this] { addMember(); }},
                                      {QStringLiteral("Update"), [this] { changeMember(); }},
                                      {QStringLiteral("Hapus"), [this] { deleteMember(); }},
                                      {QStringLiteral("Print Keluarga"), [this] { printFamily(); }},
                                      {QStringLiteral("Close"), [this] { close(); }}},
                                     Qt::AlignLeft);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    // Choosing a grid row runs the same changeMember as the Update button, empty-list check
    // included.
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &FDetailJemaat::changeMember));
}

void FDetailJemaat::setFamily(const Register::Family &family)
{
    m_family = family;
    m_nik->setText(family.nik);
    m_name->setText(family.name);
    m_title->setText(family.title);
    m_address->setText(family.address);
    // The registered date is stored as a date in the family and shown as text through
    // Dates::toText.
    m_registered->setText(Dates::toText(family.registered));
    m_sector->setText(family.sector);
    m_photo->setBytes(family.photo);
}

void FDetailJemaat::activate()
{
    // The list is read at every activation rather than once in setFamily.
    Action::run([this] { loadMembers(); });
}

void FDetailJemaat::loadMembers()
{
    Query &q = m_members;
    // clear drops the previous statement and binding, so each reload rebuilds the query from
    // scratch for the stored nik.
    q.clear();
    q.add(QStringLiteral("select * from detail_kk")).add(QStringLiteral("where nik=:ni"));
    q.add(QStringLiteral("order by nij"));
    q.bind(QStringLiteral("ni"), m_family.nik);
    q.open();
}

// Guards Update and Hapus: with no members listed there is no current row to work on, so an error
// is shown and false returned.
bool FDetailJemaat::hasMembers()
{
    if (!m_members.isEmpty())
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
    // memberFromRow reads the member from m_members as it stands, so the row handed over is the
    // query's current one.
    entry->prepareChange(m_family, Register::memberFromRow(m_members));
    entry->showModal();
}

void FDetailJemaat::deleteMember()
{
    if (!hasMembers())
        return;
    // The list is read again only when confirmThenDelete returns true; otherwise the grid stays as
    // it was.
    if (confirmThenDelete(m_members, QStringLiteral("Apakah anda yakin mau hapus record ini ?"),
                          {QStringLiteral("nij"), QStringLiteral("nama_gabung")}, [](const Query &row) { Register::deleteMember(DM(), row.str(QStringLiteral("nij"))); }))
        loadMembers();
}

void FDetailJemaat::printFamily()
{
    // Prints from the members already loaded, so the printout matches what the grid shows.
    RegisterPrintouts::printFamily(m_family, m_members);
}
