/*
 * Keeps the majelis_group table: one member placed or moved by hand, one removed, all cleared, or
 * a whole random division drawn. Every write takes kLock inside its transaction. deal assigns
 * groups round-robin and draw shuffles before dealing; neither touches the database. divide reads
 * the active elders and then the active deacons ordered by id, draws them, and deletes every
 * stored row. It then inserts the result in batches, all in one transaction.
 */
#include "core/officers/CouncilGroups.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/officers/Council.h"
#include "core/history/History.h"

#include <QRandomGenerator>
#include <algorithm>

namespace CouncilGroups {

namespace {

// Held by every write of the division, so a drawing and a hand placement, or two
// drawings on two workstations, follow one another.
const QString kLock = QStringLiteral("majelis_group");

}

// Example with 3 groups, 5 elders and 2 deacons: elders go to 1,2,3,1,2 and deacons to 1,2. When a
// count does not divide evenly, the lower-numbered groups get the extra rows.
QList<Seat> deal(const QList<QList<Seat>> &offices, int groups)
{
    Q_ASSERT(groups >= 1);
    QList<Seat> dealt;
    for (const QList<Seat> &office : offices) {
        int next = 0;
        for (Seat seat : office) {
            seat.group = next + 1;
            // next runs 0 … groups-1 and the stored group is next+1; it restarts at 0 for each
            // office.
            next = (next + 1) % groups;
            dealt << seat;
        }
    }
    return dealt;
}

QList<Seat> draw(QList<QList<Seat>> offices, int groups, QRandomGenerator &random)
{
    // Shuffling happens within each office only, so how many elders and deacons each group gets
    // matches an unshuffled deal; only who goes where changes.
    for (QList<Seat> &office : offices)
        std::shuffle(office.begin(), office.end(), random);
    return deal(offices, groups);
}

// " 3 " gives 3; "0", "-2", "2.5" or "abc" give wrongText, since toInt refuses the fraction and
// the text and the bound refuses the rest.
int groupNumber(const QString &text, const QString &emptyText, const QString &wrongText)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        throw Refusal(emptyText);
    bool ok = false;
    const int number = typed.toInt(&ok);
    if (!ok || number < 1)
        throw Refusal(wrongText);
    return number;
}

int groupCount(const QString &text)
{
    return groupNumber(text, QStringLiteral("Maaf...Jumlah Group tidak boleh kosong"),
                       QStringLiteral("Maaf...Jumlah Group harus angka 1 atau lebih"));
}

bool assign(DataModule &dm, const QString &nimp, int group)
{
    if (nimp.trimmed().isEmpty())
        throw Refusal(QStringLiteral(
            "Maaf...Majelis belum dipilih. Pilih majelis dengan tombol \"...\" di samping NIM"));
    if (group < 1)
        throw Refusal(QStringLiteral("Maaf...Isi \"Group Majelis\" dengan angka 1 atau lebih"));
    bool created = false;
    dm.transaction([&] {
        // Taking the division's lock first makes a hand placement wait for a drawing that is
        // running, and the reverse.
        dm.lock(kLock);
        Query council(dm);
        council.add(QStringLiteral("select sts_aktif,foto from majelis")).add(QStringLiteral("where nimp=:ni"));
        council.bind(QStringLiteral("ni"), nimp);
        council.open();
        if (council.isEmpty())
            throw Refusal(QStringLiteral("Maaf...Majelis dengan NIMP %1 tidak ditemukan").arg(nimp));
        // Any status other than "Aktif" is refused here, although the message names only
        // "Selesai".
        if (council.str(QStringLiteral("sts_aktif")) != Council::kActive)
            throw Refusal(QStringLiteral("Maaf...Status majelis ini sudah \"Selesai\", "
                                         "tidak dapat dimasukkan ke Group Majelis"));

        Query stored(dm);
        stored.add(QStringLiteral("select nimp from majelis_group")).add(QStringLiteral("where nimp=:ni"));
        stored.bind(QStringLiteral("ni"), nimp);
        stored.open();
        // A NIMP has at most one row here: a stored row is moved to the new group and not
        // duplicated.
        created = stored.isEmpty();

        Query q(dm);
        if (created)
            q.add(QStringLiteral("insert into majelis_group(nimp,grup,foto,username)values(:ni,:gr,:fo,:un)"));
        else
            q.add(QStringLiteral("update majelis_group set grup=:gr,foto=:fo,username=:un"))
                .add(QStringLiteral("where nimp=:ni"));
        // The photo is taken from the council row as it is now; an empty one stores NULL.
        const QByteArray photo = council.bytes(QStringLiteral("foto"));
        q.bind(QStringLiteral("ni"), nimp);
        q.bind(QStringLiteral("gr"), group);
        q.bind(QStringLiteral("fo"), photo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(photo));
        q.bind(QStringLiteral("un"), Session::userName());
        q.exec();
    });
    return created;
}

void remove(DataModule &dm, const QString &nimp)
{
    dm.transaction([&] {
        dm.lock(kLock);
        // Taken under the same lock, so a removal cannot fall in the middle of a drawing.
        History::deleteNoted(dm, QStringLiteral("majelis_group"), QStringLiteral("nimp"), nimp);
    });
}

void clearAll(DataModule &dm)
{
    dm.transaction([&] {
        dm.lock(kLock);
        Query q(dm);
        // Unlike remove, this delete goes through no History call.
        q.add(QStringLiteral("delete from majelis_group"));
        q.exec();
    });
}

int divide(DataModule &dm, int groups, QRandomGenerator &random, const std::function<void(int, int)> &progress)
{
    // Checked before the transaction, since deal needs at least one group.
    if (groups < 1)
        throw Refusal(QStringLiteral("Maaf...Jumlah Group harus angka 1 atau lebih"));
    int placed = 0;
    dm.transaction([&] {
        dm.lock(kLock);
        // Staging tables an earlier program version filled are emptied, so that nothing
        // of an earlier run is dealt again.
        Query staging(dm);
        staging.add(QStringLiteral("delete from majelis_group_temp"));
        staging.exec();
        staging.clear();
        staging.add(QStringLiteral("delete from majelis_group_temp2"));
        staging.exec();

        QList<QList<Seat>> offices;
        // Elders are read first and deacons second, so the dealt list and the inserts keep that
        // order. Ordering by id fixes each office's input, so the same random state gives the same
        // division.
        for (const QString &office : {Council::kElder, Council::kDeacon}) {
            Query rows(dm);
            rows.add(QStringLiteral("select id,nimp from majelis"))
                .add(QStringLiteral("where pnt_dkn=:pd and sts_aktif=:sa"))
                .add(QStringLiteral("order by id"));
            rows.bind(QStringLiteral("pd"), office);
            rows.bind(QStringLiteral("sa"), Council::kActive);
            rows.open();
            QList<Seat> seats;
            for (rows.first(); !rows.eof(); rows.next())
                seats << Seat{int(rows.integer(QStringLiteral("id"))), rows.str(QStringLiteral("nimp"))};
            offices << seats;
        }
        const QList<Seat> dealt = draw(offices, groups, random);

        // Deleting in the same transaction as the inserts means a failure in any batch keeps the
        // old division.
        Query clear(dm);
        clear.add(QStringLiteral("delete from majelis_group"));
        clear.exec();
        // Many rows a statement: a division of hundreds writes in a few round trips.
        constexpr int kBatch = 100;
        const QDate today = Clock::today();
        // 250 rows make batches 0–99, 100–199 and 200–249, reporting progress (100,250),
        // (200,250), (250,250). Names carry the absolute index, e.g. :id150, while :un and :lu are
        // shared by the batch. With no active member no insert runs, progress is never called and
        // the table ends empty.
        for (int from = 0; from < dealt.size(); from += kBatch) {
            const int to = std::min<int>(from + kBatch, dealt.size());
            Query insert(dm);
            insert.add(QStringLiteral("insert into majelis_group(id,nimp,grup,username,lastupdate)values"));
            for (int i = from; i < to; ++i) {
                const QString n = QString::number(i);
                insert.add((i > from ? QStringLiteral(",") : QString())
                           + QStringLiteral("(:id%1,:ni%1,:gr%1,:un,:lu)").arg(n));
                insert.bind(QStringLiteral("id") + n, dealt[i].id);
                insert.bind(QStringLiteral("ni") + n, dealt[i].nimp);
                insert.bind(QStringLiteral("gr") + n, dealt[i].group);
            }
            insert.bind(QStringLiteral("un"), Session::userName());
            insert.bind(QStringLiteral("lu"), today);
            insert.exec();
            if (progress)
                progress(to, int(dealt.size()));
        }
        placed = int(dealt.size());
    });
    return placed;
}

}
