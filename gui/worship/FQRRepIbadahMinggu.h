#pragma once

#include "gui/worship/ChurchServicePrintout.h"

// "IBADAH HARI MINGGU": a Sunday service as stored, with its council members on duty in
// the order they were entered and the names of the two validators.
class FQRRepIbadahMinggu : public ChurchServicePrintout
{
    Q_OBJECT
public:
    explicit FQRRepIbadahMinggu(QWidget *parent = nullptr);
};
