#pragma once

#include "core/Query.h"
#include "gui/worship/LinesPanel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QueryGrid;

// " Majelis Bertugas ": the council members on duty at a service, one per slot (P1 ...).
// A member is picked, put into the chosen slot with "Add" (a slot taken already gets the
// new member), and, where the kind allows, taken out again with a double click on the
// list (a hint under the list says so). The lines are staged
// on the connection (Services) until the record is saved; the list shows them as entered,
// or by slot once one was removed, which is also the order they are saved in.
class DutyPanel : public LinesPanel
{
    Q_OBJECT
public:
    DutyPanel(const Services::Kind &kind, int slotCount, bool removeByDoubleClick, QWidget *parent = nullptr);

    // The slot back to P1, no member chosen; the staged lines stay.
    void reset() override;
    // The list as entered again, read again.
    void showStaged() override { showLines(Services::LineOrder::Entered); }
    void showLines(Services::LineOrder order);
    Services::LineOrder order() const override { return m_order; }

private:
    void pickMember();
    void addMember();
    void removeChosen();

    const Services::Kind &m_kind;
    QComboBox *m_slot;
    QLineEdit *m_nimp;
    QLabel *m_name;
    QueryGrid *m_grid;
    Query m_lines;
    Services::LineOrder m_order = Services::LineOrder::Entered;
};
