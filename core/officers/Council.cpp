/*
 * Saves council register rows, sets and checks their PINs, and deletes them. save reads the
 * member's sex and photo from detail_kk, then, for a known NIMP, takes a per-NIMP lock and reads
 * the stored majelis row. It then either draws a number from the shared series and inserts a row,
 * or updates the stored "Aktif" row. The number is drawn in the same transaction as the insert.
 * setPin hashes before its transaction and checks that the row exists before updating. verifyPin
 * compares the PIN and, after a match against a PIN stored as typed, replaces it with its hash
 * through a conditional update.
 */
#include "core/officers/Council.h"

#include "core/DataModule.h"
#include "core/NumberSeries.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/shell/Password.h"
#include "core/history/History.h"

namespace Council {

namespace {

// One sequence for men and women: the suffix is not part of it.
const NumberSeries kNumbers{QStringLiteral("majelis.nimp"),
                            {{QStringLiteral("majelis"), QStringLiteral("nimp")}},
                            QStringLiteral("MJ-%"), QStringLiteral("^MJ-([0-9]{5})-[12]$"), 5, 10000,
                            QStringLiteral("NIMP")};

// The only two sexes that get a NIMP suffix: "-1" for kMan, "-2" for kWoman; any other value
// refuses a new row.
const QString kMan = QStringLiteral("Pria");
const QString kWoman = QStringLiteral("Wanita");

// Empty, blank or "[Auto]" means no stored row: save skips the lookup and numbers a new row,
// setPin refuses, and verifyPin returns false without a query.
bool isNew(const QString &nimp)
{
    return nimp.trimmed().isEmpty() || nimp == kAuto;
}

// SQL NULL for a text column (a null QString is sent as '').
QVariant null()
{
    return QVariant::fromValue(nullptr);
}

}

// Only the years are kept: 2017-03-01 to 2022-02-28 gives "2017-2022", and a term inside one year
// gives e.g. "2022-2022".
QString period(const QDate &start, const QDate &end)
{
    return QString::number(start.year()) + QLatin1Char('-') + QString::number(end.year());
}

Saved save(DataModule &dm, const Member &member)
{
    // Checked before the transaction, so an empty NIJ never opens one.
    if (member.nij.trimmed().isEmpty())
        throw Refusal(QStringLiteral(
            "Maaf...Jemaat belum dipilih. Pilih jemaat dengan tombol \"...\" di samping NIJ"));
    Saved saved;
    dm.transaction([&] {
        Query person(dm);
        person.add(QStringLiteral("select sex,foto from detail_kk where nij=:ni"));
        person.bind(QStringLiteral("ni"), member.nij);
        person.open();
        if (person.isEmpty())
            throw Refusal(QStringLiteral("Maaf...Jemaat dengan NIJ %1 tidak ditemukan").arg(member.nij));

        // For a new NIMP this query is never opened, and the checks below rely on it reading as no
        // stored row, so a new row is created.
        Query stored(dm);
        if (!isNew(member.nimp)) {
            // The status check and the change together: a row another workstation has
            // just closed is not changed after all.
            dm.lock(QStringLiteral("majelis.") + member.nimp);
            stored.add(QStringLiteral("select * from majelis")).add(QStringLiteral("where nimp=:ni"));
            stored.bind(QStringLiteral("ni"), member.nimp);
            stored.open();
        }
        const QString status = stored.str(QStringLiteral("sts_aktif"));
        if (!stored.isEmpty() && status == kEnded)
            throw Refusal(QStringLiteral("Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah"));
        // A new row is made when none is stored, or when the stored status is anything other than
        // "Aktif" ("Selesai" was refused just above). The old row is then left as it is and the
        // new one gets a fresh number.
        saved.created = stored.isEmpty() || status != kActive;

        Query q(dm);
        if (saved.created) {
            const QString sex = person.str(QStringLiteral("sex"));
            if (sex != kMan && sex != kWoman)
                throw Refusal(QStringLiteral("Maaf...Jenis kelamin jemaat ini bukan \"Pria\" atau \"Wanita\", "
                                             "NIMP tidak dapat dibuat"));
            // The sequence ignores the suffix, so men and women draw from one count: the first
            // number, 10000, gives a woman "MJ-10000-2".
            saved.nimp = QStringLiteral("MJ-") + kNumbers.format(kNumbers.next(dm))
                         + (sex == kMan ? QStringLiteral("-1") : QStringLiteral("-2"));
            q.add(QStringLiteral("insert into majelis(nimp,nij,pnt_dkn,periode,sts_aktif,tgl_mulai,tgl_selesai,foto,"
                                 "alasan_selesai,username)values(:nm,:ni,:pd,:pe,:sa,:tm,:ts,:fo,:as,:un)"));
        } else {
            // An update keeps the stored NIMP and does not check the sex again, so the suffix
            // stays as it was first given.
            saved.nimp = stored.str(QStringLiteral("nimp"));
            q.add(QStringLiteral("update majelis set nij=:ni,pnt_dkn=:pd,periode=:pe,sts_aktif=:sa,tgl_mulai=:tm,"
                                 "tgl_selesai=:ts,foto=:fo,alasan_selesai=:as,username=:un"));
            q.add(QStringLiteral("where nimp=:nm"));
        }
        // The photo is copied from detail_kk at each save, on insert and update alike. An empty
        // one binds a null QByteArray variant, which stores NULL.
        const QByteArray photo = person.bytes(QStringLiteral("foto"));
        q.bind(QStringLiteral("nm"), saved.nimp);
        q.bind(QStringLiteral("ni"), member.nij);
        q.bind(QStringLiteral("pd"), member.office);
        q.bind(QStringLiteral("pe"), period(member.start, member.end));
        q.bind(QStringLiteral("sa"), member.status);
        q.bind(QStringLiteral("tm"), member.start);
        q.bind(QStringLiteral("ts"), member.end);
        q.bind(QStringLiteral("fo"), photo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(photo));
        // Any other status stores NULL, so an update that reopens a row clears its earlier reason.
        q.bind(QStringLiteral("as"), member.status == kEnded ? QVariant(member.reason) : null());
        q.bind(QStringLiteral("un"), Session::userName());
        q.exec();
    });
    return saved;
}

void setPin(DataModule &dm, const QString &nimp, const QString &pin)
{
    const QString notFound = QStringLiteral("NIMP tidak ditemukan. PIN anda tidak dapat di-ubah");
    // Refused before hashing, so a blank or "[Auto]" number costs no hash.
    if (isNew(nimp))
        throw Refusal(notFound);
    if (pin.isEmpty())
        throw Refusal(QStringLiteral("Maaf...PIN belum dimasukkan"));
    const QString hashed = Password::hash(pin);   // before the transaction: it takes a while
    dm.transaction([&] {
        Query row(dm);
        row.add(QStringLiteral("select nimp from majelis")).add(QStringLiteral("where nimp=:ni"));
        row.bind(QStringLiteral("ni"), nimp);
        row.open();
        // The existence check is made inside the transaction, so a row deleted meanwhile gives a
        // refusal and not a silent update of no row.
        if (row.isEmpty())
            throw Refusal(notFound);
        Query q(dm);
        q.add(QStringLiteral("update majelis set pswd=:ps")).add(QStringLiteral("where nimp=:ni"));
        q.bind(QStringLiteral("ps"), hashed);
        q.bind(QStringLiteral("ni"), nimp);
        q.exec();
    });
}

bool verifyPin(DataModule &dm, const QString &nimp, const QString &pin)
{
    if (pin.isEmpty() || isNew(nimp))
        return false;
    Query q(dm);
    q.add(QStringLiteral("select pswd from majelis")).add(QStringLiteral("where nimp=:ni"));
    q.bind(QStringLiteral("ni"), nimp);
    q.open();
    const QString stored = q.str(QStringLiteral("pswd"));
    // A missing row, an empty stored PIN or a mismatch all give false; only a match goes on to the
    // rehash.
    if (q.isEmpty() || stored.isEmpty() || !Password::matches(stored, pin))
        return false;
    if (!Password::isHash(stored)) {
        // A PIN from before hashing: kept as its hash from now on, unless it was changed
        // meanwhile.
        const QString hashed = Password::hash(pin);
        dm.transaction([&] {
            Query update(dm);
            // Matching on the old value makes this a compare-and-set: a PIN that setPin stored
            // between the read and here matches no row, and the new hash is dropped.
            update.add(QStringLiteral("update majelis set pswd=:ps")).add(QStringLiteral("where nimp=:ni and pswd=:old"));
            update.bind(QStringLiteral("ps"), hashed);
            update.bind(QStringLiteral("ni"), nimp);
            update.bind(QStringLiteral("old"), stored);
            update.exec();
        });
    }
    return true;
}

void remove(DataModule &dm, const QString &nimp)
{
    // No status or empty-number check here, unlike save; a "Selesai" row is deleted like any
    // other.
    History::deleteNoted(dm, QStringLiteral("majelis"), QStringLiteral("nimp"), nimp);
}

}
