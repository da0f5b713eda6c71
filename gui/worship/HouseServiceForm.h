#pragma once

#include "gui/worship/CouncilMemberField.h"
#include "gui/worship/HostPanel.h"
#include "gui/worship/ServiceForm.h"

class OfficiantPanel;
class QComboBox;
class QLineEdit;

// What one kind of house service (sector, thanksgiving) differs by.
struct HouseServiceSetup
{
    ServiceSetup service;
    QString searchWindow;              // opened by "Cari"
    bool keepTime = false;             // a reset keeps "Jam"; false: the current time
    HostColumns host;
    QString hostNumberLabel;           // "NIP/NIJ"
    // The line after "Ayat Bacaan": typed, or chosen from `entries` when there are some.
    QString topicLabel;                // "Tema Kotbah", "Jenis Ibadah"
    QString topicColumn;
    QStringList topicEntries;
    QString preacherNumberLabel;       // "NIP/NIV/NIM/NIMP"
    CouncilMemberField::Shown officers = CouncilMemberField::Shown::Number;   // liturgist and PKT
    QString offeringsTitle;            // " Persembahan "
    bool attendanceWithOfferings = false;   // else under the preacher's
    QString validatorLabel;            // "Kordinator Sektor"
    // The member pickers list, and the validator's name is found for, members of the
    // chosen "SekPel" only.
    bool membersOfSector = false;
};

// A service held in a household of a service sector: one record, no duty lines.
// " Ibadah " (date, time, sector, host, reading and topic), " Pelayan Firman " (preacher,
// liturgist, PKT), the offerings and attendance, " Evaluasi Ibadah ", and " Validasi Setor
// Duit " (the member who confirmed the money handed over, with the name found for the
// number), configured by what differs between the kinds.
class HouseServiceForm : public ServiceForm
{
    Q_OBJECT
public:
    HouseServiceForm(HouseServiceSetup setup, QWidget *parent = nullptr);

    static inline const QStringList kPreacherKinds{QStringLiteral("Pendeta"), QStringLiteral("Vikaris"),
                                                   QStringLiteral("Mahasiswa Praktek"), QStringLiteral("Majelis"),
                                                   QStringLiteral("Eksternal")};

protected:
    void resetFields() override;
    void recordShown(const Query &row) override;
    void completeRecord(Services::Record &record) const override;

private:
    void pickMember(QLineEdit *number, QLineEdit *name);
    void findValidatorName();

    HouseServiceSetup m_setup;
    QComboBox *m_sector;
    HostPanel *m_host;
    OfficiantPanel *m_officiant;
    CouncilMemberField *m_liturgist;
    CouncilMemberField *m_pkt;
    QLineEdit *m_validator;
    QLineEdit *m_validatorName;
};
