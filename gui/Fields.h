#pragma once

#include <QDateEdit>
#include <QLineEdit>

class QComboBox;

// Name fields: whatever is typed is stored in upper case.
class UpperLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget *parent = nullptr);
};

// Amount and count fields: digits, Backspace, Enter and space pass; any other typed key
// is dropped with "Maaf...Hanya bisa masukan angka!". Pasted text keeps its digits only.
class DigitLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DigitLineEdit(QWidget *parent = nullptr);
    qint64 number() const;   // the digits as a whole number, 0 when empty

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Dates shown and typed as dd/MM/yyyy, whatever the workstation's locale.
class DateField : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);
};

// Disabled inputs in the button-face colour, enabled ones white.
void setInputEnabled(QWidget *input, bool enabled);

// A field that only shows a value (a number given by the system, a name carried over):
// read-only on the button-face colour, its text as legible as in any other field.
void setDisplayOnly(QLineEdit *field);

// Coded lists store their visible text: selects the entry equal to `text`, and leaves the
// list as it was when no entry is.
bool selectEntry(QComboBox *list, const QString &text);
