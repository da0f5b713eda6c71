#pragma once

#include "core/Query.h"
#include "gui/FormWindow.h"
#include "gui/PickDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QueryGrid;

// File >> Warga Jemaat >> Pencarian: finds a family by the head's name (or, through the
// member picker, by a member's name) or by sector, hands it to the register window,
// or deletes it with its members.
class FCariWargaJemaat : public FormWindow
{
    Q_OBJECT
public:
    explicit FCariWargaJemaat(QWidget *parent = nullptr);

    QLineEdit *filterText() const { return m_filter; }
    // What "..." asks of the member picker: any living member; "Pilih" names the family.
    PickMode memberSearch();

protected:
    void activate() override;

private:
    void resetWindow();
    void chooseNameMode();
    void chooseSectorMode();
    void search();
    void pickMember();
    void chooseFamily();
    void deleteFamily();
    void showAllFamilies();
    void memberPicked(const Query &row);

    QRadioButton *m_byName;
    QRadioButton *m_bySector;
    QLineEdit *m_filter;
    QPushButton *m_pick;
    QComboBox *m_sector;
    QueryGrid *m_grid;
    QLabel *m_modePanel;
    QLabel *m_countPanel;
    Query m_families;   // the grid
};
