/*
 * Configures the shared church-service printout for Sunday services over ibadah_minggu and its
 * detail table, leaving empty the slot where the holiday printout names judul_ibadah, and ordering
 * duty rows by i.id.
 */
#include "gui/worship/FQRRepIbadahMinggu.h"

FQRRepIbadahMinggu::FQRRepIbadahMinggu(QWidget *parent)
    : ChurchServicePrintout({QStringLiteral("FQRRepIbadahMinggu"), QStringLiteral("Ibadah Hari Minggu"),
                             QStringLiteral("IBADAH HARI MINGGU"), QStringLiteral("ibadah_minggu"),
                             QStringLiteral("ibadah_minggu_detail"), QStringLiteral("pf"), QString(), QStringLiteral("i.id")},
                            parent)
{
}
