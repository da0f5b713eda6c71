/*
 * Keeps the living members' names, numbers, sectors and baptism and confirmation marks in memory
 * for searching as the user types. Entries sit in order of name then nij, split into blocks; each
 * block also holds its folded names joined with zero bytes, so find scans the block with one
 * memmem call and maps each hit back to an entry through `starts`. reload reads every living
 * member and notes where the change log stands; refresh then reads only log ids past m_lastChange,
 * plus ids earlier seen missing (m_gaps), and reloads just the members those log rows name.
 * m_nameOf maps each nij to its name so that member's place can be found again by binary search.
 */
#include "core/registry/LivingNames.h"

#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Query.h"
#include "core/registry/Register.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cstring>

namespace {

// The member's data the list needs. The marks are the server's own comparisons, so
// "Sudah" counts as "SUDAH" as the statement's "baptis=:ba" has it.
const QString kNameColumns = QStringLiteral(
    "select nij,nama_gabung,sekpel,coalesce(baptis='SUDAH',0)+2*coalesce(baptis='BELUM',0)"
    "+4*coalesce(sidi='SUDAH',0)+8*coalesce(sidi='BELUM',0) as marks from detail_kk");
// Starts with "and", so a statement that has no other condition puts "where 1" before it.
const QString kLiving = QStringLiteral("and nama_gabung is not null and sts_hidup=:sh");

// The bits of the marks column: a member with baptis 'SUDAH' and sidi 'BELUM' gets 1 + 8 = 9; a
// NULL or any other value sets neither bit of its pair.
constexpr quint8 kBaptised = 1, kNotBaptised = 2, kConfirmed = 4, kNotConfirmed = 8;

// A transaction seldom stays open longer than this between writing its change and committing:
// an id missed for longer belonged to one rolled back.
constexpr qint64 kGapLifeMs = 60'000;
// Ids read back at a full load to find changes not committed yet.
constexpr int kRecentChanges = 2000;
// Members re-read per statement in applyChanges: 450 changed members take three statements of 200,
// 200 and 50.
constexpr int kNijsPerStatement = 200;
// Entries of a block as loaded; one grown to twice as many is split.
constexpr size_t kBlockEntries = 256;

}

// m_clock is the time base of the stamps in m_gaps, which refresh ages against kGapLifeMs.
LivingNames::LivingNames(DataModule &dm) : m_dm(dm), m_collation(dm)
{
    m_clock.start();
}

// The SQL form of the test accepts() makes in memory; a mark left at Any adds no condition, and
// the living-member condition is always added.
void LivingNames::addConditions(Query &q, const MemberFilter &filter)
{
    const auto mark = [&q](MemberFilter::Mark m, const QString &column, const QString &param) {
        if (m == MemberFilter::Mark::Any)
            return;
        q.add(QStringLiteral("and %1=:%2").arg(column, param));
        q.bind(param, m == MemberFilter::Mark::Yes ? Register::kYes : Register::kNo);
    };
    mark(filter.baptism, QStringLiteral("baptis"), QStringLiteral("ba"));
    mark(filter.confirmation, QStringLiteral("sidi"), QStringLiteral("si"));
    if (filter.sector) {
        q.add(QStringLiteral("and sekpel=:se"));
        q.bind(QStringLiteral("se"), *filter.sector);
    }
    q.add(QStringLiteral("and sts_hidup=:sh"));
    q.bind(QStringLiteral("sh"), Register::kAlive);
}

// Uses the same order as the in-memory list; a limit of zero or less reads every match.
void LivingNames::select(Query &q, const QStringList &selectLines, const QString &text, const MemberFilter &filter,
                         int limit)
{
    for (const QString &line : selectLines)
        q.add(line);
    q.add(QStringLiteral("where nama_gabung like :ng"));
    q.bind(QStringLiteral("ng"), Query::likePattern(text));
    addConditions(q, filter);
    q.add(QStringLiteral("order by nama_gabung,nij"));
    if (limit > 0)
        q.add(QStringLiteral("limit %1").arg(limit));
}

// A full load when none has happened yet or the last one is older than reloadAfter; otherwise a
// refresh once `interval` has passed since the last one, or nothing.
void LivingNames::refreshIfDue(std::chrono::milliseconds interval, std::chrono::milliseconds reloadAfter)
{
    if (!m_sinceLoad.isValid() || std::chrono::milliseconds(m_sinceLoad.elapsed()) >= reloadAfter)
        reload();
    else if (std::chrono::milliseconds(m_sinceRefresh.elapsed()) >= interval)
        refresh();
}

// Reads by position, so it relies on the first four columns of kNameColumns: nij, name, sector,
// marks; a NULL sector becomes kNoSector.
LivingNames::Entry LivingNames::entryFrom(const QSqlQuery &row) const
{
    const QVariant sector = row.value(2);
    return {row.value(0).toString(), row.value(1).toString(), sector.isNull() ? kNoSector : sector.toInt(),
            quint8(row.value(3).toUInt())};
}

void LivingNames::reload()
{
    forgetOldChanges();
    // Where the log stands, and which of its latest ids are missing: changes of transactions
    // not committed yet, which the load below cannot see either.
    QSqlQuery recent = m_dm.execute(QStringLiteral("select id from jemaat_ubah order by id desc limit %1").arg(kRecentChanges));
    QList<qint64> ids;
    while (recent.next())
        ids << recent.value(0).toLongLong();
    m_gaps.clear();
    m_lastChange = ids.isEmpty() ? 0 : ids.first();
    const qint64 now = m_clock.elapsed();
    for (int i = 1; i < ids.size(); ++i)
        for (qint64 id = ids.at(i) + 1; id < ids.at(i - 1); ++id)
            m_gaps.insert(id, now);

    QSqlQuery q = m_dm.execute(kNameColumns + QStringLiteral(" where 1 ") + kLiving + QStringLiteral(" order by nama_gabung,nij"),
                               {{QStringLiteral(":sh"), Register::kAlive}});
    std::vector<Entry> entries;
    // size() can be -1 when the driver cannot tell, so capacity is reserved only for a known
    // count.
    if (q.size() > 0)
        entries.reserve(q.size());
    while (q.next())
        entries.push_back(entryFrom(q));
    // The collation learns every nij and name before setEntries folds and places them.
    learn(entries);
    setEntries(std::move(entries));
    m_sinceLoad.start();
    m_sinceRefresh.start();
}

void LivingNames::refresh()
{
    // A negative m_lastChange means no position in the log is known, so only a full load can
    // start.
    if (m_lastChange < 0) {
        reload();
        return;
    }
    QString sql = QStringLiteral("select id,nij from jemaat_ubah where id>%1").arg(m_lastChange);
    // the ids missed, as runs (a large transaction rolled back leaves thousands in a row)
    QList<qint64> missed = m_gaps.keys();
    std::sort(missed.begin(), missed.end());
    // Consecutive missed ids collapse into one range: 101, 102, 103, 107 add "or id between 101
    // and 103 or id between 107 and 107".
    for (qsizetype i = 0; i < missed.size();) {
        qsizetype j = i;
        while (j + 1 < missed.size() && missed.at(j + 1) == missed.at(j) + 1)
            ++j;
        sql += QStringLiteral(" or id between %1 and %2").arg(missed.at(i)).arg(missed.at(j));
        i = j + 1;
    }
    // This row carries the log's highest id and a NULL nij, which is how the loop below tells it
    // from the change rows.
    sql += QStringLiteral(" union all select coalesce(max(id),0),null from jemaat_ubah");
    QSqlQuery q = m_dm.execute(sql);
    QSet<qint64> seen;
    QStringList nijs;
    qint64 newest = -1;
    while (q.next()) {
        if (q.value(1).isNull()) {
            newest = q.value(0).toLongLong();
            continue;
        }
        seen.insert(q.value(0).toLongLong());
        nijs << q.value(1).toString();
    }
    // Missed ids that turn up are at or below m_lastChange, so only new ids can move `last`
    // forward.
    qint64 last = m_lastChange;
    for (qint64 id : std::as_const(seen))
        last = std::max(last, id);
    // The log went back (a restored database) or so much changed at once that a full load
    // is as quick.
    if (newest < m_lastChange || last - m_lastChange > 20'000) {
        reload();
        return;
    }
    const qint64 now = m_clock.elapsed();
    // Ids skipped between the old and new position may belong to transactions still open; they are
    // stamped now and asked for again on later refreshes.
    for (qint64 id = m_lastChange + 1; id < last; ++id)
        if (!seen.contains(id))
            m_gaps.insert(id, now);
    // A gap is dropped once its id arrives, or once it has been missing longer than kGapLifeMs.
    for (auto it = m_gaps.begin(); it != m_gaps.end();) {
        if (seen.contains(it.key()) || now - it.value() > kGapLifeMs)
            it = m_gaps.erase(it);
        else
            ++it;
    }
    m_lastChange = last;
    nijs.removeDuplicates();
    if (!nijs.isEmpty())
        applyChanges(nijs);
    m_sinceRefresh.start();
}

// The members of `nijs` leave the list and come back as they are stored now, if they still
// belong in it.
void LivingNames::applyChanges(const QStringList &nijs)
{
    std::vector<Entry> changed;
    // Each chunk binds its numbers as :n0, :n1 and so on; only members still alive and named come
    // back.
    for (qsizetype from = 0; from < nijs.size(); from += kNijsPerStatement) {
        const QStringList chunk = nijs.mid(from, kNijsPerStatement);
        QStringList marks;
        QList<QPair<QString, QVariant>> params{{QStringLiteral(":sh"), Register::kAlive}};
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            marks << QStringLiteral(":n%1").arg(i);
            params << qMakePair(marks.last(), QVariant(chunk.at(i)));
        }
        QSqlQuery q = m_dm.execute(kNameColumns + QStringLiteral(" where nij in (") + marks.join(QLatin1Char(','))
                                       + QStringLiteral(") ") + kLiving,
                                   params);
        while (q.next())
            changed.push_back(entryFrom(q));
    }
    learn(changed);
    // Every listed member is erased first, so one that died or lost its name leaves the list and
    // only re-read rows return.
    for (const QString &nij : nijs)   // as the log wrote them: the stored texts
        eraseMember(nij);
    for (Entry &e : changed)
        insertEntry(std::move(e));
}

// Keeps `starts[i]` as the offset of entry i's name in `folded`. Inserting "ADI" at 1 into
// "ANA\0BUDI\0", starts [0,4], puts it at offset 4, moves BUDI by 4 and gives starts [0,4,8].
void LivingNames::Block::insert(size_t at, Entry entry, const QByteArray &foldedName)
{
    const quint32 offset = at < starts.size() ? starts[at] : quint32(folded.size());
    const quint32 length = quint32(foldedName.size()) + 1;
    folded.insert(offset, foldedName.constData(), foldedName.size() + 1);   // with its 0
    for (size_t i = at; i < starts.size(); ++i)
        starts[i] += length;
    starts.insert(starts.begin() + qsizetype(at), offset);
    entries.insert(entries.begin() + qsizetype(at), std::move(entry));
}

void LivingNames::Block::erase(size_t at)
{
    // An entry's bytes run to the next entry's start, or to the end of `folded` for the last one,
    // its zero byte included.
    const quint32 end = at + 1 < starts.size() ? starts[at + 1] : quint32(folded.size());
    const quint32 length = end - starts[at];
    folded.remove(starts[at], length);
    for (size_t i = at + 1; i < starts.size(); ++i)
        starts[i] -= length;
    starts.erase(starts.begin() + qsizetype(at));
    entries.erase(entries.begin() + qsizetype(at));
}

LivingNames::Block LivingNames::Block::splitOff(size_t at)
{
    Block rest;
    // The split-off block's offsets are rebased so its first name starts at 0.
    const quint32 offset = starts[at];
    rest.entries.assign(std::make_move_iterator(entries.begin() + qsizetype(at)), std::make_move_iterator(entries.end()));
    rest.folded = folded.mid(offset);
    for (size_t i = at; i < starts.size(); ++i)
        rest.starts.push_back(starts[i] - offset);
    entries.resize(at);
    starts.resize(at);
    folded.truncate(offset);
    return rest;
}

// Entries must arrive sorted; each block takes up to kBlockEntries of them in that order, and
// m_nameOf is rebuilt alongside.
void LivingNames::setEntries(std::vector<Entry> entries)
{
    m_blocks.clear();
    m_nameOf.clear();
    m_nameOf.reserve(qsizetype(entries.size()));
    for (size_t from = 0; from < entries.size(); from += kBlockEntries) {
        Block &b = m_blocks.emplace_back();
        const size_t to = std::min(entries.size(), from + kBlockEntries);
        b.entries.reserve(to - from);
        b.starts.reserve(to - from);
        for (size_t i = from; i < to; ++i) {
            Entry &e = entries[i];
            m_nameOf.insert(e.nij, e.name);
            b.starts.push_back(quint32(b.folded.size()));
            b.folded += m_collation.fold(e.name);
            b.folded += '\0';
            b.entries.push_back(std::move(e));
        }
    }
}

// Picks the first block whose last entry does not sort before `e`, then the first position in it
// not before `e`; past every block it is the end of the last one. Callers ensure there is at least
// one block, and eraseMember removes any block it empties.
LivingNames::Place LivingNames::placeFor(const Entry &e) const
{
    const auto order = [this](const Entry &a, const Entry &b) { return before(a, b); };
    const auto block = std::partition_point(m_blocks.begin(), m_blocks.end(),
                                            [&](const Block &b) { return before(b.entries.back(), e); });
    if (block == m_blocks.end())
        return {m_blocks.size() - 1, m_blocks.back().entries.size()};
    const auto at = std::lower_bound(block->entries.begin(), block->entries.end(), e, order);
    return {size_t(block - m_blocks.begin()), size_t(at - block->entries.begin())};
}

std::optional<LivingNames::Place> LivingNames::placeOf(const QString &nij) const
{
    const auto name = m_nameOf.constFind(nij);
    if (name == m_nameOf.cend() || m_blocks.empty())
        return std::nullopt;
    // Sector and marks play no part in the order, so the stored name and nij are enough to rebuild
    // the search key.
    const Place p = placeFor({nij, *name, kNoSector, 0});
    if (p.index < m_blocks[p.block].entries.size() && m_blocks[p.block].entries[p.index].nij == nij)
        return p;
    // Not where the order puts it: look everywhere rather than keep a member that left.
    for (size_t b = 0; b < m_blocks.size(); ++b)
        for (size_t i = 0; i < m_blocks[b].entries.size(); ++i)
            if (m_blocks[b].entries[i].nij == nij)
                return Place{b, i};
    return std::nullopt;
}

void LivingNames::insertEntry(Entry e)
{
    // Erasing first keeps a single entry per nij even when the stored name has changed.
    if (m_nameOf.contains(e.nij))
        eraseMember(e.nij);
    m_nameOf.insert(e.nij, e.name);
    const QByteArray foldedName = m_collation.fold(e.name);
    if (m_blocks.empty()) {
        m_blocks.emplace_back().insert(0, std::move(e), foldedName);
        return;
    }
    const Place p = placeFor(e);
    Block &b = m_blocks[p.block];
    b.insert(p.index, std::move(e), foldedName);
    // A block that reaches twice kBlockEntries keeps its first 256 entries and passes the rest to
    // a new block right after it.
    if (b.entries.size() >= 2 * kBlockEntries)
        m_blocks.insert(m_blocks.begin() + qsizetype(p.block) + 1, b.splitOff(kBlockEntries));
}

void LivingNames::eraseMember(const QString &nij)
{
    const std::optional<Place> p = placeOf(nij);
    // The name is forgotten even when no entry is found, so m_nameOf never keeps a member the
    // blocks lack.
    m_nameOf.remove(nij);
    if (!p)
        return;
    Block &b = m_blocks[p->block];
    b.erase(p->index);
    if (b.entries.empty())
        m_blocks.erase(m_blocks.begin() + qsizetype(p->block));
}

// Housekeeping that may wait for another workstation's purge or fail with it: the list is
// loaded all the same, and the next full load purges again.
void LivingNames::forgetOldChanges()
{
    try {
        // Removes log rows older than one day, at most 50000 per full load.
        m_dm.execute(QStringLiteral("delete from jemaat_ubah where waktu < now() - interval 1 day limit 50000"));
    } catch (const DbError &) {
    }
}

void LivingNames::learn(const std::vector<Entry> &entries)
{
    QList<QStringView> texts;
    texts.reserve(qsizetype(entries.size()) * 2);
    // Both texts are learned because before() compares names and then numbers.
    for (const Entry &e : entries)
        texts << e.nij << e.name;
    m_collation.learn(texts);
}

bool LivingNames::before(const Entry &a, const Entry &b) const
{
    const int byName = m_collation.compare(a.name, b.name);
    return byName != 0 ? byName < 0 : m_collation.compare(a.nij, b.nij) < 0;
}

bool LivingNames::accepts(const Entry &e, const MemberFilter &filter) const
{
    const auto meets = [&e](MemberFilter::Mark m, quint8 yes, quint8 no) {
        // Yes tests the 'SUDAH' bit and No the 'BELUM' bit, so a member with neither value passes
        // only Any.
        return m == MemberFilter::Mark::Any || (e.marks & (m == MemberFilter::Mark::Yes ? yes : no));
    };
    return meets(filter.baptism, kBaptised, kNotBaptised) && meets(filter.confirmation, kConfirmed, kNotConfirmed)
           && (!filter.sector || (e.sector != kNoSector && e.sector == *filter.sector));
}

QList<LivingNames::Found> LivingNames::find(const QString &text, const MemberFilter &filter, int limit)
{
    if (m_lastChange < 0)
        reload();
    m_collation.learn({text});
    QList<Found> found;
    const auto take = [&](const Entry &e) {
        if (!accepts(e, filter))
            return;
        found.append({e.nij, e.name, e.sector == kNoSector ? QVariant() : QVariant(e.sector)});
    };
    const auto full = [&] { return limit > 0 && found.size() >= limit; };
    const QByteArray pattern = m_collation.fold(text);
    for (const Block &b : m_blocks) {
        // An empty folded pattern matches every entry, taken in list order up to the limit.
        if (pattern.isEmpty()) {
            for (size_t i = 0; i < b.entries.size() && !full(); ++i)
                take(b.entries[i]);
            continue;
        }
        const char *base = b.folded.constData();
        const qsizetype end = b.folded.size();
        qsizetype from = 0;
        while (from < end && !full()) {
            const void *hit = memmem(base + from, size_t(end - from), pattern.constData(), size_t(pattern.size()));
            if (!hit)
                break;
            const quint32 at = quint32(static_cast<const char *>(hit) - base);
            // The entry holding a hit is the last one starting at or before it: with starts
            // [0,4,8], a hit at 5 gives upper_bound index 2, so entry 1.
            const size_t entry = size_t(std::upper_bound(b.starts.begin(), b.starts.end(), at) - b.starts.begin()) - 1;
            take(b.entries[entry]);
            // The search resumes at the next entry's start, so a name containing the pattern twice
            // is taken once.
            from = entry + 1 < b.starts.size() ? qsizetype(b.starts[entry + 1]) : end;
        }
        if (full())
            break;
    }
    return found;
}

int LivingNames::size() const
{
    // Blocks are summed each call; no running count is kept.
    size_t entries = 0;
    for (const Block &b : m_blocks)
        entries += b.entries.size();
    return int(entries);
}

qint64 LivingNames::memoryBytes() const
{
    // An estimate from capacities and fixed per-item sizes, not a count of the bytes actually
    // allocated.
    qint64 bytes = qint64(0x10000 * sizeof(quint32));   // the collation's table of the basic plane
    for (const Block &b : m_blocks) {
        bytes += qint64(b.entries.capacity() * sizeof(Entry)) + b.folded.capacity()
                 + qint64(b.starts.capacity() * sizeof(quint32));
        for (const Entry &e : b.entries)
            bytes += (e.nij.capacity() + e.name.capacity()) * 2 + 2 * 24;   // characters and heads
    }
    // the number → name hash: its nodes (the texts are shared with the entries) and buckets
    return bytes + qint64(m_nameOf.size()) * (2 * sizeof(QString) + 16);
}
