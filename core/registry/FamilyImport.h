#pragma once

#include <QString>
#include <functional>

class DataModule;

// Family cards (header_kk) brought in from a workbook: columns A..G of the first sheet are
// nik, nama_kk, bpk_ibu_sdr, alamat, tgl_input_daftar, sekpel and username, one family per
// row from row 1 down to the first row whose column A is empty. A first row of column
// titles (A1 reads "nik") is skipped.
//
// All or nothing: one transaction for the whole sheet. A value that cannot be read (a date
// in E that is neither an Excel date, dd/mm/yyyy nor yyyy-mm-dd; a sector in F that is no
// whole number) or a row the database refuses (a family number already stored) throws
// Refusal naming the sheet's row, and nothing is imported.
namespace FamilyImport {

inline const QString kInsert = QStringLiteral(
    "insert into header_kk (nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,username)"
    "values (:ni,:nk,:bis,:al,:tgl,:se,:un)");

// Rows imported. `progress` hears (rows done, rows in all) as the rows go in.
int importFamilies(DataModule &dm, const QString &path,
                   const std::function<void(int done, int total)> &progress = {});

}
