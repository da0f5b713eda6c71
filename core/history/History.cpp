/*
 * Keeps and reads the change history of records on a server that versions its tables. A save notes
 * itself with Change: the constructor reads the server clock before the rows are written, and
 * done() writes a riwayat row spanning that start and the time of done(). versions() merges these
 * noted moments with the moments found in the row's own versions that no noted window covers, and
 * sorts them newest first. For each moment it reads the record and its staged lines as of just
 * before and just after, and turns the two snapshots into field changes.
 */
#include "core/history/History.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/history/PhotoStore.h"

#include <QMap>
#include <algorithm>

namespace History {

bool serverKeepsHistory(const QString &serverVersion)
{
    // A case-insensitive substring test, so any version text that names MariaDB counts and a MySQL
    // version string does not.
    return serverVersion.contains(QStringLiteral("mariadb"), Qt::CaseInsensitive);
}

bool kept(DataModule &dm)
{
    Query q(dm);
    q.add(QStringLiteral("select version() as v"));
    q.open();
    return serverKeepsHistory(q.str(QStringLiteral("v")));
}

QString actionText(Action action)
{
    switch (action) {
    case Action::Added: return QStringLiteral("Tambah");
    case Action::Deleted: return QStringLiteral("Hapus");
    case Action::TakenOver: return QStringLiteral("Data awal");
    case Action::Changed: break;
    }
    return QStringLiteral("Ubah");
}

// The time is read as text with its microseconds so it can be bound back exactly; because it is
// read before the record is written, reading the record as of this time gives it as it was.
Change::Change(DataModule &dm) : m_dm(dm)
{
    Query q(dm);
    q.add(QStringLiteral("select cast(now(6) as char) as t"));
    q.open();
    m_began = q.str(QStringLiteral("t"));
}

void Change::done(const QString &table, const QString &key, Action action)
{
    Query q(m_dm);
    // The window from mulai to waktu is what versions() uses to tell which of the row's versions
    // this save covers, so a save noted here is not listed again as an unnoted change.
    q.add(QStringLiteral("insert into riwayat (tabel, kunci, aksi, username, mulai, waktu)"))
        .add(QStringLiteral("values (:ta, :ku, :ak, :un, cast(:mu as datetime(6)), now(6))"));
    q.bind(QStringLiteral("ta"), table);
    q.bind(QStringLiteral("ku"), key);
    q.bind(QStringLiteral("ak"), actionText(action));
    q.bind(QStringLiteral("un"), Session::userName());
    q.bind(QStringLiteral("mu"), m_began);
    q.exec();
}

int deleteNoted(DataModule &dm, const QString &table, const QString &keyColumn, const QString &key)
{
    int deleted = 0;
    // The Change is made before the delete so its start precedes it; the riwayat row is written
    // even when no row matched, and the count the delete reports is returned.
    dm.transaction([&] {
        Change change(dm);
        Query q(dm);
        // The table and column are put into the statement as text and only the key is bound, so
        // they must be names the schema has.
        q.add(QStringLiteral("delete from %1 where %2=:ke").arg(table, keyColumn));
        q.bind(QStringLiteral("ke"), key);
        deleted = q.exec();
        change.done(table, key, Action::Deleted);
    });
    return deleted;
}

namespace {

QString shown(const QVariant &value)
{
    // Nulls and empty byte arrays show as empty; other bytes, and text that is a photo reference,
    // show as kPhotoShown; dates and times show day first; anything else shows as its text.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return bytes.isEmpty() ? QString() : kPhotoShown;
    }
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString text = value.toString();
    return PhotoStore::isReference(text.toLatin1()) ? kPhotoShown : text;
}

// A photo reference is compared as such: a new photo is a change, the same one none.
QString compared(const QVariant &value)
{
    return value.typeId() == QMetaType::QByteArray ? QString::fromLatin1(value.toByteArray().toHex()) : shown(value);
}

struct Snapshot
{
    Fields record;                          // empty: no record
    QHash<QString, QString> comparable;     // column: its value compared
    QMap<QString, QString> lines;           // "<lines> [key]": the line's values as shown
};

Snapshot snapshot(DataModule &dm, const Subject &subject, const QString &key, const QString &at)
{
    // A record missing at `at` gives an empty snapshot, which differences() takes as no record;
    // otherwise only the first row is read.
    Snapshot s;
    Query q(dm);
    q.add(QStringLiteral("select * from %1 for system_time as of cast(:at as datetime(6))").arg(subject.table))
        .add(QStringLiteral("where %1=:ke").arg(subject.keyColumn));
    q.bind(QStringLiteral("at"), at);
    q.bind(QStringLiteral("ke"), key);
    q.open();
    if (q.isEmpty())
        return s;
    for (int c = 0; c < q.columns().size(); ++c) {
        const QString column = q.columns().at(c);
        if (column.compare(QStringLiteral("username"), Qt::CaseInsensitive) == 0
            || column.compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0)
            continue;   // who saved is shown beside each change; a row's id means nothing to the user
        s.record.append({column, shown(q.cell(0, c))});
        s.comparable.insert(column, compared(q.cell(0, c)));
    }
    // Each line is keyed by its list's name (or its table) and its key values, and holds its other
    // values as text, e.g. "daftar barang [PINJAM, Kursi]" holding "qty=2; kondisi_pinjam=...;
    // kondisi_kembali=..."; when two lines share a key, only the last one read is kept.
    for (const StagedLines::Lines &lines : subject.lines) {
        if (lines.table.isEmpty())
            continue;   // a kind without lines
        Query l(dm);
        l.add(QStringLiteral("select %1 from %2 for system_time as of cast(:at as datetime(6))")
                  .arg((lines.key + lines.values).join(QLatin1Char(',')), lines.table))
            .add(QStringLiteral("where %1=:ke").arg(lines.recordColumn));
        l.bind(QStringLiteral("at"), at);
        l.bind(QStringLiteral("ke"), key);
        l.open();
        for (int r = 0; r < l.recordCount(); ++r) {
            QStringList keyParts, values;
            for (const QString &column : lines.key)
                keyParts << shown(l.cell(r, column));
            for (const QString &column : lines.values)
                values << column + QStringLiteral("=") + shown(l.cell(r, column));
            s.lines.insert(QStringLiteral("%1 [%2]").arg(lines.what.isEmpty() ? lines.table : lines.what,
                                                         keyParts.join(QStringLiteral(", "))),
                           values.join(QStringLiteral("; ")));
        }
    }
    return s;
}

QList<FieldChange> differences(const Snapshot &before, const Snapshot &after)
{
    QList<FieldChange> changes;
    // A deletion's after snapshot is empty, so the columns are taken from before; an added
    // record's before is empty, and the presence test below then marks every column changed.
    const Snapshot &columns = after.record.isEmpty() ? before : after;
    for (const auto &[column, value] : columns.record) {
        const bool same = before.comparable.value(column) == after.comparable.value(column)
                          && before.record.isEmpty() == after.record.isEmpty();
        if (same)
            continue;
        FieldChange change{column, {}, {}};
        for (const auto &[c, v] : before.record)
            if (c == column)
                change.before = v;
        for (const auto &[c, v] : after.record)
            if (c == column)
                change.after = v;
        // A column that is empty on both sides, such as a null field on a new record, is left out.
        if (!change.before.isEmpty() || !change.after.isEmpty())
            changes << change;
    }
    // Lines are matched by key across the two snapshots and listed in key order; a line present on
    // one side only counts even when its values text is empty.
    QStringList lineKeys = before.lines.keys() + after.lines.keys();
    lineKeys.removeDuplicates();
    lineKeys.sort();
    for (const QString &line : lineKeys) {
        const QString was = before.lines.value(line), is = after.lines.value(line);
        if (before.lines.contains(line) != after.lines.contains(line) || was != is)
            changes << FieldChange{line, was, is};
    }
    return changes;
}

Action actionOf(const QString &text)
{
    // Only "Tambah" and "Hapus" are recognised; any other text, "Data awal" included, is a change.
    if (text == actionText(Action::Added))
        return Action::Added;
    if (text == actionText(Action::Deleted))
        return Action::Deleted;
    return Action::Changed;
}

// One change of the record: the record is read as of `before` and as of `after` (server
// times as text, which compare as they order).
struct Moment
{
    QString before, after;
    QDateTime when;
    QString user;
    Action action = Action::Changed;
};

Version versionOf(DataModule &dm, const Subject &subject, const QString &key, const Moment &c)
{
    Version v;
    v.when = c.when;
    v.user = c.user;
    v.action = c.action;
    const Snapshot before = snapshot(dm, subject, key, c.before);
    // A deletion is compared with no record at all, so each field shows as gone, and the record
    // kept is the one before.
    const Snapshot after = c.action == Action::Deleted ? Snapshot{} : snapshot(dm, subject, key, c.after);
    v.changes = differences(before, after);
    v.record = c.action == Action::Deleted ? before.record : after.record;
    return v;
}

// The saves and deletions the rules noted.
QList<Moment> noted(DataModule &dm, const Subject &subject, const QString &key)
{
    // The times are read as text as well, so they keep their microseconds and compare as text in
    // unnoted() and versions().
    Query log(dm);
    log.add(QStringLiteral("select aksi, username, waktu, cast(mulai as char) as mulai_teks, cast(waktu as char) as waktu_teks"))
        .add(QStringLiteral("from riwayat where tabel=:ta and kunci=:ke"));
    log.bind(QStringLiteral("ta"), subject.table);
    log.bind(QStringLiteral("ke"), key);
    log.open();
    QList<Moment> changes;
    for (int r = 0; r < log.recordCount(); ++r)
        changes << Moment{log.cell(r, QStringLiteral("mulai_teks")).toString(), log.cell(r, QStringLiteral("waktu_teks")).toString(),
                           log.cell(r, QStringLiteral("waktu")).toDateTime(), log.cell(r, QStringLiteral("username")).toString(),
                           actionOf(log.cell(r, QStringLiteral("aksi")).toString())};
    return changes;
}

// When the table's rows were taken over from the old program's database (the upgrade notes
// it under the key "*"); empty when they were not.
QString takenOverAt(DataModule &dm, const QString &table)
{
    Query q(dm);
    q.add(QStringLiteral("select cast(max(waktu) as char) as t from riwayat where tabel=:ta and kunci='*' and aksi=:ak"));
    q.bind(QStringLiteral("ta"), table);
    q.bind(QStringLiteral("ak"), actionText(Action::TakenOver));
    q.open();
    return q.str(QStringLiteral("t"));
}

// The record's row changed outside a noted save (another program, a statement by hand, the
// row as it stood when history began): each version it started is a change, by the user its
// `username` column names, and an end no version follows is a deletion. A first version
// from when the rows were taken over was no one's change.
QList<Moment> unnoted(DataModule &dm, const Subject &subject, const QString &key, const QList<Moment> &noted)
{
    const QString takenOver = takenOverAt(dm, subject.table);
    // A time counts as noted when it lies within some noted save's window, from its start to when
    // it was done, both ends included.
    const auto isNoted = [&](const QString &at) {
        return std::any_of(noted.cbegin(), noted.cend(), [&](const Moment &c) { return c.before <= at && at <= c.after; });
    };
    Query q(dm);
    // Each version comes with its start and end as text, and with each minus one microsecond,
    // which is the last instant of the version before; v_kini is true only for the current
    // version, whose end lies in the future.
    q.add(QStringLiteral("select *, row_start as v_start, cast(row_start as char) as v_mulai,"))
        .add(QStringLiteral("cast(row_start - interval 1 microsecond as char) as v_sebelum, row_end as v_end,"))
        .add(QStringLiteral("cast(row_end as char) as v_akhir, cast(row_end - interval 1 microsecond as char) as v_sebelum_akhir,"))
        .add(QStringLiteral("row_end > now(6) as v_kini"))
        .add(QStringLiteral("from %1 for system_time all where %2=:ke order by row_start").arg(subject.table, subject.keyColumn));
    q.bind(QStringLiteral("ke"), key);
    q.open();
    const bool hasUser = q.columnIndex(QStringLiteral("username")) >= 0;
    QList<Moment> changes;
    for (int r = 0; r < q.recordCount(); ++r) {
        const QString start = q.cell(r, QStringLiteral("v_mulai")).toString();
        const QString end = q.cell(r, QStringLiteral("v_akhir")).toString();
        // A version is followed when the next one starts exactly at its end, and continues one
        // when the previous one ends exactly at its start. For versions A to B and B to C, with C
        // in the past: the first is an addition at A, the second a change at B, and the end at C,
        // followed by none, is a deletion.
        const bool followed = r + 1 < q.recordCount() && q.cell(r + 1, QStringLiteral("v_mulai")).toString() == end;
        const bool continues = r > 0 && q.cell(r - 1, QStringLiteral("v_akhir")).toString() == start;
        // Only the first version of a run that starts at or before the taken-over time is
        // taken-over data, and it is given no user.
        const bool takenOverRow = !continues && !takenOver.isEmpty() && start <= takenOver;
        if (!isNoted(start))
            changes << Moment{q.cell(r, QStringLiteral("v_sebelum")).toString(), start, q.cell(r, QStringLiteral("v_start")).toDateTime(),
                               hasUser && !takenOverRow ? q.cell(r, QStringLiteral("username")).toString() : QString(),
                               takenOverRow ? Action::TakenOver : continues ? Action::Changed : Action::Added};
        // A gap after the end, with the row not current, is a deletion read from the instant
        // before the end; the deleted record names no user.
        if (!q.cell(r, QStringLiteral("v_kini")).toBool() && !followed && !isNoted(end))
            changes << Moment{q.cell(r, QStringLiteral("v_sebelum_akhir")).toString(), end,
                               q.cell(r, QStringLiteral("v_end")).toDateTime(), QString(), Action::Deleted};
    }
    return changes;
}

}

QList<Version> versions(DataModule &dm, const Subject &subject, const QString &key)
{
    // The noted moments are passed on so that unnoted() skips any version start or end they
    // already cover.
    QList<Moment> changes = noted(dm, subject, key);
    changes += unnoted(dm, subject, key, changes);
    std::sort(changes.begin(), changes.end(), [](const Moment &a, const Moment &b) { return a.after > b.after; });
    QList<Version> list;
    for (const Moment &c : std::as_const(changes)) {
        Version v = versionOf(dm, subject, key, c);
        // a save that wrote the record as it was (a member's save rewrites its family) is no change
        if (v.action != Action::Changed || !v.changes.isEmpty())
            list << v;
    }
    return list;
}

}
