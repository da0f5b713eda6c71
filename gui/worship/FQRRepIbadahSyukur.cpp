/*
 * Configures the shared house-service printout for thanksgiving services: SekPel in the header and
 * the occasion from judul_ibadah under "Jenis Ibadah", with the same flag and signature label as
 * the sector printout.
 */
#include "gui/worship/FQRRepIbadahSyukur.h"

FQRRepIbadahSyukur::FQRRepIbadahSyukur(QWidget *parent)
    : HouseServicePrintout({QStringLiteral("FQRRepIbadahSyukur"),
                            QStringLiteral("Ibadah Pengucapan Syukur"),
                            QStringLiteral("IBADAH PENGUCAPAN SYUKUR"),
                            {{QStringLiteral("SekPel"), QStringLiteral("sekpel")}},
                            {{QStringLiteral("Jenis Ibadah"), QStringLiteral("judul_ibadah")}},
                            true,
                            QStringLiteral("Kordinator Sektor")},
                           parent)
{
}
