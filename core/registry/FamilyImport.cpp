/*
 * Reads columns A..G of a workbook and inserts one header_kk row per sheet row inside a single
 * dm.transaction call. Empty date and sector cells bind typed nulls; an unreadable cell, or a row
 * the database rejects, throws Refusal with a message naming the sheet row, and that throw leaves
 * the transaction.
 */
#include "core/registry/FamilyImport.h"

#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Query.h"
#include "core/Spreadsheet.h"

#include <QDate>

namespace FamilyImport {

namespace {

constexpr int kSheetColumns = 7;      // A..G
// Counted from one and handed to the reader as the column to deliver as a date; the same column is
// cells.value(4) below.
constexpr int kDateColumn = 5;   // E

QString nothingImported(int row, const QString &why)
{
    return QStringLiteral("Maaf...Baris %1: %2. Tidak ada data yang diimpor.").arg(row).arg(why);
}

// The reader gives E as yyyy-MM-dd when it was a date; anything else is refused.
QVariant dateOf(const QString &cell, int row)
{
    // An empty cell binds a null typed as a date rather than an empty text.
    if (cell.trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::QDate));
    const QDate date = QDate::fromString(cell.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw Refusal(nothingImported(
            row, QStringLiteral("tgl_input_daftar \"%1\" di kolom E bukan tanggal (dd/mm/yyyy)").arg(cell)));
    return date;
}

QVariant sectorOf(const QString &cell, int row)
{
    // As with dates: an empty cell binds a null typed as an integer.
    if (cell.trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::Int));
    bool ok = false;
    const int sector = cell.trimmed().toInt(&ok);
    if (!ok)
        throw Refusal(nothingImported(row, QStringLiteral("sekpel \"%1\" di kolom F bukan bilangan bulat").arg(cell)));
    return sector;
}

}

int importFamilies(DataModule &dm, const QString &path, const std::function<void(int, int)> &progress)
{
    const QList<QStringList> rows = Spreadsheet::read(path, 1, kSheetColumns, {kDateColumn});
    // A first cell reading "nik" in any case, blanks around it aside, marks a title row; an empty
    // sheet gives total 0 and runs no insert.
    const bool titled = !rows.isEmpty() && rows.first().value(0).trimmed().compare(QLatin1String("nik"), Qt::CaseInsensitive) == 0;
    const int first = titled ? 1 : 0;
    const int total = int(rows.size()) - first;
    dm.transaction([&] {
        for (int i = first; i < rows.size(); ++i) {
            const QStringList &cells = rows.at(i);
            // Sheet rows count from one: with a title row, i=1 is reported as row 2.
            const int sheetRow = i + 1;
            Query insert(dm);
            insert.add(kInsert);
            // Only the family number is trimmed; the other text cells are stored as read.
            insert.bind(QStringLiteral("ni"), cells.value(0).trimmed());
            insert.bind(QStringLiteral("nk"), cells.value(1));
            insert.bind(QStringLiteral("bis"), cells.value(2));
            insert.bind(QStringLiteral("al"), cells.value(3));
            insert.bind(QStringLiteral("tgl"), dateOf(cells.value(4), sheetRow));
            insert.bind(QStringLiteral("se"), sectorOf(cells.value(5), sheetRow));
            insert.bind(QStringLiteral("un"), cells.value(6));
            try {
                insert.exec();
            } catch (const Refusal &) {
                throw;
            } catch (const DbError &e) {
                // Only the first line of the database's message goes into the refusal.
                throw Refusal(nothingImported(sheetRow, QStringLiteral("tidak dapat disimpan (%1)")
                                                            .arg(e.text().section(QLatin1Char('\n'), 0, 0))));
            }
            // With ten rows of which one is a title, total is 9 and the calls run (1,9) through
            // (9,9).
            if (progress)
                progress(i - first + 1, total);
        }
    });
    return total;
}

}
