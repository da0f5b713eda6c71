/*
 * Configures the shared house-service printout for sector services: SekPel from sekpel in the
 * header, the sermon theme from tema_kotbah, the flag set, and the signature labelled "Kordinator
 * Sektor".
 */
#include "gui/worship/FQRRepIbadahSektor.h"

FQRRepIbadahSektor::FQRRepIbadahSektor(QWidget *parent)
    : HouseServicePrintout({QStringLiteral("FQRRepIbadahSektor"),
                            QStringLiteral("Ibadah Sektor Pelayanan"),
                            QStringLiteral("IBADAH SEKTOR PELAYANAN"),
                            {{QStringLiteral("SekPel"), QStringLiteral("sekpel")}},
                            {{QStringLiteral("Tema Khotbah"), QStringLiteral("tema_kotbah")}},
                            true,
                            QStringLiteral("Kordinator Sektor")},
                           parent)
{
}
