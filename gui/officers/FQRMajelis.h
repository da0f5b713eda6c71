#pragma once

#include "gui/reports/ReportForm.h"

// "LAPORAN MAJELIS JEMAAT": one line per council term with the member's data, and their
// number. Opened by the council report dialogs (FRepMajelis and its kinds).
class FQRMajelis : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRMajelis(QWidget *parent = nullptr);

    static inline const QString kFilter = QStringLiteral("majelis.filter");   // the filter line
};
