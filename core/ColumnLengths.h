#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// How much text a column takes, counted as the server counts it: VARCHAR and CHAR in
// characters (code points: an emoji is one, though QString holds it as two units), the
// TEXT types in bytes of UTF-8. Fields take at most that much, so "Data too long" never
// reaches the user and a long text is never cut inside a character.
//
// The lengths come from the schema scripts built into the program (schema/*.sql), read once
// on first use: the fields are made before there is a connection, the scripts are what the
// program installs, and a migration keeps them at the deployed end state.
namespace ColumnLengths {

struct Limit
{
    int characters = 0;   // 0: not limited in characters
    int bytes = 0;        // 0: not limited in bytes
    bool isNull() const { return characters == 0 && bytes == 0; }
    bool operator==(const Limit &) const = default;
};

// The limit of table.column (names as in the schema, any case); none for an unknown
// column or one that holds no text.
Limit of(const QString &table, const QString &column);

// "table.column" (lower case) -> limit, for the CREATE TABLE statements among `statements`.
QHash<QString, Limit> fromStatements(const QStringList &statements);

// Characters as the server counts them: code points.
int characterCount(const QString &text);
bool fits(const QString &text, const Limit &limit);

}
