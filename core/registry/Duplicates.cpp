/*
 * Finds living members who may be one person registered twice: the same known birth date with name
 * keys at most one or two edits apart, or the same identity card type and number. forMember checks
 * one member that is not stored yet with two narrow queries. inRegister reads the register sorted
 * by a key and compares members only within each key's group. Both build Match values through
 * matchFrom from the same column list, and both compare names through nameKey and the bounded
 * editDistance.
 */
#include "core/registry/Duplicates.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/registry/Register.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// matchFrom reads these columns by name, so every query whose rows reach it must select at least
// these five.
const QString kMemberColumns = QStringLiteral("select nij,nik,nama_gabung,tgl_lahir,sekpel from detail_kk");

// An invalid date and kZeroDate itself count as unknown, so neither starts a birth-date search.
bool knownBirthDate(const QDate &date)
{
    return date.isValid() && date > kZeroDate;
}

Duplicates::Match matchFrom(const Query &row, const QString &reason)
{
    return {row.str(QStringLiteral("nij")), row.str(QStringLiteral("nik")), row.str(QStringLiteral("nama_gabung")),
            row.date(QStringLiteral("tgl_lahir")), row.str(QStringLiteral("sekpel")), reason};
}

// Levenshtein distance, or limit + 1 once it is sure to exceed `limit`.
int editDistance(const QString &a, const QString &b, int limit)
{
    // The length difference is a lower bound on the distance: "ANA" and "ANASTASIA" differ by six,
    // so with limit 2 the answer is 3 without building a row.
    if (std::abs(a.size() - b.size()) > limit)
        return limit + 1;
    // Only two rows of the table are kept; after each swap, `previous` holds row i.
    std::vector<int> previous(b.size() + 1), current(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        int best = current[0];
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            best = std::min(best, current[j]);
        }
        // Row minima never fall from one row to the next, so once a whole row exceeds the limit
        // the final distance must as well.
        if (best > limit)
            return limit + 1;
        std::swap(previous, current);
    }
    return previous[b.size()];
}

}

namespace Duplicates {

QString nameKey(const QString &name)
{
    QString key;
    // Decomposition splits an accented letter into its base letter and combining marks; the marks
    // are neither letters nor digits, so only the base letter stays.
    for (const QChar c : name.normalized(QString::NormalizationForm_KD))
        if (c.isLetterOrNumber())
            key += c.toUpper();
    return key;
}

bool similarNames(const QString &a, const QString &b)
{
    const QString ka = nameKey(a), kb = nameKey(b);
    // A name with no letters or digits is similar to nothing, not even another such name.
    if (ka.isEmpty() || kb.isEmpty())
        return false;
    // The longer key sets the allowance: "SITORUS" and "SITORUSS" give max 8, so limit 1 and
    // distance 1 match, while two nine-letter keys may differ by two edits.
    const int limit = std::max(ka.size(), kb.size()) > 8 ? 2 : 1;
    return editDistance(ka, kb, limit) <= limit;
}

// Birth-date matches come first and their nij values go into `listed`, so a member found both ways
// is reported once, with kSameBirthSimilarName.
QList<Match> forMember(DataModule &dm, const Register::Member &m)
{
    QList<Match> found;
    QSet<QString> listed;
    const QString name = m.composedName();
    if (knownBirthDate(m.birthDate)) {
        Query q(dm);
        q.add(kMemberColumns).add(QStringLiteral("where tgl_lahir=:tl and sts_hidup=:sh order by nama_gabung,nij"));
        q.bind(QStringLiteral("tl"), m.birthDate);
        q.bind(QStringLiteral("sh"), Register::kAlive);
        q.open();
        for (q.first(); !q.eof(); q.next())
            if (similarNames(name, q.str(QStringLiteral("nama_gabung")))) {
                found << matchFrom(q, kSameBirthSimilarName);
                listed << found.last().nij;
            }
    }
    if (!m.idCardNumber.trimmed().isEmpty()) {
        Query q(dm);
        q.add(kMemberColumns).add(
            QStringLiteral("where no_id_card=:no and coalesce(id_card,'')=:ic and sts_hidup=:sh order by nama_gabung,nij"));
        q.bind(QStringLiteral("no"), m.idCardNumber.trimmed());
        // The query maps a stored NULL id_card to '', so an empty card type here also finds rows
        // whose type is NULL.
        q.bind(QStringLiteral("ic"), m.idCard.isEmpty() ? QStringLiteral("") : m.idCard);   // never NULL
        q.bind(QStringLiteral("sh"), Register::kAlive);
        q.open();
        for (q.first(); !q.eof(); q.next())
            if (!listed.contains(q.str(QStringLiteral("nij"))))
                found << matchFrom(q, kSameIdCard);
    }
    return found;
}

QList<Pair> inRegister(DataModule &dm)
{
    QList<Pair> pairs;
    QSet<QPair<QString, QString>> seen;
    // Each pair is put in name order (case ignored), then nij order, before the duplicate check,
    // so the same two members found by both groupings map to one key and keep the reason of the
    // first grouping.
    const auto add = [&](Match a, Match b) {
        if (QString::compare(a.name, b.name, Qt::CaseInsensitive) > 0
            || (QString::compare(a.name, b.name, Qt::CaseInsensitive) == 0 && a.nij > b.nij))
            std::swap(a, b);
        if (seen.contains({a.nij, b.nij}))
            return;
        seen.insert({a.nij, b.nij});
        pairs.append({a, b});
    };
    // Members by a key (the birth date, the identity card) in key order: the few members of
    // each key compared with each other.
    const auto groups = [&](const QString &key, const QString &where, const QString &reason,
                            const std::function<bool(const Match &, const Match &)> &same) {
        Query q(dm);
        // The key expression is spliced in as column k; sorting by k puts each key's members in
        // consecutive rows.
        q.add(QStringLiteral("select nij,nik,nama_gabung,tgl_lahir,sekpel,%1 as k from detail_kk").arg(key));
        q.add(where).add(QStringLiteral("order by k"));
        q.bind(QStringLiteral("sh"), Register::kAlive);
        q.open();
        QList<Match> group;
        QString groupKey;
        const auto compareGroup = [&] {
            for (qsizetype i = 0; i < group.size(); ++i)
                for (qsizetype j = i + 1; j < group.size(); ++j)
                    if (same(group.at(i), group.at(j)))
                        add(group.at(i), group.at(j));
            group.clear();
        };
        // A row whose key differs from the previous one closes the group gathered so far; before
        // the first row the group is empty, so that comparison does nothing.
        for (q.first(); !q.eof(); q.next()) {
            const QString key = q.str(QStringLiteral("k"));
            if (key != groupKey)
                compareGroup();
            groupKey = key;
            group << matchFrom(q, reason);
        }
        // The last group has no following row to close it.
        compareGroup();
    };
    // The inner select keeps only birth dates shared by two or more living members, so no group of
    // one is read.
    groups(QStringLiteral("tgl_lahir"),
           QStringLiteral("where tgl_lahir>'1899-12-30' and sts_hidup=:sh and tgl_lahir in "
                          "(select tgl_lahir from detail_kk where sts_hidup=:sh group by tgl_lahir having count(*)>1)"),
           kSameBirthSimilarName, [](const Match &a, const Match &b) { return similarNames(a.name, b.name); });
    // the card number as the column's collation compares it: case and trailing blanks aside
    groups(QStringLiteral("upper(concat(coalesce(id_card,''),'|',trim(no_id_card)))"),
           QStringLiteral("where trim(no_id_card)<>'' and sts_hidup=:sh"), kSameIdCard,
           [](const Match &, const Match &) { return true; });
    // Pairs come out of the groupings in key order; this puts them in name order of their first
    // member, nij breaking ties.
    std::sort(pairs.begin(), pairs.end(), [](const Pair &a, const Pair &b) {
        const int byName = QString::compare(a.first.name, b.first.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.first.nij < b.first.nij;
    });
    return pairs;
}

}
