/*
 * Keeps a chain of live Boxes through a file-wide pointer. Each constructor pushes itself and
 * installs its answer as the message-box handler, and each destructor pops back to the enclosing
 * Boxes or to the stored default. Expected boxes queue in order, and answer consumes them first
 * in, first out while recording every box it sees.
 */
#include "support/Boxes.h"

#include <QTest>

namespace {
Boxes *g_current = nullptr;
MessageBox::Handler g_default;
}

Boxes::Boxes() : m_outer(g_current)
{
    g_current = this;
    install();
}

Boxes::~Boxes()
{
    // Boxes live in scopes, so the one ending is the innermost.
    g_current = m_outer;
    // The outer Boxes must install itself again, since the handler still set captured this one's
    // pointer and would dangle after destruction.
    if (g_current)
        g_current->install();
    else
        MessageBox::setHandler(g_default);
}

void Boxes::install()
{
    MessageBox::setHandler([this](MessageBox::Kind kind, const QString &text) { return answer(kind, text); });
}

void Boxes::setDefault(MessageBox::Handler handler)
{
    g_default = std::move(handler);
    // While any Boxes lives, the default waits; the outermost destructor installs it.
    if (!g_current)
        MessageBox::setHandler(g_default);
}

Boxes &Boxes::expect(MessageBox::Kind kind, const QString &text, bool answer)
{
    m_pending.append({kind, text, answer});
    return *this;
}

void Boxes::reset()
{
    m_pending.clear();
    m_shown.clear();
}

QString Boxes::pendingText() const
{
    QStringList parts;
    for (const Expected &e : m_pending)
        parts << MessageBox::kindName(e.kind) + QStringLiteral(": ") + e.text;
    return parts.join(QStringLiteral(" | "));
}

bool Boxes::answer(MessageBox::Kind kind, const QString &text)
{
    const QString seen = MessageBox::kindName(kind) + QStringLiteral(": ") + text;
    m_shown << seen;
    if (m_pending.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + seen), __FILE__, __LINE__);
        return false;
    }
    const Expected e = m_pending.takeFirst();
    // The kind must always match, but an empty expected text accepts any text; even on a mismatch
    // the queued answer is returned.
    if (e.kind != kind || (!e.text.isEmpty() && e.text != text)) {
        QTest::qFail(qPrintable(QStringLiteral("message box differs.\n   shown: %1\nexpected: %2: %3")
                                    .arg(seen, MessageBox::kindName(e.kind), e.text)),
                     __FILE__, __LINE__);
    }
    return e.answer;
}
