#pragma once

#include "gui/sacraments/RegisterForm.h"

class BarcodeLabel;

// Pendaftaran Katekisasi/Sidi: a request to attend the catechism classes and be confirmed,
// with both parents, the preparation, the service and the documents handed in. A new
// request's number shows as a barcode; saving it "Sudah" for a member of this congregation
// records the church as the member's place of confirmation.
class FKatekisasi : public RegisterForm
{
    Q_OBJECT
public:
    explicit FKatekisasi(QWidget *parent = nullptr);

    // What the barcode shows while no new request has been saved.
    static inline const QString kSampleDigits = QStringLiteral("12345678900");

protected:
    void resetFields() override;
    void statusChosen(int side) override;
    void requestSaved(const Sacraments::Saved &saved) override;

private:
    BarcodeLabel *m_barcode;
};
