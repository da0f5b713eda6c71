/*
 * Builds form inputs and the helpers around them. These are line edits that upper-case text or cut
 * it to a column's limit, digit-only fields, a date field that takes a whole typed date,
 * radio-button choices, labels tied to fields, and combo boxes that keep a stored value no entry
 * offers. DateField runs its own typing mode: a key starts it, m_typed collects the entry, and
 * finishTyping or endTyping leaves it. While it runs, validate lets any text stand. A private data
 * role marks the unlisted combo entry: showStored sets it, dropUnlisted removes it and chosenValue
 * reads it.
 */
#include "gui/Fields.h"

#include "core/Clock.h"
#include "gui/MessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// What a text field lets in: upper case for names, and no more than its column holds.
class TextValidator : public QValidator
{
public:
    // Until setLimit is called the limit stays null, and every text fits.
    TextValidator(bool upper, QObject *parent) : QValidator(parent), m_upper(upper) {}
    void setLimit(const ColumnLengths::Limit &limit) { m_limit = limit; }

    State validate(QString &input, int &pos) const override
    {
        if (m_upper)
            input = input.toUpper();
        // What was typed or pasted ends at the cursor: as much of its end goes as is too
        // much, whole characters at a time, like a field that is full refuses the next key.
        const int end = std::clamp(pos, 0, int(input.size()));
        int start = end;
        const bool fits = m_limit.isNull() || ColumnLengths::fits(input, m_limit);
        // Counts are taken only when the text is over the limit and that measure has a bound; a
        // zero in the limit means no bound of that kind.
        int chars = !fits && m_limit.characters ? ColumnLengths::characterCount(input) : 0;
        qsizetype bytes = !fits && m_limit.bytes ? input.toUtf8().size() : 0;
        auto over = [&] {
            return !fits && ((m_limit.characters && chars > m_limit.characters) || (m_limit.bytes && bytes > m_limit.bytes));
        };
        // Characters go one at a time from the cursor backwards, and both counts drop by each
        // one's UTF-8 length. With a 10-byte limit, typing "é" after "ABCDEFGHIJ" drops the 2-byte
        // "é" and leaves 10 bytes.
        while (start > 0 && over()) {
            const bool pair = start >= 2 && input.at(start - 1).isLowSurrogate() && input.at(start - 2).isHighSurrogate();
            const char32_t c = pair ? QChar::surrogateToUcs4(input.at(start - 2), input.at(start - 1))
                                    : input.at(start - 1).unicode();
            bytes -= c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
            --chars;
            start -= pair ? 2 : 1;
        }
        // never the first half of a character whose second half went (here, or in the field's
        // own cut at 32767 UTF-16 units)
        if (start > 0 && input.at(start - 1).isHighSurrogate() && (end >= input.size() || !input.at(end).isLowSurrogate()))
            --start;
        // Nothing was cut: text that fits is Acceptable, while too long a text with the cursor at
        // 0 stays Invalid and the edit is refused.
        if (start == end)
            return fits ? Acceptable : Invalid;
        input.remove(start, end - start);
        // The cursor moves to where the cut began, the end of what was kept.
        pos = start;
        // Text after the cursor can still be too long on its own, which gives Invalid.
        return m_limit.isNull() || ColumnLengths::fits(input, m_limit) ? Acceptable : Invalid;
    }

private:
    bool m_upper;
    ColumnLengths::Limit m_limit;
};

QString withoutMnemonic(const QString &text)
{
    QString plain;
    for (int i = 0; i < text.size(); ++i) {
        // The "&" is skipped and the character after it kept, so "&&" yields one "&" and a
        // trailing "&" stays as it is.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text.at(i);
    }
    return plain.trimmed();
}

}

UpperLineEdit::UpperLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new TextValidator(true, this));
}

DigitLineEdit::DigitLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this));
}

qint64 DigitLineEdit::number() const
{
    QString digits = text();
    digits.remove(QLatin1Char(' '));
    // Spaces only group the digits: "1 500 000" gives 1500000, and empty text gives 0.
    return digits.toLongLong();
}

void DigitLineEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    // Only printable characters typed without Ctrl count, so Ctrl+C, Backspace and the arrows
    // reach the line edit unchanged.
    const bool typed = !t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (typed && !(t.at(0).isDigit() || t == QStringLiteral(" "))) {
        event->accept();
        MessageBox::error(QStringLiteral("Maaf...Hanya bisa masukan angka!"));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

DateField::DateField(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(Dates::kFormat);
    setCalendarPopup(true);
    // kZeroDate is the minimum, the date FieldMap shows for a stored value that is no valid date.
    setMinimumDate(kZeroDate);
    setDate(Clock::today());
    setToolTip(QStringLiteral("Ketik tanggal, misalnya 15031975 atau 15/03/1975"));
}

void DateField::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    const QChar c = t.size() == 1 ? t.at(0) : QChar();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool separator = c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.');
    // A digit starts or continues an entry, but a separator only continues one; "/", "-" and "."
    // all go in as "/".
    if (plain && !isReadOnly() && (digit || (separator && m_typing))) {
        type(separator ? QLatin1Char('/') : c);
        event->accept();
        return;
    }
    if (m_typing) {
        switch (event->key()) {
        case Qt::Key_Backspace:
            // Backspace edits the entry, not the shown date; on an empty entry the chop does
            // nothing.
            m_typed.chop(1);
            lineEdit()->setText(m_typed);
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            finishTyping();
            event->accept();
            return;
        case Qt::Key_Escape:
            endTyping();
            event->accept();
            return;
        default:
            if (!c.isNull() && c.isPrint()) {   // letters and the like have no place in a date
                event->accept();
                return;
            }
            finishTyping();   // arrows, Home, Tab ...: the entry first
            break;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DateField::focusOutEvent(QFocusEvent *event)
{
    if (m_typing) {
        if (event->reason() == Qt::PopupFocusReason)
            endTyping();   // the calendar (or a menu) opened: the mouse decides now
        else if (event->reason() != Qt::ActiveWindowFocusReason)
            finishTyping();   // another window in front keeps the entry as it is
    }
    QDateEdit::focusOutEvent(event);
}

void DateField::stepBy(int steps)
{
    if (m_typing)
        endTyping();   // the wheel steps the date the field holds
    QDateEdit::stepBy(steps);
}

QValidator::State DateField::validate(QString &input, int &pos) const
{
    if (m_typing)
        return QValidator::Intermediate;   // the entry as typed, taken when complete
    return QDateEdit::validate(input, pos);
}

void DateField::type(QChar c)
{
    if (!m_typing) {
        m_typing = true;
        m_typed.clear();
    }
    // Ten characters, the length of dd/MM/yyyy, is the longest entry; any further keys are
    // dropped.
    if (m_typed.size() >= 10)
        return;
    m_typed += c;
    lineEdit()->setText(m_typed);
    lineEdit()->setCursorPosition(m_typed.size());
    // Eight digits, or d/m/yyyy with a day and month of one or two digits, complete the entry.
    // After "1503197" the next "5" finishes it, and "1/3/1975" finishes on its last digit.
    static const QRegularExpression complete(QStringLiteral("^(\\d{8}|\\d{1,2}/\\d{1,2}/\\d{4})$"));
    if (complete.match(m_typed).hasMatch())
        finishTyping();
}

void DateField::finishTyping()
{
    const QString typed = m_typed;
    // The entry is copied because endTyping clears it and puts back the field's date, so a refusal
    // below leaves that date showing.
    endTyping();
    if (typed.isEmpty())
        return;
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    auto m = digits.match(typed);
    if (!m.hasMatch())
        m = parts.match(typed);
    if (!m.hasMatch()) {
        MessageBox::error(QStringLiteral("Maaf...Tanggal \"%1\" tidak lengkap. Ketik tanggal seperti 15031975 atau "
                                         "15/03/1975.").arg(typed));
        return;
    }
    // Eight digits split as ddMMyyyy, so "15031975" gives day 15, month 3, year 1975; the slashed
    // form gives its three parts as typed.
    const int day = m.captured(1).toInt(), month = m.captured(2).toInt(), year = m.captured(3).toInt();
    // Zero-padded for the messages, so "1/3/1975" reads 01/03/1975.
    const QString shown = QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(year);
    const QDate date(year, month, day);
    if (!date.isValid()) {
        MessageBox::error(QStringLiteral("Maaf...Tanggal %1 tidak ada. Tanggal tidak diubah.").arg(shown));
        return;
    }
    if (date < minimumDate() || date > maximumDate()) {
        MessageBox::error(QStringLiteral("Maaf...Tanggal %1 di luar batas %2 sampai %3. Tanggal tidak diubah.")
                              .arg(shown, Dates::toText(minimumDate()), Dates::toText(maximumDate())));
        return;
    }
    setDate(date);
}

void DateField::endTyping()
{
    // m_typing is cleared before the text is rewritten, so validate checks the field's text the
    // normal way again.
    m_typing = false;
    m_typed.clear();
    // The date is read before the text is replaced and set again after, so the field ends on the
    // date it held before the entry.
    const QDate kept = date();
    lineEdit()->setText(textFromDateTime(dateTime()));
    setDate(kept);
}

void limitText(QLineEdit *field, const ColumnLengths::Limit &limit)
{
    // A field that already has a TextValidator, such as an UpperLineEdit, keeps it and only takes
    // the new limit.
    if (auto *own = dynamic_cast<const TextValidator *>(field->validator())) {
        const_cast<TextValidator *>(own)->setLimit(limit);
    } else if (!field->validator()) {
        auto *validator = new TextValidator(false, field);
        validator->setLimit(limit);
        field->setValidator(validator);
    } else {
        // a field of digits only: one unit per character, the field's own bound counts right
        field->setMaxLength(limit.characters > 0 ? limit.characters : 32767);
        return;
    }
    field->setMaxLength(32767);   // the validator counts; a bound in UTF-16 units would cut an emoji in two
    field->setText(field->text());   // what it holds already is cut to fit
}

void limitToColumn(QLineEdit *field, const QString &table, const QString &column)
{
    limitText(field, ColumnLengths::of(table, column));
}

QLabel *fieldLabel(const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    label->setBuddy(field);
    field->setAccessibleName(withoutMnemonic(text));
    return label;
}

QLabel *addFieldRow(QFormLayout *form, const QString &label, QWidget *field)
{
    QLabel *l = fieldLabel(label, field);
    form->addRow(l, field);
    return l;
}

// The label names `field` but the form row holds the whole layout, so Alt with the label's letter
// focuses that one input.
QLabel *addFieldRow(QFormLayout *form, const QString &label, QLayout *row, QWidget *field)
{
    QLabel *l = fieldLabel(label, field);
    form->addRow(l, row);
    return l;
}

RadioChoice::RadioChoice(const QStringList &captions, QWidget *parent) : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (const QString &caption : captions) {
        auto *button = new QRadioButton(caption, this);
        // A button's object name is its caption, and button() returns the first button whose
        // caption matches.
        button->setObjectName(caption);
        m_group->addButton(button);
        row->addWidget(button);
    }
    row->addStretch();
    // Only clicks emit chosen; the setChecked calls in setValue emit no buttonClicked.
    connect(m_group, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *b) { emit chosen(b->text()); });
}

QString RadioChoice::value() const
{
    QAbstractButton *b = m_group->checkedButton();
    return b ? b->text() : QString();
}

void RadioChoice::setValue(const QString &caption)
{
    // An unknown caption gives null, which equals no button, so every button is cleared.
    QAbstractButton *b = button(caption);
    // a radio button of a group is cleared only with the group's exclusivity off
    m_group->setExclusive(false);
    for (QAbstractButton *other : m_group->buttons())
        other->setChecked(other == b);
    m_group->setExclusive(true);
}

QRadioButton *RadioChoice::button(const QString &caption) const
{
    for (QAbstractButton *b : m_group->buttons())
        if (b->text() == caption)
            return qobject_cast<QRadioButton *>(b);
    return nullptr;
}

void setInputEnabled(QWidget *input, bool enabled)
{
    input->setEnabled(enabled);
    QPalette p = input->palette();
    // Base, the colour behind the text, becomes white or the button face.
    p.setColor(QPalette::Base, enabled ? QColor(Qt::white) : input->palette().color(QPalette::Button));
    input->setPalette(p);
}

QPushButton *pickButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setFixedWidth(32);
    return button;
}

void setDisplayOnly(QLineEdit *field)
{
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);   // Tab skips it; a click still selects its text to copy
    QPalette p = field->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    field->setPalette(p);
}

QLineEdit *displayField(QWidget *parent, const QString &objectName)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    setDisplayOnly(field);
    return field;
}

bool selectEntry(QComboBox *list, const QString &text)
{
    // Only exact, case-sensitive text matches: "Jakarta" does not select "JAKARTA".
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    return true;
}

namespace {
// The unlisted entry carries the stored value in this role; listed entries carry none.
constexpr int kUnlisted = Qt::UserRole + 40;
}

void dropUnlisted(QComboBox *list)
{
    // Goes backwards so that a removal does not shift the entries still to be checked.
    for (int i = list->count() - 1; i >= 0; --i)
        if (list->itemData(i, kUnlisted).isValid())
            list->removeItem(i);
}

void showStored(QComboBox *list, const QString &value)
{
    dropUnlisted(list);
    // An empty value leaves no current entry (index -1), so chosenValue reads empty text back.
    if (value.isEmpty())
        list->setCurrentIndex(-1);
    else if (!selectEntry(list, value)) {
        list->addItem(value + QStringLiteral(" (di luar daftar)"));
        // The shown text carries the marker while the role keeps the bare value: "X" shows as "X
        // (di luar daftar)" and stores "X".
        list->setItemData(list->count() - 1, value, kUnlisted);
        list->setCurrentIndex(list->count() - 1);
    }
}

QString chosenValue(const QComboBox *list)
{
    const QVariant stored = list->currentData(kUnlisted);
    // No listed entry carries the role, so when it is absent the visible text is the value.
    return stored.isValid() ? stored.toString() : list->currentText();
}
