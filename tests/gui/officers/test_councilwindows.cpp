// The council-member form and its search window, driven as a user does: a member picked
// from the register, saved under a new council number, found again, ended, frozen; the PIN.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/Council.h"
#include "core/shell/Setup.h"
#include "gui/Fields.h"
#include "gui/PhotoBox.h"
#include "gui/officers/FCariMajelis.h"
#include "gui/officers/FMajelis.h"
#include "gui/registry/FCariNIJ.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Modal.h"
#include "support/Pictures.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {

using Gui::click;
using Gui::doubleClickRow;
using Gui::find;
using Gui::gridColumn;
using Gui::textOf;
using Gui::type;

// Two photos of different colours, so byte comparisons can tell the default person photo from the
// member's own photo.
const QByteArray kDefaultPhoto = Pictures::jpeg(Qt::blue);
const QByteArray kMariaPhoto = Pictures::jpeg(Qt::green);

// Each accessor looks its window up again through Windows::get on every call.
FMajelis *form() { return Windows::get<FMajelis>(); }
FCariNIJ *picker() { return Windows::get<FCariNIJ>(); }
FCariMajelis *search() { return Windows::get<FCariMajelis>(); }

// Inserts a living child ('Anak') of family NK-10000 in sector 3, pelkat GP, born 1990-04-02. The
// name fills both nama_dpn and nama_gabung, and the photo may be a null QVariant.
void addMember(const QString &nij, const QString &name, const QString &sex, const QVariant &photo)
{
    DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_dpn,nama_gabung,sts_kel,sts_hidup,sex,pelkat,sekpel,"
                                "tgl_lahir,foto) VALUES ('NK-10000',:j,:n,:n,'Anak','Hidup',:s,'GP','3','1990-04-02',:f)"),
                 {{":j", nij}, {":n", name}, {":s", sex}, {":f", photo}});
}

// Picks the member named `name` through "...".
bool pickMember(const QString &name)
{
    // The handler is registered before "..." is clicked, so it is in place when the picker
    // appears. It filters by name and takes the first row, so `name` should match a single member.
    Modal::whenShown(picker(), [name] {
        picker()->setSearchText(name);
        picker()->grid()->selectRow(0);
        QVERIFY(click(picker(), QStringLiteral("Pilih")));
    });
    return click(form(), QStringLiteral("..."));
}

// The column and number are pasted into the SQL text, so callers pass only literals from this
// file.
QString councilColumn(const QString &column, const QString &nimp)
{
    return TestDb::scalar(QStringLiteral("select %1 from majelis where nimp='%2'").arg(column, nimp)).toString();
}

}

class TestCouncilWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_officers_councilwindows")));
        Windows::createAll();
        // The user name is set before any save.
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        // The default person photo is stored first; the empty form is expected to show it before
        // any member is picked.
        QVERIFY(Setup::saveDefaultPhoto(DM(), Setup::DefaultPhoto::Person, kDefaultPhoto));
        addMember(QStringLiteral("NJ-10000.10000"), QStringLiteral("MARIA LIE"), QStringLiteral("Wanita"), kMariaPhoto);
        // YOHANES LIE has no photo of his own.
        addMember(QStringLiteral("NJ-10000.10001"), QStringLiteral("YOHANES LIE"), QStringLiteral("Pria"), QVariant());
    }

    // Emptying majelis and number_series before each test restarts the council numbering. Both
    // tests then expect a first number MJ-10000-…, ending -2 for the woman and -1 for the man.
    void init() { TestDb::clear({"majelis", "number_series"}); }
    void cleanup() { Gui::closeAll(); }

    void pickedSavedFoundEndedAndFrozen()
    {
        form()->showModal();
        // A new form shows "[Auto]" until a number is assigned on save.
        QCOMPARE(textOf(form(), QStringLiteral("nimp")), QStringLiteral("[Auto]"));
        PhotoBox *photo;
        QVERIFY(find(form(), QStringLiteral("foto"), photo));
        QCOMPARE(photo->bytes(), kDefaultPhoto);

        // Picking copies the register fields into the form: the date shows as 02/04/1990, and the
        // default photo gives way to the member's own.
        QVERIFY(pickMember(QStringLiteral("MARIA")));
        QCOMPARE(textOf(form(), QStringLiteral("nij")), QStringLiteral("NJ-10000.10000"));
        QCOMPARE(textOf(form(), QStringLiteral("nama_gabung")), QStringLiteral("MARIA LIE"));
        QCOMPARE(textOf(form(), QStringLiteral("tgl_lahir")), QStringLiteral("02/04/1990"));
        QCOMPARE(textOf(form(), QStringLiteral("sex")), QStringLiteral("Wanita"));
        QCOMPARE(textOf(form(), QStringLiteral("sekpel")), QStringLiteral("3"));
        QCOMPARE(photo->bytes(), kMariaPhoto);

        QRadioButton *deacon;
        QVERIFY(find(form(), QStringLiteral("Dkn"), deacon));
        QTest::mouseClick(deacon, Qt::LeftButton);
        DateField *start;
        QVERIFY(find(form(), QStringLiteral("tgl_mulai"), start));
        start->setDate(QDate(2022, 1, 1));
        Boxes boxes;
        boxes.information(QStringLiteral("Data Majelis berhasil di-input"));
        // The information box is expected on save; the form then returns to "[Auto]", cleared for
        // the next entry.
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(councilColumn("pnt_dkn", "MJ-10000-2"), QStringLiteral("Dkn"));
        QCOMPARE(councilColumn("periode", "MJ-10000-2"), QStringLiteral("2022-2026"));
        // The table was emptied in init, so this reads the one row just saved and checks that the
        // picked photo was stored with it.
        QCOMPARE(TestDb::scalar("select " + TestDb::photoOf() + " from majelis").toByteArray(), kMariaPhoto);
        QCOMPARE(textOf(form(), QStringLiteral("nimp")), QStringLiteral("[Auto]"));

        // Found by office, loaded, ended with a reason.
        QVERIFY(click(form(), QStringLiteral("Cari")));
        QRadioButton *byOffice;
        QVERIFY(find(search(), QStringLiteral("criterion1"), byOffice));
        // A search by office for "Pnt" must find nothing, because the only term is a deacon's;
        // "Dkn" then finds MJ-10000-2.
        QTest::mouseClick(byOffice, Qt::LeftButton);
        QVERIFY(Gui::choose(search(), QStringLiteral("list"), QStringLiteral("Pnt")));
        QVERIFY(click(search(), QStringLiteral("Cari")));
        QCOMPARE(search()->grid()->model()->rowCount(), 0);
        QVERIFY(Gui::choose(search(), QStringLiteral("list"), QStringLiteral("Dkn")));
        QVERIFY(click(search(), QStringLiteral("Cari")));
        QCOMPARE(gridColumn(search()->grid(), 0), QStringList{"MJ-10000-2"});
        // Double-clicking a result loads the term back into the form, with its office radio button
        // checked.
        QVERIFY(doubleClickRow(search()->grid(), 0));
        QCOMPARE(textOf(form(), QStringLiteral("nimp")), QStringLiteral("MJ-10000-2"));
        QCOMPARE(textOf(form(), QStringLiteral("periode")), QStringLiteral("2022-2026"));
        QVERIFY(deacon->isChecked());

        QLineEdit *reason;
        QVERIFY(find(form(), QStringLiteral("alasan_selesai"), reason));
        // The reason field stays hidden until the status is set to "Selesai".
        QVERIFY(reason->isHidden());
        QVERIFY(Gui::choose(form(), QStringLiteral("sts_aktif"), QStringLiteral("Selesai")));
        QVERIFY(!reason->isHidden());
        QVERIFY(type(form(), QStringLiteral("alasan_selesai"), QStringLiteral("Pindah kota")));
        boxes.information(QStringLiteral("Data Majelis berhasil di-ubah"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(councilColumn("sts_aktif", "MJ-10000-2"), QStringLiteral("Selesai"));
        QCOMPARE(councilColumn("alasan_selesai", "MJ-10000-2"), QStringLiteral("Pindah kota"));

        // Stored as ended: frozen, the form keeps what it shows.
        QVERIFY(click(form(), QStringLiteral("Cari")));
        QVERIFY(doubleClickRow(search()->grid(), 0));
        QVERIFY(!reason->isHidden());
        QCOMPARE(reason->text(), QStringLiteral("Pindah kota"));
        QVERIFY(type(form(), QStringLiteral("alasan_selesai"), QStringLiteral("Lain")));
        // A term stored as 'Selesai' refuses any change: the reason in the table keeps "Pindah
        // kota", and the form keeps its number instead of resetting.
        boxes.error(QStringLiteral("Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah"));
        QVERIFY(click(form(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(councilColumn("alasan_selesai", "MJ-10000-2"), QStringLiteral("Pindah kota"));
        QCOMPARE(textOf(form(), QStringLiteral("nimp")), QStringLiteral("MJ-10000-2"));
    }

    // A name nobody has: the message, and the picker stays open for another try.
    void emptyPickerListSaysSo()
    {
        // A name that matches no one: "Pilih" gives the error, and the picker stays visible until
        // "Close".
        form()->showModal();
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Tidak ada data yang dicari"));
        Modal::whenShown(picker(), [] {
            picker()->setSearchText(QStringLiteral("NOBODY"));
            QVERIFY(click(picker(), QStringLiteral("Pilih")));
            QVERIFY(picker()->isVisible());
            QVERIFY(click(picker(), QStringLiteral("Close")));
        });
        QVERIFY(click(form(), QStringLiteral("...")));
        VERIFY_BOXES(boxes);
        // Nothing was picked, so the NIJ field stays empty.
        QCOMPARE(textOf(form(), QStringLiteral("nij")), QString());
    }

    // The PIN of a stored row is kept hashed and checked exactly; a new row has none to set.
    void pinOfAStoredRow()
    {
        form()->showModal();
        Boxes boxes;
        // An unsaved form has no council number, so setting a PIN is refused.
        boxes.error(QStringLiteral("NIMP tidak ditemukan. PIN anda tidak dapat di-ubah"));
        QVERIFY(type(form(), QStringLiteral("pswd"), QStringLiteral("12345")));
        QVERIFY(click(form(), QStringLiteral("OK")));
        VERIFY_BOXES(boxes);

        // A term is saved directly through Council::save; with the tables emptied in init, the
        // man's first number is MJ-10000-1.
        const Council::Saved saved = Council::save(DM(), {Council::kAuto, QStringLiteral("NJ-10000.10001"), Council::kElder,
                                                          Council::kActive, QDate(2022, 1, 1), QDate(2026, 12, 31), {}});
        QCOMPARE(saved.nimp, QStringLiteral("MJ-10000-1"));
        QVERIFY(click(form(), QStringLiteral("Cari")));
        QVERIFY(doubleClickRow(search()->grid(), 0));
        boxes.information(QStringLiteral("PIN anda sudah berhasil di-ubah!"));
        QVERIFY(type(form(), QStringLiteral("pswd"), QStringLiteral("a1B2c")));
        QVERIFY(click(form(), QStringLiteral("OK")));
        VERIFY_BOXES(boxes);
        // The stored PIN is a hash whose text starts with "$argon2", never the typed digits.
        QVERIFY(councilColumn("pswd", "MJ-10000-1").startsWith(QStringLiteral("$argon2")));
        QVERIFY(Council::verifyPin(DM(), QStringLiteral("MJ-10000-1"), QStringLiteral("a1B2c")));
        // The same PIN with its letters in the other case is rejected, so the check is
        // case-sensitive.
        QVERIFY(!Council::verifyPin(DM(), QStringLiteral("MJ-10000-1"), QStringLiteral("A1B2C")));
        // After the PIN change the form returns to "[Auto]".
        QCOMPARE(textOf(form(), QStringLiteral("nimp")), QStringLiteral("[Auto]"));
    }
};

QTEST_MAIN(TestCouncilWindows)
#include "test_councilwindows.moc"
