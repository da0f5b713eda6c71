#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class Query;
class QWidget;

// The inputs of a form by the column each one holds: read into a record's columns, filled
// from a stored row, reset to where they start. Line edits give their text, date fields
// their date, lists their chosen entry (a stored value no entry offers is kept as it was),
// plain text edits their text, time edits their time of day.
class FieldMap
{
public:
    // `initial`: what a reset leaves (texts; empty otherwise; a list's entry; a time as
    // "HH:mm"). Dates reset to today, lists without one to their first entry, times without
    // one to the time of the reset.
    QWidget *add(const QString &column, QWidget *input, const QString &initial = {});
    QWidget *input(const QString &column) const { return m_inputs.value(column); }
    QStringList columns() const { return m_columns; }

    QHash<QString, QVariant> values() const;
    QVariant value(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);
    void show(const Query &row);
    void reset();

private:
    QStringList m_columns;
    QHash<QString, QWidget *> m_inputs;
    QHash<QString, QString> m_initial;
};
