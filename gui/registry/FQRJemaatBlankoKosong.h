#pragma once

#include "gui/reports/ReportForm.h"

// "Form Pendaftaran Warga Jemaat": one empty registration form to fill in by hand.
class FQRJemaatBlankoKosong : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRJemaatBlankoKosong(QWidget *parent = nullptr);
};
