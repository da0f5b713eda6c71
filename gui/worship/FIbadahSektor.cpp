#include "gui/worship/FIbadahSektor.h"

namespace {

HouseServiceSetup sectorSetup()
{
    HouseServiceSetup s;
    s.service = {&Services::sector(), QStringLiteral("FIbadahSektor"), QStringLiteral("Ibadah >> Ibadah Sektor"), true};
    s.searchWindow = QStringLiteral("FCariIbadahSektor");
    s.keepTime = true;
    // The host's number goes in tuan_rumah, the kind is not stored; an elder's household
    // is recorded as "Presbiter" in both fields.
    s.host.kinds = {QStringLiteral("Pendeta"), QStringLiteral("Jemaat"), QStringLiteral("Presbiter")};
    s.host.number = QStringLiteral("tuan_rumah");
    s.host.fixedKind = QStringLiteral("Presbiter");
    s.host.kindClears = true;
    s.hostNumberLabel = QStringLiteral("NIP/NIJ");
    s.topicLabel = QStringLiteral("Tema Kotbah");
    s.topicColumn = QStringLiteral("tema_kotbah");
    s.preacherNumberLabel = QStringLiteral("NIP/NIV/NIM/NIMP");
    s.officers = CouncilMemberField::Shown::NumberAndName;
    s.offeringsTitle = QStringLiteral("Persembahan && Jumlah Jemaat");   // "&&": a plain "&" in a group title
    s.attendanceWithOfferings = true;
    s.validatorLabel = QStringLiteral("Kordinator Sektor");
    s.membersOfSector = true;
    return s;
}

}

FIbadahSektor::FIbadahSektor(QWidget *parent) : HouseServiceForm(sectorSetup(), parent) {}
