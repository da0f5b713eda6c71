#pragma once

#include "gui/worship/OfficiantPanel.h"
#include "gui/worship/ServiceForm.h"

class QComboBox;

// What one kind of service held in the church building differs by.
struct ChurchServiceSetup
{
    // A line of " Ibadah " after "Tempat": typed, or chosen from `entries` when there are some.
    struct Row
    {
        QString label;
        QString column;
        QStringList entries;
    };

    ServiceSetup service;
    QString searchWindow;           // opened by "Cari"
    QStringList times;              // "Jam"
    QString resetTime;              // the entry of "Jam" after a reset
    QList<Row> rows;
    QStringList preacherKinds;      // in the kind's own order
    OfficiantColumns officiant;
    QString resetAttendance;        // "Jumlah Jemaat Hadir" after a reset
    QStringList freeAmounts;        // amounts typed without the digits-only filter
    int slotCount = 15;
    bool removeDutyByDoubleClick = true;
};

// The services held in the church building, Sunday and church holiday: one window laid out
// the same for both (" Ibadah ", " Pelayan Firman ", " Pendukung Ibadah ", " Persembahan "
// from the kind's amounts, " Evaluasi Ibadah ", " Majelis Bertugas ", " Validasi "),
// configured by what differs. The venue goes into the record as its code.
class ChurchServiceForm : public ServiceForm
{
    Q_OBJECT
public:
    ChurchServiceForm(ChurchServiceSetup setup, QWidget *parent = nullptr);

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
