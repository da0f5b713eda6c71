#pragma once

#include "gui/SearchWindow.h"

// Ibadah >> Ibadah Pelkat >> Pencarian: one row per meeting of the PELKAT days, by date,
// group and region, or host; deletes the whole day of the chosen meeting, previews the
// meeting's printout, and opens its day in the PELKAT window (always at once: no PIN).
class FCariIbadahPelkat : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariIbadahPelkat(QWidget *parent = nullptr);
};
