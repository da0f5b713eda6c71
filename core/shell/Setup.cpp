/*
 * Reads and writes the congregation's single-row settings tables, gereja and foto_default, and the
 * annual themes in tema_tahunan. The single-row saves share one pattern. Inside a transaction they
 * take a named lock and ask hasRow, then either insert the first row or update every row, so two
 * saves at once cannot both insert. Theme saves and deletes lock the period's row with select ...
 * for update instead, and a theme delete is recorded through History::Change.
 */
#include "core/shell/Setup.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/history/History.h"

#include <QRegularExpression>

QString ChurchInfo::nameLine() const
{
    // A row with an empty name is as good as none on paper.
    return name.trimmed().isEmpty() ? QStringLiteral("Nama Gereja belum dimasukkan") : name;
}

// Only blanks count as missing; a non-blank address is returned as stored, surrounding spaces
// included.
QString ChurchInfo::addressLine() const
{
    return address.trimmed().isEmpty() ? QStringLiteral("Alamat Gereja belum dimasukkan") : address;
}

ChurchInfo ChurchInfo::read(DataModule &dm)
{
    Query q(dm);
    q.add(QStringLiteral("select * from gereja"));
    q.open();
    ChurchInfo info;
    // found stays false and both texts stay empty when the table has no row.
    if (q.isEmpty())
        return info;
    info.found = true;
    info.name = q.str(QStringLiteral("nama_gereja"));
    info.address = q.str(QStringLiteral("alamat"));
    return info;
}

namespace Setup {

namespace {

// Whether `table` has a row yet: its settings are one row, inserted once, then updated.
bool hasRow(DataModule &dm, const QString &table)
{
    Query q(dm);
    // The table name is spliced into the statement text, so only fixed table names are passed
    // here.
    q.add(QStringLiteral("select 1 from %1 limit 1").arg(table));
    q.open();
    return !q.isEmpty();
}

QString column(DefaultPhoto which)
{
    return which == DefaultPhoto::Person ? QStringLiteral("foto") : QStringLiteral("foto_nikah");
}

}

bool saveChurch(DataModule &dm, const QString &name, const QString &address)
{
    bool created = false;
    dm.transaction([&] {
        dm.lock(QStringLiteral("gereja"));
        created = !hasRow(dm, QStringLiteral("gereja"));
        // The update has no where clause: it rewrites every row, which is the single row the table
        // keeps.
        Query q(dm);
        if (created)
            q.add(QStringLiteral("insert into gereja(nama_gereja,alamat)values(:ng,:al)"));
        else
            q.add(QStringLiteral("update gereja set nama_gereja=:ng,alamat=:al"));
        q.bind(QStringLiteral("ng"), name);
        q.bind(QStringLiteral("al"), address);
        q.exec();
    });
    return created;
}

SavedTheme saveTheme(DataModule &dm, const Theme &theme)
{
    // An incomplete period would be stored as a theme nobody can find again by its years.
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    // Example: "2024" and "2025" give the key "2024-2025", while "24", or "2025" then "2024", is
    // refused before any database work.
    if (!year.match(theme.fromYear).hasMatch() || !year.match(theme.toYear).hasMatch())
        throw Refusal(QStringLiteral("Maaf...Periode Tahun dan Hingga Tahun harus diisi tahun 4 angka!"));
    if (theme.toYear.toInt() < theme.fromYear.toInt())
        throw Refusal(QStringLiteral("Maaf...Hingga Tahun tidak boleh lebih kecil dari Periode Tahun!"));
    const QString period = theme.fromYear + QLatin1Char('-') + theme.toYear;
    SavedTheme saved;
    dm.transaction([&] {
        Query find(dm);
        find.add(QStringLiteral("select * from tema_tahunan")).add(QStringLiteral("where periode=:pe for update"));
        find.bind(QStringLiteral("pe"), period);
        find.open();
        saved.created = find.isEmpty();
        // Counts as deactivated only when an inactive save hits a period stored as "Ya"; saving it
        // active keeps the flag false.
        saved.deactivated = !theme.active && find.str(QStringLiteral("aktif")) == QLatin1String("Ya");

        Query q(dm);
        // Clearing every row first and then marking this one, in the same transaction, keeps at
        // most one theme active.
        if (theme.active) {
            q.add(QStringLiteral("update tema_tahunan set aktif=:ak"));
            q.bind(QStringLiteral("ak"), QString());
            q.exec();
            q.clear();
        }
        if (saved.created)
            q.add(QStringLiteral("insert into tema_tahunan(periode,tema,aktif,username)values(:pe,:te,:ak,:un)"));
        else
            q.add(QStringLiteral("update tema_tahunan set tema=:te,aktif=:ak,username=:un"))
                .add(QStringLiteral("where periode=:pe"));
        q.bind(QStringLiteral("pe"), period);
        q.bind(QStringLiteral("te"), theme.theme);
        // An inactive theme stores a null QVariant in aktif rather than the "Ya" text.
        q.bind(QStringLiteral("ak"), theme.active ? QVariant(QStringLiteral("Ya")) : QVariant());
        q.bind(QStringLiteral("un"), Session::userName());
        q.exec();
    });
    return saved;
}

bool deleteTheme(DataModule &dm, const QString &period)
{
    bool wasActive = false;
    dm.transaction([&] {
        Query q(dm);
        q.add(QStringLiteral("select aktif from tema_tahunan")).add(QStringLiteral("where periode=:pe for update"));
        q.bind(QStringLiteral("pe"), period);
        q.open();
        // Read under the row lock, so the answer describes the same row this transaction deletes.
        wasActive = q.str(QStringLiteral("aktif")) == QLatin1String("Ya");
        q.clear();
        // History::Change brackets the delete and records it against tema_tahunan with the period
        // as key.
        History::Change change(dm);
        q.add(QStringLiteral("delete from tema_tahunan")).add(QStringLiteral("where periode=:pe"));
        q.bind(QStringLiteral("pe"), period);
        q.exec();
        change.done(QStringLiteral("tema_tahunan"), period, History::Action::Deleted);
    });
    return wasActive;
}

bool hasDefaultPhoto(DataModule &dm)
{
    return hasRow(dm, QStringLiteral("foto_default"));
}

std::optional<QByteArray> defaultPhoto(DataModule &dm, DefaultPhoto which)
{
    Query q(dm);
    q.add(QStringLiteral("select %1 from foto_default").arg(column(which)));
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.bytes(column(which));
}

bool saveDefaultPhoto(DataModule &dm, DefaultPhoto which, const QByteArray &jpeg)
{
    // Checked before the transaction, so an empty picture costs no lock.
    if (jpeg.isEmpty())
        throw Refusal(QStringLiteral("Maaf...Belum ada foto yang di-upload."));
    bool created = false;
    dm.transaction([&] {
        dm.lock(QStringLiteral("foto_default"));
        created = !hasRow(dm, QStringLiteral("foto_default"));
        Query q(dm);
        // A new row gets only the chosen column; the other photo column waits for a later save.
        if (created)
            q.add(QStringLiteral("insert into foto_default(%1)values(:fo)").arg(column(which)));
        else
            q.add(QStringLiteral("update foto_default set %1=:fo").arg(column(which)));
        q.bind(QStringLiteral("fo"), jpeg);
        q.exec();
    });
    return created;
}

}
