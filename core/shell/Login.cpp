/*
 * Claims a user for a workstation by holding a server session lock named after the stored user
 * name, with `active` in `user` as the visible mark. Every path that throws after taking the lock
 * releases it again. firstLoginOf records each day once in check_update_pelkat.
 */
#include "core/shell/Login.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/shell/Password.h"

namespace Login {

namespace {

// A session that has just ended may still be being closed on the server.
constexpr double kClaimWaitSeconds = 0.5;

// Sets `active` to 'Y' for the stored name; callers take the session lock first.
void markActive(DataModule &dm, const QString &userName)
{
    Query q(dm);
    q.add(QStringLiteral("update user set active=:st")).add(QStringLiteral("where username=:un"));
    q.bind(QStringLiteral("st"), QStringLiteral("Y"));
    q.bind(QStringLiteral("un"), userName);
    q.exec();
}

}

QString sessionLock(const QString &userName)
{
    return QStringLiteral("user.") + userName;
}

bool claim(DataModule &dm, const QString &userName)
{
    const QString lock = sessionLock(userName);
    // Waits up to half a second; false means another live session holds the user, and nothing is
    // marked.
    if (!dm.takeSessionLock(lock, kClaimWaitSeconds))
        return false;
    try {
        markActive(dm, userName);
    } catch (...) {
        // Without this, a failed mark would keep the user locked out until this connection ends.
        dm.releaseSessionLock(lock);
        throw;
    }
    return true;
}

void release(DataModule &dm, const QString &userName)
{
    const QString lock = sessionLock(userName);
    // Without the lock there is nothing of this session's to clear, so the mark is left as it is.
    if (!dm.holdsSessionLock(lock))
        return;
    try {
        // Only while this connection still holds the lock: after a reconnect that found the
        // user taken over, the mark belongs to the other session.
        Query q(dm);
        q.add(QStringLiteral("update user set active=:st"))
            .add(QStringLiteral("where username=:un and is_used_lock(:lk)=connection_id()"));
        q.bind(QStringLiteral("st"), QStringLiteral("T"));
        q.bind(QStringLiteral("un"), userName);
        q.bind(QStringLiteral("lk"), dm.serverLockName(lock));
        q.exec();
    } catch (...) {
        dm.releaseSessionLock(lock);
        throw;
    }
    // Released only after the update, whose condition needs this connection to still hold the
    // lock.
    dm.releaseSessionLock(lock);
}

Result logIn(DataModule &dm, const QString &typedName, const QString &password)
{
    // Blanks alone compare equal to an empty name: no account may be reached without one.
    if (typedName.trimmed().isEmpty())
        return {Outcome::NoUserName, {}};
    Query q(dm);
    q.add(QStringLiteral("select * from user")).add(QStringLiteral("where username=:un"));
    q.bind(QStringLiteral("un"), typedName);
    q.open();
    const QString stored = q.str(QStringLiteral("pswd"));
    // An unknown name and a wrong password give the same WrongPassword outcome.
    if (q.isEmpty() || !Password::matches(stored, password))
        return {Outcome::WrongPassword, {}};
    // The stored spelling names the lock, so differently cased typings of one user share one lock.
    const QString userName = q.str(QStringLiteral("username"));
    const QString lock = sessionLock(userName);
    if (!dm.takeSessionLock(lock, kClaimWaitSeconds))
        return {Outcome::AlreadyActive, userName};
    try {
        dm.transaction([&] {
            markActive(dm, userName);
            // The `pswd=:old` condition leaves the row alone if another login already replaced the
            // plain password.
            if (!Password::isHash(stored)) {
                Query upgrade(dm);
                upgrade.add(QStringLiteral("update user set pswd=:ps"))
                    .add(QStringLiteral("where username=:un and pswd=:old"));
                upgrade.bind(QStringLiteral("ps"), Password::hash(password));
                upgrade.bind(QStringLiteral("un"), userName);
                upgrade.bind(QStringLiteral("old"), stored);
                upgrade.exec();
            }
        });
    } catch (...) {
        // Do not leave the user locked out by a login that did not get through.
        dm.releaseSessionLock(lock);
        throw;
    }
    return {Outcome::LoggedIn, userName};
}

bool firstLoginOf(DataModule &dm, const QDate &today)
{
    bool first = false;
    dm.transaction([&] {
        // Taken inside the transaction before the select, so two workstations cannot both find
        // today missing and both get true.
        dm.lock(QStringLiteral("check_update_pelkat"));
        Query q(dm);
        q.add(QStringLiteral("select * from check_update_pelkat")).add(QStringLiteral("where tgl=:tg"));
        q.bind(QStringLiteral("tg"), today);
        q.open();
        // Today is already recorded: false, and nothing is written.
        if (!q.isEmpty())
            return;
        Query insert(dm);
        insert.add(QStringLiteral("insert into check_update_pelkat(tgl)values(:tg)"));
        insert.bind(QStringLiteral("tg"), today);
        insert.exec();
        first = true;
    });
    return first;
}

}
