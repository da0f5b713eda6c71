#pragma once

#include "gui/FormWindow.h"

class Query;

// Ibadah >> Ibadah Minggu: one Sunday service with its officiants, offerings, duty members
// and the two validations.
class FIbadahMinggu : public FormWindow
{
    Q_OBJECT
public:
    explicit FIbadahMinggu(QWidget *parent = nullptr);

    // A row of "select * from ibadah_minggu" (the search window's), loaded for editing:
    // its stored duty lines staged again.
    void loadRecord(const Query &row);
};
