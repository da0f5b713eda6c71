#pragma once

#include "gui/reports/ReportForm.h"

// "KEMUNGKINAN DATA GANDA": pairs of living members who may be one person registered
// twice, one line a pair, opened by FRepDataGanda.
class FQRDataGanda : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRDataGanda(QWidget *parent = nullptr);
};
