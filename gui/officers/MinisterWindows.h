#pragma once

#include "gui/SearchWindow.h"
#include "gui/officers/MinisterForm.h"

// Master >> Pendeta, Vikaris, Mahasiswa Praktek: the three minister forms and their search
// windows, one implementation each, told apart by their setups.

class FPendeta : public MinisterForm
{
    Q_OBJECT
public:
    explicit FPendeta(QWidget *parent = nullptr);

protected:
    FormWindow *searchWindow() const override;
};

class FVikaris : public MinisterForm
{
    Q_OBJECT
public:
    explicit FVikaris(QWidget *parent = nullptr);

protected:
    FormWindow *searchWindow() const override;
};

class FMahasiswaPraktek : public MinisterForm
{
    Q_OBJECT
public:
    explicit FMahasiswaPraktek(QWidget *parent = nullptr);

protected:
    FormWindow *searchWindow() const override;
};

class FCariPendeta : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariPendeta(QWidget *parent = nullptr);
};

class FCariVikaris : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariVikaris(QWidget *parent = nullptr);
};

class FCariMahasiswaPraktek : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariMahasiswaPraktek(QWidget *parent = nullptr);
};
