#pragma once

#include "gui/reports/ReportForm.h"

// "Kartu Keluarga Jemaat": the family block once, then the members on Q4 (the detail
// window's list, as it is).
class FQRJemaat : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRJemaat(QWidget *parent = nullptr);

    // the family block: the detail window's fields
    struct Family
    {
        QString nik;
        QString title;        // BPK, IBU, SDR, SDRi
        QString head;         // nama_kk
        QString address;
        QString registered;   // Tgl.Input Daftar, as shown
        QString sector;
        QByteArray photo;     // JPEG; empty: no photo
    };
    void setFamily(const Family &family);
};
