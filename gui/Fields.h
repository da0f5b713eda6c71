#pragma once

#include "core/ColumnLengths.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

class QComboBox;
class QFormLayout;
class QLayout;
class QPushButton;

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

// A choice of one caption among a few radio buttons side by side ("Internal"/"Eksternal",
// "Sudah"/"Batal"), stored as the chosen caption; none chosen is empty. Each button's
// object name is its caption.
class QButtonGroup;
class QRadioButton;
class RadioChoice : public QWidget
{
    Q_OBJECT
public:
    RadioChoice(const QStringList &captions, QWidget *parent = nullptr);
    QString value() const;
    // Chooses the button of that caption, or none for any other text; no signal.
    void setValue(const QString &caption);
    QRadioButton *button(const QString &caption) const;

signals:
    // The user chose a button (also one already chosen).
    void chosen(const QString &caption);

private:
    QButtonGroup *m_group;
};

// Dates shown and typed as dd/MM/yyyy, whatever the workstation's locale. A date is typed
// whole, wherever the field was clicked: "15031975" or "15/03/1975" ("-" and "." pass for
// "/"); it is taken once complete, or on Enter, Tab or leaving the field. A day that does
// not exist (31/02/1975), one out of range or an incomplete entry is refused with a
// message and the field keeps its date. Esc drops the entry.
class DateField : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);
    bool isTyping() const { return m_typing; }
    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;

private:
    void type(QChar c);
    void finishTyping();
    void endTyping();   // back to the field's date as it was
    QString m_typed;
    bool m_typing = false;
};

// Text fields take at most what their column holds, counted as the server counts it
// (ColumnLengths): typing or pasting past it keeps what fits, never half a character.
// An upper-case field stays upper case.
void limitToColumn(QLineEdit *field, const QString &table, const QString &column);
void limitText(QLineEdit *field, const ColumnLengths::Limit &limit);

// A field's label, the way every form labels a field: the label is the field's buddy (so
// a letter marked with "&" reaches the field with Alt) and its text, without the "&", is the
// field's accessible name, so a screen reader announces "Nama Depan", not the group title.
QLabel *fieldLabel(const QString &text, QWidget *field);
// A labelled row of a form; with a row of several inputs, `field` is the one the label names.
QLabel *addFieldRow(QFormLayout *form, const QString &label, QWidget *field);
QLabel *addFieldRow(QFormLayout *form, const QString &label, QLayout *row, QWidget *field);

// Disabled inputs in the button-face colour, enabled ones white.
void setInputEnabled(QWidget *input, bool enabled);

// A field that only shows a value (a number given by the system, a name carried over):
// read-only on the button-face colour, its text as legible as in any other field.
void setDisplayOnly(QLineEdit *field);
// A new such field, by object name.
QLineEdit *displayField(QWidget *parent, const QString &objectName);

// The narrow "..." beside a field that opens a picker; Enter in the form does not press it.
QPushButton *pickButton(const QString &objectName, QWidget *parent = nullptr);

// Coded lists store their visible text: selects the entry equal to `text`, and leaves the
// list as it was when no entry is.
bool selectEntry(QComboBox *list, const QString &text);

// A stored value that no entry of its list equals (older data, another writer) gets an
// entry of its own, marked "(di luar daftar)", that stores the value back as it was.
// Keeping the previous record's choice, or any entry, would let an untouched save write
// over the stored value with one nobody chose for this record; the user still sees it and
// can choose an entry. Nothing stored shows no entry, and is stored back empty.
void showStored(QComboBox *list, const QString &value);
// What the list stores: the chosen entry's text, or the unlisted value as it was.
QString chosenValue(const QComboBox *list);
// Drops the unlisted entry, if any.
void dropUnlisted(QComboBox *list);
