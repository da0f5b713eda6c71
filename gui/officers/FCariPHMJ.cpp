/*
 * Builds the PHMJ search setup. It joins phmj rows to their majelis and detail_kk rows, lists them
 * with a name or status criterion, and sends a chosen row to FPhmj. A delete goes to
 * Executive::remove with the row's nimp and periode. Only executive rows whose council member has
 * a register row appear, because the where line needs both joins to match.
 */
#include "gui/officers/FCariPHMJ.h"

#include "core/DataModule.h"
#include "core/officers/Council.h"
#include "core/officers/Executive.h"
#include "gui/Windows.h"
#include "gui/officers/FPhmj.h"

namespace {

SearchSetup executiveSearch()
{
    SearchSetup s;
    s.name = QStringLiteral("FCariPHMJ");
    s.caption = QStringLiteral("Master >> PHMJ >> Pencarian");
    // The council columns come along, so a double click needs no second statement.
    s.select = {QStringLiteral("select p.nimp,d.nama_gabung,p.jabatan,p.sts_aktif,p.periode,p.foto,p.tgl_mulai,p.tgl_selesai,"
                               "m.pnt_dkn,m.periode as periode_majelis,m.sts_aktif as sts_majelis "
                               "from majelis m,detail_kk d,phmj p"),
                QStringLiteral("where m.nij=d.nij and m.nimp=p.nimp")};
    const auto column = [](const QString &title, const QString &name, int width = 0) {
        return QueryGrid::Column{title, name, Qt::AlignLeft | Qt::AlignVCenter, width};
    };
    s.columns = {column(QStringLiteral("NIM"), QStringLiteral("nimp"), 110),
                 column(QStringLiteral("Nama"), QStringLiteral("nama_gabung"), 260),
                 column(QStringLiteral("Jabatan"), QStringLiteral("jabatan"), 130),
                 column(QStringLiteral("Periode"), QStringLiteral("periode")), column(QStringLiteral("Status"), QStringLiteral("sts_aktif"))};
    // The status criterion binds :sa to Council::kActive or kEnded and compares it with the phmj
    // status, not the council one.
    s.criteria = {SearchWindow::nameCriterion(QStringLiteral("Nama PHMJ"), {QStringLiteral("and d.nama_gabung like :ng")},
                                              QStringLiteral("ng")),
                  SearchWindow::listCriterion(QStringLiteral("Status"), {Council::kActive, Council::kEnded},
                                              {QStringLiteral("and p.sts_aktif=:sa")}, QStringLiteral("sa"))};
    // The delete and the entry window both rely on periode being in the row, next to nimp.
    s.recordColumns = {QStringLiteral("nimp"), QStringLiteral("nama_gabung"), QStringLiteral("periode")};
    s.remove = [](const Query &row) {
        // Both nimp and periode from the chosen row are passed, so the delete is not keyed by the
        // member alone.
        Executive::remove(DM(), row.str(QStringLiteral("nimp")), row.str(QStringLiteral("periode")));
    };
    s.choose = [](const Query &row) { Windows::get<FPhmj>()->showExecutiveRow(row); };
    return s;
}

}

FCariPHMJ::FCariPHMJ(QWidget *parent) : SearchWindow(executiveSearch(), parent) {}
