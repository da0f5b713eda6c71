#include "core/history/History.h"

#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/history/PhotoStore.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

namespace History {

const QStringList &versionedTables()
{
    static const QStringList tables = {
        QStringLiteral("gereja"), QStringLiteral("tema_tahunan"), QStringLiteral("urutan_pelkat"),
        QStringLiteral("header_kk"), QStringLiteral("detail_kk"), QStringLiteral("registrasi"),
        QStringLiteral("attestasi"), QStringLiteral("attestasi_detail"),
        QStringLiteral("ibadah_minggu"), QStringLiteral("ibadah_minggu_detail"), QStringLiteral("ibadah_sektor"),
        QStringLiteral("ibadah_pelkat"), QStringLiteral("ibadah_pelkat_detail"), QStringLiteral("ibadah_syukur"),
        QStringLiteral("ibadah_hariraya_gerejawi"), QStringLiteral("ibadah_hariraya_gerejawi_detail"),
        QStringLiteral("pendeta"), QStringLiteral("vikaris"), QStringLiteral("mhs_praktek"), QStringLiteral("majelis"),
        QStringLiteral("phmj"), QStringLiteral("majelis_group"),
        QStringLiteral("daftar_baptis"), QStringLiteral("daftar_katekisasi_sidi"), QStringLiteral("daftar_nikah"),
        QStringLiteral("mpag"), QStringLiteral("mpag_detail"),
        QStringLiteral("vote_phmj_validasi"), QStringLiteral("vote_phmj_validasi_detail"), QStringLiteral("vote_phmj_pemilihan"),
        QStringLiteral("pinjam_barang"), QStringLiteral("pinjam_barang_detail")};
    return tables;
}

bool serverKeepsHistory(const QString &serverVersion)
{
    return serverVersion.contains(QStringLiteral("mariadb"), Qt::CaseInsensitive);
}

namespace {

QString versionOf(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT VERSION()")) && q.next() ? q.value(0).toString() : QString();
}

void run(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(QStringLiteral("Riwayat data (%1) gagal: %2").arg(sql.left(120), q.lastError().databaseText()),
                      q.lastError().nativeErrorCode());
}

}

bool kept(DataModule &dm)
{
    Query q(dm);
    q.add(QStringLiteral("select version() as v"));
    q.open();
    return serverKeepsHistory(q.str(QStringLiteral("v")));
}

void allowAlteringVersionedTables(QSqlDatabase db)
{
    if (serverKeepsHistory(versionOf(db)))
        run(db, QStringLiteral("SET SESSION system_versioning_alter_history = KEEP"));
}

void keepHistory(QSqlDatabase db)
{
    if (!serverKeepsHistory(versionOf(db)))
        return;
    QStringList plain;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT table_name FROM information_schema.tables "
                               "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'")))
        throw DbError(q.lastError().databaseText(), q.lastError().nativeErrorCode());
    while (q.next())
        plain << q.value(0).toString();
    for (const QString &table : versionedTables())
        if (plain.contains(table, Qt::CaseInsensitive))
            run(db, QStringLiteral("ALTER TABLE `%1` ADD SYSTEM VERSIONING").arg(table));
}

QString actionText(Action action)
{
    switch (action) {
    case Action::Added: return QStringLiteral("Tambah");
    case Action::Deleted: return QStringLiteral("Hapus");
    case Action::Changed: break;
    }
    return QStringLiteral("Ubah");
}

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
    q.add(QStringLiteral("insert into riwayat (tabel, kunci, aksi, username, mulai, waktu)"))
        .add(QStringLiteral("values (:ta, :ku, :ak, :un, cast(:mu as datetime(6)), now(6))"));
    q.bind(QStringLiteral("ta"), table);
    q.bind(QStringLiteral("ku"), key);
    q.bind(QStringLiteral("ak"), actionText(action));
    q.bind(QStringLiteral("un"), Session::userName());
    q.bind(QStringLiteral("mu"), m_began);
    q.exec();
}

namespace {

QString shown(const QVariant &value)
{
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
    QMap<QString, QString> lines;           // "<table> [key]": the line's values as shown
};

Snapshot snapshot(DataModule &dm, const Subject &subject, const QString &key, const QString &at)
{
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
        if (column.compare(QStringLiteral("username"), Qt::CaseInsensitive) == 0)
            continue;   // who saved is shown beside each change
        s.record.append({column, shown(q.cell(0, c))});
        s.comparable.insert(column, compared(q.cell(0, c)));
    }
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
            s.lines.insert(QStringLiteral("%1 [%2]").arg(lines.table, keyParts.join(QStringLiteral(", "))),
                           values.join(QStringLiteral("; ")));
        }
    }
    return s;
}

QList<FieldChange> differences(const Snapshot &before, const Snapshot &after)
{
    QList<FieldChange> changes;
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
        if (!change.before.isEmpty() || !change.after.isEmpty())
            changes << change;
    }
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
    if (text == actionText(Action::Added))
        return Action::Added;
    if (text == actionText(Action::Deleted))
        return Action::Deleted;
    return Action::Changed;
}

}

QList<Version> versions(DataModule &dm, const Subject &subject, const QString &key)
{
    Query log(dm);
    log.add(QStringLiteral("select aksi, username, waktu, cast(mulai as char) as mulai_teks, cast(waktu as char) as waktu_teks"))
        .add(QStringLiteral("from riwayat where tabel=:ta and kunci=:ke order by waktu desc, id desc"));
    log.bind(QStringLiteral("ta"), subject.table);
    log.bind(QStringLiteral("ke"), key);
    log.open();
    QList<Version> list;
    for (int r = 0; r < log.recordCount(); ++r) {
        Version v;
        v.when = log.cell(r, QStringLiteral("waktu")).toDateTime();
        v.user = log.cell(r, QStringLiteral("username")).toString();
        v.action = actionOf(log.cell(r, QStringLiteral("aksi")).toString());
        const Snapshot before = snapshot(dm, subject, key, log.cell(r, QStringLiteral("mulai_teks")).toString());
        const Snapshot after = v.action == Action::Deleted
                                   ? Snapshot{}
                                   : snapshot(dm, subject, key, log.cell(r, QStringLiteral("waktu_teks")).toString());
        v.changes = differences(before, after);
        v.record = v.action == Action::Deleted ? before.record : after.record;
        list << v;
    }
    return list;
}

}
