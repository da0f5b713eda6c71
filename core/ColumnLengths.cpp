/*
 * Builds a "table.column" to limit map by parsing the CREATE TABLE statements of the built-in
 * schema scripts. definitions() splits each table body at its top-level commas, key and constraint
 * lines are skipped, and limitOfType() turns a column's type into a character or byte limit. of()
 * reads a map built once on its first call, and fits() checks a text against a limit the way the
 * server counts it.
 */
#include "core/ColumnLengths.h"

#include "core/SchemaUpdater.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The body of a CREATE TABLE split at its top-level commas: one column or key each.
QStringList definitions(const QString &body)
{
    QStringList parts;
    QString current;
    int depth = 0;
    QChar quote;
    // Commas inside parentheses, as in DECIMAL(10,2) or an ENUM list, or inside quotes stay in the
    // current part; a quote ends only at the same quote character.
    for (const QChar c : body) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The last definition has no comma after it, so it is added here.
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

ColumnLengths::Limit limitOfType(const QString &type, int length)
{
    const QString t = type.toLower();
    if (t == QLatin1String("varchar") || t == QLatin1String("char") || t == QLatin1String("nvarchar")
        || t == QLatin1String("nchar"))
        return {length, 0};
    if (t == QLatin1String("tinytext"))
        return {0, 255};
    if (t == QLatin1String("text"))
        return {0, 65535};
    if (t == QLatin1String("mediumtext"))
        return {0, 16777215};
    return {};   // LONGTEXT is beyond any field; numbers, dates and blobs are no text
}

QHash<QString, ColumnLengths::Limit> fromBuiltInScripts()
{
    QStringList statements;
    for (const QString &path : SchemaUpdater::baseScripts()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            statements << SchemaUpdater::splitScript(QString::fromUtf8(f.readAll()));
    }
    return ColumnLengths::fromStatements(statements);
}

}

namespace ColumnLengths {

QHash<QString, Limit> fromStatements(const QStringList &statements)
{
    // The greedy body runs to the statement's last closing parenthesis, so nested parentheses stay
    // inside captured(2).
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+(?:TEMPORARY\\s+)?TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?`?(\\w+)`?\\s*\\((.*)\\)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(QStringLiteral("^`?(\\w+)`?\\s+(\\w+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?"));
    static const QRegularExpression notColumn(
        QStringLiteral("^(PRIMARY|KEY|UNIQUE|INDEX|CONSTRAINT|FOREIGN|FULLTEXT|SPATIAL|CHECK|PERIOD)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QHash<QString, Limit> limits;
    for (const QString &statement : statements) {
        const auto table = create.match(statement);
        if (!table.hasMatch())
            continue;
        // Keys are lower-cased here and in of(), which makes lookups case-insensitive.
        const QString name = table.captured(1).toLower();
        for (const QString &definition : definitions(table.captured(2))) {
            // Key and constraint lines would otherwise match the column pattern, with a keyword
            // taken as the column name.
            if (notColumn.match(definition).hasMatch())
                continue;
            const auto c = column.match(definition);
            if (!c.hasMatch())
                continue;
            const Limit limit = limitOfType(c.captured(2), c.captured(3).toInt());
            if (!limit.isNull())
                limits.insert(name + QLatin1Char('.') + c.captured(1).toLower(), limit);
        }
    }
    return limits;
}

Limit of(const QString &table, const QString &column)
{
    // Built on first call; a script that cannot be opened is skipped, and its columns then report
    // no limit.
    static const QHash<QString, Limit> limits = fromBuiltInScripts();
    return limits.value(table.toLower() + QLatin1Char('.') + column.toLower());
}

int characterCount(const QString &text)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair counts as one: "a" followed by an emoji has size 3 but a count of 2.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

bool fits(const QString &text, const Limit &limit)
{
    // Both limits apply when set. The byte test encodes only when it must: each UTF-16 unit takes
    // at most three UTF-8 bytes, so with a 255-byte limit an 85-unit text (at most 255 bytes)
    // passes without encoding.
    if (limit.characters > 0 && characterCount(text) > limit.characters)
        return false;
    // UTF-8 takes at least as many bytes as UTF-16 takes units: count only when it may matter
    if (limit.bytes > 0 && text.size() * 3 > limit.bytes && text.toUtf8().size() > limit.bytes)
        return false;
    return true;
}

}
