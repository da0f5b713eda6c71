#pragma once

#include "gui/SearchWindow.h"

// Ibadah >> Ibadah Sektor >> Pencarian: the sector services by date or by sector; deletes
// a record, previews its printout, and opens it in the sector window (a realised record
// only after its coordinator's PIN).
class FCariIbadahSektor : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariIbadahSektor(QWidget *parent = nullptr);
};
