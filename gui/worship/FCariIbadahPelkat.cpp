/*
 * Sets up the PELKAT search over the day table joined with its meeting lines on kode, so each
 * result row is one meeting with the day's columns. Every clause starts with "and", because the
 * select already ends in "where i.kode=d.kode", and every clause ends with kOrder. As a result,
 * every listing sorts by date, then group, then region. No lock column is set, so records open
 * without a PIN.
 */
#include "gui/worship/FCariIbadahPelkat.h"

#include "core/registry/Register.h"
#include "gui/worship/FIbadahPelkat.h"
#include "gui/worship/FQRRepIbadahPelkat.h"
#include "gui/worship/ServiceSearch.h"

#include <QComboBox>

namespace {

// Appended after each criterion's clause, after the date clause, and alone for the opening query,
// so all listings share one order.
const QString kOrder = QStringLiteral("order by i.tgl,i.pelkat,d.wilayah");

// "PelKat": the group and the region its meetings were held in.
SearchCriterion groupAndRegion()
{
    auto *group = new QComboBox;
    group->setObjectName(QStringLiteral("pelkat"));
    group->addItems(Register::pelkatGroups());
    auto *region = new QComboBox;
    region->setObjectName(QStringLiteral("wilayah"));
    region->addItems(Services::regions());
    SearchCriterion c;
    c.caption = QStringLiteral("PelKat");
    c.statusName = QStringLiteral("Pelayanan Kategorial dan Wilayah");
    c.objectName = QStringLiteral("rbPelKat");
    c.inputs = {group, region};
    c.filter = [group, region](Query &q) {
        // The clause uses "and" because the join condition already supplies the where; add returns
        // the query, so kOrder follows straight after.
        q.add(QStringLiteral("and i.pelkat=:pe and d.wilayah=:wi")).add(kOrder);
        q.bind(QStringLiteral("pe"), group->currentText());
        q.bind(QStringLiteral("wi"), region->currentText());
    };
    return c;
}

SearchSetup pelkatSearch()
{
    // The host criterion appends its like clause and then kOrder, binding the typed name as ntr
    // and naming nama_tuan_rumah as its column.
    SearchCriterion byHost = SearchWindow::nameCriterion(QStringLiteral("Tuan Rumah"),
                                                         {QStringLiteral("and d.nama_tuan_rumah like :ntr"), kOrder},
                                                         QStringLiteral("ntr"), QStringLiteral("nama_tuan_rumah"));
    byHost.statusName = QStringLiteral("Nama Tuan Rumah");
    byHost.objectName = QStringLiteral("rbTuanRumah");
    ServiceSearchSetup s;
    s.name = QStringLiteral("FCariIbadahPelkat");
    s.caption = QStringLiteral("Ibadah >> Ibadah Pelkat >> Pencarian");
    s.columns = {{QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                 {QStringLiteral("PelKat"), QStringLiteral("pelkat"), Qt::AlignCenter, 60},
                 {QStringLiteral("Wilayah"), QStringLiteral("wilayah")},
                 {QStringLiteral("Tempat"), QStringLiteral("tempat")},
                 {QStringLiteral("Kelas"), QStringLiteral("kelas")},
                 {QStringLiteral("Tuan Rumah"), QStringLiteral("nama_tuan_rumah"), Qt::AlignLeft | Qt::AlignVCenter, 200},
                 {QStringLiteral("Validasi"), QStringLiteral("validasi")}};
    s.criteria = {groupAndRegion(), byHost};
    s.recordColumn = QStringLiteral("pelkat");
    s.lockColumn.clear();   // opened without a PIN, validated or not
    // one row per meeting; "Hapus" and a double click act on the meeting's whole day
    s.select = {QStringLiteral("select i.*,d.wilayah,d.nama_tuan_rumah,d.tuan_rumah,d.sts_pf,d.pf,d.nama_pf,d.nama_liturgos,"
                               "d.nama_pkt,d.jml_jemaat,d.ayat,d.kolekte,d.syukur,d.keterangan,d.tempat,d.kelas from "
                               "ibadah_pelkat i,ibadah_pelkat_detail d"),
                QStringLiteral("where i.kode=d.kode")};
    // The date range is inclusive at both ends, t1 and t2 on i.tgl, and the opening clause adds
    // only kOrder, so that query lists every meeting row.
    s.byDate = {QStringLiteral("and i.tgl>=:t1 and i.tgl<=:t2"), kOrder};
    s.opening = {kOrder};
    // The lines table for deletes and previews comes from the PELKAT kind given here.
    return serviceSearch<FIbadahPelkat, FQRRepIbadahPelkat>(Services::pelkat(), s);
}

}

FCariIbadahPelkat::FCariIbadahPelkat(QWidget *parent) : SearchWindow(pelkatSearch(), parent) {}
