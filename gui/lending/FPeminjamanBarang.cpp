/*
 * Edits one lending form. Header fields sit on the left, and the item lines on the right are kept
 * in the scratch table Lending::items().scratch. addItem and removeItem change that table through
 * Lending, and showStaged re-queries it into the grid. setNumber restages the scratch lines for
 * the number shown, so resetForm and loadForm call it before showStaged and then markClean. save
 * passes form() and the staging to Lending::save, reports whether a form was created or changed,
 * and resets.
 */
#include "gui/lending/FPeminjamanBarang.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/lending/FCariPeminjamanBarang.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/worship/OfficiantPanel.h"
#include "gui/history/FRiwayat.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The field's length is limited to the width of the column of the same name in the given table.
QLineEdit *lineField(QWidget *parent, const QString &name, const QString &table)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    limitToColumn(field, table, name);
    return field;
}

}

FPeminjamanBarang::FPeminjamanBarang(QWidget *parent)
    : FormWindow(parent), m_number(displayField(this, QStringLiteral("no_blanko"))), m_date(new DateField(this)),
      m_kind(new QComboBox(this)), m_pick(pickButton(QStringLiteral("pickBorrower"), this)),
      m_nij(displayField(this, QStringLiteral("nij"))), m_name(displayField(this, QStringLiteral("nama"))),
      m_sector(displayField(this, QStringLiteral("sekpel"))),
      m_purpose(lineField(this, QStringLiteral("keperluan"), QStringLiteral("pinjam_barang"))),
      m_complete(new RadioChoice({Lending::kComplete, Lending::kIncomplete}, this)), m_status(new QComboBox(this)),
      m_item(lineField(this, QStringLiteral("nama_barang"), QStringLiteral("pinjam_barang_detail"))),
      m_quantity(new DigitLineEdit(this)),
      m_lentCondition(lineField(this, QStringLiteral("kondisi_pinjam"), QStringLiteral("pinjam_barang_detail"))),
      m_returnCondition(lineField(this, QStringLiteral("kondisi_kembali"), QStringLiteral("pinjam_barang_detail"))),
      m_grid(new QueryGrid(this)), m_statusBar(new QLabel(this)), m_items(DM())
{
    setObjectName(QStringLiteral("FPeminjamanBarang"));
    setWindowTitle(QStringLiteral("File >> Peminjaman Barang"));

    m_date->setObjectName(QStringLiteral("tgl"));
    // The date is not editable; resetForm sets today and loadForm sets the stored date.
    m_date->setEnabled(false);
    m_kind->setObjectName(QStringLiteral("sts_peminjam"));
    m_kind->addItems(Lending::borrowerKinds());
    m_complete->setObjectName(QStringLiteral("sts_lengkap"));
    m_status->setObjectName(QStringLiteral("sts_pinjam"));
    m_status->addItems(Lending::itemStatuses());
    m_quantity->setObjectName(QStringLiteral("qty"));
    m_quantity->setAlignment(Qt::AlignRight);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));

    auto *blanko = new QGroupBox(QStringLiteral(" Blanko "), this);
    auto *blankoForm = new QFormLayout(blanko);
    addFieldRow(blankoForm, QStringLiteral("Nomor"), m_number);
    addFieldRow(blankoForm, QStringLiteral("Tanggal"), m_date);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(m_kind, 1);
    kindRow->addWidget(m_pick);
    // The label is attached to the kind list; the pick button sits beside it.
    addFieldRow(blankoForm, QStringLiteral("Peminjam"), kindRow, m_kind);
    addFieldRow(blankoForm, QStringLiteral("No.Induk"), m_nij);
    addFieldRow(blankoForm, QStringLiteral("Nama"), m_name);
    addFieldRow(blankoForm, QStringLiteral("SekPel"), m_sector);
    addFieldRow(blankoForm, QStringLiteral("Keperluan"), m_purpose);
    addFieldRow(blankoForm, QStringLiteral("Kembali Lengkap ?"), m_complete);

    auto *items = new QGroupBox(QStringLiteral(" Barang "), this);
    auto *itemForm = new QFormLayout;
    addFieldRow(itemForm, QStringLiteral("Status"), m_status);
    addFieldRow(itemForm, QStringLiteral("Nama Barang"), m_item);
    addFieldRow(itemForm, QStringLiteral("Qty."), m_quantity);
    addFieldRow(itemForm, QStringLiteral("Kondisi Pinjam"), m_lentCondition);
    addFieldRow(itemForm, QStringLiteral("Kondisi Kembali"), m_returnCondition);
    m_grid->setObjectName(QStringLiteral("itemGrid"));
    m_grid->setQuery(&m_items, {{QStringLiteral("Status"), QStringLiteral("sts_pinjam"), Qt::AlignLeft | Qt::AlignVCenter, 70},
                                {QStringLiteral("Barang"), QStringLiteral("nama_barang"), Qt::AlignLeft | Qt::AlignVCenter, 160},
                                {QStringLiteral("Qty."), QStringLiteral("qty"), Qt::AlignRight | Qt::AlignVCenter, 45},
                                {QStringLiteral("Kondisi Pinjam"), QStringLiteral("kondisi_pinjam"), Qt::AlignLeft | Qt::AlignVCenter, 120},
                                {QStringLiteral("Kondisi Kembali"), QStringLiteral("kondisi_kembali"), Qt::AlignLeft | Qt::AlignVCenter, 120}});
    auto *itemLayout = new QVBoxLayout(items);
    itemLayout->addLayout(itemForm);
    itemLayout->addLayout(buttonRow({{QStringLiteral("Add/Update"), [this] { addItem(); }},
                                     {QStringLiteral("Hapus"), [this] { removeItem(); }}}));
    itemLayout->addWidget(m_grid, 1);

    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(blanko);
    left->addStretch();
    columns->addLayout(left, 1);
    columns->addWidget(items, 1);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Cari"), [] { Windows::get<FCariPeminjamanBarang>()->showModal(); }},
                                      {QStringLiteral("Reset Form"), [this] { resetForm(); }},
                                      {QStringLiteral("Riwayat"), [this] {
                                           // Passes the form number as shown; FRiwayat opens
                                           // "[Auto]" with an empty list.
                                           FRiwayat::open(this, {QStringLiteral("pinjam_barang"), QStringLiteral("no_blanko"), {Lending::items()}},
                                                          QStringLiteral("Peminjaman Barang"), m_number->text());
                                       }},
                                      {QStringLiteral("Close"), [this] { close(); }}},
                                     Qt::AlignLeft);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(columns, 1);
    layout->addWidget(m_statusBar);
    resize(1100, 520);
    // Only the Blanko group is guarded for unsaved changes; the item entry fields are not.
    guardChanges({blanko});

    // The user's choice only: a loaded form keeps its borrower.
    connect(m_kind, &QComboBox::activated, this, [this] { clearBorrower(); });
    connect(m_pick, &QPushButton::clicked, this, Action::guarded(this, &FPeminjamanBarang::pickBorrower));
    // A user-chosen status clears the condition field it enables.
    connect(m_status, &QComboBox::activated, this, [this] { applyItemStatus(true); });
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &FPeminjamanBarang::copyChosenItem));
}

void FPeminjamanBarang::activate()
{
    Action::run([this] { resetForm(); });
}

QString FPeminjamanBarang::number() const
{
    return m_number->text();
}

// A new number stages the lines stored under it: none for "[Auto]".
void FPeminjamanBarang::setNumber(const QString &number)
{
    m_number->setText(number);
    // Restages the lines stored under the number into the scratch table, reporting through the
    // status bar.
    m_staged.restage([&] { return Lending::stageStored(DM(), number); }, m_statusBar);
}

void FPeminjamanBarang::resetForm()
{
    // The number goes first, so the scratch lines are emptied before showStaged re-queries them;
    // markClean comes last so the resets count as no edit.
    setNumber(Lending::kAuto);
    m_date->setDate(Clock::today());
    m_kind->setCurrentText(Lending::kMember);
    clearBorrower();
    m_purpose->clear();
    m_complete->setValue(Lending::kIncomplete);
    resetItemEntry();
    showStaged();
    markClean();
}

void FPeminjamanBarang::loadForm(const Query &row)
{
    const QString number = row.str(QStringLiteral("no_blanko"));
    const std::optional<Lending::Form> stored = Lending::stored(DM(), number);
    // Nothing on the form changes when the number is no longer stored.
    if (!stored)
        return;   // deleted meanwhile
    // The kind before the borrower: saving again keeps a pastor's form a pastor's.
    selectEntry(m_kind, stored->borrowerKind);
    m_date->setDate(stored->date);
    // The item entry takes the chosen search row's item status, enabling its condition field
    // without clearing it.
    selectEntry(m_status, row.str(QStringLiteral("sts_pinjam")));
    applyItemStatus(false);
    m_nij->setText(stored->nij);
    m_name->setText(stored->name);
    m_sector->setText(stored->sector);
    m_purpose->setText(stored->purpose);
    m_complete->setValue(stored->complete ? Lending::kComplete : Lending::kIncomplete);
    // Restages the stored lines after the header is filled, then shows them and marks the form
    // clean.
    setNumber(number);
    showStaged();
    markClean();
}

void FPeminjamanBarang::showStaged()
{
    // Rebuilds the statement each time, so the grid always shows every staged line.
    m_items.clear();
    m_items.add(QStringLiteral("select * from ") + Lending::items().scratch);
    m_items.open();
}

void FPeminjamanBarang::clearBorrower()
{
    m_nij->clear();
    m_name->clear();
    m_sector->clear();
}

// A member comes with the sector; an officer's picker leaves "SekPel" empty.
void FPeminjamanBarang::pickBorrower()
{
    // For any kind other than a member, the officer picker fills number and name, and the sector
    // is left empty.
    const QString kind = m_kind->currentText();
    if (kind != Lending::kMember) {
        OfficiantPanel::pickOfficer(kind, [this](const QString &number, const QString &name) {
            m_nij->setText(number);
            m_name->setText(name.toUpper());
            m_sector->clear();
        });
        return;
    }
    PickMode mode;
    mode.statement = {QStringLiteral("select nij,nama_gabung,sekpel from detail_kk")};
    // A member's sector is stored as an integer and shown as text, so sector 3 shows "3".
    mode.fill = [this](const Query &row) {
        m_nij->setText(row.str(QStringLiteral("nij")));
        m_name->setText(row.str(QStringLiteral("nama_gabung")));
        m_sector->setText(QString::number(row.integer(QStringLiteral("sekpel"))));
        return true;
    };
    // Choosing no member clears number and name and sets the sector to "0".
    mode.fillEmpty = [this] {
        m_nij->clear();
        m_name->clear();
        m_sector->setText(QStringLiteral("0"));
        return true;
    };
    Windows::get<FCariNIJ>()->pick(mode);
}

void FPeminjamanBarang::applyItemStatus(bool clear)
{
    // With status kLent only the lent condition is editable; with any other status only the return
    // condition is.
    const bool lent = m_status->currentText() == Lending::kLent;
    QLineEdit *typed = lent ? m_lentCondition : m_returnCondition;
    if (clear)
        typed->clear();
    setInputEnabled(typed, true);
    setInputEnabled(lent ? m_returnCondition : m_lentCondition, false);
}

void FPeminjamanBarang::resetItemEntry()
{
    m_status->setCurrentText(Lending::kLent);
    m_item->clear();
    // The quantity restarts at "0", and the status at kLent, which leaves only the lent condition
    // editable.
    m_quantity->setText(QStringLiteral("0"));
    m_lentCondition->clear();
    m_returnCondition->clear();
    applyItemStatus(false);
}

void FPeminjamanBarang::addItem()
{
    // Stages the entry as typed; resetItemEntry and showStaged then clear the entry and refresh
    // the grid.
    Lending::stageItem(DM(), {m_status->currentText(), m_item->text(), m_quantity->text(), m_lentCondition->text(),
                              m_returnCondition->text()});
    resetItemEntry();
    showStaged();
}

// The chosen line back in the entry: "Add/Update" then changes it.
void FPeminjamanBarang::copyChosenItem()
{
    // A double click with no current line changes nothing.
    if (m_items.eof())
        return;
    selectEntry(m_status, m_items.str(QStringLiteral("sts_pinjam")));
    applyItemStatus(false);
    m_item->setText(m_items.str(QStringLiteral("nama_barang")));
    m_quantity->setText(QString::number(m_items.integer(QStringLiteral("qty"))));
    m_lentCondition->setText(m_items.str(QStringLiteral("kondisi_pinjam")));
    m_returnCondition->setText(m_items.str(QStringLiteral("kondisi_kembali")));
    m_status->setFocus();
}

void FPeminjamanBarang::removeItem()
{
    if (m_items.eof())
        return;
    if (!MessageBox::confirm(QStringLiteral("Anda yakin mau batalkan record ini ?")))
        return;
    // The staged line is identified by its status and item name together.
    Lending::unstageItem(DM(), m_items.str(QStringLiteral("sts_pinjam")), m_items.str(QStringLiteral("nama_barang")));
    showStaged();
}

Lending::Form FPeminjamanBarang::form() const
{
    Lending::Form f;
    // The number may still be "[Auto]" for a form not saved yet.
    f.number = m_number->text();
    f.date = m_date->date();
    f.borrowerKind = m_kind->currentText();
    f.nij = m_nij->text();
    f.name = m_name->text();
    f.purpose = m_purpose->text();
    f.sector = m_sector->text();
    f.complete = m_complete->value() == Lending::kComplete;
    return f;
}

void FPeminjamanBarang::save()
{
    // Lending::save gets this form and the current staging; showStaged is handed over as the
    // second callback.
    const Lending::Saved saved = m_staged.save(
        [this](const StagedLines::Staging &staging) { return Lending::save(DM(), form(), staging); },
        [this] { showStaged(); });
    m_number->setText(saved.number);
    // saved.created picks the message for a new form or an updated one.
    MessageBox::information(saved.created ? QStringLiteral("Data Peminjaman Barang berhasil di-input")
                                          : QStringLiteral("Data Peminjaman Barang berhasil di-ubah"));
    resetForm();
}
