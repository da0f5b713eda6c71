#pragma once

#include "gui/reports/ReportDialog.h"

// "Laporan Pembayaran MPUK": the dues payment lines of a period, of payment days or of a
// member's name, optionally of one sector, previewed as FQRRepMPAG or copied to a workbook.
class FRepMPAG : public ReportDialog
{
    Q_OBJECT
public:
    explicit FRepMPAG(QWidget *parent = nullptr);

    static inline const QString kExportQuestion = QStringLiteral("Apakah Data MPUK mau ditampilkan di Ms.Excel..?");
};
