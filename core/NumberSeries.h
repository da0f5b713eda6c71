#pragma once

#include <QList>
#include <QString>

class DataModule;

// One series of generated numbers (family, member, registration, record codes, ...).
//
// The next number is one past the greater of the series' mark (the last number it gave,
// table number_series) and the greatest stored sequence among the keys that fit the
// series' format (`first` when there is neither). It is read inside the caller's
// transaction under the series' named lock, so two workstations saving at once get
// distinct numbers; the lock is held until that transaction ends, after the insert. The
// mark is written in the same transaction, so a deleted row's number is never given again.
struct NumberSeries
{
    struct Column
    {
        QString table;
        QString column;
    };

    QString name;            // lock and mark name, e.g. "header_kk.nik" (up to 100 characters)
    QList<Column> columns;   // every place a number of the series is stored
    QString like;            // narrows the rows by index, e.g. "NK-%"
    QString pattern;         // full-key regex with one group: the sequence digits
    int digits = 5;
    qint64 first = 10000;
    QString label;           // the number as users call it ("NIK"), for the error text; empty: name

    // Must run inside DataModule::transaction. Throws DbError past the last number.
    qint64 next(DataModule &dm) const;

    // The sequence as text, zero-padded to the series' width.
    QString format(qint64 sequence) const;
};
