#pragma once

#include "core/worship/Services.h"
#include "gui/FieldMap.h"
#include "gui/FormWindow.h"
#include "gui/StagedEntry.h"

class DutyPanel;
class LinesPanel;
class QHBoxLayout;
class QLineEdit;

// What makes one service record's window besides its own inputs.
struct ServiceSetup
{
    const Services::Kind *kind = nullptr;
    QString name;              // object name
    QString caption;
    // "Reset Form" on a new record keeps its staged lines (Sunday); false: every reset
    // empties them (PELKAT).
    bool keepNewLines = true;
};

// The skeleton of the service record windows: the record's code ("[Auto]" until the first
// save), its inputs by column (FieldMap), the staged duty lines when the kind has them,
// and the save, reset and load every service record shares. A window adds its inputs and
// layout, its own reset steps and what its record needs beyond its inputs.
class ServiceForm : public FormWindow
{
    Q_OBJECT
public:
    ServiceForm(ServiceSetup setup, QWidget *parent = nullptr);

    // A row of "select * from <table>" (the search window's): shown for editing, its stored
    // lines staged again.
    void loadRecord(const Query &row);
    void resetForm();
    QString code() const;

protected:
    void activate() override;

    FieldMap &fields() { return m_fields; }
    QLineEdit *codeField() const { return m_code; }
    // The duty lines' panel (Sunday, holiday); made once, placed by the window.
    DutyPanel *dutyPanel(int slotCount, bool removeByDoubleClick = true);
    // The panel of the staged lines of a kind that has them; placed by the window.
    void setLinesPanel(LinesPanel *panel) { m_lines = panel; }

    // The window's own reset steps, after the code's.
    virtual void resetFields() = 0;
    // After the inputs showed a loaded row: what they cannot show by column alone.
    virtual void recordShown(const Query &row) { Q_UNUSED(row); }
    // The record as the inputs hold it; a window adds what is not an input's column.
    virtual void completeRecord(Services::Record &record) const { Q_UNUSED(record); }

    void save();
    // "Simpan", "Cari" (opens the search window `searchWindow`), "Reset Form", "Close".
    QHBoxLayout *recordButtons(const QString &searchWindow);

private:
    void setCode(const QString &code);

    ServiceSetup m_setup;
    FieldMap m_fields;
    QLineEdit *m_code;
    DutyPanel *m_duty = nullptr;
    LinesPanel *m_lines = nullptr;
    StagedEntry m_staged;
};
