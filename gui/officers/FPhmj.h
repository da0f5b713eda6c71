#pragma once

#include "core/officers/Executive.h"
#include "gui/FormWindow.h"

class DateField;
class PhotoBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// Master >> PHMJ: an executive office held by a serving council member. The member is
// picked from the council register (name, council office, term, status and the council
// photo come with it); the executive office, its status and its own term are entered here.
class FPhmj : public FormWindow
{
    Q_OBJECT
public:
    explicit FPhmj(QWidget *parent = nullptr);

    // A row of the search window's list: the executive row with its council columns
    // (pnt_dkn, periode_majelis, sts_majelis).
    void showExecutiveRow(const Query &row);
    void resetForm();

protected:
    void activate() override;

private:
    void pickCouncilMember();
    Executive::Holder holder() const;
    void save();

    QLineEdit *m_nimp;
    QLineEdit *m_name;
    QLineEdit *m_councilOffice;
    QLineEdit *m_councilPeriod;
    QLineEdit *m_councilStatus;
    QComboBox *m_office;
    QRadioButton *m_active;
    QRadioButton *m_ended;
    QLineEdit *m_period;
    DateField *m_start;
    DateField *m_end;
    PhotoBox *m_photo;
};
