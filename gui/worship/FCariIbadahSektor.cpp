/*
 * Sets up the sector search with columns for date, sector, host, preacher and the single
 * validation. Its one extra criterion is the sector. A realised record is locked on validasi, and
 * the lock is checked as a member number. serviceSearch binds the setup to the sector kind, the
 * sector form and the sector report.
 */
#include "gui/worship/FCariIbadahSektor.h"

#include "gui/worship/FIbadahSektor.h"
#include "gui/worship/FQRRepIbadahSektor.h"
#include "gui/worship/ServiceSearch.h"

namespace {

SearchSetup sectorSearch()
{
    // The coordinator validates as a member: validasi holds the member number.
    ServiceSearchSetup s;
    s.name = QStringLiteral("FCariIbadahSektor");
    s.caption = QStringLiteral("Ibadah >> Ibadah Sektor >> Pencarian");
    s.columns = {{QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                 {QStringLiteral("SekPel"), QStringLiteral("sekpel"), Qt::AlignCenter, 60},
                 {QStringLiteral("Tuan Rumah"), QStringLiteral("nama_tuan_rumah"), Qt::AlignLeft | Qt::AlignVCenter, 220},
                 {QStringLiteral("Nama PF"), QStringLiteral("nama_pf"), Qt::AlignLeft | Qt::AlignVCenter, 220},
                 {QStringLiteral("Validasi"), QStringLiteral("validasi")}};
    s.criteria = {sectorCriterion()};
    // The host name is the record column, as in the thanksgiving search.
    s.recordColumn = QStringLiteral("nama_tuan_rumah");
    s.lockColumn = QStringLiteral("validasi");
    // The number in validasi is checked as a member number when a locked record is opened, unlike
    // the two validations of the church services.
    s.lockedBy = FValidasiIbadah::Validator::MemberNumber;
    return serviceSearch<FIbadahSektor, FQRRepIbadahSektor>(Services::sector(), s);
}

}

FCariIbadahSektor::FCariIbadahSektor(QWidget *parent) : SearchWindow(sectorSearch(), parent) {}
