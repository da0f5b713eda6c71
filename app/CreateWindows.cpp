/*
 * Builds each window of the program once, at start, and passes each to Windows::add, which takes
 * it into the window list. The order of the calls is the order the list keeps. Adding a window
 * means including its header and adding one add line in the group it belongs to. Calls made before
 * DM() cannot rely on anything that DM() sets up, because it has not run yet.
 */
#include "gui/Windows.h"

#include "core/DataModule.h"
#include "gui/FormWindow.h"
#include "gui/officers/FCariMajelis.h"
#include "gui/officers/FCariNIM.h"
#include "gui/officers/FCariNIMPra.h"
#include "gui/officers/FCariNIP.h"
#include "gui/officers/FCariNIV.h"
#include "gui/officers/FCariPHMJ.h"
#include "gui/officers/FMajelis.h"
#include "gui/officers/FPhmj.h"
#include "gui/officers/MinisterWindows.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/registry/FCariWargaJemaat.h"
#include "gui/registry/FDetailJemaat.h"
#include "gui/registry/FPenambahanJemaat.h"
#include "gui/registry/FQRJemaat.h"
#include "gui/registry/FQRJemaatBlankoKosong.h"
#include "gui/registry/FQRJemaatPerseorangan.h"
#include "gui/registry/FQRKK.h"
#include "gui/registry/FRepKK.h"
#include "gui/registry/FWargaJemaat.h"
#include "gui/shell/FFotoDefault.h"
#include "gui/shell/FGereja.h"
#include "gui/shell/FLogin.h"
#include "gui/shell/FMenu.h"
#include "gui/shell/FSettingHakAkses.h"
#include "gui/shell/FTemaTahunan.h"
#include "gui/shell/FUpdatePassword.h"
#include "gui/shell/FUser.h"
#include "gui/worship/FCariIbadahHariRayaGerejawi.h"
#include "gui/worship/FCariIbadahMinggu.h"
#include "gui/worship/FCariIbadahPelkat.h"
#include "gui/worship/FCariIbadahSektor.h"
#include "gui/worship/FCariIbadahSyukur.h"
#include "gui/worship/FIbadahHariRayaGerejawi.h"
#include "gui/worship/FIbadahPelkat.h"
#include "gui/worship/FIbadahMinggu.h"
#include "gui/worship/FIbadahSektor.h"
#include "gui/worship/FIbadahSyukur.h"
#include "gui/worship/FQRRepIbadahHariRayaGerejawi.h"
#include "gui/worship/FQRRepIbadahMinggu.h"
#include "gui/worship/FQRRepIbadahPelkat.h"
#include "gui/worship/FQRRepIbadahSektor.h"
#include "gui/worship/FQRRepIbadahSyukur.h"
#include "gui/worship/FQRRepPersembahan.h"
#include "gui/worship/FRepPersembahan.h"
#include "gui/worship/FValidasiIbadah.h"

namespace Windows {

void createAll()
{
    // The login window first (closing it ends the program), then the data module, then
    // every other window. A new window is one line here.
    add(new FLogin);
    // The menu comes right after the login window and before DM(), so neither of the first two
    // windows can depend on what follows it.
    add(new FMenu);
    // The returned value is unused. The call matters only for where it stands, between the first
    // two windows and all the rest.
    DM();
    // Windows from the registry folder, up to FRepKK. Each is constructed after DM(), so its
    // constructor may use it.
    add(new FWargaJemaat);
    add(new FCariWargaJemaat);
    add(new FDetailJemaat);
    add(new FPenambahanJemaat);
    add(new FCariNIJ);
    add(new FCariNIP);
    add(new FCariNIV);
    add(new FCariNIMPra);
    add(new FCariNIM);
    add(new FQRJemaat);
    add(new FQRJemaatPerseorangan);
    add(new FQRJemaatBlankoKosong);
    add(new FQRKK);
    add(new FRepKK);
    // Windows from the shell folder: users, access rights, password, church, yearly theme and
    // default photo.
    add(new FUser);
    add(new FSettingHakAkses);
    add(new FUpdatePassword);
    add(new FGereja);
    add(new FTemaTahunan);
    add(new FFotoDefault);
    // Windows from the officers folder. Most come as a pair: an edit window followed by its search
    // window.
    add(new FPendeta);
    add(new FCariPendeta);
    add(new FVikaris);
    add(new FCariVikaris);
    add(new FMahasiswaPraktek);
    add(new FCariMahasiswaPraktek);
    add(new FMajelis);
    add(new FCariMajelis);
    add(new FPhmj);
    add(new FCariPHMJ);
    // Windows from the worship folder, grouped by service kind. Each group has an edit window, its
    // search window and, for most kinds, an FQRRep window.
    add(new FIbadahMinggu);
    add(new FCariIbadahMinggu);
    add(new FValidasiIbadah);
    add(new FQRRepIbadahMinggu);
    add(new FIbadahHariRayaGerejawi);
    add(new FCariIbadahHariRayaGerejawi);
    add(new FQRRepIbadahHariRayaGerejawi);
    add(new FIbadahPelkat);
    add(new FCariIbadahPelkat);
    add(new FIbadahSektor);
    add(new FCariIbadahSektor);
    add(new FQRRepIbadahSektor);
    add(new FIbadahSyukur);
    add(new FCariIbadahSyukur);
    add(new FQRRepIbadahSyukur);
    add(new FQRRepIbadahPelkat);
    // Offering reports: one FQRRep and one FRep window for each of the five service suffixes, the
    // two windows of each suffix added next to each other.
    add(new FQRRepPersembahanIbadahMinggu);
    add(new FRepPersembahanIbadahMinggu);
    add(new FQRRepPersembahanIbadahSektor);
    add(new FRepPersembahanIbadahSektor);
    add(new FQRRepPersembahanIbadahPelkat);
    add(new FRepPersembahanIbadahPelkat);
    add(new FQRRepPersembahanIbadahSyukur);
    add(new FRepPersembahanIbadahSyukur);
    add(new FQRRepPersembahanIbadahHariRayaGerejawi);
    add(new FRepPersembahanIbadahHariRayaGerejawi);
}

}
