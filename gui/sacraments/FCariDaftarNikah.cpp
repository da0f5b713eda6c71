/*
 * Sets up the shared register search window for marriage requests, keyed on the groom's columns.
 * The name searched is nama_pria and the status column is ineks_pria, so the search looks at the
 * groom's side only. The grid's first column reuses r.nameColumn. The callbacks open the marriage
 * entry form and preview a row's marriage request report, and registerSearch turns the setup into
 * the SearchWindow's SearchSetup.
 */
#include "gui/sacraments/FCariDaftarNikah.h"

#include "core/sacraments/Registers.h"
#include "gui/Windows.h"
#include "gui/sacraments/FDaftarKawin.h"
#include "gui/sacraments/FQRDaftarNikah.h"
#include "gui/sacraments/RegisterSearch.h"

namespace {

SearchSetup marriageSearch()
{
    RegisterSearchSetup r;
    r.reg = &Sacraments::marriage();
    r.name = QStringLiteral("FCariDaftarNikah");
    r.caption = QStringLiteral("Pendaftaran >> Perkawinan >> Pendaftaran Perkawinan >> Pencarian");
    r.nameCaption = QStringLiteral("Nama yang Menikah (Pria)");
    r.nameColumn = QStringLiteral("nama_pria");
    r.statusColumn = QStringLiteral("ineks_pria");
    r.columns = registerColumns({{QStringLiteral("Nama Pengantin (Pria)"), r.nameColumn},
                                 {QStringLiteral("Nama Ayah (Pria)"), QStringLiteral("nama_ayah_pria")},
                                 {QStringLiteral("Nama Ibu (Pria)"), QStringLiteral("nama_ibu_pria")}},
                                r.statusColumn);
    r.entry = [] { return Windows::get<FDaftarKawin>(); };
    r.preview = [](const Query &row) { reportForm<FQRDaftarNikah>()->previewRequest(row); };
    return registerSearch(r);
}

}

FCariDaftarNikah::FCariDaftarNikah(QWidget *parent) : SearchWindow(marriageSearch(), parent) {}
