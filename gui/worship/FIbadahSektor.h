#pragma once

#include "gui/worship/HouseServiceForm.h"

// Ibadah >> Ibadah Sektor: one house service of a service sector, with its host, officiants,
// offerings and the sector coordinator who confirmed the money handed over.
class FIbadahSektor : public HouseServiceForm
{
    Q_OBJECT
public:
    explicit FIbadahSektor(QWidget *parent = nullptr);
};
