#include "gui/worship/FQRRepIbadahPelkat.h"

FQRRepIbadahPelkat::FQRRepIbadahPelkat(QWidget *parent)
    : HouseServicePrintout({QStringLiteral("FQRRepIbadahPelkat"),
                            QStringLiteral("Ibadah Pelayanan Kategorial"),
                            QStringLiteral("IBADAH PELAYANAN KATEGORIAL"),
                            {{QStringLiteral("Kode"), QStringLiteral("kode")},
                             {QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                             {QStringLiteral("Jam"), QStringLiteral("jam")},
                             {QStringLiteral("PelKat"), QStringLiteral("pelkat")},
                             {QStringLiteral("Wilayah"), QStringLiteral("wilayah")},
                             {QStringLiteral("Tempat"), QStringLiteral("tempat")},
                             {QStringLiteral("Kelas"), QStringLiteral("kelas")},
                             {QStringLiteral("Tuan Rumah"), QStringLiteral("tuan_rumah")},
                             {QStringLiteral("Nama"), QStringLiteral("nama_tuan_rumah")},
                             {QStringLiteral("Ayat Bacaan"), QStringLiteral("ayat")},
                             {QStringLiteral("PF"), QStringLiteral("sts_pf")},
                             {QStringLiteral("Nama PF"), QStringLiteral("nama_pf")},
                             {QStringLiteral("Jumlah Jemaat"), QStringLiteral("jml_jemaat")}},
                            false,
                            QStringLiteral("Pengurus PelKat")},
                           parent)
{
}
