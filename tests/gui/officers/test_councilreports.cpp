// The council reports, driven as a user does: a choice made, "Preview", the report
// exported from the preview and read back from the PDF.
#include "core/Clock.h"
#include "gui/officers/FQRMajelis.h"
#include "gui/officers/FRepMajelis.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Pdf.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QTest>

namespace {

using Gui::click;

// Serving council members in sectors 2 (a woman elder), 6 (a man deacon) and 1; one who
// served, one who died, and a term whose member is not in the register.
void addCouncil()
{
    // Five register rows, and the reports below depend on them: ANA LIE is a woman in sector 2,
    // BUDI LIE a man in sector 6, EKO PUTRA is in sector 1, and DODI SIREGAR is marked
    // 'Meninggal'. The "north" row expects sectors 2 and 1, and the "south" row expects sector 6.
    TestDb::exec(QStringLiteral(
        "insert into detail_kk(nik,nij,nama_gabung,tgl_lahir,sex,sekpel,pelkat,sts_hidup) values "
        "('NK-1','NJ-A','ANA LIE','1970-05-17','Wanita',2,'PKP','Hidup'),"
        "('NK-1','NJ-B','BUDI LIE','1968-01-02','Pria',6,'PKB','Hidup'),"
        "('NK-2','NJ-C','CICI TAN','1975-03-04','Wanita',5,'PKP','Hidup'),"
        "('NK-3','NJ-D','DODI SIREGAR','1950-07-08','Pria',10,'PKLU','Meninggal'),"
        "('NK-4','NJ-E','EKO PUTRA','1980-09-10','Pria',1,'PKB','Hidup')"));
    // MJ-10003-1 belongs to the member marked 'Meninggal', and MJ-10005-1 points at NJ-GONE, which
    // has no register row. Neither appears in any expected list, and MJ-10002-2 ('Selesai')
    // appears only under the status filter, so the "serving" set is exactly the three remaining
    // 'Aktif' terms.
    TestDb::exec(QStringLiteral(
        "insert into majelis(nimp,nij,pnt_dkn,periode,sts_aktif) values "
        "('MJ-10000-2','NJ-A','Pnt','2017-2022','Aktif'),('MJ-10001-1','NJ-B','Dkn','2017-2022','Aktif'),"
        "('MJ-10002-2','NJ-C','Dkn','2012-2017','Selesai'),('MJ-10003-1','NJ-D','Pnt','2017-2022','Aktif'),"
        "('MJ-10004-1','NJ-E','Pnt','2022-2027','Aktif'),('MJ-10005-1','NJ-GONE','Pnt','2017-2022','Aktif')"));
}

// Fails with "no such window" when the lookup found nothing, so the cast is reached only with a
// non-null widget. The cast result itself is not checked, so every name passed here must be a
// FormWindow.
bool open(QWidget *w)
{
    return Gui::check(w != nullptr, QStringLiteral("no such window")) && Gui::act([w] {
               qobject_cast<FormWindow *>(w)->showModal();
           });
}

}

class TestCouncilReports : public QObject
{
    Q_OBJECT

    Pdf::Exports m_exports;   // TARVIK_REPORTS_OUT=folder keeps them there

private slots:
    void initTestCase()
    {
        // Each test binary gets its own fresh database, so counts such as "Jumlah Majelis" see
        // only the rows inserted in this setup.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_officers_councilreports")));
        Windows::createAll();
        // The clock is fixed so anything a report takes from the current time is the same on every
        // run.
        Clock::setFixed(QDateTime(QDate(2024, 8, 17), QTime(10, 45, 30)));
        TestDb::exec(QStringLiteral("insert into gereja(nama_gereja,alamat) values ('JEMAAT DOLVESSA KASIH','Jl. Merdeka No. 17')"));
        addCouncil();
    }

    // Runs after every data row, so each row reopens its window from a closed state, with no
    // choice left over from the previous row.
    void cleanup() { Gui::closeAll(); }

    void report_data()
    {
        // Each row names the report window, the radio button to click first (empty for none), the
        // combo box and entry to choose, the filter line the PDF must print, and the council
        // numbers expected, in printed order.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");   // radio button chosen, if any
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("terms");
        // The three 'Aktif' terms of living, registered members, in council-number order; the
        // unfiltered report and region "Semua" must both list exactly these.
        const QStringList serving = {"MJ-10000-2", "MJ-10001-1", "MJ-10004-1"};
        QTest::newRow("all") << "FRepMajelis" << "" << "" << "" << "Filter : Semua Warga Jemaat" << serving;
        QTest::newRow("region all") << "FRepMajelisPerSektor" << "rbWilayah" << "cmbWilayah" << "Semua"
                                    << "Filter : Majelis Jemaat Wilayah Semua" << serving;
        QTest::newRow("north") << "FRepMajelisPerSektor" << "rbWilayah" << "cmbWilayah" << "Utara"
                               << "Filter : Majelis Jemaat Wilayah Utara" << QStringList{"MJ-10000-2", "MJ-10004-1"};
        QTest::newRow("south") << "FRepMajelisPerSektor" << "rbWilayah" << "cmbWilayah" << "Selatan"
                               << "Filter : Majelis Jemaat Wilayah Selatan" << QStringList{"MJ-10001-1"};
        QTest::newRow("sector 6") << "FRepMajelisPerSektor" << "rbSektor" << "cmbSektor" << "6"
                                  << "Filter : Majelis Jemaat Sektor Pelayanan 6" << QStringList{"MJ-10001-1"};
        // No member sits in sector 3, so the report must list no rows and print "Jumlah Majelis :
        // 0".
        QTest::newRow("sector 3") << "FRepMajelisPerSektor" << "rbSektor" << "cmbSektor" << "3"
                                  << "Filter : Majelis Jemaat Sektor Pelayanan 3" << QStringList{};
        QTest::newRow("women") << "FRepMajelisPerSex" << "" << "cmbList" << "Wanita"
                               << "Filter : Majelis Jemaat Jenis Kelamin Wanita" << QStringList{"MJ-10000-2"};
        QTest::newRow("deacons") << "FRepMajelisPerJabatan" << "" << "cmbList" << "Diaken"
                                 << "Filter : Majelis Jemaat Jabatan Diaken" << QStringList{"MJ-10001-1"};
        QTest::newRow("elders") << "FRepMajelisPerJabatan" << "" << "cmbList" << "Penatua"
                                << "Filter : Majelis Jemaat Jabatan Penatua" << QStringList{"MJ-10000-2", "MJ-10004-1"};
        // The only row whose expected list contains a 'Selesai' term.
        QTest::newRow("served") << "FRepMajelisPerStatusAktif" << "" << "cmbList" << "Selesai"
                                << "Filter : Majelis Jemaat Status Selesai" << QStringList{"MJ-10002-2"};
    }

    // Living members only, in council-number order, the office before the name, and the
    // count of the lines printed.
    void report()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(QString, entry);
        QFETCH(QString, filter);
        QFETCH(QStringList, terms);
        // The report window is looked up by its name, so the data rows can share this one body.
        QWidget *w = Windows::byName(window);
        QVERIFY(open(w));
        if (!button.isEmpty())
            QVERIFY(click(w, button));
        if (!list.isEmpty())
            QVERIFY(Gui::choose(w, list, entry));
        QVERIFY(click(w, QStringLiteral("Preview")));
        // "Preview" is expected to show the shared FQRMajelis preview; a null or hidden form fails
        // here, before any export.
        auto *form = qobject_cast<FQRMajelis *>(Windows::byName(QStringLiteral("FQRMajelis")));
        QVERIFY(form && form->isVisible());
        // The preview is exported to a file named after the report window, and the PDF's text
        // comes back one string per line.
        const QStringList lines = Pdf::exportFromPreview(form, m_exports.file(window));
        form->close();
        // The joined text serves only as the failure message, so a failed check prints the whole
        // report.
        const QString all = lines.join(QLatin1Char('\n'));

        QVERIFY2(lines.contains(QStringLiteral("LAPORAN MAJELIS JEMAAT")), qPrintable(all));
        QVERIFY2(lines.contains(filter), qPrintable(all));
        QVERIFY2(lines.contains(QStringLiteral("NIJ NIMP Nama Lengkap Tgl.Lahir Sex SekPel Pelkat Status Periode")),
                 qPrintable(all));
        // Detail rows are told apart by their leading NIJ ("NJ-"), and the second space-separated
        // field is the council number: "NJ-A MJ-10000-2 Pnt. ANA LIE ..." yields "MJ-10000-2".
        // Comparing the lists checks both membership and order.
        QStringList listed;
        for (const QString &line : lines)
            if (line.startsWith(QStringLiteral("NJ-")))
                listed << line.section(QLatin1Char(' '), 1, 1);
        QCOMPARE(listed, terms);
        // The count line must match the expected list, e.g. "Jumlah Majelis : 2" for the elders.
        QCOMPARE(Pdf::lineWith(lines, QStringLiteral("Jumlah Majelis :")),
                 QStringLiteral("Jumlah Majelis : %1").arg(terms.size()));
        // One full row is checked whenever ANA LIE is listed: the office "Pnt." comes before the
        // name, and 1970-05-17 prints as 17/05/1970.
        if (terms.contains(QStringLiteral("MJ-10000-2")))
            QVERIFY2(lines.contains(QStringLiteral("NJ-A MJ-10000-2 Pnt. ANA LIE 17/05/1970 Wanita 2 PKP Aktif 2017-2022")),
                     qPrintable(all));
        // The page marker may end the text or sit anywhere in it.
        QVERIFY2(lines.last().startsWith(QStringLiteral("Hal. 1")) || all.contains(QStringLiteral("Hal. 1")), qPrintable(all));
    }

    // A region or a sector must be chosen; each radio button opens its own list afresh.
    void perSectorChoice()
    {
        // Both combo boxes start disabled, so nothing can be chosen until a radio button is
        // clicked.
        QWidget *w = Windows::byName(QStringLiteral("FRepMajelisPerSektor"));
        QVERIFY(open(w));
        QComboBox *regions, *sectors;
        QVERIFY(Gui::find(w, QStringLiteral("cmbWilayah"), regions));
        QVERIFY(Gui::find(w, QStringLiteral("cmbSektor"), sectors));
        QVERIFY(!regions->isEnabled() && !sectors->isEnabled());
        {
            // The box expectation lives in its own block, so it is checked and dropped before the
            // radio buttons are used.
            Boxes boxes;
            boxes.error(QStringLiteral("Maaf...Pilih \"Wilayah\" atau \"Sektor\" dahulu"));
            QVERIFY(click(w, QStringLiteral("Preview")));
            VERIFY_BOXES(boxes);
        }
        // The refused Preview must not open the preview window.
        QVERIFY(!Windows::byName(QStringLiteral("FQRMajelis"))->isVisible());

        // Sector 7 is chosen, then the region button is clicked; the sector list is expected back
        // at "1", its first entry, rather than at 7.
        QVERIFY(click(w, QStringLiteral("rbSektor")));
        QVERIFY(Gui::choose(w, QStringLiteral("cmbSektor"), QStringLiteral("7")));
        QVERIFY(click(w, QStringLiteral("rbWilayah")));
        QVERIFY(regions->isEnabled() && !sectors->isEnabled());
        QCOMPARE(sectors->currentText(), QStringLiteral("1"));
        // The same holds the other way: "Selatan" is chosen, and switching to sectors resets the
        // region list to "Semua".
        QVERIFY(Gui::choose(w, QStringLiteral("cmbWilayah"), QStringLiteral("Selatan")));
        QVERIFY(click(w, QStringLiteral("rbSektor")));
        QVERIFY(!regions->isEnabled() && sectors->isEnabled());
        QCOMPARE(regions->currentText(), QStringLiteral("Semua"));
    }
};

// QTEST_MAIN builds the QApplication and runs every private slot above in order.
QTEST_MAIN(TestCouncilReports)
#include "test_councilreports.moc"
