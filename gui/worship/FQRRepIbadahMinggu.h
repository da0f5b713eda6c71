#pragma once

#include "gui/worship/ServicePrintout.h"

// "IBADAH HARI MINGGU": a Sunday service as stored, with its council members on duty in
// the order they were entered and the names of the two validators.
class FQRRepIbadahMinggu : public ServicePrintout
{
    Q_OBJECT
public:
    explicit FQRRepIbadahMinggu(QWidget *parent = nullptr);

    // `row`: the current row of "select * from ibadah_minggu"; previewed modally.
    void previewRecord(const Query &row);

private:
    Query *m_duties;
    Query *m_validators;
};
