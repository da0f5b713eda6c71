#include "gui/sacraments/FCariDaftarNikah.h"

#include "core/sacraments/Registers.h"
#include "gui/Windows.h"
#include "gui/sacraments/FDaftarKawin.h"
#include "gui/sacraments/RegisterSearch.h"

namespace {

SearchSetup setup()
{
    const auto column = [](const QString &title, const QString &name, int width = 0,
                           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        return QueryGrid::Column{title, name, align, width};
    };
    RegisterSearchSetup r;
    r.reg = &Sacraments::marriage();
    r.name = QStringLiteral("FCariDaftarNikah");
    r.caption = QStringLiteral("Pendaftaran >> Perkawinan >> Pendaftaran Perkawinan >> Pencarian");
    r.nameCaption = QStringLiteral("Nama yang Menikah (Pria)");
    r.nameColumn = QStringLiteral("nama_pria");
    r.statusColumn = QStringLiteral("ineks_pria");
    r.columns = {column(QStringLiteral("Nama Pengantin (Pria)"), QStringLiteral("nama_pria"), 220),
                 column(QStringLiteral("Status Gereja"), QStringLiteral("ineks_pria"), 100),
                 column(QStringLiteral("Nama Ayah (Pria)"), QStringLiteral("nama_ayah_pria"), 200),
                 column(QStringLiteral("Nama Ibu (Pria)"), QStringLiteral("nama_ibu_pria"), 200),
                 column(QStringLiteral("Validasi"), QStringLiteral("validasi"), 70, Qt::AlignCenter)};
    r.entry = [] { return Windows::get<FDaftarKawin>(); };
    return registerSearch(r);
}

}

FCariDaftarNikah::FCariDaftarNikah(QWidget *parent) : SearchWindow(setup(), parent) {}
