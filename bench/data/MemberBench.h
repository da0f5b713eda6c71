#pragma once

#include "data/Connection.h"

#include <QCommandLineParser>

class QCoreApplication;

// The command line a benchmark on a generated register shares: --members, --seed, --reuse,
// options of its own, and the connection (BenchConnection), on a fresh database unless
// --reuse is given.
class MemberBench
{
public:
    MemberBench(const QString &description, const QString &database, const QList<QCommandLineOption> &own = {});

    // Parses the command line and connects; false, with the reason printed, on failure.
    bool start(const QCoreApplication &app);
    // Unless --reuse: generates --members members with --seed and prints what it made.
    void generate() const;

    QString value(const QString &option) const { return m_parser.value(option); }
    bool reuse() const { return m_parser.isSet(QStringLiteral("reuse")); }
    DbSettings settings() const { return m_connection.settings(); }

private:
    QCommandLineParser m_parser;
    BenchConnection m_connection;
};
