#pragma once

#include "gui/worship/ServiceForm.h"

class OfficiantPanel;
class QComboBox;

// Ibadah >> Ibadah Minggu: one Sunday service with its officiants, offerings, duty members
// and the two validations.
class FIbadahMinggu : public ServiceForm
{
    Q_OBJECT
public:
    explicit FIbadahMinggu(QWidget *parent = nullptr);

    static const QStringList &times();
    static const QStringList &venues();
    // The venue a time is usually held at: "08:00" at Bukit Lamar, the others at Sarok.
    static QString venueOf(const QString &time);

protected:
    void resetFields() override;
    void recordShown(const Query &row) override;
    void completeRecord(Services::Record &record) const override;

private:
    OfficiantPanel *m_officiant;
    QComboBox *m_time;
    QComboBox *m_venue;
};
