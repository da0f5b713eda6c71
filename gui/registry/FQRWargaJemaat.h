#pragma once

#include "gui/reports/ReportForm.h"

// "LAPORAN WARGA JEMAAT" grouped by family: each family's number, head, registration day
// and address, then its members. Opened by FRepWargaJemaat.
class FQRWargaJemaat : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRWargaJemaat(QWidget *parent = nullptr);

    static inline const QString kFilter = QStringLiteral("wargajemaat.filter");   // the filter line
};

// "LAPORAN WARGA JEMAAT" as one list, the family number first. Opened by the member
// reports per sector, PELKAT group, blood group and status.
class FQRWargaJemaat2 : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRWargaJemaat2(QWidget *parent = nullptr);

    static inline const QString kFilter = FQRWargaJemaat::kFilter;
};
