#pragma once

#include <QDate>
#include <QString>

class DataModule;

// Logging in and out of a workstation. One workstation per user name: the `active` mark
// of `user` is set by the login and cleared by the logout.
namespace Login {

enum class Outcome { LoggedIn, WrongPassword, AlreadyActive };

struct Result
{
    Outcome outcome = Outcome::WrongPassword;
    QString userName;   // as stored ("ADMIN" typed logs in "admin")
};

// Checks the password and claims the user for this workstation. A password kept from
// before hashing is accepted once and stored hashed. Throws DbError when the database
// fails; a claim made before the failure is released again.
Result logIn(DataModule &dm, const QString &typedName, const QString &password);

// Marks the user logged in unless it already is, in one statement, so two workstations
// cannot both succeed. False: already active.
bool claim(DataModule &dm, const QString &userName);
void release(DataModule &dm, const QString &userName);

// True for the first login of `today` on any workstation, which then marks the day: the
// PELKAT classification runs once a day, even when that run fails.
bool firstLoginOf(DataModule &dm, const QDate &today);

}
