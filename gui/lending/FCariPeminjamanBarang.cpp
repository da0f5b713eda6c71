/*
 * Configures a SearchWindow for lending forms. The select joins each form with its item lines, so
 * one grid row is one item line. Each criterion and the item-name narrowing adds a clause with a
 * bound parameter. The callbacks delete a form, refuse forms already complete and open the rest in
 * FPeminjamanBarang.
 */
#include "gui/lending/FCariPeminjamanBarang.h"

#include "core/DataModule.h"
#include "core/lending/Lending.h"
#include "gui/MessageBox.h"
#include "gui/Windows.h"
#include "gui/lending/FPeminjamanBarang.h"

#include <QLineEdit>

namespace {

// The form number typed whole.
SearchCriterion byNumber()
{
    auto *number = new QLineEdit;
    number->setObjectName(QStringLiteral("no_blanko"));
    SearchCriterion c;
    c.caption = c.statusName = QStringLiteral("No.Blanko");
    c.inputs = {number};
    // An exact match on the trimmed number, with no wildcard.
    c.filter = [number](Query &q) {
        q.add(QStringLiteral("and p.no_blanko=:no"));
        q.bind(QStringLiteral("no"), number->text().trimmed());
    };
    return c;
}

SearchSetup lendingSearch()
{
    SearchSetup s;
    s.name = QStringLiteral("FCariPeminjamanBarang");
    s.caption = QStringLiteral("File >> Peminjaman Barang >> Pencarian");
    // The borrower kind too: the form is opened again as the kind it was saved with.
    s.select = {QStringLiteral("select p.tgl,p.no_blanko,p.sts_peminjam,p.nij,p.nama,p.sekpel,p.keperluan,p.sts_lengkap,"
                               "d.sts_pinjam,d.nama_barang,d.qty from pinjam_barang p,pinjam_barang_detail d"),
                QStringLiteral("where p.no_blanko=d.no_blanko")};
    // Form number, then date, whichever way the search is opened or closed.
    s.opening = {QStringLiteral("order by p.no_blanko,p.tgl")};
    s.closing = s.opening;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    s.columns = {{QStringLiteral("Sts.Pinjam"), QStringLiteral("sts_pinjam"), left, 80},
                 {QStringLiteral("Tanggal"), QStringLiteral("tgl"), left, 90},
                 {QStringLiteral("No.Blanko"), QStringLiteral("no_blanko"), left, 150},
                 {QStringLiteral("Nama"), QStringLiteral("nama"), left, 200},
                 {QStringLiteral("Barang"), QStringLiteral("nama_barang"), left, 180},
                 {QStringLiteral("Qty."), QStringLiteral("qty"), Qt::AlignRight | Qt::AlignVCenter, 50}};
    // Date range bound to :t1 and :t2, item status from Lending::itemStatuses bound to :sp, and
    // the form number.
    s.criteria = {SearchWindow::dateRangeCriterion(QStringLiteral("Tanggal"),
                                                   {QStringLiteral("and p.tgl>=:t1 and p.tgl<=:t2")}),
                  SearchWindow::listCriterion(QStringLiteral("Status Pinjam"), Lending::itemStatuses(),
                                              {QStringLiteral("and d.sts_pinjam=:sp")}, QStringLiteral("sp"),
                                              QStringLiteral("sts_pinjam")),
                  byNumber()};
    // A "like" on the item name bound to :nb, applied on top of the chosen criterion.
    s.narrowing = SearchSetup::Narrowing{QStringLiteral("Filter Nama Barang"),
                                         {QStringLiteral("and d.nama_barang like :nb")}, QStringLiteral("nb"),
                                         QStringLiteral("nama_barang")};
    s.deleteQuestion = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    s.recordColumns = {QStringLiteral("no_blanko"), QStringLiteral("nama")};
    // Deletes by the row's form number, so all item lines of that form go with it.
    s.remove = [](const Query &row) { Lending::remove(DM(), row.str(QStringLiteral("no_blanko"))); };
    // A form whose items are all back is closed.
    s.mayChoose = [](const Query &row) {
        // Any other value, an empty one too, lets the form open.
        if (row.str(QStringLiteral("sts_lengkap")) != Lending::kComplete)
            return true;
        MessageBox::error(QStringLiteral("Maaf...Status Peminjaman barang sudah lengkap, jadi data tidak bisa diakses "
                                         "kembali"));
        return false;
    };
    // The lending window reloads the form from the database by the row's number.
    s.choose = [](const Query &row) { Windows::get<FPeminjamanBarang>()->loadForm(row); };
    // Prints nothing yet: the form has no printout.
    s.rowButtons = {{QStringLiteral("Preview"), [](const Query &) {}}};
    return s;
}

}

FCariPeminjamanBarang::FCariPeminjamanBarang(QWidget *parent) : SearchWindow(lendingSearch(), parent) {}
