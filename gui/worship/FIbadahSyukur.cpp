/*
 * Builds the thanksgiving service window by handing HouseServiceForm a setup of names, host
 * fields, occasion list and labels; the form does all the work from that setup.
 */
#include "gui/worship/FIbadahSyukur.h"

namespace {

HouseServiceSetup thanksgivingSetup()
{
    HouseServiceSetup s;
    s.service = {&Services::thanksgiving(), QStringLiteral("FIbadahSyukur"), QStringLiteral("Ibadah >> Ibadah Syukur"), true};
    s.searchWindow = QStringLiteral("FCariIbadahSyukur");
    // The host's kind goes in tuan_rumah and the number in nij; changing the kind only
    // chooses the picker.
    s.host.kinds = {QStringLiteral("Pendeta"), QStringLiteral("Vikaris"), QStringLiteral("Mahasiswa Praktek"),
                    QStringLiteral("Jemaat")};
    // The host's kind has its own column here, so neither fixedKind nor kindClears is set, as the
    // sector setup does.
    s.host.kind = QStringLiteral("tuan_rumah");
    s.host.number = QStringLiteral("nij");
    s.hostNumberLabel = QStringLiteral("No.Induk");
    s.topicLabel = QStringLiteral("Jenis Ibadah");
    s.topicColumn = QStringLiteral("judul_ibadah");
    // The topic field offers the occasions from Services::occasions() and stores the choice in
    // judul_ibadah.
    s.topicEntries = Services::occasions();
    s.preacherNumberLabel = QStringLiteral("No.Induk");
    s.officers = CouncilMemberField::Shown::Number;
    s.offeringsTitle = QStringLiteral(" Persembahan ");
    // The offerings group carries no attendance count, the reverse of the sector form.
    s.attendanceWithOfferings = false;
    s.validatorLabel = QStringLiteral("Majelis Bertugas");
    s.membersOfSector = false;
    return s;
}

}

FIbadahSyukur::FIbadahSyukur(QWidget *parent) : HouseServiceForm(thanksgivingSetup(), parent) {}
