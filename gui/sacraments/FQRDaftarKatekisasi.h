#pragma once

#include "gui/sacraments/RequestForm.h"

// The catechism and confirmation request form.
class FQRDaftarKatekisasi : public RequestForm
{
    Q_OBJECT
public:
    explicit FQRDaftarKatekisasi(QWidget *parent = nullptr);
};
