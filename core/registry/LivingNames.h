#pragma once

#include "core/registry/ServerCollation.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <limits>
#include <optional>
#include <vector>

class DataModule;
class Query;

// What a member pick asks beyond a living member whose composed name holds the typed
// text: each condition asked is one "and column=:param" of the pick's statement.
struct MemberFilter
{
    enum class Mark { Any, Yes, No };   // "SUDAH" / "BELUM"
    Mark baptism = Mark::Any;           // baptis
    Mark confirmation = Mark::Any;      // sidi
    std::optional<int> sector;          // sekpel
};

// The living members' composed names, held in memory for the member picker: a keystroke
// searches them without asking the server, and gets exactly the rows of the statement
// select() writes (a name "like" the text under the column's collation, ordered by name
// then number). Changes made anywhere (this workstation or another) are read from the
// register's change log (jemaat_ubah) at refresh(); a member deleted, deceased or renamed
// leaves the list then.
//
// Matching and order follow the server's collation (ServerCollation): the names are kept
// folded to collation classes, in blocks of byte strings searched with memmem.
class LivingNames
{
public:
    struct Found
    {
        QString nij, name;
        QVariant sector;   // null when the member has none
    };

    explicit LivingNames(DataModule &dm);

    // The statement giving the rows find() gives: `selectLines` (e.g. "select nij,nama_gabung
    // from detail_kk"), then the name, the filter, the order and the limit (0: none).
    static void select(Query &q, const QStringList &selectLines, const QString &text, const MemberFilter &filter,
                       int limit);
    // "and ..." lines (after a "where") for a living member meeting `filter`, bound.
    static void addConditions(Query &q, const MemberFilter &filter);

    // Reads what changed since the last look when that is `interval` old or more; all
    // names at the first look and when the last full load is older than `reloadAfter` (a
    // full load also takes in a change whose transaction stayed open for over a minute,
    // which the change log's reader gives up waiting for).
    void refreshIfDue(std::chrono::milliseconds interval,
                      std::chrono::milliseconds reloadAfter = std::chrono::minutes(10));
    void refresh();
    void reload();

    QList<Found> find(const QString &text, const MemberFilter &filter, int limit);

    int size() const;
    qint64 memoryBytes() const;

private:
    struct Entry
    {
        QString nij, name;
        qint32 sector;   // kNoSector when NULL
        quint8 marks;    // bits: baptis SUDAH, BELUM, sidi SUDAH, BELUM
    };
    static constexpr qint32 kNoSector = std::numeric_limits<qint32>::min();

    // A run of entries in order with their names' classes in one buffer: a change rewrites
    // a few bytes of one block, a search runs memmem over block after block.
    struct Block
    {
        std::vector<Entry> entries;
        QByteArray folded;              // every name's classes, each name ended by a 0
        std::vector<quint32> starts;    // where each entry's name starts in `folded`
        void insert(size_t at, Entry entry, const QByteArray &foldedName);
        void erase(size_t at);
        Block splitOff(size_t at);      // the entries from `at` on, moved to a new block
    };
    struct Place
    {
        size_t block, index;
    };

    Entry entryFrom(const class QSqlQuery &row) const;
    void learn(const std::vector<Entry> &entries);
    bool before(const Entry &a, const Entry &b) const;
    bool accepts(const Entry &e, const MemberFilter &filter) const;
    void applyChanges(const QStringList &nijs);
    void forgetOldChanges();

    void setEntries(std::vector<Entry> entries);   // in order
    Place placeFor(const Entry &e) const;          // the first entry not before `e`
    std::optional<Place> placeOf(const QString &nij) const;
    void insertEntry(Entry e);
    void eraseMember(const QString &nij);

    DataModule &m_dm;
    ServerCollation m_collation;
    std::vector<Block> m_blocks;           // in order, none empty
    QHash<QString, QString> m_nameOf;      // number → name: where a member is in the order

    // change log position: the last id read, ids below it not seen yet (a transaction that
    // had not committed), with the time they were first missed
    qint64 m_lastChange = -1;
    QHash<qint64, qint64> m_gaps;
    QElapsedTimer m_sinceRefresh, m_sinceLoad, m_clock;
};
