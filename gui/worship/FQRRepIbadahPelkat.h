#pragma once

#include "gui/worship/HouseServicePrintout.h"

// "IBADAH PELAYANAN KATEGORIAL": one meeting of a PELKAT service day (a row of the PELKAT
// search: the day joined to the meeting line), with that meeting's offerings and the
// stored names of its liturgist and PKT officer, signed by the day's committee member.
class FQRRepIbadahPelkat : public HouseServicePrintout
{
    Q_OBJECT
public:
    explicit FQRRepIbadahPelkat(QWidget *parent = nullptr);
};
