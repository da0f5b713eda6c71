#include "gui/shell/MenuAccess.h"

#include "core/DataModule.h"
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
    auto &q = DM().QAkses;
    q.clear();
    q.add(QStringLiteral("select id_kategori from user")).add(QStringLiteral("where username=:un"));
    q.bind(QStringLiteral("un"), userName);
    q.open();
    const QString category = q.str(QStringLiteral("id_kategori"));
    q.clear();
    q.add(QStringLiteral("select * from hak_akses")).add(QStringLiteral("where id_kategori=:ik and menu=:me"));
    q.bind(QStringLiteral("ik"), category);
    q.bind(QStringLiteral("me"), key);
    q.open();
    return !q.isEmpty();
}

bool defaultPhotoExists()
{
    auto &q = DM().Q1;
    q.clear();
    q.add(QStringLiteral("select * from foto_default"));
    q.open();
    if (q.isEmpty()) {
        MessageBox::error(QStringLiteral("Maaf...Belum ada Foto Default! Silahkan Masukkan Foto Default Terlebih "
                                         "dahulu. Tools >> Foto Default"));
        return false;
    }
    return true;
}

}
