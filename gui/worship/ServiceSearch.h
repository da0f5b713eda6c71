#pragma once

#include "core/DataModule.h"
#include "core/worship/Services.h"
#include "gui/SearchWindow.h"
#include "gui/Windows.h"
#include "gui/reports/ReportForm.h"
#include "gui/worship/FValidasiIbadah.h"

// What the search of one kind of service record differs by.
struct ServiceSearchSetup
{
    QString name;                         // object name
    QString caption;
    QList<QueryGrid::Column> columns;
    QList<SearchCriterion> criteria;      // the kind's own, after "Tanggal"
    QString recordColumn;                 // names the record under the delete question, after its code
    // A realised record opens only after the PIN of the member in `lockColumn` (empty:
    // never asked), named there by council or member number.
    QString lockColumn = QStringLiteral("validasi_1");
    FValidasiIbadah::Validator lockedBy = FValidasiIbadah::Validator::CouncilNumber;
    // The listing: the lines every statement starts with (empty: every record of the
    // kind's table), what "Tanggal" adds, and the opening list's order.
    QStringList select;
    QStringList byDate = {QStringLiteral("where tgl>=:t1 and tgl<=:t2")};
    QStringList opening;
};

// The criteria two kinds share: the service sector ("SekPel"), and what the service was
// held for ("Jenis Ibadah": a holiday, an occasion), stored in judul_ibadah.
inline SearchCriterion sectorCriterion()
{
    SearchCriterion c = SearchWindow::listCriterion(QStringLiteral("SekPel"), Services::sectors(),
                                                    {QStringLiteral("where sekpel=:se")}, QStringLiteral("se"),
                                                    QStringLiteral("sekpel"));
    c.statusName = QStringLiteral("Sektor Pelayanan");
    c.objectName = QStringLiteral("rbSekPel");
    return c;
}

inline SearchCriterion serviceTitleCriterion(const QStringList &titles)
{
    SearchCriterion c = SearchWindow::listCriterion(QStringLiteral("Jenis Ibadah"), titles,
                                                    {QStringLiteral("where judul_ibadah=:ji")}, QStringLiteral("ji"),
                                                    QStringLiteral("judul_ibadah"));
    c.objectName = QStringLiteral("rbJenisIbadah");
    return c;
}

// The search of one kind of service record: every record to start with, "Tanggal" first
// among the criteria, "Hapus" (the record with its lines, no PIN) through the kind's rules,
// a double click that opens the record in `Form` (after the PIN where the setup locks it),
// and "Preview" printing the current row through `Printout`.
template<class Form, class Printout>
SearchSetup serviceSearch(const Services::Kind &kind, const ServiceSearchSetup &setup)
{
    SearchSetup s;
    s.name = setup.name;
    s.caption = setup.caption;
    s.select = setup.select.isEmpty() ? QStringList{QStringLiteral("select * from ") + kind.table} : setup.select;
    s.opening = setup.opening;
    s.columns = setup.columns;
    SearchCriterion byDate = SearchWindow::dateRangeCriterion(QStringLiteral("Tanggal"), setup.byDate);
    byDate.objectName = QStringLiteral("rbTanggal");
    s.criteria = QList<SearchCriterion>{byDate} + setup.criteria;
    s.deleteQuestion = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    s.recordColumns = {QStringLiteral("kode"), setup.recordColumn};
    s.remove = [&kind](const Query &row) { Services::remove(DM(), kind, row.str(QStringLiteral("kode"))); };
    s.relistOnEmptyRemove = false;
    if (!setup.lockColumn.isEmpty())
        s.mayChoose = [lockColumn = setup.lockColumn, lockedBy = setup.lockedBy](const Query &row) {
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
