/*
 * Describes the holiday form as a ChurchServiceSetup, which ChurchServiceForm lays out the same
 * way it lays out the Sunday service. It has its own time list with an early 04:00 entry, and the
 * holiday title takes the place of the sermon theme. Attendance starts uncounted, there are thirty
 * duty slots, and duty lines cannot be removed by double click.
 */
#include "gui/worship/FIbadahHariRayaGerejawi.h"

namespace {

ChurchServiceSetup holidaySetup()
{
    ChurchServiceSetup s;
    s.service = {&Services::holiday(), QStringLiteral("FIbadahHariRayaGerejawi"),
                 QStringLiteral("Ibadah >> Ibadah Hari Raya Gerejawi/Ibadah Khusus"), true};
    s.searchWindow = QStringLiteral("FCariIbadahHariRayaGerejawi");
    // the dawn service of Easter at four
    s.times = {QStringLiteral("04:00"), QStringLiteral("07:00"), QStringLiteral("08:00"), QStringLiteral("09:00"),
               QStringLiteral("18:00")};
    // A reset selects 07:00, not the first entry in the list, which is 04:00.
    s.resetTime = QStringLiteral("07:00");
    // Jenis Ibadah offers the entries of Services::holidays(); Ayat gets an empty list.
    s.rows = {{QStringLiteral("Jenis Ibadah"), QStringLiteral("judul_ibadah"), Services::holidays()},
              {QStringLiteral("Ayat"), QStringLiteral("ayat"), {}}};
    s.preacherKinds = {QStringLiteral("Pendeta"), QStringLiteral("Vikaris"), QStringLiteral("Majelis"),
                       QStringLiteral("Mahasiswa Praktek"), QStringLiteral("Eksternal")};
    // The preacher's kind is kept in sts_pf and the preacher's number in pf.
    s.officiant.kind = QStringLiteral("sts_pf");
    s.officiant.number = QStringLiteral("pf");
    s.resetAttendance = QString();   // to be counted: a save without it is refused
    s.slotCount = 30;
    // Thirty slots give P1 to P30, against fifteen on Sundays. With removal off, the duty panel
    // shows no hint and no double-click handler.
    s.removeDutyByDoubleClick = false;
    return s;
}

}

FIbadahHariRayaGerejawi::FIbadahHariRayaGerejawi(QWidget *parent) : ChurchServiceForm(holidaySetup(), parent) {}
