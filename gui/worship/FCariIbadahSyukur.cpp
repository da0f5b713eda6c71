/*
 * Sets up the thanksgiving search with columns for date, occasion, sector, host, preacher and
 * validation. It adds two criteria, sector and occasion. The lock column is cleared, so any record
 * opens at once. serviceSearch binds the setup to the thanksgiving kind, the thanksgiving form and
 * the thanksgiving report.
 */
#include "gui/worship/FCariIbadahSyukur.h"

#include "gui/worship/FIbadahSyukur.h"
#include "gui/worship/FQRRepIbadahSyukur.h"
#include "gui/worship/ServiceSearch.h"

namespace {

SearchSetup thanksgivingSearch()
{
    ServiceSearchSetup s;
    s.name = QStringLiteral("FCariIbadahSyukur");
    s.caption = QStringLiteral("Ibadah >> Ibadah Syukur >> Pencarian");
    s.columns = {{QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                 {QStringLiteral("Jenis Ibadah"), QStringLiteral("judul_ibadah"), Qt::AlignLeft | Qt::AlignVCenter, 170},
                 {QStringLiteral("SekPel"), QStringLiteral("sekpel"), Qt::AlignCenter, 60},
                 {QStringLiteral("Tuan Rumah"), QStringLiteral("nama_tuan_rumah"), Qt::AlignLeft | Qt::AlignVCenter, 170},
                 {QStringLiteral("Nama PF"), QStringLiteral("nama_pf"), Qt::AlignLeft | Qt::AlignVCenter, 170},
                 {QStringLiteral("Validasi"), QStringLiteral("validasi")}};
    // The occasion criterion offers the entries of Services::occasions(), in the same way the
    // holiday search offers Services::holidays().
    s.criteria = {sectorCriterion(), serviceTitleCriterion(Services::occasions())};
    s.recordColumn = QStringLiteral("nama_tuan_rumah");
    s.lockColumn.clear();   // opened without a PIN, validated or not
    // Deleting and previewing act on the thanksgiving kind given here.
    return serviceSearch<FIbadahSyukur, FQRRepIbadahSyukur>(Services::thanksgiving(), s);
}

}

FCariIbadahSyukur::FCariIbadahSyukur(QWidget *parent) : SearchWindow(thanksgivingSearch(), parent) {}
