// The pastor, vicar and practicum-student forms and their search windows, driven as a
// user does: one implementation, three setups.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/Ministers.h"
#include "core/shell/Setup.h"
#include "gui/PhotoBox.h"
#include "gui/SearchWindow.h"
#include "gui/officers/MinisterWindows.h"
#include "support/Boxes.h"
#include "support/Gui.h"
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

// Stored when no photo is chosen; it also replaces the red picture of a row that gets overwritten.
const QByteArray kDefaultPhoto = Pictures::jpeg(Qt::blue);

// One kind as the test meets it.
struct KindCase
{
    // Per kind: the object names of its form and search window, its table and number column, its
    // name column, the label in the "already exists" warning, the noun in the change message, and
    // the message after a new row.
    QString form, search, table, key, name, label, noun, created;
};

const QList<KindCase> &kinds()
{
    // Built once; the order of the list gives the index that kindColumn passes to each data row.
    static const QList<KindCase> list = {
        {"FPendeta", "FCariPendeta", "pendeta", "nip", "nama_pdt", "NIP", "Pendeta", "Data Pendeta Baru berhasil di-input"},
        {"FVikaris", "FCariVikaris", "vikaris", "niv", "nama_vik", "NIV", "Vikaris", "Data Vikaris Baru berhasil di-input"},
        {"FMahasiswaPraktek", "FCariMahasiswaPraktek", "mhs_praktek", "nim", "nama", "NIM", "Mahasiswa Praktek",
         "Data Mahasiswa Praktek berhasil di-input"},
    };
    return list;
}

QString stored(const KindCase &k, const QString &column, const QString &number)
{
    // Reads one column of the kind's row with the given number, e.g. stored(k, "sts_aktif",
    // "A-01") for pastors reads pendeta where nip='A-01'.
    return TestDb::scalar(QStringLiteral("select %1 from %2 where %3='%4'").arg(column, k.table, k.key, number)).toString();
}

// exists builds the warning for a number already stored, and updated the message after a change,
// each with the kind's own wording.
QString exists(const KindCase &k) { return QStringLiteral("Maaf...%1 Sudah ada!, Anda masuk dalam mode: Perubahan Data").arg(k.label); }
QString updated(const KindCase &k) { return QStringLiteral("Data %1 berhasil di-ubah").arg(k.noun); }

// Shows the kind's form, fresh.
MinisterForm *openForm(const KindCase &k)
{
    // The form is looked up by the kind's object name and shown again for each test; cleanup
    // closes it afterwards.
    auto *form = qobject_cast<MinisterForm *>(Windows::byName(k.form));
    form->showModal();
    return form;
}

}

class TestMinisterWindows : public QObject
{
    Q_OBJECT

    static void kindColumn()
    {
        // Adds one data row per kind, named after its form and holding its index into kinds(), so
        // the same test runs once for each kind.
        QTest::addColumn<int>("kind");
        for (int i = 0; i < kinds().size(); ++i)
            QTest::newRow(qPrintable(kinds().at(i).form)) << i;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_officers_ministerwindows")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        QVERIFY(Setup::saveDefaultPhoto(DM(), Setup::DefaultPhoto::Person, kDefaultPhoto));
    }

    // All three tables are emptied before each test; the default photo saved in initTestCase
    // stays.
    void init() { TestDb::clear({"pendeta", "vikaris", "mhs_praktek"}); }
    void cleanup() { Gui::closeAll(); }

    // Typed in, saved with the default photo, found again, changed: the Part of every kind.
    void enteredFoundAndChanged_data() { kindColumn(); }
    void enteredFoundAndChanged()
    {
        QFETCH(int, kind);
        const KindCase &k = kinds().at(kind);
        MinisterForm *form = openForm(k);
        QCOMPARE(form->windowTitle().startsWith(QStringLiteral("Master >> ")), true);
        QRadioButton *active;
        QVERIFY(find(form, QStringLiteral("statusAktif"), active));
        // A new form starts with the active status checked, which is why the row is stored as
        // "Aktif" without touching it.
        QVERIFY(active->isChecked());

        Boxes boxes;
        boxes.information(k.created);
        QVERIFY(type(form, k.key, QStringLiteral("A-01")));
        // Tab leads from the number through the identity's inputs, the photo's buttons after.
        QLineEdit *number;
        QVERIFY(find(form, k.key, number));
        // Tab from the number has to land on the kind's name field, whose object name differs per
        // kind.
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Tab);
        QVERIFY(form->focusWidget());
        QCOMPARE(form->focusWidget()->objectName(), k.name);
        QVERIFY(type(form, k.name, QStringLiteral("yohanes lie")));
        QVERIFY(type(form, QStringLiteral("tmp_lahir"), QStringLiteral("Batam")));
        QVERIFY(click(form, QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        // The name typed in lower case is stored in upper case, and the user comes from the
        // session.
        QCOMPARE(stored(k, k.name, "A-01"), QStringLiteral("YOHANES LIE"));
        QCOMPARE(stored(k, "sts_aktif", "A-01"), QStringLiteral("Aktif"));
        QCOMPARE(stored(k, "username", "A-01"), QStringLiteral("sekretaris"));
        // The table has just this row, so the photo is read without a key; it is the default one
        // because none was chosen.
        QCOMPARE(TestDb::scalar(QStringLiteral("select %1 from %2").arg(TestDb::photoOf(), k.table)).toByteArray(), kDefaultPhoto);
        QCOMPARE(textOf(form, k.key), QString());   // cleared for the next one

        // Found through the search window by a piece of the name, loaded by a double click.
        QVERIFY(click(form, QStringLiteral("Cari")));
        auto *search = qobject_cast<SearchWindow *>(Windows::byName(k.search));
        QVERIFY(search->isVisible());
        QRadioButton *byName;
        QVERIFY(find(search, QStringLiteral("criterion0"), byName));
        QTest::mouseClick(byName, Qt::LeftButton);
        // "nes l" is a middle piece of "YOHANES LIE" in another case, so the name search matches
        // anywhere in the name and ignores case.
        QVERIFY(type(search, QStringLiteral("name"), QStringLiteral("nes l")));
        QVERIFY(click(search, QStringLiteral("Cari")));
        QCOMPARE(gridColumn(search->grid(), 0), QStringList{QStringLiteral("A-01")});
        QVERIFY(doubleClickRow(search->grid(), 0));
        QVERIFY(!search->isVisible());
        QCOMPARE(textOf(form, k.key), QStringLiteral("A-01"));
        QCOMPARE(textOf(form, QStringLiteral("tmp_lahir")), QStringLiteral("Batam"));

        // Saved under its own number: the warning, then the change, no question.
        boxes.warning(exists(k)).information(updated(k));
        QVERIFY(type(form, k.name, QStringLiteral("yohanes lie sr")));
        QVERIFY(click(form, QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(stored(k, k.name, "A-01"), QStringLiteral("YOHANES LIE SR"));
        QCOMPARE(stored(k, "tmp_lahir", "A-01"), QStringLiteral("Batam"));
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from %1").arg(k.table)).toInt(), 1);
    }

    // A number typed over another officer's: the warning, then a question; "Tidak" writes
    // nothing, "Ya" overwrites the whole row.
    void typedNumberOfAnotherAsks_data() { kindColumn(); }
    void typedNumberOfAnotherAsks()
    {
        QFETCH(int, kind);
        const KindCase &k = kinds().at(kind);
        // Chooses the rules of this kind, so the existing row is stored the way the form stores
        // it, with the name MARIA and a red photo.
        const Ministers::Kind &rule = k.form == "FPendeta" ? Ministers::pastors()
                                      : k.form == "FVikaris" ? Ministers::vicars()
                                                             : Ministers::students();
        Ministers::save(DM(), rule, {QStringLiteral("B-02"), {{k.name, QStringLiteral("MARIA")}}, Pictures::jpeg(Qt::red)});
        MinisterForm *form = openForm(k);
        QVERIFY(type(form, k.key, QStringLiteral("B-02")));
        QVERIFY(type(form, k.name, QStringLiteral("paulus")));
        {
            Boxes boxes;
            // Answering no writes nothing, and the form keeps the typed name in upper case.
            boxes.warning(exists(k)).confirm(form->overwriteQuestion(QStringLiteral("B-02")), false);
            QVERIFY(click(form, QStringLiteral("Simpan")));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(stored(k, k.name, "B-02"), QStringLiteral("MARIA"));
        QCOMPARE(textOf(form, k.name), QStringLiteral("PAULUS"));   // the typing stays
        {
            Boxes boxes;
            // Answering yes replaces the whole row: the name becomes PAULUS, and the red photo
            // gives way to the default one the form holds.
            boxes.warning(exists(k)).confirm(form->overwriteQuestion(QStringLiteral("B-02")), true).information(updated(k));
            QVERIFY(click(form, QStringLiteral("Simpan")));
            VERIFY_BOXES(boxes);
        }
        QCOMPARE(stored(k, k.name, "B-02"), QStringLiteral("PAULUS"));
        QCOMPARE(TestDb::scalar(QStringLiteral("select %1 from %2").arg(TestDb::photoOf(), k.table)).toByteArray(), kDefaultPhoto);
    }

    void emptyNumberRefused()
    {
        // The first kind is the pastor, so the error names NIP and the count reads pendeta; the
        // typed name stays in the form, upper-cased.
        const KindCase &k = kinds().first();
        MinisterForm *form = openForm(k);
        QVERIFY(type(form, k.name, QStringLiteral("tanpa nomor")));
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...NIP belum dimasukkan"));
        QVERIFY(click(form, QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from pendeta")).toInt(), 0);
        QCOMPARE(textOf(form, k.name), QStringLiteral("TANPA NOMOR"));
    }

    // The pastors' list opens ordered by start; "Honorer" finds the rows stored "HONORER";
    // "Hapus" asks, deletes and lists every row again.
    void pastorSearch()
    {
        // The rows are inserted out of order; the search opens sorted by start date, giving P1
        // (2010), P2 (2015), P3 (2020).
        for (const auto &[nip, name, office, start] :
             QList<std::tuple<QString, QString, QString, QString>>{{"P3", "CAROLUS", "KMJ", "2020-01-01"},
                                                                   {"P1", "ANDREAS", "HONORER", "2010-01-01"},
                                                                   {"P2", "BERNARD", "PJ", "2015-01-01"}})
            DM().execute(QStringLiteral("insert into pendeta(nip,nama_pdt,jabatan,sts_aktif,tgl_mulai) values(:n,:a,:j,'Aktif',:t)"),
                         {{":n", nip}, {":a", name}, {":j", office}, {":t", QDate::fromString(start, Qt::ISODate)}});
        auto *search = qobject_cast<SearchWindow *>(Windows::byName(QStringLiteral("FCariPendeta")));
        search->showModal();
        QCOMPARE(gridColumn(search->grid(), 0), (QStringList{"P1", "P2", "P3"}));
        QRadioButton *byOffice;
        QVERIFY(find(search, QStringLiteral("criterion1"), byOffice));
        QTest::mouseClick(byOffice, Qt::LeftButton);
        QLabel *mode;
        QVERIFY(find(search, QStringLiteral("statusMode"), mode));
        // Checking the office criterion updates the status label to name it.
        QCOMPARE(mode->text(), QStringLiteral("Pencarian Berdasarkan : \"Jabatan\""));
        // "Honorer" chosen from the list finds the row stored as "HONORER", so the office match
        // ignores case.
        QVERIFY(Gui::choose(search, QStringLiteral("list"), QStringLiteral("Honorer")));
        QVERIFY(click(search, QStringLiteral("Cari")));
        QCOMPARE(gridColumn(search->grid(), 0), QStringList{"P1"});

        Boxes boxes;
        boxes.confirm(FormWindow::deleteQuestion(QStringLiteral("Apakah anda yakin record yang dipilih ini mau dihapus?"),
                                                 QStringLiteral("P1 - ANDREAS")),
                      true);
        QVERIFY(Gui::clickRow(search->grid(), 0));
        QVERIFY(click(search, QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        // After the delete the grid lists every remaining row again, unfiltered, and the office
        // criterion is no longer checked.
        QCOMPARE(gridColumn(search->grid(), 0), (QStringList{"P2", "P3"}));
        QVERIFY(!byOffice->isChecked());
    }
};

QTEST_MAIN(TestMinisterWindows)
#include "test_ministerwindows.moc"
