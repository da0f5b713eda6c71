#pragma once

#include "core/Query.h"
#include "gui/reports/ReportForm.h"

// "FORM ATTESTASI PINDAH": the transfer's direction, number and head block once, then the
// household members who move with the head, numbered.
class FQRAttestasi : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRAttestasi(QWidget *parent = nullptr);

    // The transfer with its followers laid out and previewed; a transfer without a follower
    // row prints nothing (false).
    bool previewTransfer(const QString &number);
    // The same, laid out only (tests, exports).
    bool prepareTransfer(const QString &number);

private:
    bool readTransfer(const QString &number);

    Query m_rows;
};
