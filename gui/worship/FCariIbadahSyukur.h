#pragma once

#include "gui/SearchWindow.h"

// Ibadah >> Ibadah Syukur >> Pencarian: the thanksgiving services by date, sector or
// occasion; deletes a record, previews its printout, and opens it in the thanksgiving
// window (always at once: no PIN guards it).
class FCariIbadahSyukur : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariIbadahSyukur(QWidget *parent = nullptr);
};
