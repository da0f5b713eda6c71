#pragma once

#include "gui/SearchWindow.h"

// The marriage requests, by the groom's name or by his church status.
class FCariDaftarNikah : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariDaftarNikah(QWidget *parent = nullptr);
};
