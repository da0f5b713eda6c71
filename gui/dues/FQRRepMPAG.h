#pragma once

#include "gui/reports/ReportForm.h"

// "LAPORAN PEMBAYARAN MPUK": one line per dues payment line of FRepMPAG's rows, the sum
// of the amounts, and the paid and member counts the window sets with its captions.
class FQRRepMPAG : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRRepMPAG(QWidget *parent = nullptr);

    static inline const QString kFilter = QStringLiteral("mpag.filter");
    static inline const QString kSector = QStringLiteral("mpag.sekpel");
    static inline const QString kPaid = QStringLiteral("mpag.sudah_bayar");       // "3 Orang"
    static inline const QString kMembers = QStringLiteral("mpag.warga_jemaat");   // "120 Orang"
};
