#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class Query;
class QueryResult;

// Excel workbooks (.xlsx) in and out, for the exports and the family import. Failures
// throw Refusal with the text the user reads ("Maaf...File x tidak dapat disimpan: ...").
namespace Spreadsheet {

// Columns whose values stay text whatever they look like: numbers with leading zeros.
inline const QStringList kTextColumns = {QStringLiteral("nij"), QStringLiteral("nik"), QStringLiteral("no_kwitansi")};

// One sheet, as users of the exports expect it: row 1 empty, the headings in row 2, the
// rows from row 3. Numbers are number cells, QDate/QDateTime date cells shown dd/mm/yyyy,
// NULL an empty cell, everything else text; the columns named in `textColumns` (any case)
// are always text. The file appears under `path` only when it was written whole: an
// existing file is replaced then, and left as it was when writing fails.
void write(const QString &path, const QStringList &headings, const QList<QList<QVariant>> &rows,
           const QStringList &textColumns = kTextColumns);
// The rows of a select, its column names as headings.
void write(const QString &path, const QueryResult &result, const QStringList &textColumns = kTextColumns);
void write(const QString &path, const Query &query, const QStringList &textColumns = kTextColumns);

// The cells of the first sheet as text, `columns` of them from column A per row, from row
// `firstRow` (counted from 1) down to the row before the first whose column A is empty.
// Numbers read as Excel shows them in general format (3 as "3", 2.5 as "2.5"), booleans
// as "TRUE"/"FALSE", a missing cell as empty text. A date is a number in the file (its
// day count): in the columns listed in `dateColumns` (counted from 1: E is 5) a day count,
// or a text written dd/mm/yyyy, reads as "yyyy-MM-dd" instead, as a DATE column takes it.
QList<QStringList> read(const QString &path, int firstRow, int columns, const QSet<int> &dateColumns = {});

// The date of an Excel day count: day 0 is 1899-12-30, or 1904-01-01 in a workbook that
// counts from 1904 (Excel for Mac's old setting). The time of day is dropped. Excel shows
// counts below 61 one day later than this (it takes 1900 for a leap year).
QDate fromSerial(double serial, bool date1904 = false);

}
