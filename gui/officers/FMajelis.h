#pragma once

#include "core/officers/Council.h"
#include "gui/FormWindow.h"
#include "gui/PickDialog.h"

class DateField;
class PhotoBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Master >> Majelis: a council member's term. The member is picked from the register (the
// name, birth, sex, group, sector and photo come with it); the office, status, term and,
// apart, the validation PIN are entered here. The council number is given at the first save.
class FMajelis : public FormWindow
{
    Q_OBJECT
public:
    explicit FMajelis(QWidget *parent = nullptr);

    // What "..." asks of the member picker: any living member.
    PickMode memberSearch();
    // A row of the search window's list (council row with its member's columns).
    void showCouncilRow(const Query &row);
    void resetForm();

protected:
    void activate() override;

private:
    void pickMember();
    void memberPicked(const Query &row);
    void showMember(const Query &row);
    void statusChosen();
    void showReason(bool shown);
    Council::Member member() const;
    void save();
    void setPin();

    QLineEdit *m_nimp;
    QLineEdit *m_nij;
    QPushButton *m_pick;
    QLineEdit *m_name;
    QLineEdit *m_birth;
    QLineEdit *m_sex;
    QLineEdit *m_pelkat;
    QLineEdit *m_sector;
    QRadioButton *m_elder;
    QRadioButton *m_deacon;
    QLineEdit *m_period;
    QComboBox *m_status;
    QLabel *m_reasonLabel;
    QLineEdit *m_reason;
    DateField *m_start;
    DateField *m_end;
    PhotoBox *m_photo;
    QLineEdit *m_pin;
};
