#pragma once

#include "gui/SearchWindow.h"

// The catechism and confirmation requests, by the candidate's name or by church status.
class FCariKatekisasi : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariKatekisasi(QWidget *parent = nullptr);
};
