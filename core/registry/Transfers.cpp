/*
 * Records the moves of a household out of or into the congregation. The window first stages
 * follower lines on the connection with stageStored, stageFollower and unstageFollower, all
 * described by followers(). save then writes the header, marks outgoing members and stores the
 * staged lines in one transaction. The transfer's number comes from one shared series when the
 * transfer is first created, and the history records the transfer and each member it marked.
 */
#include "core/registry/Transfers.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/NumberSeries.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/StagedRecord.h"
#include "core/registry/MemberCounts.h"
#include "core/history/History.h"

namespace Transfers {

namespace {

// A number that is blank or exactly "[Auto]" belongs to a transfer not stored yet; " [Auto]" with
// blanks around it does not match and counts as a stored number.
bool isNew(const QString &number)
{
    return number.trimmed().isEmpty() || number == kAuto;
}

// One sequence whatever the date part, so a number is never given twice.
NumberSeries series()
{
    // The pattern takes only the leading six digits of a stored number and skips its date part, so
    // numbers of every day draw from one sequence; the header gives 100000 as the first.
    return {QStringLiteral("attestasi.no_att"),
            {{QStringLiteral("attestasi"), QStringLiteral("no_att")}},
            QStringLiteral("%/ATT"),
            QStringLiteral("^([0-9]{6})/[0-9]{8}/ATT$"),
            6,
            100000,
            QStringLiteral("No.Attestasi")};
}

// An outgoing transfer moves register members: its head must come from the picker.
bool headMissing(const Transfer &t)
{
    // An incoming transfer is never refused here, even with a blank head. An outgoing one whose
    // head was picked but whose name is blank is refused too.
    return t.direction == kOut && (t.head.trimmed().isEmpty() || t.name.trimmed().isEmpty());
}

int sectorOf(const Transfer &t)
{
    // toInt of the trimmed text, so " 7 " gives 7, while "", "Jemaat Masuk" or "7a" give 0.
    return t.sector.trimmed().toInt();   // not a number (an incoming head): 0
}

void markTransferred(DataModule &dm, const QString &nij)
{
    // Only sts_hidup and username change; the member's other columns are kept.
    Query q(dm);
    q.add(QStringLiteral("update detail_kk set sts_hidup=:sh,username=:un")).add(QStringLiteral("where nij=:ni"));
    q.bind(QStringLiteral("sh"), QStringLiteral("Attestasi"));
    q.bind(QStringLiteral("un"), Session::userName());
    q.bind(QStringLiteral("ni"), nij);
    q.exec();
}

// These are the parameters the insert and the update both use. ":se" and ":nat" are bound by the
// caller, because only the insert sets the sector.
void bindHeader(Query &q, const Transfer &t)
{
    q.bind(QStringLiteral("sa"), t.direction);
    q.bind(QStringLiteral("tgl"), t.date);
    q.bind(QStringLiteral("nsm"), t.letter);
    q.bind(QStringLiteral("nn"), t.head);
    q.bind(QStringLiteral("na"), t.name);
    q.bind(QStringLiteral("al"), t.oldAddress);
    q.bind(QStringLiteral("pkdj"), t.congregation);
    q.bind(QStringLiteral("ab"), t.newAddress);
    q.bind(QStringLiteral("un"), Session::userName());
}

}

const QStringList &directions()
{
    // The outgoing direction comes first in the list.
    static const QStringList list{kOut, kIn};
    return list;
}

const QStringList &relations()
{
    static const QStringList list{QStringLiteral("Suami"), QStringLiteral("Istri"),  QStringLiteral("Anak"),
                                  QStringLiteral("Ayah"),  QStringLiteral("Ibu"),    QStringLiteral("Kakak"),
                                  QStringLiteral("Adik"),  QStringLiteral("Kakek"),  QStringLiteral("Nenek"),
                                  QStringLiteral("Keponakan"), QStringLiteral("Ipar"), QStringLiteral("Sepupu")};
    return list;
}

const StagedLines::Lines &followers()
{
    // The description is built once, on the first call. A line is keyed by nij and nama together,
    // and both are required. sekpel is the one value listed in notReloaded.
    static const StagedLines::Lines l = [] {
        StagedLines::Lines l;
        l.table = QStringLiteral("attestasi_detail");
        l.scratch = QStringLiteral("attestasi_detail_temp");
        l.recordColumn = QStringLiteral("no_att");
        l.key = {QStringLiteral("nij"), QStringLiteral("nama")};
        l.values = {QStringLiteral("hubungan_keluarga"), QStringLiteral("tmpt_lahir"), QStringLiteral("tgl_lahir"),
                    QStringLiteral("sekpel"), QStringLiteral("keterangan")};
        l.notReloaded = {QStringLiteral("sekpel")};
        l.order = QStringLiteral("id");
        l.required = {QStringLiteral("nij"), QStringLiteral("nama")};
        l.incomplete = kIncomplete;
        l.none = QStringLiteral("Maaf...Data Attestasi masih kosong! Tidak dapat di simpan");
        l.what = QStringLiteral("daftar pengikut");
        l.refill = QStringLiteral("isi ulang pengikutnya");
        l.reopen = QStringLiteral("data attestasi ini");
        return l;
    }();
    return l;
}

StagedLines::Staging stageStored(DataModule &dm, const QString &number)
{
    // For a transfer not stored yet an empty number is passed, so no stored followers are staged.
    return StagedLines::stageStored(dm, followers(), isNew(number) ? QString() : number);
}

bool stageFollower(DataModule &dm, const Transfer &transfer, const Follower &f)
{
    // The head check runs before anything is staged, so a refusal stages nothing. The follower
    // takes its sector from the transfer's head, never from its own input.
    if (headMissing(transfer))
        throw Refusal(kIncomplete);
    return StagedLines::stage(dm, followers(),
                              {{QStringLiteral("nij"), f.nij.trimmed()},
                               {QStringLiteral("nama"), f.name.trimmed()},
                               {QStringLiteral("hubungan_keluarga"), f.relation},
                               {QStringLiteral("tmpt_lahir"), f.birthPlace},
                               {QStringLiteral("tgl_lahir"), f.birthDate},
                               {QStringLiteral("sekpel"), sectorOf(transfer)},
                               {QStringLiteral("keterangan"), f.note}});
}

void unstageFollower(DataModule &dm, const QString &nij, const QString &name)
{
    StagedLines::unstage(dm, followers(), {{QStringLiteral("nij"), nij}, {QStringLiteral("nama"), name}});
}

Saved save(DataModule &dm, const Transfer &t, const StagedLines::Staging &staging)
{
    Saved saved;
    dm.transaction([&] {
        if (t.direction == kOut)
            MemberCounts::lockForWrite(dm);   // first: the members are marked transferred
        // Both checks come before any write, so a refusal writes nothing and draws no number from
        // the series.
        StagedLines::checkStaging(dm, followers(), staging, !isNew(t.number));
        if (headMissing(t))
            throw Refusal(kIncomplete);

        // An empty result means the header is inserted. A new number passes an empty string, so
        // "[Auto]" always leads to an insert.
        const std::optional<QString> stored =
            StagedRecord::stored(dm, QStringLiteral("attestasi"), followers(), isNew(t.number) ? QString() : t.number);
        saved.created = !stored;
        History::Change change(dm);

        Query header(dm);
        if (saved.created) {
            const NumberSeries numbers = series();
            // The sequence number is formatted to six digits and joined with today's date, giving
            // for example "100234/DDMMYYYY/ATT".
            saved.number = numbers.format(numbers.next(dm)) + QLatin1Char('/') + Dates::ddmmyyyy(Clock::today())
                           + QStringLiteral("/ATT");
            header.add(QStringLiteral("insert into attestasi(no_att,sts_att,tgl,no_srt_masuk,nij_nik,nama,alamat_lama,"
                                      "sekpel,pindah_ke_dari_jemaat,alamat_baru,username)values(:nat,:sa,:tgl,:nsm,:nn,"
                                      ":na,:al,:se,:pkdj,:ab,:un)"));
            // The sector is bound only on insert, so an update keeps the stored sector.
            header.bind(QStringLiteral("se"), sectorOf(t));
        } else {
            saved.number = *stored;
            header.add(QStringLiteral("update attestasi set sts_att=:sa,tgl=:tgl,no_srt_masuk=:nsm,nij_nik=:nn,nama=:na,"
                                      "alamat_lama=:al,pindah_ke_dari_jemaat=:pkdj,alamat_baru=:ab,username=:un"))
                .add(QStringLiteral("where no_att=:nat"));
        }
        bindHeader(header, t);
        header.bind(QStringLiteral("nat"), saved.number);
        header.exec();

        // This stays empty for an incoming transfer, so neither the register nor its history is
        // touched. For an outgoing one it holds the trimmed head and every staged nij, read from
        // the scratch table before store runs.
        QStringList leaving;
        if (t.direction == kOut) {
            leaving << t.head.trimmed();
            Query staged(dm);
            staged.add(QStringLiteral("select nij from ") + followers().scratch);
            staged.open();
            for (staged.first(); !staged.eof(); staged.next())
                leaving << staged.str(QStringLiteral("nij"));
            for (const QString &nij : std::as_const(leaving))
                markTransferred(dm, nij);
        }
        StagedLines::store(dm, followers(), saved.number);
        // One history entry for the header, then one for each member marked as transferred.
        change.done(QStringLiteral("attestasi"), saved.number, saved.created ? History::Action::Added : History::Action::Changed);
        for (const QString &nij : std::as_const(leaving))
            change.done(QStringLiteral("detail_kk"), nij, History::Action::Changed);
    });
    return saved;
}

void remove(DataModule &dm, const QString &number)
{
    // The header and its follower lines are deleted together; members marked "Attestasi" keep that
    // status.
    StagedRecord::remove(dm, QStringLiteral("attestasi"), followers(), number);
}

}
