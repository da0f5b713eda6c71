// The family register and its search: new and changed families, the photo, the
// hand-over to the detail window, searching, and deleting a family with its members.
#include "core/Clock.h"
#include "core/Session.h"
#include "core/history/PhotoStore.h"
#include "gui/FileDialog.h"
#include "gui/PhotoBox.h"
#include "gui/QueryGrid.h"
#include "gui/registry/FCariWargaJemaat.h"
#include "gui/registry/FDetailJemaat.h"
#include "gui/registry/FQRJemaatBlankoKosong.h"
#include "gui/registry/FWargaJemaat.h"
#include "support/Boxes.h"
#include "support/RegistryFixture.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace Fixture;

namespace {

// Tests the family register window and the search window that works with it: saving new families
// and changes, the family photo, handing the shown values to the detail window, filtering the
// search grid, and deleting a family together with its members. Before each test, init empties the
// family, member, registration and number tables, stores kDefaultPhoto as the default photo and
// opens the register window. Each test then drives the widgets by object name or button text. It
// checks what reaches the database and which message boxes appear, and in what order. cleanup
// closes every window, so each test starts from the same state.
const QByteArray kDefaultPhoto = jpeg(Qt::blue);
// The warning expected when "Simpan" is pressed for a family whose NIK is already stored, which is
// how a chosen family is saved as a change.
const QString kChanged = QStringLiteral("Maaf...NIK Sudah ada!, Anda masuk dalam mode: Perubahan Data");

FWargaJemaat *registerWindow() { return Windows::get<FWargaJemaat>(); }
FCariWargaJemaat *searchWindow() { return Windows::get<FCariWargaJemaat>(); }
// Found once, when the windows are made (initTestCase).
QueryGrid *g_searchGrid = nullptr;
// Tests read the search grid through this getter rather than looking it up each time.
QueryGrid *searchGrid() { return g_searchGrid; }

}

class TestFamily : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Each run works on its own fresh database, so rows left by other test programs cannot
        // change the counts checked here.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_registry_family")));
        Windows::createAll();
        // The grid of the search window is looked up once here, because the search window is
        // created once and kept for every test.
        QVERIFY(find(searchWindow(), "grid", g_searchGrid));
        Session::setUserName(QStringLiteral("sekretaris"));
        // The clock is fixed so that the stored tgl_input_daftar of a new family is 2024-03-05 in
        // every run.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    }

    void init()
    {
        // number_series is emptied as well, so the first family saved in a test is numbered
        // NK-10000.
        TestDb::clear({"header_kk", "detail_kk", "registrasi", "number_series"});
        storeDefaultPhoto(kDefaultPhoto);
        // Every test starts with the register window open, so "Simpan", "Detail" and "Cari" can be
        // clicked at once.
        registerWindow()->showModal();
    }

    void cleanup()
    {
        FileDialog::setHandler({});   // a test that ended early leaves no answer pointing into it
        // Closing every window makes sure a search or detail window opened by one test is not
        // still open in the next.
        closeAll();
    }
    void cleanupTestCase() { Windows::destroyAll(); }

    void newFamilies()
    {
        Boxes boxes;
        // A family that has not been saved yet shows "[Auto]" in place of a number.
        QCOMPARE(textOf(registerWindow(), "nik"), QStringLiteral("[Auto]"));
        PhotoBox *photo;
        QVERIFY(find(registerWindow(), "foto", photo));
        // A new form starts with the default photo already in the photo box.
        QVERIFY(photo->hasPicture());

        boxes.error("Maaf...Data Nama Kepala Keluarga belum dimasukkan");
        // A name made only of spaces counts as missing: the save shows the error and header_kk
        // stays empty.
        QVERIFY(type(registerWindow(), "nama_kk", "   "));
        QVERIFY(click(registerWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        QCOMPARE(count("header_kk"), 0);

        QVERIFY(type(registerWindow(), "nama_kk", "yohanes lie"));
        // The name field upper-cases what is typed, so "yohanes lie" is stored as "YOHANES LIE".
        QCOMPARE(textOf(registerWindow(), "nama_kk"), QStringLiteral("YOHANES LIE"));
        QVERIFY(choose(registerWindow(), "bpk_ibu_sdr", "SDRi"));
        QVERIFY(type(registerWindow(), "alamat", "Jl. Kenanga 4"));
        QVERIFY(choose(registerWindow(), "sekpel", "10"));
        boxes.information("Data Warga Jemaat [Header] berhasil di-input");
        QVERIFY(click(registerWindow(), "Simpan"));
        VERIFY_BOXES(boxes);

        QSqlQuery row = DM().execute(QStringLiteral("SELECT * FROM header_kk"));
        QVERIFY(row.next());
        // Because number_series was emptied in init, the first saved family takes NK-10000.
        QCOMPARE(row.value("nik").toString(), QStringLiteral("NK-10000"));
        QCOMPARE(row.value("nama_kk").toString(), QStringLiteral("YOHANES LIE"));
        QCOMPARE(row.value("bpk_ibu_sdr").toString(), QStringLiteral("SDRi"));
        QCOMPARE(row.value("alamat").toString(), QStringLiteral("Jl. Kenanga 4"));
        QCOMPARE(row.value("tgl_input_daftar").toDate(), QDate(2024, 3, 5));
        QCOMPARE(row.value("sekpel").toInt(), 10);
        // The foto column is not compared byte for byte. PhotoStore::resolve turns what is stored
        // back into the picture bytes, and those must equal the default photo.
        QCOMPARE(PhotoStore::resolve(DM(), row.value("foto").toByteArray()), kDefaultPhoto);
        // The saving user comes from Session, which initTestCase set to "sekretaris".
        QCOMPARE(row.value("username").toString(), QStringLiteral("sekretaris"));

        // The form is reset, so saving again makes a second family.
        QCOMPARE(textOf(registerWindow(), "nik"), QStringLiteral("[Auto]"));
        // After a save the form goes back to its defaults: an empty name, title BPK and sector 1.
        QCOMPARE(textOf(registerWindow(), "nama_kk"), QString());
        QCOMPARE(entry(registerWindow(), "bpk_ibu_sdr"), QStringLiteral("BPK"));
        QCOMPARE(entry(registerWindow(), "sekpel"), QStringLiteral("1"));
        QVERIFY(type(registerWindow(), "nama_kk", "MARTHA"));
        boxes.information("Data Warga Jemaat [Header] berhasil di-input");
        QVERIFY(click(registerWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        // The second save takes the next number, so ordered by NIK the table holds NK-10000 then
        // NK-10001.
        QCOMPARE(value("SELECT GROUP_CONCAT(nik ORDER BY nik) FROM header_kk").toString(),
                 QStringLiteral("NK-10000,NK-10001"));
    }

    // A chosen family is changed, always after the warning; its photo goes back as it was.
    void changeAFamily_data()
    {
        // The photo is held as a QVariant, so that a null QByteArray ("no photo") stays distinct
        // from real bytes when it is compared with what is stored.
        QTest::addColumn<QVariant>("photo");
        QTest::newRow("jpeg") << QVariant(jpeg(Qt::green));
        // This is a null QVariant of QByteArray type, stored as a family with no photo.
        QTest::newRow("no photo") << QVariant(QMetaType::fromType<QByteArray>());
        QTest::newRow("undecodable") << QVariant(QByteArray("not a picture"));
    }

    void changeAFamily()
    {
        QFETCH(QVariant, photo);
        // The family is stored directly, with this row's photo; the other values checked below
        // come from addFamily.
        addFamily("NK-10000", "MARIA", 3, photo);
        QVERIFY(chooseFamily("NK-10000"));
        QCOMPARE(textOf(registerWindow(), "nik"), QStringLiteral("NK-10000"));
        QCOMPARE(textOf(registerWindow(), "nama_kk"), QStringLiteral("MARIA"));
        QCOMPARE(entry(registerWindow(), "bpk_ibu_sdr"), QStringLiteral("IBU"));
        QCOMPARE(entry(registerWindow(), "sekpel"), QStringLiteral("3"));
        QCOMPARE(textOf(registerWindow(), "alamat"), QStringLiteral("JL. MAWAR 1"));
        QDateEdit *registered;
        PhotoBox *photoBox;
        QVERIFY(find(registerWindow(), "tgl_input_daftar", registered));
        QVERIFY(find(registerWindow(), "foto", photoBox));
        QCOMPARE(registered->date(), QDate(2020, 5, 17));
        // Only the decodable JPEG shows a picture. Both the null photo and the undecodable bytes
        // leave the box empty.
        QCOMPARE(photoBox->hasPicture(), !photo.isNull() && photo.toByteArray() != "not a picture");

        Boxes boxes;
        // The NIK warning must come before the success message, because the change is saved only
        // after the warning.
        boxes.warning(kChanged).information("Data Warga Jemaat [Header] berhasil di-ubah");
        QVERIFY(type(registerWindow(), "nama_kk", "MARIA MAGDALENA"));
        QVERIFY(click(registerWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        QCOMPARE(count("header_kk"), 1);
        QCOMPARE(value("SELECT nama_kk FROM header_kk").toString(), QStringLiteral("MARIA MAGDALENA"));
        // Whatever the window showed, the stored photo comes back exactly as it was stored: the
        // same bytes, unreadable ones included, or null.
        QCOMPARE(value("SELECT " + TestDb::photoOf() + " FROM header_kk"), photo);
        // After a change the form is cleared, as it is after a new family.
        QCOMPARE(textOf(registerWindow(), "nik"), QStringLiteral("[Auto]"));
    }

    void uploadAndResetPhoto()
    {
        // The temporary directory and both files in it are removed when the test ends.
        QTemporaryDir dir;
        const QByteArray chosen = jpeg(Qt::red, 24);
        QFile file(dir.filePath("kk.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(chosen);
        file.close();
        // "broken.jpg" has a .jpg name but is not a picture, so it tests the content check rather
        // than the file name.
        QFile broken(dir.filePath("broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("text");
        broken.close();

        PhotoBox *photo;
        QVERIFY(find(registerWindow(), "foto", photo));
        QString offered;
        FileDialog::setHandler([&](FileDialog::Mode, const QString &, const QString &filter) {
            offered = filter;
            return dir.filePath("kk.jpg");
        });
        QVERIFY(click(registerWindow(), "Upload"));
        QVERIFY(offered.contains("*.jpg"));
        // The photo box now holds exactly the bytes of the chosen file.
        QCOMPARE(photo->bytes(), chosen);

        Boxes boxes;
        boxes.error("Maaf...File tersebut bukan foto JPG yang dapat dibaca!");
        FileDialog::setHandler([&](FileDialog::Mode, const QString &, const QString &) { return dir.filePath("broken.jpg"); });
        // The unreadable file is refused with the error, and the photo box keeps the photo that
        // was there before.
        QVERIFY(click(registerWindow(), "Upload"));
        VERIFY_BOXES(boxes);
        QCOMPARE(photo->bytes(), chosen);

        QVERIFY(type(registerWindow(), "nama_kk", "ANDREAS"));
        boxes.information();
        QVERIFY(click(registerWindow(), "Simpan"));
        // The saved family stores the uploaded photo, not the default one.
        QCOMPARE(value("SELECT " + TestDb::photoOf() + " FROM header_kk").toByteArray(), chosen);

        // Reset puts the default back; without a default photo the window closes.
        FileDialog::setHandler([](FileDialog::Mode, const QString &, const QString &) { return QString(); });
        QVERIFY(click(registerWindow(), "Upload"));   // cancelled: nothing changes
        FileDialog::setHandler({});
        QVERIFY(click(registerWindow(), "Reset"));
        // "Reset" takes the photo back to the stored default.
        QCOMPARE(photo->bytes(), kDefaultPhoto);
        // With the default photo deleted, "Reset" has nothing to go back to.
        TestDb::exec("DELETE FROM foto_default");
        boxes.error("Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Warga Jemaat "
                    "akan tertutup");
        QVERIFY(click(registerWindow(), "Reset"));
        VERIFY_BOXES(boxes);
        // This error case closes the register window, as the message says.
        QVERIFY(!registerWindow()->isVisible());
    }

    // "Detail" hands over what the window shows, saved or not.
    void detailGetsTheShownValues()
    {
        Boxes boxes;
        // "Detail" on a family that was never saved finds no NIK, so the test expects this error.
        boxes.error("Maaf...NIK tidak ditemukan!");
        QVERIFY(type(registerWindow(), "nama_kk", "BELUM DISIMPAN"));
        QVERIFY(click(registerWindow(), "Detail"));
        VERIFY_BOXES(boxes);
        // After the error the typed name is cleared and the detail window does not open.
        QCOMPARE(textOf(registerWindow(), "nama_kk"), QString());
        QVERIFY(!Windows::get<FDetailJemaat>()->isVisible());

        addFamily("NK-10000", "MARIA", 3);
        QVERIFY(chooseFamily("NK-10000"));
        QVERIFY(type(registerWindow(), "nama_kk", "NAMA BARU"));
        QVERIFY(choose(registerWindow(), "sekpel", "7"));
        // The name and sector are changed without saving, and "Detail" is pressed.
        QVERIFY(click(registerWindow(), "Detail"));
        auto *detail = Windows::get<FDetailJemaat>();
        QVERIFY(detail->isVisible());
        QCOMPARE(textOf(detail, "nik"), QStringLiteral("NK-10000"));
        // The detail window shows the typed name rather than the stored one, while header_kk still
        // holds "MARIA".
        QCOMPARE(textOf(detail, "nama_kk"), QStringLiteral("NAMA BARU"));
        QCOMPARE(textOf(detail, "bpk_ibu_sdr"), QStringLiteral("IBU"));
        QCOMPARE(textOf(detail, "alamat"), QStringLiteral("JL. MAWAR 1"));
        // The stored date is shown as dd/MM/yyyy, so 2020-05-17 appears as "17/05/2020".
        QCOMPARE(textOf(detail, "tgl_input_daftar"), QStringLiteral("17/05/2020"));
        QCOMPARE(textOf(detail, "sekpel"), QStringLiteral("7"));
        QCOMPARE(value("SELECT nama_kk FROM header_kk").toString(), QStringLiteral("MARIA"));
    }

    void printBlankForm()
    {
        QVERIFY(click(registerWindow(), "Print Blanko Kosong"));
        // QTRY_VERIFY polls until the preview window exists and is visible, since it does not have
        // to appear at once.
        QTRY_VERIFY(Windows::get<FQRJemaatBlankoKosong>() && Windows::get<FQRJemaatBlankoKosong>()->isVisible());
    }

    void searchFamilies()
    {
        addFamily("NK-10000", "YOHANES LIE", 1);
        addFamily("NK-10001", "MARIA LIEM", 2);
        addFamily("NK-10002", "PETRUS", 2);
        QVERIFY(click(registerWindow(), "Cari"));
        auto *search = searchWindow();
        QLabel *statusCount, *statusMode;
        QLineEdit *filter;
        QComboBox *sectors;
        QRadioButton *byName, *bySector;
        QVERIFY(find(search, "statusCount", statusCount));
        QVERIFY(find(search, "statusMode", statusMode));
        QVERIFY(find(search, "filter", filter));
        QVERIFY(find(search, "sekpel", sectors));
        QVERIFY(find(search, "rbNama", byName));
        QVERIFY(find(search, "rbSekPel", bySector));
        // With no search mode chosen, the status line counts all three families, the mode label is
        // empty and both filters are disabled.
        QCOMPARE(statusCount->text(), QStringLiteral("Jumlah Kepala Keluarga : 3"));
        QCOMPARE(statusMode->text(), QString());
        QVERIFY(!filter->isEnabled());
        QVERIFY(!sectors->isEnabled());
        QCOMPARE(searchGrid()->model()->rowCount(), 3);
        // The fifth column of the grid (index 4) is headed "Tgl-Input".
        QCOMPARE(searchGrid()->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Tgl-Input"));

        QTest::mouseClick(byName, Qt::LeftButton);
        QCOMPARE(statusMode->text(),
                 QStringLiteral("Pencarian Berdasarkan : \"Nama Kepala Keluarga\""));
        // The lower-case "lie" matches both names that contain LIE, but not PETRUS.
        QTest::keyClicks(filter, "lie");
        QTest::keyClick(filter, Qt::Key_Return);
        // Column 1 holds the head's name, and the matches come in NIK order.
        QCOMPARE(gridColumn(searchGrid(), 1), (QStringList{"YOHANES LIE", "MARIA LIEM"}));

        QTest::mouseClick(bySector, Qt::LeftButton);
        QVERIFY(!byName->isChecked());
        // Choosing the search by sector unchecks the search by name, empties the name filter and
        // shows all three families again.
        QCOMPARE(textOf(search, "filter"), QString());
        QCOMPARE(searchGrid()->model()->rowCount(), 3);
        QVERIFY(choose(search, "sekpel", "2"));
        QVERIFY(click(search, "Cari"));
        // Sector 2 matches NK-10001 and NK-10002, which were both added with sector 2.
        QCOMPARE(gridColumn(searchGrid(), 0), (QStringList{"NK-10001", "NK-10002"}));

        QVERIFY(click(search, "Reset"));
        // "Reset" unchecks the mode, so the next "Cari" lists every family.
        QVERIFY(!bySector->isChecked());
        QVERIFY(click(search, "Cari"));
        QCOMPARE(searchGrid()->model()->rowCount(), 3);
    }

    // A family goes with all its members in one step; registrations stay.
    void deleteAFamily()
    {
        addFamily("NK-10000", "YOHANES", 1);
        addFamily("NK-10001", "MARIA", 1);
        // Each member's NIK is taken from its NIJ. For example "NJ-10001.10000" becomes
        // "NK-10001.10000", and left(8) keeps "NK-10001".
        for (const QString &nij : {"NJ-10000.10000", "NJ-10000.10001", "NJ-10001.10000"})
            DM().execute("INSERT INTO detail_kk(nik,nij,sts_hidup) VALUES (:k,:j,'Meninggal')",
                         {{":k", QString(nij).replace("NJ", "NK").left(8)}, {":j", nij}});
        // This registration belongs to a member that is about to be deleted; the test checks it is
        // still there afterwards.
        DM().execute("INSERT INTO registrasi(no_reg,nik,nij) VALUES ('REG-10000-01012024','NK-10000','NJ-10000.10000')");
        QVERIFY(click(registerWindow(), "Cari"));
        auto *search = searchWindow();
        // The question is built the way the window builds it, naming the selected row, which is
        // the first family, "NK-10000 - YOHANES".
        const QString question = FormWindow::deleteQuestion(
            QStringLiteral("Apabila anda menghapus data Header maka data Detail akan ikut terhapus. "
                           "Apakah anda yakin record Header yang dipilih ini mau dihapus?"),
            QStringLiteral("NK-10000 - YOHANES"));
        Boxes boxes;
        // Answering "no" to the question deletes nothing.
        boxes.confirm(question, false);
        QVERIFY(click(search, "Hapus"));
        VERIFY_BOXES(boxes);
        QCOMPARE(count("header_kk"), 2);

        // A failure between the two statements leaves the family whole.
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith("delete from detail_kk"); });
        // The test expects an error box but does not fix its text.
        boxes.confirm(question, true).error();
        QVERIFY(click(search, "Hapus"));
        DM().setFaultInjection({});
        VERIFY_BOXES(boxes);
        QCOMPARE(count("header_kk"), 2);
        // After the failure both families and all three members are still stored.
        QCOMPARE(count("detail_kk"), 3);

        boxes.confirm(question, true);
        QVERIFY(click(search, "Hapus"));
        VERIFY_BOXES(boxes);
        // Only the chosen family and its two members are gone; NK-10001 and its member remain.
        QCOMPARE(value("SELECT GROUP_CONCAT(nik) FROM header_kk").toString(), QStringLiteral("NK-10001"));
        QCOMPARE(value("SELECT GROUP_CONCAT(nij) FROM detail_kk").toString(), QStringLiteral("NJ-10001.10000"));
        // The registration of a deleted member is kept.
        QCOMPARE(count("registrasi"), 1);
        QLabel *statusCount;
        QVERIFY(find(search, "statusCount", statusCount));
        // The status line counts the families that remain after the delete.
        QCOMPARE(statusCount->text(), QStringLiteral("Jumlah Kepala Keluarga : 1"));
    }
};

QTEST_MAIN(TestFamily)
#include "test_family.moc"
