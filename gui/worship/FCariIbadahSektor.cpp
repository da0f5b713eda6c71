#include "gui/worship/FCariIbadahSektor.h"

#include "gui/worship/FIbadahSektor.h"
#include "gui/worship/FQRRepIbadahSektor.h"
#include "gui/worship/ServiceSearch.h"

namespace {

SearchSetup sectorSearch()
{
    SearchCriterion bySector = SearchWindow::listCriterion(QStringLiteral("SekPel"), Services::sectors(),
                                                           {QStringLiteral("where sekpel=:se")}, QStringLiteral("se"),
                                                           QStringLiteral("sekpel"));
    bySector.statusName = QStringLiteral("Sektor Pelayanan");
    bySector.objectName = QStringLiteral("rbSekPel");
    // The coordinator validates as a member: validasi holds the member number.
    return serviceSearch<FIbadahSektor, FQRRepIbadahSektor>(
        Services::sector(), QStringLiteral("FCariIbadahSektor"), QStringLiteral("Ibadah >> Ibadah Sektor >> Pencarian"),
        {{QStringLiteral("Tanggal"), QStringLiteral("tgl")},
         {QStringLiteral("SekPel"), QStringLiteral("sekpel"), Qt::AlignCenter, 60},
         {QStringLiteral("Tuan Rumah"), QStringLiteral("nama_tuan_rumah"), Qt::AlignLeft | Qt::AlignVCenter, 220},
         {QStringLiteral("Nama PF"), QStringLiteral("nama_pf"), Qt::AlignLeft | Qt::AlignVCenter, 220},
         {QStringLiteral("Validasi"), QStringLiteral("validasi")}},
        {bySector}, QStringLiteral("nama_tuan_rumah"), QStringLiteral("validasi"), FValidasiIbadah::Validator::MemberNumber);
}

}

FCariIbadahSektor::FCariIbadahSektor(QWidget *parent) : SearchWindow(sectorSearch(), parent) {}
