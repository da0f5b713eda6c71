/*
 * Sets up the receipt search by handing SearchWindow a SearchSetup: the base query over receipts,
 * their lines and the member register, the grid columns, three criteria and the delete and choose
 * actions. Each criterion appends an "and" clause with its bound values to the base query.
 * Choosing loads the row into FMPAG through Windows::get.
 */
#include "gui/dues/FCariMPAG.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/dues/Dues.h"
#include "gui/Fields.h"
#include "gui/Windows.h"
#include "gui/dues/FMPAG.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The period from the list and part of a member's name, together.
SearchCriterion periodAndName()
{
    // The period list comes from Dues for today's date; kResetEntry carries the current period for
    // SearchWindow to read.
    auto *period = new QComboBox;
    period->setObjectName(QStringLiteral("periode"));
    period->addItems(Dues::periods(Clock::today()));
    period->setProperty(SearchWindow::kResetEntry, Dues::currentPeriod(Clock::today()));
    auto *name = new UpperLineEdit;
    name->setObjectName(QStringLiteral("name"));
    SearchCriterion c;
    c.caption = c.statusName = QStringLiteral("Periode/Nama");
    c.inputs = {period, name};
    // Both inputs feed one clause. The name is wrapped in '%', so "AN" matches any name containing
    // AN, and an empty name matches every non-null name of the period.
    c.filter = [period, name](Query &q) {
        q.add(QStringLiteral("and m.periode=:pe and d.nama_gabung like :ng"));
        q.bind(QStringLiteral("pe"), period->currentText());
        q.bind(QStringLiteral("ng"), QLatin1Char('%') + name->text() + QLatin1Char('%'));
    };
    return c;
}

SearchSetup receiptSearch()
{
    SearchSetup s;
    s.name = QStringLiteral("FCariMPAG");
    s.caption = QStringLiteral("File >> Pembayaran MPUK >> Pencarian");
    // An inner join, one row per receipt line: a receipt with three lines shows three rows, and a
    // line whose NIJ is missing from detail_kk does not show at all.
    s.select = {QStringLiteral("select m.no_kwitansi,m.periode,m.tgl_bayar,t.nij,d.nama_gabung,t.nominal "
                               "from mpag m,detail_kk d,mpag_detail t"),
                QStringLiteral("where d.nij=t.nij"), QStringLiteral("and m.no_kwitansi=t.no_kwitansi")};
    // Width 0 and left alignment are the defaults unless given; only Nominal is right-aligned.
    const auto column = [](const QString &title, const QString &name, int width = 0,
                           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        return QueryGrid::Column{title, name, align, width};
    };
    s.columns = {column(QStringLiteral("No.Kwitansi"), QStringLiteral("no_kwitansi"), 260),
                 column(QStringLiteral("Periode"), QStringLiteral("periode"), 80),
                 column(QStringLiteral("Tgl.Bayar"), QStringLiteral("tgl_bayar"), 90),
                 column(QStringLiteral("Nama"), QStringLiteral("nama_gabung"), 240),
                 column(QStringLiteral("Nominal"), QStringLiteral("nominal"), 90, Qt::AlignRight | Qt::AlignVCenter)};
    s.criteria = {SearchWindow::nameCriterion(QStringLiteral("No.Kwitansi"), {QStringLiteral("and m.no_kwitansi like :nk")},
                                              QStringLiteral("nk"), QStringLiteral("no_kwitansi")),
                  SearchWindow::dateRangeCriterion(QStringLiteral("Tgl.Bayar"),
                                                   {QStringLiteral("and m.tgl_bayar>=:t1 and m.tgl_bayar<=:t2")}),
                  periodAndName()};
    s.deleteQuestion = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    s.recordColumns = {QStringLiteral("no_kwitansi")};
    // Only the receipt number is passed, so the whole receipt goes, not just the chosen line.
    s.remove = [](const Query &row) { Dues::remove(DM(), row.str(QStringLiteral("no_kwitansi"))); };
    s.choose = [](const Query &row) { Windows::get<FMPAG>()->loadReceipt(row); };
    s.chooseMenu = QStringLiteral("Pilih");
    return s;
}

}

FCariMPAG::FCariMPAG(QWidget *parent) : SearchWindow(receiptSearch(), parent) {}
