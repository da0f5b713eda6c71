#pragma once

#include <QString>

// The two gates in front of the main window's entries.
namespace MenuAccess {

// The logged-in user's category must hold `key` in `hak_akses`; otherwise "Maaf...Anda
// tidak bisa akses menu ini" and false. A user without a `user` row is refused.
bool check(const QString &userName, const QString &key);
bool allowed(const QString &userName, const QString &key);   // the same, without the message
void refuse();                                                // the message alone

// At least one `foto_default` row must exist before windows with photos open; otherwise
// the message naming "Tools >> Foto Default" and false.
bool defaultPhotoExists();

}
