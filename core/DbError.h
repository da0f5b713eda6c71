#pragma once

#include <QString>
#include <stdexcept>

// A failed database statement or a refused operation. Handlers let it travel up to
// the action guard, which shows its text in the error box (see ui/Action.h).
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &text, const QString &nativeCode = {})
        : std::runtime_error(text.toStdString()), m_text(text), m_nativeCode(nativeCode) {}

    QString text() const { return m_text; }
    QString nativeCode() const { return m_nativeCode; }

private:
    QString m_text;
    QString m_nativeCode;
};

// A rule's refusal of what the user asked (a second living head, a missing value): the
// text is the message the user reads, and nothing was written.
class Refusal : public DbError
{
public:
    using DbError::DbError;
};
