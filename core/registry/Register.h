#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataModule;
class Query;

// Families, members and registrations: the value sets of the coded columns, the
// composed name, the head's form of address and the three number series.
namespace Register {

// Coded columns store these texts; the lists offer them in this order.
const QStringList &familyRoles();     // sts_kel
const QStringList &statuses();        // sts_hidup
const QStringList &sexes();           // sex
const QStringList &yesNo();           // baptis, sidi, nikah
const QStringList &pelkatGroups();    // pelkat
const QStringList &bloodGroups();     // gol_darah
const QStringList &educationLevels(); // pend_akhir
const QStringList &idCards();         // id_card
const QStringList &nationalities();   // suku_bangsa
const QStringList &titles();          // bpk_ibu_sdr
const QStringList &sectors();         // sekpel, "1" .. "10"

// The sectors of a region: "Utara" 1-5, "Selatan" 6-10, "Semua" (or any other) 1-10.
struct SectorRange
{
    int first = 1, last = 10;
};
SectorRange regionSectors(const QString &region);

inline const QString kAuto = QStringLiteral("[Auto]");
inline const QString kHead = QStringLiteral("Kepala Keluarga");
inline const QString kAlive = QStringLiteral("Hidup");
inline const QString kDeceased = QStringLiteral("Meninggal");
inline const QString kYes = QStringLiteral("SUDAH");
inline const QString kNo = QStringLiteral("BELUM");

// nama_gabung: the parts that are given, each without blanks around or doubled inside,
// joined by one blank.
QString composedName(const QString &first, const QString &middle, const QString &last);
// bpk_ibu_sdr of a head from sex and marriage: BPK, SDR, IBU, SDRi.
QString formOfAddress(const QString &sex, const QString &married);

// The numbers, given inside the save's transaction: the series lock makes a second
// workstation wait until the first has stored its number. A number once given is never
// given again, even after its row is deleted.
QString nextFamilyNumber(DataModule &dm);                           // NK-xxxxx
QString nextRegistrationNumber(DataModule &dm, const QDate &date);  // REG-xxxxx-DDMMYYYY
QString nextMemberNumber(DataModule &dm, const QString &nik);       // NJ-<family digits>.xxxxx
// A number field of a record not stored yet: empty or "[Auto]".
bool isNew(const QString &number);

// A family record (header_kk).
struct Family
{
    QString nik;          // "[Auto]" or empty: a family not yet stored
    QString name;         // nama_kk, the head's name
    QString title;        // bpk_ibu_sdr
    QString address;
    QDate registered;     // tgl_input_daftar
    QString sector;       // sekpel, "1" .. "10"
    QByteArray photo;     // JPEG; empty: none (NULL)
};

struct SavedFamily
{
    QString nik;
    bool created = false;
};

bool familyExists(DataModule &dm, const QString &nik);
// A new family gets the next family number; a stored one is changed. A family without
// the head's name is refused.
SavedFamily saveFamily(DataModule &dm, const Family &family);
// The family and all its members; their registrations stay (they keep the numbers).
void deleteFamily(DataModule &dm, const QString &nik);

// A member record (detail_kk). Coded values are the texts of the value sets above.
struct Member
{
    QString nik;
    QString nij;              // "[Auto]" or empty: a new member
    QDate registered;         // the registration day of a new member
    QString firstName, middleName, lastName;
    QString birthPlace;
    QDate birthDate;
    QString address, phone, tribe;
    QDate entered;            // tgl_input
    QString idCard, idCardNumber;
    QString role;             // sts_kel
    QString sex, sector, pelkat;
    QString baptised, baptismPlace;          // baptis "SUDAH"/"BELUM"
    QDate baptismDate;
    QString confirmed, confirmationPlace;    // sidi
    QDate confirmationDate;
    QString married, marriagePlace;          // nikah
    QDate marriageDate;
    QString bloodGroup, education, major, degree, occupation, email, language, skill;
    QString status;           // sts_hidup
    QString deathPlace;
    QDate deathDate;
    QString nationality;      // suku_bangsa
    QByteArray photo;         // JPEG; empty: none (NULL)

    QString composedName() const;
};

// The member's columns and fields, for windows that keep one input per column.
struct TextColumn
{
    const char *column;
    QString Member::*field;
};
struct DateColumn
{
    const char *column;
    QDate Member::*field;
};
const QList<TextColumn> &memberTexts();   // every text and coded column
const QList<DateColumn> &memberDates();

// The member in the current row of a "select * from detail_kk" result.
Member memberFromRow(const Query &row);

struct SavedMember
{
    QString nij;
    QString noReg;            // a new member's registration; empty after a change
    bool created = false;
};

// A new member is numbered and stored with its registration row; a stored one is changed,
// and when it is the living head, the family's name and form of address follow it. A
// second living head of a family is refused; a deceased or departed former head is not a
// living one. Refused as well: no first name, a birth date after today, and a date of
// death, baptism, confirmation or marriage that applies but lies before a known birth
// date. The dates of a sacrament not received and of a death that did not happen are
// stored as the zero date. One transaction, under the family's lock; a refusal writes
// nothing.
SavedMember saveMember(DataModule &dm, const Member &member);
void deleteMember(DataModule &dm, const QString &nij);

}
