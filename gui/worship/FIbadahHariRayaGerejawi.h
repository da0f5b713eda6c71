#pragma once

#include "gui/worship/ChurchServiceForm.h"

// Ibadah >> Ibadah Hari Raya Gerejawi/Ibadah Khusus: one service of a church holiday or
// special day, laid out as the Sunday service, with the holiday in place of the sermon
// theme, thirty duty slots and no other bags.
class FIbadahHariRayaGerejawi : public ChurchServiceForm
{
    Q_OBJECT
public:
    explicit FIbadahHariRayaGerejawi(QWidget *parent = nullptr);

};
