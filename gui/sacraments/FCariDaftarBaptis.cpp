/*
 * Sets up the shared register search window for baptism requests. baptismSearch fills a
 * RegisterSearchSetup with the baptism register, the name and status columns to search, the grid
 * columns, and two callbacks: one returns the baptism entry form from Windows, the other sends the
 * chosen row to the baptism report form's preview. registerSearch turns it into the SearchSetup
 * that the SearchWindow base is built from.
 */
#include "gui/sacraments/FCariDaftarBaptis.h"

#include "core/sacraments/Registers.h"
#include "gui/Windows.h"
#include "gui/sacraments/FDaftarBaptis.h"
#include "gui/sacraments/FQRDaftarBaptis.h"
#include "gui/sacraments/RegisterSearch.h"

namespace {

SearchSetup baptismSearch()
{
    RegisterSearchSetup r;
    r.reg = &Sacraments::baptism();
    r.name = QStringLiteral("FCariDaftarBaptis");
    r.caption = QStringLiteral("Pendaftaran >> Baptisan >> Pendaftaran Baptis");
    r.nameCaption = QStringLiteral("Nama Baptis");
    r.nameColumn = QStringLiteral("nama_baptis");
    r.statusColumn = QStringLiteral("internal_eksternal");
    r.columns = registerColumns({{QStringLiteral("Nama Baptis"), QStringLiteral("nama_baptis")},
                                 {QStringLiteral("Nama Ayah"), QStringLiteral("nama_ayah")},
                                 {QStringLiteral("Nama Ibu"), QStringLiteral("nama_ibu")}},
                                r.statusColumn);
    r.entry = [] { return Windows::get<FDaftarBaptis>(); };
    r.preview = [](const Query &row) { reportForm<FQRDaftarBaptis>()->previewRequest(row); };
    return registerSearch(r);
}

}

FCariDaftarBaptis::FCariDaftarBaptis(QWidget *parent) : SearchWindow(baptismSearch(), parent) {}
