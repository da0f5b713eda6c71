/*
 * Sets up the church-holiday search with columns for date, holiday title, preacher and both
 * validations. Its one extra criterion matches the title against the entries of
 * Services::holidays(). serviceSearch binds the setup to the holiday kind, the holiday form and
 * the holiday report.
 */
#include "gui/worship/FCariIbadahHariRayaGerejawi.h"

#include "gui/worship/FIbadahHariRayaGerejawi.h"
#include "gui/worship/FQRRepIbadahHariRayaGerejawi.h"
#include "gui/worship/ServiceSearch.h"

namespace {

SearchSetup holidaySearch()
{
    ServiceSearchSetup s;
    s.name = QStringLiteral("FCariIbadahHariRayaGerejawi");
    s.caption = QStringLiteral("Ibadah >> Ibadah Hari Raya Gerejawi >> Pencarian");
    s.columns = {{QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                 {QStringLiteral("Jenis Ibadah"), QStringLiteral("judul_ibadah"), Qt::AlignLeft | Qt::AlignVCenter, 170},
                 {QStringLiteral("Nama PF"), QStringLiteral("nama_pf"), Qt::AlignLeft | Qt::AlignVCenter, 260},
                 {QStringLiteral("Validasi P1"), QStringLiteral("validasi_1")},
                 {QStringLiteral("Validasi P2"), QStringLiteral("validasi_2")}};
    s.criteria = {serviceTitleCriterion(Services::holidays())};
    s.recordColumn = QStringLiteral("judul_ibadah");
    // lockColumn keeps whatever ServiceSearchSetup gives it, whereas the PELKAT and thanksgiving
    // searches clear it.
    return serviceSearch<FIbadahHariRayaGerejawi, FQRRepIbadahHariRayaGerejawi>(Services::holiday(), s);
}

}

FCariIbadahHariRayaGerejawi::FCariIbadahHariRayaGerejawi(QWidget *parent) : SearchWindow(holidaySearch(), parent) {}
