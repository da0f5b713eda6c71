/*
 * A timer starts a background side read of who holds the session locks. prepare builds that read's
 * statement on m_query, and checked decides from the outcome whether to send a quick statement on
 * the program's own connection. checkNow runs the same two steps but waits for the read.
 */
#include "core/SessionKeeper.h"

#include "core/DataModule.h"

SessionKeeper::SessionKeeper(DataModule &dm, QObject *parent)
    : QObject(parent), m_dm(dm), m_reader(QStringLiteral("Session"), 5), m_query(dm)
{
    m_timer.setInterval(kCheckMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // m_waiting stops a second side read from starting while one is still out. With no session
        // locks there is nothing to check.
        if (m_waiting || m_dm.sessionLocks().isEmpty())
            return;
        m_waiting = true;
        prepare();
        m_reader.read(m_dm.settings(), m_query, this, [this](const BackgroundReader::Outcome &outcome) {
            m_waiting = false;
            checked(outcome);
        });
    });
}

void SessionKeeper::start()
{
    m_sinceTouch.start();
    m_timer.start();
}

void SessionKeeper::stop()
{
    m_timer.stop();
}

void SessionKeeper::checkNow()
{
    if (m_dm.sessionLocks().isEmpty())
        return;
    prepare();
    checked(m_reader.readNow(m_dm.settings(), m_query));
}

// "1" while the program's connection holds every session lock.
void SessionKeeper::prepare()
{
    Query &q = m_query;
    q.clear();
    QStringList held;
    const QStringList locks = m_dm.sessionLocks();
    for (int i = 0; i < locks.size(); ++i) {
        // IS_USED_LOCK gives NULL for a free lock, and the null-safe <=> turns that into 0 instead
        // of NULL. For two locks the statement is "select (IS_USED_LOCK(:n0) <=> :id) and
        // (IS_USED_LOCK(:n1) <=> :id) as mine".
        held << QStringLiteral("(IS_USED_LOCK(:n%1) <=> :id)").arg(i);
        q.bind(QStringLiteral("n%1").arg(i), m_dm.serverLockName(locks.at(i)));
    }
    q.bind(QStringLiteral("id"), m_dm.sessionConnectionId());
    q.add(QStringLiteral("select ") + held.join(QLatin1String(" and ")) + QStringLiteral(" as mine"));
}

void SessionKeeper::checked(const BackgroundReader::Outcome &outcome)
{
    // A failed read, one taking kQuickMs or more, or an open transaction sends nothing. The locks
    // are still confirmed held unless a minute has passed since the last touch.
    if (!outcome.ok() || outcome.ms >= kQuickMs || m_dm.sessionLocks().isEmpty() || m_dm.inTransaction())
        return;
    const bool mine = outcome.rows.rowCount() == 1 && outcome.rows.cell(0, 0).toInt() == 1;
    if (mine && m_sinceTouch.elapsed() < kIdleTouchMs)
        return;
    m_sinceTouch.start();
    try {
        m_dm.execute(QStringLiteral("select 1"));
    } catch (const DbError &) {
        // The window's next statement says what is wrong.
    }
}
