#pragma once

#include <QDate>
#include <QString>

class Query;

// The living members whose birthday falls in a span of the year, as the birthday report
// and its workbook list them.
namespace Birthdays {

struct Choice
{
    QDate from, to;          // only the month and day count; from later than to wraps round the year end
    bool bySector = false;
    int sector = 0;          // 1..10
    bool byPelkat = false;
    QString pelkat;          // PA, PT, GP, PKP, PKB, PKLU
};

inline const QString kNothingChosen = QStringLiteral("Maaf...Anda belum memilih jenis yang mau ditampilkan");

// Puts the select for `choice` on `q`, parameters bound, in the span's order (a wrapped
// span lists December before January), then by sector. Its column names are the
// workbook's headings. A filter ticked without its entry, or a missing date, is refused
// with kNothingChosen before anything is read.
void prepare(Query &q, const Choice &choice);

QString dayMonth(const QDate &date);                        // "1 Maret"
QString spanText(const QDate &from, const QDate &to);       // "1 Maret sampai 31 Mei"
QString exportName(const QDate &from, const QDate &to);     // "jemaat_ultah_1 Maret-31 Mei"

}
