#pragma once

#include "gui/SearchWindow.h"

// File >> Pembayaran MPUK >> Pencarian: receipt lines by receipt number, by payment date,
// or by period and member name. A double click opens the receipt in the payment window;
// "Hapus" deletes the whole receipt.
class FCariMPAG : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariMPAG(QWidget *parent = nullptr);
};
