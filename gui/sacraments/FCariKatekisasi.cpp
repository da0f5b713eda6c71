/*
 * Sets up the shared register search window for catechism and confirmation requests. The name
 * searched is nama_sidi and the status column is internal_eksternal. Unlike the baptism and
 * marriage searches, it also sets nameStatus to a longer caption. The grid shows the candidate's
 * and the parents' names plus the status column. The callbacks open the catechism entry form and
 * preview a row's catechism report.
 */
#include "gui/sacraments/FCariKatekisasi.h"

#include "core/sacraments/Registers.h"
#include "gui/Windows.h"
#include "gui/sacraments/FKatekisasi.h"
#include "gui/sacraments/FQRDaftarKatekisasi.h"
#include "gui/sacraments/RegisterSearch.h"

namespace {

SearchSetup catechismSearch()
{
    RegisterSearchSetup r;
    r.reg = &Sacraments::catechism();
    r.name = QStringLiteral("FCariKatekisasi");
    r.caption = QStringLiteral("Pendaftaran >> Katekisasi/Sidi >> Pencarian");
    r.nameCaption = QStringLiteral("Nama Katekisan");
    r.nameStatus = QStringLiteral("Nama Katekisan/Sidi");
    r.nameColumn = QStringLiteral("nama_sidi");
    r.statusColumn = QStringLiteral("internal_eksternal");
    r.columns = registerColumns({{QStringLiteral("Nama Katekisan"), QStringLiteral("nama_sidi")},
                                 {QStringLiteral("Nama Ayah"), QStringLiteral("nama_ayah")},
                                 {QStringLiteral("Nama Ibu"), QStringLiteral("nama_ibu")}},
                                r.statusColumn);
    r.entry = [] { return Windows::get<FKatekisasi>(); };
    r.preview = [](const Query &row) { reportForm<FQRDaftarKatekisasi>()->previewRequest(row); };
    return registerSearch(r);
}

}

FCariKatekisasi::FCariKatekisasi(QWidget *parent) : SearchWindow(catechismSearch(), parent) {}
