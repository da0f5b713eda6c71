#pragma once

#include "gui/SearchWindow.h"

// Master >> Majelis >> Pencarian: the council rows whose member is in the register, by the
// member's name or by office; a double click hands the row to the entry window.
class FCariMajelis : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariMajelis(QWidget *parent = nullptr);
};
