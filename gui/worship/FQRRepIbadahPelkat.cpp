/*
 * Configures the shared house-service printout for PELKAT meetings: four header fields (PelKat,
 * Wilayah, Tempat, Kelas) read from their columns, an empty topic list, the flag off, and the
 * signature labelled "Pengurus PelKat".
 */
#include "gui/worship/FQRRepIbadahPelkat.h"

// The sector and thanksgiving printouts set this same flag to true.
FQRRepIbadahPelkat::FQRRepIbadahPelkat(QWidget *parent)
    : HouseServicePrintout({QStringLiteral("FQRRepIbadahPelkat"),
                            QStringLiteral("Ibadah Pelayanan Kategorial"),
                            QStringLiteral("IBADAH PELAYANAN KATEGORIAL"),
                            {{QStringLiteral("PelKat"), QStringLiteral("pelkat")},
                             {QStringLiteral("Wilayah"), QStringLiteral("wilayah")},
                             {QStringLiteral("Tempat"), QStringLiteral("tempat")},
                             {QStringLiteral("Kelas"), QStringLiteral("kelas")}},
                            {},
                            false,
                            QStringLiteral("Pengurus PelKat")},
                           parent)
{
}
