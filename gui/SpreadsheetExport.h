#pragma once

#include <QString>

class Query;

// The export of a report's rows to a workbook, shared by the birthday and dues reports.
namespace SpreadsheetExport {

// Asks `question` (Ya/Tidak). "Ya": the rows go into a workbook of the session's
// temporary folder, which opens in the desktop's spreadsheet program, and "Hasil
// Ditampilkan". "Tidak": the input box "Nama File" asks where to keep it, proposing
// `proposedName` (.xlsx added) in the user's Documents folder; it is saved there (an
// existing file only after a question) and opened. A failed save shows why, nothing else.
void exportQuery(const Query &result, const QString &question, const QString &proposedName);

// Where "Ya" puts its workbooks: a folder of this run, made when first needed and left
// in place at exit, since a workbook may still be open in the spreadsheet program.
QString sessionFolder();

}
