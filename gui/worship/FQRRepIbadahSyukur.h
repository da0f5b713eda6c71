#pragma once

#include "gui/worship/HouseServicePrintout.h"

// "IBADAH PENGUCAPAN SYUKUR": a thanksgiving service as stored, with its occasion and the
// host's kind, signed by the council member on duty.
class FQRRepIbadahSyukur : public HouseServicePrintout
{
    Q_OBJECT
public:
    explicit FQRRepIbadahSyukur(QWidget *parent = nullptr);
};
