#include "gui/worship/FCariIbadahHariRayaGerejawi.h"

#include "gui/worship/FIbadahHariRayaGerejawi.h"
#include "gui/worship/FQRRepIbadahHariRayaGerejawi.h"
#include "gui/worship/ServiceSearch.h"

namespace {

SearchSetup holidaySearch()
{
    SearchCriterion byHoliday = SearchWindow::listCriterion(QStringLiteral("Jenis Ibadah"), Services::holidays(),
                                                            {QStringLiteral("where judul_ibadah=:ji")}, QStringLiteral("ji"),
                                                            QStringLiteral("judul_ibadah"));
    byHoliday.objectName = QStringLiteral("rbJenisIbadah");
    return serviceSearch<FIbadahHariRayaGerejawi, FQRRepIbadahHariRayaGerejawi>(
        Services::holiday(), QStringLiteral("FCariIbadahHariRayaGerejawi"),
        QStringLiteral("Ibadah >> Ibadah Hari Raya Gerejawi >> Pencarian"),
        {{QStringLiteral("Tanggal"), QStringLiteral("tgl")},
         {QStringLiteral("Jenis Ibadah"), QStringLiteral("judul_ibadah"), Qt::AlignLeft | Qt::AlignVCenter, 170},
         {QStringLiteral("Nama PF"), QStringLiteral("nama_pf"), Qt::AlignLeft | Qt::AlignVCenter, 260},
         {QStringLiteral("Validasi P1"), QStringLiteral("validasi_1")},
         {QStringLiteral("Validasi P2"), QStringLiteral("validasi_2")}},
        {byHoliday}, QStringLiteral("judul_ibadah"));
}

}

FCariIbadahHariRayaGerejawi::FCariIbadahHariRayaGerejawi(QWidget *parent) : SearchWindow(holidaySearch(), parent) {}
