// The service records' rules without a window: record codes from the day of saving and
// one sequence, the staged duty lines and the order they are stored in, saves refused or
// failing half-way, a reconnect that lost the staged lines, and removal.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/worship/Services.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Database every test here works in. initTestCase recreates it fresh, and the workstations that
// TestDb::atOnce starts connect to it by this name.
const QString kDatabase = QStringLiteral("t_worship_services");
// init fixes the clock to this day at 09:00, so record codes carry it: 5 March 2024 gives the date
// part "05032024" in "IM-05032024-10000", whatever day the service itself was held.
const QDate kToday(2024, 3, 5);
// Date of the service in service(). codesFollowTheDayOfSaving checks that tgl keeps this date
// while the code carries kToday.
const QDate kLastSunday(2024, 3, 3);
// Refusal a Sunday save gives when no duty line is staged. noDutyLine expects it before anything
// is written.
const QString kNoLines = QStringLiteral("Maaf...Petugas Pelayanan masih kosong");
// Refusal after a reconnect emptied the staging of an already stored record; it sends the user
// back to "Cari" to open the record again. reconnectLosesTheStaging picks this one or
// kLostNewLines by storedBefore.
const QString kLostStoredLines = QStringLiteral(
    "Maaf...Koneksi ke database sempat terputus, daftar petugas yang belum disimpan ikut hilang. Buka kembali data "
    "ibadah ini lewat \"Cari\", atau isi ulang petugasnya, lalu simpan lagi.");
// The same refusal for a record not stored yet, which has nothing to reopen, so it only asks for
// the duty lines to be entered again.
const QString kLostNewLines = QStringLiteral(
    "Maaf...Koneksi ke database sempat terputus, daftar petugas yang belum disimpan ikut hilang. Isi ulang "
    "petugasnya, lalu simpan lagi.");

// Shorthand for the Sunday kind, passed to every Services call in the Sunday tests.
const Services::Kind &sunday() { return Services::sunday(); }

// Runs `sql` on the shared connection with named parameters and returns the first column of the
// first row, or an invalid QVariant when there is no row. An aggregate such as GROUP_CONCAT always
// yields one row, NULL when nothing matched, which toString() turns into an empty string; the
// comparisons with QString() and "" below rely on that.
QVariant value(const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    QSqlQuery q = DM().execute(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

using TestDb::count;

// Lines as "slot=nimp:sequence" in id order: a record's stored ones, or the staged ones.
QString stored(const QString &code)
{
    // Filtered by code and ordered by id, so the text follows the order the save inserted the
    // lines, e.g. "P1=MJ-10001:1,P2=MJ-10002:2" for two slots.
    return value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(petugas,'=',nimp,':',urut) ORDER BY id) "
                                "FROM ibadah_minggu_detail WHERE kode=:k"),
                 {{":k", code}})
        .toString();
}

// The staged lines in the same format as stored(). The query has no code filter, so every row in
// the scratch table counts, which lets savedThenChanged compare it with stored(code) directly.
QString staged()
{
    // Ordered by id, so lines that were replaced or added show in the order they were staged.
    return value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(petugas,'=',nimp,':',urut) ORDER BY id) "
                                "FROM ibadah_minggu_detail_temp"))
        .toString();
}

// The record's header row as one '|'-joined text. CONCAT_WS skips NULL but keeps empty strings, so
// the two empty validations show as "||" in kServiceRow. A missing record gives an empty string.
QString header(const QString &code)
{
    return value(QStringLiteral("SELECT CONCAT_WS('|',tgl,jam,tempat,ayat,tema_kotbah,pf,nip_pf,nama_pf,nama_gereja,"
                                "pianis,prokantor,kantoria,multimedia,soundman1,soundman2,kantong_rutin,"
                                "kantong_pembangunan,persepuluhan,syukur,sbu,kantong_lainlain,jml_jemaat,keterangan,"
                                "validasi_1,validasi_2,username) FROM ibadah_minggu WHERE kode=:k"),
                 {{":k", code}})
        .toString();
}

// A Sunday service as the window holds it, every field filled.
Services::Record service(const QString &code = Services::kAuto)
{
    // Defaults to Services::kAuto, so the save assigns a code. Amounts are typed texts as a window
    // holds them: "250000,50" uses a decimal comma and "5000.5" a dot; kServiceRow shows both
    // stored with two decimals.
    Services::Record r;
    r.code = code;
    r.columns = {{"tgl", kLastSunday},           {"jam", "07:00"},
                 {"tempat", "SRK"},              {"ayat", "Yoh 3:16"},
                 {"tema_kotbah", "Kasih"},       {"pf", "Pendeta"},
                 {"nip_pf", "NIP-01"},           {"nama_pf", "Pdt. ANA"},
                 {"nama_gereja", "GPIB Sarok"},  {"pianis", "BUDI"},
                 {"prokantor", "CICI"},          {"kantoria", "Efrata"},
                 {"multimedia", "DODI"},         {"soundman1", "EKO"},
                 {"soundman2", "FANI"},          {"kantong_rutin", "1500000"},
                 {"kantong_pembangunan", "250000,50"}, {"persepuluhan", "0"},
                 {"syukur", "75000"},            {"sbu", "10000"},
                 {"kantong_lainlain", "5000.5"}, {"jml_jemaat", "250"},
                 {"keterangan", "Lancar"},       {"validasi_1", ""},
                 {"validasi_2", ""}};
    // Column values are a mix of QDate and strings; the save itself turns each typed text into its
    // column's type.
    return r;
}
// What header() returns for service() after a save: the date in ISO form, every amount with two
// decimals (e.g. "250000,50" becomes 250000.50), and the user name from Session last.
const QString kServiceRow = QStringLiteral("2024-03-03|07:00|SRK|Yoh 3:16|Kasih|Pendeta|NIP-01|Pdt. ANA|GPIB Sarok|BUDI|"
                                           "CICI|Efrata|DODI|EKO|FANI|1500000.00|250000.50|0.00|75000.00|10000.00|"
                                           "5000.50|250|Lancar|||sekretaris");

// A new record's lines staged on `dm`, slot by slot.
Services::Staging stageNew(DataModule &dm, const QStringList &duty, const QString &nimpPrefix = "MJ-1000")
{
    // Starting from kAuto gives a staging for a new record. The returned Staging must later go to
    // save() with the lines staged here.
    const Services::Staging staging = Services::stageStored(dm, sunday(), Services::kAuto);
    // Each slot gets the member prefix plus the slot number: "P1" with the default prefix gives
    // "MJ-10001", and with prefix "MJ-10002-" it gives "MJ-10002-1".
    for (const QString &slot : duty)
        Services::stageLine(dm, sunday(), slot, nimpPrefix + slot.mid(1));
    return staging;
}

// Stages `duty` on the shared connection and saves a new Sunday service. It returns the code, or
// "not created" so that a failed comparison shows readable text.
QString saveNew(const QStringList &duty = {"P1"})
{
    const Services::Staging staging = stageNew(DM(), duty);
    // Entered keeps the lines in the order they were staged; lineOrder shows the other order.
    const Services::Saved saved = Services::save(DM(), sunday(), service(), staging, Services::LineOrder::Entered);
    return saved.created ? saved.code : QStringLiteral("not created");
}

// The church-holiday kind: a service as its window holds it, its stored row and lines.
const Services::Kind &holiday() { return Services::holiday(); }

// The holiday kind has judul_ibadah and sts_pf where the Sunday one has tema_kotbah and nip_pf,
// and it has no kantong_lainlain; kHolidayRow below follows these columns.
Services::Record holidayService(const QString &code = Services::kAuto)
{
    Services::Record r;
    r.code = code;
    // "300000,50" again uses a decimal comma, stored as 300000.50.
    r.columns = {{"tgl", QDate(2024, 3, 31)},    {"jam", "04:00"},
                 {"tempat", "SRK"},              {"ayat", "Mat 28:6"},
                 {"judul_ibadah", "Paskah"},     {"sts_pf", "Majelis"},
                 {"pf", "MJ-10005"},             {"nama_pf", "ANA"},
                 {"nama_gereja", "GPIB Sarok"},  {"pianis", "BUDI"},
                 {"prokantor", "CICI"},          {"kantoria", "Efrata"},
                 {"multimedia", "DODI"},         {"soundman1", "EKO"},
                 {"soundman2", "FANI"},          {"kantong_rutin", "2000000"},
                 {"kantong_pembangunan", "300000,50"}, {"persepuluhan", "0"},
                 {"syukur", "80000"},            {"sbu", "12000"},
                 {"jml_jemaat", "400"},          {"keterangan", "Khidmat"},
                 {"validasi_1", ""},             {"validasi_2", ""}};
    return r;
}
// What holidayHeader() returns for holidayService() after a save, with amounts to two decimals and
// the session user last.
const QString kHolidayRow = QStringLiteral("2024-03-31|04:00|SRK|Mat 28:6|Paskah|Majelis|MJ-10005|ANA|GPIB Sarok|BUDI|"
                                           "CICI|Efrata|DODI|EKO|FANI|2000000.00|300000.50|0.00|80000.00|12000.00|400|"
                                           "Khidmat|||sekretaris");

// The holiday record's header as '|'-joined text, in the column order of kHolidayRow.
QString holidayHeader(const QString &code)
{
    // Reads ibadah_hariraya_gerejawi, the holiday header table; a missing record gives an empty
    // string.
    return value(QStringLiteral("SELECT CONCAT_WS('|',tgl,jam,tempat,ayat,judul_ibadah,sts_pf,pf,nama_pf,nama_gereja,"
                                "pianis,prokantor,kantoria,multimedia,soundman1,soundman2,kantong_rutin,"
                                "kantong_pembangunan,persepuluhan,syukur,sbu,jml_jemaat,keterangan,validasi_1,validasi_2,"
                                "username) FROM ibadah_hariraya_gerejawi WHERE kode=:k"),
                 {{":k", code}})
        .toString();
}

// The holiday record's lines in id order, in the same "slot=nimp:sequence" form as stored().
QString holidayLines(const QString &code)
{
    return value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(petugas,'=',nimp,':',urut) ORDER BY id) "
                                "FROM ibadah_hariraya_gerejawi_detail WHERE kode=:k"),
                 {{":k", code}})
        .toString();
}

// A new holiday service with members staged in `duty`, saved: its code, or the refusal.
QString saveHoliday(const QStringList &duty, const Services::Record &record = holidayService())
{
    // Starts a new holiday staging. Slot "P30" stages member "MJ-1000" plus "30", i.e.
    // "MJ-100030", which holidaySave_data expects.
    const Services::Staging staging = Services::stageStored(DM(), holiday(), Services::kAuto);
    for (const QString &slot : duty)
        Services::stageLine(DM(), holiday(), slot, "MJ-1000" + slot.mid(1));
    QString code;
    // An empty refusal means the save went through; otherwise the refusal text is returned in
    // place of a code, so a caller compares one string either way.
    const QString refusal = TestDb::refusal(
        [&] { code = Services::save(DM(), holiday(), record, staging, Services::LineOrder::Entered).code; });
    return refusal.isEmpty() ? code : refusal;
}

// A sector, thanksgiving or PELKAT record as its window holds it.
Services::Record houseService(const Services::Kind &kind, const QString &code = Services::kAuto)
{
    // One map serves sector, thanksgiving and PELKAT records. houseServices shows the sector row
    // stores neither nij nor judul_ibadah, so each kind takes the columns its own table has.
    Services::Record r;
    r.code = code;
    // jam is a QTime here, not a text, and syukur "50000,5" is stored as 50000.50.
    r.columns = {{"tgl", QDate(2024, 3, 2)}, {"jam", QTime(18, 30)}, {"sekpel", "10"},  {"tuan_rumah", "NIJ-7"},
                 {"nama_tuan_rumah", "ANA"}, {"ayat", "Mzm 23"},     {"tema_kotbah", "Gembala"},
                 {"sts_pf", "Pendeta"},      {"pf", "NIP-01"},       {"nama_pf", "BUDI"},  {"liturgos", "MJ-10001-1"},
                 {"pkt", "MJ-10002-2"},      {"kolekte", "150000"},  {"syukur", "50000,5"}, {"jml_jemaat", "31"},
                 {"keterangan", "Baik"},     {"validasi", ""},       {"nij", "NIJ-7"},     {"judul_ibadah", "Syukur Sidi"},
                 {"pelkat", "PA"}};
    // Kinds are compared by address, since Services hands out each kind as a single shared object.
    // Thanksgiving puts "Jemaat" in tuan_rumah, and its expected row shows NIJ-7 moved to the nij
    // column.
    if (&kind == &Services::thanksgiving())
        r.columns.insert("tuan_rumah", "Jemaat");
    return r;
}

// Saved with what is staged now (PELKAT meetings; nothing for the others).
QString saveRecord(const Services::Kind &kind, const Services::Record &record)
{
    // stagedNow takes the staging as it stands, without loading a stored record. For a PELKAT day
    // that includes the meetings staged earlier; the other kinds have none.
    const Services::Staging staging = Services::stagedNow(DM(), kind);
    QString code;
    const QString refusal = TestDb::refusal(
        [&] { code = Services::save(DM(), kind, record, staging, Services::LineOrder::Entered).code; });
    return refusal.isEmpty() ? code : refusal;
}

// A PELKAT meeting line: its key "wilayah/tempat/kelas", its collection and thanksgiving.
Services::Line meeting(const QString &key, const QString &collection, const QString &thanks = "0")
{
    // The key splits on '/' into region, place and class, e.g. "Gabung/Gereja/TK" gives wilayah
    // Gabung, tempat Gereja, kelas TK. Collection and thanksgiving stay texts as typed, and
    // thanksgiving defaults to "0".
    const QStringList k = key.split('/');
    return {{"wilayah", k.at(0)},      {"tempat", k.at(1)},       {"kelas", k.at(2)},        {"sts_tuan_rumah", "Anggota"},
            {"tuan_rumah", "NIJ-1"},   {"nama_tuan_rumah", "ANA"}, {"ayat", "Mzm 1"},        {"sts_pf", "Pendeta"},
            {"pf", "NIP-01"},          {"nama_pf", "BUDI"},       {"liturgos", "NIJ-2"},     {"nama_liturgos", "CICI"},
            {"pkt", "NIJ-3"},          {"nama_pkt", "DODI"},      {"kolekte", collection},   {"syukur", thanks},
            {"jml_jemaat", "12"},      {"keterangan", "Evaluasi Ibadah"}};
}

// A PELKAT day's stored lines as "key=collection" in key order, and its header totals.
QString meetings(const QString &code)
{
    // Ordered by the key columns rather than by id, so the result does not depend on the order the
    // meetings were staged; each collection shows with two decimals.
    return value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/',wilayah,tempat,kelas),'=',kolekte ORDER BY "
                                "wilayah,tempat,kelas) FROM ibadah_pelkat_detail WHERE kode=:k"),
                 {{":k", code}})
        .toString();
}

QString pelkatTotals(const QString &code)
{
    // Totals as "collection|thanksgiving", e.g. meetings of 150000 and 250000 with thanksgiving 10
    // and 20 give "400000.00|30.00".
    return value(QStringLiteral("SELECT CONCAT(total_kolekte,'|',total_syukur) FROM ibadah_pelkat WHERE kode=:k"),
                 {{":k", code}})
        .toString();
}

}

// Every test runs on the shared connection DM() except the atOnce ones, which get a DataModule per
// workstation.
class TestServices : public QObject
{
    Q_OBJECT
private slots:
    // The user name set here is what a save writes into username, the last field of kServiceRow
    // and kHolidayRow.
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        Session::setUserName(QStringLiteral("sekretaris"));
    }

    // The clock is fixed before each test so codes are predictable. Clearing number_series starts
    // every series at 10000 again, and majelis and detail_kk are cleared because
    // lineWithoutCouncilRowSurvives fills them.
    void init()
    {
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
        TestDb::clear({"ibadah_minggu", "ibadah_minggu_detail", "ibadah_minggu_detail_temp", "ibadah_hariraya_gerejawi",
                       "ibadah_hariraya_gerejawi_detail", "ibadah_hariraya_gerejawi_detail_temp", "ibadah_sektor",
                       "ibadah_syukur", "ibadah_pelkat", "ibadah_pelkat_detail", "ibadah_pelkat_detail_temp",
                       "number_series", "majelis", "detail_kk"});
    }

    // Removes any fault injection so a failing test cannot make the next one fail, and restores
    // the user name that savedThenChanged switches.
    void cleanup()
    {
        DM().setFaultInjection({});
        Session::setUserName(QStringLiteral("sekretaris"));
    }

    // The code carries the day of saving, not the service's; one sequence runs over all
    // days, is not lowered by a smaller one stored last, and never gives a number twice.
    void codesFollowTheDayOfSaving()
    {
        // The first code of the series: prefix, the saving day's date, number 10000.
        QCOMPARE(saveNew(), QStringLiteral("IM-05032024-10000"));
        QCOMPARE(value("SELECT tgl FROM ibadah_minggu WHERE kode='IM-05032024-10000'").toDate(), kLastSunday);
        // The next day the number goes on to 10001 instead of starting again at 10000.
        Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
        QCOMPARE(saveNew(), QStringLiteral("IM-06032024-10001"));
        // A row with the smaller number 09000 stored last does not pull the sequence down: the
        // next code is still 10002.
        DM().execute(QStringLiteral("INSERT INTO ibadah_minggu(kode,tgl) VALUES ('IM-01012024-09000','2024-01-01')"));
        QCOMPARE(saveNew(), QStringLiteral("IM-06032024-10002"));
        // Removing the record with the highest number does not hand that number out again; the
        // next one is 10003.
        Services::remove(DM(), sunday(), QStringLiteral("IM-06032024-10002"));
        QCOMPARE(saveNew(), QStringLiteral("IM-06032024-10003"));
    }

    // Each workstation stages on its own connection: distinct codes, and every record has
    // exactly the lines its workstation staged.
    void workstationsAtOnce()
    {
        // Four workstations save at the same time, each on its own connection. Workstation n
        // stages members "MJ-<10000+n>-1" and "-2", so each record's lines show which workstation
        // staged them.
        const QStringList errors = TestDb::atOnce(4, kDatabase, [](DataModule &dm, int n) {
            const QString prefix = QStringLiteral("MJ-%1-").arg(10000 + n);
            const Services::Staging staging = stageNew(dm, {"P1", "P2"}, prefix);
            Services::save(dm, sunday(), service(), staging, Services::LineOrder::Entered);
        });
        // One entry per workstation; four empty strings mean none of them failed.
        QCOMPARE(errors, QStringList(4));
        // Four distinct, consecutive numbers, none given twice under concurrent saves.
        QCOMPARE(value("SELECT GROUP_CONCAT(RIGHT(kode,5) ORDER BY kode) FROM ibadah_minggu").toString(),
                 QStringLiteral("10000,10001,10002,10003"));
        // The inner GROUP_CONCAT joins each record's lines and the outer one sorts those groups.
        // Each record must hold exactly its own workstation's two lines, with none mixed in from
        // another.
        QCOMPARE(value("SELECT GROUP_CONCAT(x ORDER BY x SEPARATOR ' ') FROM (SELECT GROUP_CONCAT(CONCAT(petugas,'=',"
                       "nimp) ORDER BY id) x FROM ibadah_minggu_detail GROUP BY kode) t")
                     .toString(),
                 QStringLiteral("P1=MJ-10000-1,P2=MJ-10000-2 P1=MJ-10001-1,P2=MJ-10001-2 P1=MJ-10002-1,P2=MJ-10002-2 "
                                "P1=MJ-10003-1,P2=MJ-10003-2"));
    }

    // A Sunday service needs at least one duty line. The refusal comes before the header is
    // written or a number is taken, so both tables stay empty.
    void noDutyLine()
    {
        const Services::Staging staging = stageNew(DM(), {});
        QCOMPARE(TestDb::refusal([&] {
                     Services::save(DM(), sunday(), service(), staging, Services::LineOrder::Entered);
                 }),
                 kNoLines);
        QCOMPARE(count("ibadah_minggu"), 0);
        QCOMPARE(count("number_series"), 0);
    }

    // Numbers as typed: digits with at most two decimals after a comma or a dot. Anything
    // else is refused by the field's name, before a row is written or a number used.
    void typedNumbers_data()
    {
        // Each row replaces one column of service() with the typed text and expects either the
        // stored value or the field's refusal.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outcome");   // the value stored, or the refusal
        const QString otherBags = QStringLiteral("Maaf...Isi \"Kantong Lainnya\" dengan angka, tanpa spasi atau titik "
                                                 "ribuan (contoh: 1500000 atau 1500000,50)");
        const QString routine = QStringLiteral("Maaf...Isi \"Rutin\" dengan angka, tanpa spasi atau titik ribuan "
                                               "(contoh: 1500000 atau 1500000,50)");
        const QString attendance =
            QStringLiteral("Maaf...Isi \"Jumlah Jemaat Hadir\" dengan angka bulat, tanpa spasi (contoh: 250)");
        // A whole amount is stored with two decimals, e.g. "1500000" becomes 1500000.00.
        QTest::newRow("whole amount") << "kantong_lainlain" << "1500000" << "1500000.00";
        QTest::newRow("decimal comma") << "kantong_lainlain" << "1500000,5" << "1500000.50";
        QTest::newRow("decimal dot") << "kantong_lainlain" << "0.75" << "0.75";
        // Thirteen digits and two decimals is the largest amount accepted; the "past the column"
        // row has one more digit and is refused.
        QTest::newRow("largest amount") << "kantong_lainlain" << "9999999999999,99" << "9999999999999.99";
        // Zero attendance is accepted, unlike an empty field.
        QTest::newRow("attendance") << "jml_jemaat" << "0" << "0";
        QTest::newRow("letters") << "kantong_lainlain" << "abc" << otherBags;
        QTest::newRow("thousands dots") << "kantong_lainlain" << "1.500.000" << otherBags;
        // Three digits after a comma are refused rather than read as a thousands separator.
        QTest::newRow("three decimals") << "kantong_lainlain" << "1,500" << otherBags;
        QTest::newRow("negative") << "kantong_lainlain" << "-5000" << otherBags;
        QTest::newRow("past the column") << "kantong_lainlain" << "10000000000000" << otherBags;
        // Empty and blank amounts are refused; neither counts as zero.
        QTest::newRow("empty amount") << "kantong_rutin" << "" << routine;
        QTest::newRow("blank amount") << "kantong_rutin" << " " << routine;
        QTest::newRow("blank inside") << "kantong_rutin" << "1 500" << routine;
        QTest::newRow("empty attendance") << "jml_jemaat" << "" << attendance;
        QTest::newRow("trailing blank") << "jml_jemaat" << "250 " << attendance;
        QTest::newRow("attendance with decimals") << "jml_jemaat" << "250,5" << attendance;
    }

    // Every case saves a full Sunday service with one line, so only the replaced column decides
    // the outcome.
    void typedNumbers()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, outcome);
        Services::Record record = service();
        record.columns.insert(column, text);
        const Services::Staging staging = stageNew(DM(), {"P1"});
        const QString refusal = TestDb::refusal(
            [&] { Services::save(DM(), sunday(), record, staging, Services::LineOrder::Entered); });
        // Refusal texts start with "Maaf" and stored values never do, which tells the two kinds of
        // outcome apart.
        if (outcome.startsWith(QLatin1String("Maaf"))) {
            QCOMPARE(refusal, outcome);
            // A refused save writes no header, no line and no series row.
            QCOMPARE(count("ibadah_minggu") + count("ibadah_minggu_detail") + count("number_series"), 0);
            // The number was not used up: the next save still gets 10000.
            QCOMPARE(saveNew(), QStringLiteral("IM-05032024-10000"));
            return;
        }
        QCOMPARE(refusal, QString());
        // CAST to CHAR gives the stored decimal as text, e.g. "1500000.50" for "1500000,5".
        QCOMPARE(value(QStringLiteral("SELECT CAST(%1 AS CHAR) FROM ibadah_minggu").arg(column)).toString(), outcome);
    }

    // A save, then the same record opened, changed and saved again: the row is updated and
    // its lines replaced by the staged ones, which stay staged.
    void savedThenChanged()
    {
        // Three slots saved in order get sequences 1 to 3 and members MJ-10001 to MJ-10003.
        const QString code = saveNew({"P1", "P2", "P3"});
        QCOMPARE(header(code), kServiceRow);
        QCOMPARE(stored(code), QStringLiteral("P1=MJ-10001:1,P2=MJ-10002:2,P3=MJ-10003:3"));

        // Staging the stored code copies its lines into the scratch table, so staged() must match
        // stored() at once.
        const Services::Staging staging = Services::stageStored(DM(), sunday(), code);
        QCOMPARE(staged(), stored(code));
        Services::unstageLine(DM(), sunday(), "P2");
        // stageLine returns true when the slot was already staged and only its member changes; P3
        // keeps its sequence 3.
        QVERIFY(Services::stageLine(DM(), sunday(), "P3", "MJ-10009"));
        // A new slot returns false. Its sequence is the staged count plus one: with P2 gone two
        // lines remain, so P4 gets 3, the same number P3 keeps.
        QVERIFY(!Services::stageLine(DM(), sunday(), "P4", "MJ-10004"));
        Services::Record record = service(code);
        record.columns.insert("tema_kotbah", "Pengharapan");
        record.columns.insert("validasi_2", "MJ-10004");
        // Another user saves the change, and the username column follows the session.
        Session::setUserName(QStringLiteral("pendeta"));
        const Services::Saved saved = Services::save(DM(), sunday(), record, staging, Services::LineOrder::Entered);
        // An update reports created false and keeps the record's code.
        QVERIFY(!saved.created);
        QCOMPARE(saved.code, code);
        QCOMPARE(count("ibadah_minggu"), 1);
        // Only the theme, the second validation and the user differ from the first save:
        // "||sekretaris" becomes "|MJ-10004|pendeta".
        QCOMPARE(header(code), QString(kServiceRow).replace("|Kasih|", "|Pengharapan|").replace("||sekretaris", "|MJ-10004|pendeta"));
        QCOMPARE(stored(code), QStringLiteral("P1=MJ-10001:1,P3=MJ-10009:3,P4=MJ-10004:3"));
        // The staged lines stay in the scratch table after the save, matching what was stored.
        QCOMPARE(staged(), stored(code));
    }

    // A taken slot gets the new member; removed lines keep the others' sequences; the lines
    // are stored in the order the window shows them.
    void lineOrder_data()
    {
        // Entered stores lines in staging order; Slot sorts them as text, so "P10" comes before
        // "P2".
        QTest::addColumn<Services::LineOrder>("order");
        QTest::addColumn<QString>("lines");
        // P1, P3, P2 and P10 were staged in that order with sequences 1 to 4. P3 is removed, and
        // the others keep theirs, so 2 is missing.
        QTest::newRow("as entered") << Services::LineOrder::Entered << "P1=MJ-1:1,P2=MJ-2:3,P10=MJ-10:4";
        QTest::newRow("by slot as text") << Services::LineOrder::Slot << "P1=MJ-1:1,P10=MJ-10:4,P2=MJ-2:3";
    }

    void lineOrder()
    {
        QFETCH(Services::LineOrder, order);
        QFETCH(QString, lines);
        const Services::Staging staging = Services::stageStored(DM(), sunday(), Services::kAuto);
        // All four slots are new, so each returns false and gets the placeholder member.
        for (const QString slot : {"P1", "P3", "P2", "P10"})
            QVERIFY(!Services::stageLine(DM(), sunday(), slot, "MJ-0"));
        // P3 staged again only replaces its member: the call returns true and the count stays 4.
        QVERIFY(Services::stageLine(DM(), sunday(), "P3", "MJ-3"));
        QCOMPARE(Services::stagedLineCount(DM(), sunday()), 4);
        for (const QString slot : {"P1", "P2", "P10"})
            QVERIFY(Services::stageLine(DM(), sunday(), slot, QStringLiteral("MJ-") + slot.mid(1)));
        // Removing P3 lowers the count to 3 without renumbering P2 or P10.
        Services::unstageLine(DM(), sunday(), "P3");
        QCOMPARE(Services::stagedLineCount(DM(), sunday()), 3);
        const QString code = Services::save(DM(), sunday(), service(), staging, order).code;
        QCOMPARE(stored(code), lines);
    }

    // An empty member number is refused, and nothing is staged for the slot.
    void noMemberToStage()
    {
        QCOMPARE(TestDb::refusal([] { Services::stageLine(DM(), sunday(), "P1", ""); }),
                 QStringLiteral("NIMP tidak ditemukan"));
        QCOMPARE(Services::stagedLineCount(DM(), sunday()), 0);
    }

    // A statement failing after the header leaves the stored record and its lines as they
    // were, a new record unstored with its number unused; the same save then goes through.
    void failureHalfWay_data()
    {
        // `statement` is the start of the SQL text to fail and `nth` which matching statement
        // fails. The newline in the first row is part of the prefix, so only statements with a
        // newline right after that table name match, not one naming ibadah_minggu_detail_temp.
        QTest::addColumn<bool>("storedBefore");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("nth");
        QTest::newRow("stored: deleting its lines") << true << "delete from ibadah_minggu_detail\n" << 1;
        QTest::newRow("stored: its second line") << true << "insert into ibadah_minggu_detail(" << 2;
        QTest::newRow("new: its second line") << false << "insert into ibadah_minggu_detail(" << 2;
    }

    void failureHalfWay()
    {
        QFETCH(bool, storedBefore);
        QFETCH(QString, statement);
        QFETCH(int, nth);
        // A new record uses kAuto, for which header() and stored() find no row and give empty
        // strings.
        const QString code = storedBefore ? saveNew({"P1", "P2", "P3"}) : Services::kAuto;
        const QString row = header(code);
        const QString lines = stored(code);
        const Services::Staging staging = Services::stageStored(DM(), sunday(), code);
        Services::unstageLine(DM(), sunday(), "P2");
        // P4 and P5 get members MJ-20004 and MJ-20005, after P2 was removed from the three stored
        // lines.
        for (const QString slot : {"P4", "P5"})
            Services::stageLine(DM(), sunday(), slot, "MJ-2000" + slot.mid(1));
        Services::Record record = service(code);
        record.columns.insert("ayat", "Mzm 23");

        // The injection sees each SQL text the save sends; returning true fails that statement,
        // and the save then throws DbError. The mutable `seen` counts matching statements across
        // calls, so with nth 2 the first line insert goes through and the second fails.
        DM().setFaultInjection([statement, nth, seen = 0](const QString &sql) mutable {
            return sql.startsWith(statement) && ++seen == nth;
        });
        QVERIFY_THROWS_EXCEPTION(DbError, Services::save(DM(), sunday(), record, staging, Services::LineOrder::Entered));
        // Cleared before checking, so the checks and the second save below run without injected
        // faults.
        DM().setFaultInjection({});
        // The whole save was undone: the header, the lines and the count of records are as before
        // the attempt.
        QCOMPARE(header(code), row);
        QCOMPARE(stored(code), lines);
        QCOMPARE(count("ibadah_minggu"), storedBefore ? 1 : 0);

        // The same staging still works after the failed save. A new record gets 10000, so the
        // failed attempt used no number.
        const Services::Saved saved = Services::save(DM(), sunday(), record, staging, Services::LineOrder::Entered);
        QCOMPARE(saved.code, storedBefore ? code : QStringLiteral("IM-05032024-10000"));
        // Sequences follow the staged-count rule: P2 removed leaves two lines, so P4 gets 3 and P5
        // gets 4.
        QCOMPARE(stored(saved.code), storedBefore ? QStringLiteral("P1=MJ-10001:1,P3=MJ-10003:3,P4=MJ-20004:3,P5=MJ-20005:4")
                                                  : QStringLiteral("P4=MJ-20004:1,P5=MJ-20005:2"));
    }

    // The lines are copied as stored: a member whose council row is gone keeps the slot
    // (the duty list shows only members with a council row).
    void lineWithoutCouncilRowSurvives()
    {
        // Two family members with their NIJs; MJ-10002 and MJ-10003 below share the second one.
        DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung) VALUES ('NK-10000','NJ-10000.10000',"
                                    "'ANA'),('NK-10000','NJ-10000.10001','BUDI')"));
        DM().execute(QStringLiteral("INSERT INTO majelis(nimp,nij,sts_aktif) VALUES ('MJ-10001','NJ-10000.10000',"
                                    "'Aktif'),('MJ-10002','NJ-10000.10001','Aktif'),('MJ-10003','NJ-10000.10001','Aktif')"));
        const QString code = saveNew({"P1", "P2", "P3"});
        // MJ-10002 loses its council row after the save.
        DM().execute(QStringLiteral("DELETE FROM majelis WHERE nimp='MJ-10002'"));

        const Services::Staging staging = Services::stageStored(DM(), sunday(), code);
        // Staging copies all three stored lines, including the member without a council row.
        QCOMPARE(Services::stagedLineCount(DM(), sunday()), 3);
        Services::save(DM(), sunday(), service(code), staging, Services::LineOrder::Entered);
        // P2 keeps MJ-10002 after saving again.
        QCOMPARE(stored(code), QStringLiteral("P1=MJ-10001:1,P2=MJ-10002:2,P3=MJ-10003:3"));
    }

    // A reconnect empties the scratch table: the save refuses instead of storing what is
    // left (nothing, or a line added since), until the window has shown that and the lines
    // are staged again.
    void reconnectLosesTheStaging_data()
    {
        // The cases cover a connection closed by the program, one the server killed, and a line
        // staged after the loss.
        QTest::addColumn<bool>("storedBefore");
        QTest::addColumn<bool>("killed");       // else closed by the program
        QTest::addColumn<bool>("addedAfter");   // a line staged on the new connection
        QTest::newRow("stored, closed") << true << false << false;
        QTest::newRow("stored, killed by the server") << true << true << false;
        QTest::newRow("stored, a line added after") << true << true << true;
        QTest::newRow("new, closed") << false << false << false;
    }

    void reconnectLosesTheStaging()
    {
        QFETCH(bool, storedBefore);
        QFETCH(bool, killed);
        QFETCH(bool, addedAfter);
        const QString code = storedBefore ? saveNew({"P1", "P2", "P3"}) : Services::kAuto;
        const QString lines = stored(code);
        const Services::Staging staging = storedBefore ? Services::stageStored(DM(), sunday(), code)
                                                       : stageNew(DM(), {"P1", "P2", "P3"});
        // connectionSerial identifies the current connection; the refusal below must come after
        // exactly one reconnect.
        const int serial = DM().connectionSerial();
        if (killed) {
            // A second workstation kills this connection on the server by its CONNECTION_ID, so
            // the program only finds out at its next statement.
            const qint64 id = value("SELECT CONNECTION_ID()").toLongLong();
            DataModule other(QStringLiteral("other workstation"));
            other.configure(TestDb::settings(kDatabase));
            other.execute(QStringLiteral("KILL CONNECTION %1").arg(id));
        } else {
            DM().disconnectDatabase();
        }
        // Staging a line after the loss puts it on the new connection; the save must still refuse,
        // because the earlier lines are gone.
        if (addedAfter)
            Services::stageLine(DM(), sunday(), "P9", "MJ-10009");
        Services::Record record = service(code);
        record.columns.insert("ayat", "Mzm 23");
        // The refusal text depends on whether there is a stored record to open again.
        QCOMPARE(TestDb::refusal([&] {
                     Services::save(DM(), sunday(), record, staging, Services::LineOrder::Entered);
                 }),
                 storedBefore ? kLostStoredLines : kLostNewLines);
        QCOMPARE(DM().connectionSerial(), serial + 1);
        // Nothing was changed: the stored lines and header stay as they were. The new case leaves
        // number_series empty, so no number was taken.
        QCOMPARE(stored(code), lines);
        QCOMPARE(header(code), storedBefore ? kServiceRow : QString());
        QCOMPARE(count("number_series"), storedBefore ? 1 : 0);

        // Only a line staged after the reconnect is left in the scratch table.
        QCOMPARE(Services::stagedLineCount(DM(), sunday()), addedAfter ? 1 : 0);
        Services::unstageLine(DM(), sunday(), "P9");
        // Taking a fresh staging from what is staged now accepts the loss; after that the save
        // goes through.
        const Services::Staging now = Services::stagedNow(DM(), sunday());
        Services::stageLine(DM(), sunday(), "P7", "MJ-10007");
        const QString saved = Services::save(DM(), sunday(), record, now, Services::LineOrder::Entered).code;
        // The save stores only what was staged after the refusal: the stored case's three lines
        // are replaced by P7 alone, with sequence 1.
        QCOMPARE(stored(saved), QStringLiteral("P7=MJ-10007:1"));
    }

    // Sunday and holiday services are numbered in series of their own.
    void holidayCodesHaveTheirOwnSeries()
    {
        // IM codes and IG codes each count from 10000, and saving one kind does not move the
        // other's number.
        QCOMPARE(saveNew(), QStringLiteral("IM-05032024-10000"));
        QCOMPARE(saveHoliday({"P1"}), QStringLiteral("IG-05032024-10000"));
        QCOMPARE(saveHoliday({"P1"}), QStringLiteral("IG-05032024-10001"));
        QCOMPARE(saveNew(), QStringLiteral("IM-05032024-10001"));
        // The first holiday save stores every header column as kHolidayRow expects.
        QCOMPARE(holidayHeader(QStringLiteral("IG-05032024-10000")), kHolidayRow);
        QCOMPARE(holidayLines(QStringLiteral("IG-05032024-10001")), QStringLiteral("P1=MJ-10001:1"));
    }

    // A holiday service may go without council members on duty (and then has no line); its
    // attendance must be typed: empty, as the window leaves it, is refused with nothing
    // written and no number used.
    void holidaySave_data()
    {
        // Each row gives the staged slots, the typed attendance, the code or refusal expected, and
        // the lines stored.
        QTest::addColumn<QStringList>("duty");
        QTest::addColumn<QString>("attendance");
        QTest::addColumn<QString>("outcome");   // the code, or the refusal
        QTest::addColumn<QString>("lines");
        // No duty line is allowed for a holiday service; the record is saved with no line.
        QTest::newRow("no duty line") << QStringList{} << "0" << "IG-05032024-10000" << "";
        // Slot P30 staged first gets sequence 1 and member MJ-100030; P1 staged second gets 2.
        QTest::newRow("P30") << QStringList{"P30", "P1"} << "12" << "IG-05032024-10000" << "P30=MJ-100030:1,P1=MJ-10001:2";
        QTest::newRow("attendance not typed")
            << QStringList{"P1"} << ""
            << "Maaf...Isi \"Jumlah Jemaat Hadir\" dengan angka bulat, tanpa spasi (contoh: 250)" << "";
    }

    void holidaySave()
    {
        QFETCH(QStringList, duty);
        QFETCH(QString, attendance);
        QFETCH(QString, outcome);
        QFETCH(QString, lines);
        Services::Record record = holidayService();
        record.columns.insert("jml_jemaat", attendance);
        // saveHoliday returns the code or the refusal, so one comparison covers both outcomes.
        QCOMPARE(saveHoliday(duty, record), outcome);
        // For a refusal `outcome` is no code, so holidayLines finds nothing and returns "".
        QCOMPARE(holidayLines(outcome), lines);
        // The number of lines is the commas plus one, or zero when `lines` is empty.
        QCOMPARE(count("ibadah_hariraya_gerejawi_detail"), lines.isEmpty() ? 0 : int(lines.count(',') + 1));
        if (outcome.startsWith(QLatin1String("Maaf"))) {
            QCOMPARE(count("ibadah_hariraya_gerejawi") + count("number_series"), 0);
            // After a refusal no number was used, and the next holiday save still gets 10000.
            QCOMPARE(saveHoliday({"P1"}), QStringLiteral("IG-05032024-10000"));
        }
    }

    // A stored holiday service changed: its row updated, its lines replaced by the staged
    // ones, a slot added and one taken out.
    void holidaySavedThenChanged()
    {
        // Stored with P1 to P3 at sequences 1 to 3.
        const QString code = saveHoliday({"P1", "P2", "P3"});
        const Services::Staging staging = Services::stageStored(DM(), holiday(), code);
        Services::unstageLine(DM(), holiday(), "P2");
        // P7 is a new slot, so the call returns false; with P2 gone it gets sequence 3.
        QVERIFY(!Services::stageLine(DM(), holiday(), "P7", "MJ-10007"));
        Services::Record record = holidayService(code);
        record.columns.insert("judul_ibadah", "Jumat Agung");
        record.columns.insert("validasi_2", "MJ-10003");
        const Services::Saved saved = Services::save(DM(), holiday(), record, staging, Services::LineOrder::Entered);
        QVERIFY(!saved.created);
        QCOMPARE(saved.code, code);
        // The title and the second validation change; the user stays, since the session is still
        // sekretaris.
        QCOMPARE(holidayHeader(code), QString(kHolidayRow).replace("|Paskah|", "|Jumat Agung|").replace("||sekretaris", "|MJ-10003|sekretaris"));
        // P1 and P3 keep their sequences and P2 is gone, so P7 shares sequence 3 with P3.
        QCOMPARE(holidayLines(code), QStringLiteral("P1=MJ-10001:1,P3=MJ-10003:3,P7=MJ-10007:3"));
        QCOMPARE(count("ibadah_hariraya_gerejawi"), 1);
    }

    // The reconnect guard holds for the holiday lines as for Sunday's.
    void holidayReconnectLosesTheStaging()
    {
        // The program closes the connection while the stored lines are staged.
        const QString code = saveHoliday({"P1", "P2"});
        const Services::Staging staging = Services::stageStored(DM(), holiday(), code);
        DM().disconnectDatabase();
        QCOMPARE(TestDb::refusal([&] {
                     Services::save(DM(), holiday(), holidayService(code), staging, Services::LineOrder::Entered);
                 }),
                 kLostStoredLines);
        QCOMPARE(holidayLines(code), QStringLiteral("P1=MJ-10001:1,P2=MJ-10002:2"));
    }

    // Two records, so the check can tell that only the removed one lost its rows.
    void removeTakesTheLines()
    {
        const QString gone = saveNew({"P1", "P2"});
        const QString kept = saveNew({"P1"});
        Services::remove(DM(), sunday(), gone);
        // Only the kept record's code remains, in the header table and in the line table alike.
        QCOMPARE(value("SELECT GROUP_CONCAT(kode) FROM ibadah_minggu").toString(), kept);
        QCOMPARE(value("SELECT GROUP_CONCAT(kode) FROM ibadah_minggu_detail").toString(), kept);
    }

    // Every kind is numbered in a series of its own from 10000, on two workstations at once too.
    void everyKindHasItsOwnSeries()
    {
        // Sunday IM, sector IS, thanksgiving IY and PELKAT IP each start their own series at
        // 10000.
        QCOMPARE(saveNew(), QStringLiteral("IM-05032024-10000"));
        QCOMPARE(saveRecord(Services::sector(), houseService(Services::sector())), QStringLiteral("IS-05032024-10000"));
        QCOMPARE(saveRecord(Services::thanksgiving(), houseService(Services::thanksgiving())),
                 QStringLiteral("IY-05032024-10000"));
        // A PELKAT save needs at least one staged meeting. saveRecord picks it up through
        // stagedNow, so the Staging returned here is not kept.
        Services::stageStored(DM(), Services::pelkat(), Services::kAuto);
        Services::stageLine(DM(), Services::pelkat(), meeting("Gabung/Gereja/TK", "1000"));
        QCOMPARE(saveRecord(Services::pelkat(), houseService(Services::pelkat())), QStringLiteral("IP-05032024-10000"));
        // Two workstations save sector records at once, after the one above: they must get 10001
        // and 10002, with no number given twice.
        const QStringList errors = TestDb::atOnce(2, kDatabase, [](DataModule &dm, int) {
            const Services::Staging staging = Services::stageStored(dm, Services::sector(), Services::kAuto);
            Services::save(dm, Services::sector(), houseService(Services::sector()), staging, Services::LineOrder::Entered);
        });
        QCOMPARE(errors, QStringList(2));
        QCOMPARE(value("SELECT GROUP_CONCAT(RIGHT(kode,5) ORDER BY kode) FROM ibadah_sektor").toString(),
                 QStringLiteral("10000,10001,10002"));
    }

    // A house service stores every column as the window holds it: the time of day, the
    // sector as text, the amounts as numbers; a time or a number that is none is refused.
    void houseServices_data()
    {
        // `thanks` picks the thanksgiving kind over the sector kind; an empty `column` saves
        // houseService() unchanged.
        QTest::addColumn<bool>("thanks");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<QString>("outcome");   // the stored row, or the refusal
        // The sector row as stored: the time with seconds, sekpel as "10", the amounts with two
        // decimals ("50000,5" becomes 50000.50), and an empty validation.
        const QString sector = "2024-03-02|18:30:00|10|NIJ-7|ANA|Mzm 23|Gembala|Pendeta|NIP-01|BUDI|MJ-10001-1|"
                               "MJ-10002-2|150000.00|50000.50|31|Baik||sekretaris";
        QTest::newRow("sector") << false << "" << QVariant() << sector;
        // A time typed as text is accepted and stored with seconds.
        QTest::newRow("sector, time typed") << false << "jam" << QVariant("07:05") << QString(sector).replace("18:30:00", "07:05:00");
        QTest::newRow("thanksgiving") << true << "" << QVariant()
                                      << "2024-03-02|18:30:00|10|Jemaat|NIJ-7|ANA|Mzm 23|Syukur Sidi|Pendeta|NIP-01|BUDI|"
                                         "MJ-10001-1|MJ-10002-2|150000.00|50000.50|31|Baik||sekretaris";
        // An empty time is refused rather than stored as midnight.
        QTest::newRow("no time") << false << "jam" << QVariant("")
                                 << "Maaf...Isi \"Jam\" dengan jam yang benar (contoh: 18:30)";
        // "150.000" is refused, not read as 150000 or as 150.
        QTest::newRow("collection with a dot") << false << "kolekte" << QVariant("150.000")
            << "Maaf...Isi \"Kolekte\" dengan angka, tanpa spasi atau titik ribuan (contoh: 1500000 atau 1500000,50)";
        // Thanksgiving names the attendance field "Jml.Jemaat" in its refusal, unlike the Sunday
        // label.
        QTest::newRow("attendance not a number") << true << "jml_jemaat" << QVariant("x")
                                                 << "Maaf...Isi \"Jml.Jemaat\" dengan angka bulat, tanpa spasi (contoh: 250)";
    }

    void houseServices()
    {
        QFETCH(bool, thanks);
        QFETCH(QString, column);
        QFETCH(QVariant, typed);
        QFETCH(QString, outcome);
        // The kind decides the header table that kind.table names, and the column list below.
        const Services::Kind &kind = thanks ? Services::thanksgiving() : Services::sector();
        Services::Record record = houseService(kind);
        if (!column.isEmpty())
            record.columns.insert(column, typed);
        const QString code = saveRecord(kind, record);
        // The thanksgiving table has nij and judul_ibadah where the sector table has tema_kotbah;
        // the list follows each table's columns in the order of the expected rows.
        const QString columns = thanks ? "tgl,jam,sekpel,tuan_rumah,nij,nama_tuan_rumah,ayat,judul_ibadah,sts_pf,pf,nama_pf,"
                                         "liturgos,pkt,kolekte,syukur,jml_jemaat,keterangan,validasi,username"
                                       : "tgl,jam,sekpel,tuan_rumah,nama_tuan_rumah,ayat,tema_kotbah,sts_pf,pf,nama_pf,"
                                         "liturgos,pkt,kolekte,syukur,jml_jemaat,keterangan,validasi,username";
        const QString row = value(QStringLiteral("SELECT CONCAT_WS('|',%1) FROM %2").arg(columns, kind.table)).toString();
        // A refusal leaves both the kind's table and number_series empty, so `row` is not checked
        // then.
        if (outcome.startsWith("Maaf")) {
            QCOMPARE(code, outcome);
            QCOMPARE(count(kind.table) + count("number_series"), 0);
        } else {
            QCOMPARE(row, outcome);
        }
    }

    // A PELKAT day's meetings, one per region, place and class: a key staged again takes
    // the new line, a line must name its four people and type its numbers, the totals are
    // the lines'.
    void pelkatMeetings()
    {
        // Meetings are keyed by region, place and class.
        const Services::Kind &kind = Services::pelkat();
        Services::stageStored(DM(), kind, Services::kAuto);
        // A new key returns false; the second meeting below has another key and is new too.
        QVERIFY(!Services::stageLine(DM(), kind, meeting("Utara/Rumah/Kecil A", "100000", "1000")));
        QVERIFY(!Services::stageLine(DM(), kind, meeting("Gabung/Gereja/TK", "150000")));
        // The same key staged again returns true and replaces the line: its 100000 and 1000 give
        // way to 250000 and 5000.
        QVERIFY(Services::stageLine(DM(), kind, meeting("Utara/Rumah/Kecil A", "250000", "5000")));
        QCOMPARE(Services::stagedLineCount(DM(), kind), 2);
        // Totals of the staged lines: 150000 + 250000 = 400000 collection and 0 + 5000 = 5000
        // thanksgiving, the replaced line no longer counted.
        auto totals = Services::stagedTotals(DM(), kind);
        QCOMPARE(totals.value("total_kolekte"), 400000.0);
        QCOMPARE(totals.value("total_syukur"), 5000.0);

        Services::Line nameless = meeting("Selatan/POS/Dwi", "1");
        // A name of blanks only counts as missing, and the line is refused.
        nameless.insert("nama_pkt", " ");
        QCOMPARE(TestDb::refusal([&] { Services::stageLine(DM(), kind, nameless); }),
                 QStringLiteral("Maaf...Silahkan lengkapi dahulu DATA yang mau di-input"));
        QCOMPARE(TestDb::refusal([&] { Services::stageLine(DM(), kind, meeting("Selatan/POS/Dwi", "1.000")); }),
                 QStringLiteral("Maaf...Isi \"Kolekte\" dengan angka, tanpa spasi atau titik ribuan (contoh: 1500000 "
                                "atau 1500000,50)"));
        // Neither refusal changed the staging.
        QCOMPARE(Services::stagedLineCount(DM(), kind), 2);

        // The key alone picks the line to remove; the empty collection plays no part.
        Services::unstageLine(DM(), kind, meeting("Utara/Rumah/Kecil A", ""));
        Services::unstageLine(DM(), kind, meeting("Gabung/Gereja/TK", ""));
        // With no line left, both totals are zero.
        totals = Services::stagedTotals(DM(), kind);
        QCOMPARE(totals.value("total_kolekte"), 0.0);
        QCOMPARE(totals.value("total_syukur"), 0.0);
    }

    // A PELKAT day is saved with at least one meeting; a change replaces the stored
    // meetings by the staged ones (added and removed alike) and takes the totals from them.
    void pelkatSavedThenChanged()
    {
        // A PELKAT day without meetings is refused before anything is written and before a number
        // is taken.
        const Services::Kind &kind = Services::pelkat();
        QCOMPARE(saveRecord(kind, houseService(kind)),
                 QStringLiteral("Maaf...Belum ada ibadah per wilayah yang ditambahkan. Isi datanya, tekan \"Add\", lalu "
                                "simpan lagi."));
        QCOMPARE(count("ibadah_pelkat") + count("ibadah_pelkat_detail") + count("number_series"), 0);

        Services::stageStored(DM(), kind, Services::kAuto);
        Services::stageLine(DM(), kind, meeting("Gabung/Gereja/TK", "150000", "10"));
        Services::stageLine(DM(), kind, meeting("Utara/Rumah/Kecil A", "250000", "20"));
        // Saved with two meetings, which saveRecord picks up through stagedNow.
        const QString code = saveRecord(kind, houseService(kind));
        QCOMPARE(meetings(code), QStringLiteral("Gabung/Gereja/TK=150000.00,Utara/Rumah/Kecil A=250000.00"));
        // The header totals are the sums of the lines: 150000 + 250000 and 10 + 20.
        QCOMPARE(pelkatTotals(code), QStringLiteral("400000.00|30.00"));

        // Staging the stored code loads its two meetings.
        const Services::Staging staging = Services::stageStored(DM(), kind, code);
        QCOMPARE(Services::stagedLineCount(DM(), kind), 2);
        // One meeting is removed, one added, and one replaced with new numbers.
        Services::unstageLine(DM(), kind, meeting("Gabung/Gereja/TK", ""));
        Services::stageLine(DM(), kind, meeting("Selatan/POS/Pra PT", "5000", "1"));
        Services::stageLine(DM(), kind, meeting("Utara/Rumah/Kecil A", "200000", "20"));
        const Services::Saved saved = Services::save(DM(), kind, houseService(kind, code), staging, Services::LineOrder::Entered);
        QVERIFY(!saved.created);
        QCOMPARE(meetings(code), QStringLiteral("Selatan/POS/Pra PT=5000.00,Utara/Rumah/Kecil A=200000.00"));
        // The totals come from the staged lines: 5000 + 200000 = 205000 and 1 + 20 = 21.
        QCOMPARE(pelkatTotals(code), QStringLiteral("205000.00|21.00"));
        QCOMPARE(count("ibadah_pelkat"), 1);

        // Removing the day takes its meetings too.
        Services::remove(DM(), kind, code);
        QCOMPARE(count("ibadah_pelkat") + count("ibadah_pelkat_detail"), 0);
    }

    // A validation of blanks counts as empty.
    void realised_data()
    {
        QTest::addColumn<QString>("validation");
        QTest::addColumn<bool>("realised");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "  " << false;
        QTest::newRow("a council number") << "MJ-10000-1" << true;
    }

    void realised()
    {
        QFETCH(QString, validation);
        QFETCH(bool, realised);
        // isRealised depends only on the validation text passed in.
        QCOMPARE(Services::isRealised(validation), realised);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestServices)
#include "test_services.moc"
