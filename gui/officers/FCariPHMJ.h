#pragma once

#include "gui/SearchWindow.h"

// Master >> PHMJ >> Pencarian: the executive rows whose council member is in the register,
// by the member's name or by status; a double click hands the row to the entry window.
class FCariPHMJ : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariPHMJ(QWidget *parent = nullptr);
};
