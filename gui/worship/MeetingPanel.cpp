/*
 * Entry panel for the meetings of one PELKAT day: one line per region, place and class, staged
 * through Services on the connection and listed in a grid with running totals. The entry widgets
 * are registered in m_entry by column. add stages the entry's values, copyChosen puts a grid row
 * back into the entry, and removeCurrent unstages a row by the kind's line key; add and
 * removeCurrent then call showStaged, which rereads the list and totals. The class list follows
 * the group list handed in, and the reading line handed in is registered here so each staged line
 * carries it.
 */
#include "gui/worship/MeetingPanel.h"

#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/worship/HostPanel.h"
#include "gui/worship/OfficiantPanel.h"
#include "gui/worship/ServicePrintout.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kCommittee = QStringLiteral("Pengurus");
const QString kCommitteePlaceholder = QStringLiteral("[Ketik Nama Pengurus Disini]");

// Every staging, unstaging and totals call works on the PELKAT kind.
const Services::Kind &kind() { return Services::pelkat(); }

QLineEdit *shownOnly(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    setDisplayOnly(field);
    return field;
}

// number, "...", name on one line
QHBoxLayout *pickRow(QLineEdit *number, QPushButton *pick, QLineEdit *name)
{
    auto *row = new QHBoxLayout;
    row->addWidget(number, 2);
    row->addWidget(pick);
    row->addWidget(name, 3);
    return row;
}

}

MeetingPanel::MeetingPanel(QComboBox *group, QLineEdit *reading, QWidget *parent)
    : LinesPanel(QStringLiteral(" Wilayah "), parent), m_group(group), m_region(new QComboBox(this)),
      m_place(new QComboBox(this)), m_class(new QComboBox(this)),
      m_grid(new QueryGrid(this)), m_lines(DM()), m_totalCollection(new QLabel(this)), m_totalThanks(new QLabel(this))
{
    setObjectName(QStringLiteral("meetingPanel"));
    FieldMap &e = m_entry;
    m_region->addItems(Services::regions());
    m_place->addItems(Services::places());
    e.add(QStringLiteral("wilayah"), m_region);
    e.add(QStringLiteral("tempat"), m_place);
    e.add(QStringLiteral("kelas"), m_class);
    HostColumns host;
    // A member host is picked from the register; a committee host fills both fields with
    // "Pengurus", and any kind change empties them.
    host.kinds = {QStringLiteral("Anggota"), kCommittee};
    host.kind = QStringLiteral("sts_tuan_rumah");
    host.number = QStringLiteral("tuan_rumah");
    host.memberKind = QStringLiteral("Anggota");
    host.fixedKind = kCommittee;   // hosted by the committee: nobody to pick
    host.kindClears = true;
    // This member picker has no sector filter.
    m_host = new HostPanel(host, e, [](QLineEdit *number, QLineEdit *name) {
        Windows::get<FCariNIJ>()->pick(FCariNIJ::anyMember(number, name));
    }, this);
    e.add(QStringLiteral("ayat"), reading);
    m_preacher = new OfficiantPanel({QStringLiteral("Pendeta"), QStringLiteral("Vikaris"), QStringLiteral("Mahasiswa Praktek"),
                                     QStringLiteral("Majelis"), kCommittee, OfficiantPanel::kExternal},
                                    e, this, {QStringLiteral("sts_pf"), QStringLiteral("pf"), QStringLiteral("nama_pf"), {}});
    // The panel's other pick uses the member picker, offering the committee placeholder.
    m_preacher->setOtherPick([this] {
        pickMember(m_preacher->number(), m_preacher->name(), kCommitteePlaceholder);
    });
    // The liturgist and PKT fields are display-only, so only their pickers can fill them.
    auto *liturgist = static_cast<QLineEdit *>(e.add(QStringLiteral("liturgos"), shownOnly(this)));
    auto *liturgistName = static_cast<QLineEdit *>(e.add(QStringLiteral("nama_liturgos"), shownOnly(this)));
    auto *pkt = static_cast<QLineEdit *>(e.add(QStringLiteral("pkt"), shownOnly(this)));
    auto *pktName = static_cast<QLineEdit *>(e.add(QStringLiteral("nama_pkt"), shownOnly(this)));
    QWidget *attendance = e.add(QStringLiteral("jml_jemaat"), new DigitLineEdit(this), QStringLiteral("0"));
    QWidget *collection = e.add(QStringLiteral("kolekte"), new DigitLineEdit(this), QStringLiteral("0"));
    QWidget *thanks = e.add(QStringLiteral("syukur"), new DigitLineEdit(this), QStringLiteral("0"));
    QWidget *memo = e.add(QStringLiteral("keterangan"), new QPlainTextEdit(this), QStringLiteral("Evaluasi Ibadah"));
    memo->setMaximumHeight(70);

    QPushButton *liturgistPick = pickButton(QStringLiteral("liturgistPick"), this);
    QPushButton *pktPick = pickButton(QStringLiteral("pktPick"), this);
    auto *add = new QPushButton(QStringLiteral("Add"), this);
    add->setObjectName(QStringLiteral("Add"));
    add->setAutoDefault(false);
    auto *remove = new QPushButton(QStringLiteral("Hapus"), this);
    remove->setObjectName(QStringLiteral("Hapus"));
    remove->setAutoDefault(false);
    m_totalCollection->setObjectName(QStringLiteral("totalKolekte"));
    m_totalThanks->setObjectName(QStringLiteral("totalSyukur"));
    m_grid->setObjectName(QStringLiteral("meetingGrid"));
    // The grid shows the rows of m_lines, which showStaged refills; the liturgist and PKT columns
    // show numbers, not names.
    m_grid->setQuery(&m_lines, {{QStringLiteral("Wilayah"), QStringLiteral("wilayah")},
                                {QStringLiteral("Kelas"), QStringLiteral("kelas")},
                                {QStringLiteral("Tempat"), QStringLiteral("tempat")},
                                {QStringLiteral("Tuan Rumah"), QStringLiteral("nama_tuan_rumah"), Qt::AlignLeft | Qt::AlignVCenter, 160},
                                {QStringLiteral("Pelayan Firman"), QStringLiteral("nama_pf"), Qt::AlignLeft | Qt::AlignVCenter, 160},
                                {QStringLiteral("Liturgos"), QStringLiteral("liturgos")},
                                {QStringLiteral("PKT"), QStringLiteral("pkt")}});

    auto *form = new QFormLayout;
    addFieldRow(form, QStringLiteral("Wilayah"), m_region);
    addFieldRow(form, QStringLiteral("Tempat"), m_place);
    addFieldRow(form, QStringLiteral("Kelas"), m_class);
    auto *hostRow = pickRow(m_host->number(), m_host->pickButton(), m_host->name());
    hostRow->insertWidget(0, m_host->kindList(), 2);
    addFieldRow(form, QStringLiteral("Tuan Rumah"), hostRow, m_host->kindList());
    auto *preacherRow = pickRow(m_preacher->number(), m_preacher->pickButton(), m_preacher->name());
    preacherRow->insertWidget(0, m_preacher->kindList(), 2);
    addFieldRow(form, QStringLiteral("PF"), preacherRow, m_preacher->kindList());
    addFieldRow(form, QStringLiteral("Liturgos"), pickRow(liturgist, liturgistPick, liturgistName), liturgist);
    addFieldRow(form, QStringLiteral("PKT"), pickRow(pkt, pktPick, pktName), pkt);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(attendance);
    numbers->addWidget(fieldLabel(QStringLiteral("Kolekte"), collection));
    numbers->addWidget(collection);
    numbers->addWidget(fieldLabel(QStringLiteral("Syukur"), thanks));
    numbers->addWidget(thanks);
    addFieldRow(form, QStringLiteral("Jumlah Jemaat"), numbers, attendance);
    addFieldRow(form, QStringLiteral("Evaluasi"), memo);
    auto *lineButtons = new QHBoxLayout;
    lineButtons->addStretch();
    lineButtons->addWidget(add);
    lineButtons->addWidget(remove);
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("TOTAL KOLEKTE :"), this));
    totals->addWidget(m_totalCollection);
    totals->addSpacing(24);
    totals->addWidget(new QLabel(QStringLiteral("TOTAL SYUKUR :"), this));
    totals->addWidget(m_totalThanks);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(lineButtons);
    layout->addWidget(m_grid, 1);
    layout->addLayout(totals);

    // The class list is rebuilt whenever the day's group changes, so it always offers that group's
    // classes.
    connect(m_group, &QComboBox::currentTextChanged, this, [this] { showClasses(); });
    connect(liturgistPick, &QPushButton::clicked, this, Action::guarded([this, liturgist, liturgistName] {
                pickMember(liturgist, liturgistName, kCommitteePlaceholder);
            }));
    connect(pktPick, &QPushButton::clicked, this, Action::guarded([this, pkt, pktName] {
                pickMember(pkt, pktName, kCommitteePlaceholder);
            }));
    connect(add, &QPushButton::clicked, this, Action::guarded(this, &MeetingPanel::add));
    connect(remove, &QPushButton::clicked, this, Action::guarded(this, &MeetingPanel::removeCurrent));
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &MeetingPanel::copyChosen));
    // Filled once here so the list is not empty before the group first changes.
    showClasses();
}

// The classes of the day's group, the first chosen.
void MeetingPanel::showClasses()
{
    m_class->clear();
    // The classes come from the group's current text.
    m_class->addItems(Services::classesOf(m_group->currentText()));
    m_class->setCurrentIndex(0);
}

void MeetingPanel::reset()
{
    m_entry.reset();
    // Classes are refilled after the entry reset so the first class of the current group is
    // chosen.
    showClasses();
    m_preacher->reset();
    m_host->reset();
}

void MeetingPanel::showStaged()
{
    // Clearing first is needed because add appends to the statement; without it the select would
    // pile onto the previous one.
    m_lines.clear();
    m_lines.add(QStringLiteral("select * from ") + kind().lines.scratch);
    m_lines.open();
    // A total missing from the result reads as 0.
    const QHash<QString, double> totals = Services::stagedTotals(DM(), kind());
    m_totalCollection->setText(ServicePrintout::amountText(totals.value(QStringLiteral("total_kolekte"))));
    m_totalThanks->setText(ServicePrintout::amountText(totals.value(QStringLiteral("total_syukur"))));
}

void MeetingPanel::pickMember(QLineEdit *number, QLineEdit *name, const QString &placeholder)
{
    Windows::get<FCariNIJ>()->pick(FCariNIJ::anyMember(number, name, placeholder));
}

void MeetingPanel::add()
{
    const QHash<QString, QVariant> line = m_entry.values();
    // A true result means a line with the same region, place and class was already staged, as both
    // messages tell the user; the list is reread either way.
    if (Services::stageLine(DM(), kind(), line)) {
        const QString region = line.value(QStringLiteral("wilayah")).toString();
        MessageBox::error(QStringLiteral("Ibadah di Wilayah : %1 dan Tempat : %2 dan Kelas : %3 sudah ada. Perubahan "
                                         "akan dilakukan")
                              .arg(region, line.value(QStringLiteral("tempat")).toString(),
                                   line.value(QStringLiteral("kelas")).toString()));
        MessageBox::information(QStringLiteral("Tuan Rumah di Wilayah: %1 sudah di-ubah").arg(region));
    }
    // The entry is not reset, so the next line starts from this one's values.
    m_region->setFocus();
    showStaged();
}

// The chosen meeting back in the entry, to be changed and added again.
void MeetingPanel::copyChosen()
{
    // No current row (e.g. an empty grid): nothing to copy.
    if (m_lines.eof())
        return;
    // The classes are refilled before showing, so the row's class can be selected among the
    // current group's classes.
    showClasses();
    m_entry.show(m_lines);
    // The host panel then matches "..." to the loaded kind, disabled for a committee host.
    m_host->recordShown();
}

void MeetingPanel::removeCurrent()
{
    if (m_lines.eof())
        return;
    if (!MessageBox::confirm(QStringLiteral("Anda yakin mau batalkan record ini ?")))
        return;
    // The key holds the current row's values for each of the kind's line key columns, and nothing
    // more.
    Services::Line key;
    for (const QString &column : kind().lines.key)
        key.insert(column, m_lines.value(column));
    Services::unstageLine(DM(), kind(), key);
    showStaged();
}
