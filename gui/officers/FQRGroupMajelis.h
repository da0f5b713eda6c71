#pragma once

#include "gui/reports/ReportForm.h"

// "PEMBAGIAN KELOMPOK PELAYANAN MAJELIS": the council members group by group, opened by
// FPrintGroupMajelis.
class FQRGroupMajelis : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRGroupMajelis(QWidget *parent = nullptr);

    static inline const QString kSubtitle = QStringLiteral("subtitle");   // what is printed, set per preview
};
