#pragma once

#include "gui/PickDialog.h"
#include "gui/SearchWindow.h"

class QLineEdit;

// File >> Warga Jemaat >> Pencarian: finds a family by the head's name (or, through the
// member picker, by a member's name) or by sector, hands it to the register window,
// or deletes it with its members.
class FCariWargaJemaat : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariWargaJemaat(QWidget *parent = nullptr);

    QLineEdit *filterText() const { return m_filter; }
    // What "..." asks of the member picker: any living member; "Pilih" names the family.
    PickMode memberSearch();

private:
    void pickMember();
    void memberPicked(const Query &row);

    QLineEdit *m_filter;
};
