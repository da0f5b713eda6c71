#include "gui/registry/FQRKK.h"

FQRKK::FQRKK(QWidget *parent) : ReportForm(QStringLiteral("FQRKK"), QStringLiteral("Laporan Kepala Keluarga"), parent)
{
    Report &r = report();
    const double w = r.contentWidth();

    double y = addPageHead(Head(QStringLiteral("LAPORAN KEPALA KELUARGA"), {}, true));
    r.pageHeader().text(0, y, w, 5.5, kFilter).bold();
    r.pageHeader().height = y + 8;

    r.addColumns({{QStringLiteral("NIK"), QStringLiteral("nik"), 24},
                  {QStringLiteral("Nama Kepala Keluarga"), QStringLiteral("nama_kk"), 64},
                  {QStringLiteral("Alamat"), QStringLiteral("alamat"), 0},
                  {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 16, Qt::AlignHCenter}});

    ReportBand &sum = r.summary();
    sum.height = 9;
    sum.line(0, 1, w, 1).width(0.25);
    sum.label(0, 2.5, 50, 6, QStringLiteral("Jumlah Kepala Keluarga :")).bold();
    sum.count(50, 2.5, 25, 6).bold().left();

    addPageFoot();
}
