#include "gui/worship/FQRRepIbadahSektor.h"

FQRRepIbadahSektor::FQRRepIbadahSektor(QWidget *parent)
    : HouseServicePrintout({QStringLiteral("FQRRepIbadahSektor"),
                            QStringLiteral("Ibadah Sektor Pelayanan"),
                            QStringLiteral("IBADAH SEKTOR PELAYANAN"),
                            {{QStringLiteral("Kode"), QStringLiteral("kode")},
                             {QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                             {QStringLiteral("Jam"), QStringLiteral("jam")},
                             {QStringLiteral("SekPel"), QStringLiteral("sekpel")},
                             {QStringLiteral("Tuan Rumah"), QStringLiteral("tuan_rumah")},
                             {QStringLiteral("Nama"), QStringLiteral("nama_tuan_rumah")},
                             {QStringLiteral("Ayat Bacaan"), QStringLiteral("ayat")},
                             {QStringLiteral("Tema Khotbah"), QStringLiteral("tema_kotbah")},
                             {QStringLiteral("PF"), QStringLiteral("sts_pf")},
                             {QStringLiteral("Nama PF"), QStringLiteral("nama_pf")},
                             {QStringLiteral("Jumlah Jemaat"), QStringLiteral("jml_jemaat")}},
                            true,
                            QStringLiteral("Kordinator Sektor")},
                           parent)
{
}
