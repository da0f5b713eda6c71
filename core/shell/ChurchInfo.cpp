/*
 * Reads the church row from `gereja` through the shared query Q9 and turns a missing or blank name
 * or address into a fixed notice for printed heads.
 */
#include "core/shell/ChurchInfo.h"

#include "core/DataModule.h"

QString ChurchInfo::nameLine() const
{
    // A row with an empty name is as good as none on paper.
    return name.trimmed().isEmpty() ? QStringLiteral("Nama Gereja belum dimasukkan") : name;
}

QString ChurchInfo::addressLine() const
{
    return address.trimmed().isEmpty() ? QStringLiteral("Alamat Gereja belum dimasukkan") : address;
}

ChurchInfo ChurchInfo::read()
{
    auto &q = DM().Q9;
    q.clear();
    q.add(QStringLiteral("select * from gereja"));
    q.open();
    ChurchInfo info;
    // With no row, `found` stays false and name and address stay empty, so both line methods
    // return their notices.
    if (q.isEmpty())
        return info;
    q.first();
    info.found = true;
    info.name = q.str(QStringLiteral("nama_gereja"));
    info.address = q.str(QStringLiteral("alamat"));
    return info;
}
