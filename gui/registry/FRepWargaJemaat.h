#pragma once

#include "gui/reports/ReportDialog.h"

// The member reports: living members (all or confirmed, by sector, by PELKAT group) into
// the family-grouped FQRWargaJemaat; per sector, PELKAT group, blood group and status into
// the flat FQRWargaJemaat2. One dialog; each kind is a setup.
class FRepWargaJemaat : public ReportDialog
{
    Q_OBJECT
public:
    explicit FRepWargaJemaat(QWidget *parent = nullptr);

protected:
    explicit FRepWargaJemaat(ReportDialogSetup setup, QWidget *parent);
};

class FRepJemaatPerSektor : public FRepWargaJemaat
{
    Q_OBJECT
public:
    explicit FRepJemaatPerSektor(QWidget *parent = nullptr);
};

class FRepJemaatPerPelkat : public FRepWargaJemaat
{
    Q_OBJECT
public:
    explicit FRepJemaatPerPelkat(QWidget *parent = nullptr);
};

class FRepJemaatPerGolDarah : public FRepWargaJemaat
{
    Q_OBJECT
public:
    explicit FRepJemaatPerGolDarah(QWidget *parent = nullptr);
};

class FRepJemaatStsHidup : public FRepWargaJemaat
{
    Q_OBJECT
public:
    explicit FRepJemaatStsHidup(QWidget *parent = nullptr);
};
