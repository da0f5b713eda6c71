/*
 * Describes each worship record kind as a static Kind. A Kind holds its table, code prefix, insert
 * and update statements, the parameter-to-column map, the columns read as dates, times, amounts
 * and whole numbers, and the line setup handed to StagedLines. save and remove drive every kind
 * from that description alone. save checks the typed numbers and times and the staged lines, takes
 * a new code from a NumberSeries, and binds only the parameters its statement names. It then
 * stores the lines and records the change in History. The staging functions only forward to
 * StagedLines with kind.lines, so a window stages lines before passing the resulting Staging to
 * save.
 */
#include "core/worship/Services.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/NumberSeries.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/history/History.h"

#include <QRegularExpression>
#include <QTime>

namespace Services {

namespace {

// What the Sunday and holiday records share: their parameters, and the five offering bags
// (with the labels of their inputs).
QList<Parameter> churchService(QList<Parameter> own)
{
    // Each pair is a parameter name and the column its value is read from; the kind's own pairs
    // come first. Parameters belong to one kind, so "pe" means persepuluhan here and pelkat in the
    // pelkat kind.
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

// The five offering columns with their input labels; a kind may append more, as Sunday appends
// kantong_lainlain.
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
    // The scratch table is the detail table with "_temp" appended: "ibadah_minggu_detail" stages
    // in "ibadah_minggu_detail_temp". Lines are keyed by the slot in petugas, numbered through
    // urut, and must carry a nimp. The remaining texts are messages for StagedLines.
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
    l.reopen = QStringLiteral("data ibadah ini");
    return l;
}

// What a house service (sector, thanksgiving) shares: its parameters and offerings.
QList<Parameter> houseService(QList<Parameter> own)
{
    // House services keep their offerings as kolekte and syukur instead of the five bags, and name
    // the host, liturgos and pkt instead of musicians.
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
    // Built once on the first call as a function-local static and returned by reference, so every
    // caller shares one object. Sunday adds tema_kotbah, nip_pf and kantong_lainlain to the shared
    // parameters.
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
    // Holiday uses judul_ibadah and sts_pf in place of Sunday's tema_kotbah, nip_pf and extra bag,
    // and counts only the five bags.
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
    // A fixed list of holiday titles, built once and returned by reference.
    static const QStringList list{QStringLiteral("Tahun Baru"),           QStringLiteral("Jumat Agung"),
                                  QStringLiteral("Paskah"),               QStringLiteral("Kenaikan Tuhan Yesus"),
                                  QStringLiteral("Kemerdekaan Indonesia"), QStringLiteral("Malam Natal"),
                                  QStringLiteral("Hari Natal I"),         QStringLiteral("Hari Natal II"),
                                  QStringLiteral("Malam Tahun Baru")};
    return list;
}

const Kind &sector()
{
    // Sector passes an empty Lines, so hasLines is false and save and remove touch only the header
    // row.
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
    // Thanksgiving adds nij and judul_ibadah to the house parameters and, like sector, has no
    // lines.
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
    // Lines are keyed by wilayah, tempat and kelas together, so a region holds one line per place
    // and class. On each line, kolekte and syukur are read as amounts and jml_jemaat as a whole
    // number. totals pairs the header columns total_kolekte and total_syukur with the line columns
    // kolekte and syukur they sum.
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
    l.reopen = QStringLiteral("data ibadah ini");
    return l;
}

}

const Kind &pelkat()
{
    // total_kolekte and total_syukur are never typed. save fills :tk and :ts from the staged
    // totals, which win over any record value because value reads the parsed numbers first.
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
    // Sector numbers 1 to 10, kept as text.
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
    // Example: "PA" gives five classes, "PT" gives three, and "GP" gives the one-item list {"GP"}.
    if (pelkat == QLatin1String("PA"))
        return {QStringLiteral("TK"), QStringLiteral("Kecil A"), QStringLiteral("Kecil B"), QStringLiteral("Tanggung"),
                QStringLiteral("Pra PT")};
    if (pelkat == QLatin1String("PT"))
        return {QStringLiteral("Eka Junior"), QStringLiteral("Eka Senior"), QStringLiteral("Dwi")};
    return {pelkat};
}

namespace {

bool isNew(const QString &code)
{
    // A blank code or kAuto marks a record not yet stored; save then finds no row and generates a
    // code.
    return code.trimmed().isEmpty() || code == kAuto;
}

bool hasLines(const Kind &kind)
{
    // A kind has lines exactly when its Lines names a table; sector and thanksgiving leave it
    // empty.
    return !kind.lines.table.isEmpty();
}

// The kind's codes: "<prefix>-DDMMYYYY-" and five digits, one sequence whatever the day.
NumberSeries series(const Kind &kind)
{
    // The number runs in one series per kind, not per day. The pattern accepts any eight digits,
    // so for "IM-", eight date digits and "-00012" the capture is 00012 whatever the date.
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
    // The look-ahead forbids a letter, digit or underscore after the name: ":s" is not found in
    // ":sy" or ":s1", while ":sy" is found in ":sy,". escape keeps the name's characters literal.
    const QRegularExpression rx(QLatin1Char(':') + QRegularExpression::escape(parameter) +
                                QStringLiteral("(?![A-Za-z0-9_])"));
    return statement.contains(rx);
}

using StagedLines::Numbers;
using StagedLines::numbers;

// A time of day as a window holds it: a QTime, or its text.
QTime timeOf(const QVariant &v)
{
    // A QTime passes through unchanged. Text is tried as HH:mm:ss, then as HH:mm, so "18:30"
    // parses; text in neither form gives an invalid QTime, which save refuses.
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
    // Parsed numbers, including the staged totals save inserts, take precedence over the record's
    // raw column value.
    if (numbers.values.contains(column))
        return numbers.values.value(column);
    const QVariant v = record.columns.value(column);
    if (kind.dateColumns.contains(column))
        return v.toDate();   // none given: NULL
    // A time that does not parse stays an invalid QTime; save refuses those before binding.
    if (kind.timeColumns.contains(column))
        return timeOf(v);
    return v.toString();     // none given: ''
}

}

Staging stageStored(DataModule &dm, const Kind &kind, const QString &code)
{
    // A new record passes an empty code to StagedLines instead of kAuto.
    return StagedLines::stageStored(dm, kind.lines, isNew(code) ? QString() : code);
}

Staging stagedNow(DataModule &dm, const Kind &kind)
{
    return StagedLines::stagedNow(dm, kind.lines);
}

bool stageLine(DataModule &dm, const Kind &kind, const Line &line)
{
    return StagedLines::stage(dm, kind.lines, line);
}

bool stageLine(DataModule &dm, const Kind &kind, const QString &slot, const QString &nimp)
{
    // Duty-slot form: the slot goes in petugas, the key of dutyLines, and the member's nimp is its
    // value.
    return stageLine(dm, kind, Line{{QStringLiteral("petugas"), slot}, {QStringLiteral("nimp"), nimp}});
}

void unstageLine(DataModule &dm, const Kind &kind, const Line &key)
{
    StagedLines::unstage(dm, kind.lines, key);
}

void unstageLine(DataModule &dm, const Kind &kind, const QString &slot)
{
    // Only the key column is needed to remove a staged duty line.
    unstageLine(dm, kind, Line{{QStringLiteral("petugas"), slot}});
}

int stagedLineCount(DataModule &dm, const Kind &kind)
{
    return StagedLines::count(dm, kind.lines);
}

QHash<QString, double> stagedTotals(DataModule &dm, const Kind &kind)
{
    return StagedLines::totals(dm, kind.lines);
}

Saved save(DataModule &dm, const Kind &kind, const Record &record, const Staging &staging, LineOrder order)
{
    // Amounts and whole numbers are parsed before the transaction. Only the first refusal is kept,
    // so a bad time is reported only when every number parsed.
    Numbers typed = numbers(kind.amounts, kind.wholeNumbers, record.columns);
    for (const QString &c : kind.timeColumns)
        if (typed.refusal.isEmpty() && !timeOf(record.columns.value(c)).isValid())
            typed.refusal = QStringLiteral("Maaf...Isi \"Jam\" dengan jam yang benar (contoh: 18:30)");
    Saved saved;
    dm.transaction([&] {
        // Refusals first, before a number is taken or a row written.
        if (hasLines(kind))
            StagedLines::checkStaging(dm, kind.lines, staging, !isNew(record.code), kind.linesRequired);
        if (!typed.refusal.isEmpty())
            throw Refusal(typed.refusal);
        // the header's totals are those of the lines saved with it
        const QHash<QString, double> totals = stagedTotals(dm, kind);
        // Totals overwrite any parsed value of the same column, such as total_kolekte in the
        // pelkat kind.
        for (auto it = totals.cbegin(); it != totals.cend(); ++it)
            typed.values.insert(it.key(), it.value());

        if (!isNew(record.code))
            dm.lock(kind.table + QLatin1Char('.') + record.code);   // against a removal meanwhile
        History::Change change(dm);
        Query stored(dm);
        stored.add(QStringLiteral("select kode from ") + kind.table).add(QStringLiteral("where kode=:ko"));
        stored.bind(QStringLiteral("ko"), record.code);
        stored.open();
        // A code that matches no row, kAuto included, makes this a new record with a freshly
        // generated code.
        saved.created = stored.isEmpty();

        Query header(dm);
        if (saved.created) {
            const NumberSeries codes = series(kind);
            // Example: prefix IM, today's date as eight digits and the next number formatted to
            // five digits give "IM-", the date, then "-00012".
            saved.code = kind.prefix + QLatin1Char('-') + Dates::ddmmyyyy(Clock::today()) + QLatin1Char('-')
                         + codes.format(codes.next(dm));
            header.add(kind.insert);
        } else {
            // The code is reused exactly as stored, so the update's where clause and History use
            // that text.
            saved.code = stored.str(QStringLiteral("kode"));
            header.add(kind.update).add(QStringLiteral("where kode=:ko"));
        }
        const QString statement = header.text();
        // A parameter is bound only when the statement names it, so the list may hold more names
        // than a statement uses; :ko and :un are bound for every kind.
        for (const Parameter &p : kind.parameters) {
            if (uses(statement, p.name))
                header.bind(p.name, value(kind, record, typed, p.column));
        }
        header.bind(QStringLiteral("ko"), saved.code);
        header.bind(QStringLiteral("un"), Session::userName());
        header.exec();

        if (hasLines(kind))
            StagedLines::store(dm, kind.lines, saved.code,
                               order == LineOrder::Slot ? kind.lines.key.join(QLatin1Char(',')) : QString());
        // Recorded as Added or Changed according to saved.created, keyed by table and code, in the
        // same transaction as the rows.
        change.done(kind.table, saved.code, saved.created ? History::Action::Added : History::Action::Changed);
    });
    return saved;
}

void remove(DataModule &dm, const Kind &kind, const QString &code)
{
    dm.transaction([&] {
        // Takes the same lock name as save, so a save of this code waits for the removal, or the
        // removal for the save.
        dm.lock(kind.table + QLatin1Char('.') + code);
        History::Change change(dm);
        Query header(dm);
        header.add(QStringLiteral("delete from %1 where kode=:ko").arg(kind.table));
        header.bind(QStringLiteral("ko"), code);
        header.exec();
        // Kinds without lines delete only the header row.
        if (hasLines(kind))
            StagedLines::removeStored(dm, kind.lines, code);
        change.done(kind.table, code, History::Action::Deleted);
    });
}

bool isRealised(const QString &validation)
{
    // A record counts as realised once its validation text has any non-blank character.
    return !validation.trimmed().isEmpty();
}

}
