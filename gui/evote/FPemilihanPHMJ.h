#pragma once

#include "core/Query.h"
#include "gui/evote/ElectionWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QueryGrid;

// E-Vote >> PHMJ >> Pemungutan Suara: a voting booth. It shows the office being voted and
// the open election's candidates; each confirmed "Pilih" is one anonymous ballot, checked
// against the office and the roll when it is cast. The office is polled every 20 s.
class FPemilihanPHMJ : public ElectionWindow
{
    Q_OBJECT
public:
    explicit FPemilihanPHMJ(DataModule &dm, QWidget *parent = nullptr);
    FPemilihanPHMJ();

protected:
    void activate() override;
    void poll() override;

private:
    void search();
    void choose();

    QLabel *m_office;
    QLineEdit *m_name;
    QueryGrid *m_grid;
    QPushButton *m_choose;
    Query m_candidates;   // Q5: the grid
};
