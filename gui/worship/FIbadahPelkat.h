#pragma once

#include "gui/worship/ServiceForm.h"

class MeetingPanel;
class QComboBox;
class QLabel;
class QLineEdit;

// Ibadah >> Ibadah PelKat: one service day of a PELKAT group with its meetings by region,
// place and class, and the committee member who validated the money. Every reset starts
// with no meeting staged.
class FIbadahPelkat : public ServiceForm
{
    Q_OBJECT
public:
    explicit FIbadahPelkat(QWidget *parent = nullptr);

    MeetingPanel *meetings() const { return m_meetings; }

protected:
    void resetFields() override;
    void recordShown(const Query &row) override;

private:
    void pickValidator();

    QComboBox *m_group;
    QLineEdit *m_validator;
    QLabel *m_validatorName;
    MeetingPanel *m_meetings;
};
