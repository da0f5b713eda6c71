#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataModule;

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

inline const QString kAuto = QStringLiteral("[Auto]");
inline const QString kHead = QStringLiteral("Kepala Keluarga");
inline const QString kAlive = QStringLiteral("Hidup");
inline const QString kDeceased = QStringLiteral("Meninggal");
inline const QString kYes = QStringLiteral("SUDAH");
inline const QString kNo = QStringLiteral("BELUM");

// nama_gabung: the parts as typed, the middle one only when given.
QString composedName(const QString &first, const QString &middle, const QString &last);
// bpk_ibu_sdr of a head from sex and marriage: BPK, SDR, IBU, SDRi.
QString formOfAddress(const QString &sex, const QString &married);

// The numbers. Call them inside the save's transaction before it reads any table: the
// series lock makes a second workstation wait, and the read then sees every number the
// first one stored. Numbers of deleted rows stay taken (registrasi keeps them).
QString nextFamilyNumber(DataModule &dm);                           // NK-xxxxx
QString nextRegistrationNumber(DataModule &dm, const QDate &date);  // REG-xxxxx-DDMMYYYY
QString nextMemberNumber(DataModule &dm, const QString &nik);       // NJ-<family digits>.xxxxx

// A family as the register window shows it, unsaved edits included: what the detail
// window and the family sheet show.
struct FamilyView
{
    QString nik;
    QString name;        // nama_kk
    QString title;       // bpk_ibu_sdr
    QString address;
    QString registered;  // tgl_input_daftar as dd/MM/yyyy
    QString sector;
    QByteArray photo;
};

using Values = QList<QPair<QString, QVariant>>;

struct NewMember
{
    QString noReg;
    QString nij;
};

// A new member of family `nik` and its registration row, numbered and written in one
// transaction. `member` holds every parameter of the member insert but :nik and :ni.
NewMember createMember(DataModule &dm, const QString &nik, const QDate &registered, const Values &member);

}
