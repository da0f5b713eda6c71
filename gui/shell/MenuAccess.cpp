/*
 * Wraps the user-rights and default-photo lookups on the shared data module and adds the error
 * messages the menu shows. check() is allowed() followed by refuse() when access is denied.
 */
#include "gui/shell/MenuAccess.h"

#include "core/DataModule.h"
#include "core/shell/Setup.h"
#include "core/shell/Users.h"
#include "gui/MessageBox.h"

namespace MenuAccess {

bool check(const QString &userName, const QString &key)
{
    if (allowed(userName, key))
        return true;
    refuse();
    return false;
}

void refuse()
{
    MessageBox::error(QStringLiteral("Maaf...Anda tidak bisa akses menu ini"));
}

bool allowed(const QString &userName, const QString &key)
{
    return Users::mayOpen(DM(), userName, key);
}

bool defaultPhotoExists()
{
    // When a default photo exists, nothing is shown; only a missing photo brings the message.
    if (Setup::hasDefaultPhoto(DM()))
        return true;
    MessageBox::error(QStringLiteral("Maaf...Belum ada Foto Default! Silahkan Masukkan Foto Default Terlebih "
                                     "dahulu. Tools >> Foto Default"));
    return false;
}

}
