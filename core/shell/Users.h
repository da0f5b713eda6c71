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

// Inserts or updates by user name; returns true for a new user. A new user without a
// password is refused.
bool save(DataModule &dm, const Account &account);
void remove(DataModule &dm, const QString &userName);
void changePassword(DataModule &dm, const QString &userName, const QString &password);

// Gives category `categoryId` the menu `key`; false when it already has it.
bool grant(DataModule &dm, const QString &categoryId, const QString &key);
void revoke(DataModule &dm, const QString &categoryId, const QString &key);

// The user's category holds the menu key (a user without a row holds none).
bool mayOpen(DataModule &dm, const QString &userName, const QString &key);

}
