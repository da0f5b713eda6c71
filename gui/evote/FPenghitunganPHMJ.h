#pragma once

#include "core/Query.h"
#include "gui/evote/ElectionWindow.h"

class QLabel;
class QPushButton;
class QueryGrid;

// E-Vote >> PHMJ >> Penghitungan Suara: counts the open election's ballots for the office
// being voted when the window opened, submits the result row the operator selects (ties are
// the operator's to break), and closes the election. Every second it checks that an office
// is shown.
class FPenghitunganPHMJ : public ElectionWindow
{
    Q_OBJECT
public:
    explicit FPenghitunganPHMJ(DataModule &dm, QWidget *parent = nullptr);
    FPenghitunganPHMJ();

protected:
    void activate() override;
    void poll() override;

private:
    void count();
    void submit();
    void closeElection();

    QLabel *m_office;
    QueryGrid *m_grid;
    QList<QPushButton *> m_actions;   // Hitung!, Submit, Tutup E-Voting
    Query m_result;   // Q5: the grid
    bool m_counted = false;
};
