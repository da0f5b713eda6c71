#pragma once

#include <QList>
#include <QString>

// The main window's menu as data: every menu, submenu, entry and separator in order,
// with the access key checked and whether the default-photo test runs. An entry names
// the window it opens by object name, so a window added to Windows::createAll() is
// reachable from its entry with no change here.
namespace MainMenu {

enum class Act { None, Open, Automation, Logout };

struct Entry
{
    QString path;              // "File|Majelis|Group Majelis" (names may hold a "/")
    QString check;             // access key, or empty
    bool photo = false;        // default-photo test (after the access check)
    QString window;            // object name of the window it opens (Act::Open)
    Act act = Act::None;
    bool disabled = false;
    bool separatorBefore = false;
};

// A menu or submenu whose opening runs an access check (the message is its only effect
// in the old program; here a refused menu also stays closed).
struct Gate
{
    QString path;              // "Master", "File|Majelis"
    QString check;
};

const QList<Entry> &entries();

// Windows that entries name but that are not built yet. Choosing such an entry shows
// notAvailable(), as does one whose window is missing by mistake (which tests catch:
// tests/gui/test_windows.cpp). A window added to Windows::createAll() leaves this list.
const QStringList &notBuiltYet();
QString notAvailable();

const QList<Gate> &gates();
const QStringList &topLevel();              // menus in order
const QStringList &disabledTopLevel();      // shown, not usable

// The twelve shortcut buttons, left to right.
struct Shortcut
{
    QString hint;
    QString check;             // access key of the button itself, or empty
    QString entry;             // path of the menu entry it then acts as (its own checks included)
};
const QList<Shortcut> &shortcuts();

const Entry *find(const QString &path);

}
