#include "data/Generator.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/shell/Pelkat.h"

#include <QSqlQuery>
#include <algorithm>

namespace BenchData {

namespace {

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
const QStringList kSkills = {"", "", "", "", "MUSIK", "PADUAN SUARA", "KOMPUTER", "MEMASAK", "OLAHRAGA",
                             "MENJAHIT", "FOTOGRAFI", "BAHASA"};
const QStringList kBloodGroups = {"A", "B", "AB", "O", "O", "B", "A", "O"};
const QStringList kTitles = {"S.E.", "S.T.", "S.Kom.", "S.H.", "S.Pd.", "S.Th."};
const QString kOwnChurch = QStringLiteral("KMRB Dolvessa LOTAWE");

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
constexpr int kNumbers = 90000;
constexpr int kFamiliesPerTransaction = 500;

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

class FamilyMaker
{
public:
    FamilyMaker(Random &random, const QDate &today) : r(random), m_today(today) {}

    QList<Person> make()
    {
        QList<Person> people;
        const QString surname = r.pick(kSurnames);
        const int kind = r.between(1, 100);
        if (kind <= 76) {
            Person head = adult(QStringLiteral("Pria"), surname, r.between(24, 82), QStringLiteral("Kepala Keluarga"));
            Person wife = adult(QStringLiteral("Wanita"), r.pick(kSurnames),
                                std::max(19, age(head) - r.between(-2, 8)), QStringLiteral("Istri"));
            marry(head, wife);
            people << head << wife;
            children(people, wife, surname, r.between(0, 100));
            extras(people, head, surname);
        } else if (kind <= 87) {
            const QString sex = r.chance(0.75) ? QStringLiteral("Wanita") : QStringLiteral("Pria");
            Person head = adult(sex, surname, r.between(32, 88), QStringLiteral("Kepala Keluarga"));
            Person gone = adult(sex == QLatin1String("Pria") ? QStringLiteral("Wanita") : QStringLiteral("Pria"),
                                surname, age(head), QString());
            marry(head, gone);   // widowed or divorced: married once
            people << head;
            children(people, sex == QLatin1String("Wanita") ? head : gone, surname, r.between(0, 70));
        } else if (kind <= 94) {
            const QString sex = r.chance(0.5) ? QStringLiteral("Wanita") : QStringLiteral("Pria");
            Person head = adult(sex, surname, r.between(19, 70), QStringLiteral("Kepala Keluarga"));
            people << head;
            if (r.chance(0.3)) {
                const bool older = r.chance(0.5);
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
        for (Person &p : people) {
            if (age(p) >= 18 && r.chance(0.004))
                p.nikah.clear();   // a gap in the paper register
        }
        return people;
    }

    int age(const Person &p) const { return m_today.year() - p.born.year(); }

private:
    QDate bornAt(int age)
    {
        const int year = m_today.year() - age;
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
            const double married = age < 25 ? 0.05 : age <= 30 ? 0.25 : age <= 40 ? 0.4 : 0.5;
            if (r.chance(married)) {
                c.nikah = QStringLiteral("SUDAH");
                c.married = std::min(m_today, c.born.addYears(r.between(20, std::min(age, 35))));
            }
        }
        return c;
    }

    void marry(Person &a, Person &b)
    {
        const Person &younger = a.born > b.born ? a : b;
        const int atAge = r.between(20, std::clamp(age(younger), 20, 32));
        const QDate when = std::min(m_today, younger.born.addYears(atAge).addDays(r.between(0, 364)));
        a.nikah = b.nikah = QStringLiteral("SUDAH");
        a.married = b.married = when;
    }

    // Children of a mother, born after the marriage and before she is 43.
    void children(QList<Person> &people, const Person &mother, const QString &surname, int roll)
    {
        static const int kShare[] = {5, 15, 38, 65, 83, 94, 100};   // cumulative: 0, 1, ... 6 children
        int count = 0;
        while (count < 6 && roll > kShare[count])
            ++count;
        QDate next = mother.married.isValid() && mother.married != kZeroDate ? mother.married.addDays(r.between(300, 900))
                                                                            : mother.born.addYears(22);
        const QDate last = std::min(m_today, mother.born.addYears(43));
        for (int i = 0; i < count && next <= last; ++i) {
            Person c = child(QStringLiteral("Anak"), surname, m_today.year() - next.year());
            c.born = next;
            people << c;
            next = next.addDays(r.between(500, 1600));
        }
    }

    void extras(QList<Person> &people, const Person &head, const QString &surname)
    {
        if (r.chance(0.06) && age(head) < 65) {
            Person parent = adult(QStringLiteral("Wanita"), surname, std::min(100, age(head) + r.between(22, 35)),
                                  QStringLiteral("Orang Tua"));
            parent.nikah = QStringLiteral("SUDAH");
            parent.married = parent.born.addYears(r.between(20, 28));
            people << parent;
        }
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
    return p.middle.isEmpty() ? p.first + QLatin1Char(' ') + p.last
                              : p.first + QLatin1Char(' ') + p.middle + QLatin1Char(' ') + p.last;
}

QString address(Random &r)
{
    return QStringLiteral("JL. %1 NO. %2").arg(r.pick(kStreets)).arg(r.between(1, 250));
}

QString formOfAddress(const Person &head)
{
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
    const int roll = r.between(1, 100);
    return roll <= 5 ? QStringLiteral("SD") : roll <= 15 ? QStringLiteral("SMP") : roll <= 55 ? QStringLiteral("SMA")
         : roll <= 65 ? QStringLiteral("DIPLOMA") : roll <= 94 ? QStringLiteral("S1") : roll <= 99 ? QStringLiteral("S2")
                                                                                   : QStringLiteral("S3");
}

}

int Random::between(int low, int high)
{
    return high <= low ? low : low + int(m_gen.bounded(quint32(high - low + 1)));
}

bool Random::chance(double probability)
{
    return m_gen.generateDouble() < probability;
}

QDate Random::dateBetween(const QDate &first, const QDate &last)
{
    return last <= first ? first : first.addDays(between(0, int(first.daysTo(last))));
}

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
    m_fullStatement = statement(m_rowsPerStatement);
}

QString BulkInsert::statement(int rows) const
{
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
    if (m_pending.size() >= m_rowsPerStatement)
        flush();
}

void BulkInsert::flush()
{
    if (m_pending.isEmpty())
        return;
    QList<QPair<QString, QVariant>> params;
    params.reserve(m_pending.size() * m_columns.size());
    int p = 0;
    for (const QVariantList &row : std::as_const(m_pending))
        for (const QVariant &v : row)
            params.append({QStringLiteral(":p") + QString::number(p++), v});
    DM().execute(m_pending.size() == m_rowsPerStatement ? m_fullStatement : statement(int(m_pending.size())), params);
    m_total += m_pending.size();
    m_pending.clear();
}

Generator::Generator(const Options &options) : m_options(options), m_random(options.seed)
{
    if (!m_options.today.isValid())
        m_options.today = Clock::today();
}

RegistryCounts Generator::registry()
{
    const QDate today = m_options.today;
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

    while (counts.members < total) {
        if (counts.families >= kNumbers)
            throw DbError(QStringLiteral("More than %1 families: family numbers have five digits").arg(kNumbers));
        DM().transaction([&] {
            for (int f = 0; f < kFamiliesPerTransaction && counts.members < total; ++f) {
                QList<Person> people = maker.make();
                if (people.size() > total - counts.members)
                    people.resize(total - counts.members);
                // Families enter the register in the order of their numbers.
                const qint64 span = start.daysTo(today);
                entered = std::max(entered, start.addDays(span * counts.members / total + r.between(-3, 3)));
                entered = std::min(entered, today);

                const QString familyDigits = QString::number(kFirstNumber + counts.families);
                const QString nik = QStringLiteral("NK-") + familyDigits;
                const QString street = address(r);
                const int sector = r.between(1, 10);
                const QString suku = r.pick(kSuku);
                const bool movedAway = r.chance(0.015);
                const Person &head = people.first();
                families.add({nik, composed(head), formOfAddress(head), street, entered, sector, m_options.username});

                for (int i = 0; i < people.size(); ++i) {
                    Person &p = people[i];
                    const int age = maker.age(p);
                    const bool adult = age >= 17;
                    if (movedAway)
                        p.status = QStringLiteral("Attestasi");
                    else if (r.chance(age >= 75 ? 0.12 : age >= 60 ? 0.04 : 0.003))
                        p.status = QStringLiteral("Meninggal");
                    else if (r.chance(0.006))
                        p.status = QStringLiteral("Unknown");
                    else if (r.chance(0.003))
                        p.status = QStringLiteral("Data Baru");
                    const bool dead = p.status == QLatin1String("Meninggal");

                    const QString nij = QStringLiteral("NJ-%1.%2").arg(familyDigits).arg(kFirstNumber + i);
                    const QDate input = p.born > entered ? std::min(today, p.born.addDays(r.between(7, 60))) : entered;
                    // a sacrament whose date would lie ahead has not happened yet
                    QDate baptism = p.born.addDays(r.between(30, 700));
                    const bool baptised = baptism <= today && r.chance(0.96);
                    if (!baptised)
                        baptism = kZeroDate;
                    QDate confirmation = p.born.addYears(16).addDays(r.between(0, 900));
                    const bool confirmed = confirmation <= today && r.chance(0.88);
                    if (!confirmed)
                        confirmation = kZeroDate;
                    const bool married = p.nikah == QLatin1String("SUDAH");
                    const QString schooling = education(r, age);
                    const bool graduate = schooling.startsWith(QLatin1Char('S')) && schooling.size() == 2;
                    const QString group = Pelkat::groupFor(age, p.nikah, p.sex);
                    QString job;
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
            families.flush();
            members.flush();
            registrations.flush();
        });
    }
    return counts;
}

}

namespace BenchData {

namespace {

// A record code of the service tables: prefix + DDMMYYYY + "-" + five-digit sequence.
QString serviceCode(const QString &prefix, const QDate &day, int sequence)
{
    return prefix + day.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('-') + QString::number(10000 + sequence);
}

// Offerings in whole thousands of rupiah.
double rupiah(Random &r, int lowThousands, int highThousands)
{
    return 1000.0 * r.between(lowThousands, highThousands);
}

}

int Generator::services()
{
    const QDate today = m_options.today;
    const QDate start = today.addYears(-std::max(1, m_options.years));
    Random &r = m_random;
    const QString user = m_options.username;

    BulkInsert sunday(QStringLiteral("ibadah_minggu"),
                      {"kode", "tgl", "kantong_rutin", "kantong_pembangunan", "persepuluhan", "syukur", "sbu",
                       "jml_jemaat", "username"});
    BulkInsert sector(QStringLiteral("ibadah_sektor"),
                      {"kode", "tgl", "sekpel", "kolekte", "syukur", "jml_jemaat", "username"});
    BulkInsert pelkat(QStringLiteral("ibadah_pelkat"), {"kode", "tgl", "pelkat", "total_kolekte", "total_syukur", "username"});
    BulkInsert thanksgiving(QStringLiteral("ibadah_syukur"),
                            {"kode", "tgl", "sekpel", "kolekte", "syukur", "jml_jemaat", "username"});
    BulkInsert holiday(QStringLiteral("ibadah_hariraya_gerejawi"),
                       {"kode", "tgl", "kantong_rutin", "kantong_pembangunan", "persepuluhan", "syukur", "sbu", "username"});
    static const QStringList groups = {"PA", "PT", "GP", "PKP", "PKB", "PKLU"};
    int sundays = 0, sectors = 0, meetings = 0, thanks = 0, holidays = 0;

    DM().transaction([&] {
        for (QDate day = start; day <= today; day = day.addDays(1)) {
            const int weekday = day.dayOfWeek();
            if (weekday == 7) {
                for (int service = 0; service < 3; ++service)
                    sunday.add({serviceCode("IM-", day, sundays++), day, rupiah(r, 2000, 9000), rupiah(r, 500, 3000),
                                rupiah(r, 0, 4000), rupiah(r, 200, 2000), rupiah(r, 50, 500), r.between(150, 900), user});
            }
            if (weekday == 3) {
                for (int s = 1; s <= 10; ++s)
                    sector.add({serviceCode("IS-", day, sectors++), day, QString::number(s), rupiah(r, 200, 1500),
                                rupiah(r, 0, 800), r.between(15, 80), user});
            }
            if (weekday == 5) {
                for (const QString &group : groups)
                    pelkat.add({serviceCode("IP-", day, meetings++), day, group, rupiah(r, 100, 1200),
                                rupiah(r, 0, 600), user});
            }
            if (weekday != 7 && r.chance(0.45))
                thanksgiving.add({serviceCode("IY-", day, thanks++), day, QString::number(r.between(1, 10)),
                                  rupiah(r, 300, 2500), rupiah(r, 500, 5000), r.between(20, 120), user});
            if ((day.month() == 12 && (day.day() == 24 || day.day() == 25)) || (day.month() == 4 && day.day() == 10)
                || (day.month() == 5 && day.day() == 30) || (day.month() == 1 && day.day() == 1))
                holiday.add({serviceCode("IG-", day, holidays++), day, rupiah(r, 5000, 20000), rupiah(r, 1000, 5000),
                             rupiah(r, 0, 5000), rupiah(r, 1000, 8000), rupiah(r, 100, 900), user});
        }
        for (BulkInsert *table : {&sunday, &sector, &pelkat, &thanksgiving, &holiday})
            table->flush();
    });
    return sundays + sectors + meetings + thanks + holidays;
}

}
