#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

class Query;
class QWidget;

// The inputs of a form by the column each one holds: read into a record's columns, filled
// from a stored row, reset to where they start. Line edits give their text, date fields
// their date, time edits their time of day, lists their chosen entry (a stored value no
// entry offers is kept as it was), plain text edits their text, check boxes "Y" or "N",
// radio choices their chosen caption (empty: none).
class FieldMap
{
public:
    // An input that a reset leaves as it is (the time of the service before).
    static inline const QString kKeep = QStringLiteral("[keep]");

    // `initial`: what a reset leaves (texts; empty otherwise; a list's entry), or kKeep.
    // Dates reset to today, times to the current time, lists without one to their first entry.
    QWidget *add(const QString &column, QWidget *input, const QString &initial = {});
    QWidget *input(const QString &column) const { return m_inputs.value(column); }
    QStringList columns() const { return m_columns; }

    // A time picker shows hours and minutes: the seconds it would hide are dropped.
    static QTime wholeMinute(const QTime &time);

    QHash<QString, QVariant> values() const;
    QVariant value(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);
    void show(const Query &row);
    void reset();
    void reset(const QStringList &columns);   // only these inputs

private:
    QStringList m_columns;
    QHash<QString, QWidget *> m_inputs;
    QHash<QString, QString> m_initial;
};
