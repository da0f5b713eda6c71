#pragma once

#include "gui/sacraments/RequestForm.h"

// The wedding request form: the groom and the bride side by side.
class FQRDaftarNikah : public RequestForm
{
    Q_OBJECT
public:
    explicit FQRDaftarNikah(QWidget *parent = nullptr);
};
