#include "core/registry/Register.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/NumberSeries.h"

#include <QRegularExpression>

namespace Register {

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

QString composedName(const QString &first, const QString &middle, const QString &last)
{
    if (!middle.isEmpty())
        return first + QLatin1Char(' ') + middle + QLatin1Char(' ') + last;
    return first + QLatin1Char(' ') + last;
}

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

const NumberSeries kRegistrations{QStringLiteral("registrasi.no_reg"),
                                  {{QStringLiteral("registrasi"), QStringLiteral("no_reg")}},
                                  QStringLiteral("REG-%"), QStringLiteral("^REG-([0-9]{5})-[0-9]{8}$"), 5, 10000,
                                  QStringLiteral("No.Registrasi")};

// The five digits of a family number, empty when the number does not fit NK-xxxxx.
QString familyDigits(const QString &nik)
{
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
    return QStringLiteral("REG-") + kRegistrations.format(kRegistrations.next(dm)) + QLatin1Char('-')
           + Dates::ddmmyyyy(date);
}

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

NewMember createMember(DataModule &dm, const QString &nik, const QDate &registered, const Values &member)
{
    NewMember created;
    dm.transaction([&] {
        // Registration first, then the member: every creator takes the locks in this order.
        created.noReg = nextRegistrationNumber(dm, registered);
        created.nij = nextMemberNumber(dm, nik);

        auto &reg = dm.Q5;
        reg.clear();
        reg.add(QStringLiteral("insert into registrasi(no_reg,tgl_reg,nik,nij)values(:nr,:tr,:ni,:nj)"));
        reg.bind(QStringLiteral("nr"), created.noReg);
        reg.bind(QStringLiteral("tr"), registered);
        reg.bind(QStringLiteral("ni"), nik);
        reg.bind(QStringLiteral("nj"), created.nij);
        reg.exec();

        auto &q = dm.Q4;
        q.clear();
        q.add(QStringLiteral(
            "insert into detail_kk(nik,nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,tmpt_lahir,tgl_lahir,alamat,"
            "no_hp,suku,tgl_input,id_card,no_id_card,sts_kel,sex,sekpel,pelkat,baptis,tmpt_baptis,tgl_baptis,sidi,"
            "tmpt_sidi,tgl_sidi,nikah,tmpt_nikah,tgl_nikah,gol_darah,pend_akhir,jurusan,gelar,pekerjaan,email,"
            "bhs_asing_1,skill,sts_hidup,tmpt_meninggal,tgl_meninggal,foto,suku_bangsa,username)values(:nik,:ni,:nd,"
            ":nt,:nb,:ng,:tl,:tgl,:al,:nh,:su,:ti,:ic,:nic,:sk,:sx,:se,:pe,:ba,:tb,:tglb,:si,:ts,:tgls,:nk,:tn,:tgln,"
            ":gd,:pa,:ju,:ge,:pk,:em,:ba1,:ski,:sh,:tm,:tglm,:fo,:sb,:un)"));
        q.bind(QStringLiteral("nik"), nik);
        q.bind(QStringLiteral("ni"), created.nij);
        for (const auto &[name, value] : member)
            q.bind(name, value);
        q.exec();
    });
    return created;
}

}
