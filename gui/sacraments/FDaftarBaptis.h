#pragma once

#include "gui/sacraments/RegisterForm.h"

// Pendaftaran Baptis: a request for a child's baptism, the parents, the preparation and
// the service, the documents handed in. Saving marks the child baptised in the register.
class FDaftarBaptis : public RegisterForm
{
    Q_OBJECT
public:
    explicit FDaftarBaptis(QWidget *parent = nullptr);
};
