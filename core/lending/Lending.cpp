/*
 * Loads, saves and removes lending forms in pinjam_barang, whose item lines are edited in a
 * scratch table through StagedLines. A form is new when its number is blank or kAuto. Callers
 * stage the stored lines with stageStored(), add or remove items, then pass the staging they got
 * to save(). In one transaction, save() checks the staging, notes a History::Change, inserts a
 * header under a newly drawn number or updates the stored one, stores the lines under that number,
 * and completes the change.
 */
#include "core/lending/Lending.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/NumberSeries.h"
#include "core/Query.h"
#include "core/history/History.h"
#include "core/Session.h"
#include "core/StagedRecord.h"

namespace Lending {

namespace {

bool isNew(const QString &number)
{
    return number.trimmed().isEmpty() || number == kAuto;
}

// One sequence whatever the date part, so a number is never given twice.
NumberSeries series()
{
    // The pattern takes only the five leading digits, so the date part between them and "/PBA"
    // does not restart the count.
    return {QStringLiteral("pinjam_barang.no_blanko"),
            {{QStringLiteral("pinjam_barang"), QStringLiteral("no_blanko")}},
            QStringLiteral("%/PBA"),
            QStringLiteral("^([0-9]{5})/[0-9]{8}/PBA$"),
            5,
            10000,
            QStringLiteral("Nomor")};
}

const QString kTable = QStringLiteral("pinjam_barang");

// An officer's picker leaves "SekPel" empty: such a borrower belongs to no sector.
int sectorOf(const Form &f)
{
    // An empty or non-numeric sector reads as 0.
    return f.sector.trimmed().toInt();
}

}

const QStringList &borrowerKinds()
{
    static const QStringList list{kMember, kPastor, kVicar, kStudent};
    return list;
}

const QStringList &itemStatuses()
{
    static const QStringList list{kLent, kReturned};
    return list;
}

const StagedLines::Lines &items()
{
    // Built once on first use. A line is identified by its status and item name, the key History
    // uses to match lines across saves.
    static const StagedLines::Lines l = [] {
        StagedLines::Lines l;
        l.table = QStringLiteral("pinjam_barang_detail");
        l.scratch = QStringLiteral("pinjam_barang_detail_temp");
        l.recordColumn = QStringLiteral("no_blanko");
        l.key = {QStringLiteral("sts_pinjam"), QStringLiteral("nama_barang")};
        l.values = {QStringLiteral("qty"), QStringLiteral("kondisi_pinjam"), QStringLiteral("kondisi_kembali")};
        l.required = {QStringLiteral("nama_barang")};
        l.incomplete = QStringLiteral("Maaf...Nama Barang tidak boleh kosong");
        l.wholeNumbers = {{QStringLiteral("qty"), QStringLiteral("Qty.")}};
        // The search lists forms by their lines: a form without one could never be found.
        l.none = QStringLiteral("Maaf...Data Barang masih kosong! Tidak dapat disimpan");
        l.what = QStringLiteral("daftar barang");
        l.refill = QStringLiteral("isi ulang barangnya");
        l.reopen = QStringLiteral("blanko ini");
        return l;
    }();
    return l;
}

StagedLines::Staging stageStored(DataModule &dm, const QString &number)
{
    // A new form is staged with an empty number rather than with kAuto.
    return StagedLines::stageStored(dm, items(), isNew(number) ? QString() : number);
}

bool stageItem(DataModule &dm, const Item &item)
{
    // An empty quantity is staged as "0"; the name is trimmed, and the status and conditions are
    // kept as given.
    const QString quantity = item.quantity.trimmed();
    return StagedLines::stage(dm, items(),
                              {{QStringLiteral("sts_pinjam"), item.status},
                               {QStringLiteral("nama_barang"), item.name.trimmed()},
                               {QStringLiteral("qty"), quantity.isEmpty() ? QStringLiteral("0") : quantity},
                               {QStringLiteral("kondisi_pinjam"), item.lentCondition},
                               {QStringLiteral("kondisi_kembali"), item.returnCondition}});
}

void unstageItem(DataModule &dm, const QString &status, const QString &name)
{
    StagedLines::unstage(dm, items(), {{QStringLiteral("sts_pinjam"), status}, {QStringLiteral("nama_barang"), name}});
}

std::optional<Form> stored(DataModule &dm, const QString &number)
{
    Query q(dm);
    q.add(QStringLiteral("select * from pinjam_barang")).add(QStringLiteral("where no_blanko=:no"));
    q.bind(QStringLiteral("no"), number);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    Form f;
    f.number = q.str(QStringLiteral("no_blanko"));
    f.date = q.date(QStringLiteral("tgl"));
    f.borrowerKind = q.str(QStringLiteral("sts_peminjam"));
    f.nij = q.str(QStringLiteral("nij"));
    f.name = q.str(QStringLiteral("nama"));
    f.purpose = q.str(QStringLiteral("keperluan"));
    // An officer borrower shows no sector, as the picker left it.
    f.sector = f.borrowerKind == kMember ? QString::number(q.integer(QStringLiteral("sekpel"))) : QString();
    f.complete = q.str(QStringLiteral("sts_lengkap")) == kComplete;
    return f;
}

Saved save(DataModule &dm, const Form &f, const StagedLines::Staging &staging)
{
    Saved saved;
    dm.transaction([&] {
        // Checked before anything is written.
        StagedLines::checkStaging(dm, items(), staging, !isNew(f.number));

        const std::optional<QString> stored = StagedRecord::stored(dm, kTable, items(), isNew(f.number) ? QString() : f.number);
        // When no form is stored under the number, a new one is made, even if a number was given.
        saved.created = !stored;
        // Made before the header and lines are written, so history reads the form as it was at
        // this moment.
        History::Change change(dm);

        Query header(dm);
        if (saved.created) {
            const NumberSeries numbers = series();
            // A new number is the series' next value formatted, then today's date as eight digits,
            // then "/PBA", the shape the series' pattern reads back.
            saved.number = numbers.format(numbers.next(dm)) + QLatin1Char('/') + Dates::ddmmyyyy(Clock::today())
                           + QStringLiteral("/PBA");
            header.add(QStringLiteral("insert into pinjam_barang(no_blanko,tgl,sts_peminjam,nij,nama,keperluan,sekpel,"
                                      "sts_lengkap,username)values(:no,:tgl,:sp,:nij,:na,:ke,:se,:sl,:un)"));
        } else {
            saved.number = *stored;
            header.add(QStringLiteral("update pinjam_barang set tgl=:tgl,sts_peminjam=:sp,nij=:nij,nama=:na,keperluan=:ke,"
                                      "sekpel=:se,sts_lengkap=:sl,username=:un"))
                .add(QStringLiteral("where no_blanko=:no"));
        }
        header.bind(QStringLiteral("no"), saved.number);
        header.bind(QStringLiteral("tgl"), f.date);
        header.bind(QStringLiteral("sp"), f.borrowerKind);
        header.bind(QStringLiteral("nij"), f.nij);
        header.bind(QStringLiteral("na"), f.name.toUpper());   // names are kept in capitals
        header.bind(QStringLiteral("ke"), f.purpose);
        header.bind(QStringLiteral("se"), sectorOf(f));
        header.bind(QStringLiteral("sl"), f.complete ? kComplete : kIncomplete);
        header.bind(QStringLiteral("un"), Session::userName());
        header.exec();
        // The lines are stored under the final number, which for a new form exists only now.
        StagedLines::store(dm, items(), saved.number);
        // Noted last, after the header and lines, so the noted window covers all the writes.
        change.done(kTable, saved.number, saved.created ? History::Action::Added : History::Action::Changed);
    });
    return saved;
}

void remove(DataModule &dm, const QString &number)
{
    StagedRecord::remove(dm, kTable, items(), number);
}

}
