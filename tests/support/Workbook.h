#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A workbook as a user's spreadsheet program leaves it: the rows from A1 on; a cell
// starting with '#' is a number ("#46000", Excel's day 46000), an empty one is left out.
namespace Workbook {
void write(const QString &path, const QList<QStringList> &rows);
}
