/*
 * Builds the search setup that the transfer search window hands to SearchWindow's constructor.
 * transferSearch fills a SearchSetup with the base select on attestasi, the grid columns and three
 * criteria (date range, direction and the head's name), each ending with the same ordering line.
 * It also sets the row actions: deleting goes through Transfers::remove with the row's no_att,
 * choosing hands the row to the FAttestasi window from Windows::get, and Preview hands no_att to
 * the FQRAttestasi report form.
 */
#include "gui/registry/FCariAttestasi.h"

#include "core/DataModule.h"
#include "core/registry/Transfers.h"
#include "gui/MessageBox.h"
#include "gui/Windows.h"
#include "gui/registry/FAttestasi.h"
#include "gui/registry/FQRAttestasi.h"

namespace {

SearchSetup transferSearch()
{
    // The same ordering line ends the opening listing and every criterion's lines, so each listing
    // comes sorted by transfer number.
    const QString order = QStringLiteral("order by no_att");
    SearchSetup s;
    s.name = QStringLiteral("FCariAttestasi");
    s.caption = QStringLiteral("File >> Attestasi Pindah >> Pencarian");
    s.select = {QStringLiteral("select * from attestasi")};
    s.opening = {order};
    // Every column is left-aligned and vertically centred; only the width varies, with 0 passed
    // when none is given.
    const auto column = [](const QString &title, const QString &name, int width = 0) {
        return QueryGrid::Column{title, name, Qt::AlignLeft | Qt::AlignVCenter, width};
    };
    s.columns = {column(QStringLiteral("No.Attestasi"), QStringLiteral("no_att"), 170),
                 column(QStringLiteral("Tanggal"), QStringLiteral("tgl"), 90),
                 column(QStringLiteral("Attestasi"), QStringLiteral("sts_att"), 80),
                 column(QStringLiteral("No.Induk"), QStringLiteral("nij_nik"), 120),
                 column(QStringLiteral("Nama"), QStringLiteral("nama"), 240)};
    SearchCriterion byDate = SearchWindow::dateRangeCriterion(QStringLiteral("Tanggal"),
                                                              {QStringLiteral("where tgl>=:t1 and tgl<=:t2"), order});
    // The entries offered are Transfers::directions(), and the chosen one is bound as :sa against
    // sts_att.
    SearchCriterion byDirection = SearchWindow::listCriterion(
        QStringLiteral("Attestasi"), Transfers::directions(), {QStringLiteral("where sts_att=:sa"), order}, QStringLiteral("sa"));
    byDirection.statusName = QStringLiteral("Status Attestasi");
    SearchCriterion byName =
        SearchWindow::nameCriterion(QStringLiteral("Nama"), {QStringLiteral("where nama like :na"), order}, QStringLiteral("na"));
    byName.statusName = QStringLiteral("Nama Kepala Keluarga yang Attestasi");
    s.criteria = {byDate, byDirection, byName};
    s.deleteQuestion = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    s.recordColumns = {QStringLiteral("no_att"), QStringLiteral("nama")};
    s.remove = [](const Query &row) { Transfers::remove(DM(), row.str(QStringLiteral("no_att"))); };
    // An outgoing transfer has moved its members out of the register: it stays as saved.
    s.choose = [](const Query &row) {
        // Only a row whose sts_att equals Transfers::kOut is refused; any other value, an empty
        // one included, goes on to the form.
        if (row.str(QStringLiteral("sts_att")) == Transfers::kOut) {
            MessageBox::error(QStringLiteral("Maaf...Warga Jemaat tersebut sudah Attestasi Keluar, Jadi tidak bisa "
                                             "diakses kembali"));
            return;
        }
        Windows::get<FAttestasi>()->loadTransfer(row);
    };
    // Preview does not pass through choose, so an outgoing transfer's certificate can still be
    // printed.
    s.rowButtons = {{QStringLiteral("Preview"), [](const Query &row) {
                         reportForm<FQRAttestasi>()->previewTransfer(row.str(QStringLiteral("no_att")));
                     }}};
    return s;
}

}

FCariAttestasi::FCariAttestasi(QWidget *parent) : SearchWindow(transferSearch(), parent) {}
