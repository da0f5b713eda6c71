#pragma once

#include "core/Query.h"
#include "gui/reports/ReportForm.h"

// "TANDA TERIMA": the dues receipt, one line per member, the amount in words, signed by the
// user who prints it for the church office.
class FQRMPAG : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRMPAG(QWidget *parent = nullptr);

    struct Receipt
    {
        QString number;
        QString period;
        double total = 0;
    };
    // `lines`: the receipt's lines with nij, nama_gabung, sekpel, nominal and sex.
    void previewReceipt(const Receipt &receipt, const Query &lines);
    const ReportDocument &prepareReceipt(const Receipt &receipt, const Query &lines);

private:
    void fill(const Receipt &receipt);
};
