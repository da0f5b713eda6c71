#pragma once

#include "core/registry/Register.h"
#include "gui/reports/ReportForm.h"

// "Kartu Keluarga Jemaat": the family block once, then the members (the detail window's
// list, as it is).
class FQRJemaat : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRJemaat(QWidget *parent = nullptr);

    // the family block: the detail window's fields
    void setFamily(const Register::Family &family);
};
