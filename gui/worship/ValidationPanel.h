#pragma once

#include <QGroupBox>

class FieldMap;
class QCheckBox;
class QLineEdit;

// " Validasi ": the two council members on duty who confirm the record with their PIN, P5
// first, then P1 (which makes the record realised). Each is picked among the active
// council members and asked for the PIN; the right one puts the member's number in the
// field, stored with the record at its next save. The fields hold `validasi_1` (P1) and
// `validasi_2` (P5); their check boxes show grey while a number is there.
class ValidationPanel : public QGroupBox
{
    Q_OBJECT
public:
    ValidationPanel(FieldMap &fields, QWidget *parent = nullptr);

private:
    void validate(QLineEdit *field);

    QLineEdit *m_p1;
    QLineEdit *m_p5;
};
