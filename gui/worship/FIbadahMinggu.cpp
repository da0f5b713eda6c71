/*
 * Describes the Sunday form as a ChurchServiceSetup: its times, reading and sermon-theme rows,
 * preacher kinds, one free-amount bag, fifteen duty slots and duty removal by double click. The
 * time list is a static function so that the Sunday search window fills its time combo from the
 * same entries.
 */
#include "gui/worship/FIbadahMinggu.h"

namespace {

ChurchServiceSetup sundaySetup()
{
    ChurchServiceSetup s;
    s.service = {&Services::sunday(), QStringLiteral("FIbadahMinggu"), QStringLiteral("Ibadah >> Ibadah Minggu"), true};
    s.searchWindow = QStringLiteral("FCariIbadahMinggu");
    s.times = FIbadahMinggu::times();
    s.resetTime = QStringLiteral("07:00");
    s.rows = {{QStringLiteral("Ayat Bacaan"), QStringLiteral("ayat"), {}},
              {QStringLiteral("Tema Khotbah"), QStringLiteral("tema_kotbah"), {}}};
    s.preacherKinds = {QStringLiteral("Pendeta"), QStringLiteral("Vikaris"), QStringLiteral("Mahasiswa Praktek"),
                       QStringLiteral("Majelis"), QStringLiteral("Eksternal")};
    // A reset sets attendance to "0", so a Sunday record can be saved without a count; the holiday
    // form starts it empty instead.
    s.resetAttendance = QStringLiteral("0");
    s.freeAmounts = {QStringLiteral("kantong_lainlain")};
    s.slotCount = 15;
    s.removeDutyByDoubleClick = true;
    return s;
}

}

const QStringList &FIbadahMinggu::times()
{
    // The list is built once, on the first call; the returned reference stays valid for the
    // program's lifetime, so the form and the search window share one list.
    static const QStringList list{QStringLiteral("07:00"), QStringLiteral("08:00"), QStringLiteral("09:00"), QStringLiteral("18:00")};
    return list;
}

FIbadahMinggu::FIbadahMinggu(QWidget *parent) : ChurchServiceForm(sundaySetup(), parent) {}
