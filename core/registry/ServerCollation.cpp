#include "core/registry/ServerCollation.h"

#include "core/DataModule.h"

#include <QSet>
#include <QSqlQuery>
#include <functional>

namespace {

// The characters of a text one by one, a pair of surrogates as one.
class Characters
{
public:
    explicit Characters(QStringView text) : m_text(text) {}
    bool hasNext() const { return m_pos < m_text.size(); }
    char32_t next()
    {
        const QChar c = m_text.at(m_pos++);
        if (c.isHighSurrogate() && m_pos < m_text.size() && m_text.at(m_pos).isLowSurrogate())
            return QChar::surrogateToUcs4(c, m_text.at(m_pos++));
        return c.unicode();
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// A class number as bytes: coded as UTF-8 codes a character, so one class's bytes can start
// only where a class starts, and a byte search finds whole classes only. Never a 0 byte.
void appendClass(QByteArray &out, quint32 c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Collation weights of a text one at a time (two bytes each, high first), as the server
// reads them when it compares.
class WeightReader
{
public:
    WeightReader(QStringView text, const std::function<const QByteArray &(char32_t)> &weightsOf)
        : m_it(text), m_weightsOf(weightsOf)
    {
    }
    int next()
    {
        while (m_pos >= m_current.size()) {
            if (!m_it.hasNext())
                return -1;
            m_current = m_weightsOf(m_it.next());
            m_pos = 0;
        }
        const int w = (quint8(m_current.at(m_pos)) << 8) | quint8(m_current.at(m_pos + 1));
        m_pos += 2;
        return w;
    }

private:
    Characters m_it;
    const std::function<const QByteArray &(char32_t)> &m_weightsOf;
    QByteArray m_current;
    qsizetype m_pos = 0;
};

constexpr int kSpaceWeight = 0x0209;
// Characters asked at once (MySQL stops a recursive statement at 1000 rounds).
constexpr int kCharactersPerStatement = 900;

}

ServerCollation::ServerCollation(DataModule &dm) : m_dm(dm)
{
}

// Makes sure every character of `texts` has its class.
void ServerCollation::learn(const QList<QStringView> &texts)
{
    QList<char32_t> unknown;
    QSet<char32_t> asked;
    for (QStringView text : texts) {
        Characters it(text);
        while (it.hasNext()) {
            const char32_t c = it.next();
            if (classOf(c) == 0 && !asked.contains(c)) {
                asked.insert(c);
                unknown << c;
            }
        }
    }
    if (!unknown.isEmpty())
        learnCharacters(unknown);
}

// Asks the server for the collation weights of each character. Characters of the basic
// plane with the same weights are one class; a "like" tells the others apart by their code.
void ServerCollation::learnCharacters(const QList<char32_t> &characters)
{
    for (qsizetype from = 0; from < characters.size(); from += kCharactersPerStatement) {
        const QList<char32_t> chunk = characters.mid(from, kCharactersPerStatement);
        QString text;
        for (char32_t c : chunk)
            text += QString::fromUcs4(&c, 1);
        // The cast gives the column a width: the driver sizes its buffer from the declared
        // one, which the server states too small for a character with many weights.
        QSqlQuery q = m_dm.execute(
            QStringLiteral("select i, cast(hex(weight_string(substring(convert(:s using utf8mb4) collate utf8mb4_unicode_ci, i, 1))) "
                           "as char(200)) "
                           "from (with recursive n (i) as (select 1 union all select i + 1 from n where i < %1) select i from n) n")
                .arg(chunk.size()),
            {{QStringLiteral(":s"), text}});
        while (q.next()) {
            const int i = q.value(0).toInt() - 1;
            if (i < 0 || i >= chunk.size())
                continue;
            const char32_t c = chunk.at(i);
            const QByteArray weights = QByteArray::fromHex(q.value(1).toString().toLatin1());
            if (c < 0x10000) {
                quint32 &cls = m_classOfBmp[c];
                cls = m_classOfWeights.value(weights);
                if (cls == 0) {
                    cls = quint32(m_weights.size());
                    m_weights.push_back(weights);
                    m_classOfWeights.insert(weights, cls);
                }
            } else {
                m_classOfOther.insert(c, quint32(m_weights.size()));
                m_weights.push_back(weights);
            }
        }
        // A character the server gave no answer for (not one it can store) equals itself only.
        for (char32_t c : chunk) {
            if (classOf(c) != 0)
                continue;
            const quint32 cls = quint32(m_weights.size());
            m_weights.push_back(QByteArray("\xff\xfd", 2));
            if (c < 0x10000)
                m_classOfBmp[c] = cls;
            else
                m_classOfOther.insert(c, cls);
        }
    }
}

quint32 ServerCollation::classOf(char32_t c) const
{
    return c < 0x10000 ? m_classOfBmp[c] : m_classOfOther.value(c);
}

QByteArray ServerCollation::fold(QStringView text) const
{
    QByteArray out;
    out.reserve(text.size());
    Characters it(text);
    while (it.hasNext()) {
        const char32_t c = it.next();
        appendClass(out, classOf(c));
    }
    return out;
}

// As the server orders two texts under the column's collation: weight by weight, a shorter
// text read on as if padded with blanks.
int ServerCollation::compare(QStringView a, QStringView b) const
{
    const std::function<const QByteArray &(char32_t)> weightsOf = [this](char32_t c) -> const QByteArray & {
        return m_weights[classOf(c)];
    };
    WeightReader ra(a, weightsOf), rb(b, weightsOf);
    for (;;) {
        int wa = ra.next(), wb = rb.next();
        if (wa < 0 && wb < 0)
            return 0;
        if (wa < 0 || wb < 0) {
            // the rest of the longer one against blanks
            const bool aLonger = wa >= 0;
            WeightReader &rest = aLonger ? ra : rb;
            for (int w = aLonger ? wa : wb; w >= 0; w = rest.next())
                if (w != kSpaceWeight)
                    return (w > kSpaceWeight) == aLonger ? 1 : -1;
            return 0;
        }
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
}
