/*
 * Runs a council election in stages. transfer copies every council member into the scratch roll;
 * setStatus, resetDefault, showRoll and counters edit and show it; lock stores it under a new
 * number as the open election. Voting goes office by office: setOffice names the office in
 * vote_phmj_urutan, castBallot records ballots for it, turnout and showCount report, submit marks
 * the winner elected and ends the office, and close ends the election. The election row, office
 * row and roll rows are shared state, read under shared locks by ballots and locked exclusively by
 * submit and close.
 */
#include "core/evote/Election.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/NumberSeries.h"
#include "core/Query.h"

namespace Election {

namespace {

const QString kNoElection = QStringLiteral("Maaf...Tidak ada Pemilihan PHMJ yang statusnya \"Open\"");
const QString kNotRecorded = QStringLiteral("Pilihan anda tidak dicatat");

// A numeric key in one sequence: the order stays right past 999999.
NumberSeries series()
{
    return {QStringLiteral("vote_phmj_validasi.no_validasi"),
            {{QStringLiteral("vote_phmj_validasi"), QStringLiteral("no_validasi")}},
            {},
            QStringLiteral("^([0-9]+)$"),
            9,
            100000,
            QStringLiteral("No.Validasi")};
}

QString nameOf(const Query &row)
{
    // A member shown as "<pnt_dkn>.<nama_gabung>", used for the ballot's result and in the refusal
    // texts.
    return row.str(QStringLiteral("pnt_dkn")) + QLatin1Char('.') + row.str(QStringLiteral("nama_gabung"));
}

// The open election, read with a shared lock when `locked`: a ballot or an office switch then
// commits before the election closes, or sees it closed. The lowest if older data has more.
qint64 openElectionLocked(DataModule &dm, const QString &lockClause)
{
    Query q(dm);
    q.add(QStringLiteral("select no_validasi from vote_phmj_validasi"))
        .add(QStringLiteral("where status=:st"))
        .add(QStringLiteral("order by no_validasi limit 1"));
    // The clause goes after limit 1, so the lock covers the row read; an empty clause reads
    // without a lock.
    if (!lockClause.isEmpty())
        q.add(lockClause);
    q.bind(QStringLiteral("st"), kOpen);
    q.open();
    // 0 stands for no open election; every caller here compares with 0.
    return q.isEmpty() ? 0 : q.integer(QStringLiteral("no_validasi"));
}

int count(const Query &q, const QString &column)
{
    return int(q.integer(column));
}

// The roll's figures by status over `table`, restricted by `where`.
Counters countRoll(DataModule &dm, const QString &table, const QString &where, qint64 election)
{
    Query q(dm);
    // sum(status='Y') adds the comparisons as 0 or 1 per row; coalesce turns the NULL sum over no
    // rows into 0, as count already gives 0.
    q.add(QStringLiteral("select count(nimp) as total,coalesce(sum(status='Y'),0) as y,"
                         "coalesce(sum(status='N'),0) as n,coalesce(sum(status='U'),0) as u from ") + table);
    // nv is bound only with a where clause, which must then name :nv.
    if (!where.isEmpty()) {
        q.add(where);
        q.bind(QStringLiteral("nv"), election);
    }
    q.open();
    return {count(q, QStringLiteral("total")), count(q, QStringLiteral("y")), count(q, QStringLiteral("n")),
            count(q, QStringLiteral("u"))};
}

}

const QStringList &offices()
{
    // setOffice accepts only an exact entry of this list.
    static const QStringList list = {"KETUA I",    "KETUA II",     "KETUA III",     "KETUA IV",  "KETUA V",
                                     "SEKRETARIS", "SEKRETARIS I", "SEKRETARIS II", "BENDAHARA", "BENDAHARA I"};
    return list;
}

QStringList statusItems(bool elected)
{
    QStringList items = {QStringLiteral("Y: Masuk"), QStringLiteral("N: Tidak Masuk"),
                         QStringLiteral("U: Sudah Dua Periode")};
    // The elected status is offered only on request: setStatus refuses it and only submit sets it.
    if (elected)
        items << QStringLiteral("T: Terpilih");
    return items;
}

const StagedLines::Lines &roll()
{
    static const StagedLines::Lines l = [] {
        StagedLines::Lines l;
        l.table = QStringLiteral("vote_phmj_validasi_detail");
        l.scratch = QStringLiteral("vote_phmj_validasi_detail_temp");
        l.recordColumn = QStringLiteral("no_validasi");
        l.key = {QStringLiteral("nimp")};
        l.values = {QStringLiteral("pnt_dkn"), QStringLiteral("nama_gabung"), QStringLiteral("status"),
                    QStringLiteral("sekpel")};
        l.none = QStringLiteral("Maaf...Data Absensi Kehadiran masih kosong! Klik \"Transfer Data Majelis\" dahulu");
        l.what = QStringLiteral("daftar hadir");
        l.refill = QStringLiteral("transfer ulang data majelis dan tandai kehadirannya");
        return l;
    }();
    return l;
}

Transferred transfer(DataModule &dm, const std::function<void(int, int)> &progress)
{
    Transferred done;
    dm.transaction([&] {
        // Refused while an election is open, since refilling the scratch roll would replace the
        // roll the next lock stores.
        if (openElection(dm) != 0)
            throw Refusal(kStillOpen);
        // Every council member, whatever the term's status: the committee marks who is there.
        Query council(dm);
        council.add(QStringLiteral("select m.nimp,m.pnt_dkn,d.nama_gabung,d.sekpel from majelis m,detail_kk d"))
            .add(QStringLiteral("where m.nij=d.nij"))
            .add(QStringLiteral("order by m.nimp"));
        council.open();
        // With no council member this returns before the scratch roll is touched, leaving members
        // 0 and the default staging.
        if (council.isEmpty())
            return;
        // This staging is what lock later passes to checkStaging.
        done.staging = StagedLines::stageStored(dm, roll(), {});   // empties the scratch roll
        done.members = council.recordCount();
        for (council.first(); !council.eof(); council.next()) {
            Query add(dm);
            add.add(QStringLiteral("insert into vote_phmj_validasi_detail_temp(nimp,pnt_dkn,nama_gabung,sekpel,status)"
                                   "values(:ni,:pd,:ng,:se,:st)"));
            add.bind(QStringLiteral("ni"), council.value(QStringLiteral("nimp")));
            add.bind(QStringLiteral("pd"), council.value(QStringLiteral("pnt_dkn")));
            add.bind(QStringLiteral("ng"), council.value(QStringLiteral("nama_gabung")));
            add.bind(QStringLiteral("se"), council.value(QStringLiteral("sekpel")));
            // Each member starts as present; the committee then changes the status with setStatus.
            add.bind(QStringLiteral("st"), kPresent);
            add.exec();
            if (progress)
                progress(council.currentRow() + 1, done.members);
        }
    });
    return done;
}

void showRoll(Query &rows, const Filter &f)
{
    rows.clear();
    rows.add(QStringLiteral("select * from vote_phmj_validasi_detail_temp"));
    QStringList conditions;
    // A sector of 0 or below and an empty status add no condition; the name condition is added
    // every time, so the where clause is never empty.
    if (f.sector > 0) {
        conditions << QStringLiteral("sekpel=:se");
        rows.bind(QStringLiteral("se"), f.sector);
    }
    if (!f.status.isEmpty()) {
        conditions << QStringLiteral("status=:st");
        rows.bind(QStringLiteral("st"), f.status);
    }
    conditions << QStringLiteral("nama_gabung like :ng");
    rows.bind(QStringLiteral("ng"), Query::likePattern(f.name));
    rows.add(QStringLiteral("where ") + conditions.join(QStringLiteral(" and ")));
    rows.add(QStringLiteral("order by sekpel,nimp,nama_gabung"));
    rows.open();
}

void setStatus(DataModule &dm, const QString &nimp, const QString &status)
{
    // Only the three roll statuses are accepted here.
    if (status != kPresent && status != kAbsent && status != kTwoTerms)
        throw Refusal(QStringLiteral("Maaf...Pilih \"Status\" dari daftarnya"));
    Query q(dm);
    // Changes the scratch roll only; an unknown nimp changes no row.
    q.add(QStringLiteral("update vote_phmj_validasi_detail_temp set status=:st")).add(QStringLiteral("where nimp=:ni"));
    q.bind(QStringLiteral("st"), status);
    q.bind(QStringLiteral("ni"), nimp);
    q.exec();
}

void resetDefault(DataModule &dm)
{
    Query q(dm);
    // No where clause: every row of the scratch roll goes back to present.
    q.add(QStringLiteral("update vote_phmj_validasi_detail_temp set status=:st"));
    q.bind(QStringLiteral("st"), kPresent);
    q.exec();
}

Counters counters(DataModule &dm)
{
    // No where clause, so the figures cover the whole scratch roll.
    return countRoll(dm, QStringLiteral("vote_phmj_validasi_detail_temp"), {}, 0);
}

qint64 lock(DataModule &dm, const StagedLines::Staging &staging)
{
    qint64 number = 0;
    dm.transaction([&] {
        // Checked first, so a roll lost since transfer is refused before a number is taken.
        StagedLines::checkStaging(dm, roll(), staging, false);
        // Under the series' lock, held to the commit: a second workstation locking at the
        // same moment waits here and then finds this election open.
        number = series().next(dm);
        if (openElection(dm) != 0)
            throw Refusal(kStillOpen);
        Query header(dm);
        header.add(QStringLiteral("insert into vote_phmj_validasi(no_validasi,tgl_vote)values(:nv,:tg)"));
        header.bind(QStringLiteral("nv"), number);
        header.bind(QStringLiteral("tg"), Clock::today());
        header.exec();
        // Stored under the decimal text of the new number, so the roll's no_validasi matches the
        // header row just inserted.
        StagedLines::store(dm, roll(), QString::number(number), QStringLiteral("sekpel,nimp"));
    });
    return number;
}

qint64 openElection(DataModule &dm)
{
    // Reads without a lock, for display; castBallot and setOffice read through the shared-lock
    // form.
    return openElectionLocked(dm, {});
}

QString currentOffice(DataModule &dm)
{
    Query q(dm);
    q.add(QStringLiteral("select jabatan from vote_phmj_urutan"));
    q.open();
    return q.str(QStringLiteral("jabatan"));
}

void setOffice(DataModule &dm, const QString &office)
{
    if (!offices().contains(office))
        throw Refusal(QStringLiteral("Maaf...Pilih \"Pemilihan Jabatan\" dari daftarnya"));
    dm.transaction([&] {
        // A shared lock on the open election row: close's update of that row waits until this
        // switch commits.
        if (openElectionLocked(dm, QStringLiteral("lock in share mode")) == 0)
            throw Refusal(kNoElection);
        // DELETE, not TRUNCATE: a truncate would commit on its own, leaving no office.
        Query clear(dm);
        clear.add(QStringLiteral("delete from vote_phmj_urutan"));
        clear.exec();
        Query add(dm);
        add.add(QStringLiteral("insert into vote_phmj_urutan(jabatan)values(:ja)"));
        add.bind(QStringLiteral("ja"), office);
        add.exec();
    });
}

void showCandidates(DataModule &dm, Query &rows, const QString &name)
{
    const qint64 election = openElection(dm);
    rows.clear();
    rows.add(QStringLiteral("select * from vote_phmj_validasi_detail"));
    rows.add(QStringLiteral("where no_validasi=:nv and status=:st"));
    if (!name.isEmpty()) {
        rows.add(QStringLiteral("and nama_gabung like :ng"));
        rows.bind(QStringLiteral("ng"), Query::likePattern(name));
    }
    rows.add(QStringLiteral("order by sekpel,nimp"));
    // With no open election 0 is bound, so the candidates are whatever stored roll has that number
    // and present status.
    rows.bind(QStringLiteral("nv"), election);
    rows.bind(QStringLiteral("st"), kPresent);
    rows.open();
}

QString castBallot(DataModule &dm, const QString &nimp, const QString &office)
{
    QString chosen;
    dm.transaction([&] {
        // Shared locks in the order every writer here takes them (election, office, roll
        // row): a switch of office, a submitted result or a closed election either waits for
        // this ballot or is seen by it.
        const qint64 election = openElectionLocked(dm, QStringLiteral("lock in share mode"));
        if (election == 0)
            throw Refusal(QStringLiteral("Maaf...Pemilihan PHMJ sudah ditutup. %1.").arg(kNotRecorded));

        Query current(dm);
        current.add(QStringLiteral("select jabatan from vote_phmj_urutan")).add(QStringLiteral("lock in share mode"));
        current.open();
        const QString now = current.str(QStringLiteral("jabatan"));
        // An empty office or a switch since the voter's screen was loaded is refused, naming the
        // office now open when there is one.
        if (office.isEmpty() || now != office) {
            const QString what = office.isEmpty() ? QStringLiteral("jabatan ini") : office;
            throw Refusal(now.isEmpty()
                              ? QStringLiteral("Maaf...Pemilihan %1 sudah ditutup. %2.").arg(what, kNotRecorded)
                              : QStringLiteral("Maaf...Pemilihan %1 sudah ditutup, sekarang pemilihan %2. %3, "
                                               "silakan pilih lagi.").arg(what, now, kNotRecorded));
        }

        Query candidate(dm);
        candidate.add(QStringLiteral("select nimp,pnt_dkn,nama_gabung,status from vote_phmj_validasi_detail"))
            .add(QStringLiteral("where no_validasi=:nv and nimp=:ni"))
            .add(QStringLiteral("lock in share mode"));
        candidate.bind(QStringLiteral("nv"), election);
        candidate.bind(QStringLiteral("ni"), nimp);
        candidate.open();
        // Only a member on this election's stored roll with present status can be chosen; the
        // refusal names the member when the row exists and the nimp otherwise.
        if (candidate.isEmpty() || candidate.str(QStringLiteral("status")) != kPresent)
            throw Refusal(QStringLiteral("Maaf...%1 tidak dapat dipilih sebagai %2. %3, silakan pilih calon yang lain.")
                              .arg(candidate.isEmpty() ? nimp : nameOf(candidate), office, kNotRecorded));

        Query ballot(dm);
        ballot.add(QStringLiteral("insert into vote_phmj_pemilihan(nimp,pnt_dkn,nama_gabung,jabatan,no_validasi)"
                                  "values(:ni,:pd,:ng,:ja,:nv)"));
        // Rank and name are copied from the locked roll row, not taken from the caller.
        ballot.bind(QStringLiteral("ni"), candidate.value(QStringLiteral("nimp")));
        ballot.bind(QStringLiteral("pd"), candidate.value(QStringLiteral("pnt_dkn")));
        ballot.bind(QStringLiteral("ng"), candidate.value(QStringLiteral("nama_gabung")));
        ballot.bind(QStringLiteral("ja"), office);
        ballot.bind(QStringLiteral("nv"), election);
        ballot.exec();
        chosen = nameOf(candidate);
    });
    return chosen;
}

Turnout turnout(DataModule &dm, const QString &office)
{
    Turnout t;
    const qint64 election = openElection(dm);
    // With no open election the roll and ballot figures keep Turnout's defaults; the current
    // office is still read.
    if (election != 0) {
        t.roll = countRoll(dm, QStringLiteral("vote_phmj_validasi_detail"), QStringLiteral("where no_validasi=:nv"),
                           election);
        Query ballots(dm);
        ballots.add(QStringLiteral("select count(nimp) as n from vote_phmj_pemilihan"))
            .add(QStringLiteral("where no_validasi=:nv and jabatan=:ja"));
        ballots.bind(QStringLiteral("nv"), election);
        ballots.bind(QStringLiteral("ja"), office);
        ballots.open();
        t.ballots = count(ballots, QStringLiteral("n"));
    }
    t.office = currentOffice(dm);
    return t;
}

QString percentText(int ballots, int voters)
{
    // No voters gives "0 %" instead of a division by zero.
    if (voters <= 0)
        return QStringLiteral("0 %");
    // Two decimals, then trailing zeros and a bare point dropped: 1 of 3 gives "33.33 %", 1 of 8
    // "12.50" then "12.5 %", 50 of 100 "50.00" then "50 %".
    QString text = QString::number(ballots * 100.0 / voters, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text + QStringLiteral(" %");
}

void showCount(DataModule &dm, Query &rows, const QString &office)
{
    const qint64 election = openElection(dm);
    rows.clear();
    // One row per candidate with the ballot count as jml, most votes first and ties in nimp order.
    rows.add(QStringLiteral("select count(nimp) as jml,nimp,pnt_dkn,nama_gabung from vote_phmj_pemilihan"))
        .add(QStringLiteral("where no_validasi=:nv and jabatan=:ja"))
        .add(QStringLiteral("group by nimp,pnt_dkn,nama_gabung"))
        .add(QStringLiteral("order by jml desc,nimp"));
    rows.bind(QStringLiteral("nv"), election);
    rows.bind(QStringLiteral("ja"), office);
    rows.open();
}

void submit(DataModule &dm, qint64 election, const QString &office, const QString &nimp)
{
    // Checked before any transaction: a missing candidate or office is refused with kNotCounted.
    if (nimp.isEmpty() || office.isEmpty())
        throw Refusal(kNotCounted);
    dm.transaction([&] {
        // The election row first, as a ballot takes it: no ballot is half way meanwhile.
        Query open(dm);
        open.add(QStringLiteral("select status from vote_phmj_validasi"))
            .add(QStringLiteral("where no_validasi=:nv"))
            .add(QStringLiteral("for update"));
        open.bind(QStringLiteral("nv"), election);
        open.open();
        // The election must still be open; the exclusive lock waits for ballots holding their
        // shared lock on this row, and later ballots wait for this commit.
        if (open.str(QStringLiteral("status")) != kOpen)
            throw Refusal(kNoElection);

        Query counted(dm);
        counted.add(QStringLiteral("select count(*) as n from vote_phmj_pemilihan"))
            .add(QStringLiteral("where no_validasi=:nv and jabatan=:ja and nimp=:ni"));
        counted.bind(QStringLiteral("nv"), election);
        counted.bind(QStringLiteral("ja"), office);
        counted.bind(QStringLiteral("ni"), nimp);
        counted.open();
        // At least one ballot for this candidate and office is required; the count is not compared
        // with other candidates'.
        if (counted.integer(QStringLiteral("n")) == 0)
            throw Refusal(kNotCounted);

        // Only if it is still the office counted: another may have been opened meanwhile.
        Query end(dm);
        end.add(QStringLiteral("delete from vote_phmj_urutan")).add(QStringLiteral("where jabatan=:ja"));
        end.bind(QStringLiteral("ja"), office);
        // Once the office row is gone, castBallot refuses further ballots for this office with the
        // closed message.
        end.exec();

        Query elected(dm);
        elected.add(QStringLiteral("update vote_phmj_validasi_detail set status=:st"))
            .add(QStringLiteral("where no_validasi=:nv and nimp=:ni"));
        elected.bind(QStringLiteral("st"), kElected);
        elected.bind(QStringLiteral("nv"), election);
        elected.bind(QStringLiteral("ni"), nimp);
        // Marks the winner on this election's stored roll, not on the scratch roll.
        elected.exec();
    });
}

void close(DataModule &dm, qint64 election)
{
    dm.transaction([&] {
        // The status change and the removal of any open office commit together, so a later ballot
        // is refused at its election check or its office check.
        Query closed(dm);
        closed.add(QStringLiteral("update vote_phmj_validasi set status=:st")).add(QStringLiteral("where no_validasi=:nv"));
        closed.bind(QStringLiteral("st"), kClosed);
        closed.bind(QStringLiteral("nv"), election);
        closed.exec();
        Query end(dm);
        end.add(QStringLiteral("delete from vote_phmj_urutan"));
        end.exec();
    });
}

}
