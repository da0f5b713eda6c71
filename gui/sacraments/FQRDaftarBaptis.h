#pragma once

#include "gui/sacraments/RequestForm.h"

// The baptism request form, previewed from the baptism search window.
class FQRDaftarBaptis : public RequestForm
{
    Q_OBJECT
public:
    explicit FQRDaftarBaptis(QWidget *parent = nullptr);
};
