/*
 * Serves the church register's families and members. It provides the fixed value lists for coded
 * columns, builds composed names and forms of address, and issues family, registration and member
 * numbers from NumberSeries. It also reads a Member from a result row, and saves or deletes
 * families and members inside DataModule transactions, each write noted through History::Change.
 * Writers that can change member counts take MemberCounts::lockForWrite first. saveMember also
 * takes a per-family lock before its head check, so the check and the write it guards see the same
 * rows.
 */
#include "core/registry/Register.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/NumberSeries.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/history/History.h"
#include "core/registry/MemberCounts.h"

#include <QRegularExpression>

namespace Register {

// Each list below is built once, on its first call, as a function-local static and returned by
// reference, so every caller shares that one object for the life of the program.
const QStringList &familyRoles()
{
    static const QStringList v{"Kepala Keluarga", "Suami", "Istri",     "Anak",      "Cucu",
                               "Kakak",           "Adik",  "Orang Tua", "Keponakan", "Lainnya"};
    return v;
}
const QStringList &statuses()
{
    static const QStringList v{"Hidup", "Meninggal", "Attestasi", "Unknown", "Data Baru"};
    return v;
}
const QStringList &sexes()
{
    static const QStringList v{"Pria", "Wanita"};
    return v;
}
const QStringList &yesNo()
{
    static const QStringList v{kYes, kNo};
    return v;
}
const QStringList &pelkatGroups()
{
    static const QStringList v{"PA", "PT", "GP", "PKP", "PKB", "PKLU"};
    return v;
}
const QStringList &bloodGroups()
{
    static const QStringList v{"A", "B", "AB", "O"};
    return v;
}
const QStringList &educationLevels()
{
    static const QStringList v{"SD", "SMP", "SMA", "DIPLOMA", "S1", "S2", "S3", "NON"};
    return v;
}
const QStringList &idCards()
{
    static const QStringList v{"KTP", "SIM", "PASSPORT"};
    return v;
}
const QStringList &nationalities()
{
    static const QStringList v{"WNI", "WNA"};
    return v;
}
const QStringList &titles()
{
    static const QStringList v{"BPK", "IBU", "SDR", "SDRi"};
    return v;
}
const QStringList &sectors()
{
    static const QStringList v{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    return v;
}

// The comparison is exact and case-sensitive. "Utara" gives sectors 1 to 5 and "Selatan" gives 6
// to 10. Any other text, including an empty or differently cased region, gives all ten sectors.
SectorRange regionSectors(const QString &region)
{
    if (region == QLatin1String("Utara"))
        return {1, 5};
    if (region == QLatin1String("Selatan"))
        return {6, 10};
    return {1, 10};
}

// Empty parts are skipped, so no double blank appears. For example, " Maria ", "" and "de  Silva"
// give "Maria de Silva".
QString composedName(const QString &first, const QString &middle, const QString &last)
{
    // Blanks typed around or inside a part would make names that look alike search and
    // sort apart.
    QStringList parts;
    for (const QString &part : {first, middle, last}) {
        const QString p = part.simplified();
        if (!p.isEmpty())
            parts << p;
    }
    return parts.join(QLatin1Char(' '));
}

// Only exactly "Wanita" counts as female, and only exactly kYes counts as married. So a married
// woman is "IBU", an unmarried one "SDRi", and any other sex value, empty included, gives "BPK" or
// "SDR".
QString formOfAddress(const QString &sex, const QString &married)
{
    const bool isMarried = married == kYes;
    if (sex == QLatin1String("Wanita"))
        return isMarried ? QStringLiteral("IBU") : QStringLiteral("SDRi");
    return isMarried ? QStringLiteral("BPK") : QStringLiteral("SDR");
}

namespace {

// Family numbers are also kept by the registrations of deleted families, and by members
// whose family row is gone.
const NumberSeries kFamilies{QStringLiteral("header_kk.nik"),
                             {{QStringLiteral("header_kk"), QStringLiteral("nik")},
                              {QStringLiteral("registrasi"), QStringLiteral("nik")},
                              {QStringLiteral("detail_kk"), QStringLiteral("nik")}},
                             QStringLiteral("NK-%"), QStringLiteral("^NK-([0-9]{5})$"), 5, 10000,
                             QStringLiteral("NIK")};

// The captured group is only the five digits. The eight digits after them, which
// nextRegistrationNumber fills with a date, play no part in the number the series counts.
const NumberSeries kRegistrations{QStringLiteral("registrasi.no_reg"),
                                  {{QStringLiteral("registrasi"), QStringLiteral("no_reg")}},
                                  QStringLiteral("REG-%"), QStringLiteral("^REG-([0-9]{5})-[0-9]{8}$"), 5, 10000,
                                  QStringLiteral("No.Registrasi")};

// The five digits of a family number, empty when the number does not fit NK-xxxxx.
QString familyDigits(const QString &nik)
{
    // Built once and reused on every call. "NK-00042" gives "00042", while "NK-42" or "nk-00042"
    // give an empty string.
    static const QRegularExpression rx(QStringLiteral("^NK-([0-9]{5})$"));
    const auto m = rx.match(nik);
    return m.hasMatch() ? m.captured(1) : QString();
}

}

QString nextFamilyNumber(DataModule &dm)
{
    return QStringLiteral("NK-") + kFamilies.format(kFamilies.next(dm));
}

QString nextRegistrationNumber(DataModule &dm, const QDate &date)
{
    // The suffix comes from Dates::ddmmyyyy. The pattern in kRegistrations expects that suffix to
    // be exactly eight digits.
    return QStringLiteral("REG-") + kRegistrations.format(kRegistrations.next(dm)) + QLatin1Char('-')
           + Dates::ddmmyyyy(date);
}

// A member number carries its family's five digits. Family NK-00042 gives a series named
// "detail_kk.nij.00042" and numbers "NJ-00042." plus five digits. Each family therefore counts on
// its own, and the "like" pattern only looks at that family's numbers. A family number outside the
// NK-xxxxx form throws before any number is taken.
QString nextMemberNumber(DataModule &dm, const QString &nik)
{
    const QString digits = familyDigits(nik);
    if (digits.isEmpty())
        throw DbError(QStringLiteral("Maaf...NIK \"%1\" tidak berbentuk NK-xxxxx, NIJ tidak dapat dibuat!").arg(nik));
    // Per family; a deleted member's number stays taken through its registration.
    const NumberSeries members{QStringLiteral("detail_kk.nij.") + digits,
                               {{QStringLiteral("detail_kk"), QStringLiteral("nij")},
                                {QStringLiteral("registrasi"), QStringLiteral("nij")}},
                               QStringLiteral("NJ-%1.%").arg(digits),
                               QStringLiteral("^NJ-%1\\.([0-9]{5})$").arg(digits), 5, 10000, QStringLiteral("NIJ")};
    return QStringLiteral("NJ-%1.").arg(digits) + members.format(members.next(dm));
}

// An empty number or kAuto means no record exists yet. saveFamily and saveMember then create one
// with a freshly issued number.
bool isNew(const QString &number)
{
    return number.isEmpty() || number == kAuto;
}

namespace {

QVariant photoValue(const QByteArray &photo)
{
    // An empty photo is bound as a null value typed QByteArray, so the column is written as NULL
    // rather than as zero bytes.
    return photo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(photo);
}

// The sector is a number column: no sector is NULL, not ''.
QVariant sectorValue(const QString &sector)
{
    // A non-empty sector is bound as the text it was given.
    return sector.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(sector);
}

}

QString Member::composedName() const
{
    return Register::composedName(firstName, middleName, lastName);
}

// memberFromRow reads each listed column into its field through the member pointer. nik, nij, the
// dates and the photo are read separately. The insert and update statements name their columns in
// bindMember and the statements, not from this list.
const QList<TextColumn> &memberTexts()
{
    static const QList<TextColumn> v{
        {"nama_dpn", &Member::firstName},      {"nama_tengah", &Member::middleName},
        {"nama_blkg", &Member::lastName},      {"tmpt_lahir", &Member::birthPlace},
        {"alamat", &Member::address},          {"no_hp", &Member::phone},
        {"suku", &Member::tribe},              {"id_card", &Member::idCard},
        {"no_id_card", &Member::idCardNumber}, {"sts_kel", &Member::role},
        {"sex", &Member::sex},                 {"sekpel", &Member::sector},
        {"pelkat", &Member::pelkat},           {"baptis", &Member::baptised},
        {"tmpt_baptis", &Member::baptismPlace}, {"sidi", &Member::confirmed},
        {"tmpt_sidi", &Member::confirmationPlace}, {"nikah", &Member::married},
        {"tmpt_nikah", &Member::marriagePlace}, {"gol_darah", &Member::bloodGroup},
        {"pend_akhir", &Member::education},    {"jurusan", &Member::major},
        {"gelar", &Member::degree},            {"pekerjaan", &Member::occupation},
        {"email", &Member::email},             {"bhs_asing_1", &Member::language},
        {"skill", &Member::skill},             {"sts_hidup", &Member::status},
        {"tmpt_meninggal", &Member::deathPlace}, {"suku_bangsa", &Member::nationality}};
    return v;
}

const QList<DateColumn> &memberDates()
{
    static const QList<DateColumn> v{{"tgl_lahir", &Member::birthDate},     {"tgl_input", &Member::entered},
                                     {"tgl_baptis", &Member::baptismDate},  {"tgl_sidi", &Member::confirmationDate},
                                     {"tgl_nikah", &Member::marriageDate},  {"tgl_meninggal", &Member::deathDate}};
    return v;
}

// The row must be positioned on a member's record. Each text column goes to its field via
// memberTexts and each date column via memberDates.
Member memberFromRow(const Query &row)
{
    Member m;
    m.nik = row.str(QStringLiteral("nik"));
    m.nij = row.str(QStringLiteral("nij"));
    for (const TextColumn &c : memberTexts())
        m.*c.field = row.str(QString::fromLatin1(c.column));
    for (const DateColumn &c : memberDates())
        m.*c.field = row.date(QString::fromLatin1(c.column));
    m.photo = row.bytes(QStringLiteral("foto"));
    return m;
}

// Only the existence of a header_kk row with this number is checked; the row's content is not
// read.
bool familyExists(DataModule &dm, const QString &nik)
{
    Query q(dm);
    q.add(QStringLiteral("select nik from header_kk")).add(QStringLiteral("where nik=:ni"));
    q.bind(QStringLiteral("ni"), nik);
    q.open();
    return !q.isEmpty();
}

// A name of only blanks is refused before any transaction starts. A family whose number is new, or
// not found in header_kk, is inserted under a freshly issued number. For example, a typed
// "NK-00099" that is not on file is replaced, so callers must use saved.nik.
SavedFamily saveFamily(DataModule &dm, const Family &family)
{
    if (family.name.trimmed().isEmpty())
        throw Refusal(QStringLiteral("Maaf...Data Nama Kepala Keluarga belum dimasukkan"));
    SavedFamily saved;
    dm.transaction([&] {
        // The History::Change is opened before the write and completed with done() after it,
        // inside the same transaction.
        History::Change change(dm);
        saved.created = isNew(family.nik) || !familyExists(dm, family.nik);
        saved.nik = saved.created ? nextFamilyNumber(dm) : family.nik;
        Query q(dm);
        if (saved.created) {
            q.add(QStringLiteral("insert into header_kk(nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,foto,"
                                 "username)values(:ni,:nk,:bis,:al,:tid,:se,:fo,:un)"));
        } else {
            q.add(QStringLiteral("update header_kk set nama_kk=:nk,bpk_ibu_sdr=:bis,alamat=:al,tgl_input_daftar=:tid,"
                                 "sekpel=:se,foto=:fo,username=:un"));
            q.add(QStringLiteral("where nik=:ni"));
        }
        q.bind(QStringLiteral("ni"), saved.nik);
        q.bind(QStringLiteral("nk"), family.name);
        q.bind(QStringLiteral("bis"), family.title);
        q.bind(QStringLiteral("al"), family.address);
        q.bind(QStringLiteral("tid"), family.registered);
        q.bind(QStringLiteral("se"), sectorValue(family.sector));
        q.bind(QStringLiteral("fo"), photoValue(family.photo));
        q.bind(QStringLiteral("un"), Session::userName());
        q.exec();
        change.done(QStringLiteral("header_kk"), saved.nik, saved.created ? History::Action::Added : History::Action::Changed);
    });
    return saved;
}

// The counts lock comes first, as for every writer that deletes members. The members' numbers are
// read before the rows are deleted, so each one can still be recorded as deleted afterwards.
void deleteFamily(DataModule &dm, const QString &nik)
{
    dm.transaction([&] {
        MemberCounts::lockForWrite(dm);
        History::Change change(dm);
        Query members(dm);
        members.add(QStringLiteral("select nij from detail_kk where nik=:ni"));
        members.bind(QStringLiteral("ni"), nik);
        members.open();
        Query q(dm);
        q.add(QStringLiteral("delete from header_kk where nik=:ni"));
        q.bind(QStringLiteral("ni"), nik);
        q.exec();
        q.clear();
        q.add(QStringLiteral("delete from detail_kk where nik=:ni"));
        q.bind(QStringLiteral("ni"), nik);
        q.exec();
        change.done(QStringLiteral("header_kk"), nik, History::Action::Deleted);
        // The member rows opened before the deletes are still held in `members`. Each gets its own
        // Deleted record after the family's record.
        for (int r = 0; r < members.recordCount(); ++r)
            change.done(QStringLiteral("detail_kk"), members.cell(r, 0).toString(), History::Action::Deleted);
    });
}

namespace {

// Coded values as the statements compare them (case aside): a stored "HIDUP" is living to
// the pickers and to the head check, so it is living here too.
bool isCode(const QString &value, const QString &code)
{
    // For example, "hidup" matches the alive code. Empty matches only an empty code.
    return value.compare(code, Qt::CaseInsensitive) == 0;
}

bool isLivingHead(const Member &m)
{
    return isCode(m.role, kHead) && isCode(m.status, kAlive);
}

// Only a living head can clash with the family's living head: a deceased or departed
// former head is recorded beside it. Any other living head counts, not only the first
// found, so a family left with two by older data gets no third.
bool headIsTaken(DataModule &dm, const Member &m)
{
    // A member that is not a living head, for example a head whose status is deceased, never
    // clashes, and no query is run.
    if (!isLivingHead(m))
        return false;
    Query q(dm);
    q.add(QStringLiteral("select nij from detail_kk"));
    q.add(QStringLiteral("where nik=:ni and sts_kel=:sk"));
    // Excluding the saved member's own number lets a living head be saved again without clashing
    // with itself. For a new member, whose number is empty or kAuto, no stored row has that
    // number, so every living head of the family counts.
    q.add(QStringLiteral("and sts_hidup=:sh and nij<>:nj"));
    q.bind(QStringLiteral("ni"), m.nik);
    q.bind(QStringLiteral("sk"), kHead);
    q.bind(QStringLiteral("sh"), kAlive);
    q.bind(QStringLiteral("nj"), m.nij);
    q.open();
    return !q.isEmpty();
}

// The zero date (and no date at all, as imported rows may have) is a date nobody knows:
// nothing is compared with it, so such a row can still be saved.
bool known(const QDate &date)
{
    // Both an invalid date and kZeroDate count as unknown.
    return date.isValid() && date != kZeroDate;
}

// What no save may store. Each date that applies must not lie before the birth; the
// dates that do not apply are stored as the zero date whatever they show.
void checkMember(const Member &m)
{
    // A first name of blanks is refused. With an unknown birth date every date check is skipped.
    if (m.firstName.trimmed().isEmpty())
        throw Refusal(QStringLiteral("Maaf...Data Nama Depan belum dimasukkan"));
    if (!known(m.birthDate))
        return;
    if (m.birthDate > Clock::today())
        throw Refusal(QStringLiteral("Maaf...Tgl.Lahir tidak boleh melewati tanggal hari ini"));
    const auto notBeforeBirth = [&](bool applies, const QDate &date, const QString &what) {
        if (applies && known(date) && date < m.birthDate)
            throw Refusal(QStringLiteral("Maaf...Tanggal %1 tidak boleh sebelum Tgl.Lahir").arg(what));
    };
    // The checks run in this order, so only the first failing date is reported. For example, birth
    // 2000-05-01 with baptised kYes and baptism 1999-12-25 is refused with "Baptis". With baptised
    // not kYes the baptism date is ignored here, and bindMember stores the zero date. The flags
    // are compared exactly, not through isCode.
    notBeforeBirth(m.status == kDeceased, m.deathDate, QStringLiteral("Meninggal"));
    notBeforeBirth(m.baptised == kYes, m.baptismDate, QStringLiteral("Baptis"));
    notBeforeBirth(m.confirmed == kYes, m.confirmationDate, QStringLiteral("Sidi"));
    notBeforeBirth(m.married == kYes, m.marriageDate, QStringLiteral("Nikah"));
}

// Only whether a row with this number exists matters; sts_kel is selected but not used.
bool memberExists(DataModule &dm, const QString &nij)
{
    Query q(dm);
    q.add(QStringLiteral("select nij,sts_kel from detail_kk")).add(QStringLiteral("where nij=:ni"));
    q.bind(QStringLiteral("ni"), nij);
    q.open();
    return !q.isEmpty();
}

// Every parameter of the member insert and update but :nik and :ni.
void bindMember(Query &q, const Member &m)
{
    // A date whose flag or status does not apply is stored as kZeroDate whatever it holds. For
    // example, a death date on a living member is written as the zero date.
    const auto zeroUnless = [](bool applies, const QDate &date) { return applies ? date : kZeroDate; };
    q.bind(QStringLiteral("nd"), m.firstName);
    q.bind(QStringLiteral("nt"), m.middleName);
    q.bind(QStringLiteral("nb"), m.lastName);
    // nama_gabung is always rebuilt from the three parts at save time, so the stored composed name
    // follows composedName's blank handling.
    q.bind(QStringLiteral("ng"), m.composedName());
    q.bind(QStringLiteral("tl"), m.birthPlace);
    q.bind(QStringLiteral("tgl"), m.birthDate);
    q.bind(QStringLiteral("al"), m.address);
    q.bind(QStringLiteral("nh"), m.phone);
    q.bind(QStringLiteral("su"), m.tribe);
    q.bind(QStringLiteral("ti"), m.entered);
    q.bind(QStringLiteral("ic"), m.idCard);
    q.bind(QStringLiteral("nic"), m.idCardNumber);
    q.bind(QStringLiteral("sk"), m.role);
    q.bind(QStringLiteral("sx"), m.sex);
    q.bind(QStringLiteral("se"), sectorValue(m.sector));
    q.bind(QStringLiteral("pe"), m.pelkat);
    q.bind(QStringLiteral("ba"), m.baptised);
    q.bind(QStringLiteral("tb"), m.baptismPlace);
    q.bind(QStringLiteral("tglb"), zeroUnless(m.baptised == kYes, m.baptismDate));
    q.bind(QStringLiteral("si"), m.confirmed);
    q.bind(QStringLiteral("ts"), m.confirmationPlace);
    q.bind(QStringLiteral("tgls"), zeroUnless(m.confirmed == kYes, m.confirmationDate));
    q.bind(QStringLiteral("nk"), m.married);
    q.bind(QStringLiteral("tn"), m.marriagePlace);
    q.bind(QStringLiteral("tgln"), zeroUnless(m.married == kYes, m.marriageDate));
    q.bind(QStringLiteral("gd"), m.bloodGroup);
    q.bind(QStringLiteral("pa"), m.education);
    q.bind(QStringLiteral("ju"), m.major);
    q.bind(QStringLiteral("ge"), m.degree);
    q.bind(QStringLiteral("pk"), m.occupation);
    q.bind(QStringLiteral("em"), m.email);
    q.bind(QStringLiteral("ba1"), m.language);
    q.bind(QStringLiteral("ski"), m.skill);
    q.bind(QStringLiteral("sh"), m.status);
    q.bind(QStringLiteral("tm"), m.deathPlace);
    q.bind(QStringLiteral("tglm"), zeroUnless(m.status == kDeceased, m.deathDate));
    q.bind(QStringLiteral("fo"), photoValue(m.photo));
    q.bind(QStringLiteral("sb"), m.nationality);
    q.bind(QStringLiteral("un"), Session::userName());
}

// Runs inside saveMember's transaction. With no registration date given, today's date from Clock
// is used, both in the registration number's suffix and in tgl_reg. The returned record carries
// the new registration number and member number.
SavedMember createMember(DataModule &dm, const Member &m)
{
    SavedMember saved;
    saved.created = true;
    const QDate registered = m.registered.isValid() ? m.registered : Clock::today();
    // Registration first, then the member: every creator takes the locks in this order.
    saved.noReg = nextRegistrationNumber(dm, registered);
    saved.nij = nextMemberNumber(dm, m.nik);

    Query reg(dm);
    reg.add(QStringLiteral("insert into registrasi(no_reg,tgl_reg,nik,nij)values(:nr,:tr,:ni,:nj)"));
    reg.bind(QStringLiteral("nr"), saved.noReg);
    reg.bind(QStringLiteral("tr"), registered);
    reg.bind(QStringLiteral("ni"), m.nik);
    reg.bind(QStringLiteral("nj"), saved.nij);
    reg.exec();

    // The member row is inserted under the new number, never the one passed in m.nij. An unknown
    // nij given by the caller is therefore replaced.
    Query q(dm);
    q.add(QStringLiteral(
        "insert into detail_kk(nik,nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,tmpt_lahir,tgl_lahir,alamat,"
        "no_hp,suku,tgl_input,id_card,no_id_card,sts_kel,sex,sekpel,pelkat,baptis,tmpt_baptis,tgl_baptis,sidi,"
        "tmpt_sidi,tgl_sidi,nikah,tmpt_nikah,tgl_nikah,gol_darah,pend_akhir,jurusan,gelar,pekerjaan,email,"
        "bhs_asing_1,skill,sts_hidup,tmpt_meninggal,tgl_meninggal,foto,suku_bangsa,username)values(:nik,:ni,:nd,"
        ":nt,:nb,:ng,:tl,:tgl,:al,:nh,:su,:ti,:ic,:nic,:sk,:sx,:se,:pe,:ba,:tb,:tglb,:si,:ts,:tgls,:nk,:tn,:tgln,"
        ":gd,:pa,:ju,:ge,:pk,:em,:ba1,:ski,:sh,:tm,:tglm,:fo,:sb,:un)"));
    bindMember(q, m);
    q.bind(QStringLiteral("nik"), m.nik);
    q.bind(QStringLiteral("ni"), saved.nij);
    q.exec();
    return saved;
}

// nik is not in the set list, so this path never moves a member to another family. The result has
// an empty registration number and created false.
SavedMember changeMember(DataModule &dm, const Member &m)
{
    Query q(dm);
    q.add(QStringLiteral(
        "update detail_kk set nama_dpn=:nd,nama_tengah=:nt,nama_blkg=:nb,nama_gabung=:ng,tmpt_lahir=:tl,"
        "tgl_lahir=:tgl,alamat=:al,no_hp=:nh,suku=:su,tgl_input=:ti,id_card=:ic,no_id_card=:nic,sts_kel=:sk,"
        "sex=:sx,sekpel=:se,pelkat=:pe,baptis=:ba,tmpt_baptis=:tb,tgl_baptis=:tglb,sidi=:si,tmpt_sidi=:ts,"
        "tgl_sidi=:tgls,nikah=:nk,tmpt_nikah=:tn,tgl_nikah=:tgln,gol_darah=:gd,pend_akhir=:pa,jurusan=:ju,"
        "gelar=:ge,pekerjaan=:pk,email=:em,bhs_asing_1=:ba1,skill=:ski,sts_hidup=:sh,tmpt_meninggal=:tm,"
        "tgl_meninggal=:tglm,foto=:fo,suku_bangsa=:sb,username=:un"));
    q.add(QStringLiteral("where nij=:ni"));
    bindMember(q, m);
    q.bind(QStringLiteral("ni"), m.nij);
    q.exec();

    // The family follows its living head's record: recording that a former head died or
    // left does not rename the family after that person.
    if (isLivingHead(m)) {
        Query family(dm);
        family.add(QStringLiteral("update header_kk set nama_kk=:nk,bpk_ibu_sdr=:bis,username=:un"));
        family.add(QStringLiteral("where nik=:ni"));
        family.bind(QStringLiteral("nk"), m.composedName());
        // The head's sex and married flag give the family's title. For example, "Wanita" with kYes
        // gives "IBU".
        family.bind(QStringLiteral("bis"), formOfAddress(m.sex, m.married));
        family.bind(QStringLiteral("un"), Session::userName());
        family.bind(QStringLiteral("ni"), m.nik);
        family.exec();
    }
    return {m.nij, {}, false};
}

}

// checkMember runs before the transaction, so its refusals need no database work. Inside, the
// order is: counts lock, the family's head lock (named after nik, so only saves to the same family
// wait on it), the head check, then the write.
SavedMember saveMember(DataModule &dm, const Member &member)
{
    checkMember(member);
    SavedMember saved;
    // The head check and the write go together under the family's lock, so two workstations
    // saving at once cannot both give the family a living head.
    dm.transaction([&] {
        MemberCounts::lockForWrite(dm);
        dm.lock(QStringLiteral("detail_kk.head.") + member.nik);
        if (headIsTaken(dm, member))
            throw Refusal(QStringLiteral("Maaf...Status Keluarga sebagai \"Kepala Keluarga\" yang masih Hidup sudah "
                                         "ada. Silahkan diganti terlebih dahulu"));
        History::Change change(dm);
        // A number that is new or not found in detail_kk leads to createMember, which issues a
        // fresh number; saved.nij then differs from member.nij.
        saved = isNew(member.nij) || !memberExists(dm, member.nij) ? createMember(dm, member) : changeMember(dm, member);
        change.done(QStringLiteral("detail_kk"), saved.nij, saved.created ? History::Action::Added : History::Action::Changed);
        // Only changeMember renames the family, so a header_kk change is noted only for an update
        // of a living head. Creating a living head writes no header change.
        if (!saved.created && isLivingHead(member))
            change.done(QStringLiteral("header_kk"), member.nik, History::Action::Changed);   // renamed after its head
    });
    return saved;
}

// Takes the counts lock first, like the other member writers. The delete and its history record
// are then left to History::deleteNoted, given the table, key column and number.
void deleteMember(DataModule &dm, const QString &nij)
{
    dm.transaction([&] {
        MemberCounts::lockForWrite(dm);
        History::deleteNoted(dm, QStringLiteral("detail_kk"), QStringLiteral("nij"), nij);
    });
}

}
