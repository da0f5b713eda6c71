#include "core/worship/Services.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/NumberSeries.h"
#include "core/Query.h"
#include "core/Session.h"

#include <QRegularExpression>

namespace Services {

namespace {

// What the Sunday and holiday records share: their parameters, and the five offering bags
// (with the labels of their inputs).
QList<Parameter> churchService(QList<Parameter> own)
{
    return own + QList<Parameter>{{QStringLiteral("tgl"), QStringLiteral("tgl")},
                                  {QStringLiteral("jam"), QStringLiteral("jam")},
                                  {QStringLiteral("te"), QStringLiteral("tempat")},
                                  {QStringLiteral("ay"), QStringLiteral("ayat")},
                                  {QStringLiteral("pf"), QStringLiteral("pf")},
                                  {QStringLiteral("np"), QStringLiteral("nama_pf")},
                                  {QStringLiteral("ng"), QStringLiteral("nama_gereja")},
                                  {QStringLiteral("pi"), QStringLiteral("pianis")},
                                  {QStringLiteral("pr"), QStringLiteral("prokantor")},
                                  {QStringLiteral("ka"), QStringLiteral("kantoria")},
                                  {QStringLiteral("mu"), QStringLiteral("multimedia")},
                                  {QStringLiteral("kr"), QStringLiteral("kantong_rutin")},
                                  {QStringLiteral("kp"), QStringLiteral("kantong_pembangunan")},
                                  {QStringLiteral("pe"), QStringLiteral("persepuluhan")},
                                  {QStringLiteral("sy"), QStringLiteral("syukur")},
                                  {QStringLiteral("sbu"), QStringLiteral("sbu")},
                                  {QStringLiteral("jj"), QStringLiteral("jml_jemaat")},
                                  {QStringLiteral("ke"), QStringLiteral("keterangan")},
                                  {QStringLiteral("v1"), QStringLiteral("validasi_1")},
                                  {QStringLiteral("v2"), QStringLiteral("validasi_2")},
                                  {QStringLiteral("s1"), QStringLiteral("soundman1")},
                                  {QStringLiteral("s2"), QStringLiteral("soundman2")}};
}

QList<NumberColumn> fiveBags(QList<NumberColumn> more = {})
{
    return QList<NumberColumn>{{QStringLiteral("kantong_rutin"), QStringLiteral("Rutin")},
                               {QStringLiteral("kantong_pembangunan"), QStringLiteral("Pembangunan")},
                               {QStringLiteral("persepuluhan"), QStringLiteral("Persepuluhan")},
                               {QStringLiteral("syukur"), QStringLiteral("Syukur")},
                               {QStringLiteral("sbu"), QStringLiteral("Sabda Bina Umat")}}
           + more;
}

const QList<NumberColumn> kAttendance{{QStringLiteral("jml_jemaat"), QStringLiteral("Jumlah Jemaat Hadir")}};

}

const Kind &sunday()
{
    static const Kind k{
        QStringLiteral("ibadah_minggu"),
        QStringLiteral("IM"),
        QStringLiteral("insert into ibadah_minggu(kode,tgl,jam,tempat,ayat,tema_kotbah,pf,nama_pf,nama_gereja,pianis,"
                       "prokantor,kantoria,multimedia,kantong_rutin,kantong_pembangunan,persepuluhan,syukur,sbu,"
                       "jml_jemaat,keterangan,validasi_1,validasi_2,soundman1,soundman2,nip_pf,username,"
                       "kantong_lainlain)values(:ko,:tgl,:jam,:te,:ay,:tk,:pf,:np,:ng,:pi,:pr,:ka,:mu,:kr,:kp,:pe,:sy,"
                       ":sbu,:jj,:ke,:v1,:v2,:s1,:s2,:nipp,:un,:kll)"),
        QStringLiteral("update ibadah_minggu set tgl=:tgl,jam=:jam,tempat=:te,ayat=:ay,tema_kotbah=:tk,pf=:pf,"
                       "nama_pf=:np,nama_gereja=:ng,pianis=:pi,prokantor=:pr,kantoria=:ka,multimedia=:mu,"
                       "kantong_rutin=:kr,kantong_pembangunan=:kp,persepuluhan=:pe,syukur=:sy,sbu=:sbu,jml_jemaat=:jj,"
                       "keterangan=:ke,validasi_1=:v1,validasi_2=:v2,soundman1=:s1,soundman2=:s2,nip_pf=:nipp,"
                       "username=:un,kantong_lainlain=:kll"),
        churchService({{QStringLiteral("tk"), QStringLiteral("tema_kotbah")},
                       {QStringLiteral("nipp"), QStringLiteral("nip_pf")},
                       {QStringLiteral("kll"), QStringLiteral("kantong_lainlain")}}),
        {QStringLiteral("tgl")},
        fiveBags({{QStringLiteral("kantong_lainlain"), QStringLiteral("Kantong Lainnya")}}),
        kAttendance,
        {QStringLiteral("ibadah_minggu_detail"), QStringLiteral("ibadah_minggu_detail_temp")},
        QStringLiteral("Ibadah Minggu")};
    return k;
}

const Kind &holiday()
{
    static const Kind k{
        QStringLiteral("ibadah_hariraya_gerejawi"),
        QStringLiteral("IG"),
        QStringLiteral("insert into ibadah_hariraya_gerejawi(kode,tgl,jam,tempat,ayat,judul_ibadah,sts_pf,pf,nama_pf,"
                       "nama_gereja,pianis,prokantor,kantoria,multimedia,kantong_rutin,kantong_pembangunan,persepuluhan,"
                       "syukur,sbu,jml_jemaat,keterangan,validasi_1,validasi_2,soundman1,soundman2,username)values(:ko,"
                       ":tgl,:jam,:te,:ay,:ji,:sp,:pf,:np,:ng,:pi,:pr,:ka,:mu,:kr,:kp,:pe,:sy,:sbu,:jj,:ke,:v1,:v2,:s1,"
                       ":s2,:un)"),
        QStringLiteral("update ibadah_hariraya_gerejawi set tgl=:tgl,jam=:jam,tempat=:te,ayat=:ay,judul_ibadah=:ji,"
                       "sts_pf=:sp,pf=:pf,nama_pf=:np,nama_gereja=:ng,pianis=:pi,prokantor=:pr,kantoria=:ka,"
                       "multimedia=:mu,kantong_rutin=:kr,kantong_pembangunan=:kp,persepuluhan=:pe,syukur=:sy,sbu=:sbu,"
                       "jml_jemaat=:jj,keterangan=:ke,validasi_1=:v1,validasi_2=:v2,soundman1=:s1,soundman2=:s2,"
                       "username=:un"),
        churchService({{QStringLiteral("ji"), QStringLiteral("judul_ibadah")},
                       {QStringLiteral("sp"), QStringLiteral("sts_pf")}}),
        {QStringLiteral("tgl")},
        fiveBags(),
        kAttendance,
        {QStringLiteral("ibadah_hariraya_gerejawi_detail"), QStringLiteral("ibadah_hariraya_gerejawi_detail_temp")},
        QStringLiteral("Ibadah Hari Raya Gerejawi"),
        false};
    return k;
}

const QStringList &holidays()
{
    static const QStringList list{QStringLiteral("Tahun Baru"),           QStringLiteral("Jumat Agung"),
                                  QStringLiteral("Paskah"),               QStringLiteral("Kenaikan Tuhan Yesus"),
                                  QStringLiteral("Kemerdekaan Indonesia"), QStringLiteral("Malam Natal"),
                                  QStringLiteral("Hari Natal I"),         QStringLiteral("Hari Natal II"),
                                  QStringLiteral("Malam Tahun Baru")};
    return list;
}

namespace {

const QString kNoLines = QStringLiteral("Maaf...Petugas Pelayanan masih kosong");
const QString kLostStoredLines = QStringLiteral(
    "Maaf...Koneksi ke database sempat terputus, daftar petugas yang belum disimpan ikut hilang. Buka kembali data "
    "ibadah ini lewat \"Cari\", atau isi ulang petugasnya, lalu simpan lagi.");
const QString kLostNewLines = QStringLiteral(
    "Maaf...Koneksi ke database sempat terputus, daftar petugas yang belum disimpan ikut hilang. Isi ulang "
    "petugasnya, lalu simpan lagi.");

bool isNew(const QString &code)
{
    return code.trimmed().isEmpty() || code == kAuto;
}

bool hasLines(const Kind &kind)
{
    return !kind.lines.table.isEmpty();
}

// The kind's codes: "<prefix>-DDMMYYYY-" and five digits, one sequence whatever the day.
NumberSeries series(const Kind &kind)
{
    return {kind.table + QStringLiteral(".kode"),
            {{kind.table, QStringLiteral("kode")}},
            kind.prefix + QStringLiteral("-%"),
            QLatin1Char('^') + kind.prefix + QStringLiteral("-[0-9]{8}-([0-9]{5})$"),
            5,
            10000,
            QStringLiteral("Kode")};
}

// Whether the statement names the parameter: ":s" in ":sy" is another one.
bool uses(const QString &statement, const QString &parameter)
{
    const QRegularExpression rx(QLatin1Char(':') + QRegularExpression::escape(parameter) +
                                QStringLiteral("(?![A-Za-z0-9_])"));
    return statement.contains(rx);
}

// Digits only: blanks, signs and thousands separators are refused rather than guessed at.
// DECIMAL(15,2) keeps thirteen digits before the separator, INT nine whole ones safely.
const QRegularExpression kAmount(QStringLiteral("^[0-9]{1,13}([.,][0-9]{1,2})?$"));
const QRegularExpression kWhole(QStringLiteral("^[0-9]{1,9}$"));

// The typed numbers as bound, or the refusal of the first that is none.
struct Numbers
{
    QHash<QString, QVariant> values;   // by column
    QString refusal;
};

Numbers numbers(const Kind &kind, const Record &record)
{
    Numbers n;
    for (const NumberColumn &c : kind.amounts) {
        QString text = record.columns.value(c.column).toString();
        if (!kAmount.match(text).hasMatch()) {
            if (n.refusal.isEmpty())
                n.refusal = QStringLiteral("Maaf...Isi \"%1\" dengan angka, tanpa spasi atau titik ribuan "
                                           "(contoh: 1500000 atau 1500000,50)")
                                .arg(c.label);
            continue;
        }
        n.values.insert(c.column, text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
    for (const NumberColumn &c : kind.wholeNumbers) {
        const QString text = record.columns.value(c.column).toString();
        if (!kWhole.match(text).hasMatch()) {
            if (n.refusal.isEmpty())
                n.refusal = QStringLiteral("Maaf...Isi \"%1\" dengan angka bulat, tanpa spasi (contoh: 250)").arg(c.label);
            continue;
        }
        n.values.insert(c.column, text.toInt());
    }
    return n;
}

QVariant value(const Kind &kind, const Record &record, const Numbers &numbers, const QString &column)
{
    if (numbers.values.contains(column))
        return numbers.values.value(column);
    const QVariant v = record.columns.value(column);
    if (kind.dateColumns.contains(column))
        return v.toDate();   // none given: NULL
    return v.toString();     // none given: ''
}

void clearScratch(DataModule &dm, const Kind &kind)
{
    // DELETE, not TRUNCATE: a truncate would commit the transaction it runs in.
    Query q(dm);
    q.add(QStringLiteral("delete from ") + kind.lines.scratch);
    q.exec();
}

void addScratchLine(DataModule &dm, const Kind &kind, const QString &slot, const QString &nimp, const QVariant &seq)
{
    Query q(dm);
    q.add(QStringLiteral("insert into %1(petugas,nimp,urut)values(:pe,:ni,:ur)").arg(kind.lines.scratch));
    q.bind(QStringLiteral("pe"), slot);
    q.bind(QStringLiteral("ni"), nimp);
    q.bind(QStringLiteral("ur"), seq);
    q.exec();
}

int countStaged(DataModule &dm, const Kind &kind)
{
    Query q(dm);
    q.add(QStringLiteral("select count(*) as n from ") + kind.lines.scratch);
    q.open();
    return int(q.integer(QStringLiteral("n")));
}

}

Staging stageStored(DataModule &dm, const Kind &kind, const QString &code)
{
    Staging staging;
    dm.transaction([&] {
        // Inside the transaction the connection is open and stays the one read here.
        staging.serial = dm.connectionSerial();
        if (!hasLines(kind))
            return;
        clearScratch(dm, kind);
        if (isNew(code))
            return;
        Query stored(dm);
        stored.add(QStringLiteral("select petugas,nimp,urut from %1 where kode=:ko order by id").arg(kind.lines.table));
        stored.bind(QStringLiteral("ko"), code);
        stored.open();
        for (stored.first(); !stored.eof(); stored.next())
            addScratchLine(dm, kind, stored.str(QStringLiteral("petugas")), stored.str(QStringLiteral("nimp")),
                           stored.value(QStringLiteral("urut")));
    });
    return staging;
}

Staging stagedNow(DataModule &dm, const Kind &kind)
{
    Staging staging;
    dm.transaction([&] {
        countStaged(dm, kind);   // a statement: the connection is the one that holds them
        staging.serial = dm.connectionSerial();
    });
    return staging;
}

bool stageLine(DataModule &dm, const Kind &kind, const QString &slot, const QString &nimp)
{
    if (nimp.trimmed().isEmpty())
        throw Refusal(QStringLiteral("NIMP tidak ditemukan"));
    bool replaced = false;
    dm.transaction([&] {
        Query staged(dm);
        staged.add(QStringLiteral("select nimp from ") + kind.lines.scratch).add(QStringLiteral("where petugas=:pe"));
        staged.bind(QStringLiteral("pe"), slot);
        staged.open();
        replaced = !staged.isEmpty();
        if (!replaced) {
            addScratchLine(dm, kind, slot, nimp, countStaged(dm, kind) + 1);
            return;
        }
        Query q(dm);
        q.add(QStringLiteral("update %1 set nimp=:ni").arg(kind.lines.scratch)).add(QStringLiteral("where petugas=:pe"));
        q.bind(QStringLiteral("ni"), nimp);
        q.bind(QStringLiteral("pe"), slot);
        q.exec();
    });
    return replaced;
}

void unstageLine(DataModule &dm, const Kind &kind, const QString &slot)
{
    Query q(dm);
    q.add(QStringLiteral("delete from ") + kind.lines.scratch).add(QStringLiteral("where petugas=:pe"));
    q.bind(QStringLiteral("pe"), slot);
    q.exec();
}

int stagedLineCount(DataModule &dm, const Kind &kind)
{
    return countStaged(dm, kind);
}

Saved save(DataModule &dm, const Kind &kind, const Record &record, const Staging &staging, LineOrder order)
{
    const Numbers typed = numbers(kind, record);
    Saved saved;
    dm.transaction([&] {
        // Refusals first, before a number is taken or a row written. The transaction's
        // start has reconnected if the connection had gone: the serial read here is the
        // one of the connection that holds the scratch table now.
        if (hasLines(kind)) {
            if (staging.serial != dm.connectionSerial())
                throw Refusal(isNew(record.code) ? kLostNewLines : kLostStoredLines);
            if (kind.linesRequired && countStaged(dm, kind) == 0)
                throw Refusal(kNoLines);
        }
        if (!typed.refusal.isEmpty())
            throw Refusal(typed.refusal);

        if (!isNew(record.code))
            dm.lock(kind.table + QLatin1Char('.') + record.code);   // against a removal meanwhile
        Query stored(dm);
        stored.add(QStringLiteral("select kode from ") + kind.table).add(QStringLiteral("where kode=:ko"));
        stored.bind(QStringLiteral("ko"), record.code);
        stored.open();
        saved.created = stored.isEmpty();

        Query header(dm);
        if (saved.created) {
            const NumberSeries codes = series(kind);
            saved.code = kind.prefix + QLatin1Char('-') + Dates::ddmmyyyy(Clock::today()) + QLatin1Char('-')
                         + codes.format(codes.next(dm));
            header.add(kind.insert);
        } else {
            saved.code = stored.str(QStringLiteral("kode"));
            header.add(kind.update).add(QStringLiteral("where kode=:ko"));
        }
        const QString statement = header.text();
        for (const Parameter &p : kind.parameters) {
            if (uses(statement, p.name))
                header.bind(p.name, value(kind, record, typed, p.column));
        }
        header.bind(QStringLiteral("ko"), saved.code);
        header.bind(QStringLiteral("un"), Session::userName());
        header.exec();

        if (!hasLines(kind))
            return;
        if (!saved.created) {
            Query old(dm);
            old.add(QStringLiteral("delete from ") + kind.lines.table).add(QStringLiteral("where kode=:ko"));
            old.bind(QStringLiteral("ko"), saved.code);
            old.exec();
        }
        Query staged(dm);
        staged.add(QStringLiteral("select petugas,nimp,urut from ") + kind.lines.scratch)
            .add(order == LineOrder::Slot ? QStringLiteral("order by petugas") : QStringLiteral("order by id"));
        staged.open();
        for (staged.first(); !staged.eof(); staged.next()) {
            Query line(dm);
            line.add(QStringLiteral("insert into %1(kode,nimp,petugas,urut)values(:ko,:ni,:pe,:ur)").arg(kind.lines.table));
            line.bind(QStringLiteral("ko"), saved.code);
            line.bind(QStringLiteral("ni"), staged.str(QStringLiteral("nimp")));
            line.bind(QStringLiteral("pe"), staged.str(QStringLiteral("petugas")));
            line.bind(QStringLiteral("ur"), staged.value(QStringLiteral("urut")));
            line.exec();
        }
    });
    return saved;
}

void remove(DataModule &dm, const Kind &kind, const QString &code)
{
    dm.transaction([&] {
        dm.lock(kind.table + QLatin1Char('.') + code);
        Query header(dm);
        header.add(QStringLiteral("delete from %1 where kode=:ko").arg(kind.table));
        header.bind(QStringLiteral("ko"), code);
        header.exec();
        if (!hasLines(kind))
            return;
        Query lines(dm);
        lines.add(QStringLiteral("delete from %1 where kode=:ko").arg(kind.lines.table));
        lines.bind(QStringLiteral("ko"), code);
        lines.exec();
    });
}

bool isRealised(const QString &validation)
{
    return !validation.trimmed().isEmpty();
}

}
