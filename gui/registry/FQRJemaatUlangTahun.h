#pragma once

#include "gui/reports/ReportForm.h"

// "LAPORAN JEMAAT YANG BER-ULANG TAHUN": one line per member of the rows of
// FLapJemaatUlangTahun, which sets the three filter lines.
class FQRJemaatUlangTahun : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRJemaatUlangTahun(QWidget *parent = nullptr);

    static inline const QString kSector = QStringLiteral("sekpel");
    static inline const QString kPelkat = QStringLiteral("pelkat");
    static inline const QString kSpan = QStringLiteral("span");
};
