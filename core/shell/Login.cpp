#include "core/shell/Login.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/shell/Password.h"

namespace Login {

bool claim(DataModule &dm, const QString &userName)
{
    Query q(dm);
    q.add(QStringLiteral("update user set active=:st"))
        .add(QStringLiteral("where username=:un and (active is null or active collate utf8mb4_bin<>:st)"));
    q.bind(QStringLiteral("st"), QStringLiteral("Y"));
    q.bind(QStringLiteral("un"), userName);
    return q.exec() > 0;
}

void release(DataModule &dm, const QString &userName)
{
    Query q(dm);
    q.add(QStringLiteral("update user set active=:st")).add(QStringLiteral("where username=:un"));
    q.bind(QStringLiteral("st"), QStringLiteral("T"));
    q.bind(QStringLiteral("un"), userName);
    q.exec();
}

Result logIn(DataModule &dm, const QString &typedName, const QString &password)
{
    Query q(dm);
    q.add(QStringLiteral("select * from user")).add(QStringLiteral("where username=:un"));
    q.bind(QStringLiteral("un"), typedName);
    q.open();
    const QString stored = q.str(QStringLiteral("pswd"));
    if (q.isEmpty() || !Password::matches(stored, password))
        return {Outcome::WrongPassword, {}};
    const QString userName = q.str(QStringLiteral("username"));
    if (!claim(dm, userName))
        return {Outcome::AlreadyActive, userName};
    try {
        if (!Password::isHash(stored)) {
            Query upgrade(dm);
            upgrade.add(QStringLiteral("update user set pswd=:ps")).add(QStringLiteral("where username=:un and pswd=:old"));
            upgrade.bind(QStringLiteral("ps"), Password::hash(password));
            upgrade.bind(QStringLiteral("un"), userName);
            upgrade.bind(QStringLiteral("old"), stored);
            upgrade.exec();
        }
    } catch (...) {
        // Do not leave the user locked out by a login that did not get through.
        try {
            release(dm, userName);
        } catch (...) {
        }
        throw;
    }
    return {Outcome::LoggedIn, userName};
}

bool firstLoginOf(DataModule &dm, const QDate &today)
{
    bool first = false;
    dm.transaction([&] {
        dm.lock(QStringLiteral("check_update_pelkat"));
        Query q(dm);
        q.add(QStringLiteral("select * from check_update_pelkat")).add(QStringLiteral("where tgl=:tg"));
        q.bind(QStringLiteral("tg"), today);
        q.open();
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
