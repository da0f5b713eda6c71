/*
 * Provides windows that run a database backup or restore job while the window stays responsive.
 * `BackupJobWindow` builds the shared parts: path rows, a busy bar with a status line, and the run
 * and Close buttons. Its `runJob` creates a `Backup::Job`, disables the busy buttons and routes
 * the job's stage text to the status line; when the job finishes, it restores the window and calls
 * `done`, unless Close stopped the job. `FBackupDB` checks a target path, which starts as grey
 * placeholder text, before running a backup. `FRestoreDB` checks the file, a typed confirmation
 * word, an administrator account on shared servers and `Backup::restoreRefusal` before running a
 * restore with a safety copy.
 */
#include "gui/shell/FBackupDB.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used by both the save and open dialogs, so only `.sql` files are offered.
const QString kSqlFilter = QStringLiteral("sql (*.sql)");

// On the private server no other workstation changes the data during the dump, so the
// live tables must hold what the dump holds; on a shared one they may have moved on.
bool onPrivateServer() { return !Config::current().database().usesSharedServer(); }

}

BackupJobWindow::BackupJobWindow(QWidget *parent) : FormWindow(parent) {}

// Creates the bar and the label that `runJob` uses, so every subclass must call this before any
// job can start.
QWidget *BackupJobWindow::progressRow()
{
    auto *row = new QWidget;
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setRange(0, 0);   // busy: the tools tell no percentage
    m_progress->setTextVisible(false);
    m_progress->setVisible(false);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("Hasil"));
    m_status->setWordWrap(true);
    // Selectable so that the result or error text can be copied out.
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    return row;
}

// The browse button joins the busy buttons, so no file can be chosen while a job runs.
BackupJobWindow::PathRow BackupJobWindow::pathRow(const QString &name, const std::function<void()> &choose)
{
    PathRow row;
    row.field = new QLineEdit;   // typed, or chosen with "..."
    row.field->setObjectName(name);
    row.field->setMinimumWidth(360);
    row.browse = button(QStringLiteral("..."));
    connect(row.browse, &QPushButton::clicked, this, choose);
    row.layout = new QHBoxLayout;
    row.layout->addWidget(row.field, 1);
    row.layout->addWidget(row.browse);
    m_busyButtons << row.browse;
    return row;
}

// Sets the window's top-level layout, so it is called once, after the group has been filled.
void BackupJobWindow::frame(QWidget *group, const QString &runCaption, const std::function<void()> &run)
{
    auto *start = button(runCaption);
    connect(start, &QPushButton::clicked, this, Action::guarded(run));
    auto *close = button(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The run button joins the busy buttons, so a second job cannot start over a running one.
    m_busyButtons << start;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

QString BackupJobWindow::resultText() const { return m_status->text(); }

void BackupJobWindow::showResult(const QString &text) { m_status->setText(text); }

void BackupJobWindow::runJob(const std::function<void(Backup::Job &)> &start,
                             const std::function<void(const Backup::Outcome &)> &done)
{
    // The job is a child of this window; `m_job` is a `QPointer`, so it becomes null once the job
    // is deleted.
    auto *job = new Backup::Job(DM().settings(), onPrivateServer(), this);
    m_job = job;
    // Reset for each job, so a Close during an earlier job does not suppress this job's result.
    m_stopping = false;
    for (QPushButton *b : m_busyButtons)
        b->setEnabled(false);
    m_progress->setVisible(true);
    connect(job, &Backup::Job::stage, m_status, &QLabel::setText);
    connect(job, &Backup::Job::finished, this, [this, job, done](const Backup::Outcome &outcome) {
        // Deleted later rather than now, because this handler runs inside the job's own signal.
        job->deleteLater();
        m_progress->setVisible(false);
        for (QPushButton *b : m_busyButtons)
            b->setEnabled(true);
        // Cleared before `done`, so whatever `done` shows with `showResult` is the final text.
        m_status->clear();
        // After a Close, the outcome is dropped: no result text and no message box for a window
        // that is closing.
        if (!m_stopping)
            done(outcome);
    });
    // Started only after the connections are made, so no stage text or `finished` signal is
    // missed.
    start(*job);
}

void BackupJobWindow::reject()
{
    // Closing stops the tool; what it left is cleaned up as after any failure.
    if (isRunning()) {
        // Set before `cancel`, so the `finished` handler skips `done` whenever it arrives.
        m_stopping = true;
        m_job->cancel();
    }
    FormWindow::reject();
}

FBackupDB::FBackupDB(QWidget *parent) : BackupJobWindow(parent)
{
    setObjectName(QStringLiteral("FBackupDB"));
    setWindowTitle(QStringLiteral("Backup Database"));

    const PathRow location = pathRow(QStringLiteral("LokasiBackup"), [this] { choose(); });
    m_location = location.field;
    // Watched so that the grey placeholder text can be cleared on the field's first focus.
    m_location->installEventFilter(this);

    auto *group = new QGroupBox(QStringLiteral(" Backup "));
    auto *inGroup = new QVBoxLayout(group);
    inGroup->addLayout(location.layout);
    inGroup->addWidget(progressRow());
    frame(group, QStringLiteral("Backup"), [this] { backup(); });
    reset();
}

// Every showing starts from the placeholder with no result text left over.
void FBackupDB::activate()
{
    reset();
    showResult({});
}

void FBackupDB::reset()
{
    // The placeholder is the field's own text, in grey, until the field gets the focus.
    m_location->setText(kPlaceholder);
    // The grey colour marks the text as a placeholder; `eventFilter` and `choose` clear the style
    // once a real path is in the field.
    m_location->setStyleSheet(QStringLiteral("color: grey"));
}

bool FBackupDB::eventFilter(QObject *watched, QEvent *event)
{
    // Clears only while the text is still the placeholder, so a typed or chosen path survives
    // later focus changes.
    if (watched == m_location && event->type() == QEvent::FocusIn && m_location->text() == kPlaceholder) {
        m_location->clear();
        m_location->setStyleSheet({});
    }
    return BackupJobWindow::eventFilter(watched, event);
}

void FBackupDB::choose()
{
    // `ddMMyy` gives six digits, so the proposed name is "BackupTarvik", six digits, then ".sql".
    const QString name = QStringLiteral("BackupTarvik") + Clock::today().toString(QStringLiteral("ddMMyy")) + QStringLiteral(".sql");
    const QString path = FileDialog::saveFileName(this, QStringLiteral("Backup Database"), QDir::home().filePath(name), kSqlFilter);
    // A cancelled dialog leaves the field exactly as it was.
    if (path.isEmpty())
        return;
    m_location->setStyleSheet({});
    m_location->setText(path);
}

void FBackupDB::backup()
{
    // Trimmed so that stray spaces around a typed path neither fail the checks nor end up in the
    // file name.
    QString target = m_location->text().trimmed();
    // A chosen folder gets the proposed name inside it.
    if (!target.isEmpty() && QFileInfo(target).isDir())
        target = QDir(target).filePath(QStringLiteral("BackupTarvik") + Clock::today().toString(QStringLiteral("ddMMyy"))
                                       + QStringLiteral(".sql"));
    // Rejects an empty field, the untouched placeholder, and any path whose folder does not exist;
    // for example, "/missing/dir/x.sql" fails because "/missing/dir" is not a folder.
    if (target.isEmpty() || target == kPlaceholder || !QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
        MessageBox::error(QStringLiteral("Direktori Lokasi Backup tidak ditemukan"));
        reset();
        return;
    }
    // `target` is captured by value, since the job starts after `backup` returns.
    runJob([target](Backup::Job &job) { job.backup(target, true); },
           [this](const Backup::Outcome &outcome) {
               // The field goes back to the placeholder on success and on failure alike.
               reset();
               if (outcome.ok) {
                   showResult(outcome.verifyText);
                   MessageBox::information(QStringLiteral("Database Berhasil di backup"));
               } else {
                   showResult(outcome.error);
                   MessageBox::error(QStringLiteral("Backup Database Gagal"), outcome.error);
               }
           });
}

FRestoreDB::FRestoreDB(QWidget *parent) : BackupJobWindow(parent)
{
    setObjectName(QStringLiteral("FRestoreDB"));
    setWindowTitle(QStringLiteral("Restore Database"));

    const PathRow file = pathRow(QStringLiteral("FileBackup"), [this] { choose(); });
    m_file = file.field;
    m_confirm = new QLineEdit;
    m_confirm->setObjectName(QStringLiteral("Konfirmasi"));

    auto *group = new QGroupBox(QStringLiteral(" Restore "));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("File Backup"), file.layout);
    auto *warning = new QLabel(QStringLiteral("Seluruh isi database diganti dengan isi file backup. Keadaan sekarang "
                                              "disimpan dulu sebagai backup."));
    warning->setWordWrap(true);
    form->addRow(warning);
    // The label shows the exact word that `restore` compares against, case and all.
    form->addRow(QStringLiteral("Ketik %1").arg(kConfirmWord), m_confirm);

    // A shared server's everyday account may not drop tables: an administrator's, asked now.
    m_adminGroup = new QGroupBox(QStringLiteral(" Akun Administrator Server "));
    m_adminUser = new QLineEdit;
    m_adminUser->setObjectName(QStringLiteral("AdminUser"));
    m_adminPassword = new QLineEdit;
    m_adminPassword->setObjectName(QStringLiteral("AdminPassword"));
    m_adminPassword->setEchoMode(QLineEdit::Password);
    auto *admin = new QFormLayout(m_adminGroup);
    admin->addRow(QStringLiteral("User"), m_adminUser);
    admin->addRow(QStringLiteral("Password"), m_adminPassword);

    auto *inGroup = new QVBoxLayout(group);
    inGroup->addLayout(form);
    inGroup->addWidget(m_adminGroup);
    inGroup->addWidget(progressRow());
    frame(group, QStringLiteral("Restore"), [this] { restore(); });
}

void FRestoreDB::activate()
{
    m_file->clear();
    m_confirm->clear();
    m_adminUser->clear();
    m_adminPassword->clear();
    // The administrator fields are asked for only when the database is on a shared server.
    m_adminGroup->setVisible(!onPrivateServer());
    showResult({});
}

void FRestoreDB::choose()
{
    const QString path = FileDialog::openFileName(this, QStringLiteral("Restore Database"), kSqlFilter);
    if (!path.isEmpty())
        m_file->setText(path);
}

void FRestoreDB::restore()
{
    // Not trimmed, unlike the backup target, so the path must match an existing file exactly.
    const QString dump = m_file->text();
    if (dump.isEmpty() || !QFileInfo(dump).isFile()) {
        MessageBox::error(QStringLiteral("File backup tidak ditemukan"));
        return;
    }
    if (m_confirm->text() != kConfirmWord) {
        MessageBox::error(QStringLiteral("Ketik %1 untuk melanjutkan restore.").arg(kConfirmWord));
        return;
    }
    // A copy of the connection settings; on the private server it is used unchanged, with the
    // everyday account.
    DbSettings admin = DM().settings();
    if (!onPrivateServer()) {
        if (m_adminUser->text().trimmed().isEmpty()) {
            MessageBox::error(QStringLiteral("Isi akun administrator server database."));
            return;
        }
        admin.user = m_adminUser->text().trimmed();
        // The password is taken as typed, without trimming, since spaces may be part of it.
        admin.password = m_adminPassword->text();
    }
    // A non-empty text means the restore is refused; it is shown as is and nothing runs.
    const QString refusal = Backup::restoreRefusal(DM());
    if (!refusal.isEmpty()) {
        MessageBox::error(refusal);
        return;
    }
    // Cleared before the job starts, so each restore needs the word typed again and the password
    // does not stay in the field.
    m_confirm->clear();
    m_adminPassword->clear();
    // Fetched here and captured by the job; on success, the outcome's `safetyCopy` is shown as
    // where the previous state was saved.
    const QString safety = Backup::safetyCopyPath();
    runJob([dump, safety, admin](Backup::Job &job) { job.restore(dump, safety, admin); },
           [this](const Backup::Outcome &outcome) {
               if (outcome.ok) {
                   showResult(QStringLiteral("Keadaan sebelumnya: %1").arg(outcome.safetyCopy));
                   MessageBox::information(QStringLiteral("Database berhasil di-restore"));
               } else {
                   showResult(outcome.error);
                   MessageBox::error(QStringLiteral("Restore Database Gagal"), outcome.error);
               }
           });
}
