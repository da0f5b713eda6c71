#pragma once

#include <QDate>
#include <QList>
#include <QString>

class DataModule;

namespace Register {
struct Member;
}

// Members who may be one person registered twice: the same birth date and a similar
// composed name, or the same identity card. Living members only; an unknown birth date
// (none, or the zero date) and an empty card number never match.
namespace Duplicates {

inline const QString kSameBirthSimilarName = QStringLiteral("Tanggal lahir sama, nama mirip");
inline const QString kSameIdCard = QStringLiteral("Kartu identitas sama");

struct Match
{
    QString nij, nik, name;
    QDate birthDate;
    QString sector;
    QString reason;   // kSameBirthSimilarName or kSameIdCard
};

// The letters and digits of a name, upper case, accents dropped: "O'Neil-Smith" and
// "ONEIL SMITH" have one key.
QString nameKey(const QString &name);
// The same key, or keys one edit apart (two, for keys longer than eight characters).
bool similarNames(const QString &a, const QString &b);

// Stored living members that `member` (a new one, not stored yet) may be.
QList<Match> forMember(DataModule &dm, const Register::Member &member);

struct Pair
{
    Match first, second;   // the first by name before the second
};
// Every such pair of the register, each once, ordered by the first one's name.
QList<Pair> inRegister(DataModule &dm);

}
