#pragma once

#include "gui/SearchWindow.h"

// Ibadah >> Ibadah Minggu >> Pencarian: the Sunday services by date or by time and venue;
// deletes a record with its duty lines, previews its printout, and opens it in the Sunday
// window (a realised record only after its P1 validator's PIN).
class FCariIbadahMinggu : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariIbadahMinggu(QWidget *parent = nullptr);
};
