/*
 * Gives report benchmarks a shared command line: the caller names the size and output options, and
 * the rest is --seed, --reuse and the connection. After start() parses and connects, generate()
 * builds the register unless --reuse is given, and a true result tells the caller it may add
 * further generated groups onto that fresh data.
 */
#include "data/ReportBench.h"

#include "core/DataModule.h"
#include "data/Generator.h"

#include <QCoreApplication>
#include <QSqlQuery>

ReportBench::ReportBench(const QString &description, const QString &database, const QCommandLineOption &size,
                         const QString &output)
    : m_size(size), m_output(output)
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    // With the output option "pdf", the help reads "Where to write the PDF (a temporary file)."
    m_parser.addOptions({
        size,
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated data (1)."), QStringLiteral("n"),
         QStringLiteral("1")},
        {output, QStringLiteral("Where to write the %1 (a temporary file).").arg(output.toUpper()), QStringLiteral("file")},
        {QStringLiteral("reuse"), QStringLiteral("Use the register already in the database; generate none.")},
    });
    BenchConnection::addOptions(m_parser, database);
}

bool ReportBench::start(const QCoreApplication &app)
{
    m_parser.process(app);
    return m_connection.start(m_parser, BenchConnection::Fallback::TemporaryServer, false, !reuse());
}

bool ReportBench::generate(int members, int families) const
{
    if (reuse())
        return false;
    BenchData::Options options;
    options.members = members;
    options.families = families;
    options.seed = seed();
    BenchData::Generator(options).registry();
    return true;
}

QString ReportBench::output(const QString &file) const
{
    // The temporary folder is removed along with this object, so a file placed there lasts only
    // while the bench lives.
    return m_parser.isSet(m_output) ? m_parser.value(m_output) : m_temp.filePath(file);
}

qint64 ReportBench::scalar(const QString &sql)
{
    QSqlQuery q = DM().execute(sql);
    return q.next() ? q.value(0).toLongLong() : 0;
}
