// The election's tests: council members as the roll takes them, the locked roll as stored.
#pragma once

#include "support/TestDb.h"

#include <QString>

namespace ElectionFixture {

// A council member NJ-<nimp> of `sector`; `office` "Pnt" or "Dkn".
inline void addMember(const QString &nimp, const QString &office, const QString &name, int sector)
{
    const QString nij = QStringLiteral("NJ-") + nimp;
    TestDb::exec(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sekpel) VALUES ('NK-1','%1','%2',%3)")
                     .arg(nij, name)
                     .arg(sector));
    TestDb::exec(QStringLiteral("INSERT INTO majelis(nimp,nij,pnt_dkn,sts_aktif) VALUES ('%1','%2','%3','Aktif')")
                     .arg(nimp, nij, office));
}

// "nimp:status" of the locked roll of `election` (0: every election's), in nimp order.
inline QString lockedRoll(qint64 election = 0)
{
    return TestDb::scalar(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(nimp,':',status) ORDER BY nimp),'') "
                                         "FROM vote_phmj_validasi_detail WHERE %1 IN (0,no_validasi)")
                              .arg(election))
        .toString();
}

}
