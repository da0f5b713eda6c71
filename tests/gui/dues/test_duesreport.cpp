// The dues report window, driven as a user does: a kind of filter chosen, "Preview" read
// back from the exported PDF, "MS-Excel" read back from the workbook.
#include "core/Clock.h"
#include "core/Spreadsheet.h"
#include "core/dues/DuesReport.h"
#include "gui/Fields.h"
#include "gui/SpreadsheetExport.h"
#include "gui/dues/FQRRepMPAG.h"
#include "gui/dues/FRepMPAG.h"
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

const QDate kToday(2026, 12, 13);

FRepMPAG *window() { return Windows::get<FRepMPAG>(); }

// Chooses a kind of filter and fills its input: "Periode" and the period, "Tgl.Bayar" and
// two days "ddMMyyyy-ddMMyyyy", "Nama" and the text; a sector ticked unless empty.
[[nodiscard]] bool chooseFilter(const QString &kind, const QString &value, const QString &sector)
{
    bool done = false;
    if (kind == "Periode")
        done = click(window(), "rbPeriode") && Gui::choose(window(), "cmbPeriode", value);
    else if (kind == "TglBayar")
        done = click(window(), "rbTglBayar") && Gui::typeDate(window(), "dtTglBayar1", value.section('-', 0, 0))
               && Gui::typeDate(window(), "dtTglBayar2", value.section('-', 1, 1));
    else
        done = click(window(), "rbNama") && Gui::type(window(), "txtNama", value);
    return done && (sector.isEmpty() || (click(window(), "chkSekPel") && Gui::choose(window(), "cmbSekPel", sector)));
}

}

class TestDuesReport : public QObject
{
    Q_OBJECT

    Pdf::Exports m_exports;   // TARVIK_REPORTS_OUT=folder keeps them there
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(Desktop::useHome(m_home));
        QVERIFY(TestDb::useFresh(QStringLiteral("t_dues_report")));
        // the periods offered follow the day the windows are made
        Clock::setFixed(QDateTime(kToday, QTime(9, 30, 15)));
        Windows::createAll();
        TestDb::exec("insert into gereja(nama_gereja,alamat) values ('JEMAAT DOLVESSA KASIH','Jl. Merdeka No. 17')");
        TestDb::exec("insert into detail_kk(nik,nij,nama_gabung,sex,sekpel,sts_hidup) values "
                     "('NK-1','NJ-01','ADAM LIE','Pria',1,'Hidup'),"
                     "('NK-1','NJ-02','BETA TAN','Wanita',1,'Hidup'),"
                     "('NK-2','NJ-03','CARA TANOTO','Wanita',2,'Hidup'),"
                     "('NK-2','NJ-04','DONI','Pria',2,'Meninggal')");
        // a receipt of last period, one of this period, and one of this period cancelled
        TestDb::exec("insert into mpag(no_kwitansi,periode,tgl_bayar,total_nominal,keterangan) values "
                     "('1000000/MPUK-DLV/2025-2026/01122025','2025-2026','2025-12-01',100000,null),"
                     "('1000001/MPUK-DLV/2026-2027/02122026','2026-2027','2026-12-02',1300000,null),"
                     "('1000002/MPUK-DLV/2026-2027/03122026','2026-2027','2026-12-03',0,'SALAH KETIK')");
        TestDb::exec("insert into mpag_detail(no_kwitansi,nij,nominal) values "
                     "('1000000/MPUK-DLV/2025-2026/01122025','NJ-01',50000),"
                     "('1000000/MPUK-DLV/2025-2026/01122025','NJ-02',50000),"
                     "('1000001/MPUK-DLV/2026-2027/02122026','NJ-01',1250000),"
                     "('1000001/MPUK-DLV/2026-2027/02122026','NJ-03',50000),"
                     "('1000002/MPUK-DLV/2026-2027/03122026','NJ-02',0)");
    }

    void cleanup() { Gui::closeAll(); }

    // Opened with nothing chosen and every input closed; a choice opens its own inputs
    // only, the period on the current one, the days on today, the sectors on the first.
    void opensAfresh()
    {
        QVERIFY(Gui::act([] { window()->showModal(); }));
        QCOMPARE(window()->windowTitle(), QStringLiteral("Laporan Pembayaran MPUK"));
        const QStringList inputs{"cmbPeriode", "dtTglBayar1", "dtTglBayar2", "txtNama", "cmbSekPel"};
        for (const QString &name : inputs) {
            QWidget *input;
            QVERIFY(Gui::find(window(), name, input));
            QVERIFY2(!input->isEnabled(), qPrintable(name));
        }
        QVERIFY(click(window(), "rbPeriode"));
        QCOMPARE(Gui::entry(window(), "cmbPeriode"), QStringLiteral("2026-2027"));
        QVERIFY(click(window(), "rbTglBayar"));
        DateField *first;
        QVERIFY(Gui::find(window(), "dtTglBayar1", first));
        QVERIFY(first->isEnabled());
        QCOMPARE(first->date(), kToday);
        QVERIFY(!window()->findChild<QComboBox *>("cmbPeriode")->isEnabled());
        QVERIFY(click(window(), "chkSekPel"));
        QCOMPARE(Gui::entry(window(), "cmbSekPel"), QStringLiteral("1"));
        QVERIFY(window()->findChild<QComboBox *>("cmbSekPel")->isEnabled());
        QCOMPARE(Gui::textOf(window(), "txtNama"), QString());
    }

    void nothingChosen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Preview") << "Preview";
        QTest::newRow("MS-Excel") << "MS-Excel";
    }

    // Neither the preview nor the export starts without a kind of filter, sector or not.
    void nothingChosen()
    {
        QFETCH(QString, button);
        QVERIFY(Gui::act([] { window()->showModal(); }));
        QVERIFY(click(window(), "chkSekPel"));
        Boxes boxes;
        boxes.error(DuesReport::kNothingChosen);
        Desktop desktop;
        QVERIFY(click(window(), button));
        VERIFY_BOXES(boxes);
        QVERIFY(!Windows::get<FQRRepMPAG>()->isVisible());
        QCOMPARE(desktop.opened(), QStringList());
    }

    void preview_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QStringList>("expected");   // lines of the PDF
        QTest::addColumn<QStringList>("absent");     // texts nowhere in it
        // the cancelled line is listed but not paid; the dead member is no member
        QTest::newRow("period") << "Periode" << "2026-2027" << ""
                                << QStringList{"Filter : Berdasarkan Periode 2026-2027",
                                               "Sektor Pelayanan : Seluruh Sektor Pelayanan",
                                               "1000001/MPUK-DLV/2026-2027/02122026 02/12/2026 ADAM LIE Pria 1 1.250.000",
                                               "1000001/MPUK-DLV/2026-2027/02122026 02/12/2026 CARA TANOTO Wanita 2 50.000",
                                               "1000002/MPUK-DLV/2026-2027/03122026 03/12/2026 BETA TAN Wanita 1 0 SALAH KETIK",
                                               "Total Nominal : Rp. 1.300.000", "Yang Sudah Bayar : 2 Orang",
                                               "Jumlah Warga Jemaat : 3 Orang"}
                                << QStringList{"2025-2026"};
        // the name and the sector narrow the lines, the paid count and the member count
        QTest::newRow("name and sector") << "Nama" << "tan" << "1"
                                         << QStringList{"Filter : Berdasarkan Nama Jemaat TAN", "Sektor Pelayanan : 1",
                                                        "1000000/MPUK-DLV/2025-2026/01122025 01/12/2025 BETA TAN Wanita 1 50.000",
                                                        "1000002/MPUK-DLV/2026-2027/03122026 03/12/2026 BETA TAN Wanita 1 0 SALAH KETIK",
                                                        "Total Nominal : Rp. 50.000", "Yang Sudah Bayar : 1 Orang",
                                                        "Jumlah Warga Jemaat : 2 Orang"}
                                         << QStringList{"CARA TANOTO", "ADAM LIE"};
        // both days included; lines are counted, not members
        QTest::newRow("payment days") << "TglBayar" << "01122025-02122026" << ""
                                      << QStringList{"Filter : Berdasarkan Tanggal Pembayaran 01/12/2025-02/12/2026",
                                                     "Total Nominal : Rp. 1.400.000", "Yang Sudah Bayar : 4 Orang",
                                                     "Jumlah Warga Jemaat : 3 Orang"}
                                      << QStringList{"SALAH KETIK"};
    }

    void preview()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, sector);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        QVERIFY(Gui::act([] { window()->showModal(); }));
        QVERIFY(chooseFilter(kind, value, sector));
        QVERIFY(click(window(), "Preview"));
        auto *form = Windows::get<FQRRepMPAG>();
        QVERIFY(form && form->isVisible());
        const QStringList lines = Pdf::exportFromPreview(form, m_exports.file(QTest::currentDataTag()));
        form->close();
        const QString all = lines.join('\n');
        for (const QString &line : QStringList{"JEMAAT DOLVESSA KASIH", "LAPORAN PEMBAYARAN MPUK",
                                               "No.Kwitansi/Periode Tgl.Bayar Nama Jemaat J.Kelamin SekPel Nominal Keterangan",
                                               "Halaman : 1"} + expected)
            QVERIFY2(lines.contains(line) || Pdf::lineWith(lines, line).endsWith(line),
                     qPrintable(line + " not in:\n" + all));
        for (const QString &text : absent)
            QVERIFY2(!all.contains(text), qPrintable(text + " in:\n" + all));
    }

    // "Ya": the workbook in the session's folder named after the period, headings in row
    // 2, every line from row 3 as the grid shows it.
    void exportedToWorkbook()
    {
        QVERIFY(Gui::act([] { window()->showModal(); }));
        QVERIFY(chooseFilter("Periode", "2026-2027", ""));
        Boxes boxes;
        boxes.confirm(FRepMPAG::kExportQuestion, true).information("Hasil Ditampilkan");
        Desktop desktop;
        QVERIFY(click(window(), "MS-Excel"));
        VERIFY_BOXES(boxes);
        const QString path = QDir(SpreadsheetExport::sessionFolder()).filePath("bayar_mpuk_2026-2027.xlsx");
        QCOMPARE(desktop.opened(), QStringList{path});
        QCOMPARE(Spreadsheet::read(path, 2, 8, {3}),
                 (QList<QStringList>{
                     {"no_kwitansi", "periode", "tgl_bayar", "nij", "nama_gabung", "nominal", "sex", "sekpel"},
                     {"1000001/MPUK-DLV/2026-2027/02122026", "2026-2027", "2026-12-02", "NJ-01", "ADAM LIE", "1250000", "Pria", "1"},
                     {"1000001/MPUK-DLV/2026-2027/02122026", "2026-2027", "2026-12-02", "NJ-03", "CARA TANOTO", "50000", "Wanita", "2"},
                     {"1000002/MPUK-DLV/2026-2027/03122026", "2026-2027", "2026-12-03", "NJ-02", "BETA TAN", "0", "Wanita", "1"}}));
        QueryGrid *grid;
        QVERIFY(Gui::find(window(), "grid", grid));
        QCOMPARE(Gui::gridColumn(grid, 4), (QStringList{"ADAM LIE", "CARA TANOTO", "BETA TAN"}));
    }

    // "Tidak": the name proposed in Documents carries the filter and the sector; "Batal"
    // keeps nothing.
    void proposedName()
    {
        QVERIFY(Gui::act([] { window()->showModal(); }));
        QVERIFY(chooseFilter("Nama", "tan", "1"));
        Boxes boxes;
        boxes.confirm(FRepMPAG::kExportQuestion, false);
        Desktop desktop;
        desktop.type(QString());
        QVERIFY(click(window(), "MS-Excel"));
        VERIFY_BOXES(boxes);
        QCOMPARE(desktop.asked(), QStringList{"Nama File | hasil export | "
                                              + QDir::toNativeSeparators(m_home.filePath("Documents/bayar_mpuk_TAN_sekpel_1.xlsx"))});
        QCOMPARE(desktop.opened(), QStringList());
    }
};

QTEST_MAIN(TestDuesReport)
#include "test_duesreport.moc"
