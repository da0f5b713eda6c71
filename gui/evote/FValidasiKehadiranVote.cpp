/*
 * Runs the attendance roll of an election meeting through Election calls. transfer fills a scratch
 * roll and keeps its staging, filter re-queries the grid from the three find inputs, and a double
 * click picks a member whose status update writes back. lockRoll hands the staging to
 * Election::lock and gets an election number. m_rollShown gates filter, so resetting the find
 * inputs while no roll is shown runs no query. Inputs are enabled step by step: the find inputs,
 * lock and reset-default after a transfer that brought members, then status and update once a row
 * is chosen. reset puts everything back to the state before a transfer, on activation and after a
 * lock.
 */
#include "gui/evote/FValidasiKehadiranVote.h"

#include "core/DataModule.h"
#include "core/evote/Election.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Shown in the name label whenever no row is chosen.
const QString kNoMember = QStringLiteral("Pnt./Dkn.");
// Index 0 of the sector list; filter passes the index itself, so 0 means every sector.
const QString kAllSectors = QStringLiteral("[Semua SekPel]");
// Index 0 of the status filter; filter sends an empty status for it.
const QString kAllStatus = QStringLiteral("[Semua Status]");

// The counters, in the order they are shown: caption, object name.
const QList<QPair<QString, QString>> kCounters = {
    {QStringLiteral("Total Majelis"), QStringLiteral("TotalMajelis")},
    {QStringLiteral("Majelis Hadir (Y)"), QStringLiteral("MajelisHadir")},
    {QStringLiteral("Majelis Tidak Hadir (N)"), QStringLiteral("MajelisTidakHadir")},
    {QStringLiteral("PHMJ 2 Periode (U)"), QStringLiteral("PHMJ2Periode")},
    {QStringLiteral("Total Hak Memilih (Y+U)"), QStringLiteral("TotalHakMemilih")},
    {QStringLiteral("Total Hak Dipilih (Y)"), QStringLiteral("TotalHakDipilih")}};

// people(3) gives "3 Orang".
QString people(int n)
{
    return QString::number(n) + QStringLiteral(" Orang");
}

// The accessible name carries the field's label; the object name identifies the widget.
QComboBox *list(QWidget *parent, const QString &name, const QString &label, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(label);
    box->addItems(items);
    return box;
}

}

FValidasiKehadiranVote::FValidasiKehadiranVote() : FValidasiKehadiranVote(DM()) {}

FValidasiKehadiranVote::FValidasiKehadiranVote(DataModule &dm, QWidget *parent)
    : ElectionWindow(dm, QStringLiteral("Validasi Kehadiran"), QStringLiteral("Validasi Kehadiran Pemilihan PHMJ"),
                     false, 0, parent),
      m_rows(dm)
{
    setObjectName(QStringLiteral("FValidasiKehadiranVote"));
    setWindowState(Qt::WindowMaximized);

    m_transfer = button(QStringLiteral("Transfer Data Majelis"));
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("gauge"));
    m_lock = button(QStringLiteral("Locked !"));
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_transfer);
    actions->addWidget(m_gauge, 1);
    actions->addStretch();
    actions->addWidget(m_lock);

    QStringList sectors = {kAllSectors};
    // Items "1" to "10" sit at indices 1 to 10, so the index filter sends is the sector number:
    // picking "7" sends 7.
    for (int s = 1; s <= 10; ++s)
        sectors << QString::number(s);
    m_sector = list(this, QStringLiteral("cmbSekPel"), QStringLiteral("SekPel"), sectors);
    m_name = new UpperLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtNama"));
    m_name->setAccessibleName(QStringLiteral("Cari Nama Majelis"));
    // Only the first letter of the chosen item is used as the status, so every item must start
    // with its status letter.
    m_statusFilter = list(this, QStringLiteral("cmbFilterStatus"), QStringLiteral("Status"),
                          QStringList{kAllStatus} + Election::statusItems(true));
    auto *find = new QGroupBox(QStringLiteral("Cari Nama Majelis"), this);
    auto *findRow = new QHBoxLayout(find);
    findRow->addWidget(m_sector);
    findRow->addWidget(m_name, 1);
    findRow->addWidget(m_statusFilter);

    m_grid = new QueryGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    // rowChosen reads nimp, pnt_dkn, nama_gabung and status from the current row of m_rows, so
    // these columns must stay in the query.
    m_grid->setQuery(&m_rows, {{QStringLiteral("Sek."), QStringLiteral("sekpel"), Qt::AlignCenter, 50},
                               {QStringLiteral("NIMP"), QStringLiteral("nimp"), Qt::AlignLeft | Qt::AlignVCenter, 110},
                               {QStringLiteral("Pnt/Dkn"), QStringLiteral("pnt_dkn"), Qt::AlignCenter, 70},
                               {QStringLiteral("Nama Lengkap"), QStringLiteral("nama_gabung"), Qt::AlignLeft | Qt::AlignVCenter, 300},
                               {QStringLiteral("Status"), QStringLiteral("status"), Qt::AlignCenter, 60}});
    auto *hint = new QLabel(QStringLiteral("Klik 2x untuk merubah \"Status\""), this);

    m_member = new QLabel(kNoMember, this);
    m_member->setObjectName(QStringLiteral("lblNama"));
    // Matched to a row's status by first letter in rowChosen, and written back as that letter by
    // update.
    m_status = list(this, QStringLiteral("cmbStatus"), QStringLiteral("Status"), Election::statusItems(false));
    m_update = button(QStringLiteral("Update"));
    m_resetDefault = button(QStringLiteral("Reset Default"));
    QPushButton *close = button(QStringLiteral("Close"));
    auto *edit = new QHBoxLayout;
    edit->addWidget(new QLabel(QStringLiteral("Nama :"), this));
    edit->addWidget(m_member, 1);
    edit->addWidget(fieldLabel(QStringLiteral("Status"), m_status));
    edit->addWidget(m_status);
    edit->addWidget(m_update);
    edit->addWidget(m_resetDefault);
    edit->addWidget(close);

    auto *legend = new QVBoxLayout;
    for (const QString &line : {QStringLiteral("Keterangan :"), QStringLiteral("Y: Absen Masuk"),
                                QStringLiteral("N: Tidak Masuk"), QStringLiteral("U: Sudah 2 Periode")})
        legend->addWidget(new QLabel(line, this));
    legend->addStretch();
    auto *counts = new QGridLayout;
    // One value label per kCounters entry, in that order; showCounters fills them by index, so its
    // values list must keep the same order and count (six).
    for (int i = 0; i < kCounters.size(); ++i) {
        auto *value = new QLabel(people(0), this);
        value->setObjectName(kCounters[i].second);
        counts->addWidget(new QLabel(kCounters[i].first, this), i, 0);
        counts->addWidget(value, i, 1, Qt::AlignRight);
        m_counters << value;
    }
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(legend);
    bottom->addStretch();
    bottom->addLayout(counts);

    m_panel = new QLabel(this);
    m_panel->setObjectName(QStringLiteral("statusPanel"));
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(m_panel, 1);

    body()->addLayout(actions);
    body()->addWidget(find);
    body()->addWidget(m_grid, 1);
    body()->addWidget(hint);
    body()->addLayout(edit);
    body()->addLayout(bottom);
    body()->addWidget(status);
    resize(820, 680);

    // Every handler except Close runs through Action::guarded.
    connect(m_transfer, &QPushButton::clicked, this, Action::guarded(this, &FValidasiKehadiranVote::transfer));
    connect(m_lock, &QPushButton::clicked, this, Action::guarded(this, &FValidasiKehadiranVote::lockRoll));
    connect(m_sector, &QComboBox::currentIndexChanged, this, Action::guarded(this, &FValidasiKehadiranVote::filter));
    connect(m_statusFilter, &QComboBox::currentIndexChanged, this, Action::guarded(this, &FValidasiKehadiranVote::filter));
    connect(m_name, &QLineEdit::textChanged, this, Action::guarded(this, &FValidasiKehadiranVote::filter));
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &FValidasiKehadiranVote::rowChosen));
    connect(m_update, &QPushButton::clicked, this, Action::guarded(this, &FValidasiKehadiranVote::update));
    connect(m_resetDefault, &QPushButton::clicked, this, Action::guarded(this, &FValidasiKehadiranVote::resetDefault));
    connect(close, &QPushButton::clicked, this, &FValidasiKehadiranVote::close);
}

void FValidasiKehadiranVote::activate()
{
    reset();
}

void FValidasiKehadiranVote::reset()
{
    m_rollShown = false;   // the filters' reset below shows no roll
    m_sector->setCurrentIndex(0);
    m_name->clear();
    m_statusFilter->setCurrentIndex(0);
    m_status->setCurrentIndex(0);
    // The find and status inputs stay disabled until a transfer brings members.
    for (QWidget *input : {static_cast<QWidget *>(m_sector), static_cast<QWidget *>(m_name),
                           static_cast<QWidget *>(m_statusFilter), static_cast<QWidget *>(m_status)})
        setInputEnabled(input, false);
    m_member->setText(kNoMember);
    m_chosen.clear();
    for (QPushButton *b : {m_update, m_lock, m_resetDefault})
        b->setEnabled(false);
    m_gauge->hide();
    for (QLabel *counter : m_counters)
        counter->setText(people(0));
    // Empties the grid; the staging is cleared too, so a later lock needs a new transfer.
    m_rows.clear();
    m_staging = {};
}

// The progress callback sizes the gauge to the total on each call, so it shows n of total while
// the transfer runs.
void FValidasiKehadiranVote::transfer()
{
    m_panel->setText(QStringLiteral("Status : Pemilihan Baru"));
    Election::Transferred done;
    try {
        done = Election::transfer(m_dm, [this](int n, int total) {
            m_gauge->setRange(0, total);
            m_gauge->setValue(n);
            m_gauge->show();
        });
    } catch (const Refusal &) {
        throw;
    } catch (const DbError &error) {
        // One transaction: the scratch roll is as it was.
        m_gauge->hide();
        MessageBox::error(QStringLiteral("Transfer Data Majelis Gagal!"), error.text());
        return;
    }
    m_gauge->hide();
    // With no members nothing is shown and the inputs stay disabled, as after reset.
    if (done.members == 0)
        return;
    m_staging = done.staging;
    // The flag is off while the three find inputs are reset, so their change signals run no query.
    // It is then turned on and a single filter() shows the whole roll.
    m_rollShown = false;
    m_sector->setCurrentIndex(0);
    m_name->clear();
    m_statusFilter->setCurrentIndex(0);
    m_rollShown = true;
    filter();
    MessageBox::information(QStringLiteral("Data Majelis berhasil di transfer"));
    for (QWidget *input : {static_cast<QWidget *>(m_sector), static_cast<QWidget *>(m_name),
                           static_cast<QWidget *>(m_statusFilter)})
        setInputEnabled(input, true);
    m_lock->setEnabled(true);
    m_resetDefault->setEnabled(true);
    showCounters();
}

// Builds the roll criteria: the sector index (0 for all), the status letter or an empty string for
// index 0, and the typed name. An item starting with "Y" sends "Y".
void FValidasiKehadiranVote::filter()
{
    if (!m_rollShown)
        return;
    Election::showRoll(m_rows, {m_sector->currentIndex(),
                                m_statusFilter->currentIndex() > 0 ? m_statusFilter->currentText().left(1) : QString(),
                                m_name->text()});
}

void FValidasiKehadiranVote::rowChosen()
{
    // A double click on no current row changes nothing.
    if (m_rows.eof())
        return;
    m_chosen = m_rows.str(QStringLiteral("nimp"));
    // For example, pnt_dkn "Pnt" and a name give "Pnt.NAME", the same shape as kNoMember.
    m_member->setText(m_rows.str(QStringLiteral("pnt_dkn")) + QLatin1Char('.') + m_rows.str(QStringLiteral("nama_gabung")));
    const QString status = m_rows.str(QStringLiteral("status"));
    // Selects the item whose first letter equals the row's status; if none matches, the previous
    // selection stays.
    for (int i = 0; i < m_status->count(); ++i)
        if (m_status->itemText(i).left(1) == status)
            m_status->setCurrentIndex(i);
    setInputEnabled(m_status, true);
    m_update->setEnabled(true);
}

void FValidasiKehadiranVote::update()
{
    // Writes the first letter of the chosen status for the nimp kept in m_chosen; update is only
    // enabled after a row was chosen.
    Election::setStatus(m_dm, m_chosen, m_status->currentText().left(1));
    afterChange();
}

void FValidasiKehadiranVote::resetDefault()
{
    if (!MessageBox::confirm(QStringLiteral("Apakah anda yakin mau RESET DEFAULT ?")))
        return;
    // Runs only after the operator confirms; afterChange then re-queries and recounts.
    Election::resetDefault(m_dm);
    afterChange();
}

// Re-queries the grid with the current filters, drops the chosen member, disables editing until
// the next double click and recounts.
void FValidasiKehadiranVote::afterChange()
{
    filter();
    m_member->setText(kNoMember);
    m_chosen.clear();
    setInputEnabled(m_status, false);
    m_update->setEnabled(false);
    showCounters();
}

void FValidasiKehadiranVote::showCounters()
{
    const Election::Counters c = Election::counters(m_dm);
    // Same order as kCounters; the last two values come from the Counters methods voters() and
    // candidates().
    const QList<int> values = {c.total, c.present, c.absent, c.twoTerms, c.voters(), c.candidates()};
    for (int i = 0; i < m_counters.size(); ++i)
        m_counters[i]->setText(people(values[i]));
}

// Needs a staging from a successful transfer; the lock button is only enabled after one.
void FValidasiKehadiranVote::lockRoll()
{
    if (!MessageBox::confirm(QStringLiteral("Apakah anda yakin mau kunci (Locked) Data Absensi Kehadiran ini ?")))
        return;
    // Stays 0 unless Election::lock returns.
    qint64 number = 0;
    try {
        number = Election::lock(m_dm, m_staging);
    } catch (const Refusal &) {
        throw;
    } catch (const DbError &error) {
        // One transaction: no election was opened.
        MessageBox::error(QStringLiteral("Kunci Data Absensi Kehadiran Voting GAGAl !"), error.text());
        return;
    }
    // On success the number is shown, then reset clears the roll, the staging and the counters.
    MessageBox::information(QStringLiteral("Data Absensi Kehadiran No.Voting : %1 sudah di kunci (Locked). Data tidak "
                                           "dapat diubah. SELAMAT PEMILIHAN PHMJ. TUHAN YESUS MEMBERKATI")
                                .arg(number));
    reset();
}
