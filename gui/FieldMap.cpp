/*
 * Keeps a form's inputs by column name, in the order they were added, together with the text each
 * one resets to. Reading, filling and resetting all run the same chain of widget-type checks, so
 * each kind of input converts its value the same way in all three. An input of a kind not in the
 * chain reads as an invalid QVariant and is left as it is by setValue and reset.
 */
#include "gui/FieldMap.h"

#include "core/Clock.h"
#include "core/Query.h"
#include "gui/Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

namespace {

// A TIME column reads back as a QTime or as its text ("07:30:00"); nothing stored is midnight.
QTime timeOfDay(const QVariant &value)
{
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    const QString text = value.toString().trimmed();
    for (const QString &format : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime t = QTime::fromString(text, format);
        if (t.isValid())
            return t;
    }
    // Text that matches neither format, an empty value included, gives midnight.
    return QTime(0, 0);
}

// A DECIMAL column reads back as a double: shown in plain decimal form ("300000",
// "50000.5"), never in exponent form as QVariant would ("3e+05").
QString plainText(const QVariant &value)
{
    if (value.typeId() != QMetaType::Double)
        return value.toString();
    // Keeps two decimals, then drops trailing zeros and a bare point: 50000.50 becomes 50000.5 and
    // 300000.00 becomes 300000. Anything past two decimals is rounded.
    QString text = QString::number(value.toDouble(), 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

}

QTime FieldMap::wholeMinute(const QTime &time)
{
    // Seconds and milliseconds go: 07:30:45.5 becomes 07:30.
    return QTime(time.hour(), time.minute());
}

QWidget *FieldMap::add(const QString &column, QWidget *input, const QString &initial)
{
    // The object name becomes the column. Adding a column twice lists it twice in columns(), while
    // both hashes keep only the later input and initial.
    input->setObjectName(column);
    m_columns << column;
    m_inputs.insert(column, input);
    m_initial.insert(column, initial);
    return input;
}

QVariant FieldMap::value(const QString &column) const
{
    // An unknown column gives a null widget that no cast matches, so the result is an invalid
    // QVariant.
    QWidget *input = m_inputs.value(column);
    if (auto *date = qobject_cast<DateField *>(input))
        return date->date();
    if (auto *time = qobject_cast<QTimeEdit *>(input))
        return time->time();
    if (auto *edit = qobject_cast<QLineEdit *>(input))
        return edit->text();
    if (auto *list = qobject_cast<QComboBox *>(input))
        return chosenValue(list);
    if (auto *memo = qobject_cast<QPlainTextEdit *>(input))
        return memo->toPlainText();
    if (auto *box = qobject_cast<QCheckBox *>(input))
        return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    if (auto *choice = qobject_cast<RadioChoice *>(input))
        return choice->value();
    return {};
}

QHash<QString, QVariant> FieldMap::values() const
{
    QHash<QString, QVariant> values;
    for (const QString &column : m_columns)
        values.insert(column, value(column));
    return values;
}

void FieldMap::setValue(const QString &column, const QVariant &value)
{
    QWidget *input = m_inputs.value(column);
    // An invalid date, a null value included, shows as kZeroDate, the lowest date a DateField
    // allows.
    if (auto *date = qobject_cast<DateField *>(input))
        date->setDate(value.toDate().isValid() ? value.toDate() : kZeroDate);
    else if (auto *time = qobject_cast<QTimeEdit *>(input))
        time->setTime(timeOfDay(value));
    else if (auto *edit = qobject_cast<QLineEdit *>(input))
        edit->setText(plainText(value));
    else if (auto *list = qobject_cast<QComboBox *>(input))
        showStored(list, value.toString());
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(input))
        memo->setPlainText(value.toString());
    else if (auto *box = qobject_cast<QCheckBox *>(input))
        box->setChecked(value.toString() == QLatin1String("Y"));
    else if (auto *choice = qobject_cast<RadioChoice *>(input))
        choice->setValue(value.toString());
}

void FieldMap::show(const Query &row)
{
    // Columns are filled in the order they were added, each looked up in the row by its own name.
    for (const QString &column : std::as_const(m_columns))
        setValue(column, row.value(column));
}

void FieldMap::reset()
{
    reset(m_columns);
}

void FieldMap::reset(const QStringList &columns)
{
    for (const QString &column : columns) {
        QWidget *input = m_inputs.value(column);
        // Unknown columns are skipped, and so is any input added with kKeep, whatever its kind.
        if (!input || m_initial.value(column) == kKeep)
            continue;
        // Dates and times ignore the initial text: they take today and the current minute from
        // Clock.
        if (auto *date = qobject_cast<DateField *>(input))
            date->setDate(Clock::today());
        else if (auto *time = qobject_cast<QTimeEdit *>(input))
            time->setTime(wholeMinute(Clock::now().time()));
        else if (auto *edit = qobject_cast<QLineEdit *>(input))
            edit->setText(m_initial.value(column));
        else if (auto *list = qobject_cast<QComboBox *>(input)) {
            // The previous record's unlisted entry goes first, so the entry chosen below is always
            // a listed one.
            dropUnlisted(list);
            const QString initial = m_initial.value(column);
            // An initial that no entry equals falls back to the first entry, just as an empty one
            // does.
            if (initial.isEmpty() || !selectEntry(list, initial))
                list->setCurrentIndex(0);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(input))
            memo->setPlainText(m_initial.value(column));
        else if (auto *box = qobject_cast<QCheckBox *>(input))
            box->setChecked(false);
        else if (auto *choice = qobject_cast<RadioChoice *>(input))
            choice->setValue(m_initial.value(column));
    }
}
