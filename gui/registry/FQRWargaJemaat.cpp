#include "gui/registry/FQRWargaJemaat.h"

#include "gui/reports/ReportSummary.h"

namespace {

const QString kTitle = QStringLiteral("LAPORAN WARGA JEMAAT");

// The member line, after the family number where the list is flat.
QList<ReportColumn> memberColumns()
{
    return {{QStringLiteral("NIJ"), QStringLiteral("nij"), 32},
            {QStringLiteral("Nama Lengkap"), QStringLiteral("nama_gabung"), 0},
            {QStringLiteral("Tgl.Lahir"), QStringLiteral("tgl_lahir"), 21},
            {QStringLiteral("Sex"), QStringLiteral("sex"), 15},
            {QStringLiteral("Sts.Kel"), QStringLiteral("sts_kel"), 27},
            {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 15, Qt::AlignHCenter},
            {QStringLiteral("Pelkat"), QStringLiteral("pelkat"), 13},
            {QStringLiteral("Baptis?"), QStringLiteral("baptis"), 15},
            {QStringLiteral("Sidi?"), QStringLiteral("sidi"), 14},
            {QStringLiteral("Gol.Darah"), QStringLiteral("gol_darah"), 20, Qt::AlignHCenter},
            {QStringLiteral("No.Telp"), QStringLiteral("no_hp"), 28}};
}

// Page head with the filter line, the count at the end and the page foot.
void addFrame(ReportForm &form)
{
    Report &r = form.report();
    r.setOrientation(QPageLayout::Landscape);
    const double w = r.contentWidth();
    const double y = form.addPageHead(ReportForm::Head(kTitle, {}, true));
    r.pageHeader().text(0, y, w, 5.5, FQRWargaJemaat::kFilter).bold();
    r.pageHeader().height = y + 8;

    addCountSummary(r, QStringLiteral("Jumlah Jemaat :"), 35);
    form.addPageFoot();
}

}

FQRWargaJemaat::FQRWargaJemaat(QWidget *parent)
    : ReportForm(QStringLiteral("FQRWargaJemaat"), QStringLiteral("Laporan Warga Jemaat"), parent)
{
    addFrame(*this);
    Report &r = report();
    const double w = r.contentWidth();

    // A family breaks on its number: neighbouring families whose heads share a name stay
    // apart. Its head, again on a continued page, ends with the column heads.
    ReportBand &family = r.groupHeader(QStringLiteral("nik"));
    family.repeatOnNewPage = true;
    family.label(0, 2, 48, 6, QStringLiteral("Nama Kepala Keluarga :")).bold();
    family.field(48, 2, 28, 6, QStringLiteral("nik")).bold();
    family.field(76, 2, 110, 6, QStringLiteral("nama_kk")).bold().fit();
    family.label(w - 62, 2, 32, 6, QStringLiteral("Tgl.Input Daftar :"));
    family.field(w - 30, 2, 30, 6, QStringLiteral("tgl_input_daftar"));
    family.label(0, 8, 48, 6, QStringLiteral("Alamat :"));
    family.field(48, 8, w - 48, 6, QStringLiteral("alamat")).fit();
    r.addColumns(memberColumns(), 5.5, 7, &family, 15);
    family.height += 0.5;
}

FQRWargaJemaat2::FQRWargaJemaat2(QWidget *parent)
    : ReportForm(QStringLiteral("FQRWargaJemaat2"), QStringLiteral("Laporan Warga Jemaat"), parent)
{
    addFrame(*this);
    QList<ReportColumn> columns = memberColumns();
    columns.prepend({QStringLiteral("NIK"), QStringLiteral("nik"), 22});
    report().addColumns(columns);
}
