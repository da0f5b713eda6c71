#pragma once

#include <QString>
#include <QStringList>

class DataModule;

// User accounts, the categories that group them, the menu rights of each category, and
// the password of the logged-in user.
namespace Users {

// The user categories (kategori_user) in the order of their codes 10, 20, ... 90.
const QStringList &categories();
// The menu keys a category can hold (hak_akses.menu), as the main window checks them.
const QStringList &menuKeys();

struct Account
{
    QString name;        // nama
    QString userName;    // username, the key
    QString password;    // empty: a stored user keeps its password
    QString category;    // nm_kategori
    bool active = false;
};

// The category whose accounts administer the program ("Admin"); it always keeps one.
inline constexpr const char *kAdminCategory = "10";

// Inserts or updates by user name; returns true for a new user. Refused: an empty user
// name, a new user without a password, and moving the last administrator to another
// category.
bool save(DataModule &dm, const Account &account);
// Refused: the logged-in user's own account (Session) and the last administrator.
void remove(DataModule &dm, const QString &userName);
// The refusal remove() would give, to be told before the user is asked to confirm.
void checkRemovable(DataModule &dm, const QString &userName);
void changePassword(DataModule &dm, const QString &userName, const QString &password);

// Gives category `categoryId` the menu `key`; false when it already has it.
bool grant(DataModule &dm, const QString &categoryId, const QString &key);
void revoke(DataModule &dm, const QString &categoryId, const QString &key);

// The user's category holds the menu key (a user without a row holds none).
bool mayOpen(DataModule &dm, const QString &userName, const QString &key);

}
