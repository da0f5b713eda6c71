#pragma once

#include "core/shell/Backup.h"
#include "gui/FormWindow.h"

#include <QPointer>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The window part of a backup job: runs it with the window responsive, a busy bar and the
// stage or result beside it, and keeps the window from closing under it (Close stops it).
class BackupJobWindow : public FormWindow
{
    Q_OBJECT
public:
    explicit BackupJobWindow(QWidget *parent = nullptr);
    bool isRunning() const { return m_job && m_job->isRunning(); }
    QString resultText() const;

public slots:
    void reject() override;

protected:
    // Starts `start` on a new job for the connection in use; `done` gets its outcome.
    void runJob(const std::function<void(Backup::Job &)> &start, const std::function<void(const Backup::Outcome &)> &done);
    QWidget *progressRow();
    struct PathRow
    {
        QLineEdit *field;     // read-only: the path comes from the file dialog
        QPushButton *browse;  // "...", calls `choose`
        QHBoxLayout *layout;
    };
    PathRow pathRow(const QString &name, const std::function<void()> &choose);
    // The window: `group` above, the button `runCaption` (calling `run`) and "Close" below.
    void frame(QWidget *group, const QString &runCaption, const std::function<void()> &run);
    void showResult(const QString &text);
    // Buttons that may not be pressed while a job runs.
    QList<QPushButton *> m_busyButtons;

private:
    QPointer<Backup::Job> m_job;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    bool m_stopping = false;
};

// "Tools >> Backup Database": a dump of the database in use, proven by loading it back.
class FBackupDB : public BackupJobWindow
{
    Q_OBJECT
public:
    explicit FBackupDB(QWidget *parent = nullptr);

    static inline const QString kPlaceholder = QStringLiteral("Lokasi Backup");

protected:
    void activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reset();
    void choose();
    void backup();

    QLineEdit *m_location = nullptr;
};

// "Tools >> Restore Database": puts a backup in place of the database in use, after a
// typed confirmation and a backup of what it replaces.
class FRestoreDB : public BackupJobWindow
{
    Q_OBJECT
public:
    explicit FRestoreDB(QWidget *parent = nullptr);

    static inline const QString kConfirmWord = QStringLiteral("PULIHKAN");

protected:
    void activate() override;

private:
    void choose();
    void restore();

    QLineEdit *m_file = nullptr;
    QLineEdit *m_confirm = nullptr;
    QWidget *m_adminGroup = nullptr;
    QLineEdit *m_adminUser = nullptr;
    QLineEdit *m_adminPassword = nullptr;
};
