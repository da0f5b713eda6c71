/*
 * Configures the shared church-service printout for holiday services: its form name, captions,
 * main and detail tables, sts_pf, the holiday column judul_ibadah, and duty rows ordered by
 * i.petugas.
 */
#include "gui/worship/FQRRepIbadahHariRayaGerejawi.h"

FQRRepIbadahHariRayaGerejawi::FQRRepIbadahHariRayaGerejawi(QWidget *parent)
    : ChurchServicePrintout({QStringLiteral("FQRRepIbadahHariRayaGerejawi"), QStringLiteral("Ibadah Hari Raya Gerejawi"),
                             QStringLiteral("IBADAH HARI RAYA GEREJAWI"), QStringLiteral("ibadah_hariraya_gerejawi"),
                             QStringLiteral("ibadah_hariraya_gerejawi_detail"), QStringLiteral("sts_pf"),
                             QStringLiteral("judul_ibadah"), QStringLiteral("i.petugas")},
                            parent)
{
}
