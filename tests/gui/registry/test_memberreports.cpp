// The member reports, driven as a user does: a choice made, "Preview", the laid-out report
// read back; the family-grouped one also exported from the preview and read from the PDF.
#include "core/Clock.h"
#include "gui/registry/FQRWargaJemaat.h"
#include "gui/registry/FRepWargaJemaat.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Pdf.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QTest>

namespace {

using Gui::click;

// The exact error text that the member report window must raise when Preview is pressed with
// neither whole-register choice made; nothingChosenIsRefused declares it to Boxes before clicking.
const QString kNothingChosen = QStringLiteral("Maaf...Anda belum memilih jenis yang mau ditampilkan");

// Three families; the first two are neighbours whose heads share a name. The first family
// is in sector 2 with one son in sector 3 and one in sector 8; a wife died; a member came
// new, one moved away; one member's family record is missing.
void addRegister()
{
    // Family headers, one per nik. The family's sekpel here is the sector that the grouped
    // report's sector filter compares against. Per the data row comments, a member whose own
    // sector differs from the family's is dropped from that filter.
    TestDb::exec(QStringLiteral(
        "insert into header_kk(nik,nama_kk,alamat,tgl_input_daftar,sekpel) values "
        "('NK-10001','JOHAN SIMANJUNTAK','Jl. Mawar 1','2020-01-05',2),"
        "('NK-10002','JOHAN SIMANJUNTAK','Jl. Melati 2','2021-03-09',7),"
        "('NK-10003','SITI NAINGGOLAN','Jl. Kenanga 3','2019-11-20',2)"));
    // Member rows, one per nij. NK-99999 has no header_kk row, so its head belongs to no stored
    // family and is in no expected list. Meninggal, Data Baru and Attestasi members are kept out
    // of every report except the status report that picks their status.
    TestDb::exec(QStringLiteral(
        "insert into detail_kk(nik,nij,nama_gabung,tgl_lahir,sex,sts_kel,sekpel,pelkat,baptis,sidi,gol_darah,"
        "no_hp,alamat,sts_hidup) values "
        "('NK-10001','NJ-10001.00001','JOHAN SIMANJUNTAK','1970-05-17','Pria','Kepala Keluarga',2,'PKB','SUDAH',"
        "'SUDAH','A','0811111','Jl. Mawar 1','Hidup'),"
        "('NK-10001','NJ-10001.00002','MARIA HUTAPEA','1972-02-01','Wanita','Istri',2,'PKP','SUDAH','SUDAH','B',"
        "'0812222','Jl. Mawar 1','Hidup'),"
        "('NK-10001','NJ-10001.00003','ANDI SIMANJUNTAK','2000-07-08','Pria','Anak',3,'PT','SUDAH','BELUM','O',"
        "'','Jl. Mawar 1','Hidup'),"
        "('NK-10001','NJ-10001.00004','RUDI SIMANJUNTAK','2003-09-10','Pria','Anak',8,'GP','SUDAH','BELUM','O',"
        "'','Jl. Mawar 1','Hidup'),"
        "('NK-10002','NJ-10002.00001','JOHAN SIMANJUNTAK','1965-01-02','Pria','Kepala Keluarga',7,'PKLU','SUDAH',"
        "'SUDAH','AB','0813333','Jl. Melati 2','Hidup'),"
        "('NK-10002','NJ-10002.00002','RINA SITUMORANG','1966-03-04','Wanita','Istri',7,'PKP','SUDAH','SUDAH','A',"
        "'','Jl. Melati 2','Meninggal'),"
        "('NK-10002','NJ-10002.00003','BOBI SIMANJUNTAK','1998-12-24','Pria','Anak',7,'GP','SUDAH','BELUM','A',"
        "'','Jl. Melati 2','Hidup'),"
        "('NK-10003','NJ-10003.00001','SITI NAINGGOLAN','1960-06-06','Wanita','Kepala Keluarga',2,'PKP','SUDAH',"
        "'SUDAH','A','','Jl. Kenanga 3','Data Baru'),"
        "('NK-10003','NJ-10003.00002','TONI NAINGGOLAN','1990-10-10','Pria','Anak',5,'GP','SUDAH','BELUM','B',"
        "'','Jl. Kenanga 3','Attestasi'),"
        "('NK-10003','NJ-10003.00003','LINA NAINGGOLAN','1992-04-14','Wanita','Anak',2,'PKP','SUDAH','SUDAH','A',"
        "'','Jl. Kenanga 3','Hidup'),"
        "('NK-99999','NJ-99999.00001','YATIM PIATU','1980-01-01','Pria','Kepala Keluarga',2,'PKP','SUDAH','SUDAH','A',"
        "'','Jl. Entah','Hidup')"));
}

// Fails the test with "no such window" on a null pointer before the cast. The cast assumes that
// each window the tests name is a FormWindow. Returns false if either the check or the modal show
// through Gui::act fails.
bool open(QWidget *w)
{
    return Gui::check(w != nullptr, QStringLiteral("no such window")) && Gui::act([w] {
               qobject_cast<FormWindow *>(w)->showModal();
           });
}

// Makes the choice: each step clicks a button, or with "list=entry" picks a list's entry.
bool choose(QWidget *w, const QStringList &steps)
{
    // A step holding '=' is split at its first '=': "cmbSekPel=2" gives list cmbSekPel and entry
    // "2", since section(…, 1) runs to the end of the string. A step without '=' names a button to
    // click.
    for (const QString &step : steps) {
        const bool done = step.contains(QLatin1Char('='))
                              ? Gui::choose(w, step.section(QLatin1Char('='), 0, 0), step.section(QLatin1Char('='), 1))
                              : click(w, step);
        // Stops at the first failing step, so later steps never act on a window left half-chosen.
        if (!done)
            return false;
    }
    // An empty step list chooses nothing and succeeds, which the "nothing" and "blood group" rows
    // rely on.
    return true;
}

// Whether `expected` stand in `lines` in this order, other lines between them; fails the
// test naming the first one out of place.
[[nodiscard]] bool inOrder(const QStringList &lines, const QStringList &expected)
{
    // Starting at -1 makes the first search begin at index 0. Each later search begins just past
    // the previous match, so repeated expected lines must match distinct lines. Example: for lines
    // [a,b,a] and expected [a,a], the matches are 0, then 2.
    qsizetype at = -1;
    for (const QString &line : expected) {
        const qsizetype next = lines.indexOf(line, at + 1);
        // indexOf gives -1 when the line is absent, and -1 is never greater than at. A missing
        // line and a line found only earlier both fail here, and the message names the line along
        // with the whole text.
        if (!Gui::check(next > at, QStringLiteral("not in order: %1\n%2").arg(line, lines.join(QLatin1Char('\n')))))
            return false;
        at = next;
    }
    return true;
}

// The member numbers printed, in order.
QStringList members(const QStringList &texts)
{
    // Tells member numbers apart from other printed texts only by the "NJ-" prefix, keeping the
    // report's order. Any other text starting with "NJ-" would be counted as a member.
    QStringList listed;
    for (const QString &text : texts)
        if (text.startsWith(QStringLiteral("NJ-")))
            listed << text;
    return listed;
}

}

// initTestCase builds one database and fixed clock that every test shares. Cleanup closes every
// window after each test and each data row. possibleDuplicates adds its own rows and deletes them
// again before checking.
class TestMemberReports : public QObject
{
    Q_OBJECT

    Pdf::Exports m_exports;   // TARVIK_REPORTS_OUT=folder keeps them there

private slots:
    void initTestCase()
    {
        // Every later step needs this fresh database; QVERIFY here stops the run if it can't be
        // made.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_registry_memberreports")));
        Windows::createAll();
        // Fixes the clock before any window or report is built, so no output differs by when the
        // test runs.
        Clock::setFixed(QDateTime(QDate(2024, 8, 17), QTime(10, 45, 30)));
        // The church row whose name familiesGrouped expects to find in the exported report.
        TestDb::exec(QStringLiteral("insert into gereja(nama_gereja,alamat) values ('JEMAAT DOLVESSA KASIH','Jl. Merdeka No. 17')"));
        addRegister();
    }

    // Runs after every test function and data row. A report form left visible by one row therefore
    // can't pass the visibility check of the next.
    void cleanup() { Gui::closeAll(); }

    // Columns: the chooser window, the steps for choose, the report form expected to open, its
    // exact filter line, and the member numbers in printed order.
    void report_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");   // member numbers, in order

        // grouped is the family-grouped form used by FRepWargaJemaat; flat is the form used by the
        // sector, pelkat, blood group and status windows.
        const QString grouped = QStringLiteral("FQRWargaJemaat"), flat = QStringLiteral("FQRWargaJemaat2");
        // Seven of eleven members are listed. Dropped are NJ-10002.00002 (Meninggal), the NK-10003
        // head (Data Baru), her son (Attestasi), and the NK-99999 head (no family header).
        QTest::newRow("all living") << "FRepWargaJemaat" << QStringList{"rbSemuaWargaJemaat"} << grouped
                                    << "Filter : Semua Warga Jemaat"
                                    << QStringList{"NJ-10001.00001", "NJ-10001.00002", "NJ-10001.00003", "NJ-10001.00004",
                                                   "NJ-10002.00001", "NJ-10002.00003", "NJ-10003.00003"};
        // Of those seven, only the four with sidi SUDAH remain: the heads of the first two
        // families, the first wife, and LINA.
        QTest::newRow("confirmed") << "FRepWargaJemaat" << QStringList{"rbSemuaWargaSidiJemaat"} << grouped
                                   << "Filter : Semua Warga Sidi Jemaat"
                                   << QStringList{"NJ-10001.00001", "NJ-10001.00002", "NJ-10002.00001", "NJ-10003.00003"};
        // the sons in sectors 3 and 8 of a sector-2 family are left out
        QTest::newRow("all, sector") << "FRepWargaJemaat" << QStringList{"rbSemuaWargaJemaat", "chkSekPel", "cmbSekPel=2"}
                                     << grouped << "Filter : Semua Warga Jemaat Sektor Pelayanan 2"
                                     << QStringList{"NJ-10001.00001", "NJ-10001.00002", "NJ-10003.00003"};
        QTest::newRow("confirmed, pelkat")
            << "FRepWargaJemaat" << QStringList{"rbSemuaWargaSidiJemaat", "chkPelKat", "cmbPelKat=PKP"} << grouped
            << "Filter : Semua Warga Sidi Jemaat Pelayanan Kategorial PKP"
            << QStringList{"NJ-10001.00002", "NJ-10003.00003"};
        // the son in sector 8 of a sector-2 family is left out of sector 8
        QTest::newRow("all, sector and pelkat")
            << "FRepWargaJemaat"
            << QStringList{"rbSemuaWargaJemaat", "chkSekPel", "cmbSekPel=7", "chkPelKat", "cmbPelKat=GP"} << grouped
            << "Filter : Semua Warga Jemaat Sektor Pelayanan 7" << QStringList{"NJ-10002.00003"};
        // Filters on the member's own sekpel. Sector 2 gives three members; the sector-2 head of
        // NK-99999 stays out because it has no stored family.
        QTest::newRow("sector") << "FRepJemaatPerSektor" << QStringList{"cmbSektor=2"} << flat
                                << "Filter : Warga Jemaat Sektor Pelayanan : 2"
                                << QStringList{"NJ-10001.00001", "NJ-10001.00002", "NJ-10003.00003"};
        // Sector 2, confirmed, PKP and Wanita leave MARIA and LINA. The filter line joins the
        // parts with " & " and puts the confirmed note last, in brackets.
        QTest::newRow("sector, every box")
            << "FRepJemaatPerSektor"
            << QStringList{"cmbSektor=2", "chkSidi", "chkPelKat", "cmbPelKat=PKP", "chkSex", "cmbSex=Wanita"} << flat
            << "Filter : Warga Jemaat Sektor Pelayanan : 2 & Pelayanan Kategorial : PKP & Jenis Kelamin : Wanita (Warga Sidi Jemaat)"
            << QStringList{"NJ-10001.00002", "NJ-10003.00003"};
        QTest::newRow("sector, sex") << "FRepJemaatPerSektor" << QStringList{"cmbSektor=7", "chkSex", "cmbSex=Pria"} << flat
                                     << "Filter : Warga Jemaat Sektor Pelayanan : 7 & Jenis Kelamin : Pria"
                                     << QStringList{"NJ-10002.00001", "NJ-10002.00003"};
        QTest::newRow("pelkat") << "FRepJemaatPerPelkat" << QStringList{"cmbPelkat=PKP"} << flat
                                << "Filter : Warga Jemaat Pelayanan Kategorial : PKP"
                                << QStringList{"NJ-10001.00002", "NJ-10003.00003"};
        // sector before family: the sector-7 son of the second family comes first
        QTest::newRow("pelkat, south") << "FRepJemaatPerPelkat"
                                       << QStringList{"cmbPelkat=GP", "chkWilayah", "cmbWilayah=Selatan"} << flat
                                       << "Filter : Warga Jemaat Pelayanan Kategorial : GP Wilayah Selatan"
                                       << QStringList{"NJ-10002.00003", "NJ-10001.00004"};
        // chkWilayah is ticked but no entry is picked, so the filter names Utara, and no GP member
        // is listed. report then expects the count to read 0.
        QTest::newRow("pelkat, north, none") << "FRepJemaatPerPelkat" << QStringList{"cmbPelkat=GP", "chkWilayah"} << flat
                                             << "Filter : Warga Jemaat Pelayanan Kategorial : GP Wilayah Utara"
                                             << QStringList{};
        QTest::newRow("pelkat, confirmed women")
            << "FRepJemaatPerPelkat" << QStringList{"cmbPelkat=PKP", "chkSidi", "chkSex", "cmbSex=Wanita"} << flat
            << "Filter : Warga Jemaat Pelayanan Kategorial : PKP Jenis Kelamin : Wanita (Warga Sidi Jemaat)"
            << QStringList{"NJ-10001.00002", "NJ-10003.00003"};
        // With no steps, the list starts on A. The living type-A members of stored families are
        // JOHAN of the first family, BOBI and LINA; RINA is dead, SITI is Data Baru, and NK-99999
        // is unregistered.
        QTest::newRow("blood group") << "FRepJemaatPerGolDarah" << QStringList{} << flat
                                     << "Filter : Warga Jemaat Golongan Darah : A"
                                     << QStringList{"NJ-10001.00001", "NJ-10002.00003", "NJ-10003.00003"};
        QTest::newRow("blood group, confirmed") << "FRepJemaatPerGolDarah" << QStringList{"cmbGolDarah=A", "chkSidi"} << flat
                                                << "Filter : Warga Jemaat Golongan Darah : A (Warga Sidi Jemaat)"
                                                << QStringList{"NJ-10001.00001", "NJ-10003.00003"};
        // The status report lists only the chosen status: here the one deceased wife, and below,
        // the one Attestasi son.
        QTest::newRow("deceased") << "FRepJemaatStsHidup" << QStringList{"cmbStsHidup=Meninggal"} << flat
                                  << "Filter : Warga Jemaat Status Hidup : Meninggal" << QStringList{"NJ-10002.00002"};
        QTest::newRow("moved away") << "FRepJemaatStsHidup" << QStringList{"cmbStsHidup=Attestasi"} << flat
                                    << "Filter : Warga Jemaat Status Hidup : Attestasi" << QStringList{"NJ-10003.00002"};
    }

    // Members of a stored family only, living unless the status is chosen, in the report's
    // order, under the filter line, and the count of the lines printed.
    void report()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, steps);
        QFETCH(QString, form);
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        QWidget *w = Windows::byName(window);
        QVERIFY(open(w));
        QVERIFY(choose(w, steps));
        QVERIFY(click(w, QStringLiteral("Preview")));
        // Looks the report form up by name rather than taking it from the chooser. The visibility
        // check is what shows that Preview opened it.
        auto *report = qobject_cast<ReportForm *>(Windows::byName(form));
        QVERIFY(report && report->isVisible());
        // The report's laid-out texts, in order. They are joined with '|' only to print in failure
        // messages.
        const QStringList texts = report->document().allTexts();
        const QString all = texts.join(QLatin1Char('|'));

        QVERIFY2(texts.contains(QStringLiteral("LAPORAN WARGA JEMAAT")), qPrintable(all));
        QVERIFY2(texts.contains(filter), qPrintable(all));
        QVERIFY2(texts.contains(QStringLiteral("Nama Lengkap")) && texts.contains(QStringLiteral("No.Telp")),
                 qPrintable(all));
        // An exact comparison, so order, missing members and extra members all fail.
        QCOMPARE(members(texts), listed);
        // The count is the text right after the "Jumlah Jemaat :" label. value() gives an empty
        // string if the label is last, so the comparison fails rather than reading past the end.
        const qsizetype total = texts.indexOf(QStringLiteral("Jumlah Jemaat :"));
        QVERIFY2(total >= 0, qPrintable(all));
        QCOMPARE(texts.value(total + 1), QString::number(listed.size()));
    }

    // One head per family, on the family number: the neighbouring families whose heads
    // share a name stay apart, each with its registration day and its first member's
    // address. Read from the exported PDF.
    void familiesGrouped()
    {
        QWidget *w = Windows::byName(QStringLiteral("FRepWargaJemaat"));
        QVERIFY(open(w));
        QVERIFY(click(w, QStringLiteral("rbSemuaWargaJemaat")));
        QVERIFY(click(w, QStringLiteral("Preview")));
        // The form is cast to FQRWargaJemaat because exportFromPreview is given this grouped form.
        auto *form = qobject_cast<FQRWargaJemaat *>(Windows::byName(QStringLiteral("FQRWargaJemaat")));
        QVERIFY(form && form->isVisible());
        // Exports the preview into a file named by m_exports and reads the PDF back as text lines.
        const QStringList lines = Pdf::exportFromPreview(form, m_exports.file(QStringLiteral("FQRWargaJemaat")));
        const QString all = lines.join(QLatin1Char('\n'));

        // This header repeats for each family. inOrder matches every occurrence against a separate
        // line.
        const QString columns =
            QStringLiteral("NIJ Nama Lengkap Tgl.Lahir Sex Sts.Kel SekPel Pelkat Baptis? Sidi? Gol.Darah No.Telp");
        // Only selected member lines are listed, and inOrder lets other lines stand between them.
        // The two JOHAN heads must show apart, with different family numbers, dates and addresses.
        // The final count of 7 agrees with the "all living" row.
        const QStringList expected = {
            QStringLiteral("Nama Kepala Keluarga : NK-10001 JOHAN SIMANJUNTAK Tgl.Input Daftar : 05/01/2020"),
            QStringLiteral("Alamat : Jl. Mawar 1"),
            columns,
            QStringLiteral("NJ-10001.00001 JOHAN SIMANJUNTAK 17/05/1970 Pria Kepala Keluarga 2 PKB SUDAH SUDAH A 0811111"),
            QStringLiteral("NJ-10001.00004 RUDI SIMANJUNTAK 10/09/2003 Pria Anak 8 GP SUDAH BELUM O"),
            QStringLiteral("Nama Kepala Keluarga : NK-10002 JOHAN SIMANJUNTAK Tgl.Input Daftar : 09/03/2021"),
            QStringLiteral("Alamat : Jl. Melati 2"),
            columns,
            QStringLiteral("NJ-10002.00001 JOHAN SIMANJUNTAK 02/01/1965 Pria Kepala Keluarga 7 PKLU SUDAH SUDAH AB 0813333"),
            QStringLiteral("Nama Kepala Keluarga : NK-10003 SITI NAINGGOLAN Tgl.Input Daftar : 20/11/2019"),
            QStringLiteral("Jumlah Jemaat : 7"),
        };
        QVERIFY(inOrder(lines, expected));
        QVERIFY2(lines.contains(QStringLiteral("Filter : Semua Warga Jemaat")), qPrintable(all));
        QVERIFY2(lines.contains(QStringLiteral("JEMAAT DOLVESSA KASIH")), qPrintable(all));
        // Checked in the joined text, so the page mark may share a line with other text.
        QVERIFY2(all.contains(QStringLiteral("Hal. 1")), qPrintable(all));
    }

    // Neither "Semua Warga Jemaat" nor "Semua Warga Sidi Jemaat": no report, whatever else
    // is ticked.
    void nothingChosenIsRefused_data()
    {
        // Each row must be refused, whether nothing is ticked or only the sector and pelkat boxes
        // are.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("sector and pelkat only") << QStringList{"chkSekPel", "chkPelKat"};
    }

    void nothingChosenIsRefused()
    {
        QFETCH(QStringList, steps);
        QWidget *w = Windows::byName(QStringLiteral("FRepWargaJemaat"));
        QVERIFY(open(w));
        QVERIFY(choose(w, steps));
        // Declares the single error box that Preview must raise; VERIFY_BOXES then checks that it
        // came with that text.
        Boxes boxes;
        boxes.error(kNothingChosen);
        QVERIFY(click(w, QStringLiteral("Preview")));
        VERIFY_BOXES(boxes);
        // Refusal means the grouped report form never becomes visible.
        QVERIFY(!Windows::byName(QStringLiteral("FQRWargaJemaat"))->isVisible());
    }

    // Opening clears the choice of last time; a box opens its list on the first entry.
    void openingClearsTheChoice()
    {
        QWidget *w = Windows::byName(QStringLiteral("FRepWargaJemaat"));
        QVERIFY(open(w));
        // Leaves a non-default choice behind, so the reopen below has something to clear.
        QVERIFY(choose(w, {"rbSemuaWargaSidiJemaat", "chkSekPel", "cmbSekPel=5"}));
        w->close();
        QVERIFY(open(w));
        QComboBox *sectors, *groups;
        QVERIFY(Gui::find(w, QStringLiteral("cmbSekPel"), sectors));
        QVERIFY(Gui::find(w, QStringLiteral("cmbPelKat"), groups));
        // After reopening, both lists are disabled because their ticks were cleared, and the
        // sector list is back on its first entry, "1".
        QVERIFY(!sectors->isEnabled() && !groups->isEnabled());
        QCOMPARE(sectors->currentText(), QStringLiteral("1"));
        // Ticking the box enables its list, which then shows its first entry.
        QVERIFY(click(w, QStringLiteral("chkPelKat")));
        QVERIFY(groups->isEnabled());
        QCOMPARE(groups->currentText(), QStringLiteral("PA"));

        // The status list starts on Hidup and has no Data Baru entry, so new members can't be
        // listed by status.
        QWidget *status = Windows::byName(QStringLiteral("FRepJemaatStsHidup"));
        QVERIFY(open(status));
        QComboBox *statuses;
        QVERIFY(Gui::find(status, QStringLiteral("cmbStsHidup"), statuses));
        QCOMPARE(statuses->currentText(), QStringLiteral("Hidup"));
        QCOMPARE(statuses->findText(QStringLiteral("Data Baru")), -1);
    }

    // Members who may be registered twice, a pair a line: a head entered again in the
    // neighbouring family (same birth date, the name with a trailing blank), and two
    // members with one identity card.
    void possibleDuplicates()
    {
        // Rows used only by this test; unnamed columns take their defaults. The first row repeats
        // the first head's birth date under a name with a trailing blank; the other two share a
        // KTP number.
        TestDb::exec(QStringLiteral(
            "insert into detail_kk(nik,nij,nama_gabung,tgl_lahir,sekpel,sts_hidup,id_card,no_id_card) values "
            "('NK-10002','NJ-10002.00009','JOHAN SIMANJUNTAK ','1970-05-17',7,'Hidup',null,null),"
            "('NK-10002','NJ-10002.00010','ANTON SIMANJUNTAK','1999-01-01',7,'Hidup','KTP','1271'),"
            "('NK-10003','NJ-10003.00010','RUDY NAINGGOLAN','1998-02-02',2,'Hidup','KTP','1271')"));
        QWidget *w = Windows::byName(QStringLiteral("FRepDataGanda"));
        QVERIFY(open(w));
        QVERIFY(click(w, QStringLiteral("Preview")));
        auto *form = qobject_cast<ReportForm *>(Windows::byName(QStringLiteral("FQRDataGanda")));
        QVERIFY(form && form->isVisible());
        const QStringList lines = Pdf::exportFromPreview(form, m_exports.file(QStringLiteral("FQRDataGanda")));
        const QString all = lines.join(QLatin1Char('\n'));
        // Deleted before any check, so a failing QVERIFY2 can't leave these rows for other tests.
        TestDb::exec(QStringLiteral("delete from detail_kk where nij in ('NJ-10002.00009','NJ-10002.00010','NJ-10003.00010')"));
        QVERIFY2(lines.contains(QStringLiteral("KEMUNGKINAN DATA GANDA")), qPrintable(all));
        // The identity card pair is printed before the birth date pair. The two original JOHAN
        // heads have different birth dates, so they form no pair, and the count is 2.
        const QStringList expected = {
            QStringLiteral("NIJ Nama Tgl.Lahir SekPel NIJ Nama Tgl.Lahir SekPel Keterangan"),
            QStringLiteral("NJ-10002.00010 ANTON SIMANJUNTAK 01/01/1999 7 NJ-10003.00010 RUDY NAINGGOLAN 02/02/1998 2 Kartu "
                           "identitas sama"),
            QStringLiteral("NJ-10001.00001 JOHAN SIMANJUNTAK 17/05/1970 2 NJ-10002.00009 JOHAN SIMANJUNTAK 17/05/1970 7 "
                           "Tanggal lahir sama, nama mirip"),
            QStringLiteral("Jumlah Pasangan : 2"),
        };
        QVERIFY(inOrder(lines, expected));
    }
};

// Creates the application, runs the private slots in order, and needs the moc include because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestMemberReports)
#include "test_memberreports.moc"
