/*
 * Runs restaging under a busy cursor and status text, and after a refused save takes on what the
 * current connection holds. takeWhatIsStaged compares the stored serial with the connection's to
 * tell whether a reconnect happened.
 */
#include "gui/StagedEntry.h"

#include "core/DataModule.h"

#include <QApplication>
#include <QLabel>

void StagedEntry::restage(const std::function<StagedLines::Staging()> &stage, QLabel *status)
{
    if (status)
        status->setText(QStringLiteral("Update Data...Mohon Menunggu"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto done = [status] {
        QApplication::restoreOverrideCursor();
        if (status)
            status->clear();
    };
    // Cursor and label are restored on both paths; if stage throws, m_staging keeps its previous
    // value.
    try {
        m_staging = stage();
    } catch (...) {
        done();
        throw;
    }
    done();
}

void StagedEntry::takeWhatIsStaged(const std::function<void()> &showStaged)
{
    if (m_staging.serial == DM().connectionSerial())
        return;
    m_staging = StagedLines::stagedNow(DM(), m_lines);
    showStaged();
}
