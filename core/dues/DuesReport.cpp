/*
 * Builds the dues report's queries from a Choice. addFilter appends the kind's condition and then
 * an optional sector condition to a query that joins receipts as m and members as d; count opens
 * such a query and reads its jml column. prepareLines fills a caller's Query for listing,
 * paidCount counts the matching lines, and memberCount counts living members with only the sector
 * applied. The caption and export-name functions turn the same Choice into text.
 */
#include "core/dues/DuesReport.h"

#include "core/Clock.h"
#include "core/DbError.h"
#include "core/Query.h"
#include "core/registry/Register.h"

namespace {

// What the choice adds after the base lines: the kind's line, then the sector's.
void addFilter(Query &q, const DuesReport::Choice &c)
{
    using DuesReport::By;
    switch (c.by) {
    case By::Period:
        q.add(QStringLiteral("and m.periode=:pe")).bind(QStringLiteral("pe"), c.period);
        break;
    case By::PaidDate:
        q.add(QStringLiteral("and m.tgl_bayar>=:t1 and m.tgl_bayar<=:t2"));
        q.bind(QStringLiteral("t1"), c.from).bind(QStringLiteral("t2"), c.to);
        break;
    case By::Name:
        q.add(QStringLiteral("and d.nama_gabung like :ng")).bind(QStringLiteral("ng"), Query::likePattern(c.name));
        break;
    case By::Nothing:
        throw Refusal(DuesReport::kNothingChosen);
    }
    // ANDed after the kind's condition, so both restrict the same rows.
    if (c.bySector)
        q.add(QStringLiteral("and d.sekpel=:se")).bind(QStringLiteral("se"), c.sector);
}

qint64 count(Query &q)
{
    q.open();
    // Reads the single result row's jml, the alias both count queries here give their count.
    return q.integer(QStringLiteral("jml"));
}

}

namespace DuesReport {

void prepareLines(Query &q, const Choice &choice, bool withNote)
{
    q.clear();
    q.add(QStringLiteral("select m.no_kwitansi,m.periode,m.tgl_bayar,t.nij,d.nama_gabung,t.nominal,d.sex,d.sekpel")
          + (withNote ? QStringLiteral(",m.keterangan") : QString())
          + QStringLiteral(" from mpag m,detail_kk d,mpag_detail t"));
    q.add(QStringLiteral("where d.nij=t.nij"));
    q.add(QStringLiteral("and m.no_kwitansi=t.no_kwitansi"));
    addFilter(q, choice);
    // receipts in the order they were numbered, each receipt's lines as entered
    q.add(QStringLiteral("order by m.no_kwitansi,t.id"));
}

qint64 paidCount(DataModule &dm, const Choice &choice)
{
    Query q(dm);
    // Counts joined lines, so the join with detail_kk and the name or sector filter apply exactly
    // as in the listing.
    q.add(QStringLiteral("select count(t.no_kwitansi) as jml from mpag m,detail_kk d,mpag_detail t"));
    q.add(QStringLiteral("where d.nij=t.nij"));
    q.add(QStringLiteral("and t.nominal>0"));
    q.add(QStringLiteral("and m.no_kwitansi=t.no_kwitansi"));
    addFilter(q, choice);
    return count(q);
}

qint64 memberCount(DataModule &dm, const Choice &choice)
{
    Query q(dm);
    q.add(QStringLiteral("select count(nij) as jml from detail_kk"));
    // The kind of filter is ignored here: only the living status and the chosen sector restrict
    // the members.
    q.add(QStringLiteral("where sts_hidup=:sh")).bind(QStringLiteral("sh"), Register::kAlive);
    if (choice.bySector)
        q.add(QStringLiteral("and sekpel=:se")).bind(QStringLiteral("se"), choice.sector);
    return count(q);
}

QString filterCaption(const Choice &choice)
{
    switch (choice.by) {
    case By::Period:
        return QStringLiteral("Filter : Berdasarkan Periode ") + choice.period;
    case By::PaidDate:
        return QStringLiteral("Filter : Berdasarkan Tanggal Pembayaran ") + Dates::toText(choice.from)
               + QLatin1Char('-') + Dates::toText(choice.to);
    case By::Name:
        return QStringLiteral("Filter : Berdasarkan Nama Jemaat ") + choice.name;
    case By::Nothing:
        break;
    }
    // No kind chosen gives an empty caption.
    return {};
}

QString sectorCaption(const Choice &choice)
{
    return QStringLiteral("Sektor Pelayanan : ")
           + (choice.bySector ? QString::number(choice.sector) : QStringLiteral("Seluruh Sektor Pelayanan"));
}

QString exportName(const Choice &choice)
{
    QString name = QStringLiteral("bayar_mpuk_");
    switch (choice.by) {
    case By::Period:
        name += choice.period;
        break;
    case By::PaidDate:
        // Dates as ddMMyyyy: 1 to 31 March 2025 gives "bayar_mpuk_01032025-31032025".
        name += choice.from.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('-') + choice.to.toString(QStringLiteral("ddMMyyyy"));
        break;
    case By::Name:
        // simplified trims the name and collapses inner runs of whitespace to one space.
        name += choice.name.simplified();
        break;
    // With no kind chosen the name is just the prefix, plus the sector part if one is chosen.
    case By::Nothing:
        break;
    }
    if (choice.bySector)
        name += QStringLiteral("_sekpel_") + QString::number(choice.sector);
    return name;
}

}
