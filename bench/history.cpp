// What keeping the history costs: the time of a member save through the rules with the
// register's tables versioned and without, and the disk the history takes after many saves.
// Every saved member carries a photo, written back at each save as the entry window does.
//   bench_history [--members 100000] [--seed 1] [--saves 100000] [--timed 2000] [--reuse] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/history/History.h"
#include "core/history/PhotoStore.h"
#include "core/registry/Register.h"
#include "data/MemberBench.h"
#include "data/Timing.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <cstdio>

using Timing::msSince;
using Timing::percentile;

namespace {

const QStringList kRegisterTables = {QStringLiteral("detail_kk"), QStringLiteral("header_kk"), QStringLiteral("registrasi")};

// Bytes on disk as the server counts them (after fresh statistics), by table.
qint64 diskBytes(const QString &table)
{
    DM().execute(QStringLiteral("ANALYZE TABLE ") + table);
    QSqlQuery q = DM().execute(QStringLiteral("SELECT data_length + index_length FROM information_schema.tables "
                                              "WHERE table_schema = DATABASE() AND table_name = :t"),
                               {{":t", table}});
    return q.next() ? q.value(0).toLongLong() : 0;
}

double mb(qint64 bytes) { return bytes / 1048576.0; }

QByteArray photo(int n)
{
    QByteArray bytes("\xFF\xD8\xFF\xE0", 4);
    QRandomGenerator random(quint32(n + 1));
    bytes.resize(60 * 1024);
    for (int i = 4; i < bytes.size(); ++i)
        bytes[i] = char(random.generate() & 0xFF);
    return bytes;
}

// One save of the member as the entry window makes it: the stored row read, its photo as
// bytes, the phone number changed.
double saveOnce(const QString &nij, int n)
{
    QElapsedTimer clock;
    clock.start();
    Query q(DM());
    q.add(QStringLiteral("select * from detail_kk where nij=:n")).bind(QStringLiteral("n"), nij);
    q.open();
    Register::Member m = Register::memberFromRow(q);
    m.photo = PhotoStore::resolve(DM(), m.photo);
    m.phone = QStringLiteral("08%1").arg(n, 9, 10, QLatin1Char('0'));
    Register::saveMember(DM(), m);
    return msSince(clock);
}

void print(const char *what, const QList<double> &times)
{
    std::printf("%-44s %7.2f %7.2f %7.2f\n", what, percentile(times, 0.5), percentile(times, 0.95), percentile(times, 1.0));
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MemberBench bench(QStringLiteral("Times member saves with and without history, and the history's disk space."),
                      QStringLiteral("bench_history"),
                      {{QStringLiteral("saves"), QStringLiteral("Member saves for the disk figure (100000)."), QStringLiteral("n"),
                        QStringLiteral("100000")},
                       {QStringLiteral("timed"), QStringLiteral("Saves timed in each way (2000)."), QStringLiteral("n"),
                        QStringLiteral("2000")}});
    if (!bench.start(app))
        return 1;
    try {
        bench.generate();
        const int saves = bench.value(QStringLiteral("saves")).toInt();
        const int timed = bench.value(QStringLiteral("timed")).toInt();
        // The members saved: one in ten of the living, each given its photo once.
        QStringList nijs;
        QSqlQuery q = DM().execute(QStringLiteral("SELECT nij FROM detail_kk WHERE sts_hidup='Hidup' ORDER BY RAND(5) LIMIT :n"),
                                   {{":n", qMax(1, saves / 10)}});
        while (q.next())
            nijs << q.value(0).toString();
        for (int i = 0; i < nijs.size(); ++i)
            DM().execute(QStringLiteral("UPDATE detail_kk SET foto=:f WHERE nij=:n"), {{":f", photo(i)}, {":n", nijs[i]}});
        std::printf("%lld members saved in turn, each with a %d KB photo\n", qint64(nijs.size()), 60);

        QHash<QString, qint64> before;
        for (const QString &t : kRegisterTables + QStringList{QStringLiteral("riwayat"), QStringLiteral("foto_simpan")})
            before.insert(t, diskBytes(t));

        QList<double> withHistory;
        QElapsedTimer all;
        all.start();
        for (int n = 0; n < saves; ++n) {
            const double ms = saveOnce(nijs[n % nijs.size()], n);
            if (n < timed)
                withHistory << ms;
            if ((n + 1) % 10000 == 0)
                std::fprintf(stderr, "%d saves, %.0f s\n", n + 1, all.elapsed() / 1000.0);
        }
        std::printf("%d saves in %.0f s\n\n", saves, all.elapsed() / 1000.0);

        std::printf("disk (MB)                  before    after    added\n");
        qint64 added = 0;
        for (const QString &t : kRegisterTables + QStringList{QStringLiteral("riwayat"), QStringLiteral("foto_simpan")}) {
            const qint64 after = diskBytes(t);
            added += after - before.value(t);
            std::printf("%-24s %8.1f %8.1f %8.1f\n", qPrintable(t), mb(before.value(t)), mb(after), mb(after - before.value(t)));
        }
        std::printf("%-24s %26.1f   (%.0f bytes a save)\n\n", "all", mb(added), double(added) / qMax(1, saves));

        // The same saves with the register's tables no longer versioned (the change log stays).
        DM().execute(QStringLiteral("SET SESSION system_versioning_alter_history = KEEP"));
        for (const QString &t : kRegisterTables)
            DM().execute(QStringLiteral("ALTER TABLE %1 DROP SYSTEM VERSIONING").arg(t));
        QList<double> withoutHistory;
        for (int n = 0; n < timed; ++n)
            withoutHistory << saveOnce(nijs[n % nijs.size()], saves + n);
        // and the change log's own share: its two statements in a transaction of their own
        QList<double> note;
        for (int n = 0; n < timed; ++n) {
            QElapsedTimer clock;
            clock.start();
            DM().transaction([&] {
                History::Change change(DM());
                change.done(QStringLiteral("detail_kk"), nijs[n % nijs.size()], History::Action::Changed);
            });
            note << msSince(clock);
        }
        std::printf("member save (ms)                              median     p95   worst\n");
        print("versioned, noted in the change log", withHistory);
        print("not versioned, noted in the change log", withoutHistory);
        print("the change log's note alone (own transaction)", note);
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
