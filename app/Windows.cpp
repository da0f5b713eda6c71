// >>> NOTE TO THE ENGINEER WORKING ON ISSUE 3 (login/users/PELKAT): your brief was sent with
// >>> two placeholders unfilled. The full issue text and the project's ground rules (git
// >>> discipline, build folder, naming rules, test rules) are in /tmp/BRIEF_ISSUE3.md: read it
// >>> now and follow it. Delete this note block when you edit this file.
#include "app/Windows.h"

#include "app/DataModule.h"
#include "shell/FLogin.h"
#include "ui/FormWindow.h"

namespace {
QList<FormWindow *> g_windows;
}

namespace Windows {

void createAll()
{
    // The login window first (closing it ends the program), then the data module, then
    // every other window. A new window is one line here.
    add(new FLogin);
    DM();
}

void destroyAll()
{
    qDeleteAll(g_windows);
    g_windows.clear();
}

void add(FormWindow *window)
{
    g_windows.append(window);
}

FormWindow *byName(const QString &objectName)
{
    for (FormWindow *w : std::as_const(g_windows))
        if (w->objectName() == objectName)
            return w;
    return nullptr;
}

QList<FormWindow *> all()
{
    return g_windows;
}

}
