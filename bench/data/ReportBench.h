#pragma once

#include "data/Connection.h"

#include <QCommandLineParser>
#include <QTemporaryDir>

class QCoreApplication;

// The command line a report benchmark shares: the size of the register (its own option),
// --seed, where the output goes (--pdf unless named otherwise), --reuse and the
// connection (BenchConnection), on a fresh database unless --reuse is given.
class ReportBench
{
public:
    ReportBench(const QString &description, const QString &database, const QCommandLineOption &size,
                const QString &output = QStringLiteral("pdf"));

    // Parses the command line and connects; false, with the reason printed, on failure.
    bool start(const QCoreApplication &app);

    bool reuse() const { return m_parser.isSet(QStringLiteral("reuse")); }
    int size() const { return m_parser.value(m_size).toInt(); }
    quint32 seed() const { return m_parser.value(QStringLiteral("seed")).toUInt(); }
    // Unless --reuse: generates a register of `members` members with the seed (ending at
    // `families` families when that is not 0); true when it did.
    bool generate(int members, int families = 0) const;

    // the output option's file, or `file` in a temporary folder
    QString output(const QString &file) const;

    // The first value of a statement's first row (0 without one).
    static qint64 scalar(const QString &sql);

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_size;
    QString m_output;
    BenchConnection m_connection;
    QTemporaryDir m_temp;
};
