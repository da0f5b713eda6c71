#pragma once

#include "core/Query.h"
#include "gui/FieldMap.h"
#include "gui/worship/LinesPanel.h"

class HostPanel;
class OfficiantPanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QueryGrid;

// " Wilayah ": the meetings of a PELKAT service day, one per region, place and class, each
// with its host, preacher, liturgist, PKT officer, reading, attendance and offerings. "Add"
// stages the entry (a meeting staged already under its region, place and class is changed,
// after a warning), a double click copies a staged meeting back into the entry, "Hapus"
// takes the chosen one out; the totals under the list are those of the staged meetings,
// which the save stores with the day.
class MeetingPanel : public LinesPanel
{
    Q_OBJECT
public:
    // `group`: the day's PELKAT group, whose classes "Kelas" offers; `reading`: the day's
    // "Ayat Bacaan", kept between meetings and stored with each.
    MeetingPanel(QComboBox *group, QLineEdit *reading, QWidget *parent = nullptr);

    void reset() override;
    void showStaged() override;

    FieldMap &entry() { return m_entry; }

private:
    void showClasses();
    void pickMember(QLineEdit *number, QLineEdit *name, const QString &placeholder);
    void add();
    void copyChosen();
    void removeCurrent();

    QComboBox *m_group;
    FieldMap m_entry;
    QComboBox *m_region;
    QComboBox *m_place;
    QComboBox *m_class;
    HostPanel *m_host;
    OfficiantPanel *m_preacher;
    QueryGrid *m_grid;
    Query m_lines;
    QLabel *m_totalCollection;
    QLabel *m_totalThanks;
};
