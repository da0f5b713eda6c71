/*
 * Builds the "TANDA TERIMA" layout once in the constructor, then fills its named text fields for
 * each receipt before it is shown or prepared. The title band holds the receipt number and three
 * caption lines, the detail has five columns bound to the lines query, and the summary band holds
 * the total and a signature block. fill() sets every named text from the Receipt, the church info,
 * today's date and the printing user's name. Both public methods call fill() first, so each output
 * carries that receipt's values and none left over from an earlier one.
 */
#include "gui/dues/FQRMPAG.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/dues/Dues.h"
#include "core/shell/Setup.h"
#include "gui/reports/ReportMask.h"

namespace {
// Keys of the report's text fields: the constructor places a field under each key and fill() sets
// it, so both must use the same name.
const QString kNumber = QStringLiteral("mpuk.nomor");
const QString kReceivedFrom = QStringLiteral("mpuk.diterima");
const QString kWords = QStringLiteral("mpuk.terbilang");
const QString kPurpose = QStringLiteral("mpuk.untuk");
const QString kTotal = QStringLiteral("mpuk.total");
const QString kPlaceDate = QStringLiteral("mpuk.tanggal");
const QString kReceiver = QStringLiteral("mpuk.penerima");
// One mask formats both the Nominal column and the total, so the sum reads like the lines above
// it.
const QString kReceiptAmountMask = QStringLiteral("#,##");
}

FQRMPAG::FQRMPAG(QWidget *parent) : ReportForm(QStringLiteral("FQRMPAG"), QStringLiteral("Kwitansi MPUK"), parent)
{
    Report &r = report();
    const double w = r.contentWidth();

    ReportBand &head = r.title();
    head.label(0, 0, w, 9, QStringLiteral("TANDA TERIMA")).bold().size(16).center();
    head.text(0, 10, w, 6, kNumber).center();
    // Only y and height are advanced by the loop: the three caption lines sit at y 19, 25.5 and
    // 32, line.y ends at 38.5, and the band is made 4 taller, 42.5.
    Line line{0, 19, 40, w - 43, 6.5};
    for (const auto &[caption, name] : QList<std::pair<QString, QString>>{{QStringLiteral("Sudah diterima"), kReceivedFrom},
                                                                          {QStringLiteral("Banyaknya uang"), kWords},
                                                                          {QStringLiteral("Untuk Pembayaran"), kPurpose}}) {
        // Of the three lines, only the amount in words is italic.
        addLine(head, line, caption, Value::Text, name)->italic(name == kWords);
        line.y += line.height;
    }
    head.height = line.y + 4;

    const QList<double> xs = r.addColumns({{QStringLiteral("NIJ"), QStringLiteral("nij"), 35},
                  {QStringLiteral("Nama Jemaat"), QStringLiteral("nama_gabung"), 0},
                  {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 16, Qt::AlignHCenter},
                  {QStringLiteral("Nominal"), QStringLiteral("nominal"), 28, Qt::AlignRight, kReceiptAmountMask},
                  {QStringLiteral("J.Kelamin"), QStringLiteral("sex"), 24, Qt::AlignHCenter}});

    ReportBand &foot = r.summary();
    foot.line(0, 1, w, 1);
    // the total under the amounts
    const double amountX = xs.value(3), amountW = xs.value(4) - amountX;
    // The caption spans amountX-40 to amountX-12 and "Rp." spans amountX-10 to amountX, so both
    // end just left of the amount column.
    foot.label(amountX - 40, 3, 28, 6, QStringLiteral("Jumlah :")).bold().right();
    foot.label(amountX - 10, 3, 10, 6, QStringLiteral("Rp.")).bold();
    foot.text(amountX, 3, amountW, 6, kTotal).bold().right();
    // The signature block takes the rightmost 70 units of the content width.
    const double sign = w - 70;
    foot.text(sign, 16, 70, 6, kPlaceDate).center();
    foot.label(sign, 22, 70, 6, QStringLiteral("Penerima,")).center();
    foot.text(sign, 44, 70, 6, kReceiver).bold().underline().center();
    foot.label(sign, 50, 70, 6, QStringLiteral("Kantor Gereja")).center();
    foot.height = 58;
}

void FQRMPAG::fill(const Receipt &receipt)
{
    Report &r = report();
    r.setText(kNumber, QStringLiteral("Nomor : ") + receipt.number);
    r.setText(kReceivedFrom, QStringLiteral("Kantor Gereja ") + ChurchInfo::read(DM()).name);
    // The cast drops any fraction before the amount is spelled out: a total of 15000.75 is written
    // in words as 15000.
    r.setText(kWords, Dues::amountInWords(qint64(receipt.total)) + QStringLiteral(" rupiah"));
    r.setText(kPurpose, QStringLiteral("Iuran Taman Makam Kristen Teduan MPUK Periode ") + receipt.period);
    r.setText(kTotal, ReportMask::formatNumber(receipt.total, kReceiptAmountMask));
    r.setText(kPlaceDate, QStringLiteral("Lenra, ") + Dates::toText(Clock::today()));
    // The signer is the login's full name from the user table; when no row matches, the login name
    // itself is printed.
    Query user(DM());
    user.add(QStringLiteral("select nama from user")).add(QStringLiteral("where username=:un"));
    user.bind(QStringLiteral("un"), Session::userName());
    user.open();
    r.setText(kReceiver, user.isEmpty() ? Session::userName() : user.str(QStringLiteral("nama")));
}

void FQRMPAG::previewReceipt(const Receipt &receipt, const Query &lines)
{
    // fill() runs first so the preview shows this receipt's texts.
    fill(receipt);
    preview(lines);
}

const ReportDocument &FQRMPAG::prepareReceipt(const Receipt &receipt, const Query &lines)
{
    // The texts are set before prepare() builds the document that is returned.
    fill(receipt);
    return prepare(lines);
}
