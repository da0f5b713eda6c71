#include "gui/worship/FQRRepIbadahSyukur.h"

FQRRepIbadahSyukur::FQRRepIbadahSyukur(QWidget *parent)
    : HouseServicePrintout({QStringLiteral("FQRRepIbadahSyukur"),
                            QStringLiteral("Ibadah Pengucapan Syukur"),
                            QStringLiteral("IBADAH PENGUCAPAN SYUKUR"),
                            {{QStringLiteral("Kode"), QStringLiteral("kode")},
                             {QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                             {QStringLiteral("Jam"), QStringLiteral("jam")},
                             {QStringLiteral("SekPel"), QStringLiteral("sekpel")},
                             {QStringLiteral("Tuan Rumah"), QStringLiteral("tuan_rumah")},
                             {QStringLiteral("Nama"), QStringLiteral("nama_tuan_rumah")},
                             {QStringLiteral("Ayat Bacaan"), QStringLiteral("ayat")},
                             {QStringLiteral("Jenis Ibadah"), QStringLiteral("judul_ibadah")},
                             {QStringLiteral("PF"), QStringLiteral("sts_pf")},
                             {QStringLiteral("Nama PF"), QStringLiteral("nama_pf")},
                             {QStringLiteral("Jumlah Jemaat"), QStringLiteral("jml_jemaat")}},
                            true,
                            QStringLiteral("Kordinator Sektor")},
                           parent)
{
}
