#include "core/worship/Services.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/NumberSeries.h"
#include "core/Query.h"
#include "core/Session.h"

#include <QRegularExpression>
#include <QTime>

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

// The council members on duty at a service in the church building, by slot ("P1").
Lines dutyLines(const QString &table)
{
    Lines l;
    l.table = table;
    l.scratch = table + QStringLiteral("_temp");
    l.key = {QStringLiteral("petugas")};
    l.values = {QStringLiteral("nimp"), QStringLiteral("urut")};
    l.sequence = QStringLiteral("urut");
    l.order = QStringLiteral("id");
    l.required = {QStringLiteral("nimp")};
    l.incomplete = QStringLiteral("NIMP tidak ditemukan");
    l.none = QStringLiteral("Maaf...Petugas Pelayanan masih kosong");
    l.what = QStringLiteral("daftar petugas");
    l.refill = QStringLiteral("isi ulang petugasnya");
    return l;
}

// What a house service (sector, thanksgiving) shares: its parameters and offerings.
QList<Parameter> houseService(QList<Parameter> own)
{
    return own + QList<Parameter>{{QStringLiteral("tgl"), QStringLiteral("tgl")},
                                  {QStringLiteral("jam"), QStringLiteral("jam")},
                                  {QStringLiteral("se"), QStringLiteral("sekpel")},
                                  {QStringLiteral("tr"), QStringLiteral("tuan_rumah")},
                                  {QStringLiteral("ay"), QStringLiteral("ayat")},
                                  {QStringLiteral("pf"), QStringLiteral("pf")},
                                  {QStringLiteral("np"), QStringLiteral("nama_pf")},
                                  {QStringLiteral("li"), QStringLiteral("liturgos")},
                                  {QStringLiteral("pkt"), QStringLiteral("pkt")},
                                  {QStringLiteral("kol"), QStringLiteral("kolekte")},
                                  {QStringLiteral("sy"), QStringLiteral("syukur")},
                                  {QStringLiteral("jj"), QStringLiteral("jml_jemaat")},
                                  {QStringLiteral("ke"), QStringLiteral("keterangan")},
                                  {QStringLiteral("va"), QStringLiteral("validasi")},
                                  {QStringLiteral("ntr"), QStringLiteral("nama_tuan_rumah")},
                                  {QStringLiteral("sp"), QStringLiteral("sts_pf")}};
}

const QList<NumberColumn> kHouseOfferings{{QStringLiteral("kolekte"), QStringLiteral("Kolekte")},
                                         {QStringLiteral("syukur"), QStringLiteral("Syukur")}};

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
        {},
        fiveBags({{QStringLiteral("kantong_lainlain"), QStringLiteral("Kantong Lainnya")}}),
        kAttendance,
        dutyLines(QStringLiteral("ibadah_minggu_detail")),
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
        {},
        fiveBags(),
        kAttendance,
        dutyLines(QStringLiteral("ibadah_hariraya_gerejawi_detail")),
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

const Kind &sector()
{
    static const Kind k{
        QStringLiteral("ibadah_sektor"),
        QStringLiteral("IS"),
        QStringLiteral("insert into ibadah_sektor(kode,tgl,jam,sekpel,tuan_rumah,ayat,tema_kotbah,pf,nama_pf,liturgos,pkt,"
                       "kolekte,syukur,jml_jemaat,keterangan,validasi,nama_tuan_rumah,sts_pf,username)values(:ko,:tgl,"
                       ":jam,:se,:tr,:ay,:tk,:pf,:np,:li,:pkt,:kol,:sy,:jj,:ke,:va,:ntr,:sp,:un)"),
        QStringLiteral("update ibadah_sektor set tgl=:tgl,jam=:jam,sekpel=:se,tuan_rumah=:tr,ayat=:ay,tema_kotbah=:tk,"
                       "pf=:pf,nama_pf=:np,liturgos=:li,pkt=:pkt,kolekte=:kol,syukur=:sy,jml_jemaat=:jj,keterangan=:ke,"
                       "validasi=:va,nama_tuan_rumah=:ntr,sts_pf=:sp,username=:un"),
        houseService({{QStringLiteral("tk"), QStringLiteral("tema_kotbah")}}),
        {QStringLiteral("tgl")},
        {QStringLiteral("jam")},
        kHouseOfferings,
        {{QStringLiteral("jml_jemaat"), QStringLiteral("Jumlah Jemaat")}},
        {},
        QStringLiteral("Ibadah Sektor")};
    return k;
}

const Kind &thanksgiving()
{
    static const Kind k{
        QStringLiteral("ibadah_syukur"),
        QStringLiteral("IY"),
        QStringLiteral("insert into ibadah_syukur(kode,tgl,jam,sekpel,tuan_rumah,nij,ayat,judul_ibadah,pf,nama_pf,liturgos,"
                       "pkt,kolekte,syukur,keterangan,validasi,nama_tuan_rumah,sts_pf,username,jml_jemaat)values(:ko,"
                       ":tgl,:jam,:se,:tr,:ni,:ay,:ji,:pf,:np,:li,:pkt,:kol,:sy,:ke,:va,:ntr,:sp,:un,:jj)"),
        QStringLiteral("update ibadah_syukur set tgl=:tgl,jam=:jam,sekpel=:se,tuan_rumah=:tr,nij=:ni,ayat=:ay,"
                       "judul_ibadah=:ji,pf=:pf,nama_pf=:np,liturgos=:li,pkt=:pkt,kolekte=:kol,syukur=:sy,"
                       "keterangan=:ke,validasi=:va,nama_tuan_rumah=:ntr,sts_pf=:sp,username=:un,jml_jemaat=:jj"),
        houseService({{QStringLiteral("ni"), QStringLiteral("nij")}, {QStringLiteral("ji"), QStringLiteral("judul_ibadah")}}),
        {QStringLiteral("tgl")},
        {QStringLiteral("jam")},
        kHouseOfferings,
        {{QStringLiteral("jml_jemaat"), QStringLiteral("Jml.Jemaat")}},
        {},
        QStringLiteral("Ibadah Syukur")};
    return k;
}

namespace {

Lines meetingLines()
{
    Lines l;
    l.table = QStringLiteral("ibadah_pelkat_detail");
    l.scratch = QStringLiteral("ibadah_pelkat_detail_temp");
    l.key = {QStringLiteral("wilayah"), QStringLiteral("tempat"), QStringLiteral("kelas")};
    l.values = {QStringLiteral("tuan_rumah"), QStringLiteral("nama_tuan_rumah"), QStringLiteral("ayat"),
                QStringLiteral("sts_pf"),     QStringLiteral("pf"),              QStringLiteral("nama_pf"),
                QStringLiteral("liturgos"),   QStringLiteral("nama_liturgos"),   QStringLiteral("pkt"),
                QStringLiteral("nama_pkt"),   QStringLiteral("kolekte"),         QStringLiteral("syukur"),
                QStringLiteral("keterangan"), QStringLiteral("jml_jemaat"),      QStringLiteral("sts_tuan_rumah")};
    l.required = {QStringLiteral("nama_tuan_rumah"), QStringLiteral("nama_pf"), QStringLiteral("nama_liturgos"),
                  QStringLiteral("nama_pkt")};
    l.incomplete = QStringLiteral("Maaf...Silahkan lengkapi dahulu DATA yang mau di-input");
    l.amounts = kHouseOfferings;
    l.wholeNumbers = {{QStringLiteral("jml_jemaat"), QStringLiteral("Jumlah Jemaat")}};
    l.totals = {{QStringLiteral("total_kolekte"), QStringLiteral("kolekte")},
                {QStringLiteral("total_syukur"), QStringLiteral("syukur")}};
    l.none = QStringLiteral("Maaf...Belum ada ibadah per wilayah yang ditambahkan. Isi datanya, tekan \"Add\", lalu "
                            "simpan lagi.");
    l.what = QStringLiteral("daftar ibadah per wilayah");
    l.refill = QStringLiteral("tambahkan ulang ibadah per wilayahnya");
    return l;
}

}

const Kind &pelkat()
{
    static const Kind k{
        QStringLiteral("ibadah_pelkat"),
        QStringLiteral("IP"),
        QStringLiteral("insert into ibadah_pelkat(kode,tgl,jam,pelkat,validasi,total_kolekte,total_syukur,username)"
                       "values(:ko,:tgl,:jam,:pe,:va,:tk,:ts,:un)"),
        QStringLiteral("update ibadah_pelkat set tgl=:tgl,jam=:jam,pelkat=:pe,validasi=:va,total_kolekte=:tk,"
                       "total_syukur=:ts,username=:un"),
        {{QStringLiteral("tgl"), QStringLiteral("tgl")},
         {QStringLiteral("jam"), QStringLiteral("jam")},
         {QStringLiteral("pe"), QStringLiteral("pelkat")},
         {QStringLiteral("va"), QStringLiteral("validasi")},
         {QStringLiteral("tk"), QStringLiteral("total_kolekte")},
         {QStringLiteral("ts"), QStringLiteral("total_syukur")}},
        {QStringLiteral("tgl")},
        {QStringLiteral("jam")},
        {},
        {},
        meetingLines(),
        QStringLiteral("Ibadah Pelkat")};
    return k;
}

const QStringList &sectors()
{
    static const QStringList list{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                  QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                  QStringLiteral("9"), QStringLiteral("10")};
    return list;
}

const QStringList &occasions()
{
    static const QStringList list{QStringLiteral("Ulang Tahun Kelahiran"), QStringLiteral("Ulang Tahun Perkawinan"),
                                  QStringLiteral("Syukur Baptis"),         QStringLiteral("Syukur Sidi"),
                                  QStringLiteral("Masuk Rumah Baru"),      QStringLiteral("Kenaikan Jabatan/Pangkat"),
                                  QStringLiteral("Pekerjaan Baru"),        QStringLiteral("Kelulusan Pendidikan"),
                                  QStringLiteral("Dan Lain-Lain")};
    return list;
}

const QStringList &regions()
{
    static const QStringList list{QStringLiteral("Gabung"), QStringLiteral("Utara"), QStringLiteral("Selatan")};
    return list;
}

const QStringList &places()
{
    static const QStringList list{QStringLiteral("Gereja"), QStringLiteral("POS"), QStringLiteral("Rumah")};
    return list;
}

// The groups PA and PT meet by class; the others each as one class of their own name.
QStringList classesOf(const QString &pelkat)
{
    if (pelkat == QLatin1String("PA"))
        return {QStringLiteral("TK"), QStringLiteral("Kecil A"), QStringLiteral("Kecil B"), QStringLiteral("Tanggung"),
                QStringLiteral("Pra PT")};
    if (pelkat == QLatin1String("PT"))
        return {QStringLiteral("Eka Junior"), QStringLiteral("Eka Senior"), QStringLiteral("Dwi")};
    return {pelkat};
}

namespace {

// A reconnect emptied the scratch table: what to do about it, for a stored record or a new one.
QString lostLines(const Kind &kind, bool stored)
{
    const Lines &l = kind.lines;
    QString refill = l.refill;
    if (stored)
        return QStringLiteral("Maaf...Koneksi ke database sempat terputus, %1 yang belum disimpan ikut hilang. Buka "
                              "kembali data ibadah ini lewat \"Cari\", atau %2, lalu simpan lagi.").arg(l.what, refill);
    refill[0] = refill.at(0).toUpper();
    return QStringLiteral("Maaf...Koneksi ke database sempat terputus, %1 yang belum disimpan ikut hilang. %2, lalu "
                          "simpan lagi.").arg(l.what, refill);
}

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

Numbers numbers(const QList<NumberColumn> &amounts, const QList<NumberColumn> &wholeNumbers,
                const QHash<QString, QVariant> &columns)
{
    Numbers n;
    for (const NumberColumn &c : amounts) {
        QString text = columns.value(c.column).toString();
        if (!kAmount.match(text).hasMatch()) {
            if (n.refusal.isEmpty())
                n.refusal = QStringLiteral("Maaf...Isi \"%1\" dengan angka, tanpa spasi atau titik ribuan "
                                           "(contoh: 1500000 atau 1500000,50)")
                                .arg(c.label);
            continue;
        }
        n.values.insert(c.column, text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
    for (const NumberColumn &c : wholeNumbers) {
        const QString text = columns.value(c.column).toString();
        if (!kWhole.match(text).hasMatch()) {
            if (n.refusal.isEmpty())
                n.refusal = QStringLiteral("Maaf...Isi \"%1\" dengan angka bulat, tanpa spasi (contoh: 250)").arg(c.label);
            continue;
        }
        n.values.insert(c.column, text.toInt());
    }
    return n;
}

// A time of day as a window holds it: a QTime, or its text.
QTime timeOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    const QString text = v.toString().trimmed();
    QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(text, QStringLiteral("HH:mm"));
    return t;
}

QVariant value(const Kind &kind, const Record &record, const Numbers &numbers, const QString &column)
{
    if (numbers.values.contains(column))
        return numbers.values.value(column);
    const QVariant v = record.columns.value(column);
    if (kind.dateColumns.contains(column))
        return v.toDate();   // none given: NULL
    if (kind.timeColumns.contains(column))
        return timeOf(v);
    return v.toString();     // none given: ''
}

void clearScratch(DataModule &dm, const Kind &kind)
{
    // DELETE, not TRUNCATE: a truncate would commit the transaction it runs in.
    Query q(dm);
    q.add(QStringLiteral("delete from ") + kind.lines.scratch);
    q.exec();
}

QStringList lineColumns(const Kind &kind)
{
    return kind.lines.key + kind.lines.values;
}

// "wilayah=:wi and ..." over a line's key; the parameters are the columns' own names.
QString keyCondition(const Kind &kind)
{
    QStringList parts;
    for (const QString &c : kind.lines.key)
        parts << c + QStringLiteral("=:") + c;
    return parts.join(QStringLiteral(" and "));
}

void bindColumns(Query &q, const QStringList &columns, const Line &line)
{
    for (const QString &c : columns)
        q.bind(c, line.value(c));
}

void addScratchLine(DataModule &dm, const Kind &kind, const Line &line)
{
    const QStringList columns = lineColumns(kind);
    Query q(dm);
    q.add(QStringLiteral("insert into %1(%2)values(:%3)")
              .arg(kind.lines.scratch, columns.join(QLatin1Char(',')), columns.join(QStringLiteral(",:"))));
    bindColumns(q, columns, line);
    q.exec();
}

Line lineOf(const Kind &kind, const Query &row)
{
    Line line;
    for (const QString &c : lineColumns(kind))
        line.insert(c, row.value(c));
    return line;
}

int countStaged(DataModule &dm, const Kind &kind)
{
    Query q(dm);
    q.add(QStringLiteral("select count(*) as n from ") + kind.lines.scratch);
    q.open();
    return int(q.integer(QStringLiteral("n")));
}

QString orderBy(const QString &columns)
{
    return columns.isEmpty() ? QString() : QStringLiteral("order by ") + columns;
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
        stored.add(QStringLiteral("select %1 from %2 where kode=:ko").arg(lineColumns(kind).join(QLatin1Char(',')),
                                                                         kind.lines.table));
        stored.add(orderBy(kind.lines.order));
        stored.bind(QStringLiteral("ko"), code);
        stored.open();
        for (stored.first(); !stored.eof(); stored.next())
            addScratchLine(dm, kind, lineOf(kind, stored));
    });
    return staging;
}

Staging stagedNow(DataModule &dm, const Kind &kind)
{
    Staging staging;
    dm.transaction([&] {
        if (hasLines(kind))
            countStaged(dm, kind);   // a statement: the connection is the one that holds them
        staging.serial = dm.connectionSerial();
    });
    return staging;
}

bool stageLine(DataModule &dm, const Kind &kind, const Line &given)
{
    const Lines &l = kind.lines;
    for (const QString &c : l.required)
        if (given.value(c).toString().trimmed().isEmpty())
            throw Refusal(l.incomplete);
    const Numbers typed = numbers(l.amounts, l.wholeNumbers, given);
    if (!typed.refusal.isEmpty())
        throw Refusal(typed.refusal);
    Line line = given;
    for (auto it = typed.values.cbegin(); it != typed.values.cend(); ++it)
        line.insert(it.key(), it.value());

    bool replaced = false;
    dm.transaction([&] {
        Query staged(dm);
        staged.add(QStringLiteral("select count(*) as n from ") + l.scratch).add(QStringLiteral("where ") + keyCondition(kind));
        bindColumns(staged, l.key, line);
        staged.open();
        replaced = staged.integer(QStringLiteral("n")) > 0;
        if (!replaced) {
            if (!l.sequence.isEmpty())
                line.insert(l.sequence, countStaged(dm, kind) + 1);
            addScratchLine(dm, kind, line);
            return;
        }
        QStringList sets;
        QStringList changed;
        for (const QString &c : l.values)
            if (c != l.sequence) {
                sets << c + QStringLiteral("=:") + c;
                changed << c;
            }
        Query q(dm);
        q.add(QStringLiteral("update %1 set %2").arg(l.scratch, sets.join(QLatin1Char(','))))
            .add(QStringLiteral("where ") + keyCondition(kind));
        bindColumns(q, changed + l.key, line);
        q.exec();
    });
    return replaced;
}

bool stageLine(DataModule &dm, const Kind &kind, const QString &slot, const QString &nimp)
{
    return stageLine(dm, kind, Line{{QStringLiteral("petugas"), slot}, {QStringLiteral("nimp"), nimp}});
}

void unstageLine(DataModule &dm, const Kind &kind, const Line &key)
{
    Query q(dm);
    q.add(QStringLiteral("delete from ") + kind.lines.scratch).add(QStringLiteral("where ") + keyCondition(kind));
    bindColumns(q, kind.lines.key, key);
    q.exec();
}

void unstageLine(DataModule &dm, const Kind &kind, const QString &slot)
{
    unstageLine(dm, kind, Line{{QStringLiteral("petugas"), slot}});
}

int stagedLineCount(DataModule &dm, const Kind &kind)
{
    return countStaged(dm, kind);
}

QHash<QString, double> stagedTotals(DataModule &dm, const Kind &kind)
{
    QHash<QString, double> totals;
    if (kind.lines.totals.isEmpty())
        return totals;
    QStringList sums;
    for (auto it = kind.lines.totals.cbegin(); it != kind.lines.totals.cend(); ++it)
        sums << QStringLiteral("coalesce(sum(%1),0) as %2").arg(it.value(), it.key());
    Query q(dm);
    q.add(QStringLiteral("select %1 from %2").arg(sums.join(QLatin1Char(',')), kind.lines.scratch));
    q.open();
    for (auto it = kind.lines.totals.cbegin(); it != kind.lines.totals.cend(); ++it)
        totals.insert(it.key(), q.number(it.key()));
    return totals;
}

Saved save(DataModule &dm, const Kind &kind, const Record &record, const Staging &staging, LineOrder order)
{
    Numbers typed = numbers(kind.amounts, kind.wholeNumbers, record.columns);
    for (const QString &c : kind.timeColumns)
        if (typed.refusal.isEmpty() && !timeOf(record.columns.value(c)).isValid())
            typed.refusal = QStringLiteral("Maaf...Isi \"Jam\" dengan jam yang benar (contoh: 18:30)");
    Saved saved;
    dm.transaction([&] {
        // Refusals first, before a number is taken or a row written. The transaction's
        // start has reconnected if the connection had gone: the serial read here is the
        // one of the connection that holds the scratch table now.
        if (hasLines(kind)) {
            if (staging.serial != dm.connectionSerial())
                throw Refusal(lostLines(kind, !isNew(record.code)));
            if (kind.linesRequired && countStaged(dm, kind) == 0)
                throw Refusal(kind.lines.none);
        }
        if (!typed.refusal.isEmpty())
            throw Refusal(typed.refusal);
        // the header's totals are those of the lines saved with it
        const QHash<QString, double> totals = stagedTotals(dm, kind);
        for (auto it = totals.cbegin(); it != totals.cend(); ++it)
            typed.values.insert(it.key(), it.value());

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
        const QStringList columns = lineColumns(kind);
        Query staged(dm);
        staged.add(QStringLiteral("select %1 from %2").arg(columns.join(QLatin1Char(',')), kind.lines.scratch))
            .add(orderBy(order == LineOrder::Slot ? kind.lines.key.join(QLatin1Char(',')) : kind.lines.order));
        staged.open();
        for (staged.first(); !staged.eof(); staged.next()) {
            Query line(dm);
            line.add(QStringLiteral("insert into %1(kode,%2)values(:ko,:%3)")
                         .arg(kind.lines.table, columns.join(QLatin1Char(',')), columns.join(QStringLiteral(",:"))));
            line.bind(QStringLiteral("ko"), saved.code);
            bindColumns(line, columns, lineOf(kind, staged));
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
