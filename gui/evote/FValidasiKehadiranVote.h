#pragma once

#include "core/Query.h"
#include "core/StagedLines.h"
#include "gui/evote/ElectionWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QueryGrid;

// E-Vote >> PHMJ >> Validasi Kehadiran: the attendance roll of the election meeting. The
// council is transferred into this workstation's scratch roll, each member marked present,
// absent or served two terms, and the roll locked under a new election number, which opens
// the election.
class FValidasiKehadiranVote : public ElectionWindow
{
    Q_OBJECT
public:
    explicit FValidasiKehadiranVote(DataModule &dm, QWidget *parent = nullptr);
    FValidasiKehadiranVote();

protected:
    void activate() override;

private:
    void reset();
    void transfer();
    void filter();
    void rowChosen();
    void update();
    void resetDefault();
    void afterChange();
    void showCounters();
    void lockRoll();

    QPushButton *m_transfer;
    QProgressBar *m_gauge;
    QPushButton *m_lock;
    QComboBox *m_sector;
    QLineEdit *m_name;
    QComboBox *m_statusFilter;
    QueryGrid *m_grid;
    QLabel *m_member;
    QComboBox *m_status;
    QPushButton *m_update;
    QPushButton *m_resetDefault;
    QList<QLabel *> m_counters;
    QLabel *m_panel;
    Query m_rows;   // QVote: the grid
    StagedLines::Staging m_staging;
    QString m_chosen;   // nimp of the row double-clicked
    bool m_rollShown = false;
};
