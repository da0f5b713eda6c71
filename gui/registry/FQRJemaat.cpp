/*
 * Lays out the family card: a title block of five caption rows beside a framed photo, then one
 * line per member, and fills that block from a Register::Family through setFamily. The k-names tie
 * the block's fields, placed in the constructor, to the values set later, so both sides must use
 * the same constant.
 */
#include "gui/registry/FQRJemaat.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/history/PhotoStore.h"

namespace {
const QString kNik = QStringLiteral("kk.nik");
const QString kHead = QStringLiteral("kk.kepala");
const QString kAddress = QStringLiteral("kk.alamat");
const QString kRegistered = QStringLiteral("kk.tgl_input_daftar");
const QString kSector = QStringLiteral("kk.sekpel");
const QString kPhoto = QStringLiteral("kk.foto");
}

FQRJemaat::FQRJemaat(QWidget *parent)
    : ReportForm(QStringLiteral("FQRJemaat"), QStringLiteral("Kartu Keluarga Jemaat"), parent)
{
    Report &r = report();
    const double w = r.contentWidth();
    addPageHead(Head(QStringLiteral("Kartu Keluarga Jemaat")));

    // the family block, with the photo at the right
    ReportBand &block = r.title();
    const double photoW = 30, photoH = 40;
    // Each row moves line.y down by line.height; the value width w - photoW - 48 keeps the rows
    // short of the photo frame, which starts at x = w - photoW.
    Line line{0, 3, 38, w - photoW - 48, 6.5};
    const QList<std::pair<QString, QString>> rows = {{QStringLiteral("NIK"), kNik},
                                                     {QStringLiteral("Nama Kepala Keluarga"), kHead},
                                                     {QStringLiteral("Alamat"), kAddress},
                                                     {QStringLiteral("Tgl.Input Daftar"), kRegistered},
                                                     {QStringLiteral("SekPel"), kSector}};
    for (const auto &[caption, name] : rows) {
        addLine(block, line, caption, Value::Text, name)->bold(name == kHead);
        line.y += line.height;
    }
    // The frame starts at y 2 with a 0.2 line; the picture sits 0.5 inside it on each side, hence
    // its size reduced by 1.
    block.box(w - photoW, 2, photoW, photoH).width(0.2);
    block.picture(w - photoW + 0.5, 2.5, photoW - 1, photoH - 1, kPhoto);
    // The block ends 4 below the lower of the last caption row and the frame's bottom at 2 + 40 =
    // 42.
    block.height = std::max(line.y, photoH + 2) + 4;

    r.addColumns({{QStringLiteral("NIJ"), QStringLiteral("nij"), 32},
                  {QStringLiteral("Nama"), QStringLiteral("nama_gabung"), 0},
                  {QStringLiteral("Tgl. Lahir"), QStringLiteral("tgl_lahir"), 24},
                  {QStringLiteral("Sex"), QStringLiteral("sex"), 16},
                  {QStringLiteral("Sts.Keluarga"), QStringLiteral("sts_kel"), 30},
                  {QString(), QStringLiteral("sts_hidup"), 22, Qt::AlignRight}});
    addPageFoot();
}

void FQRJemaat::setFamily(const Register::Family &family)
{
    Report &r = report();
    r.setText(kNik, family.nik);
    // Trimming drops the joining space when the title is empty.
    r.setText(kHead, (family.title + QLatin1Char(' ') + family.name).trimmed());
    r.setText(kAddress, family.address);
    r.setText(kRegistered, Dates::toText(family.registered));
    r.setText(kSector, family.sector);
    r.setImage(kPhoto, QImage::fromData(PhotoStore::resolve(DM(), family.photo)));
}
