/*
 * Manages user accounts, the category of each account and the menu rights (hak_akses) each
 * category holds. Every change that could leave the Admin category empty goes through isLastAdmin
 * inside a transaction. Its named lock keeps the check and the following update or delete together
 * until commit. Passwords are stored only as Password::hash results, and an empty password on an
 * existing account leaves the stored one untouched.
 */
#include "core/shell/Users.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/shell/Password.h"

namespace Users {

const QStringList &categories()
{
    // Built once on first use and returned by reference, so callers may keep the reference.
    static const QStringList v{"Admin", "Kepala Kantor", "Pegawai", "Keuangan", "KMJ",
                               "PJ",    "PHMJ",          "Majelis", "BPPJ"};
    return v;
}

const QStringList &menuKeys()
{
    static const QStringList v{"Master",          "Warga Jemaat", "Majelis", "Attestasi Pindah",
                               "Peminjaman Barang", "Pembayaran MPAG", "Ibadah", "Pendaftaran",
                               "E-Vote",          "Report",       "Tools"};
    return v;
}

namespace {

const QString kLastAdmin = QStringLiteral("Maaf...User %1 adalah satu-satunya user kategori Admin: ");

// Whether `userName` is an administrator and no other account is: the check and the
// change that would leave no administrator go together under one lock.
bool isLastAdmin(DataModule &dm, const QString &userName)
{
    // The caller must already be inside a transaction for this lock to last until its change
    // commits.
    dm.lock(QStringLiteral("user.admins"));
    Query q(dm);
    // sum(username=:un) counts the named user among the admins. Example: with admins A and B,
    // asking about A gives mine 1 and admins 2, so false. With A as the only admin the answer is
    // true. A non-admin C gives mine 0, so false.
    q.add(QStringLiteral("select sum(username=:un) as mine,count(*) as admins from user"))
        .add(QStringLiteral("where id_kategori=:ik"));
    q.bind(QStringLiteral("un"), userName);
    q.bind(QStringLiteral("ik"), QString::fromLatin1(kAdminCategory));
    q.open();
    return q.integer(QStringLiteral("mine")) > 0 && q.integer(QStringLiteral("admins")) <= 1;
}

}

bool save(DataModule &dm, const Account &account)
{
    // Blanks alone compare equal to an empty name, which no login may use.
    if (account.userName.trimmed().isEmpty())
        throw Refusal(QStringLiteral("Maaf...Username harus diisi!"));
    bool created = false;
    dm.transaction([&] {
        Query q(dm);
        // The category arrives by name and is stored by its id, which is looked up first.
        q.add(QStringLiteral("select * from kategori_user")).add(QStringLiteral("where nm_kategori=:nk"));
        q.bind(QStringLiteral("nk"), account.category);
        q.open();
        const QString category = q.str(QStringLiteral("id_kategori"));

        q.clear();
        q.add(QStringLiteral("select * from user")).add(QStringLiteral("where username=:un"));
        q.bind(QStringLiteral("un"), account.userName);
        q.open();
        // created decides both the password rule and the choice between insert and update; the key
        // is the exact user name.
        created = q.isEmpty();
        if (created && account.password.isEmpty())
            throw Refusal(QStringLiteral("Maaf...Password untuk user baru harus diisi!"));
        // Only an existing account leaving Admin is checked; keeping Admin, or creating an
        // account, cannot lower the number of administrators.
        if (!created && category != QLatin1String(kAdminCategory) && isLastAdmin(dm, account.userName))
            throw Refusal(kLastAdmin.arg(account.userName) + QStringLiteral("kategorinya tidak bisa diganti!"));

        q.clear();
        if (created) {
            q.add(QStringLiteral("insert into user(nama,username,pswd,id_kategori,active)values(:na,:un,:ps,:ik,:ac)"));
        } else {
            // Without a new password the statement leaves pswd out, and ps is bound only when the
            // statement uses it.
            q.add(account.password.isEmpty()
                      ? QStringLiteral("update user set nama=:na,id_kategori=:ik,active=:ac")
                      : QStringLiteral("update user set nama=:na,pswd=:ps,id_kategori=:ik,active=:ac"))
                .add(QStringLiteral("where username=:un"));
        }
        q.bind(QStringLiteral("na"), account.name);
        q.bind(QStringLiteral("un"), account.userName);
        if (!account.password.isEmpty())
            q.bind(QStringLiteral("ps"), Password::hash(account.password));
        q.bind(QStringLiteral("ik"), category);
        q.bind(QStringLiteral("ac"), account.active ? QStringLiteral("Y") : QStringLiteral("T"));
        q.exec();
    });
    return created;
}

void checkRemovable(DataModule &dm, const QString &userName)
{
    // Case and surrounding blanks are ignored, so a name that differs from the session user only
    // in those still counts as the logged-in user.
    if (QString::compare(userName.trimmed(), Session::userName().trimmed(), Qt::CaseInsensitive) == 0)
        throw Refusal(QStringLiteral("Maaf...User yang sedang login tidak bisa dihapus!"));
    // Called on its own, this transaction commits at once and releases the lock, so the answer is
    // only a preview for the confirmation.
    dm.transaction([&] {
        if (isLastAdmin(dm, userName))
            throw Refusal(kLastAdmin.arg(userName) + QStringLiteral("user ini tidak bisa dihapus!"));
    });
}

void remove(DataModule &dm, const QString &userName)
{
    dm.transaction([&] {
        checkRemovable(dm, userName);   // joins: the lock is held until the delete commits
        Query q(dm);
        q.add(QStringLiteral("delete from user")).add(QStringLiteral("where username=:un"));
        q.bind(QStringLiteral("un"), userName);
        q.exec();
    });
}

// There is no existence check: an unknown user name updates no row.
void changePassword(DataModule &dm, const QString &userName, const QString &password)
{
    if (password.isEmpty())
        throw Refusal(QStringLiteral("Maaf...Password baru belum diisi!"));
    Query q(dm);
    q.add(QStringLiteral("update user set pswd=:ps")).add(QStringLiteral("where username=:un"));
    q.bind(QStringLiteral("ps"), Password::hash(password));
    q.bind(QStringLiteral("un"), userName);
    q.exec();
}

bool grant(DataModule &dm, const QString &categoryId, const QString &key)
{
    bool granted = false;
    dm.transaction([&] {
        Query q(dm);
        q.add(QStringLiteral("select h.*,k.nm_kategori from hak_akses h,kategori_user k"))
            .add(QStringLiteral("where h.id_kategori=k.id_kategori"))
            .add(QStringLiteral("and h.id_kategori=:ik and h.menu=:me"))
            .add(QStringLiteral("order by h.id_kategori"));
        q.bind(QStringLiteral("ik"), categoryId);
        q.bind(QStringLiteral("me"), key);
        q.open();
        // Returning early from the lambda leaves granted false when the pair already exists.
        if (!q.isEmpty())
            return;
        Query insert(dm);
        insert.add(QStringLiteral("insert into hak_akses(id_kategori,menu)values(:ik,:me)"));
        insert.bind(QStringLiteral("ik"), categoryId);
        insert.bind(QStringLiteral("me"), key);
        insert.exec();
        granted = true;
    });
    return granted;
}

void revoke(DataModule &dm, const QString &categoryId, const QString &key)
{
    // Deleting a pair that is not stored changes no row.
    Query q(dm);
    q.add(QStringLiteral("delete from hak_akses")).add(QStringLiteral("where id_kategori=:ik and menu=:me"));
    q.bind(QStringLiteral("ik"), categoryId);
    q.bind(QStringLiteral("me"), key);
    q.exec();
}

// Two look-ups: first the user's category id, then whether hak_akses pairs that id with the key.
bool mayOpen(DataModule &dm, const QString &userName, const QString &key)
{
    Query q(dm);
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

}
