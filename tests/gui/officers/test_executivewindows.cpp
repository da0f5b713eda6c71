// The council-executive form and its search window, driven as a user does: a serving
// council member picked, an office saved for a term, found again, changed, ended, frozen,
// deleted; all ten offices held at once.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/Executive.h"
#include "core/shell/Setup.h"
#include "gui/Fields.h"
#include "gui/PhotoBox.h"
#include "gui/officers/FCariNIM.h"
#include "gui/officers/FCariPHMJ.h"
#include "gui/officers/FPhmj.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Modal.h"
#include "support/Pick.h"
#include "support/Pictures.h"
#include "support/TestDb.h"

#include <QRadioButton>
#include <QTest>

namespace {

using Gui::click;
using Gui::doubleClickRow;
using Gui::entry;
using Gui::find;
using Gui::gridColumn;
using Gui::textOf;

// The two pictures differ only in colour, so a byte comparison tells which one the form or table
// holds: the default one means nobody is picked, the other comes from kMaria's own council row.
const QByteArray kDefaultPhoto = Pictures::jpeg(Qt::blue);
const QByteArray kCouncilPhoto = Pictures::jpeg(Qt::green);
const QString kMaria = QStringLiteral("MJ-10000-2");
// Error text expected when a row stored as "Selesai" is saved again; the stored row is then
// compared and must be unchanged.
const QString kFrozen = QStringLiteral("Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah");

// Each accessor returns a window made once by Windows::createAll in initTestCase, so all helpers
// and tests share the same instances.
FPhmj *form() { return Windows::get<FPhmj>(); }
FCariNIM *picker() { return Windows::get<FCariNIM>(); }
FCariPHMJ *search() { return Windows::get<FCariPHMJ>(); }

// A member in the register serving (or having served) on the council.
void addCouncilMember(const QString &nimp, const QString &name, const QString &status, const QVariant &photo = {})
{
    // The register row and the council row are joined by this derived key, e.g. "MJ-10000-2" gives
    // "NJ-MJ-10000-2"; every member is put in the household 'NK-10000'.
    const QString nij = QStringLiteral("NJ-") + nimp;
    DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_dpn,nama_gabung,sts_kel,sts_hidup,sex)"
                                " VALUES ('NK-10000',:j,:n,:n,'Anak','Hidup','Wanita')"),
                 {{":j", nij}, {":n", name}});
    // The status is given per call, so YOHANES LIE can be stored as "Selesai" as a second "LIE"
    // that the picker must leave out; only kMaria is given a photo of her own.
    DM().execute(QStringLiteral("INSERT INTO majelis(nimp,nij,pnt_dkn,periode,sts_aktif,foto)"
                                " VALUES (:m,:j,'Pnt','2022-2026',:s,:f)"),
                 {{":m", nimp}, {":j", nij}, {":s", status}, {":f", photo}});
}

QString stored(const QString &nimp)
{
    // Packs office, status, both dates, period and user into one string so a single comparison
    // checks the whole row, e.g. "Sekretaris
    // Umum|Aktif|2017-03-01|2022-02-28|2017-2022|sekretaris". CONCAT_WS skips NULL values, so a
    // missing column shortens the string instead of leaving an empty field.
    return TestDb::scalar(QStringLiteral("SELECT CONCAT_WS('|',jabatan,sts_aktif,tgl_mulai,tgl_selesai,periode,username)"
                                         " FROM phmj WHERE nimp='%1'")
                              .arg(nimp))
        .toString();
}

bool setTerm(const QDate &start, const QDate &end)
{
    DateField *from, *to;
    // Both fields are looked up before either is set, so a missing one returns false with neither
    // date changed.
    if (!find(form(), QStringLiteral("tgl_mulai"), from) || !find(form(), QStringLiteral("tgl_selesai"), to))
        return false;
    from->setDate(start);
    to->setDate(end);
    return true;
}

bool save(Boxes &boxes, const QString &message)
{
    // The expected box is registered before the click because it appears while the click is
    // handled; the caller still runs VERIFY_BOXES to check that it did appear.
    boxes.information(message);
    return click(form(), QStringLiteral("Simpan"));
}

// Lists the rows of the search window by `criterion` ("criterion0" name, "criterion1"
// status) with `value`, opening it from the form when it is not showing.
bool searchBy(const QString &criterion, const QString &value)
{
    // The search window is opened through the form's "Cari" only when hidden, so consecutive calls
    // reuse the window already showing.
    if (!search()->isVisible() && !click(form(), QStringLiteral("Cari")))
        return false;
    QRadioButton *button;
    if (!find(search(), criterion, button))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    // The name criterion takes typed text in the "name" field; any other criterion picks its value
    // from the "list" choice.
    const bool filled = criterion == QStringLiteral("criterion0") ? Gui::type(search(), QStringLiteral("name"), value)
                                                                  : Gui::choose(search(), QStringLiteral("list"), value);
    // The search window's own "Cari" runs the query; a failed fill or click makes the helper
    // return false.
    return filled && click(search(), QStringLiteral("Cari"));
}

}

class TestExecutiveWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The council members added here stay for every test; init only empties phmj, so each test
        // starts with no offices stored.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_officers_executivewindows")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        // The clock is fixed so that dates and periods the windows take from it do not depend on
        // the day the test runs.
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        QVERIFY(Setup::saveDefaultPhoto(DM(), Setup::DefaultPhoto::Person, kDefaultPhoto));
        addCouncilMember(kMaria, QStringLiteral("MARIA LIE"), QStringLiteral("Aktif"), kCouncilPhoto);
        addCouncilMember(QStringLiteral("MJ-10001-1"), QStringLiteral("YOHANES LIE"), QStringLiteral("Selesai"));
        // One active member per office, named "ANGGOTA 0", "ANGGOTA 1" and so on, with numbers
        // "MJ-10020-1", "MJ-10021-1" and so on; allTenOfficesListed picks them in this order and
        // deleteRemovesOnlyTheChosenRow uses "MJ-10020-1".
        for (int i = 0; i < Executive::offices().size(); ++i)
            addCouncilMember(QStringLiteral("MJ-1002%1-1").arg(i), QStringLiteral("ANGGOTA %1").arg(i), QStringLiteral("Aktif"));
    }

    void init() { TestDb::clear({"phmj"}); }
    void cleanup() { Gui::closeAll(); }

    void pickedSavedFoundChangedEndedAndFrozen()
    {
        // A fresh form shows the automatic period, the first office and the default photo, since
        // nobody is picked yet.
        form()->showModal();
        QCOMPARE(textOf(form(), QStringLiteral("periode")), QStringLiteral("[Auto]"));
        QCOMPARE(entry(form(), QStringLiteral("jabatan")), QStringLiteral("Ketua I"));
        PhotoBox *photo;
        QVERIFY(find(form(), QStringLiteral("foto"), photo));
        QCOMPARE(photo->bytes(), kDefaultPhoto);

        // Only serving council members are offered.
        Modal::whenShown(picker(), [] {
            picker()->setSearchText(QStringLiteral("LIE"));
            QCOMPARE(gridColumn(picker()->grid(), 0), QStringList{kMaria});
            picker()->grid()->selectRow(0);
            QVERIFY(click(picker(), QStringLiteral("Pilih")));
        });
        QVERIFY(click(form(), QStringLiteral("...")));
        // After "Pilih" the form is filled from the chosen member's council and register rows, and
        // the photo switches to the member's own.
        QCOMPARE(textOf(form(), QStringLiteral("nimp")), kMaria);
        QCOMPARE(textOf(form(), QStringLiteral("nama_gabung")), QStringLiteral("MARIA LIE"));
        QCOMPARE(textOf(form(), QStringLiteral("pnt_dkn")), QStringLiteral("Pnt"));
        QCOMPARE(textOf(form(), QStringLiteral("periode_majelis")), QStringLiteral("2022-2026"));
        QCOMPARE(textOf(form(), QStringLiteral("sts_majelis")), QStringLiteral("Aktif"));
        QCOMPARE(photo->bytes(), kCouncilPhoto);

        QVERIFY(Gui::choose(form(), QStringLiteral("jabatan"), QStringLiteral("Sekretaris Umum")));
        QVERIFY(setTerm(QDate(2017, 3, 1), QDate(2022, 2, 28)));
        Boxes boxes;
        QVERIFY(save(boxes, QStringLiteral("Data PHMJ berhasil di-input")));
        VERIFY_BOXES(boxes);
        // The stored period "2017-2022" matches the start and end years of the term set above,
        // although the form showed "[Auto]"; the user is the one given to Session::setUserName.
        QCOMPARE(stored(kMaria), QStringLiteral("Sekretaris Umum|Aktif|2017-03-01|2022-02-28|2017-2022|sekretaris"));
        QCOMPARE(TestDb::scalar("select " + TestDb::photoOf() + " from phmj").toByteArray(), kCouncilPhoto);
        // After a successful save the form is cleared: no member, the automatic period again, and
        // the default photo.
        QCOMPARE(textOf(form(), QStringLiteral("nimp")), QString());
        QCOMPARE(textOf(form(), QStringLiteral("periode")), QStringLiteral("[Auto]"));
        QCOMPARE(photo->bytes(), kDefaultPhoto);

        // Found by name and by status; a double click loads it whole.
        QVERIFY(searchBy(QStringLiteral("criterion0"), QStringLiteral("maria")));
        // The name is typed in lower case, shown back in upper case, and still finds kMaria.
        QCOMPARE(textOf(search(), QStringLiteral("name")), QStringLiteral("MARIA"));
        QCOMPARE(gridColumn(search()->grid(), 0), QStringList{kMaria});
        // The only stored row is "Aktif", so the "Selesai" status lists nothing and "Aktif" lists
        // that row with its office in column 2.
        QVERIFY(searchBy(QStringLiteral("criterion1"), QStringLiteral("Selesai")));
        QCOMPARE(search()->grid()->model()->rowCount(), 0);
        QVERIFY(searchBy(QStringLiteral("criterion1"), QStringLiteral("Aktif")));
        QCOMPARE(gridColumn(search()->grid(), 2), QStringList{"Sekretaris Umum"});
        // A double click hides the search window and loads the whole row into the form, including
        // the term dates and the stored photo.
        QVERIFY(doubleClickRow(search()->grid(), 0));
        QVERIFY(!search()->isVisible());
        QCOMPARE(textOf(form(), QStringLiteral("nimp")), kMaria);
        QCOMPARE(textOf(form(), QStringLiteral("nama_gabung")), QStringLiteral("MARIA LIE"));
        QCOMPARE(textOf(form(), QStringLiteral("periode_majelis")), QStringLiteral("2022-2026"));
        QCOMPARE(textOf(form(), QStringLiteral("sts_majelis")), QStringLiteral("Aktif"));
        QCOMPARE(entry(form(), QStringLiteral("jabatan")), QStringLiteral("Sekretaris Umum"));
        QCOMPARE(textOf(form(), QStringLiteral("periode")), QStringLiteral("2017-2022"));
        DateField *start, *end;
        QVERIFY(find(form(), QStringLiteral("tgl_mulai"), start) && find(form(), QStringLiteral("tgl_selesai"), end));
        QCOMPARE(start->date(), QDate(2017, 3, 1));
        QCOMPARE(end->date(), QDate(2022, 2, 28));
        QCOMPARE(photo->bytes(), kCouncilPhoto);

        // The same member saved again counts as a change: the message differs from the first save,
        // and only the office in the row changes.
        QVERIFY(Gui::choose(form(), QStringLiteral("jabatan"), QStringLiteral("Ketua II")));
        QVERIFY(save(boxes, QStringLiteral("Data PHMJ berhasil di-ubah")));
        VERIFY_BOXES(boxes);
        QCOMPARE(stored(kMaria), QStringLiteral("Ketua II|Aktif|2017-03-01|2022-02-28|2017-2022|sekretaris"));

        // Ended, then frozen: the form keeps what it shows, the row stays as it was.
        QVERIFY(searchBy(QStringLiteral("criterion0"), QStringLiteral("MARIA")));
        QVERIFY(doubleClickRow(search()->grid(), 0));
        QRadioButton *ended;
        QVERIFY(find(form(), QStringLiteral("Selesai"), ended));
        // Checking "Selesai" and saving ends the office; this save still goes through, and only
        // the status in the row changes.
        QTest::mouseClick(ended, Qt::LeftButton);
        QVERIFY(save(boxes, QStringLiteral("Data PHMJ berhasil di-ubah")));
        VERIFY_BOXES(boxes);
        const QString closed = QStringLiteral("Ketua II|Selesai|2017-03-01|2022-02-28|2017-2022|sekretaris");
        QCOMPARE(stored(kMaria), closed);

        QVERIFY(searchBy(QStringLiteral("criterion1"), QStringLiteral("Selesai")));
        QVERIFY(doubleClickRow(search()->grid(), 0));
        // Loading the ended row checks "Selesai", and from then on saves are refused: the new
        // office and term are not written, and the row keeps the closed string.
        QVERIFY(ended->isChecked());
        QVERIFY(Gui::choose(form(), QStringLiteral("jabatan"), QStringLiteral("Ketua I")));
        QVERIFY(setTerm(QDate(2018, 1, 1), QDate(2023, 1, 1)));
        boxes.error(kFrozen);
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(stored(kMaria), closed);
        // The refusal does not clear the form, which still holds kMaria.
        QCOMPARE(textOf(form(), QStringLiteral("nimp")), kMaria);
    }

    void savingWithNobodyPickedIsRefused()
    {
        form()->showModal();
        Boxes boxes;
        // Saving with no member picked gives an error pointing to the "..." button, and no row is
        // written.
        boxes.error(QStringLiteral("Maaf...Majelis belum dipilih. Pilih majelis dengan tombol \"...\" di samping NIMP"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(TestDb::count(QStringLiteral("phmj")), 0);
    }

    // Every office filled through the form; the search lists them all, but not a row whose
    // council member is missing from the register.
    void allTenOfficesListed()
    {
        form()->showModal();
        Boxes boxes;
        // Each pass picks "ANGGOTA i" through the picker and gives that member the i-th office;
        // the term dates are never set in this loop.
        for (int i = 0; i < Executive::offices().size(); ++i) {
            QVERIFY(Gui::pickThrough(form(), picker(), QStringLiteral("..."), QStringLiteral("ANGGOTA %1").arg(i)));
            QVERIFY(Gui::choose(form(), QStringLiteral("jabatan"), Executive::offices().at(i)));
            QVERIFY(save(boxes, QStringLiteral("Data PHMJ berhasil di-input")));
        }
        VERIFY_BOXES(boxes);
        // This member's register key NJ-GONE has no detail_kk row. The row saved for it directly
        // repeats "Ketua I".
        TestDb::exec(QStringLiteral("INSERT INTO majelis(nimp,nij,sts_aktif) VALUES ('MJ-10099-1','NJ-GONE','Aktif')"));
        Executive::save(DM(), {QStringLiteral("MJ-10099-1"), QStringLiteral("Ketua I"), QStringLiteral("Aktif"),
                               QDate(2022, 1, 1), QDate(2026, 12, 31), {}});

        QVERIFY(click(form(), QStringLiteral("Cari")));
        // The sorted office column equals the sorted office list only if the row of the member
        // without a register row is left out, because "Ketua I" would otherwise appear twice.
        QStringList listed = gridColumn(search()->grid(), 2);
        listed.sort();
        QStringList offices = Executive::offices();
        offices.sort();
        QCOMPARE(listed, offices);
        // The rows saved through the form carry "2026-2026", the year of the fixed clock at both
        // ends, as their dates were never set.
        QCOMPARE(gridColumn(search()->grid(), 3).count(QStringLiteral("2026-2026")), 10);
    }

    void deleteRemovesOnlyTheChosenRow()
    {
        // Both rows are saved directly with the same office and term, so only the chosen name
        // tells them apart in the list.
        for (const QString &nimp : {kMaria, QStringLiteral("MJ-10020-1")})
            Executive::save(DM(), {nimp, QStringLiteral("Ketua I"), QStringLiteral("Aktif"), QDate(2017, 1, 1),
                                   QDate(2022, 12, 31), {}});
        form()->showModal();
        QVERIFY(searchBy(QStringLiteral("criterion0"), QStringLiteral("MARIA")));
        QVERIFY(Gui::clickRow(search()->grid(), 0));
        Boxes boxes;
        // The question names the selected row as number, name and period; "2017-2022" matches the
        // years of the dates saved above, and the answer is yes.
        boxes.confirm(FormWindow::deleteQuestion(QStringLiteral("Apakah anda yakin record yang dipilih ini mau dihapus?"),
                                                 QStringLiteral("MJ-10000-2 - MARIA LIE - 2017-2022")),
                      true);
        QVERIFY(click(search(), QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        // Only the other row remains in the table, and the grid is refreshed to show just that
        // row.
        QCOMPARE(TestDb::scalar(QStringLiteral("select group_concat(nimp) from phmj")).toString(), QStringLiteral("MJ-10020-1"));
        QCOMPARE(gridColumn(search()->grid(), 0), QStringList{"MJ-10020-1"});
    }
};

QTEST_MAIN(TestExecutiveWindows)
#include "test_executivewindows.moc"
