#include "gui/worship/FCariIbadahHariRayaGerejawi.h"

#include "core/DataModule.h"
#include "core/worship/Services.h"
#include "gui/Windows.h"
#include "gui/worship/FIbadahHariRayaGerejawi.h"
#include "gui/worship/FQRRepIbadahHariRayaGerejawi.h"
#include "gui/worship/FValidasiIbadah.h"

#include <QComboBox>

namespace {

// "Jenis Ibadah": the holiday, from the holiday window's list.
SearchCriterion byHoliday()
{
    auto *holiday = new QComboBox;
    holiday->setObjectName(QStringLiteral("judul_ibadah"));
    holiday->addItems(Services::holidays());
    SearchCriterion c;
    c.caption = QStringLiteral("Jenis Ibadah");
    c.statusName = QStringLiteral("Jenis Ibadah");
    c.objectName = QStringLiteral("rbJenisIbadah");
    c.inputs = {holiday};
    c.filter = [holiday](Query &q) {
        q.add(QStringLiteral("where judul_ibadah=:ji"));
        q.bind(QStringLiteral("ji"), holiday->currentText());
    };
    return c;
}

void open(const Query &row)
{
    auto *record = Windows::get<FIbadahHariRayaGerejawi>();
    if (!record->isVisible())
        record->showModal();
    record->loadRecord(row);
}

SearchSetup holidaySearch()
{
    SearchSetup s;
    s.name = QStringLiteral("FCariIbadahHariRayaGerejawi");
    s.caption = QStringLiteral("Ibadah >> Ibadah Hari Raya Gerejawi >> Pencarian");
    s.select = {QStringLiteral("select * from ibadah_hariraya_gerejawi")};
    s.columns = {{QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                 {QStringLiteral("Jenis Ibadah"), QStringLiteral("judul_ibadah"), Qt::AlignLeft | Qt::AlignVCenter, 170},
                 {QStringLiteral("Nama PF"), QStringLiteral("nama_pf"), Qt::AlignLeft | Qt::AlignVCenter, 260},
                 {QStringLiteral("Validasi P1"), QStringLiteral("validasi_1")},
                 {QStringLiteral("Validasi P2"), QStringLiteral("validasi_2")}};
    SearchCriterion byDate = SearchWindow::dateRangeCriterion(QStringLiteral("Tanggal"),
                                                              {QStringLiteral("where tgl>=:t1 and tgl<=:t2")});
    byDate.objectName = QStringLiteral("rbTanggal");
    s.criteria = {byDate, byHoliday()};
    s.deleteQuestion = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    s.recordColumns = {QStringLiteral("kode"), QStringLiteral("judul_ibadah")};
    s.remove = [](const Query &row) { Services::remove(DM(), Services::holiday(), row.str(QStringLiteral("kode"))); };
    s.relistOnEmptyRemove = false;
    // a realised record opens only for the member who validated it as P1
    s.mayChoose = [](const Query &row) { return Windows::get<FValidasiIbadah>()->mayOpen(row.str(QStringLiteral("validasi_1"))); };
    s.choose = open;
    s.rowButtons = {{QStringLiteral("Preview"),
                     [](const Query &row) { reportForm<FQRRepIbadahHariRayaGerejawi>()->previewRecord(row); }}};
    return s;
}

}

FCariIbadahHariRayaGerejawi::FCariIbadahHariRayaGerejawi(QWidget *parent) : SearchWindow(holidaySearch(), parent) {}
