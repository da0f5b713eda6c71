/*
 * Builds the duty panel: a slot combo with entries P1 to Pn, a display-only number field filled by
 * the member picker, and a grid bound to m_lines, which reads the kind's scratch table of staged
 * lines. Add stages the chosen member into the slot through Services, clears the inputs and
 * rereads the list in entered order. Removal is wired only when the kind allows it; it unstages
 * the slot and rereads the list in slot order. The order last used is kept in m_order, which
 * order() returns.
 */
#include "gui/worship/DutyPanel.h"

#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/officers/FCariNIM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DutyPanel::DutyPanel(const Services::Kind &kind, int slotCount, bool removeByDoubleClick, QWidget *parent)
    : LinesPanel(QStringLiteral(" Majelis Bertugas "), parent), m_kind(kind), m_slot(new QComboBox(this)),
      m_nimp(new QLineEdit(this)), m_name(new QLabel(this)), m_grid(new QueryGrid(this)), m_lines(DM())
{
    setObjectName(QStringLiteral("dutyPanel"));
    // Slot names run from P1 to P<slotCount>; with 15 the last is P15, and a slotCount of zero
    // leaves the combo empty.
    for (int i = 1; i <= slotCount; ++i)
        m_slot->addItem(QStringLiteral("P%1").arg(i));
    m_slot->setObjectName(QStringLiteral("petugas"));
    m_nimp->setObjectName(QStringLiteral("dutyNimp"));
    setDisplayOnly(m_nimp);
    m_name->setObjectName(QStringLiteral("dutyName"));
    QPushButton *pick = pickButton(QStringLiteral("dutyPick"), this);
    auto *add = new QPushButton(QStringLiteral("Add"), this);
    add->setObjectName(QStringLiteral("Add"));
    // Keeps Add from becoming the default button when it has focus, so pressing Enter does not
    // press it.
    add->setAutoDefault(false);
    m_grid->setObjectName(QStringLiteral("dutyGrid"));
    m_grid->setQuery(&m_lines, {{QStringLiteral("Petugas"), QStringLiteral("petugas"), Qt::AlignLeft | Qt::AlignVCenter, 70},
                                {QStringLiteral("Nama Majelis"), QStringLiteral("nama_gabung"), Qt::AlignLeft | Qt::AlignVCenter, 240}});

    auto *layout = new QGridLayout(this);
    layout->addWidget(fieldLabel(QStringLiteral("Petugas"), m_slot), 0, 0);
    layout->addWidget(m_slot, 0, 1);
    layout->addWidget(fieldLabel(QStringLiteral("NIMP"), m_nimp), 0, 2);
    layout->addWidget(m_nimp, 0, 3);
    layout->addWidget(pick, 0, 4);
    layout->addWidget(new QLabel(QStringLiteral("Nama :"), this), 1, 0);
    layout->addWidget(m_name, 1, 1, 1, 3);
    layout->addWidget(add, 1, 4);
    layout->addWidget(m_grid, 2, 0, 1, 5);
    layout->setColumnStretch(3, 1);

    connect(pick, &QPushButton::clicked, this, Action::guarded(this, &DutyPanel::pickMember));
    connect(add, &QPushButton::clicked, this, Action::guarded(this, &DutyPanel::addMember));
    // Without this flag, neither the hint nor the grid's rowChosen connection exists, so a staged
    // line can only be added or replaced here.
    if (removeByDoubleClick) {
        layout->addWidget(new QLabel(QStringLiteral("*Untuk hapus salah satu petugas, klik 2x"), this), 3, 0, 1, 5);
        connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &DutyPanel::removeChosen));
    }
}

void DutyPanel::reset()
{
    m_slot->setCurrentIndex(0);
    m_nimp->clear();
    m_name->clear();
}

// The staged lines with their members' names; a line whose council row is gone shows
// without a name.
void DutyPanel::showLines(Services::LineOrder order)
{
    m_order = order;
    m_lines.clear();
    // The left joins keep a line whose number has no majelis or detail_kk row; that line lists
    // with a null nama_gabung. The staged lines are read from the kind's scratch table, not from
    // the saved lines.
    m_lines.add(QStringLiteral("select i.petugas,d.nama_gabung,i.nimp,i.urut from %1 i").arg(m_kind.lines.scratch));
    m_lines.add(QStringLiteral("left join majelis m on m.nimp=i.nimp left join detail_kk d on d.nij=m.nij"));
    // Slot order sorts the petugas text, so P10 comes before P2; entered order follows i.id.
    m_lines.add(order == Services::LineOrder::Slot ? QStringLiteral("order by i.petugas") : QStringLiteral("order by i.id"));
    m_lines.open();
}

void DutyPanel::pickMember()
{
    Windows::get<FCariNIM>()->pick(FCariNIM::mode(FCariNIM::Columns::Service, [this](const Query &row) {
        m_nimp->setText(row.str(QStringLiteral("nimp")));
        m_name->setText(row.str(QStringLiteral("nama_gabung")));
        return true;
    }));
}

void DutyPanel::addMember()
{
    // The number field is filled only by the picker, so an empty field means no member has been
    // picked yet.
    if (m_nimp->text().isEmpty()) {
        MessageBox::error(QStringLiteral("NIMP tidak ditemukan"));
        return;
    }
    const QString slot = m_slot->currentText();
    // stageLine reports whether the slot already held a line, and that choice selects the message:
    // "ubah" for a replaced line, "input" for a new one.
    const bool replaced = Services::stageLine(DM(), m_kind, slot, m_nimp->text());
    MessageBox::information(QStringLiteral("Majelis di Petugas: %1 sudah di-%2").arg(slot, replaced ? QStringLiteral("ubah")
                                                                                                      : QStringLiteral("input")));
    reset();
    // Adding always returns the list to entered order, even after a removal had switched it to
    // slot order.
    showLines(Services::LineOrder::Entered);
}

void DutyPanel::removeChosen()
{
    // A double click when m_lines has no current row removes nothing.
    if (m_lines.eof())
        return;
    // The slot is taken from m_lines' current row before the confirmation is asked.
    const QString slot = m_lines.str(QStringLiteral("petugas"));
    if (!MessageBox::confirm(QStringLiteral("Apakah anda yakin mau menghapus petugas %1 ?").arg(slot)))
        return;
    Services::unstageLine(DM(), m_kind, slot);
    // After a removal the list is reread by slot, and order() then reports Slot until the next add
    // or showStaged.
    showLines(Services::LineOrder::Slot);
}
