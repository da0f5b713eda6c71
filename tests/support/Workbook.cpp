/*
 * Writes rows into the first sheet of a new .xlsx with libxlsxwriter, using zero-based row and
 * column indices from A1.
 */
#include "support/Workbook.h"

#include <xlsxwriter.h>

namespace Workbook {

void write(const QString &path, const QList<QStringList> &rows)
{
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QString cell = rows.at(r).at(c);
            // '#' marks a number; text that does not parse becomes 0, as "#abc" does.
            if (cell.startsWith(QLatin1Char('#')))
                worksheet_write_number(sheet, r, c, cell.mid(1).toDouble(), nullptr);
            else if (!cell.isEmpty())
                worksheet_write_string(sheet, r, c, cell.toUtf8().constData(), nullptr);
        }
    workbook_close(book);
}

}
