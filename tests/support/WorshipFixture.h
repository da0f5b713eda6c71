// What the service windows' tests find in a fresh database: the church, a serving pastor,
// and two council members on duty, MARIA LIE (MJ-10000-2, Dkn) and YOHANES LIE (MJ-10001-1, Pnt).
#pragma once

#include "support/TestDb.h"

namespace WorshipFixture {

inline void seedOfficers()
{
    TestDb::exec(QStringLiteral("insert into gereja(nama_gereja,alamat) values('GPIB BUKIT ZAITUN','Batam')"));
    TestDb::exec(QStringLiteral("insert into pendeta(nip,nama_pdt,sts_aktif) values('P-01','PDT. ANDREAS','Aktif')"));
    TestDb::exec(QStringLiteral("insert into detail_kk(nik,nij,nama_dpn,nama_gabung,sts_hidup,sex) values"
                                "('NK-10000','NJ-10000.10000','MARIA','MARIA LIE','Hidup','Wanita'),"
                                "('NK-10000','NJ-10000.10001','YOHANES','YOHANES LIE','Hidup','Pria')"));
    TestDb::exec(QStringLiteral("insert into majelis(nimp,nij,pnt_dkn,sts_aktif) values"
                                "('MJ-10000-2','NJ-10000.10000','Dkn','Aktif'),('MJ-10001-1','NJ-10000.10001','Pnt','Aktif')"));
}

}
