#pragma once

#include <QDate>
#include <QString>

class DataModule;
class Query;

// The dues payment lines as the dues report lists them and its workbook gets them: one
// kind of filter (period, payment days or member name), optionally one sector.
namespace DuesReport {

enum class By { Nothing, Period, PaidDate, Name };

struct Choice
{
    By by = By::Nothing;
    QString period;          // Period: "2025-2026"
    QDate from, to;          // PaidDate: both days included
    QString name;            // Name: found anywhere in the member's name
    bool bySector = false;
    int sector = 0;          // 1..10
};

inline const QString kNothingChosen = QStringLiteral("Maaf...Anda belum memilih jenis yang mau ditampilkan");

// Puts the select of the lines on `q`, parameters bound, in receipt order: the report's
// columns with the receipt's note, the workbook's without it. A line whose member has no
// row any more is not listed. No kind chosen is refused with kNothingChosen.
void prepareLines(Query &q, const Choice &choice, bool withNote);
// The lines with an amount above 0 (a cancelled receipt's lines are 0): lines, not
// members, so a member paying twice counts twice.
qint64 paidCount(DataModule &dm, const Choice &choice);
// The living members, of the sector when one is chosen.
qint64 memberCount(DataModule &dm, const Choice &choice);

QString filterCaption(const Choice &choice);   // "Filter : Berdasarkan Periode 2025-2026"
QString sectorCaption(const Choice &choice);   // "Sektor Pelayanan : 4"
// The workbook's proposed name: "bayar_mpuk_" and the filter ("bayar_mpuk_2025-2026_sekpel_4").
QString exportName(const Choice &choice);

}
