#pragma once

#include "core/Query.h"
#include "gui/FormWindow.h"

class QComboBox;
class QProgressBar;
class QueryGrid;

// "Tools >> Import Data From Excel To Database": family cards from a workbook (see
// FamilyImport), shown in the grid afterwards. "detail_kk" is offered but does nothing.
class FImportData : public FormWindow
{
    Q_OBJECT
public:
    explicit FImportData(QWidget *parent = nullptr);

private:
    void load();

    QComboBox *m_table;
    QProgressBar *m_progress;
    Query m_import;
    QueryGrid *m_grid;
};
