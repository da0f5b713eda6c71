/*
 * Saves and deletes rows of the council executive (phmj). save trims the NIMP, computes the period
 * before the transaction and requires the NIMP to exist in majelis. It then locks that NIMP, reads
 * its phmj row, refuses a "Selesai" row, and inserts or updates. remove deletes by NIMP and period
 * and notes a history change only when a row was deleted.
 */
#include "core/officers/Executive.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/officers/Council.h"
#include "core/history/History.h"

namespace Executive {

// Built once on first call and shared by reference afterwards.
const QStringList &offices()
{
    static const QStringList list = {
        QStringLiteral("Ketua I"),         QStringLiteral("Ketua II"),      QStringLiteral("Ketua III"),
        QStringLiteral("Ketua IV"),        QStringLiteral("Ketua V"),       QStringLiteral("Sekretaris Umum"),
        QStringLiteral("Sekretaris I"),    QStringLiteral("Sekretaris II"), QStringLiteral("Bendahara Umum"),
        QStringLiteral("Bendahara I")};
    return list;
}

Saved save(DataModule &dm, const Holder &holder)
{
    // The trimmed number is the one looked up, locked and bound, so surrounding spaces never reach
    // the table.
    const QString nimp = holder.nimp.trimmed();
    if (nimp.isEmpty())
        throw Refusal(QStringLiteral(
            "Maaf...Majelis belum dipilih. Pilih majelis dengan tombol \"...\" di samping NIMP"));
    Saved saved;
    saved.period = Council::period(holder.start, holder.end);
    dm.transaction([&] {
        Query council(dm);
        council.add(QStringLiteral("select nimp from majelis")).add(QStringLiteral("where nimp=:ni"));
        council.bind(QStringLiteral("ni"), nimp);
        council.open();
        if (council.isEmpty())
            throw Refusal(QStringLiteral("Maaf...Majelis dengan NIMP %1 tidak ditemukan").arg(nimp));

        // The status check and the change together: a row another workstation has just
        // closed is not changed after all.
        dm.lock(QStringLiteral("phmj.") + nimp);
        Query stored(dm);
        stored.add(QStringLiteral("select sts_aktif from phmj")).add(QStringLiteral("where nimp=:ni"));
        stored.bind(QStringLiteral("ni"), nimp);
        stored.open();
        // The lookup is by NIMP alone, not by period, so a NIMP has one phmj row: a save with
        // other dates changes that row instead of adding a second one.
        if (!stored.isEmpty() && stored.str(QStringLiteral("sts_aktif")) == Council::kEnded)
            throw Refusal(QStringLiteral("Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah"));
        saved.created = stored.isEmpty();

        Query q(dm);
        if (saved.created) {
            q.add(QStringLiteral("insert into phmj(nimp,jabatan,sts_aktif,tgl_mulai,tgl_selesai,periode,foto,username)"
                                 "values(:nm,:ja,:sa,:tm,:ts,:pe,:fo,:un)"));
        } else {
            q.add(QStringLiteral("update phmj set jabatan=:ja,sts_aktif=:sa,tgl_mulai=:tm,tgl_selesai=:ts,periode=:pe,"
                                 "foto=:fo,username=:un"));
            q.add(QStringLiteral("where nimp=:nm"));
        }
        // :nm is the inserted key on insert and the where key on update.
        q.bind(QStringLiteral("nm"), nimp);
        q.bind(QStringLiteral("ja"), holder.office);
        q.bind(QStringLiteral("sa"), holder.status);
        q.bind(QStringLiteral("tm"), holder.start);
        q.bind(QStringLiteral("ts"), holder.end);
        q.bind(QStringLiteral("pe"), saved.period);
        // The photo comes from the holder as shown in the window, not from the council register.
        q.bind(QStringLiteral("fo"), holder.photo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>())
                                                            : QVariant(holder.photo));
        q.bind(QStringLiteral("un"), Session::userName());
        q.exec();
    });
    return saved;
}

void remove(DataModule &dm, const QString &nimp, const QString &period)
{
    dm.transaction([&] {
        History::Change change(dm);
        Query q(dm);
        q.add(QStringLiteral("delete from phmj where nimp=:ni and periode=:pe"));
        q.bind(QStringLiteral("ni"), nimp);
        q.bind(QStringLiteral("pe"), period);
        // The change is noted only when the delete removed at least one row; a pair of NIMP and
        // period that matches nothing leaves no history entry.
        if (q.exec() > 0)
            change.done(QStringLiteral("phmj"), nimp, History::Action::Deleted);
    });
}

}
