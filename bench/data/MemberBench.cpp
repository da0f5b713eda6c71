/*
 * Builds the command line that member benchmarks share and generates their register from it. The
 * constructor registers --members, --seed, --reuse, the caller's own options and the connection
 * options. start() must run before generate() or value(), since both read the parsed line, and
 * generate() adds members only when --reuse is absent.
 */
#include "data/MemberBench.h"

#include "data/Generator.h"

#include <QCoreApplication>
#include <cstdio>

MemberBench::MemberBench(const QString &description, const QString &database, const QList<QCommandLineOption> &own)
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    m_parser.addOptions({
        {QStringLiteral("members"), QStringLiteral("Members to generate (100000)."), QStringLiteral("n"),
         QStringLiteral("100000")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated data (1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("reuse"), QStringLiteral("Use the members already in the database; generate none.")},
    });
    m_parser.addOptions(own);
    BenchConnection::addOptions(m_parser, database);
}

bool MemberBench::start(const QCoreApplication &app)
{
    m_parser.process(app);
    return m_connection.start(m_parser, BenchConnection::Fallback::TemporaryServer, true, !reuse());
}

void MemberBench::generate() const
{
    if (reuse())
        return;
    BenchData::Options options;
    // A value that is not a number converts to 0, so --members x asks for 0 members.
    options.members = value(QStringLiteral("members")).toInt();
    options.seed = value(QStringLiteral("seed")).toUInt();
    // registry() needs empty tables and throws DbError, which the caller catches.
    const BenchData::RegistryCounts counts = BenchData::Generator(options).registry();
    std::printf("generated %d members in %d families\n", counts.members, counts.families);
}
