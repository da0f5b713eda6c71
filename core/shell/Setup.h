#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class DataModule;

// The congregation's own settings: its identity (`gereja`, one row), the annual themes
// (`tema_tahunan`, at most one active) and the default photos (`foto_default`, one row).

// The church's identity, read fresh wherever it is shown: the headers of the login and
// main windows and the head of every printed report.
struct ChurchInfo
{
    bool found = false;   // a row exists
    QString name;         // as stored; empty without a row
    QString address;

    // The lines of a printed head: the stored values, or the notice that they are missing.
    QString nameLine() const;
    QString addressLine() const;

    static ChurchInfo read(DataModule &dm);   // throws DbError
};

namespace Setup {

// Stores the church's name and address; true when the row was new.
bool saveChurch(DataModule &dm, const QString &name, const QString &address);

struct Theme
{
    QString fromYear;   // "2024"
    QString toYear;     // "2025"
    QString theme;
    bool active = false;
};

struct SavedTheme
{
    bool created = false;       // a new period
    bool deactivated = false;   // it was the active theme and is not any more
};

// The period "yyyy-yyyy" is the theme's key. Saving an active theme clears the mark of
// every other, in the same transaction. A period without both four-digit years, or
// ending before it starts, is refused.
SavedTheme saveTheme(DataModule &dm, const Theme &theme);
// True when the deleted theme was the active one.
bool deleteTheme(DataModule &dm, const QString &period);

enum class DefaultPhoto { Person, Couple };   // foto, foto_nikah

// Windows with photos need the default photo: `foto_default` has its row.
bool hasDefaultPhoto(DataModule &dm);
// The stored default photo, or nothing when `foto_default` has no row.
std::optional<QByteArray> defaultPhoto(DataModule &dm, DefaultPhoto which = DefaultPhoto::Person);
// Stores a JPEG as the default photo; true when the row was new. An empty picture is refused.
bool saveDefaultPhoto(DataModule &dm, DefaultPhoto which, const QByteArray &jpeg);

}
