#pragma once

#include "gui/worship/HouseServicePrintout.h"

// "IBADAH SEKTOR PELAYANAN": a sector service as stored, signed by its sector coordinator.
class FQRRepIbadahSektor : public HouseServicePrintout
{
    Q_OBJECT
public:
    explicit FQRRepIbadahSektor(QWidget *parent = nullptr);
};
