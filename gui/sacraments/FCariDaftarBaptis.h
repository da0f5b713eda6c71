#pragma once

#include "gui/SearchWindow.h"

// The baptism requests, by the child's name or by church status.
class FCariDaftarBaptis : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariDaftarBaptis(QWidget *parent = nullptr);
};
