#pragma once

#include "gui/reports/ReportDialog.h"

// The council reports: living council members, all serving ones or by region or sector,
// sex, office or council status, into FQRMajelis. One dialog; each kind is a setup.
class FRepMajelis : public ReportDialog
{
    Q_OBJECT
public:
    explicit FRepMajelis(QWidget *parent = nullptr);

protected:
    explicit FRepMajelis(ReportDialogSetup setup, QWidget *parent);
};

class FRepMajelisPerSektor : public FRepMajelis
{
    Q_OBJECT
public:
    explicit FRepMajelisPerSektor(QWidget *parent = nullptr);
};

class FRepMajelisPerSex : public FRepMajelis
{
    Q_OBJECT
public:
    explicit FRepMajelisPerSex(QWidget *parent = nullptr);
};

class FRepMajelisPerJabatan : public FRepMajelis
{
    Q_OBJECT
public:
    explicit FRepMajelisPerJabatan(QWidget *parent = nullptr);
};

class FRepMajelisPerStatusAktif : public FRepMajelis
{
    Q_OBJECT
public:
    explicit FRepMajelisPerStatusAktif(QWidget *parent = nullptr);
};
