// The birthday report window, driven as a user does: the span typed, the filters ticked,
// "Preview" read back from the exported PDF, and "Ms.Excel" read back from the workbook.
#include "core/Clock.h"
#include "core/Spreadsheet.h"
#include "gui/Fields.h"
#include "gui/SpreadsheetExport.h"
#include "gui/registry/FLapJemaatUlangTahun.h"
#include "gui/registry/FQRJemaatUlangTahun.h"
#include "support/Boxes.h"
#include "support/Desktop.h"
#include "support/Gui.h"
#include "support/Pdf.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Gui::click;

// Drives the birthday report window as a user would. The clock is fixed at kToday, and one church
// plus five members are inserted. Tests type the span into dtTanggal and dtSampai, tick the SekPel
// and PelKat filters, then press "Preview" or "Ms.Excel". The preview is read back as lines of an
// exported PDF, and the workbook is read back from the file the Desktop helper saw opened.
// Expected message boxes are registered with Boxes before the click and checked with VERIFY_BOXES
// afterwards. cleanup closes every window so each test opens the form afresh.
const QDate kToday(2024, 8, 17);

// Returns the window instance that Windows::createAll made, so every test drives the same form.
FLapJemaatUlangTahun *window() { return Windows::get<FLapJemaatUlangTahun>(); }

}

class TestBirthdayWindow : public QObject
{
    Q_OBJECT

    Pdf::Exports m_exports;   // TARVIK_REPORTS_OUT=folder keeps them there
    // Used as the home folder for the run; namedAfterTheSpan expects the proposed path to be under
    // its Documents folder.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // Set before the windows are created and before any export asks for a folder.
        QVERIFY(Desktop::useHome(m_home));
        QVERIFY(TestDb::useFresh(QStringLiteral("t_registry_birthdaywindow")));
        Windows::createAll();
        // The form's default span is this date, as opensAfresh checks, and it is the clock's "now"
        // in every test.
        Clock::setFixed(QDateTime(kToday, QTime(10, 45, 30)));
        TestDb::exec(QStringLiteral("insert into gereja(nama_gereja,alamat) values ('JEMAAT DOLVESSA KASIH','Jl. Merdeka No. 17')"));
        // For 10 March to 20 April: ADAM and BETA (10 March) and CARA (20 April, the end is
        // included) qualify. DONI (21 April) is one day late, and EDO is 'Meninggal'.
        TestDb::exec(QStringLiteral(
            "insert into detail_kk(nik,nij,nama_gabung,tgl_lahir,sex,sekpel,pelkat,sts_hidup) values "
            "('NK-1','NJ-01','ADAM LIE','1980-03-10','Pria',1,'PKB','Hidup'),"
            "('NK-2','NJ-02','BETA TAN','1995-03-10','Wanita',2,'PKP','Hidup'),"
            "('NK-3','NJ-03','CARA PUTRI','1990-04-20','Wanita',2,'GP','Hidup'),"
            "('NK-4','NJ-04','DONI','2000-04-21','Pria',1,'PT','Hidup'),"
            "('NK-5','NJ-05','EDO','1960-03-15','Pria',2,'PKP','Meninggal')"));
    }

    // Closes the form and the preview so the next test's showModal starts from the defaults.
    void cleanup() { Gui::closeAll(); }

    // Opened with today's date twice, nothing ticked, each list usable only while ticked.
    void opensAfresh()
    {
        QVERIFY(Gui::act([] { window()->showModal(); }));
        QCOMPARE(window()->windowTitle(), QStringLiteral("Laporan Jemaat Ulang Tahun"));
        // Ticking each box enables its list, and unticking it disables the list again.
        for (const QString &name : {"SekPel", "PelKat"}) {
            QCheckBox *box;
            QComboBox *list;
            QVERIFY(Gui::find(window(), "chk" + name, box));
            QVERIFY(Gui::find(window(), "cmb" + name, list));
            QVERIFY(!box->isChecked());
            QVERIFY(!list->isEnabled());
            QCOMPARE(list->currentIndex(), 0);
            QVERIFY(click(window(), "chk" + name));
            QVERIFY(list->isEnabled());
            QVERIFY(click(window(), "chk" + name));
            QVERIFY(!list->isEnabled());
        }
        const Birthdays::Choice c = window()->choice();
        QCOMPARE(c.from, kToday);
        QCOMPARE(c.to, kToday);
    }

    void preview_data()
    {
        QTest::addColumn<QString>("sector");   // empty: not ticked
        QTest::addColumn<QString>("pelkat");
        QTest::addColumn<QStringList>("filterLines");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("listed");
        // With no filter, the three qualifying members are listed.
        QTest::newRow("everyone") << "" << "" << QStringList{"SekPel : Semua", "PelKat : Semua"}
                                  << "1 NK-1 NJ-01 ADAM LIE Pria 1 PKB 10 Maret" << 3;
        // Sector 2 with PKP leaves only BETA; CARA is in sector 2 but in GP, and EDO is excluded
        // as 'Meninggal'.
        QTest::newRow("sector and PELKAT group") << "2" << "PKP" << QStringList{"SekPel : 2", "PelKat : PKP"}
                                                 << "1 NK-2 NJ-02 BETA TAN Wanita 2 PKP 10 Maret" << 1;
    }

    // The span, filters and count as printed; the living members from 10 March to 20 April.
    void preview()
    {
        QFETCH(QString, sector);
        QFETCH(QString, pelkat);
        QFETCH(QStringList, filterLines);
        QFETCH(QString, firstLine);
        QFETCH(int, listed);
        QVERIFY(Gui::act([] { window()->showModal(); }));
        // Dates are typed as digits in ddMMyyyy order.
        QVERIFY(Gui::typeDate(window(), "dtTanggal", "10032024"));
        QVERIFY(Gui::typeDate(window(), "dtSampai", "20042024"));
        if (!sector.isEmpty())
            QVERIFY(click(window(), "chkSekPel") && Gui::choose(window(), "cmbSekPel", sector));
        if (!pelkat.isEmpty())
            QVERIFY(click(window(), "chkPelKat") && Gui::choose(window(), "cmbPelKat", pelkat));
        QVERIFY(click(window(), "Preview"));
        auto *form = Windows::get<FQRJemaatUlangTahun>();
        QVERIFY(form && form->isVisible());
        // Each data row gets its own PDF, named by its tag.
        const QStringList lines = Pdf::exportFromPreview(form, m_exports.file(QTest::currentDataTag()));
        form->close();
        const QString all = lines.join('\n');
        for (const QString &line : QStringList{"LAPORAN JEMAAT YANG BER-ULANG TAHUN", "JEMAAT DOLVESSA KASIH"} + filterLines
                                       + QStringList{"Ulang Tahun Tanggal : 10 Maret sampai 20 April",
                                                     "No. NIK NIJ Nama Lengkap Sex SekPel PelKat Tgl.Lahir", firstLine})
            QVERIFY2(lines.contains(line), qPrintable(line + " not in:\n" + all));
        QCOMPARE(Pdf::lineWith(lines, "Jumlah Jemaat :"), QStringLiteral("Jumlah Jemaat : %1").arg(listed));
        // EDO is left out as 'Meninggal' and DONI as past the span's end.
        QVERIFY2(!all.contains("EDO") && !all.contains("DONI"), qPrintable(all));
    }

    // "Ya": the workbook in the session's folder under the span's name, headings in row 2.
    void exportedToWorkbook()
    {
        QVERIFY(Gui::act([] { window()->showModal(); }));
        QVERIFY(Gui::typeDate(window(), "dtTanggal", "10032024"));
        QVERIFY(Gui::typeDate(window(), "dtSampai", "20042024"));
        Boxes boxes;
        // Answering the export question with yes writes the workbook and then shows the
        // information box.
        boxes.confirm(FLapJemaatUlangTahun::kExportQuestion, true).information("Hasil Ditampilkan");
        Desktop desktop;
        QVERIFY(click(window(), "Ms.Excel"));
        VERIFY_BOXES(boxes);
        // The file name carries the span's day and month names, "10 Maret-20 April".
        const QString path = QDir(SpreadsheetExport::sessionFolder()).filePath("jemaat_ultah_10 Maret-20 April.xlsx");
        QCOMPARE(desktop.opened(), QStringList{path});
        // Reads 8 columns from row 2 down; the headings are the query's column expressions as they
        // stand.
        QCOMPARE(Spreadsheet::read(path, 2, 8),
                 (QList<QStringList>{
                     {"nik", "nij", "nama_gabung", "sex", "sekpel", "pelkat", "day(tgl_lahir)", "monthname(tgl_lahir)"},
                     {"NK-1", "NJ-01", "ADAM LIE", "Pria", "1", "PKB", "10", "Maret"},
                     {"NK-2", "NJ-02", "BETA TAN", "Wanita", "2", "PKP", "10", "Maret"},
                     {"NK-3", "NJ-03", "CARA PUTRI", "Wanita", "2", "GP", "20", "April"}}));
    }

    // "Tidak": the name proposed in Documents is the span's, across the year end too;
    // "Batal" keeps nothing.
    void namedAfterTheSpan()
    {
        QVERIFY(Gui::act([] { window()->showModal(); }));
        // The span runs from 20 December into the following January.
        QVERIFY(Gui::typeDate(window(), "dtTanggal", "20122024"));
        QVERIFY(Gui::typeDate(window(), "dtSampai", "10012025"));
        Boxes boxes;
        boxes.confirm(FLapJemaatUlangTahun::kExportQuestion, false);
        Desktop desktop;
        desktop.type(QString());
        QVERIFY(click(window(), "Ms.Excel"));
        VERIFY_BOXES(boxes);
        // The save prompt proposes a name built only from day and month, "20 Desember-10 Januari",
        // in the home folder's Documents.
        QCOMPARE(desktop.asked(), QStringList{"Nama File | hasil export | "
                                              + QDir::toNativeSeparators(m_home.filePath(
                                                  "Documents/jemaat_ultah_20 Desember-10 Januari.xlsx"))});
        // Nothing is opened once the prompt yields no file.
        QCOMPARE(desktop.opened(), QStringList());
    }
};

QTEST_MAIN(TestBirthdayWindow)
#include "test_birthdaywindow.moc"
