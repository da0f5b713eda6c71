#pragma once

#include "gui/reports/ReportForm.h"

// "Kartu Jemaat" [Pemutahiran Data]: the member's row with the entry window's
// family, registration and photo.
class FQRJemaatPerseorangan : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRJemaatPerseorangan(QWidget *parent = nullptr);

    struct Header
    {
        QString nik;
        QString familyHead;
        QString noReg;
        QString registered;   // as shown
        QByteArray photo;     // JPEG; empty: no photo
    };
    void setHeader(const Header &header);
};
