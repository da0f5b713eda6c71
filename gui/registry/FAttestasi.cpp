/*
 * Runs the attestasi entry window. Its header records one member moving out to, or in from,
 * another congregation, and its follower lines are staged in a scratch table until the save. The
 * direction combo decides which header and follower inputs are typed and which are filled through
 * the FCariNIJ picker. applyDirection must find that direction already selected in the combo.
 * Followers are added, copied back into the entry or removed one at a time through Transfers, and
 * the grid re-reads the scratch table after each change. Saving hands the header and the staging
 * to Transfers::save through m_staged, then resets the form to a new Transfers::kAuto number.
 */
#include "gui/registry/FAttestasi.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/registry/FCariAttestasi.h"
#include "gui/registry/FCariNIJ.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *lineField(QWidget *parent, const QString &name, const QString &table, const QString &column, bool upper = false)
{
    // Each typed line field is limited to its table column's size; upper picks the upper-casing
    // edit.
    QLineEdit *field = upper ? new UpperLineEdit(parent) : new QLineEdit(parent);
    field->setObjectName(name);
    limitToColumn(field, table, column);
    return field;
}

QLabel *directionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The object names become labelKE, label/ and labelDARI.
    label->setObjectName(QStringLiteral("label") + text);
    return label;
}

void strikeOut(QLabel *label, bool on)
{
    // The change is made on a copy of the font and set back, because QWidget::font returns it by
    // value.
    QFont font = label->font();
    font.setStrikeOut(on);
    label->setFont(font);
}

// A field the direction opens for typing or keeps for the picker (read-only, grey).
void setTyped(QLineEdit *field, bool typed)
{
    // Both branches are needed on every call, since the direction can switch either way.
    if (typed) {
        field->setReadOnly(false);
        setInputEnabled(field, true);
    } else {
        setDisplayOnly(field);
    }
}

}

FAttestasi::FAttestasi(QWidget *parent)
    : FormWindow(parent), m_number(new QLineEdit(this)), m_date(new DateField(this)), m_direction(new QComboBox(this)),
      m_letter(lineField(this, QStringLiteral("no_srt_masuk"), QStringLiteral("attestasi"), QStringLiteral("no_srt_masuk"))),
      m_head(new QLineEdit(this)), m_pickHead(pickButton(QStringLiteral("pickHead"), this)),
      m_name(lineField(this, QStringLiteral("nama"), QStringLiteral("attestasi"), QStringLiteral("nama"), true)),
      m_oldAddress(lineField(this, QStringLiteral("alamat_lama"), QStringLiteral("attestasi"), QStringLiteral("alamat_lama"))),
      m_sector(new QLineEdit(this)), m_to(directionLabel(QStringLiteral("KE"), this)),
      m_slash(directionLabel(QStringLiteral("/"), this)), m_from(directionLabel(QStringLiteral("DARI"), this)),
      m_congregation(lineField(this, QStringLiteral("pindah_ke_dari_jemaat"), QStringLiteral("attestasi"),
                               QStringLiteral("pindah_ke_dari_jemaat"))),
      m_newAddress(lineField(this, QStringLiteral("alamat_baru"), QStringLiteral("attestasi"), QStringLiteral("alamat_baru"))),
      m_followerNij(new QLineEdit(this)), m_pickFollower(pickButton(QStringLiteral("pickFollower"), this)),
      m_followerName(lineField(this, QStringLiteral("followerName"), QStringLiteral("attestasi_detail"),
                               QStringLiteral("nama"), true)),
      m_relation(new QComboBox(this)),
      m_birthPlace(lineField(this, QStringLiteral("tmpt_lahir"), QStringLiteral("attestasi_detail"), QStringLiteral("tmpt_lahir"))),
      m_birthDate(new DateField(this)), m_note(new QPlainTextEdit(this)), m_grid(new QueryGrid(this)),
      m_status(new QLabel(this)), m_followers(DM())
{
    setObjectName(QStringLiteral("FAttestasi"));
    setWindowTitle(QStringLiteral("File >> Attestasi"));

    m_number->setObjectName(QStringLiteral("no_att"));
    // The number is set only by code: Transfers::kAuto for a new attestasi, or the stored number
    // on load and after a save.
    setDisplayOnly(m_number);
    m_date->setObjectName(QStringLiteral("tgl"));
    m_direction->setObjectName(QStringLiteral("sts_att"));
    m_direction->addItems(Transfers::directions());
    m_head->setObjectName(QStringLiteral("nij_nik"));
    // The head number and the sector are never typed; they come from the picker or from
    // applyDirection.
    setDisplayOnly(m_head);
    m_sector->setObjectName(QStringLiteral("sekpel"));
    setDisplayOnly(m_sector);
    m_followerNij->setObjectName(QStringLiteral("followerNij"));
    setDisplayOnly(m_followerNij);
    m_relation->setObjectName(QStringLiteral("hubungan_keluarga"));
    m_relation->addItems(Transfers::relations());
    m_birthDate->setObjectName(QStringLiteral("tgl_lahir"));
    m_note->setObjectName(QStringLiteral("keterangan"));
    m_note->setMaximumHeight(60);
    m_status->setObjectName(QStringLiteral("statusBar"));

    auto *documentation = new QGroupBox(QStringLiteral(" Dokumentasi "), this);
    auto *docForm = new QFormLayout(documentation);
    addFieldRow(docForm, QStringLiteral("No.Attestasi"), m_number);
    addFieldRow(docForm, QStringLiteral("Tanggal"), m_date);
    addFieldRow(docForm, QStringLiteral("Status Attestasi"), m_direction);
    addFieldRow(docForm, QStringLiteral("No.Surat Masuk"), m_letter);

    auto *head = new QGroupBox(QStringLiteral(" Jemaat "), this);
    auto *headForm = new QFormLayout(head);
    auto *headRow = new QHBoxLayout;
    headRow->addWidget(m_head, 1);
    headRow->addWidget(m_pickHead);
    addFieldRow(headForm, QStringLiteral("Nomor Induk"), headRow, m_head);
    addFieldRow(headForm, QStringLiteral("Nama"), m_name);
    addFieldRow(headForm, QStringLiteral("Alamat Lama"), m_oldAddress);
    addFieldRow(headForm, QStringLiteral("SekPel"), m_sector);
    // "Pindah KE / DARI Jemaat": the direction not taken is struck through.
    auto *congregationRow = new QHBoxLayout;
    // KE, the slash, DARI and "Jemaat" stand before the congregation input on one row.
    for (QLabel *label : {m_to, m_slash, m_from, new QLabel(QStringLiteral("Jemaat"), this)})
        congregationRow->addWidget(label);
    congregationRow->addWidget(m_congregation, 1);
    headForm->addRow(new QLabel(QStringLiteral("Pindah"), this), congregationRow);
    m_congregation->setAccessibleName(QStringLiteral("Jemaat"));
    addFieldRow(headForm, QStringLiteral("Alamat Baru"), m_newAddress);

    auto *followers = new QGroupBox(QStringLiteral(" Pengikut "), this);
    auto *followerForm = new QFormLayout;
    auto *followerRow = new QHBoxLayout;
    followerRow->addWidget(m_followerNij, 1);
    followerRow->addWidget(m_pickFollower);
    addFieldRow(followerForm, QStringLiteral("No.Induk"), followerRow, m_followerNij);
    addFieldRow(followerForm, QStringLiteral("Nama"), m_followerName);
    addFieldRow(followerForm, QStringLiteral("Hub.Keluarga"), m_relation);
    addFieldRow(followerForm, QStringLiteral("Tp.Lahir"), m_birthPlace);
    addFieldRow(followerForm, QStringLiteral("Tg.Lahir"), m_birthDate);
    addFieldRow(followerForm, QStringLiteral("Keterangan"), m_note);
    // Add and Hapus change the staging at once, without Simpan.
    QHBoxLayout *lineButtons = buttonRow({{QStringLiteral("Add"), [this] { addFollower(); }},
                                          {QStringLiteral("Hapus"), [this] { removeFollower(); }}});
    m_grid->setObjectName(QStringLiteral("followerGrid"));
    m_grid->setQuery(&m_followers, {{QStringLiteral("No.Induk"), QStringLiteral("nij"), Qt::AlignLeft | Qt::AlignVCenter, 110},
                                    {QStringLiteral("Nama"), QStringLiteral("nama"), Qt::AlignLeft | Qt::AlignVCenter, 170},
                                    {QStringLiteral("Hub.Keluarga"), QStringLiteral("hubungan_keluarga")},
                                    {QStringLiteral("Tempat Lahir"), QStringLiteral("tmpt_lahir")},
                                    {QStringLiteral("Tgl.Lahir"), QStringLiteral("tgl_lahir")}});
    auto *followerLayout = new QVBoxLayout(followers);
    followerLayout->addLayout(followerForm);
    followerLayout->addLayout(lineButtons);
    followerLayout->addWidget(m_grid, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(documentation);
    left->addWidget(head);
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(followers, 1);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Cari"), [] { Windows::get<FCariAttestasi>()->showModal(); }},
                                      {QStringLiteral("Reset Form"), [this] { resetForm(); }},
                                      {QStringLiteral("Close"), [this] { close(); }}});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    resize(1000, 560);
    // Only the documentation and head groups are guarded; the follower inputs and grid are outside
    // them.
    guardChanges({documentation, head});

    // QComboBox::activated fires only on the user's choice. resetForm and loadTransfer set the
    // combo in code, so they call applyDirection themselves. A user switch keeps the new address,
    // and on switching to outgoing it keeps the old address too.
    connect(m_direction, &QComboBox::activated, this,
            Action::guarded([this] { applyDirection(m_direction->currentText(), false); }));
    connect(m_pickHead, &QPushButton::clicked, this, Action::guarded(this, &FAttestasi::pickHead));
    connect(m_pickFollower, &QPushButton::clicked, this, Action::guarded(this, &FAttestasi::pickFollower));
    // Choosing a grid row copies that line into the follower entry.
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &FAttestasi::copyChosenFollower));
}

void FAttestasi::activate()
{
    Action::run([this] { resetForm(); });
}

QString FAttestasi::number() const
{
    return m_number->text();
}

bool FAttestasi::outgoing() const
{
    // Any text other than Transfers::kOut counts as incoming for the follower entry.
    return m_direction->currentText() == Transfers::kOut;
}

// A new number stages the followers stored under it: none for "[Auto]".
void FAttestasi::setNumber(const QString &number)
{
    m_number->setText(number);
    // The staging follows the number: a new number replaces the staged lines with the ones stored
    // under it, reporting through m_status.
    m_staged.restage([&] { return Transfers::stageStored(DM(), number); }, m_status);
}

void FAttestasi::resetForm()
{
    // The number is set first, so the staging it triggers is already empty when showStaged reads
    // it.
    setNumber(Transfers::kAuto);
    m_date->setDate(Clock::today());
    // The combo is set before applyDirection because resetFollowerEntry reads the direction from
    // the combo, not from its argument.
    m_direction->setCurrentText(Transfers::kOut);
    // starting is true here, so both addresses are cleared.
    applyDirection(Transfers::kOut, true);
    showStaged();
    markClean();
}

void FAttestasi::applyDirection(const QString &direction, bool starting)
{
    // Only Transfers::kIn counts as incoming here. With kOut, for example, the head comes from the
    // picker, the name and old address are read-only, the sector is empty and DARI is struck
    // through.
    const bool in = direction == Transfers::kIn;
    m_letter->clear();
    setTyped(m_letter, in);
    m_head->setText(in ? Transfers::kIncoming : QString());
    m_name->clear();
    setTyped(m_name, in);
    setTyped(m_oldAddress, in);
    // The old address is cleared on start or on switching to incoming. On switching to outgoing it
    // stays until the picker fills it.
    if (starting || in)
        m_oldAddress->clear();
    // The new address is typed in both directions and cleared only on start.
    if (starting)
        m_newAddress->clear();
    // Incoming shows sector "0", as the picker's empty choice also does; outgoing waits for the
    // picker.
    m_sector->setText(in ? QStringLiteral("0") : QString());
    m_congregation->clear();
    m_pickHead->setEnabled(!in);
    // The slash is always struck, and exactly one of DARI (outgoing) and KE (incoming) is struck
    // as well.
    strikeOut(m_slash, true);
    strikeOut(m_from, !in);
    strikeOut(m_to, in);
    resetFollowerEntry();
    if (in)
        m_letter->setFocus();
}

void FAttestasi::resetFollowerEntry()
{
    const bool in = !outgoing();
    // Incoming followers carry the Transfers::kIncoming marker as their number, like the incoming
    // head.
    m_followerNij->setText(in ? Transfers::kIncoming : QString());
    m_followerName->clear();
    m_birthPlace->clear();
    setTyped(m_followerName, in);
    setTyped(m_birthPlace, in);
    // The birth date is editable only for incoming followers; outgoing ones get theirs from the
    // picker.
    m_birthDate->setDate(Clock::today());
    m_birthDate->setEnabled(in);
    m_pickFollower->setEnabled(!in);
    // The relation goes back to the first entry of Transfers::relations().
    m_relation->setCurrentIndex(0);
    m_note->clear();
}

void FAttestasi::showStaged()
{
    // The query is rebuilt and reopened each time, so the grid shows the scratch table after every
    // stage, unstage or restage.
    m_followers.clear();
    m_followers.add(QStringLiteral("select * from ") + Transfers::followers().scratch);
    // Lines are listed by the scratch table's id column.
    m_followers.add(QStringLiteral("order by id"));
    m_followers.open();
}

void FAttestasi::pickHead()
{
    PickMode mode;
    // The head is picked from all detail_kk rows; fill copies nij, nama_gabung, alamat and sekpel.
    mode.statement = {QStringLiteral("select nij,nama_gabung,sekpel,alamat from detail_kk")};
    mode.fill = [this](const Query &row) {
        m_head->setText(row.str(QStringLiteral("nij")));
        m_name->setText(row.str(QStringLiteral("nama_gabung")));
        m_oldAddress->setText(row.str(QStringLiteral("alamat")));
        // sekpel is read as an integer and shown as text, so 7 appears as "7".
        m_sector->setText(QString::number(row.integer(QStringLiteral("sekpel"))));
        return true;
    };
    // An empty pick clears the head inputs and shows sector "0", as incoming does.
    mode.fillEmpty = [this] {
        for (QLineEdit *field : {m_head, m_name, m_oldAddress})
            field->clear();
        m_sector->setText(QStringLiteral("0"));
        return true;
    };
    Windows::get<FCariNIJ>()->pick(mode);
}

void FAttestasi::pickFollower()
{
    PickMode mode;
    mode.statement = {QStringLiteral("select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir from detail_kk")};
    mode.fill = [this](const Query &row) {
        m_followerNij->setText(row.str(QStringLiteral("nij")));
        m_followerName->setText(row.str(QStringLiteral("nama_gabung")));
        m_birthPlace->setText(row.str(QStringLiteral("tmpt_lahir")));
        const QDate born = row.date(QStringLiteral("tgl_lahir"));
        // A missing or invalid stored date shows kZeroDate instead.
        m_birthDate->setDate(born.isValid() ? born : kZeroDate);
        return true;
    };
    mode.fillEmpty = [this] {
        for (QLineEdit *field : {m_followerNij, m_followerName, m_birthPlace})
            field->clear();
        m_birthDate->setDate(kZeroDate);
        return true;
    };
    // FCariNIJ is the same picker as for the head; each call hands it its own mode.
    Windows::get<FCariNIJ>()->pick(mode);
}

Transfers::Transfer FAttestasi::transfer() const
{
    Transfers::Transfer t;
    // Every value is taken as the inputs show it, sector and number included, so a new attestasi
    // passes Transfers::kAuto.
    t.number = m_number->text();
    t.direction = m_direction->currentText();
    t.date = m_date->date();
    t.letter = m_letter->text();
    t.head = m_head->text();
    t.name = m_name->text();
    t.oldAddress = m_oldAddress->text();
    t.sector = m_sector->text();
    t.congregation = m_congregation->text();
    t.newAddress = m_newAddress->text();
    return t;
}

void FAttestasi::addFollower()
{
    Transfers::Follower f;
    f.nij = m_followerNij->text();
    f.name = m_followerName->text();
    f.relation = m_relation->currentText();
    f.birthPlace = m_birthPlace->text();
    f.birthDate = m_birthDate->date();
    f.note = m_note->toPlainText();
    // The current header goes along with each staged line.
    Transfers::stageFollower(DM(), transfer(), f);
    // The entry is emptied for the next follower before the grid is re-read.
    resetFollowerEntry();
    showStaged();
}

// The chosen line back in the entry: "Add" then changes it.
void FAttestasi::copyChosenFollower()
{
    // eof means there is no current line, for example when the grid is empty; nothing is copied
    // then.
    if (m_followers.eof())
        return;
    m_followerNij->setText(m_followers.str(QStringLiteral("nij")));
    m_followerName->setText(m_followers.str(QStringLiteral("nama")));
    // selectEntry picks the combo entry whose text matches the stored relation.
    selectEntry(m_relation, m_followers.str(QStringLiteral("hubungan_keluarga")));
    m_birthPlace->setText(m_followers.str(QStringLiteral("tmpt_lahir")));
    const QDate born = m_followers.date(QStringLiteral("tgl_lahir"));
    // As in pickFollower, an invalid stored date shows kZeroDate.
    m_birthDate->setDate(born.isValid() ? born : kZeroDate);
    m_note->setPlainText(m_followers.str(QStringLiteral("keterangan")));
}

void FAttestasi::removeFollower()
{
    if (m_followers.eof())
        return;
    // Declining leaves the staging untouched.
    if (!MessageBox::confirm(QStringLiteral("Anda yakin mau batalkan record ini ?")))
        return;
    // The line is identified by nij and nama together. Incoming followers all share the
    // Transfers::kIncoming marker as nij, so the name is what tells them apart.
    Transfers::unstageFollower(DM(), m_followers.str(QStringLiteral("nij")), m_followers.str(QStringLiteral("nama")));
    showStaged();
}

void FAttestasi::save()
{
    // Transfers::save writes the header with the staging, and showStaged is handed over to re-read
    // the grid.
    const Transfers::Saved saved = m_staged.save(
        [this](const StagedLines::Staging &staging) { return Transfers::save(DM(), transfer(), staging); },
        [this] { showStaged(); });
    // The number Transfers::save reports, new or kept, replaces the one in the field.
    m_number->setText(saved.number);
    MessageBox::information(saved.created ? QStringLiteral("Data Attestasi berhasil di-input")
                                          : QStringLiteral("Data Attestasi berhasil di-ubah"));
    // The reset brings back Transfers::kAuto, an empty staging and outgoing direction.
    resetForm();
}

void FAttestasi::loadTransfer(const Query &row)
{
    // The stored followers are staged first. The direction is selected in the combo before
    // applyDirection, and applyDirection clears header inputs that the following lines then fill
    // from the row.
    setNumber(row.str(QStringLiteral("no_att")));
    m_date->setDate(row.date(QStringLiteral("tgl")));
    const QString direction = row.str(QStringLiteral("sts_att"));
    selectEntry(m_direction, direction);
    applyDirection(direction, false);
    m_letter->setText(row.str(QStringLiteral("no_srt_masuk")));
    m_head->setText(row.str(QStringLiteral("nij_nik")));
    m_name->setText(row.str(QStringLiteral("nama")));
    m_oldAddress->setText(row.str(QStringLiteral("alamat_lama")));
    m_congregation->setText(row.str(QStringLiteral("pindah_ke_dari_jemaat")));
    m_newAddress->setText(row.str(QStringLiteral("alamat_baru")));
    showStaged();
    // Marked clean last, after every input shows the stored values.
    markClean();
}
