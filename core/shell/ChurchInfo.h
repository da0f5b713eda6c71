#pragma once

#include <QString>

// The church's identity from `gereja`, read fresh wherever it is shown: the headers of
// the login and main windows and the head of every printed report.
struct ChurchInfo
{
    bool found = false;   // a row exists
    QString name;         // as stored; empty without a row
    QString address;

    // The lines of a printed head: the stored values, or the notice that they are missing.
    QString nameLine() const;
    QString addressLine() const;

    // "select * from gereja" on Q9, first row. Throws DbError.
    static ChurchInfo read();
};
