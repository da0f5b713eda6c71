// Members registered twice, at the register's limit: the check a new member's save makes
// (timed for new members copied from stored ones, so that most find their original, and
// for new members who match nobody), and the whole register's pairs for the report.
//   bench_duplicates [--members 100000] [--seed 1] [--checks 200] [--reuse] [connection options]
// Without connection options it runs on a private server in a temporary folder.
#include "core/DataModule.h"
#include "core/registry/Duplicates.h"
#include "core/registry/Register.h"
#include "data/MemberBench.h"
#include "data/Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

using Timing::percentile;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MemberBench bench(QStringLiteral("Times the duplicate-member check and report."), QStringLiteral("bench_duplicates"),
                      {{QStringLiteral("checks"), QStringLiteral("New members checked (200)."), QStringLiteral("n"),
                        QStringLiteral("200")}});
    if (!bench.start(app))
        return 1;
    try {
        bench.generate();
        DM().execute(QStringLiteral("ANALYZE TABLE detail_kk"));
        DM().execute(QStringLiteral("SET SESSION query_cache_type=OFF"));

        // New members as the entry window hands them over: copies of stored living members
        // (their name in other letter case), and the same with a birth date nobody has.
        QList<Register::Member> copies;
        QSqlQuery q = DM().execute(QStringLiteral("SELECT nama_dpn,nama_tengah,nama_blkg,tgl_lahir,id_card,no_id_card "
                                                  "FROM detail_kk WHERE sts_hidup='Hidup' ORDER BY RAND(3) LIMIT :n"),
                                   {{":n", bench.value(QStringLiteral("checks")).toInt()}});
        while (q.next()) {
            Register::Member m;
            m.nij = Register::kAuto;
            m.firstName = q.value(0).toString().toLower();
            m.middleName = q.value(1).toString();
            m.lastName = q.value(2).toString();
            m.birthDate = q.value(3).toDate();
            m.idCard = q.value(4).toString();
            m.idCardNumber = q.value(5).toString();
            copies << m;
        }
        QList<double> found, unmatched;
        int withMatch = 0;
        for (Register::Member m : std::as_const(copies)) {
            QElapsedTimer t;
            t.start();
            withMatch += Duplicates::forMember(DM(), m).isEmpty() ? 0 : 1;
            found << t.nsecsElapsed() / 1e6;
            m.birthDate = QDate(1905, 3, 3);   // before anyone generated
            m.idCardNumber.clear();
            t.restart();
            Duplicates::forMember(DM(), m);
            unmatched << t.nsecsElapsed() / 1e6;
        }
        std::printf("\ncheck at a new member's save     median    p95  worst (ms)\n");
        std::printf("copy of a stored member       %9.2f %6.2f %6.2f   (%d of %lld found their original)\n",
                    percentile(found, 0.5), percentile(found, 0.95), percentile(found, 1.0), withMatch,
                    qint64(copies.size()));
        std::printf("nobody alike                  %9.2f %6.2f %6.2f\n", percentile(unmatched, 0.5),
                    percentile(unmatched, 0.95), percentile(unmatched, 1.0));

        QElapsedTimer t;
        t.start();
        const QList<Duplicates::Pair> pairs = Duplicates::inRegister(DM());
        std::printf("\nthe register's pairs (report): %lld pairs in %.2f s\n", qint64(pairs.size()), t.nsecsElapsed() / 1e9);
        std::printf("targets: check under 20 ms, report under 10 s\n");
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
