#include "gui/sacraments/FCariDaftarBaptis.h"

#include "core/sacraments/Registers.h"
#include "gui/Windows.h"
#include "gui/sacraments/FDaftarBaptis.h"
#include "gui/sacraments/FQRDaftarBaptis.h"
#include "gui/sacraments/RegisterSearch.h"

namespace {

SearchSetup setup()
{
    const auto column = [](const QString &title, const QString &name, int width = 0,
                           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        return QueryGrid::Column{title, name, align, width};
    };
    RegisterSearchSetup r;
    r.reg = &Sacraments::baptism();
    r.name = QStringLiteral("FCariDaftarBaptis");
    r.caption = QStringLiteral("Pendaftaran >> Baptisan >> Pendaftaran Baptis");
    r.nameCaption = QStringLiteral("Nama Baptis");
    r.nameColumn = QStringLiteral("nama_baptis");
    r.statusColumn = QStringLiteral("internal_eksternal");
    r.columns = {column(QStringLiteral("Nama Baptis"), QStringLiteral("nama_baptis"), 220),
                 column(QStringLiteral("Status Gereja"), QStringLiteral("internal_eksternal"), 100),
                 column(QStringLiteral("Nama Ayah"), QStringLiteral("nama_ayah"), 200),
                 column(QStringLiteral("Nama Ibu"), QStringLiteral("nama_ibu"), 200),
                 column(QStringLiteral("Validasi"), QStringLiteral("validasi"), 70, Qt::AlignCenter)};
    r.entry = [] { return Windows::get<FDaftarBaptis>(); };
    r.preview = [](const Query &row) { reportForm<FQRDaftarBaptis>()->previewRequest(row); };
    return registerSearch(r);
}

}

FCariDaftarBaptis::FCariDaftarBaptis(QWidget *parent) : SearchWindow(setup(), parent) {}
