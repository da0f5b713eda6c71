#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringView>
#include <vector>

class DataModule;

// The register's collation (utf8mb4_unicode_ci) as the server applies it, one character at
// a time: which characters a "like" takes as equal (case and accents aside, "ß" not "SS")
// and how it orders two texts (weight by weight, the shorter read on as blanks). The server
// tells each character's weights the first time it is met (learn()); characters with the
// same weights are one class, and a text folded to its classes is a byte string in which
// a byte search finds exactly what a "like '%text%'" does.
class ServerCollation
{
public:
    explicit ServerCollation(DataModule &dm);

    // Makes sure every character of `texts` has its class (one statement for those new).
    void learn(const QList<QStringView> &texts);

    // The text's classes, each coded as UTF-8 codes a character: one class's bytes start only
    // where a class starts, and never a 0 byte. Characters must have been learnt.
    QByteArray fold(QStringView text) const;
    // <0, 0, >0 as the server orders `a` and `b`. Characters must have been learnt.
    int compare(QStringView a, QStringView b) const;

private:
    void learnCharacters(const QList<char32_t> &characters);
    quint32 classOf(char32_t c) const;   // 0: not known yet

    DataModule &m_dm;
    // character → class, and each class's weights (for ordering)
    std::vector<quint32> m_classOfBmp = std::vector<quint32>(0x10000, 0);
    QHash<char32_t, quint32> m_classOfOther;
    QHash<QByteArray, quint32> m_classOfWeights;
    std::vector<QByteArray> m_weights = {QByteArray()};   // class 0 unused
};
