/*
 * Keeps dues receipts: a header row in mpag and member lines in mpag_detail, edited in a scratch
 * table through StagedLines with the description lines() returns. A screen takes a Staging from
 * stageStored, stages members with stageMember or stageFamily, then passes that Staging to save,
 * which checks it, numbers a new receipt, writes the header with the staged total and stores the
 * lines. save and remove take the receipt's named lock, then the paid-count rows, before writing,
 * and log the change in History. periods, currentPeriod and amountInWords only compute from dates
 * and amounts.
 */
#include "core/dues/Dues.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/NumberSeries.h"
#include "core/Query.h"
#include "core/history/History.h"
#include "core/Session.h"
#include "core/registry/Register.h"

namespace Dues {

namespace {

constexpr int kFirstPeriod = 2019;
const QString kNoMember = QStringLiteral("Maaf...NIJ dan Nama tidak boleh kosong");

// Blank, whitespace-only or "[AUTO]" in any letter case counts as a receipt not numbered yet;
// stageStored then stages nothing and save takes no receipt lock.
bool isNew(const QString &number)
{
    return number.trimmed().isEmpty() || number.compare(kAuto, Qt::CaseInsensitive) == 0;
}

// One sequence whatever the period and day, so a number is never given twice.
NumberSeries series()
{
    return {QStringLiteral("mpag.no_kwitansi"),
            {{QStringLiteral("mpag"), QStringLiteral("no_kwitansi")}},
            QStringLiteral("%/MPUK-DLV/%"),
            QStringLiteral("^([0-9]{7})/MPUK-DLV/.*/[0-9]{8}$"),
            7,
            1000000,
            QStringLiteral("No.Kwitansi")};
}

StagedLines::Line line(const QString &nij, const QString &amount)
{
    // Both values are trimmed, so " 123 " and "123" stage the same member key.
    return {{QStringLiteral("nij"), nij.trimmed()}, {QStringLiteral("nominal"), amount.trimmed()}};
}

// The words of one group of three digits; `thousands`: the group before "ribu", where a
// lone one is "se" (seribu).
QString groupWords(int h, int t, int u, bool thousands)
{
    static const QStringList digits{{}, QStringLiteral("satu"), QStringLiteral("dua"), QStringLiteral("tiga"),
                                    QStringLiteral("empat"), QStringLiteral("lima"), QStringLiteral("enam"),
                                    QStringLiteral("tujuh"), QStringLiteral("delapan"), QStringLiteral("sembilan")};
    QString words;
    if (h == 1)
        words += QStringLiteral("seratus ");
    else if (h > 1)
        words += digits[h] + QStringLiteral(" ratus ");
    // Ten to nineteen have their own forms and end the group: u=0 gives "sepuluh", u=1 "sebelas",
    // u=7 "tujuh belas".
    if (t == 1) {
        if (u == 0)
            words += QStringLiteral("sepuluh ");
        else if (u == 1)
            words += QStringLiteral("sebelas ");
        else
            words += digits[u] + QStringLiteral(" belas ");
        return words;
    }
    if (t > 1)
        words += digits[t] + QStringLiteral(" puluh ");
    // A lone one in the thousands group joins the scale word: 1000 gives "se"+"ribu" = "seribu",
    // while 1000000 gives "satu juta" and 21000 "dua puluh satu ribu".
    if (u == 1)
        words += thousands && h + t == 0 ? QStringLiteral("se") : QStringLiteral("satu ");
    else if (u > 1)
        words += digits[u] + QLatin1Char(' ');
    return words;
}

}

QStringList periods(const QDate &today)
{
    QStringList list;
    // std::max keeps at least the first period: a date in 2026 gives eight entries, 2019-2020 to
    // 2026-2027; a date before 2019 gives only 2019-2020.
    for (int year = kFirstPeriod; year <= std::max(kFirstPeriod, today.year()); ++year)
        list << QStringLiteral("%1-%2").arg(year).arg(year + 1);
    return list;
}

QString currentPeriod(const QDate &today)
{
    return periods(today).constLast();
}

QString amountInWords(qint64 amount)
{
    // Outside 1 to 10^15-1 the result is empty, so the amount always fits the 15 padded digits
    // below.
    if (amount <= 0 || amount >= 1000000000000000LL)
        return {};
    static const QStringList scales{QStringLiteral("trilyun"), QStringLiteral("milyar"), QStringLiteral("juta"),
                                    QStringLiteral("ribu"), QString()};
    // Zero-padded to 15 digits and read as five groups of three matching the scales: 150000 is
    // "000000000150000", whose fourth group 150 gives "seratus lima puluh ribu".
    const QString digits = QStringLiteral("%1").arg(amount, 15, 10, QLatin1Char('0'));
    QString words;
    for (int g = 0; g < 5; ++g) {
        const int h = digits[g * 3].digitValue(), t = digits[g * 3 + 1].digitValue(), u = digits[g * 3 + 2].digitValue();
        // A zero group adds neither words nor its scale, so 1000500 reads "satu juta lima ratus".
        if (h + t + u == 0)
            continue;
        words += groupWords(h, t, u, g == 3) + scales[g] + QLatin1Char(' ');
    }
    return words.simplified();
}

const StagedLines::Lines &lines()
{
    // Built once on first use and shared by every Dues call; its totals entry names the
    // "total_nominal" that stagedTotal reads.
    static const StagedLines::Lines l = [] {
        StagedLines::Lines l;
        l.table = QStringLiteral("mpag_detail");
        l.scratch = QStringLiteral("mpag_detail_temp");
        l.recordColumn = QStringLiteral("no_kwitansi");
        l.key = {QStringLiteral("nij")};
        l.values = {QStringLiteral("nominal")};
        l.order = QStringLiteral("id");
        l.required = {QStringLiteral("nij")};
        l.incomplete = kNoMember;
        l.amounts = {{QStringLiteral("nominal"), QStringLiteral("Nominal")}};
        l.totals = {{QStringLiteral("total_nominal"), QStringLiteral("nominal")}};
        l.none = QStringLiteral("Maaf...Data Pembayar masih kosong! Tidak dapat disimpan");
        l.what = QStringLiteral("daftar pembayar");
        l.refill = QStringLiteral("isi ulang pembayarnya");
        l.reopen = QStringLiteral("kwitansi ini");
        return l;
    }();
    return l;
}

StagedLines::Staging stageStored(DataModule &dm, const QString &number)
{
    return StagedLines::stageStored(dm, lines(), isNew(number) ? QString() : number);
}

bool stageMember(DataModule &dm, const QString &nij, const QString &amount)
{
    return StagedLines::stage(dm, lines(), line(nij, amount));
}

int stageFamily(DataModule &dm, const QString &nij, const QString &amount)
{
    // Checked once, before anything is staged: the family's lines go in together.
    const StagedLines::Numbers typed = StagedLines::numbers(lines().amounts, {}, line(nij, amount));
    // The member check is thrown before the amount's refusal, so with both wrong the missing
    // member is what is reported.
    if (nij.trimmed().isEmpty())
        throw Refusal(kNoMember);
    if (!typed.refusal.isEmpty())
        throw Refusal(typed.refusal);
    int added = 0;
    dm.transaction([&] {
        Query family(dm);
        family.add(QStringLiteral("select nij from detail_kk"));
        family.add(QStringLiteral("where nik=:ni and sts_hidup=:sh"));
        // Members already in the scratch table are skipped; "nij is not null" keeps a NULL staged
        // nij from making not in match nothing.
        family.add(QStringLiteral("and nij not in (select nij from %1 where nij is not null)").arg(lines().scratch));
        family.add(QStringLiteral("order by nij"));
        // The family key is "NK-" plus five characters of the trimmed number from index 3:
        // "AB-12345-01" gives "NK-12345".
        family.bind(QStringLiteral("ni"), QStringLiteral("NK-") + nij.trimmed().mid(3, 5));
        family.bind(QStringLiteral("sh"), Register::kAlive);
        family.open();
        for (family.first(); !family.eof(); family.next()) {
            // Every family member found is staged with the same amount inside the one transaction,
            // and added counts them, the typed member included when the query returns it.
            StagedLines::stage(dm, lines(), line(family.str(QStringLiteral("nij")), amount));
            ++added;
        }
    });
    return added;
}

void unstageMember(DataModule &dm, const QString &nij)
{
    StagedLines::unstage(dm, lines(), {{QStringLiteral("nij"), nij}});
}

double stagedTotal(DataModule &dm)
{
    return StagedLines::totals(dm, lines()).value(QStringLiteral("total_nominal"));
}

namespace {

// The triggers on the lines change the paid counts (mpag_rekap) one line at a time, in the
// order the lines were staged. Locking the periods' counts first, in key order as every
// other writer takes them, keeps two saves from waiting on each other in a circle.
void lockPaidCounts(DataModule &dm, const QStringList &periods)
{
    Query q(dm);
    q.add(QStringLiteral("select sekpel from mpag_rekap"));
    q.add(QStringLiteral("where periode in (:p1,:p2)"));
    q.add(QStringLiteral("order by periode,sekpel for update"));
    q.bind(QStringLiteral("p1"), periods.value(0));
    // With one period given, p2 repeats p1, so the same two-parameter query serves remove.
    q.bind(QStringLiteral("p2"), periods.value(1, periods.value(0)));
    q.open();
}

}

Saved save(DataModule &dm, const Receipt &r, const StagedLines::Staging &staging)
{
    Saved saved;
    dm.transaction([&] {
        // Checked before anything is locked or numbered, so this refusal writes nothing and uses
        // no number.
        StagedLines::checkStaging(dm, lines(), staging, !isNew(r.number));
        // The period must be one periods() offers today, so a period starting after this year is
        // refused.
        if (!periods(Clock::today()).contains(r.period))
            throw Refusal(QStringLiteral("Maaf...Pilih \"Periode\" dari daftarnya"));

        if (!isNew(r.number))
            dm.lock(QStringLiteral("mpag.") + r.number);   // against a removal meanwhile
        Query stored(dm);
        stored.add(QStringLiteral("select no_kwitansi,periode from mpag")).add(QStringLiteral("where no_kwitansi=:nk"));
        stored.bind(QStringLiteral("nk"), r.number);
        stored.open();
        // created follows the lookup, not isNew: a typed number with no stored row is numbered
        // afresh from the series.
        saved.created = stored.isEmpty();
        // Locks both the chosen period's counts and the stored period's, since a receipt moved to
        // another period changes counts in both.
        lockPaidCounts(dm, {r.period, stored.str(QStringLiteral("periode"))});
        // Created after the locks and before any write; done is called last, once header and lines
        // are written.
        History::Change change(dm);

        Query header(dm);
        if (saved.created) {
            const NumberSeries numbers = series();
            // Only a new receipt is numbered; an update keeps the stored number, so the date
            // inside it stays that of the first save.
            saved.number = numbers.format(numbers.next(dm)) + QStringLiteral("/MPUK-DLV/") + r.period + QLatin1Char('/')
                           + Dates::ddmmyyyy(Clock::today());
            header.add(QStringLiteral("insert into mpag(no_kwitansi,periode,tgl_bayar,total_nominal,username,keterangan)"
                                      "values(:nk,:pe,:tb,:tn,:un,:kt)"));
            header.bind(QStringLiteral("kt"), r.note.value_or(QString()));
        } else {
            saved.number = stored.str(QStringLiteral("no_kwitansi"));
            header.add(QStringLiteral("update mpag set periode=:pe,tgl_bayar=:tb,total_nominal=:tn,username=:un")
                       + (r.note ? QStringLiteral(",keterangan=:kt") : QString()));
            header.add(QStringLiteral("where no_kwitansi=:nk"));
            if (r.note)
                header.bind(QStringLiteral("kt"), *r.note);
        }
        header.bind(QStringLiteral("nk"), saved.number);
        header.bind(QStringLiteral("pe"), r.period);
        header.bind(QStringLiteral("tb"), r.paid);
        // The total is read from the staged lines at save time, not from the caller, so it is the
        // sum of the same lines stored next.
        header.bind(QStringLiteral("tn"), stagedTotal(dm));
        header.bind(QStringLiteral("un"), Session::userName());
        header.exec();
        StagedLines::store(dm, lines(), saved.number);
        change.done(QStringLiteral("mpag"), saved.number, saved.created ? History::Action::Added : History::Action::Changed);
    });
    return saved;
}

void remove(DataModule &dm, const QString &number)
{
    dm.transaction([&] {
        // The same named lock save takes, held before the period is read, so a save and a removal
        // of one receipt run one after the other.
        dm.lock(QStringLiteral("mpag.") + number);
        Query stored(dm);
        stored.add(QStringLiteral("select periode from mpag")).add(QStringLiteral("where no_kwitansi=:nk"));
        stored.bind(QStringLiteral("nk"), number);
        stored.open();
        // The period comes from the stored row, so the counts locked are those the deleted lines
        // were counted in.
        lockPaidCounts(dm, {stored.str(QStringLiteral("periode"))});
        History::Change change(dm);
        Query header(dm);
        header.add(QStringLiteral("delete from mpag")).add(QStringLiteral("where no_kwitansi=:nk"));
        header.bind(QStringLiteral("nk"), number);
        header.exec();
        StagedLines::removeStored(dm, lines(), number);
        change.done(QStringLiteral("mpag"), number, History::Action::Deleted);
    });
}

QString note(DataModule &dm, const QString &number)
{
    Query q(dm);
    q.add(QStringLiteral("select keterangan from mpag")).add(QStringLiteral("where no_kwitansi=:nk"));
    q.bind(QStringLiteral("nk"), number);
    q.open();
    return q.isEmpty() ? QString() : q.str(QStringLiteral("keterangan"));
}

}
