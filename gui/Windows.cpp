/*
 * Keeps the program's windows in one list in the order added. Lookups scan it from the front, so
 * the first match by name or type wins.
 */
#include "gui/Windows.h"

#include "gui/FormWindow.h"

namespace {
QList<FormWindow *> g_windows;
}

namespace Windows {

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
