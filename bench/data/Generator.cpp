/*
 * Fills a benchmark database with made-up parish data driven by a seeded Random. registry() writes
 * families, members and registrations. services() reads the register and the officer tables to
 * staff five kinds of service. dues() writes yearly receipts per living family, and addCouncil()
 * writes a bare council. Rows go through BulkInsert, which packs them into multi-row INSERTs with
 * numbered placeholders, mostly inside DM().transaction blocks. Afterwards number_series is
 * raised, so the program's own next numbers follow the generated ones. services() and dues() each
 * seed a separate stream from the seed, so what they write does not depend on whether registry()
 * ran in the same process.
 */
#include "data/Generator.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/officers/Council.h"
#include "core/shell/Pelkat.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <algorithm>

namespace BenchData {

namespace {

// Plain picking lists. The generated people, places and jobs come from these, so bigger lists give
// more varied names in the register.
const QStringList kMen = {
    "YOHANES", "PAULUS", "PETRUS", "ANDREAS", "MARKUS", "LUKAS", "DANIEL", "SAMUEL", "YOSEF", "STEFANUS",
    "TIMOTIUS", "YAKOBUS", "MATIUS", "FILIPUS", "DAVID", "MIKHAEL", "GABRIEL", "RAFAEL", "HENDRIK", "FRANSISKUS",
    "ROBERT", "JOHNY", "RICKY", "FERDINAND", "ALBERTUS", "BENNY", "CHRISTIAN", "DENNY", "EDWIN", "FREDY",
    "GERALD", "HARRY", "IVAN", "JEFRI", "KEVIN", "LEONARD", "MARTINUS", "NOVAL", "OKTAVIANUS", "PIETER",
    "RONALD", "SIMON", "TOMMY", "VICTOR", "WILLEM", "YUSUF", "ZAKHARIA", "ARNOLD", "BERNARD", "JUNUS",
    "AGUS", "BUDI", "JOKO", "RUDI", "ANTON", "HERMAN", "JULIUS", "NIKOLAS", "ELIA", "ADRIAN"};
const QStringList kWomen = {
    "MARIA", "MARTA", "ELISABETH", "RUT", "ESTER", "DEBORA", "HANA", "SARA", "RAHEL", "LIDIA",
    "PRISKILA", "YOHANA", "MAGDALENA", "KRISTINA", "VERONIKA", "AGNES", "BERNADETH", "CECILIA", "DORKAS", "EUNIKE",
    "FELISIA", "GRACE", "HELENA", "IRENE", "JOSEPHINE", "KARINA", "LISA", "MONIKA", "NATALIA", "OLIVIA",
    "PATRICIA", "REGINA", "SANTI", "TERESIA", "ULFA", "VIVIAN", "WINDA", "YULIANA", "ANGELINA", "BETTY",
    "CHRISTINE", "DEWI", "ELSA", "FENNY", "GLORIA", "HERLINA", "INDRI", "JENNY", "KEZIA", "LINDA",
    "MELANI", "NOVITA", "OKTAVIA", "PUTRI", "RIA", "SINTA", "TIARA", "VANESA", "WULAN", "YENNY"};
// The seven empty entries produce names without a middle name. composed() then joins first and
// last name with a single space.
const QStringList kMenMiddle = {"", "", "", "", "", "", "", "YOHANES", "KRISTIAN", "IMANUEL", "NATANAEL",
                                 "PAULUS", "SALOMO", "YOSUA", "FREDERIK"};
const QStringList kWomenMiddle = {"", "", "", "", "", "", "", "MARIA", "ELISABETH", "MARGARETHA", "ANNA",
                                  "DEBORA", "KRISTINA", "YOHANA"};
const QStringList kSurnames = {
    "SIMANJUNTAK", "SITORUS", "PANJAITAN", "NAPITUPULU", "HUTAPEA", "LUMBANTOBING", "MANURUNG", "SIAHAAN",
    "TAMPUBOLON", "SIREGAR", "HUTAGALUNG", "SIMATUPANG", "PASARIBU", "SIHOMBING", "NAINGGOLAN", "SINAGA",
    "WOWOR", "RUMONDOR", "LUMENTUT", "SUMAMPOW", "KAWENGIAN", "PANGEMANAN", "MAMAHIT", "RONDONUWU",
    "SUMAKUL", "TUMBELAKA", "WALANDOUW", "MANOPO", "POLII", "KAUNANG", "TAMBUNAN", "LENGKONG",
    "PATTIASINA", "LATUHERU", "TUHUMURY", "SAHETAPY", "PATTIPEILOHY", "LEIWAKABESSY", "SOPLANTILA",
    "MATULESSY", "PELUPESSY", "TETELEPTA", "NANLOHY", "RIRIHENA", "NDOLU", "MESAKH", "BENU", "NDUN",
    "TOULASIK", "LAOH", "PALAR", "RATULANGI", "TAMPI", "SUWU", "WENAS", "KARUNDENG", "PARDEDE", "SIPAHUTAR",
    "MANALU", "SILALAHI", "PURBA", "GINTING", "TARIGAN", "SEMBIRING", "SURBAKTI", "SINULINGGA",
    "LOMBOGIA", "MANUPUTTY", "HATTU", "SAHUSILAWANE", "SIWABESSY", "TANIWEL", "WATTIMENA", "SALAKORY",
    "HALAWA", "ZEBUA", "TELAUMBANUA", "GULO", "LASE", "HAREFA"};
const QStringList kCities = {
    "JAKARTA", "MEDAN", "MANADO", "AMBON", "KUPANG", "MAKASSAR", "SURABAYA", "BANDUNG", "TOMOHON", "BITUNG",
    "PEMATANGSIANTAR", "TARUTUNG", "BALIGE", "SORONG", "JAYAPURA", "TERNATE", "SEMARANG", "YOGYAKARTA",
    "BALIKPAPAN", "PALU", "KENDARI", "DENPASAR", "BOGOR", "BEKASI", "TANGERANG"};
const QStringList kStreets = {
    "MAWAR", "MELATI", "ANGGREK", "KENANGA", "CEMPAKA", "FLAMBOYAN", "BOUGENVILE", "SUDIRMAN", "DIPONEGORO",
    "PATTIMURA", "SAM RATULANGI", "IMAM BONJOL", "GATOT SUBROTO", "AHMAD YANI", "KARTINI", "GAJAH MADA",
    "HASANUDDIN", "WOLTER MONGINSIDI", "MERDEKA", "PEMUDA", "CENDRAWASIH", "RAJAWALI", "KAKATUA", "NURI",
    "SALEMBA", "MATRAMAN", "KEMANGGISAN", "TEBET", "CIKINI", "PRAMUKA"};
const QStringList kSuku = {"BATAK", "MANADO", "AMBON", "JAWA", "TORAJA", "TIMOR", "SUNDA", "TIONGHOA",
                           "PAPUA", "FLORES", "NIAS", "KARO", "SANGIHE", "MINAHASA"};
const QStringList kJobs = {"PEGAWAI SWASTA", "PNS", "WIRASWASTA", "GURU", "TNI/POLRI", "DOKTER", "PERAWAT",
                           "PETANI", "NELAYAN", "DOSEN", "PENDETA", "SOPIR", "PEDAGANG", "KARYAWAN BUMN",
                           "PENGACARA", "ARSITEK", "AKUNTAN", "BURUH"};
const QStringList kMajors = {"EKONOMI", "TEKNIK SIPIL", "TEKNIK INFORMATIKA", "HUKUM", "PENDIDIKAN",
                             "KEDOKTERAN", "TEOLOGI", "AKUNTANSI", "MANAJEMEN", "KEPERAWATAN", "PERTANIAN"};
// The empty entries give adults no skill.
const QStringList kSkills = {"", "", "", "", "MUSIK", "PADUAN SUARA", "KOMPUTER", "MEMASAK", "OLAHRAGA",
                             "MENJAHIT", "FOTOGRAFI", "BAHASA"};
// O, A and B are listed more than once, so they come up more often than AB.
const QStringList kBloodGroups = {"A", "B", "AB", "O", "O", "B", "A", "O"};
const QStringList kTitles = {"S.E.", "S.T.", "S.Kom.", "S.H.", "S.Pd.", "S.Th."};
// Used as the church of sacraments held at home, and by readStaff when the gereja table gives no
// name.
const QString kOwnChurch = QStringLiteral("KMRB Dolvessa LOTAWE");

// The order here must match the order of the values in the matching add() calls. The detail_kk
// list has 40 columns, and BulkInsert::add asserts each row's size.
const QStringList kMemberColumns = {
    "nik", "nij", "nama_dpn", "nama_tengah", "nama_blkg", "nama_gabung", "tmpt_lahir", "tgl_lahir", "alamat",
    "no_hp", "suku", "tgl_input", "id_card", "no_id_card", "sts_kel", "sex", "sekpel", "pelkat", "baptis",
    "tmpt_baptis", "tgl_baptis", "sidi", "tmpt_sidi", "tgl_sidi", "nikah", "tmpt_nikah", "tgl_nikah",
    "gol_darah", "pend_akhir", "jurusan", "gelar", "pekerjaan", "email", "bhs_asing_1", "skill", "sts_hidup",
    "tmpt_meninggal", "tgl_meninggal", "suku_bangsa", "username"};
const QStringList kFamilyColumns = {"nik", "nama_kk", "bpk_ibu_sdr", "alamat", "tgl_input_daftar", "sekpel",
                                    "username"};
const QStringList kRegistrationColumns = {"no_reg", "tgl_reg", "nik", "nij"};

// Numbers of the register have five digits.
constexpr int kFirstNumber = 10000;
// Five-digit numbers run from 10000 to 99999, which is 90000 values. This caps families,
// registrations and each kind of service code.
constexpr int kNumbers = 90000;
// Families per transaction. Each transaction ends by flushing all three inserters, so a batch
// commits whole.
constexpr int kFamiliesPerTransaction = 500;

// Defaults: not married, the zero date as wedding date, and alive. role becomes the member's
// sts_kel.
struct Person
{
    QString first, middle, last;
    QString sex;
    QDate born;
    QString nikah = QStringLiteral("BELUM");
    QDate married = kZeroDate;
    QString role;
    QString status = QStringLiteral("Hidup");
};

// Holds a reference to the generator's Random, so its draws interleave with registry()'s in one
// reproducible sequence.
class FamilyMaker
{
public:
    FamilyMaker(Random &random, const QDate &today) : r(random), m_today(today) {}

    // A roll of 1 to 100 picks the family type: 1 to 76 a couple with children and extras (76%),
    // up to 87 a single parent (11%), up to 94 a single head with maybe a sibling (7%), and 95 to
    // 100 an elderly couple (6%).
    QList<Person> make()
    {
        QList<Person> people;
        const QString surname = r.pick(kSurnames);
        const int kind = r.between(1, 100);
        if (kind <= 76) {
            Person head = adult(QStringLiteral("Pria"), surname, r.between(24, 82), QStringLiteral("Kepala Keluarga"));
            // The wife is 2 years older to 8 years younger than the head, but at least 19. A head
            // of 40 with a draw of 5 gives a wife of 35.
            Person wife = adult(QStringLiteral("Wanita"), r.pick(kSurnames),
                                std::max(19, age(head) - r.between(-2, 8)), QStringLiteral("Istri"));
            marry(head, wife);
            people << head << wife;
            children(people, wife, surname, r.between(0, 100));
            extras(people, head, surname);
        } else if (kind <= 87) {
            const QString sex = r.chance(0.75) ? QStringLiteral("Wanita") : QStringLiteral("Pria");
            Person head = adult(sex, surname, r.between(32, 88), QStringLiteral("Kepala Keluarga"));
            // The absent partner only dates the marriage, and serves as mother when the head is a
            // man. They are never added to the family.
            Person gone = adult(sex == QLatin1String("Pria") ? QStringLiteral("Wanita") : QStringLiteral("Pria"),
                                surname, age(head), QString());
            marry(head, gone);   // widowed or divorced: married once
            people << head;
            // A roll capped at 70 allows at most four children: 70 passes 5, 15, 38 and 65 but not
            // 83.
            children(people, sex == QLatin1String("Wanita") ? head : gone, surname, r.between(0, 70));
        } else if (kind <= 94) {
            const QString sex = r.chance(0.5) ? QStringLiteral("Wanita") : QStringLiteral("Pria");
            Person head = adult(sex, surname, r.between(19, 70), QStringLiteral("Kepala Keluarga"));
            people << head;
            if (r.chance(0.3)) {
                const bool older = r.chance(0.5);
                // The sibling is 1 to 8 years older or younger than the head, but at least 15.
                people << adult(r.chance(0.5) ? QStringLiteral("Wanita") : QStringLiteral("Pria"), surname,
                                std::max(15, age(head) + (older ? r.between(1, 8) : -r.between(1, 8))),
                                older ? QStringLiteral("Kakak") : QStringLiteral("Adik"));
            }
        } else {
            Person head = adult(QStringLiteral("Pria"), surname, r.between(60, 90), QStringLiteral("Kepala Keluarga"));
            Person wife = adult(QStringLiteral("Wanita"), r.pick(kSurnames), std::max(55, age(head) - r.between(0, 6)),
                                QStringLiteral("Istri"));
            marry(head, wife);
            people << head << wife;
            if (r.chance(0.4))
                people << child(QStringLiteral("Cucu"), surname, r.between(0, 16));
        }
        // About 0.4% of adults get an empty marital status.
        for (Person &p : people) {
            if (age(p) >= 18 && r.chance(0.004))
                p.nikah.clear();   // a gap in the paper register
        }
        return people;
    }

    // The age counts years only: someone born on the last day of last year is 1 on New Year's Day.
    int age(const Person &p) const { return m_today.year() - p.born.year(); }

private:
    QDate bornAt(int age)
    {
        const int year = m_today.year() - age;
        // A uniformly random day of the birth year, clamped to today so that age 0 never yields a
        // birth in the future.
        QDate d = QDate(year, 1, 1).addDays(r.between(0, QDate(year, 1, 1).daysInYear() - 1));
        return d > m_today ? m_today : d;
    }

    Person adult(const QString &sex, const QString &surname, int age, const QString &role)
    {
        Person p;
        p.sex = sex;
        const bool man = sex == QLatin1String("Pria");
        p.first = r.pick(man ? kMen : kWomen);
        p.middle = r.pick(man ? kMenMiddle : kWomenMiddle);
        p.last = surname;
        p.born = bornAt(age);
        p.role = role;
        return p;
    }

    Person child(const QString &role, const QString &surname, int age)
    {
        Person c = adult(r.chance(0.5) ? QStringLiteral("Pria") : QStringLiteral("Wanita"), surname, age, role);
        if (age >= 18) {
            // The chance of being married grows by age band: 5% under 25, 25% to 30, 40% to 40,
            // then 50%.
            const double married = age < 25 ? 0.05 : age <= 30 ? 0.25 : age <= 40 ? 0.4 : 0.5;
            if (r.chance(married)) {
                c.nikah = QStringLiteral("SUDAH");
                // The wedding falls at age 20 to min(age, 35). between returns 20 when age is
                // under 20, and the min with today keeps the date from lying ahead.
                c.married = std::min(m_today, c.born.addYears(r.between(20, std::min(age, 35))));
            }
        }
        return c;
    }

    void marry(Person &a, Person &b)
    {
        const Person &younger = a.born > b.born ? a : b;
        // The younger partner's age, clamped to 20–32, bounds the wedding age. At 25 it is 20 to
        // 25, at 19 exactly 20, at 50 it is 20 to 32.
        const int atAge = r.between(20, std::clamp(age(younger), 20, 32));
        // A random day within that year is added, and the result is capped at today. Both partners
        // get the same date.
        const QDate when = std::min(m_today, younger.born.addYears(atAge).addDays(r.between(0, 364)));
        a.nikah = b.nikah = QStringLiteral("SUDAH");
        a.married = b.married = when;
    }

    // Children of a mother, born after the marriage and before she is 43.
    void children(QList<Person> &people, const Person &mother, const QString &surname, int roll)
    {
        // Cumulative percentages for 0 to 6 children. The count is how many thresholds the roll
        // exceeds: 5 gives 0, 16 gives 2, 100 gives 6.
        static const int kShare[] = {5, 15, 38, 65, 83, 94, 100};   // cumulative: 0, 1, ... 6 children
        int count = 0;
        while (count < 6 && roll > kShare[count])
            ++count;
        // The first child comes 300 to 900 days after the wedding, or at the mother's 22nd
        // birthday when there is no wedding date.
        QDate next = mother.married.isValid() && mother.married != kZeroDate ? mother.married.addDays(r.between(300, 900))
                                                                            : mother.born.addYears(22);
        const QDate last = std::min(m_today, mother.born.addYears(43));
        // Stops early once a birth would pass the mother's 43rd birthday or today, so the drawn
        // count is only an upper bound.
        for (int i = 0; i < count && next <= last; ++i) {
            Person c = child(QStringLiteral("Anak"), surname, m_today.year() - next.year());
            // child() drew its own birth date from the age. It is replaced by the planned date, so
            // siblings stay in order and spaced.
            c.born = next;
            people << c;
            // The next child follows 500 to 1600 days later.
            next = next.addDays(r.between(500, 1600));
        }
    }

    void extras(QList<Person> &people, const Person &head, const QString &surname)
    {
        // 6% of heads under 65 take in a widowed mother aged 22 to 35 years above the head, at
        // most 100.
        if (r.chance(0.06) && age(head) < 65) {
            Person parent = adult(QStringLiteral("Wanita"), surname, std::min(100, age(head) + r.between(22, 35)),
                                  QStringLiteral("Orang Tua"));
            parent.nikah = QStringLiteral("SUDAH");
            parent.married = parent.born.addYears(r.between(20, 28));
            people << parent;
        }
        // 4% of heads aged 50 or more have a grandchild. 2% take in a nephew or niece with another
        // surname.
        if (r.chance(0.04) && age(head) >= 50)
            people << child(QStringLiteral("Cucu"), surname, r.between(0, 10));
        if (r.chance(0.02))
            people << child(QStringLiteral("Keponakan"), r.pick(kSurnames), r.between(5, 25));
    }

    Random &r;
    QDate m_today;
};

QString composed(const Person &p)
{
    // Single spaces between the parts, with no gap where the middle name is empty.
    return p.middle.isEmpty() ? p.first + QLatin1Char(' ') + p.last
                              : p.first + QLatin1Char(' ') + p.middle + QLatin1Char(' ') + p.last;
}

QString address(Random &r)
{
    return QStringLiteral("JL. %1 NO. %2").arg(r.pick(kStreets)).arg(r.between(1, 250));
}

QString formOfAddress(const Person &head)
{
    // The form of address depends on sex and on whether the head's marital status is "SUDAH".
    // Widowed heads count as married, since marry() set it.
    const bool married = head.nikah == QLatin1String("SUDAH");
    if (head.sex == QLatin1String("Pria"))
        return married ? QStringLiteral("BPK") : QStringLiteral("SDR");
    return married ? QStringLiteral("IBU") : QStringLiteral("SDRi");
}

QString education(Random &r, int age)
{
    if (age < 6)
        return QStringLiteral("NON");
    if (age <= 12)
        return QStringLiteral("SD");
    if (age <= 15)
        return QStringLiteral("SMP");
    if (age <= 18)
        return QStringLiteral("SMA");
    // Adults: 5% SD, 10% SMP, 40% SMA, 10% DIPLOMA, 29% S1, 5% S2 and 1% S3, read off the
    // cumulative thresholds.
    const int roll = r.between(1, 100);
    return roll <= 5 ? QStringLiteral("SD") : roll <= 15 ? QStringLiteral("SMP") : roll <= 55 ? QStringLiteral("SMA")
         : roll <= 65 ? QStringLiteral("DIPLOMA") : roll <= 94 ? QStringLiteral("S1") : roll <= 99 ? QStringLiteral("S2")
                                                                                   : QStringLiteral("S3");
}

}

int Random::between(int low, int high)
{
    // Both ends are inclusive, since bounded(n) yields 0 to n-1. If high is not above low the
    // result is low: between(3,3) is 3 and between(20,18) is 20.
    return high <= low ? low : low + int(m_gen.bounded(quint32(high - low + 1)));
}

bool Random::chance(double probability)
{
    // generateDouble lies in [0,1), so chance(0) is never true and chance(1) always is.
    return m_gen.generateDouble() < probability;
}

QDate Random::dateBetween(const QDate &first, const QDate &last)
{
    // Inclusive of both days. When last is not after first, the result is first.
    return last <= first ? first : first.addDays(between(0, int(first.daysTo(last))));
}

// Returned as text, so leading zeros are kept.
QString Random::digits(int count)
{
    QString s;
    s.reserve(count);
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + between(0, 9));
    return s;
}

BulkInsert::BulkInsert(const QString &table, const QStringList &columns, int valuesPerStatement)
    : m_table(table), m_columns(columns), m_rowsPerStatement(std::max(1, valuesPerStatement / int(columns.size())))
{
    // The full-batch statement is built once and reused by every full flush.
    m_fullStatement = statement(m_rowsPerStatement);
}

QString BulkInsert::statement(int rows) const
{
    // Placeholders are numbered across rows. With two rows of three columns it gives
    // (:p0,:p1,:p2),(:p3,:p4,:p5).
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_table, m_columns.join(QLatin1Char(',')));
    int p = 0;
    for (int row = 0; row < rows; ++row) {
        sql += row ? QStringLiteral(",(") : QStringLiteral("(");
        for (int c = 0; c < m_columns.size(); ++c)
            sql += (c ? QStringLiteral(",:p") : QStringLiteral(":p")) + QString::number(p++);
        sql += QLatin1Char(')');
    }
    return sql;
}

void BulkInsert::add(const QVariantList &row)
{
    Q_ASSERT(row.size() == m_columns.size());
    m_pending.append(row);
    // A batch is sent as soon as it is full. The remainder waits in m_pending until flush() is
    // called.
    if (m_pending.size() >= m_rowsPerStatement)
        flush();
}

void BulkInsert::flush()
{
    // An empty flush is a no-op, so callers may flush unconditionally.
    if (m_pending.isEmpty())
        return;
    QList<QPair<QString, QVariant>> params;
    params.reserve(m_pending.size() * m_columns.size());
    int p = 0;
    for (const QVariantList &row : std::as_const(m_pending))
        for (const QVariant &v : row)
            params.append({QStringLiteral(":p") + QString::number(p++), v});
    // Parameters are named in the same order statement() numbers them. A short final batch gets
    // its own statement with that many rows.
    DM().execute(m_pending.size() == m_rowsPerStatement ? m_fullStatement : statement(int(m_pending.size())), params);
    m_total += m_pending.size();
    m_pending.clear();
}

Generator::Generator(const Options &options) : m_options(options), m_random(options.seed)
{
    // Without a given day the clock's today is used, which itself may be fixed.
    if (!m_options.today.isValid())
        m_options.today = Clock::today();
}

RegistryCounts Generator::registry()
{
    const QDate today = m_options.today;
    // The register spans at least one year back from today.
    const QDate start = today.addYears(-std::max(1, m_options.years));
    const int total = m_options.members;
    // Only the newest members have registration numbers: there are 90,000 of them; the
    // older ones came from the paper register before.
    const int unregistered = std::max(0, total - kNumbers);
    Random &r = m_random;
    FamilyMaker maker(r, today);

    BulkInsert families(QStringLiteral("header_kk"), kFamilyColumns);
    BulkInsert members(QStringLiteral("detail_kk"), kMemberColumns);
    BulkInsert registrations(QStringLiteral("registrasi"), kRegistrationColumns);
    RegistryCounts counts;
    QDate entered = start;

    // A family limit of 0 means none: families are made until the member total is reached.
    const auto familiesLeft = [&] { return m_options.families == 0 || counts.families < m_options.families; };
    while (counts.members < total && familiesLeft()) {
        // Checked before each transaction of up to 500 families.
        if (counts.families >= kNumbers)
            throw DbError(QStringLiteral("More than %1 families: family numbers have five digits").arg(kNumbers));
        DM().transaction([&] {
            for (int f = 0; f < kFamiliesPerTransaction && counts.members < total && familiesLeft(); ++f) {
                QList<Person> people = maker.make();
                // The last family is cut short, so exactly the requested number of members is
                // written.
                if (people.size() > total - counts.members)
                    people.resize(total - counts.members);
                // Families enter the register in the order of their numbers.
                const qint64 span = start.daysTo(today);
                // Entry dates follow progress through the member total. Over 1826 days, at 50000
                // of 100000 members, that is start plus 913 days, give or take 3. They never go
                // back in time and never pass today.
                entered = std::max(entered, start.addDays(span * counts.members / total + r.between(-3, 3)));
                entered = std::min(entered, today);

                // The family number is 10000 plus the families so far, so the first is NK-10000.
                // Every member of a family shares it, along with the street, sector and suku.
                const QString familyDigits = QString::number(kFirstNumber + counts.families);
                const QString nik = QStringLiteral("NK-") + familyDigits;
                const QString street = address(r);
                const int sector = r.between(1, 10);
                const QString suku = r.pick(kSuku);
                // 1.5% of families have left the parish: all their members get the Attestasi
                // status.
                const bool movedAway = r.chance(0.015);
                const Person &head = people.first();
                families.add({nik, composed(head), formOfAddress(head), street, entered, sector, m_options.username});

                for (int i = 0; i < people.size(); ++i) {
                    Person &p = people[i];
                    const int age = maker.age(p);
                    const bool adult = age >= 17;
                    // Checked in this order: the family's departure, death (12% from 75, 4% from
                    // 60, else 0.3%), Unknown, then Data Baru. Otherwise the status stays Hidup.
                    if (movedAway)
                        p.status = QStringLiteral("Attestasi");
                    else if (r.chance(age >= 75 ? 0.12 : age >= 60 ? 0.04 : 0.003))
                        p.status = QStringLiteral("Meninggal");
                    else if (r.chance(0.006))
                        p.status = QStringLiteral("Unknown");
                    else if (r.chance(0.003))
                        p.status = QStringLiteral("Data Baru");
                    const bool dead = p.status == QLatin1String("Meninggal");

                    // The member number is the family's digits plus 10000 plus the member's place
                    // in the family. The second member of family 10000 is NJ-10000.10001.
                    const QString nij = QStringLiteral("NJ-%1.%2").arg(familyDigits).arg(kFirstNumber + i);
                    // People born after the family entered are recorded 7 to 60 days after birth,
                    // capped at today.
                    const QDate input = p.born > entered ? std::min(today, p.born.addDays(r.between(7, 60))) : entered;
                    // a sacrament whose date would lie ahead has not happened yet
                    QDate baptism = p.born.addDays(r.between(30, 700));
                    // 96% are baptised, 30 to 700 days after birth, unless that day is still
                    // ahead. The unbaptised get the zero date.
                    const bool baptised = baptism <= today && r.chance(0.96);
                    if (!baptised)
                        baptism = kZeroDate;
                    // Confirmation is 16 years plus up to 900 days after birth; 88% are confirmed,
                    // unless that day is still ahead.
                    QDate confirmation = p.born.addYears(16).addDays(r.between(0, 900));
                    const bool confirmed = confirmation <= today && r.chance(0.88);
                    if (!confirmed)
                        confirmation = kZeroDate;
                    const bool married = p.nikah == QLatin1String("SUDAH");
                    const QString schooling = education(r, age);
                    const bool graduate = schooling.startsWith(QLatin1Char('S')) && schooling.size() == 2;
                    const QString group = Pelkat::groupFor(age, p.nikah, p.sex);
                    QString job;
                    // The first matching rule wins: school age, then half of those 18 to 23 as
                    // students, 60% of those 58 and over retired, otherwise a job. Children under
                    // 6 get none.
                    if (age >= 6 && age <= 17)
                        job = QStringLiteral("PELAJAR");
                    else if (age >= 18 && age <= 23 && r.chance(0.5))
                        job = QStringLiteral("MAHASISWA");
                    else if (age >= 58 && r.chance(0.6))
                        job = QStringLiteral("PENSIUNAN");
                    else if (age >= 18)
                        job = p.sex == QLatin1String("Wanita") && r.chance(0.3) ? QStringLiteral("IBU RUMAH TANGGA")
                                                                                 : r.pick(kJobs);
                    const int idRoll = r.between(1, 100);

                    // Values in kMemberColumns order. Missing dates are the zero date and missing
                    // texts an empty QString.
                    members.add({
                        nik, nij, p.first, p.middle, p.last, composed(p), r.pick(kCities), p.born, street,
                        age >= 15 && r.chance(0.8) ? QStringLiteral("08") + r.digits(10) : QString(), suku, input,
                        adult ? (idRoll <= 90 ? QStringLiteral("KTP") : idRoll <= 97 ? QStringLiteral("SIM")
                                                                                      : QStringLiteral("PASSPORT"))
                              : QString(),
                        adult ? r.digits(16) : QString(), p.role, p.sex, sector, group,
                        baptised ? QStringLiteral("SUDAH") : QStringLiteral("BELUM"),
                        baptised ? (r.chance(0.6) ? kOwnChurch : QStringLiteral("GPIB ") + r.pick(kCities)) : QString(),
                        baptism, confirmed ? QStringLiteral("SUDAH") : QStringLiteral("BELUM"),
                        confirmed ? (r.chance(0.6) ? kOwnChurch : QStringLiteral("GPIB ") + r.pick(kCities)) : QString(),
                        confirmation, p.nikah,
                        married ? (r.chance(0.5) ? kOwnChurch : QStringLiteral("GPIB ") + r.pick(kCities)) : QString(),
                        married ? p.married : kZeroDate, r.pick(kBloodGroups),
                        schooling, graduate ? r.pick(kMajors) : QString(),
                        graduate ? r.pick(kTitles) : QString(),
                        job,
                        adult && r.chance(0.3)
                            ? QStringLiteral("%1.%2%3@example.com").arg(p.first, p.last).arg(r.between(1, 99)).toLower()
                            : QString(),
                        adult && r.chance(0.4) ? QStringLiteral("INGGRIS") : QString(), adult ? r.pick(kSkills) : QString(),
                        p.status, dead ? r.pick(kCities) : QString(),
                        dead ? std::max(p.born, r.dateBetween(start, today)) : kZeroDate,
                        r.chance(0.995) ? QStringLiteral("WNI") : QStringLiteral("WNA"), m_options.username});

                    // Registrations start once the older, unregistered members are written. Each
                    // gets the next number from 10000 and the member's input date in its code.
                    if (counts.members >= unregistered) {
                        const int number = kFirstNumber + counts.registrations;
                        registrations.add({QStringLiteral("REG-%1-%2").arg(number).arg(Dates::ddmmyyyy(input)), input,
                                           nik, nij});
                        ++counts.registrations;
                    }
                    ++counts.members;
                }
                ++counts.families;
            }
            // The three inserters are flushed inside the transaction, so each batch of families
            // commits with its members and registrations.
            families.flush();
            members.flush();
            registrations.flush();
        });
    }
    // The program's next family, member and registration continue after the generated ones.
    DM().transaction([&] {
        const QString upsert =
            QStringLiteral(" ON DUPLICATE KEY UPDATE last_value = GREATEST(last_value, VALUES(last_value))");
        // The last used values: with 3 families written, the family series is set to 10002.
        DM().execute(QStringLiteral("INSERT INTO number_series (name, last_value) VALUES ('header_kk.nik', :f), "
                                    "('registrasi.no_reg', :r)") + upsert,
                     {{":f", kFirstNumber + counts.families - 1}, {":r", kFirstNumber + counts.registrations - 1}});
        // One series per family. Characters 4 to 8 are the family digits and from 10 on the member
        // digits: NJ-10000.10003 gives series detail_kk.nij.10000 with value 10003.
        DM().execute(QStringLiteral("INSERT INTO number_series (name, last_value) "
                                    "SELECT CONCAT('detail_kk.nij.', SUBSTRING(nij, 4, 5)), "
                                    "MAX(CAST(SUBSTRING(nij, 10) AS UNSIGNED)) "
                                    "FROM detail_kk WHERE nij LIKE 'NJ-%' GROUP BY SUBSTRING(nij, 4, 5)") + upsert);
    });
    return counts;
}

}

namespace BenchData {

namespace {

// Someone a record names: an officer or member number and the name shown with it.
struct Named
{
    // An officer or member number, empty for made-up people.
    QString number;
    QString name;
    QString member;   // a council member's own member number (nij)
};

// Who serves at the generated services, read from the register where it has them and
// made up where it has not, so that services can be generated onto any database.
struct Staff
{
    // After readStaff none of these lists is empty, which preacher() and anyOf rely on.
    QList<Named> pastors, vicars, students, council;
    QList<Named> adults;                    // hosts, liturgists, committee members
    // Ten lists, index s-1 for sector s. Empty sectors fall back to all adults.
    QList<QList<Named>> hosts = QList<QList<Named>>(10);   // family heads by sector (index 0 = sector "1")
    QString church;
    int living = 0;
    // Set when the council was made up here, so services() stores it in majelis first.
    bool councilDrawn = false;              // drawn from the register here: to be stored
};

QList<Named> readPeople(const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    QList<Named> people;
    for (QSqlQuery q = DM().execute(sql, params); q.next();)
        people.append({q.value(0).toString(), q.value(1).toString(),
                       q.record().count() > 2 ? q.value(2).toString() : QString()});
    return people;
}

Staff readStaff(Random &r, int members, const QDate &today)
{
    Staff s;
    QSqlQuery church = DM().execute(QStringLiteral("SELECT nama_gereja FROM gereja ORDER BY id LIMIT 1"));
    // The first church row's name, or kOwnChurch when there is none or it is empty.
    s.church = church.next() && !church.value(0).toString().isEmpty() ? church.value(0).toString() : kOwnChurch;
    QSqlQuery living = DM().execute(QStringLiteral("SELECT COUNT(*) FROM detail_kk WHERE sts_hidup='Hidup'"));
    s.living = living.next() ? living.value(0).toInt() : 0;
    // On an empty register the members option stands in for the living count, so crowds and counts
    // still scale.
    if (s.living == 0)
        s.living = members;

    const QString active = QStringLiteral("Aktif");
    s.pastors = readPeople(QStringLiteral("SELECT nip, nama_pdt FROM pendeta WHERE sts_aktif=:a ORDER BY nip"),
                           {{":a", active}});
    s.vicars = readPeople(QStringLiteral("SELECT niv, nama_vik FROM vikaris WHERE sts_aktif=:a ORDER BY niv"),
                          {{":a", active}});
    s.students = readPeople(QStringLiteral("SELECT nim, nama FROM mhs_praktek WHERE sts_aktif=:a ORDER BY nim"),
                            {{":a", active}});
    // COALESCE shows the council number as the name when the member is not in the register.
    s.council = readPeople(QStringLiteral("SELECT m.nimp, COALESCE(d.nama_gabung, m.nimp), m.nij FROM majelis m "
                                          "LEFT JOIN detail_kk d ON d.nij=m.nij WHERE m.sts_aktif=:a ORDER BY m.id"),
                           {{":a", active}});

    // Heads of families and their spouses: the hosts and the people who serve.
    QList<Named> men, women;
    // Heads and wives become the adult pool. Heads of sectors 1 to 10 become hosts, and people at
    // least 30 years old fill the men and women pools for a drawn council.
    for (QSqlQuery q = DM().execute(QStringLiteral("SELECT nij, nama_gabung, sekpel, sex, tgl_lahir, sts_kel FROM detail_kk "
                                                   "WHERE sts_hidup='Hidup' AND sts_kel IN ('Kepala Keluarga','Istri') "
                                                   "ORDER BY id"));
         q.next();) {
        const Named p{q.value(0).toString(), q.value(1).toString()};
        s.adults.append(p);
        const int sector = q.value(2).toInt();
        if (q.value(5).toString() == QLatin1String("Kepala Keluarga") && sector >= 1 && sector <= 10)
            s.hosts[sector - 1].append(p);
        if (q.value(4).toDate().isValid() && q.value(4).toDate().addYears(30) <= today)
            (q.value(3).toString() == QLatin1String("Pria") ? men : women).append(p);
    }
    if (s.adults.isEmpty()) {
        // 200 made-up adults, alternating men and women, so anyOf always has someone.
        for (int i = 0; i < 200; ++i)
            s.adults.append({QString(), QStringLiteral("%1 %2").arg(r.pick(i % 2 ? kWomen : kMen), r.pick(kSurnames))});
    }
    for (int sector = 0; sector < 10; ++sector)
        if (s.hosts[sector].isEmpty())
            s.hosts[sector] = s.adults;

    // A council of elders and deacons, about one for every 150 members: drawn from the
    // register when the church has not entered its own.
    if (s.council.isEmpty()) {
        s.councilDrawn = true;
        // One per 150 living members, clamped to 30–300: 9000 living gives 60, 2000 gives 30,
        // 60000 gives 300.
        const int size = std::clamp(s.living / 150, 30, 300);
        for (int i = 0; i < size; ++i) {
            // 60% men, unless one pool is empty and the other is not; then the non-empty one is
            // used.
            bool man = r.chance(0.6);
            if (men.isEmpty() != women.isEmpty())
                man = !men.isEmpty();
            QList<Named> &from = man ? men : women;
            const Named who =
                from.isEmpty() ? Named{QString(), QStringLiteral("%1 %2").arg(r.pick(man ? kMen : kWomen), r.pick(kSurnames))}
                               : from.takeAt(r.between(0, int(from.size()) - 1));
            // The number is MJ-, then 10000 plus the index, then 1 for a man or 2 for a woman.
            s.council.append({QStringLiteral("MJ-%1-%2").arg(kFirstNumber + i).arg(man ? 1 : 2), who.name, who.number});
        }
    }
    // bare names: the printouts put the title before them
    if (s.pastors.isEmpty())
        for (int i = 0; i < 3; ++i)
            s.pastors.append({QStringLiteral("NIP-%1").arg(19650 + 7 * i),
                              QStringLiteral("%1 %2").arg(r.pick(i == 1 ? kWomen : kMen), r.pick(kSurnames))});
    // A single made-up vicar, and below a single student, keep preacher()'s picks possible.
    if (s.vicars.isEmpty())
        s.vicars.append({QStringLiteral("NIV-2101"), QStringLiteral("%1 %2").arg(r.pick(kMen), r.pick(kSurnames))});
    if (s.students.isEmpty())
        s.students.append({QStringLiteral("NIM-0417"), QStringLiteral("%1 %2").arg(r.pick(kWomen), r.pick(kSurnames))});
    return s;
}

// Distinct council members for the duty slots of one service.
QList<Named> dutyRoster(Random &r, const QList<Named> &council, int count)
{
    QList<int> chosen;
    // The count is capped at the council size, so the rejection loop below always ends. An empty
    // council gives an empty roster.
    count = std::min(count, int(council.size()));
    while (chosen.size() < count) {
        // Draws indices until enough distinct ones are found. The draw order becomes the slot
        // order P1, P2 and so on.
        const int i = r.between(0, int(council.size()) - 1);
        if (!chosen.contains(i))
            chosen.append(i);
    }
    QList<Named> roster;
    for (int i : chosen)
        roster.append(council.at(i));
    return roster;
}

// A record code of the service tables: prefix + DDMMYYYY + "-" + five-digit sequence.
QString serviceCode(const QString &prefix, const QDate &day, int sequence)
{
    // Sequence 0 is the number 10000. From 90000 on the code would need six digits, so generation
    // stops with a DbError.
    if (sequence >= kNumbers)
        throw DbError(QStringLiteral("More than %1 %2 services: codes have five digits").arg(kNumbers).arg(prefix));
    return prefix + QLatin1Char('-') + Dates::ddmmyyyy(day) + QLatin1Char('-') + QString::number(kFirstNumber + sequence);
}

// Counted cash: whole thousands of rupiah, now and then with a 500 coin.
double rupiah(Random &r, int lowThousands, int highThousands)
{
    // Thousands drawn in the given range, plus 500 in 30% of cases: rupiah(r, 2, 4) gives 2000 to
    // 4500.
    return 1000.0 * r.between(lowThousands, highThousands) + (r.chance(0.3) ? 500.0 : 0.0);
}

// Books of the readings with their number of chapters.
const QList<QPair<QString, int>> kBooks = {
    {"Kej", 50}, {"Kel", 40}, {"Ul", 34}, {"Yos", 24}, {"1 Sam", 31}, {"Mzm", 150}, {"Ams", 31}, {"Yes", 66},
    {"Yer", 52}, {"Mi", 7}, {"Mat", 28}, {"Mrk", 16}, {"Luk", 24}, {"Yoh", 21}, {"Kis", 28}, {"Rm", 16},
    {"1 Kor", 16}, {"Gal", 6}, {"Ef", 6}, {"Flp", 4}, {"Kol", 4}, {"Ibr", 13}, {"Yak", 5}, {"1 Ptr", 5}, {"Why", 22}};
const QStringList kThemes = {"Hidup dalam Kasih", "Setia dalam Perkara Kecil", "Bersyukur dalam Segala Hal",
                             "Terang di Tengah Dunia", "Pengharapan yang Hidup", "Melayani dengan Sukacita",
                             "Keluarga yang Diberkati", "Iman yang Bekerja", "Rendah Hati di Hadapan Tuhan",
                             "Damai Sejahtera Allah", "Bertumbuh dalam Firman", "Menjadi Garam Dunia",
                             "Tuhan Gembalaku", "Kuasa Doa", "Persekutuan yang Hidup", "Memberi dengan Tulus"};
const QStringList kEvaluations = {"", "", "", "Ibadah berjalan dengan baik dan tertib", "Ibadah berjalan lancar",
                                  "Sound system sempat bermasalah", "Jemaat hadir tepat waktu",
                                  "Hujan deras, sebagian jemaat datang terlambat"};

QString reading(Random &r)
{
    const auto &[book, chapters] = kBooks.at(r.between(0, int(kBooks.size()) - 1));
    const int verse = r.between(1, 20);
    // Book, chapter, then a verse range 3 to 12 verses long.
    return QStringLiteral("%1 %2:%3-%4").arg(book).arg(r.between(1, chapters)).arg(verse).arg(verse + r.between(3, 12));
}

// The preacher of a service: kind, number, name and church.
struct Preacher
{
    QString kind, number, name, church;
};

Preacher preacher(Random &r, const Staff &s, bool councilMayPreach)
{
    // By roll: up to 68 a pastor, to 80 a vicar, to 86 a student, to 93 a council member where
    // allowed. Otherwise an outside preacher, which takes 87 to 100 when the council may not
    // preach.
    const int roll = r.between(1, 100);
    if (roll <= 68) {
        const Named &p = s.pastors.at(r.between(0, int(s.pastors.size()) - 1));
        return {QStringLiteral("Pendeta"), p.number, p.name, s.church};
    }
    if (roll <= 80) {
        const Named &p = s.vicars.at(r.between(0, int(s.vicars.size()) - 1));
        return {QStringLiteral("Vikaris"), p.number, p.name, s.church};
    }
    if (roll <= 86) {
        const Named &p = s.students.at(r.between(0, int(s.students.size()) - 1));
        return {QStringLiteral("Mahasiswa Praktek"), p.number, p.name, s.church};
    }
    if (roll <= 93 && councilMayPreach) {
        const Named &p = s.council.at(r.between(0, int(s.council.size()) - 1));
        return {QStringLiteral("Majelis"), p.number, p.name, s.church};
    }
    return {QStringLiteral("Eksternal"), QStringLiteral("Eksternal"),
            QStringLiteral("Pdt. %1 %2").arg(r.pick(kMen), r.pick(kSurnames)), QStringLiteral("GPIB ") + r.pick(kCities)};
}

const Named &anyOf(Random &r, const QList<Named> &people)
{
    // The list must not be empty. readStaff keeps every list it hands out filled.
    return people.at(r.between(0, int(people.size()) - 1));
}

// Western Easter Sunday (anonymous Gregorian computus).
QDate easter(int year)
{
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    // Integer arithmetic throughout. The month comes out as 3 or 4 and the day is 1-based.
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

struct Holiday
{
    QDate day;
    QString title;
    // One service per entry, so a repeated hour means two services at that hour.
    QStringList times;   // one service at each
};

QList<Holiday> holidaysOf(int year)
{
    const QDate e = easter(year);
    // Moving feasts are offsets from Easter: two days before, and 39 days after.
    return {{QDate(year, 1, 1), QStringLiteral("Tahun Baru"), {"09:00"}},
            {e.addDays(-2), QStringLiteral("Jumat Agung"), {"07:00", "09:00", "18:00"}},
            {e, QStringLiteral("Paskah"), {"04:00", "07:00", "08:00", "09:00", "18:00"}},
            {e.addDays(39), QStringLiteral("Kenaikan Tuhan Yesus"), {"09:00"}},
            {QDate(year, 8, 17), QStringLiteral("Kemerdekaan Indonesia"), {"07:00"}},
            {QDate(year, 12, 24), QStringLiteral("Malam Natal"), {"18:00", "18:00"}},
            {QDate(year, 12, 25), QStringLiteral("Hari Natal I"), {"07:00", "08:00", "09:00", "18:00"}},
            {QDate(year, 12, 26), QStringLiteral("Hari Natal II"), {"09:00"}},
            {QDate(year, 12, 31), QStringLiteral("Malam Tahun Baru"), {"18:00"}}};
}

// The venue follows the hour: the eight o'clock service is held at Bukit Lamar.
QString venue(const QString &time, int index)
{
    // The second of two services at 18:00 also goes to BKL. Sunday services pass index 0, so there
    // only 08:00 does.
    return time == QLatin1String("08:00") || (time == QLatin1String("18:00") && index == 1) ? QStringLiteral("BKL")
                                                                                            : QStringLiteral("SRK");
}

// A counted service is validated by its P5 and then its P1 council member within days;
// the last fortnight's services mostly wait for it still.
bool validatedBy(Random &r, const QDate &day, const QDate &today)
{
    const qint64 age = day.daysTo(today);
    // Days up to 2 old are never validated, 3 to 14 days old in half of cases, and older ones
    // always.
    return age > 14 || (age > 2 && r.chance(0.5));
}

void markSeries(const QString &table, int last)
{
    // A last index of -1 means nothing was written, and the series is left alone.
    if (last < 0)
        return;
    DM().execute(QStringLiteral("INSERT INTO number_series (name, last_value) VALUES (:n, :v) "
                                "ON DUPLICATE KEY UPDATE last_value = GREATEST(last_value, :v)"),
                 {{":n", table + QStringLiteral(".kode")}, {":v", kFirstNumber + last}});
}

}

int ServiceCounts::total() const
{
    // Counts services only. Duty rows and pelkat lines are counted separately.
    return sundays + sectors + pelkatDays + thanksgivings + holidays;
}

ServiceCounts Generator::services()
{
    const QDate today = m_options.today;
    // Starts a day after the same date some years back, so the span holds exactly that many years
    // of days.
    const QDate start = today.addYears(-std::max(1, m_options.years)).addDays(1);
    // A stream of its own: the same services for a seed whether or not the register was
    // generated in the same run.
    Random r(m_options.seed * 2654435761u + 0x5e41);
    const QString user = m_options.username;
    // Staff draws come from this same stream, so the services for a seed depend on the register
    // content as well.
    const Staff staff = readStaff(r, m_options.members, today);
    ServiceCounts counts;

    // Holiday services take the place of the Sunday services on their day.
    QList<Holiday> holidays;
    for (int year = start.year(); year <= today.year(); ++year)
        for (const Holiday &h : holidaysOf(year))
            if (h.day >= start && h.day <= today)
                holidays.append(h);
    // Sorted by day, so holiday codes are numbered in date order across years.
    std::sort(holidays.begin(), holidays.end(), [](const Holiday &a, const Holiday &b) { return a.day < b.day; });
    QSet<QDate> holidayDays;
    for (const Holiday &h : std::as_const(holidays))
        holidayDays.insert(h.day);

    // Attendance of one of the four Sunday services: a third of the living members come
    // on a Sunday, most of them in the morning.
    const int sundayCrowd = std::max(60, staff.living / 3);
    static const QStringList sundayTimes = {"07:00", "08:00", "09:00", "18:00"};
    // Shares of the Sunday crowd for each of the four hours, summing to 1.
    static const double sundayShare[] = {0.32, 0.12, 0.38, 0.18};

    DM().transaction([&] {
        // A council drawn from the register is stored, so the services name its members.
        if (staff.councilDrawn) {
            BulkInsert council(QStringLiteral("majelis"), {"nimp", "nij", "pnt_dkn", "periode", "sts_aktif", "tgl_mulai",
                                                           "username"});
            // The term starts on 1 January of a year that is a whole number of five-year steps
            // from a fixed base year, and runs for five years.
            const QDate termStart(today.year() - (today.year() - 2022) % 5, 1, 1);
            for (const Named &m : staff.council)
                if (!m.member.isEmpty())
                    council.add({m.number, m.member, r.chance(0.5) ? "Pnt" : "Dkn",
                                 QStringLiteral("%1-%2").arg(termStart.year()).arg(termStart.year() + 5), "Aktif", termStart,
                                 user});
            council.flush();
        }
        BulkInsert sunday(QStringLiteral("ibadah_minggu"),
                          {"kode", "tgl", "jam", "tempat", "ayat", "tema_kotbah", "pf", "nip_pf", "nama_pf", "nama_gereja",
                           "pianis", "prokantor", "kantoria", "multimedia", "soundman1", "soundman2", "kantong_rutin",
                           "kantong_pembangunan", "persepuluhan", "syukur", "sbu", "kantong_lainlain", "jml_jemaat",
                           "keterangan", "validasi_1", "validasi_2", "username"});
        BulkInsert sundayDuty(QStringLiteral("ibadah_minggu_detail"), {"kode", "nimp", "petugas", "urut"});
        // Qt numbers Monday 1 to Sunday 7, so this steps to the first Sunday on or after start. A
        // Sunday adds 0 days, a Monday 6.
        QDate day = start.addDays((7 - start.dayOfWeek()) % 7);
        for (; day <= today; day = day.addDays(7)) {
            if (holidayDays.contains(day))
                continue;
            for (int s = 0; s < sundayTimes.size(); ++s) {
                const QString code = serviceCode(QStringLiteral("IM"), day, counts.sundays++);
                const QString &time = sundayTimes.at(s);
                const Preacher p = preacher(r, staff, true);
                // The crowd times the hour's share, times 80–115%, at least 20. A crowd of 10000
                // at 09:00 gives 3040 to 4370.
                const int present = std::max(20, int(sundayCrowd * sundayShare[s] * r.between(80, 115) / 100));
                const QList<Named> duty = dutyRoster(r, staff.council, r.between(8, 15));
                // The validators are duty slots P1 and P5, so at least five on duty are needed.
                const bool validated = validatedBy(r, day, today) && duty.size() >= 5;
                sunday.add({code, day, time, venue(time, 0), reading(r), r.pick(kThemes), p.kind, p.number, p.name,
                            p.church, anyOf(r, staff.adults).name, anyOf(r, staff.adults).name,
                            QStringLiteral("Kantoria Sektor %1").arg(r.between(1, 10)), anyOf(r, staff.adults).name,
                            anyOf(r, staff.adults).name, anyOf(r, staff.adults).name,
                            rupiah(r, present * 8, present * 20), rupiah(r, present * 2, present * 6),
                            rupiah(r, present * 3, present * 12), rupiah(r, present, present * 5),
                            rupiah(r, present / 4, present), r.chance(0.2) ? rupiah(r, 50, 800) : 0.0, present,
                            r.pick(kEvaluations), validated ? duty.at(0).number : QString(),
                            validated ? duty.at(4).number : QString(), user});
                for (int i = 0; i < duty.size(); ++i)
                    sundayDuty.add({code, duty.at(i).number, QStringLiteral("P%1").arg(i + 1), i + 1});
            }
        }
        sunday.flush();
        sundayDuty.flush();
        markSeries(QStringLiteral("ibadah_minggu"), counts.sundays - 1);
        // Taken before the transaction ends, once the last batch is flushed.
        counts.sundayDuty = int(sundayDuty.rows());
    });

    DM().transaction([&] {
        BulkInsert holiday(QStringLiteral("ibadah_hariraya_gerejawi"),
                           {"kode", "tgl", "jam", "tempat", "ayat", "judul_ibadah", "sts_pf", "pf", "nama_pf", "nama_gereja",
                            "pianis", "prokantor", "kantoria", "multimedia", "soundman1", "soundman2", "kantong_rutin",
                            "kantong_pembangunan", "persepuluhan", "syukur", "sbu", "jml_jemaat", "keterangan",
                            "validasi_1", "validasi_2", "username"});
        BulkInsert holidayDuty(QStringLiteral("ibadah_hariraya_gerejawi_detail"), {"kode", "nimp", "petugas", "urut"});
        for (const Holiday &h : std::as_const(holidays)) {
            // The great feasts fill the church; a national day or a weekday feast less so.
            const bool great = h.title.startsWith(QLatin1String("Hari Natal I"))
                               || h.title == QLatin1String("Paskah") || h.title == QLatin1String("Malam Natal")
                               || h.title == QLatin1String("Jumat Agung");
            for (int s = 0; s < h.times.size(); ++s) {
                const QString code = serviceCode(QStringLiteral("IG"), h.day, counts.holidays++);
                const QString &time = h.times.at(s);
                const Preacher p = preacher(r, staff, false);
                // The feast's turnout split evenly over its services, capped by seats at 40–46% of
                // the Sunday crowd, and at least 30. A crowd of 10000 at 130% over five services
                // wants 2600, under a 4300-seat cap.
                const int wanted = int(sundayCrowd * r.between(great ? 120 : 45, great ? 150 : 80) / 100 / h.times.size());
                const int seats = sundayCrowd * r.between(40, 46) / 100;   // the church is full
                const int present = std::max(30, std::min(wanted, seats));
                // Feasts get 12 to 30 on duty, so slots P1 and P5 for validation usually exist.
                const QList<Named> duty = dutyRoster(r, staff.council, r.between(12, 30));
                const bool validated = validatedBy(r, h.day, today) && duty.size() >= 5;
                holiday.add({code, h.day, time, venue(time, s), reading(r), h.title, p.kind, p.number, p.name, p.church,
                             anyOf(r, staff.adults).name, anyOf(r, staff.adults).name,
                             QStringLiteral("Paduan Suara Sektor %1").arg(r.between(1, 10)), anyOf(r, staff.adults).name,
                             anyOf(r, staff.adults).name, anyOf(r, staff.adults).name,
                             rupiah(r, present * 12, present * 30), rupiah(r, present * 3, present * 8),
                             rupiah(r, present * 2, present * 10), rupiah(r, present * 3, present * 12),
                             rupiah(r, present / 4, present), present, r.pick(kEvaluations),
                             validated ? duty.at(0).number : QString(), validated ? duty.at(4).number : QString(), user});
                for (int i = 0; i < duty.size(); ++i)
                    holidayDuty.add({code, duty.at(i).number, QStringLiteral("P%1").arg(i + 1), i + 1});
            }
        }
        holiday.flush();
        holidayDuty.flush();
        markSeries(QStringLiteral("ibadah_hariraya_gerejawi"), counts.holidays - 1);
        counts.holidayDuty = int(holidayDuty.rows());
    });

    DM().transaction([&] {
        BulkInsert sector(QStringLiteral("ibadah_sektor"),
                          {"kode", "tgl", "jam", "sekpel", "tuan_rumah", "nama_tuan_rumah", "ayat", "tema_kotbah", "sts_pf",
                           "pf", "nama_pf", "liturgos", "pkt", "kolekte", "syukur", "jml_jemaat", "keterangan", "validasi",
                           "username"});
        // Every sector meets in a household two to four evenings a month.
        for (QDate month(start.year(), start.month(), 1); month <= today; month = month.addMonths(1)) {
            QList<QPair<QDate, int>> meetings;
            for (int s = 1; s <= 10; ++s) {
                const int times = r.between(2, 4);
                for (int t = 0; t < times; ++t) {
                    // spread over the month: one in each part of it, never on a Sunday
                    const int from = 1 + t * month.daysInMonth() / times;
                    const int to = (t + 1) * month.daysInMonth() / times;
                    QDate day = month.addDays(r.between(from, to) - 1);
                    // A Sunday moves to the Saturday before it, or to the Monday when it is the
                    // 1st.
                    if (day.dayOfWeek() == 7)
                        day = day.addDays(day.day() > 1 ? -1 : 1);
                    // The first and last months are partial, so days outside the range are
                    // dropped.
                    if (day >= start && day <= today)
                        meetings.append({day, s});
                }
            }
            // Sorted by day, then sector, so the codes follow date order across sectors.
            std::sort(meetings.begin(), meetings.end());
            for (const auto &[day, s] : std::as_const(meetings)) {
                const Named &host = anyOf(r, staff.hosts.at(s - 1));
                const Preacher p = preacher(r, staff, true);
                const int present = r.between(12, 45);
                // Meetings older than a week are always handed over; newer ones in 30% of cases.
                const bool handedOver = day.daysTo(today) > 7 || r.chance(0.3);
                sector.add({serviceCode(QStringLiteral("IS"), day, counts.sectors++), day, QTime(r.chance(0.8) ? 19 : 18, 0),
                            QString::number(s), host.number, host.name, reading(r), r.pick(kThemes), p.kind, p.number,
                            p.name, anyOf(r, staff.council).number, anyOf(r, staff.council).number,
                            rupiah(r, present * 5, present * 15), rupiah(r, 0, present * 10), present, r.pick(kEvaluations),
                            handedOver ? anyOf(r, staff.hosts.at(s - 1)).number : QString(), user});
            }
        }
        sector.flush();
        markSeries(QStringLiteral("ibadah_sektor"), counts.sectors - 1);
    });

    DM().transaction([&] {
        BulkInsert thanksgiving(QStringLiteral("ibadah_syukur"),
                                {"kode", "tgl", "jam", "sekpel", "tuan_rumah", "nij", "nama_tuan_rumah", "ayat",
                                 "judul_ibadah", "sts_pf", "pf", "nama_pf", "liturgos", "pkt", "kolekte", "syukur",
                                 "jml_jemaat", "keterangan", "validasi", "username"});
        // Birthdays and wedding anniversaries make most of them.
        static const int occasionShare[] = {38, 58, 64, 68, 76, 80, 86, 92, 100};   // cumulative, in list order
        static const QStringList occasions = {"Ulang Tahun Kelahiran", "Ulang Tahun Perkawinan", "Syukur Baptis",
                                              "Syukur Sidi", "Masuk Rumah Baru", "Kenaikan Jabatan/Pangkat",
                                              "Pekerjaan Baru", "Kelulusan Pendidikan", "Dan Lain-Lain"};
        // About one a week for every thousand living members, as many as five digits number.
        const double perDay = std::min(std::max(1, staff.living / 1000) / 7.0,
                                       0.9 * kNumbers / std::max<qint64>(1, start.daysTo(today) + 1));
        for (QDate day = start; day <= today; day = day.addDays(1)) {
            int services = 0;
            // Weekends get 1.6 times the daily rate and weekdays 0.75 times. Each whole unit adds
            // one service, and the remainder is a chance: 3.2 gives three, plus a 20% chance of a
            // fourth.
            for (double left = perDay * (day.dayOfWeek() >= 6 ? 1.6 : 0.75); left > 0; left -= 1.0)
                services += r.chance(std::min(1.0, left)) ? 1 : 0;
            for (int i = 0; i < services; ++i) {
                const int s = r.between(1, 10);
                const int roll = r.between(1, 100);
                int o = 0;
                // Finds the first cumulative share at or above the roll. Rolls up to 38 are
                // birthdays, 39 to 58 wedding anniversaries, and the last entry catches 100.
                while (roll > occasionShare[o])
                    ++o;
                // In 3% of cases a pastor hosts. Otherwise a family head of the drawn sector
                // hosts.
                const bool pastorHosts = r.chance(0.03);
                const Named &host = pastorHosts ? anyOf(r, staff.pastors) : anyOf(r, staff.hosts.at(s - 1));
                const Preacher p = preacher(r, staff, true);
                const int present = r.between(15, 90);
                thanksgiving.add({serviceCode(QStringLiteral("IY"), day, counts.thanksgivings++), day,
                                  QTime(r.between(10, 19), r.chance(0.7) ? 0 : 30), QString::number(s),
                                  pastorHosts ? QStringLiteral("Pendeta") : QStringLiteral("Jemaat"), host.number,
                                  host.name, reading(r), occasions.at(o), p.kind, p.number, p.name,
                                  anyOf(r, staff.council).number, anyOf(r, staff.council).number,
                                  rupiah(r, present * 5, present * 20), rupiah(r, 500, 10000), present,
                                  r.pick(kEvaluations),
                                  day.daysTo(today) > 7 || r.chance(0.3) ? anyOf(r, staff.council).member : QString(), user});
            }
        }
        thanksgiving.flush();
        markSeries(QStringLiteral("ibadah_syukur"), counts.thanksgivings - 1);
    });

    DM().transaction([&] {
        BulkInsert pelkat(QStringLiteral("ibadah_pelkat"),
                          {"kode", "tgl", "jam", "pelkat", "validasi", "total_kolekte", "total_syukur", "username"});
        BulkInsert lines(QStringLiteral("ibadah_pelkat_detail"),
                         {"kode", "wilayah", "tempat", "kelas", "sts_tuan_rumah", "tuan_rumah", "nama_tuan_rumah", "ayat",
                          "sts_pf", "pf", "nama_pf", "liturgos", "nama_liturgos", "pkt", "nama_pkt", "kolekte", "syukur",
                          "jml_jemaat", "keterangan"});
        // Every group meets once a week on its own day and hour: the children and the
        // youth after the Sunday service, the adult groups in the evenings.
        struct Group
        {
            QString name;
            int weekday;
            QTime time;
            QStringList classes;
            int lowAttendance, highAttendance;
        };
        // Weekdays use Qt's numbering, so 7 is Sunday and 6 Saturday. Attendance bounds are per
        // class.
        static const QList<Group> groups = {
            {"PA", 7, QTime(9, 0), {"TK", "Kecil A", "Kecil B", "Tanggung", "Pra PT"}, 8, 35},
            {"PT", 7, QTime(11, 0), {"Eka Junior", "Eka Senior", "Dwi"}, 8, 30},
            {"GP", 6, QTime(18, 30), {"GP"}, 15, 50},
            {"PKP", 3, QTime(17, 0), {"PKP"}, 15, 45},
            {"PKB", 5, QTime(19, 0), {"PKB"}, 12, 40},
            {"PKLU", 4, QTime(10, 0), {"PKLU"}, 10, 35}};
        for (QDate day = start; day <= today; day = day.addDays(1)) {
            for (const Group &g : groups) {
                // A 4% chance of a week off also skips the code, so codes stay consecutive.
                if (day.dayOfWeek() != g.weekday || r.chance(0.04))   // now and then a week off
                    continue;
                const QString code = serviceCode(QStringLiteral("IP"), day, counts.pelkatDays++);
                // Together in the church, or apart in the north and the south of the parish.
                const bool together = r.chance(0.4);
                // 40% meet together in one Gabung line per class. Otherwise each class has a line
                // for both regions.
                const QStringList regions = together ? QStringList{"Gabung"} : QStringList{"Utara", "Selatan"};
                double kolekte = 0, syukur = 0;
                for (const QString &region : regions) {
                    for (const QString &kelas : g.classes) {
                        const bool children = g.name == QLatin1String("PA") || g.name == QLatin1String("PT");
                        // Meeting together is always in the church. Apart, the children meet in
                        // the church (Utara) or at the POS (Selatan), and adult groups meet in
                        // homes.
                        const QString place = region == QLatin1String("Gabung") ? QStringLiteral("Gereja")
                                              : children ? (region == QLatin1String("Utara") ? QStringLiteral("Gereja")
                                                                                              : QStringLiteral("POS"))
                                                         : QStringLiteral("Rumah");
                        // Home meetings always have a member host, and other places in 15% of
                        // cases. Otherwise the committee is entered as host.
                        const bool member = place == QLatin1String("Rumah") || r.chance(0.15);
                        const Named &host = anyOf(r, staff.adults);
                        const Named &liturgist = anyOf(r, staff.adults);
                        const Named &pkt = anyOf(r, staff.adults);
                        Preacher p = preacher(r, staff, true);
                        // In children's groups, 70% of lines have a committee teacher as preacher
                        // instead.
                        if (children && r.chance(0.7)) {   // the committee teaches its own classes
                            const Named &teacher = anyOf(r, staff.adults);
                            p = {QStringLiteral("Pengurus"), teacher.number, teacher.name, staff.church};
                        }
                        // A joint meeting counts double attendance, since both regions come.
                        const int present = r.between(g.lowAttendance, g.highAttendance) * (together ? 2 : 1);
                        const double k = rupiah(r, present * 2, present * 8);
                        const double s = r.chance(0.6) ? rupiah(r, 0, present * 5) : 0.0;
                        // The header's totals are the sums over its lines, so they are only
                        // complete after the loops.
                        kolekte += k;
                        syukur += s;
                        lines.add({code, region, place, kelas, member ? QStringLiteral("Anggota") : QStringLiteral("Pengurus"),
                                   member ? host.number : QStringLiteral("Pengurus"),
                                   member ? host.name : QStringLiteral("Pengurus"), reading(r), p.kind, p.number, p.name,
                                   liturgist.number, liturgist.name, pkt.number, pkt.name, k, s, present,
                                   QStringLiteral("Evaluasi Ibadah")});
                    }
                }
                // The header shares the lines' code and is added after them, once the totals are
                // known.
                pelkat.add({code, day, g.time, g.name,
                            day.daysTo(today) > 7 || r.chance(0.3) ? anyOf(r, staff.adults).number : QString(), kolekte,
                            syukur, user});
            }
        }
        pelkat.flush();
        lines.flush();
        markSeries(QStringLiteral("ibadah_pelkat"), counts.pelkatDays - 1);
        counts.pelkatLines = int(lines.rows());
    });
    return counts;
}

DuesCounts Generator::dues()
{
    const QDate today = m_options.today;
    Random r(m_options.seed * 2654435761u + 0xd0e5);
    const QString user = m_options.username;

    // the living members by family
    QList<QStringList> families;
    // Ordered by family, so each family's members are adjacent and one pass groups them by
    // comparing with the previous family number.
    QSqlQuery members = DM().execute(QStringLiteral("SELECT nik, nij FROM detail_kk WHERE sts_hidup = 'Hidup' ORDER BY nik, nij"));
    QString family;
    while (members.next()) {
        if (families.isEmpty() || members.value(0).toString() != family) {
            family = members.value(0).toString();
            families.append(QStringList());
        }
        families.last().append(members.value(1).toString());
    }

    struct Payment
    {
        QDate day;
        int family;
        bool cancelled;
        int amount;
    };
    DuesCounts counts;
    DM().transaction([&] {
        BulkInsert receipts(QStringLiteral("mpag"), {"no_kwitansi", "periode", "tgl_bayar", "total_nominal", "username",
                                                     "keterangan"});
        BulkInsert lines(QStringLiteral("mpag_detail"), {"no_kwitansi", "nij", "nominal"});
        // The current year and the years before it, at least one.
        for (int year = today.year() - std::max(1, m_options.years) + 1; year <= today.year(); ++year) {
            const QString period = QStringLiteral("%1-%2").arg(year).arg(year + 1);
            const QDate first(year, 1, 1);
            const QDate last = std::min(QDate(year, 12, 31), today);
            QList<Payment> payments;
            for (int f = 0; f < families.size(); ++f)
                if (r.chance(0.7))
                    payments.append({r.dateBetween(first, last), f, r.chance(0.01), r.chance(0.85) ? 50000 : 100000});
            // stable_sort keeps family order within a day, so receipt numbers rise with the date.
            std::stable_sort(payments.begin(), payments.end(),
                             [](const Payment &a, const Payment &b) { return a.day < b.day; });
            for (const Payment &p : std::as_const(payments)) {
                // Receipt numbers count from 1000000 across all years and carry the period and the
                // payment day.
                const QString number = QStringLiteral("%1/MPUK-DLV/%2/%3")
                                           .arg(1000000 + counts.receipts++)
                                           .arg(period, p.day.toString(QStringLiteral("ddMMyyyy")));
                const QStringList &nijs = families.at(p.family);
                const int amount = p.cancelled ? 0 : p.amount;
                // The total is the amount per member times the family's living members. A
                // cancelled receipt has 0 throughout and a note.
                receipts.add({number, period, p.day, double(amount) * nijs.size(), user,
                              p.cancelled ? QStringLiteral("Batal: salah input") : QVariant()});
                for (const QString &nij : nijs)
                    lines.add({number, nij, amount});
            }
        }
        receipts.flush();
        lines.flush();
        counts.lines = int(lines.rows());
        // The series is raised to the last receipt number only when there were receipts.
        if (counts.receipts > 0)
            DM().execute(QStringLiteral("INSERT INTO number_series (name, last_value) VALUES ('mpag.no_kwitansi', :v) "
                                        "ON DUPLICATE KEY UPDATE last_value = GREATEST(last_value, :v)"),
                         {{":v", 1000000 + counts.receipts - 1}});
    });
    return counts;
}

void addCouncil(int members, const QByteArray &photo)
{
    // Every council member is also a member of the single family NK-10000, with member numbers
    // from NJ-10000.10000 up.
    BulkInsert people(QStringLiteral("detail_kk"),
                      {QStringLiteral("nik"), QStringLiteral("nij"), QStringLiteral("nama_dpn"), QStringLiteral("nama_gabung"),
                       QStringLiteral("sts_kel"), QStringLiteral("sts_hidup"), QStringLiteral("sex"), QStringLiteral("sekpel")});
    BulkInsert council(QStringLiteral("majelis"),
                       {QStringLiteral("nimp"), QStringLiteral("nij"), QStringLiteral("pnt_dkn"), QStringLiteral("sts_aktif"),
                        QStringLiteral("foto")},
                       200);
    for (int i = 0; i < members; ++i) {
        const QString nij = QStringLiteral("NJ-10000.%1").arg(10000 + i);
        const QString name = QStringLiteral("MAJELIS %1").arg(i + 1);
        people.add({QStringLiteral("NK-10000"), nij, name, name, QStringLiteral("Anak"), QStringLiteral("Hidup"),
                    i % 2 ? QStringLiteral("Pria") : QStringLiteral("Wanita"), QString::number(i % 10 + 1)});
        // Three of every five are elders, the rest deacons. An empty photo stores NULL.
        council.add({QStringLiteral("MJ-%1-1").arg(10000 + i), nij, i % 5 < 3 ? Council::kElder : Council::kDeacon,
                     Council::kActive, photo.isEmpty() ? QVariant() : QVariant(photo)});
    }
    people.flush();
    // Both inserters are flushed here. No number series is raised for these rows.
    council.flush();
}

}
