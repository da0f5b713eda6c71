// The marriage register window with its search, driven as a user does: the couple picked
// from the member register, the groom's side with a guardian, the bride's parents from
// another church typed by hand; saved, loaded back with the guardian mode restored,
// corrected, closed with "Sudah" (no member row touched) and then refused for correcting.
#include "core/Clock.h"
#include "core/Session.h"
#include "gui/PhotoBox.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/sacraments/FCariDaftarNikah.h"
#include "gui/sacraments/FDaftarKawin.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Pick.h"
#include "support/Pictures.h"
#include "support/RegisterWindow.h"
#include "support/TestDb.h"

#include <QTabWidget>
#include <QTest>

using namespace Gui;

namespace {

// The no_reg the first save is expected to get. init clears number_series before each test, so
// every test that saves starts from an empty series and gets this same number.
const QString kNumber = QStringLiteral("10000/13122026/NKH");
// The nij of the YOHANES LIE and MARIA SIREGAR rows inserted in initTestCase. These are the values
// the pick buttons are expected to copy into nij_pria and nij_wanita.
const QString kGroom = QStringLiteral("NJ-10001.10000");
const QString kBride = QStringLiteral("NJ-10002.10001");
// ANDI SIREGAR's nij. His row has sidi 'BELUM', so he may be picked as a parent but not as groom
// or bride.
const QString kUnconfirmed = QStringLiteral("NJ-10002.10002");

// Each call looks up the single instance that Windows::createAll made, so every test drives the
// same window object.
FDaftarKawin *window() { return Windows::get<FDaftarKawin>(); }
FCariDaftarNikah *search() { return Windows::get<FCariDaftarNikah>(); }

// Joins the given columns with '|'. concat_ws skips NULLs but keeps empty strings. So in the
// expected "Wali|Wali||Budi Lie" the empty field shows that nama_ayah_pria was saved as '' rather
// than NULL. scalar reads the first row, and init keeps daftar_nikah to at most one row.
QString stored(const QString &columns)
{
    return TestDb::scalar(QStringLiteral("select concat_ws('|',%1) from daftar_nikah").arg(columns)).toString();
}

// Every member row as text (pictures left out), to see that nothing changed.
QString memberRows()
{
    // Lists detail_kk's non-blob columns in table order, so photos are left out and both calls
    // build the same column list.
    const QString columns = TestDb::scalar(QStringLiteral(
        "select group_concat(column_name order by ordinal_position) from information_schema.columns "
        "where table_schema=database() and table_name='detail_kk' and data_type not like '%blob%'")).toString();
    // One line per member, sorted by nij. Without the raised group_concat_max_len from
    // initTestCase, the result would be cut short and a change in a later row would go unnoticed.
    return TestDb::scalar(QStringLiteral("select group_concat(concat_ws('|',%1) order by nij separator '\\n') "
                                         "from detail_kk").arg(columns)).toString();
}

bool enabled(const QString &name) { return RegisterWindow::enabled(window(), name); }

// Returns a marker naming the field when no RadioChoice has that name. A failing QCOMPARE then
// shows which name was wrong instead of dereferencing an unset pointer.
QString choiceOf(const QString &name)
{
    RadioChoice *c;
    return find(window(), name, c) ? c->value() : QStringLiteral("<no choice %1>").arg(name);
}

// A person's default photo in blue, the couple's in red.
void storeDefaultPhotos()
{
    TestDb::exec(QStringLiteral("insert into foto_default(foto,foto_nikah) values (x'%1',x'%2')")
                     .arg(QString::fromLatin1(Pictures::jpeg(Qt::blue).toHex()),
                          QString::fromLatin1(Pictures::jpeg(Qt::red).toHex())));
}

// Saves, answering the message, and waits for the reset after it.
bool save(const QString &message)
{
    return RegisterWindow::save(window(), message) && RegisterWindow::waitForReset(window());
}

}

class TestMarriageWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A new database named for this test. The inserts below and the member snapshot in
        // memberRows rely on its being empty at the start.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_sacraments_marriagewindow")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        // Fixes the clock, which new register numbers are based on.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(10, 15)));
        RegisterForm::setResetDelay(100);
        TestDb::exec(QStringLiteral("set session group_concat_max_len=1000000"));   // memberRows()
        storeDefaultPhotos();
        // Four members covering the picker rules. YOHANES and MARIA are living and confirmed. ANDI
        // shares MARIA's nik but is unconfirmed ('BELUM', placeholder date). PAULUS has sts_hidup
        // 'Meninggal'.
        TestDb::exec(QStringLiteral(
            "insert into detail_kk(nik,nij,nama_gabung,tmpt_lahir,tgl_lahir,sekpel,pekerjaan,alamat,no_hp,baptis,"
            "tmpt_baptis,tgl_baptis,sidi,tmpt_sidi,tgl_sidi,suku_bangsa,sts_hidup) values "
            "('NK-10001','NJ-10001.10000','YOHANES LIE','Medan','1996-02-03','4','Guru','Jl. Mawar 1','0811','SUDAH',"
            "'GPIB Medan','1996-05-01','SUDAH','GPIB Medan','2012-04-01','WNI','Hidup'),"
            "('NK-10002','NJ-10002.10001','MARIA SIREGAR','Manado','1998-05-06','2','Perawat','Jl. Melati 2','0812',"
            "'SUDAH','GMIM','1998-07-01','SUDAH','GMIM','2014-04-01','WNI','Hidup'),"
            "('NK-10002','NJ-10002.10002','ANDI SIREGAR','Lenra','2010-01-02','2',NULL,NULL,NULL,'SUDAH','GMIM',"
            "'2010-03-01','BELUM','','1899-12-30',NULL,'Hidup'),"
            "('NK-10003','NJ-10003.10000','PAULUS MATI','Lenra','1950-01-02','5',NULL,NULL,NULL,'SUDAH','GMIM',"
            "'1950-03-01','SUDAH','GMIM','1966-01-01',NULL,'Meninggal')"));
    }

    void init()
    {
        // Clearing both tables gives each test one register row at most and the same first number,
        // kNumber. The window is opened here, so each test starts on an empty form.
        TestDb::clear({"daftar_nikah", "number_series"});
        window()->showModal();
    }
    // Also closes the search window if a failed check left it open.
    void cleanup() { closeAll(); }

    void registeredReloadedCorrectedClosed()
    {
        // A new record: no number yet, the couple's default photo, the first tab, and both sides
        // in parent mode. Name fields stay locked until someone is picked.
        QCOMPARE(textOf(window(), "no_reg"), QStringLiteral("[Auto]"));
        QCOMPARE(window()->findChild<PhotoBox *>("foto")->bytes(), Pictures::jpeg(Qt::red));
        QCOMPARE(window()->findChild<QTabWidget *>("tabs")->currentIndex(), 0);
        QCOMPARE(choiceOf("ortu_wali_pria"), QStringLiteral("Orang Tua"));
        QVERIFY(!enabled("nama_pria") && !enabled("nama_wali_pria") && enabled("pick_nij_ayah_pria"));

        // Picks YOHANES from FCariNIJ. The window then fills the groom's fields from his detail_kk
        // row, as the checks that follow show.
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij_pria", "YOHANES"));
        QCOMPARE(textOf(window(), "nij_pria"), kGroom);
        QCOMPARE(textOf(window(), "no_tlp_pria"), QStringLiteral("0811"));
        QCOMPARE(textOf(window(), "jemaat_pria"), QStringLiteral("Internal"));
        QCOMPARE(textOf(window(), "tmpt_sidi_pria"), QStringLiteral("GPIB Medan"));
        QCOMPARE(textOf(window(), "suku_bangsa_pria"), QStringLiteral("WNI"));
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij_wanita", "MARIA"));
        QCOMPARE(textOf(window(), "nama_wanita"), QStringLiteral("MARIA SIREGAR"));

        // the groom's side has a guardian; its status choice keeps the guardian mode
        QVERIFY(chooseButton(window(), "ortu_wali_pria", "Wali"));
        QVERIFY(chooseButton(window(), "ineks_ortu_pria", "Eksternal"));
        QCOMPARE(textOf(window(), "nij_ayah_pria"), QStringLiteral("Wali"));
        QCOMPARE(textOf(window(), "nij_ibu_pria"), QStringLiteral("Wali"));
        QVERIFY(!enabled("nama_ayah_pria") && !enabled("pick_nij_ibu_pria") && enabled("nama_wali_pria"));
        QVERIFY(type(window(), "nama_wali_pria", "Budi Lie"));
        QVERIFY(type(window(), "tmpt_lahir_wali_pria", "Medan"));
        // the bride's parents from another church, whatever the groom's side says
        QVERIFY(chooseButton(window(), "ineks_ortu_wanita", "Eksternal"));
        // In parent mode Eksternal writes "Eksternal" into the nij field and locks its pick
        // button, so the parents' names are typed by hand.
        QCOMPARE(textOf(window(), "nij_ayah_wanita"), QStringLiteral("Eksternal"));
        QVERIFY(!enabled("pick_nij_ayah_wanita") && !enabled("nama_wali_wanita"));
        QVERIFY(type(window(), "nama_ayah_wanita", "Tigor Siregar"));
        QVERIFY(type(window(), "nama_ibu_wanita", "Rosa Siregar"));
        QVERIFY(type(window(), "nama_saksi_pria", "Markus"));
        QVERIFY(type(window(), "umur_saksi_pria", "45"));
        QVERIFY(type(window(), "nama_saksi_wanita", "Debora"));
        QVERIFY(type(window(), "tmpt_pemberkatan", "GPIB Lenra"));

        // The first save inserts the row; the message names the input case.
        QVERIFY(save("Data Pendaftaran Nikah berhasil di-input"));
        // ifnull turns an empty validasi into 'open', since concat_ws would drop a NULL silently.
        // username comes from the Session user set in initTestCase.
        QCOMPARE(stored("no_reg,ineks_pria,nij_pria,nama_pria,jemaat_pria,ineks_wanita,nij_wanita,ineks_ortu_pria,"
                        "nij_ayah_pria,nij_ibu_pria,nama_ayah_pria,nama_wali_pria,tmpt_lahir_wali_pria,ineks_ortu_wanita,"
                        "nij_ayah_wanita,nij_ibu_wanita,nama_ayah_wanita,nama_ibu_wanita,nama_saksi_pria,umur_saksi_pria,"
                        "nama_saksi_wanita,tmpt_pemberkatan,ifnull(validasi,'open'),username"),
                 kNumber + "|Internal|" + kGroom + "|YOHANES LIE|Internal|Internal|" + kBride
                     + "|Eksternal|Wali|Wali||Budi Lie|Medan|Eksternal|Eksternal|Eksternal|Tigor Siregar|Rosa Siregar|"
                       "Markus|45|Debora|GPIB Lenra|open|sekretaris");
        // With no photo chosen, the saved picture is the default couple's photo.
        QCOMPARE(TestDb::scalar("select " + TestDb::photoOf() + "=(select foto_nikah from foto_default) from daftar_nikah").toInt(), 1);
        QCOMPARE(textOf(window(), "no_reg"), QStringLiteral("[Auto]"));

        // loaded back: the guardian mode as it was saved
        QVERIFY(RegisterWindow::openFirst(window(), search()));
        QCOMPARE(textOf(window(), "no_reg"), kNumber);
        QCOMPARE(choiceOf("ortu_wali_pria"), QStringLiteral("Wali"));
        QCOMPARE(choiceOf("ineks_ortu_pria"), QStringLiteral("Eksternal"));
        QCOMPARE(textOf(window(), "nama_wali_pria"), QStringLiteral("Budi Lie"));
        QVERIFY(enabled("nama_wali_pria") && !enabled("pick_nij_ayah_pria"));
        // The bride's side loads in parent mode with Eksternal, so her typed parent names stay
        // editable and the guardian field stays locked.
        QCOMPARE(choiceOf("ortu_wali_wanita"), QStringLiteral("Orang Tua"));
        QCOMPARE(textOf(window(), "nama_ayah_wanita"), QStringLiteral("Tigor Siregar"));
        QVERIFY(enabled("nama_ayah_wanita") && !enabled("nama_wali_wanita"));
        QCOMPARE(textOf(window(), "nij_wanita"), kBride);

        // corrected and closed: the couple's member rows stay as they were
        const QString members = memberRows();
        QVERIFY(type(window(), "alamat_saksi_wanita", "Jl. Kenanga 3"));
        QVERIFY(chooseButton(window(), "validasi", "Sudah"));
        // The second save updates the same row under kNumber; the message names the change case.
        QVERIFY(save("Data Pendaftaran Nikah berhasil di-ubah"));
        QCOMPARE(stored("no_reg,nij_ayah_pria,nama_wali_pria,alamat_saksi_wanita,validasi"),
                 kNumber + "|Wali|Budi Lie|Jl. Kenanga 3|Sudah");
        QCOMPARE(memberRows(), members);
        {
            // Opening a record whose validasi is "Sudah" must raise exactly this error. The search
            // then stays open and has to be closed by hand.
            Boxes boxes;
            boxes.error("Maaf...Daftar Nikah untuk record ini telah dibatalkan atau sudah dilaksanakan,tidak dapat "
                        "dirubah");
            QVERIFY(RegisterWindow::openFirst(window(), search()));
            QVERIFY(search()->isVisible());
            VERIFY_BOXES(boxes);
            QVERIFY(click(search(), "Close"));
        }
        // The refused record was not loaded, so the form is still empty.
        QCOMPARE(textOf(window(), "no_reg"), QStringLiteral("[Auto]"));
    }

    // The groom and the bride: living members baptised and confirmed; a parent: any living member.
    void pickerLists_data()
    {
        // Each row picks a person through the named button and checks the number field it fills.
        // Where "Internal" is expected, the field keeps that value and the person is not taken.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");   // the number field is the button's without "pick_"
        QTest::newRow("groom confirmed") << "pick_nij_pria" << "YOHANES" << kGroom;
        QTest::newRow("groom not confirmed") << "pick_nij_pria" << "ANDI" << "Internal";
        QTest::newRow("bride not living") << "pick_nij_wanita" << "PAULUS" << "Internal";
        QTest::newRow("parent not confirmed") << "pick_nij_ibu_wanita" << "ANDI" << kUnconfirmed;
        QTest::newRow("parent not living") << "pick_nij_ayah_pria" << "PAULUS" << "Internal";
    }
    void pickerLists()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QString, number);
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), button, name));
        // mid(5) drops the five characters of "pick_", so "pick_nij_ibu_wanita" checks
        // "nij_ibu_wanita".
        QCOMPARE(textOf(window(), button.mid(5)), number);
    }

    // A witness's age takes digits: any other key is refused with a message.
    void witnessAgeDigitsOnly()
    {
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Hanya bisa masukan angka!"));
        // Typing "3a" keeps the '3' and refuses the 'a' with one error box, leaving "3".
        QVERIFY(type(window(), "umur_saksi_wanita", "3a"));
        VERIFY_BOXES(boxes);
        QCOMPARE(textOf(window(), "umur_saksi_wanita"), QStringLiteral("3"));
    }

    // The groom's nationality is a code of three capitals; the bride's is free text.
    void nationality()
    {
        // Both sides are switched to Eksternal so the nationality fields can be typed into instead
        // of being filled from a member.
        QVERIFY(chooseButton(window(), "ineks_pria", "Eksternal"));
        QVERIFY(chooseButton(window(), "ineks_wanita", "Eksternal"));
        QVERIFY(type(window(), "suku_bangsa_pria", "wnia"));
        QVERIFY(type(window(), "suku_bangsa_wanita", "Batak Toba"));
        // "wnia" comes out as "WNI": upper-cased and stopped at three characters. The bride's
        // field keeps "Batak Toba" as typed.
        QCOMPARE(textOf(window(), "suku_bangsa_pria"), QStringLiteral("WNI"));
        QCOMPARE(textOf(window(), "suku_bangsa_wanita"), QStringLiteral("Batak Toba"));
    }

    // Without a default photo the photo's "Reset" closes the window, as its message says.
    void photoResetWithoutDefault()
    {
        // With no default row, Reset has nothing to fall back to.
        TestDb::exec(QStringLiteral("delete from foto_default"));
        Boxes boxes;
        boxes.error(QStringLiteral("Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. "
                                   "Form Pendaftaran Nikah akan tertutup"));
        QVERIFY(click(window(), "Reset"));
        // Restored before the checks. A failing VERIFY_BOXES returns early, and later tests still
        // need the default photos.
        storeDefaultPhotos();
        VERIFY_BOXES(boxes);
        QVERIFY(!window()->isVisible());
    }

    void generateChangesNothing()
    {
        QVERIFY(type(window(), "dilayani_oleh_capil", "Pdt. Simon"));
        Boxes boxes;
        boxes.information(QStringLiteral("Project Berikutnya ya...!"));
        // The button only shows an information box. Both served-by fields and the number stay as
        // they were.
        QVERIFY(click(window(), "Generate Majelis yang Bertugas"));
        VERIFY_BOXES(boxes);
        QCOMPARE(textOf(window(), "dilayani_oleh_capil"), QStringLiteral("Pdt. Simon"));
        QCOMPARE(textOf(window(), "dilayani_oleh_pemberkatan"), QString());
        QCOMPARE(textOf(window(), "no_reg"), QStringLiteral("[Auto]"));
    }
};

// Runs the private slots in order; initTestCase seeds the shared database once for all of them.
QTEST_MAIN(TestMarriageWindow)
#include "test_marriagewindow.moc"
