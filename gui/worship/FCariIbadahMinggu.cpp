/*
 * Sets up the Sunday search. Its one extra criterion pairs a time with a venue, and both combos
 * are filled from FIbadahMinggu's shared lists. serviceSearch binds the setup to the Sunday kind,
 * the Sunday form and the Sunday report.
 */
#include "gui/worship/FCariIbadahMinggu.h"

#include "gui/Fields.h"
#include "gui/worship/FIbadahMinggu.h"
#include "gui/worship/FQRRepIbadahMinggu.h"
#include "gui/worship/ServiceSearch.h"

#include <QComboBox>

namespace {

// "Jam/Tempat": the time and the venue; choosing a time chooses the venue it is usually
// held at, as in the Sunday window (the user may change it).
SearchCriterion timeAndVenue()
{
    auto *time = new QComboBox;
    time->setObjectName(QStringLiteral("jam"));
    time->addItems(FIbadahMinggu::times());
    auto *venue = new QComboBox;
    venue->setObjectName(QStringLiteral("tempat"));
    venue->addItems(FIbadahMinggu::venues());
    // activated is emitted only when the user chooses an entry, so setting the time from code
    // leaves the venue alone. A user's choice selects the venue that venueOf gives for that time,
    // and the venue can still be changed afterwards.
    QObject::connect(time, &QComboBox::activated, venue,
                     [time, venue] { selectEntry(venue, FIbadahMinggu::venueOf(time->currentText())); });
    SearchCriterion c;
    c.caption = QStringLiteral("Jam/Tempat");
    c.statusName = QStringLiteral("Lokasi Ibadah");
    c.objectName = QStringLiteral("rbJamTempat");
    c.inputs = {time, venue};
    // The filter reads the combos when it runs, not when the criterion is built, so it uses
    // whatever is chosen at search time.
    c.filter = [time, venue](Query &q) {
        q.add(QStringLiteral("where jam=:jam and tempat=:te"));
        q.bind(QStringLiteral("jam"), time->currentText());
        // Only the first three characters of the venue entry are bound and compared with tempat;
        // an entry shorter than three characters is bound whole.
        q.bind(QStringLiteral("te"), venue->currentText().left(3));
    };
    return c;
}

SearchSetup sundaySearch()
{
    ServiceSearchSetup s;
    s.name = QStringLiteral("FCariIbadahMinggu");
    s.caption = QStringLiteral("Ibadah >> Ibadah Minggu >> Pencarian");
    s.columns = {{QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                 {QStringLiteral("Jam"), QStringLiteral("jam"), Qt::AlignCenter},
                 {QStringLiteral("Tempat"), QStringLiteral("tempat"), Qt::AlignCenter},
                 {QStringLiteral("Nama PF"), QStringLiteral("nama_pf"), Qt::AlignLeft | Qt::AlignVCenter, 260},
                 {QStringLiteral("Validasi P1"), QStringLiteral("validasi_1")},
                 {QStringLiteral("Validasi P2"), QStringLiteral("validasi_2")}};
    s.criteria = {timeAndVenue()};
    // The Sunday search uses nama_pf as its record column, where the holiday search uses the
    // holiday title.
    s.recordColumn = QStringLiteral("nama_pf");
    return serviceSearch<FIbadahMinggu, FQRRepIbadahMinggu>(Services::sunday(), s);
}

}

FCariIbadahMinggu::FCariIbadahMinggu(QWidget *parent) : SearchWindow(sundaySearch(), parent) {}
