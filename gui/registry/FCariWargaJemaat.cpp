#include "gui/registry/FCariWargaJemaat.h"

#include "core/DataModule.h"
#include "core/registry/Register.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/registry/FWargaJemaat.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// The grid's columns and what a double click hands over; the photos stay on the server
// until a family is chosen.
const QString kFamilyColumns = QStringLiteral("select nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel from header_kk");
}

FCariWargaJemaat::FCariWargaJemaat(QWidget *parent)
    : FormWindow(parent), m_byName(new QRadioButton(QStringLiteral("Nama KK/Jemaat"), this)),
      m_bySector(new QRadioButton(QStringLiteral("SekPel"), this)), m_filter(new UpperLineEdit(this)),
      m_pick(button(QStringLiteral("..."))), m_sector(new QComboBox(this)), m_grid(new QueryGrid(this)),
      m_modePanel(new QLabel(this)), m_countPanel(new QLabel(this)), m_families(DM())
{
    setObjectName(QStringLiteral("FCariWargaJemaat"));
    setWindowTitle(QStringLiteral("File >> Warga Jemaat >> Pencarian"));
    resize(820, 540);

    m_byName->setObjectName(QStringLiteral("rbNama"));
    m_bySector->setObjectName(QStringLiteral("rbSekPel"));
    // Neither choice is selected after a reset.
    auto *choices = new QButtonGroup(this);
    choices->setExclusive(false);
    choices->addButton(m_byName);
    choices->addButton(m_bySector);
    m_filter->setObjectName(QStringLiteral("filter"));
    m_pick->setFixedWidth(32);
    m_sector->setObjectName(QStringLiteral("sekpel"));
    m_sector->addItems(Register::sectors());
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setQuery(&m_families,
                     {{QStringLiteral("NIK"), QStringLiteral("nik")},
                      {QStringLiteral("Nama"), QStringLiteral("nama_kk"), Qt::AlignLeft | Qt::AlignVCenter, 340},
                      {QStringLiteral("Title"), QStringLiteral("bpk_ibu_sdr")},
                      {QStringLiteral("SekPel"), QStringLiteral("sekpel"), Qt::AlignCenter},
                      {QStringLiteral("Tgl-Input"), QStringLiteral("tgl_input_daftar")}});
    m_modePanel->setObjectName(QStringLiteral("statusMode"));
    m_countPanel->setObjectName(QStringLiteral("statusCount"));

    auto *filter = new QGroupBox(QStringLiteral(" Filter Pencarian "), this);
    auto *fl = new QGridLayout(filter);
    fl->addWidget(m_byName, 0, 0);
    fl->addWidget(m_filter, 0, 1);
    fl->addWidget(m_pick, 0, 2);
    fl->addWidget(m_bySector, 1, 0);
    fl->addWidget(m_sector, 1, 1);
    fl->setColumnStretch(1, 1);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Cari"), [this] { search(); }},
                                      {QStringLiteral("Hapus"), [this] { deleteFamily(); }},
                                      {QStringLiteral("Reset"), [this] { resetWindow(); }},
                                      {QStringLiteral("Close"), [this] { close(); }}},
                                     Qt::AlignLeft);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(m_modePanel, 1);
    status->addWidget(m_countPanel, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(filter, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(new GridNavigator(m_grid, this));
    layout->addWidget(status);

    connect(m_byName, &QRadioButton::clicked, this, Action::guarded(this, &FCariWargaJemaat::chooseNameMode));
    connect(m_bySector, &QRadioButton::clicked, this, Action::guarded(this, &FCariWargaJemaat::chooseSectorMode));
    connect(m_filter, &QLineEdit::returnPressed, this, Action::guarded(this, &FCariWargaJemaat::search));
    connect(m_pick, &QPushButton::clicked, this, Action::guarded(this, &FCariWargaJemaat::pickMember));
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &FCariWargaJemaat::chooseFamily));
}

void FCariWargaJemaat::activate()
{
    Action::run([this] { resetWindow(); });
}

void FCariWargaJemaat::resetWindow()
{
    m_byName->setChecked(false);
    m_bySector->setChecked(false);
    m_filter->clear();
    setInputEnabled(m_filter, false);
    m_pick->setEnabled(false);
    m_sector->setCurrentIndex(0);
    setInputEnabled(m_sector, false);
    m_modePanel->clear();

    Query q(DM());
    q.add(QStringLiteral("select count(nik) as jml from header_kk"));
    q.open();
    m_countPanel->setText(QStringLiteral("Jumlah Kepala Keluarga : ") + QString::number(q.integer(QStringLiteral("jml"))));
    showAllFamilies();
}

void FCariWargaJemaat::showAllFamilies()
{
    Query &q = m_families;
    q.clear();
    q.add(kFamilyColumns);
    q.open();
}

void FCariWargaJemaat::chooseNameMode()
{
    m_byName->setChecked(true);
    m_bySector->setChecked(false);
    m_filter->clear();
    setInputEnabled(m_filter, true);
    m_filter->setFocus();
    m_pick->setEnabled(true);
    m_sector->setCurrentIndex(0);
    setInputEnabled(m_sector, false);
    m_modePanel->setText(QStringLiteral("Pencarian Berdasarkan : \"Nama Kepala Keluarga\""));
    showAllFamilies();
}

void FCariWargaJemaat::chooseSectorMode()
{
    m_bySector->setChecked(true);
    m_byName->setChecked(false);
    m_filter->clear();
    setInputEnabled(m_filter, false);
    m_pick->setEnabled(false);
    m_sector->setCurrentIndex(0);
    setInputEnabled(m_sector, true);
    m_sector->setFocus();
    m_modePanel->setText(QStringLiteral("Pencarian Berdasarkan : \"Sektor Pelayanan\""));
    showAllFamilies();
}

void FCariWargaJemaat::search()
{
    Query &q = m_families;
    q.clear();
    q.add(kFamilyColumns);
    if (m_byName->isChecked()) {
        q.add(QStringLiteral("where nama_kk like :nk"));
        q.bind(QStringLiteral("nk"), Query::likePattern(m_filter->text()));
    } else if (m_bySector->isChecked()) {
        q.add(QStringLiteral("where sekpel=:se"));
        q.bind(QStringLiteral("se"), m_sector->currentText());
    }
    q.open();
}

PickMode FCariWargaJemaat::memberSearch()
{
    PickMode mode;
    mode.statement = {QStringLiteral("select nik,nij,nama_gabung,sekpel,sts_kel from detail_kk"),
                      QStringLiteral("where nama_gabung like :ng and sts_hidup=:sh")};
    mode.fill = [this](const Query &row) {
        memberPicked(row);
        return true;
    };
    return mode;
}

// Family search through a member: the picker names the member's family.
void FCariWargaJemaat::pickMember()
{
    Windows::get<FCariNIJ>()->pick(memberSearch());
}

void FCariWargaJemaat::memberPicked(const Query &row)
{
    Query q(DM());
    q.add(QStringLiteral("select d.nik,h.nama_kk from header_kk h,detail_kk d"));
    q.add(QStringLiteral("where h.nik=d.nik"));
    q.add(QStringLiteral("and d.nij=:ni"));
    q.bind(QStringLiteral("ni"), row.str(QStringLiteral("nij")));
    q.open();
    const QString head = q.str(QStringLiteral("nama_kk"));
    MessageBox::information(row.str(QStringLiteral("nama_gabung")) + QStringLiteral(" adalah ")
                            + row.str(QStringLiteral("sts_kel")) + QStringLiteral(" dari ") + head);
    m_filter->setText(head);
}

void FCariWargaJemaat::chooseFamily()
{
    const Query &row = m_families;
    if (row.eof())
        return;
    Query photo(DM());
    photo.add(QStringLiteral("select foto from header_kk")).add(QStringLiteral("where nik=:ni"));
    photo.bind(QStringLiteral("ni"), row.str(QStringLiteral("nik")));
    photo.open();
    Windows::get<FWargaJemaat>()->showFamily({row.str(QStringLiteral("nik")), row.str(QStringLiteral("nama_kk")),
                                              row.str(QStringLiteral("bpk_ibu_sdr")), row.str(QStringLiteral("alamat")),
                                              row.date(QStringLiteral("tgl_input_daftar")),
                                              row.str(QStringLiteral("sekpel")), photo.bytes(QStringLiteral("foto"))});
    close();
}

void FCariWargaJemaat::deleteFamily()
{
    const bool deleted = confirmThenDelete(
        m_families,
        QStringLiteral("Apabila anda menghapus data Header maka data Detail akan ikut terhapus. "
                       "Apakah anda yakin record Header yang dipilih ini mau dihapus?"),
        {QStringLiteral("nik"), QStringLiteral("nama_kk")}, [](const Query &row) { Register::deleteFamily(DM(), row.str(QStringLiteral("nik"))); });
    if (deleted)
        resetWindow();
}
