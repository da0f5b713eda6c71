#pragma once

#include "gui/worship/ChurchServiceForm.h"

// Ibadah >> Ibadah Minggu: one Sunday service with its officiants, offerings, duty members
// and the two validations.
class FIbadahMinggu : public ChurchServiceForm
{
    Q_OBJECT
public:
    explicit FIbadahMinggu(QWidget *parent = nullptr);

    static const QStringList &times();
};
