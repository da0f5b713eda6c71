/*
 * Builds the council search window's setup and hands it to SearchWindow. The setup holds a join of
 * majelis and detail_kk rows, the grid columns, two criteria, and the actions for a deleted or
 * chosen row. SearchWindow runs the statement with the criterion line the user picks. A deleted
 * row goes to Council::remove by its nimp, and a chosen row goes to the FMajelis window.
 */
#include "gui/officers/FCariMajelis.h"

#include "core/DataModule.h"
#include "core/officers/Council.h"
#include "gui/Windows.h"
#include "gui/officers/FMajelis.h"

namespace {

SearchSetup councilSearch()
{
    SearchSetup s;
    s.name = QStringLiteral("FCariMajelis");
    s.caption = QStringLiteral("Master >> Majelis >> Pencarian");
    // The select also brings periode, tgl_mulai, tgl_selesai, foto and alasan_selesai, which no
    // grid column shows, so the row passed to showCouncilRow carries them without another query.
    s.select = {QStringLiteral("select m.nimp,m.nij,d.nama_gabung,m.pnt_dkn,m.sts_aktif,d.tgl_lahir,d.sex,d.pelkat,d.sekpel,"
                               "m.periode,m.pnt_dkn,m.sts_aktif,m.tgl_mulai,m.tgl_selesai,m.foto,m.alasan_selesai "
                               "from majelis m,detail_kk d"),
                QStringLiteral("where m.nij=d.nij")};
    // Every column is left-aligned and vertically centred; a column given no width gets 0.
    const auto column = [](const QString &title, const QString &name, int width = 0) {
        return QueryGrid::Column{title, name, Qt::AlignLeft | Qt::AlignVCenter, width};
    };
    s.columns = {column(QStringLiteral("NIM"), QStringLiteral("nimp"), 110), column(QStringLiteral("NIJ"), QStringLiteral("nij"), 120),
                 column(QStringLiteral("Nama"), QStringLiteral("nama_gabung"), 280),
                 column(QStringLiteral("Jabatan"), QStringLiteral("pnt_dkn")), column(QStringLiteral("Status"), QStringLiteral("sts_aktif"))};
    // Each criterion appends its own "and ..." line after the where clause and binds its
    // parameter: :ng for the name, and :pd for the office picked from Council::kElder or kDeacon.
    s.criteria = {SearchWindow::nameCriterion(QStringLiteral("Nama Majelis"), {QStringLiteral("and d.nama_gabung like :ng")},
                                              QStringLiteral("ng")),
                  SearchWindow::listCriterion(QStringLiteral("Jabatan"), {Council::kElder, Council::kDeacon},
                                              {QStringLiteral("and m.pnt_dkn=:pd")}, QStringLiteral("pd"))};
    s.recordColumns = {QStringLiteral("nimp"), QStringLiteral("nama_gabung")};
    // The delete is keyed by the row's nimp alone.
    s.remove = [](const Query &row) { Council::remove(DM(), row.str(QStringLiteral("nimp"))); };
    s.choose = [](const Query &row) { Windows::get<FMajelis>()->showCouncilRow(row); };
    return s;
}

}

FCariMajelis::FCariMajelis(QWidget *parent) : SearchWindow(councilSearch(), parent) {}
