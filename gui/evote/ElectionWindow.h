#pragma once

#include "gui/FormWindow.h"

#include <QTimer>

class DataModule;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// What the election windows share: their own connection (each booth may be a workstation of
// its own), the heading with the subtitle and, where the window works on the open election,
// "No.Validasi :" with its number, and a poll that re-reads what other workstations changed.
//
// A poll that fails (the server away, a statement refused) is skipped without a box: the
// next one tries again. With manual polls (tests) the timer never runs and tick() is the
// only poll, so nothing waits for one.
class ElectionWindow : public FormWindow
{
    Q_OBJECT
public:
    // One poll now, as the timer runs it.
    void tick();
    bool isPolling() const { return m_polling; }
    int pollInterval() const { return m_timer.interval(); }
    static void setManualPolls(bool manual);

    // A search field the user cannot type into (nothing to search), in the button-face
    // colour; or writable and white.
    static void setWritable(QLineEdit *field, bool writable);

protected:
    // `pollMs` 0: the window has no poll. `number`: it shows the open election's number.
    ElectionWindow(DataModule &dm, const QString &caption, const QString &heading, bool number, int pollMs,
                   QWidget *parent);

    // Below the heading.
    QVBoxLayout *body() const { return m_body; }
    // A row "caption value" added to the body; the value's font `larger` points larger, and
    // bold when larger at all.
    QLabel *addValueRow(const QString &caption, const QString &objectName, int larger);
    // Reads the open election and shows its number (nothing when none is open).
    qint64 readElection();
    void startPolling();
    void stopPolling();
    virtual void poll() {}

    void hideEvent(QHideEvent *event) override;

    DataModule &m_dm;
    qint64 m_election = 0;

private:
    QLabel *m_number = nullptr;
    QVBoxLayout *m_body;
    QTimer m_timer;
    bool m_polling = false;
    bool m_inPoll = false;
};
