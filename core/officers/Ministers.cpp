/*
 * Describes three officer tables (pendeta, vikaris, mhs_praktek) as Kind records and saves or
 * deletes their rows. Each Kind holds the table, its key column and label, the name column, an
 * insert and an update statement, the map from parameter to column, the date columns and two lists
 * of values. save chooses insert or update by whether the key is stored and binds only the
 * parameters the chosen statement names. Each value comes from the Minister's column map, as a
 * date for the date columns and as text otherwise.
 */
#include "core/officers/Ministers.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/shell/Setup.h"
#include "core/history/History.h"

#include <QDate>
#include <QRegularExpression>

namespace Ministers {

namespace {

// These columns are bound as QDate, so a missing or unreadable value stores NULL; all other
// columns are bound as text.
const QStringList kDateColumns{QStringLiteral("tgl_lahir"), QStringLiteral("tgl_mulai"),
                               QStringLiteral("tgl_selesai")};

// The parameters every kind's statements share: birth, status, service, identity card.
QList<Parameter> shared(QList<Parameter> own)
{
    // The kind's own parameters come first and the shared ones after; every parameter names a
    // column of the Minister's map.
    return own + QList<Parameter>{{QStringLiteral("tl"), QStringLiteral("tmp_lahir")},
                                  {QStringLiteral("tgl"), QStringLiteral("tgl_lahir")},
                                  {QStringLiteral("sa"), QStringLiteral("sts_aktif")},
                                  {QStringLiteral("tm"), QStringLiteral("tgl_mulai")},
                                  {QStringLiteral("ts"), QStringLiteral("tgl_selesai")},
                                  {QStringLiteral("kt"), QStringLiteral("ktp")}};
}

// Those of pastors and vicars: where from and where to, with the decrees.
const QList<Parameter> kTransfers{{QStringLiteral("pd"), QStringLiteral("pindah_dari")},
                                  {QStringLiteral("nsm"), QStringLiteral("no_sk_masuk")},
                                  {QStringLiteral("pk"), QStringLiteral("pindah_ke")},
                                  {QStringLiteral("nsk"), QStringLiteral("no_sk_keluar")}};

}

// :ni, :fo and :un appear in both statements but not in the parameter list; save binds them itself
// for every kind.
const Kind &pastors()
{
    static const Kind k{
        QStringLiteral("pendeta"),
        QStringLiteral("nip"),
        QStringLiteral("NIP"),
        QStringLiteral("nama_pdt"),
        QStringLiteral("insert into pendeta(nip,nama_pdt,nama_istri_suami,jml_anak,tmp_lahir,tgl_lahir,sts_aktif,"
                       "tgl_mulai,tgl_selesai,pindah_dari,no_sk_masuk,pindah_ke,no_sk_keluar,foto,nama_anak_1,"
                       "nama_anak_2,nama_anak_3,nama_anak_4,nama_anak_5,nama_anak_6,jabatan,ktp,username)values(:ni,"
                       ":np,:nis,:ja,:tl,:tgl,:sa,:tm,:ts,:pd,:nsm,:pk,:nsk,:fo,:na1,:na2,:na3,:na4,:na5,:na6,:jb,:kt,"
                       ":un)"),
        QStringLiteral("update pendeta set nama_pdt=:np,nama_istri_suami=:nis,jml_anak=:ja,tmp_lahir=:tl,"
                       "tgl_lahir=:tgl,sts_aktif=:sa,tgl_mulai=:tm,tgl_selesai=:ts,pindah_dari=:pd,no_sk_masuk=:nsm,"
                       "pindah_ke=:pk,no_sk_keluar=:nsk,foto=:fo,nama_anak_1=:na1,nama_anak_2=:na2,nama_anak_3=:na3,"
                       "nama_anak_4=:na4,nama_anak_5=:na5,nama_anak_6=:na6,jabatan=:jb,ktp=:kt,username=:un"),
        shared(QList<Parameter>{{QStringLiteral("np"), QStringLiteral("nama_pdt")},
                {QStringLiteral("nis"), QStringLiteral("nama_istri_suami")},
                {QStringLiteral("ja"), QStringLiteral("jml_anak")},
                {QStringLiteral("na1"), QStringLiteral("nama_anak_1")},
                {QStringLiteral("na2"), QStringLiteral("nama_anak_2")},
                {QStringLiteral("na3"), QStringLiteral("nama_anak_3")},
                {QStringLiteral("na4"), QStringLiteral("nama_anak_4")},
                {QStringLiteral("na5"), QStringLiteral("nama_anak_5")},
                {QStringLiteral("na6"), QStringLiteral("nama_anak_6")},
                {QStringLiteral("jb"), QStringLiteral("jabatan")}} + kTransfers),
        kDateColumns,
        {QStringLiteral("Aktif"), QStringLiteral("Mutasi"), QStringLiteral("Emeritus")},
        {QStringLiteral("KMJ"), QStringLiteral("PJ"), QStringLiteral("HONORER")}};
    return k;
}

const Kind &vicars()
{
    // Vicars have no list of offices here; masa_vik_ke is bound as text like any column outside
    // kDateColumns.
    static const Kind k{
        QStringLiteral("vikaris"),
        QStringLiteral("niv"),
        QStringLiteral("NIV"),
        QStringLiteral("nama_vik"),
        QStringLiteral("insert into vikaris(niv,nama_vik,tmp_lahir,tgl_lahir,masa_vik_ke,sts_aktif,tgl_mulai,"
                       "tgl_selesai,pindah_dari,no_sk_masuk,pindah_ke,no_sk_keluar,foto,ktp,username)values(:ni,:nv,"
                       ":tl,:tgl,:mvk,:sa,:tm,:ts,:pd,:nsm,:pk,:nsk,:fo,:kt,:un)"),
        QStringLiteral("update vikaris set nama_vik=:nv,tmp_lahir=:tl,tgl_lahir=:tgl,masa_vik_ke=:mvk,sts_aktif=:sa,"
                       "tgl_mulai=:tm,tgl_selesai=:ts,pindah_dari=:pd,no_sk_masuk=:nsm,pindah_ke=:pk,"
                       "no_sk_keluar=:nsk,foto=:fo,ktp=:kt,username=:un"),
        shared(QList<Parameter>{{QStringLiteral("nv"), QStringLiteral("nama_vik")},
                {QStringLiteral("mvk"), QStringLiteral("masa_vik_ke")}} + kTransfers),
        kDateColumns,
        {QStringLiteral("Aktif"), QStringLiteral("Mutasi"), QStringLiteral("Peneguhan")},
        {}};
    return k;
}

const Kind &students()
{
    // The name travels as :na in the insert and as :nm in the update.
    static const Kind k{
        QStringLiteral("mhs_praktek"),
        QStringLiteral("nim"),
        QStringLiteral("NIM"),
        QStringLiteral("nama"),
        QStringLiteral("insert into mhs_praktek(nim,nama,tmp_lahir,tgl_lahir,no_surat_praktek,sts_aktif,tgl_mulai,"
                       "tgl_selesai,kampus,foto,ktp,username)values(:ni,:na,:tl,:tgl,:nsp,:sa,:tm,:ts,:ka,:fo,:kt,:un)"),
        QStringLiteral("update mhs_praktek set nama=:nm,tmp_lahir=:tl,tgl_lahir=:tgl,sts_aktif=:sa,tgl_mulai=:tm,"
                       "tgl_selesai=:ts,no_surat_praktek=:nsp,foto=:fo,ktp=:kt,kampus=:ka,username=:un"),
        shared({{QStringLiteral("na"), QStringLiteral("nama")},
                {QStringLiteral("nm"), QStringLiteral("nama")},
                {QStringLiteral("nsp"), QStringLiteral("no_surat_praktek")},
                {QStringLiteral("ka"), QStringLiteral("kampus")}}),
        kDateColumns,
        {QStringLiteral("Aktif"), QStringLiteral("Selesai")},
        {}};
    return k;
}

namespace {

// Whether the statement names the parameter: ":na" in ":na1" is another one.
bool uses(const QString &statement, const QString &parameter)
{
    // The lookahead rejects a following letter, digit or underscore. ":na" matches in the student
    // insert's ":na," but not in ":na1"; :nm is not in that insert, so it is not bound there.
    const QRegularExpression rx(QLatin1Char(':') + QRegularExpression::escape(parameter) +
                                QStringLiteral("(?![A-Za-z0-9_])"));
    return statement.contains(rx);
}

QVariant value(const Kind &kind, const Minister &m, const QString &column)
{
    // A column missing from the map gives an invalid QVariant, which reads as a null date or an
    // empty string. On update this overwrites the stored value.
    const QVariant v = m.columns.value(column);
    if (kind.dateColumns.contains(column))
        return v.toDate();   // none given: NULL
    return v.toString();     // none given: ''
}

// The picture as stored: the window's own, else the default photo, else none (NULL).
QVariant photoValue(DataModule &dm, const QByteArray &photo)
{
    QByteArray bytes = photo;
    if (bytes.isEmpty())
        bytes = Setup::defaultPhoto(dm).value_or(QByteArray());
    return bytes.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(bytes);
}

}

bool exists(DataModule &dm, const Kind &kind, const QString &number)
{
    if (number.trimmed().isEmpty())
        return false;   // names no officer, even where an old row has an empty key
    Query q(dm);
    // Table and key are spliced into the text from the Kind, while the number is bound.
    q.add(QStringLiteral("select * from ") + kind.table).add(QStringLiteral("where %1=:ni").arg(kind.key));
    q.bind(QStringLiteral("ni"), number);
    q.open();
    return !q.isEmpty();
}

Saved save(DataModule &dm, const Kind &kind, const Minister &minister)
{
    // Refused before the transaction. The number is otherwise used as given, untrimmed, for the
    // lock, the lookup and the binding.
    if (minister.number.trimmed().isEmpty())
        throw Refusal(QStringLiteral("Maaf...%1 belum dimasukkan").arg(kind.numberLabel));
    Saved saved = Saved::Created;
    dm.transaction([&] {
        // The lookup and the write together: two workstations saving one new number at
        // once make one row, and the second one's save changes it.
        dm.lock(kind.table + QLatin1Char('.') + minister.number);
        saved = exists(dm, kind, minister.number) ? Saved::Updated : Saved::Created;
        Query q(dm);
        if (saved == Saved::Created) {
            q.add(kind.insert);
        } else {
            q.add(kind.update);
            q.add(QStringLiteral("where %1=:ni").arg(kind.key));
        }
        // The full statement after add, the where clause included, is what uses() tests each
        // parameter against.
        const QString statement = q.text();
        for (const Parameter &p : kind.parameters) {
            if (uses(statement, p.name))
                q.bind(p.name, value(kind, minister, p.column));
        }
        q.bind(QStringLiteral("ni"), minister.number);
        // Bound on update too, so saving a row with no photo replaces its stored picture with the
        // default one.
        q.bind(QStringLiteral("fo"), photoValue(dm, minister.photo));
        q.bind(QStringLiteral("un"), Session::userName());
        q.exec();
    });
    return saved;
}

void remove(DataModule &dm, const Kind &kind, const QString &number)
{
    // Uses the kind's table and key column, so one function serves all three kinds.
    History::deleteNoted(dm, kind.table, kind.key, number);
}

}
