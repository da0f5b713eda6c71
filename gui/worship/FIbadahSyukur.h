#pragma once

#include "gui/worship/HouseServiceForm.h"

// Ibadah >> Ibadah Syukur: one thanksgiving service held for a household (a birthday, a new
// house ...), with its occasion, officiants, offerings and the council member on duty who
// confirmed the money handed over.
class FIbadahSyukur : public HouseServiceForm
{
    Q_OBJECT
public:
    explicit FIbadahSyukur(QWidget *parent = nullptr);
};
