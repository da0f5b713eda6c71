#include "gui/worship/FCariIbadahMinggu.h"

#include "core/DataModule.h"
#include "core/worship/Services.h"
#include "gui/Fields.h"
#include "gui/Windows.h"
#include "gui/worship/FIbadahMinggu.h"
#include "gui/worship/FQRRepIbadahMinggu.h"
#include "gui/worship/FValidasiIbadah.h"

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
    QObject::connect(time, &QComboBox::activated, venue,
                     [time, venue] { selectEntry(venue, FIbadahMinggu::venueOf(time->currentText())); });
    SearchCriterion c;
    c.caption = QStringLiteral("Jam/Tempat");
    c.statusName = QStringLiteral("Lokasi Ibadah");
    c.objectName = QStringLiteral("rbJamTempat");
    c.inputs = {time, venue};
    c.filter = [time, venue](Query &q) {
        q.add(QStringLiteral("where jam=:jam and tempat=:te"));
        q.bind(QStringLiteral("jam"), time->currentText());
        q.bind(QStringLiteral("te"), venue->currentText().left(3));
    };
    return c;
}

void open(const Query &row)
{
    auto *record = Windows::get<FIbadahMinggu>();
    if (!record->isVisible())
        record->showModal();
    record->loadRecord(row);
}

SearchSetup sundaySearch()
{
    SearchSetup s;
    s.name = QStringLiteral("FCariIbadahMinggu");
    s.caption = QStringLiteral("Ibadah >> Ibadah Minggu >> Pencarian");
    s.select = {QStringLiteral("select * from ibadah_minggu")};
    s.columns = {{QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                 {QStringLiteral("Jam"), QStringLiteral("jam"), Qt::AlignCenter},
                 {QStringLiteral("Tempat"), QStringLiteral("tempat"), Qt::AlignCenter},
                 {QStringLiteral("Nama PF"), QStringLiteral("nama_pf"), Qt::AlignLeft | Qt::AlignVCenter, 260},
                 {QStringLiteral("Validasi P1"), QStringLiteral("validasi_1")},
                 {QStringLiteral("Validasi P2"), QStringLiteral("validasi_2")}};
    SearchCriterion byDate = SearchWindow::dateRangeCriterion(QStringLiteral("Tanggal"),
                                                              {QStringLiteral("where tgl>=:t1 and tgl<=:t2")});
    byDate.objectName = QStringLiteral("rbTanggal");
    s.criteria = {byDate, timeAndVenue()};
    s.deleteQuestion = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    s.recordColumns = {QStringLiteral("kode"), QStringLiteral("nama_pf")};
    s.remove = [](const Query &row) { Services::remove(DM(), Services::sunday(), row.str(QStringLiteral("kode"))); };
    s.relistOnEmptyRemove = false;
    // a realised record opens only for the member who validated it as P1
    s.mayChoose = [](const Query &row) { return Windows::get<FValidasiIbadah>()->mayOpen(row.str(QStringLiteral("validasi_1"))); };
    s.choose = open;
    s.rowButtons = {{QStringLiteral("Preview"),
                     [](const Query &row) { reportForm<FQRRepIbadahMinggu>()->previewRecord(row); }}};
    return s;
}

}

FCariIbadahMinggu::FCariIbadahMinggu(QWidget *parent) : SearchWindow(sundaySearch(), parent) {}
