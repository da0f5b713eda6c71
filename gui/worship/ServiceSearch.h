#pragma once

#include "core/DataModule.h"
#include "core/worship/Services.h"
#include "gui/SearchWindow.h"
#include "gui/Windows.h"
#include "gui/reports/ReportForm.h"
#include "gui/worship/FValidasiIbadah.h"

// The search of one kind of service record: every record of the kind's table to start
// with, "Tanggal" first among the criteria and the kind's own after it, "Hapus" (the record
// with its lines, no PIN) through the kind's rules, a double click that opens the record in
// `Form` — a realised one only after the PIN of the member in `lockColumn` (empty: never
// asked), named there by council or member number as `lockedBy` says — and "Preview"
// printing it through `Printout`.
template<class Form, class Printout>
SearchSetup serviceSearch(const Services::Kind &kind, const QString &name, const QString &caption,
                          const QList<QueryGrid::Column> &columns, const QList<SearchCriterion> &criteria,
                          const QString &recordColumn, const QString &lockColumn = QStringLiteral("validasi_1"),
                          FValidasiIbadah::Validator lockedBy = FValidasiIbadah::Validator::CouncilNumber)
{
    SearchSetup s;
    s.name = name;
    s.caption = caption;
    s.select = {QStringLiteral("select * from ") + kind.table};
    s.columns = columns;
    SearchCriterion byDate = SearchWindow::dateRangeCriterion(QStringLiteral("Tanggal"),
                                                              {QStringLiteral("where tgl>=:t1 and tgl<=:t2")});
    byDate.objectName = QStringLiteral("rbTanggal");
    s.criteria = QList<SearchCriterion>{byDate} + criteria;
    s.deleteQuestion = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    s.recordColumns = {QStringLiteral("kode"), recordColumn};
    s.remove = [&kind](const Query &row) { Services::remove(DM(), kind, row.str(QStringLiteral("kode"))); };
    s.relistOnEmptyRemove = false;
    if (!lockColumn.isEmpty())
        s.mayChoose = [lockColumn, lockedBy](const Query &row) {
            return Windows::get<FValidasiIbadah>()->mayOpen(row.str(lockColumn), lockedBy);
        };
    s.choose = [](const Query &row) {
        auto *record = Windows::get<Form>();
        if (!record->isVisible())
            record->showModal();
        record->loadRecord(row);
    };
    s.rowButtons = {{QStringLiteral("Preview"), [](const Query &row) { reportForm<Printout>()->previewRecord(row); }}};
    return s;
}
