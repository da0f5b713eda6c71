#pragma once

#include "gui/worship/ChurchServicePrintout.h"

// "IBADAH HARI RAYA GEREJAWI": a church-holiday service as stored, its holiday named, with
// its council members on duty by slot as text (P1, P10, P11 ... P2) and the names of the
// two validators.
class FQRRepIbadahHariRayaGerejawi : public ChurchServicePrintout
{
    Q_OBJECT
public:
    explicit FQRRepIbadahHariRayaGerejawi(QWidget *parent = nullptr);
};
