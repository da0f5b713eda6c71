#pragma once

#include <QDate>
#include <QString>

class DataModule;

// Logging in and out of a workstation. One workstation per user name: a login holds a
// server-wide session lock named after the user on its connection for as long as it
// lasts. The server drops the lock when the connection ends, so a program that died
// without logging out (killed, power cut) leaves nobody locked out; the `active` mark
// of `user` only tells who is logged in.
namespace Login {

enum class Outcome { LoggedIn, WrongPassword, AlreadyActive, NoUserName };

struct Result
{
    Outcome outcome = Outcome::WrongPassword;
    QString userName;   // as stored ("ADMIN" typed logs in "admin")
};

// Checks the password and claims the user for this workstation. A password kept from
// before hashing is accepted once and stored hashed. Throws DbError when the database
// fails; a claim made before the failure is released again.
Result logIn(DataModule &dm, const QString &typedName, const QString &password);

// Claims the user for this connection's session and marks it active. False while another
// live session holds the user; an `active` mark left by a session that ended without
// logging out is taken over.
bool claim(DataModule &dm, const QString &userName);
// Ends this session's claim: clears the mark and releases the lock. A claim this session
// no longer holds (another took the user over while it was disconnected) is left alone.
void release(DataModule &dm, const QString &userName);
// The name of the user's session lock (see DataModule::takeSessionLock).
QString sessionLock(const QString &userName);

// True for the first login of `today` on any workstation, which then marks the day: the
// PELKAT classification runs once a day, even when that run fails.
bool firstLoginOf(DataModule &dm, const QDate &today);

}
