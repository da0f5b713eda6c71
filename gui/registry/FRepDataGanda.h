#pragma once

#include "gui/FormWindow.h"

// "Kemungkinan Data Ganda": looks through the whole register for members who may be
// registered twice and previews them in FQRDataGanda.
class FRepDataGanda : public FormWindow
{
    Q_OBJECT
public:
    explicit FRepDataGanda(QWidget *parent = nullptr);

private:
    void preview();   // through the action guard of its button
};
