#include "gui/FieldMap.h"

#include "core/Clock.h"
#include "core/Query.h"
#include "gui/Fields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

QWidget *FieldMap::add(const QString &column, QWidget *input, const QString &initial)
{
    input->setObjectName(column);
    m_columns << column;
    m_inputs.insert(column, input);
    m_initial.insert(column, initial);
    return input;
}

QVariant FieldMap::value(const QString &column) const
{
    QWidget *input = m_inputs.value(column);
    if (auto *date = qobject_cast<DateField *>(input))
        return date->date();
    if (auto *edit = qobject_cast<QLineEdit *>(input))
        return edit->text();
    if (auto *list = qobject_cast<QComboBox *>(input))
        return chosenValue(list);
    if (auto *memo = qobject_cast<QPlainTextEdit *>(input))
        return memo->toPlainText();
    if (auto *time = qobject_cast<QTimeEdit *>(input))
        return time->time();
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
    if (auto *date = qobject_cast<DateField *>(input))
        date->setDate(value.toDate().isValid() ? value.toDate() : kZeroDate);
    else if (auto *edit = qobject_cast<QLineEdit *>(input))
        edit->setText(value.toString());
    else if (auto *list = qobject_cast<QComboBox *>(input))
        showStored(list, value.toString());
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(input))
        memo->setPlainText(value.toString());
    else if (auto *time = qobject_cast<QTimeEdit *>(input))
        time->setTime(value.toTime().isValid() ? value.toTime() : QTime(0, 0));
}

void FieldMap::show(const Query &row)
{
    for (const QString &column : std::as_const(m_columns))
        setValue(column, row.value(column));
}

void FieldMap::reset()
{
    for (const QString &column : std::as_const(m_columns)) {
        QWidget *input = m_inputs.value(column);
        if (auto *date = qobject_cast<DateField *>(input))
            date->setDate(Clock::today());
        else if (auto *edit = qobject_cast<QLineEdit *>(input))
            edit->setText(m_initial.value(column));
        else if (auto *list = qobject_cast<QComboBox *>(input)) {
            dropUnlisted(list);
            const QString initial = m_initial.value(column);
            if (initial.isEmpty() || !selectEntry(list, initial))
                list->setCurrentIndex(0);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(input))
            memo->setPlainText(m_initial.value(column));
        else if (auto *time = qobject_cast<QTimeEdit *>(input)) {
            const QTime initial = QTime::fromString(m_initial.value(column), QStringLiteral("HH:mm"));
            time->setTime(initial.isValid() ? initial : Clock::now().time());
        }
    }
}
