/*
 * Keeps the program's windows in one list. createAll makes them in a fixed order, add appends one,
 * byName finds one by object name, all hands out the list, and destroyAll deletes every window and
 * empties the list. The list only grows through add and only shrinks through destroyAll.
 */
#include "app/Windows.h"

#include "app/DataModule.h"
#include "registry/FCariNIJ.h"
#include "registry/FCariWargaJemaat.h"
#include "registry/FDetailJemaat.h"
#include "registry/FPenambahanJemaat.h"
#include "registry/FQRJemaat.h"
#include "registry/FQRJemaatBlankoKosong.h"
#include "registry/FQRJemaatPerseorangan.h"
#include "registry/FQRKK.h"
#include "registry/FRepKK.h"
#include "registry/FWargaJemaat.h"
#include "shell/FFotoDefault.h"
#include "shell/FGereja.h"
#include "shell/FLogin.h"
#include "shell/FMenu.h"
#include "shell/FSettingHakAkses.h"
#include "shell/FTemaTahunan.h"
#include "shell/FUpdatePassword.h"
#include "shell/FUser.h"
#include "ui/FormWindow.h"

namespace {
// Owns every window added. Its order is the order add was called.
QList<FormWindow *> g_windows;
}

namespace Windows {

void createAll()
{
    // The login window first (closing it ends the program), then the data module, then
    // every other window. A new window is one line here.
    add(new FLogin);
    add(new FMenu);
    DM();
    add(new FWargaJemaat);
    add(new FCariWargaJemaat);
    add(new FDetailJemaat);
    add(new FPenambahanJemaat);
    add(new FCariNIJ);
    add(new FQRJemaat);
    add(new FQRJemaatPerseorangan);
    add(new FQRJemaatBlankoKosong);
    add(new FQRKK);
    add(new FRepKK);
    add(new FUser);
    add(new FSettingHakAkses);
    add(new FUpdatePassword);
    add(new FGereja);
    add(new FTemaTahunan);
    add(new FFotoDefault);
}

void destroyAll()
{
    // Clearing after deleting means byName and all cannot hand out pointers to deleted windows.
    qDeleteAll(g_windows);
    g_windows.clear();
}

void add(FormWindow *window)
{
    g_windows.append(window);
}

FormWindow *byName(const QString &objectName)
{
    // First match in adding order. The result is null when no window has that name, so callers
    // must check it.
    for (FormWindow *w : std::as_const(g_windows))
        if (w->objectName() == objectName)
            return w;
    return nullptr;
}

QList<FormWindow *> all()
{
    // Returns the list by value; the windows it points to still belong to this list.
    return g_windows;
}

}
