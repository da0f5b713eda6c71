// The register printouts as a user gets them: opened in the preview, exported to PDF
// through its button, and read back with pdftotext.
#include "core/Clock.h"
#include "core/Config.h"
#include "core/DataModule.h"
#include "gui/FileDialog.h"
#include "gui/registry/FQRJemaatBlankoKosong.h"
#include "gui/registry/FQRKK.h"
#include "gui/registry/FRepKK.h"
#include "gui/registry/RegisterPrintouts.h"
#include "gui/reports/ReportPreview.h"
#include "support/Boxes.h"
#include "support/Pdf.h"
#include "support/RegistryFixture.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QSqlQuery>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These are the texts the forms print for the church name and address when the gereja table has no
// row.
const QString kNoName = QStringLiteral("Nama Gereja belum dimasukkan");
const QString kNoAddress = QStringLiteral("Alamat Gereja belum dimasukkan");

using Pdf::lineWith;
using Pdf::pdfLines;
using Pdf::pdfPages;

using Fixture::addFamily;
using Fixture::find;
using Fixture::click;
using Fixture::jpeg;

// Inserts a family member with fixed values that the tests read back: born 1970-03-04, sector 2,
// baptised at GEREJA LAMA on 1971-01-10. The name goes into both nama_dpn and nama_gabung, and
// nama_blkg is left empty.
void addMember(const QString &nik, const QString &nij, const QString &name, const QString &role,
               const QString &status, const QString &sex = QStringLiteral("Pria"))
{
    DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_dpn,nama_blkg,nama_gabung,tgl_lahir,sex,sts_kel,"
                                "sts_hidup,sekpel,pelkat,alamat,baptis,tmpt_baptis,tgl_baptis,sidi,nikah,gol_darah,"
                                "id_card,suku_bangsa,pekerjaan) "
                                "VALUES (:k,:j,:d,'',:g,'1970-03-04',:s,:r,:h,2,'PKB','JL. MAWAR 1','SUDAH',"
                                "'GEREJA LAMA','1971-01-10','SUDAH','BELUM','O','KTP','WNI','GURU')"),
                 {{":k", nik}, {":j", nij}, {":d", name}, {":g", name}, {":s", sex}, {":r", role}, {":h", status}});
}

// A click on the check box's square, where a user clicks.
void tick(QCheckBox *box)
{
    // The click lands 6 px from the left edge, halfway down the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void setChurch(bool present)
{
    // Leaves the gereja table empty, or holding exactly one row when present is true.
    TestDb::clear({QStringLiteral("gereja")});
    if (present)
        TestDb::exec(QStringLiteral("INSERT INTO gereja(nama_gereja,alamat) VALUES "
                                    "('JEMAAT DOLVESSA KASIH','Jl. Merdeka No. 17, Lotawe')"));
}

// The rows as the register windows read them: the family's members (detail window), one
// member (member entry window).
Query &rows(const QString &where, const QString &value)
{
    // The one static query is reused by every call and returned by reference. Each call clears and
    // reopens it, so a result must be used before the next call replaces it.
    static Query query(DM());
    query.clear();
    query.add("select * from detail_kk").add(where).add("order by nij");   // as the detail window lists them
    query.bind("ni", value);
    query.open();
    return query;
}
const Query &membersOf(const QString &nik) { return rows("where nik=:ni", nik); }
const Query &member(const QString &nij) { return rows("where nij=:ni", nij); }

// A family as the register window shows it (title IBU, address JL. MAWAR 1, ...).
Register::Family family(const QString &nik, const QString &title, const QString &name, const QString &address,
                        const QDate &registered, const QString &sector, const QByteArray &photo = {})
{
    // The struct takes the name before the title, in a different order from the parameters.
    return {nik, name, title, address, registered, sector, photo};
}

}

class TestForms : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp;
    // TARVIK_REPORTS_OUT=folder keeps the exported PDFs there, to look at them
    QDir m_dir{qEnvironmentVariableIsEmpty("TARVIK_REPORTS_OUT") ? m_temp.path() : qEnvironmentVariable("TARVIK_REPORTS_OUT")};
    // Counts exports so that every file gets its own name.
    int m_exports = 0;

    // Presses "Export PDF" in the open preview and answers the file dialog; the PDF's lines.
    QStringList exportFromPreview(ReportForm *form, QString *path = nullptr)
    {
        // For example, the third export from a form named FQRKK goes to "FQRKK-3".
        const QString file = m_dir.filePath(QStringLiteral("%1-%2").arg(form->objectName()).arg(++m_exports));   // ".pdf" is added
        return Pdf::exportFromPreview(form, file, path);
    }

    // The open preview's PDF; the preview is closed after.
    QStringList exported(ReportForm *form)
    {
        // A hidden form gives a one-line marker instead of a PDF, so the checks that follow fail
        // and show that marker.
        if (!form->isVisible())
            return {"preview not shown"};
        const QStringList lines = exportFromPreview(form);
        form->close();
        return lines;
    }

    QStringList printFamily()
    {
        // Prints family NK-10001 with a 60 px dark green photo and its three members.
        RegisterPrintouts::printFamily(family("NK-10001", "BPK", "YOHANES TAMBUNAN", "JL. MAWAR 1", QDate(2020, 5, 17),
                                              "2", jpeg(Qt::darkGreen, 60)),
                                       membersOf("NK-10001"));
        return exported(reportForm<FQRJemaat>());
    }

private slots:
    void initTestCase()
    {
        // The database starts fresh. The fixed clock sets the print time the forms show,
        // "17/08/2024" and "10:45:30".
        QVERIFY(TestDb::useFresh(QStringLiteral("t_reports_forms")));
        Clock::setFixed(QDateTime(QDate(2024, 8, 17), QTime(10, 45, 30)));
        // The third argument is the sector, as the filter tests below expect: sector 2 holds
        // YOHANES TAMBUNAN, BERNADETH and CORNELIS, sector 5 holds ANDREAS, and sector 1 holds
        // DAVID.
        addFamily("NK-10001", "YOHANES TAMBUNAN", 2);
        // Family NK-10001 gets three members with different statuses, which the family sheet
        // prints.
        addMember("NK-10001", "NJ-10001.10000", "YOHANES TAMBUNAN", "Kepala Keluarga", "Hidup");
        addMember("NK-10001", "NJ-10001.10001", "MARTHA SIMANJUNTAK", "Istri", "Meninggal", "Wanita");
        addMember("NK-10001", "NJ-10001.10002", "PAULUS TAMBUNAN", "Anak", "Attestasi");
        addFamily("NK-10002", "ANDREAS", 5);
        addFamily("NK-10003", "BERNADETH", 2);
        addFamily("NK-10004", "CORNELIS", 2);
        addFamily("NK-10005", "DAVID", 1);
    }

    // Each test starts with the church row present, so a test that removes it need not put it
    // back.
    void init() { setChurch(true); }

    void churchLines_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("church");
        // Four forms, each with and without a church row, make eight cases.
        for (const char *form : {"FQRJemaat", "FQRJemaatPerseorangan", "FQRJemaatBlankoKosong", "FQRKK"}) {
            QTest::addRow("%s with gereja", form) << form << true;
            QTest::addRow("%s without gereja", form) << form << false;
        }
    }
    // Every form reads the church just before it prints, and still prints without one.
    void churchLines()
    {
        QFETCH(QString, form);
        QFETCH(bool, church);
        Boxes boxes;
        setChurch(church);
        QStringList lines;
        if (form == "FQRJemaat") {
            lines = printFamily();
        } else if (form == "FQRJemaatPerseorangan") {
            RegisterPrintouts::printMember({"NK-10001", "YOHANES TAMBUNAN", "REG-10000-17082024", "17/08/2024", {}},
                                           member("NJ-10001.10000"));
            lines = exported(reportForm<FQRJemaatPerseorangan>());
        } else if (form == "FQRJemaatBlankoKosong") {
            RegisterPrintouts::printBlankForm();
            lines = exported(reportForm<FQRJemaatBlankoKosong>());
        } else {
            // FQRKK is previewed straight from a query over all families, ordered by sector and
            // then name.
            Query families(DM());
            families.add("select * from header_kk order by sekpel,nama_kk");
            families.open();
            reportForm<FQRKK>()->preview(families);
            lines = exported(reportForm<FQRKK>());
        }
        const QString all = lines.join('\n');
        // The denomination line prints whether or not a church row exists.
        QVERIFY2(all.contains(ReportForm::denominationLine()), qPrintable(all));
        QCOMPARE(all.contains("JEMAAT DOLVESSA KASIH"), church);
        QCOMPARE(all.contains("Jl. Merdeka No. 17, Lotawe"), church);
        QCOMPARE(all.contains(kNoName), !church);
        QCOMPARE(all.contains(kNoAddress), !church);
        // The date and time come from the fixed clock set in initTestCase.
        QVERIFY2(lineWith(lines, "Tanggal :").contains("Tanggal : 17/08/2024 Jam : 10:45:30"), qPrintable(all));
        QVERIFY(all.contains("Hal. 1"));
    }

    // The church is read again at the moment of printing, not only when the preview opened.
    void churchReadAgainBeforePrinting()
    {
        Boxes boxes;
        setChurch(false);
        auto *form = reportForm<FQRJemaatBlankoKosong>();
        // The preview is laid out while the table is empty, so it shows the placeholder name.
        form->preview();
        QVERIFY(form->document().allTexts().contains(kNoName));
        setChurch(true);

        const QString file = m_dir.filePath("printed.pdf");
        // The handler sends the print to a PDF file in place of a real printer.
        ReportPrinter::setHandler([&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
        const bool pressed = click(form, "btnPrint");
        // The handler is cleared before the click is checked, so a failing check cannot leave it
        // set for later tests.
        ReportPrinter::setHandler({});
        QVERIFY(pressed);
        form->close();
        const QString all = pdfLines(file).join('\n');
        // The printed PDF holds the church that was inserted after the preview opened.
        QVERIFY2(all.contains("JEMAAT DOLVESSA KASIH"), qPrintable(all));
        QVERIFY(all.contains("Form Pendaftaran Warga Jemaat"));
    }

    // "Print" and "Export PDF" print the rows that were previewed, whatever the query that
    // gave them returns afterwards.
    void printsWhatWasPreviewed()
    {
        Boxes boxes;
        Query families(DM());
        // Sector 2 holds BERNADETH, CORNELIS and YOHANES TAMBUNAN.
        families.add("select * from header_kk where sekpel=:se order by nama_kk");
        families.bind("se", 2);
        families.open();
        auto *form = reportForm<FQRKK>();
        form->preview(families);
        // The same query is reopened for sector 5 and a previewed family is renamed; neither
        // change may reach the export.
        families.bind("se", 5);
        families.open();
        QCOMPARE(families.str("nama_kk"), QString("ANDREAS"));
        DM().execute("UPDATE header_kk SET nama_kk='GANTI' WHERE nik='NK-10003'");
        const QStringList lines = exported(form);
        // The old name is restored before the checks, so a failing check still leaves the data as
        // later tests expect.
        DM().execute("UPDATE header_kk SET nama_kk='BERNADETH' WHERE nik='NK-10003'");
        const QString all = lines.join('\n');
        for (const char *name : {"BERNADETH", "CORNELIS", "YOHANES TAMBUNAN"})
            QVERIFY2(all.contains(name), name);
        QVERIFY(!all.contains("ANDREAS"));
        QVERIFY(!all.contains("GANTI"));
    }

    // The preview opens at the zoom its list shows, the page as wide as the room for it,
    // and follows the window when it grows; "Satu Halaman" shows all of the page.
    void previewOpensAtPageWidth()
    {
        Boxes boxes;
        auto *form = reportForm<FQRJemaatBlankoKosong>();
        // The window size is set before the preview opens, and it is grown to 900 x 560 later to
        // see the page follow.
        form->resize(700, 500);
        form->preview();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QComboBox *zoom;
        QScrollArea *scroll;
        QWidget *page;
        QVERIFY(find(form, "cmbZoom", zoom));
        QVERIFY(find(form, "pageScroll", scroll));
        QVERIFY(find(form, "pageView", page));
        QCOMPARE(zoom->currentText(), QStringLiteral("Lebar Halaman"));
        // The page fills the width when it is no wider than the viewport and at most 12 px
        // narrower.
        auto fillsTheWidth = [&] {
            const int room = scroll->viewport()->width();
            return page->width() <= room && page->width() >= room - 12;
        };
        // QTRY waits until the event loop has handled the resize.
        QTRY_VERIFY2(fillsTheWidth(), qPrintable(QStringLiteral("page %1 px in %2 px")
                                                     .arg(page->width()).arg(scroll->viewport()->width())));
        const int narrow = page->width();
        form->resize(900, 560);
        QTRY_VERIFY(fillsTheWidth());
        QVERIFY(page->width() > narrow);
        zoom->setCurrentText(QStringLiteral("Satu Halaman"));
        // Showing one whole page means the page fits both ways and fills at least one of them to
        // within 12 px.
        QTRY_VERIFY(page->height() <= scroll->viewport()->height() && page->width() <= scroll->viewport()->width());
        QVERIFY(page->height() >= scroll->viewport()->height() - 12 || page->width() >= scroll->viewport()->width() - 12);
        zoom->setCurrentText(QStringLiteral("Lebar Halaman"));
        form->close();
    }

    void familyHeadDialog()
    {
        Boxes boxes;
        auto *dialog = reportForm<FRepKK>();
        dialog->showModal();
        QCheckBox *sector;
        QComboBox *sectors;
        QVERIFY(find(dialog, "chkSektor", sector));
        QVERIFY(find(dialog, "cmbSektor", sectors));
        QCOMPARE(dialog->windowTitle(), QString("Laporan Kepala Keluarga"));
        // The sector filter starts unticked with its list disabled, and the list holds 10 entries.
        QVERIFY(!sector->isChecked());
        QVERIFY(!sectors->isEnabled());
        QCOMPARE(sectors->count(), 10);
        // Index 4 is chosen while the list is disabled; ticking the box then shows "1".
        sectors->setCurrentIndex(4);
        tick(sector);
        QVERIFY(sectors->isEnabled());
        QCOMPARE(sectors->currentText(), QString("1"));
        tick(sector);
        QVERIFY(!sectors->isEnabled());
        QVERIFY(click(dialog, "btnClose"));
        QVERIFY(!dialog->isVisible());
    }

    void familyHeadList_data()
    {
        QTest::addColumn<QString>("sector");   // empty: all sectors
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("heads");   // in print order
        QTest::newRow("one sector") << "2" << "Filter : Sektor Pelayanan 2"
                                    << QStringList{"BERNADETH", "CORNELIS", "YOHANES TAMBUNAN"};
        QTest::newRow("all sectors") << "" << "Filter : Semua Sektor Pelayanan"
                                     << QStringList{"DAVID", "BERNADETH", "CORNELIS", "YOHANES TAMBUNAN", "ANDREAS"};
        QTest::newRow("a sector without families") << "9" << "Filter : Sektor Pelayanan 9" << QStringList();
    }
    // The total counts the families printed, so under a sector filter it is that sector's.
    void familyHeadList()
    {
        QFETCH(QString, sector);
        QFETCH(QString, filter);
        QFETCH(QStringList, heads);
        Boxes boxes;
        auto *dialog = reportForm<FRepKK>();
        dialog->showModal();
        if (!sector.isEmpty()) {
            QCheckBox *bySector;
            QComboBox *sectors;
            QVERIFY(find(dialog, "chkSektor", bySector));
            QVERIFY(find(dialog, "cmbSektor", sectors));
            tick(bySector);
            // The sector is chosen after ticking, since ticking sets the list back to "1".
            sectors->setCurrentText(sector);
        }
        QVERIFY(click(dialog, "btnPreview"));
        const QStringList lines = exported(reportForm<FQRKK>());
        dialog->close();

        const QString all = lines.join('\n');
        QVERIFY2(all.contains("LAPORAN KEPALA KELUARGA"), qPrintable(all));
        QVERIFY(lines.contains(filter));
        QVERIFY(lines.contains("NIK Nama Kepala Keluarga Alamat SekPel"));
        QStringList listed;
        for (const QString &line : lines)
            if (line.startsWith("NK-"))
                listed << line.section(' ', 1, -1).section(" JL.", 0, 0);
        QCOMPARE(listed, heads);
        // For example, "Jumlah Kepala Keluarga : 3" for sector 2, and 0 for sector 9.
        QVERIFY2(lines.contains(QStringLiteral("Jumlah Kepala Keluarga : %1").arg(heads.size())), qPrintable(all));
    }

    // A long list runs over pages: the heads repeat, every page is numbered, the total is last.
    void familyHeadListOverPages()
    {
        Boxes boxes;
        // Adds 130 families in sector 7, with NIKs NK-20000 to NK-20129, named KELUARGA 000 to
        // KELUARGA 129.
        for (int i = 0; i < 130; ++i)
            addFamily(QStringLiteral("NK-2%1").arg(i, 4, 10, QLatin1Char('0')),
                      QStringLiteral("KELUARGA %1").arg(i, 3, 10, QLatin1Char('0')), 7);
        // One address becomes eight repetitions of "JALAN YANG SANGAT PANJANG", far too long for
        // its column.
        DM().execute("UPDATE header_kk SET alamat=:a WHERE nik='NK-20005'",
                     {{":a", QString("JALAN YANG SANGAT PANJANG ").repeated(8).trimmed()}});
        auto *dialog = reportForm<FRepKK>();
        dialog->showModal();
        QCheckBox *bySector;
        QComboBox *sectors;
        QVERIFY(find(dialog, "chkSektor", bySector));
        QVERIFY(find(dialog, "cmbSektor", sectors));
        tick(bySector);
        sectors->setCurrentText("7");
        QVERIFY(click(dialog, "btnPreview"));
        auto *form = reportForm<FQRKK>();
        const ReportDocument &doc = form->document();
        // At least three pages, so moving to the first, middle and last pages can all be checked.
        QVERIFY(doc.pageCount() >= 3);

        // navigation of the preview
        auto *preview = form->previewWidget();
        QLabel *pages;
        QPushButton *next;
        QSpinBox *page;
        QComboBox *zoom;
        QVERIFY(find(form, "lblPages", pages));
        QVERIFY(find(form, "btnNext", next));
        QVERIFY(find(form, "spnPage", page));
        QVERIFY(find(form, "cmbZoom", zoom));
        QCOMPARE(pages->text(), QStringLiteral("dari %1").arg(doc.pageCount()));
        QVERIFY(click(form, "btnLast"));
        // currentPage counts from 0, so the last of N pages is N - 1.
        QCOMPARE(preview->currentPage(), doc.pageCount() - 1);
        QVERIFY(!next->isEnabled());
        QVERIFY(click(form, "btnPrev"));
        // The spin box counts from 1: one step back from page N shows N - 1.
        QCOMPARE(page->value(), doc.pageCount() - 1);
        zoom->setCurrentText("200%");
        // "200%" means a zoom factor of 2.
        QCOMPARE(preview->zoom(), 2.0);
        zoom->setCurrentText("Lebar Halaman");
        // Screenshots are saved only when the output folder is set.
        if (!qEnvironmentVariableIsEmpty("TARVIK_REPORTS_OUT")) {
            form->grab().save(m_dir.filePath("preview.png"));
            dialog->grab().save(m_dir.filePath("FRepKK.png"));
        }

        QString path;
        const QStringList lines = exportFromPreview(form, &path);
        form->close();
        dialog->close();
        // The PDF has as many pages as the laid-out document.
        QCOMPARE(pdfPages(path), doc.pageCount());
        const QString all = lines.join('\n');
        // The report head and the column head repeat on every page.
        QCOMPARE(int(all.count("NIK Nama Kepala Keluarga Alamat SekPel")), doc.pageCount());
        QCOMPARE(int(all.count("LAPORAN KEPALA KELUARGA")), doc.pageCount());
        for (int page = 1; page <= doc.pageCount(); ++page)
            QVERIFY2(all.contains(QStringLiteral("Hal. %1").arg(page)), qPrintable(QString::number(page)));
        QVERIFY(lines.contains("Jumlah Kepala Keluarga : 130"));
        // the long address wrapped instead of vanishing
        QCOMPARE(int(all.count("SANGAT")), 8);
        QCOMPARE(int(all.count("PANJANG")), 8);
        // The 130 families are removed so they do not reach later tests.
        TestDb::exec("DELETE FROM header_kk WHERE sekpel=7");
    }

    // Members print in the list's order, deceased and transferred ones with their status.
    void familySheet()
    {
        Boxes boxes;
        const QStringList lines = printFamily();
        const QString all = lines.join('\n');
        QVERIFY2(all.contains("Kartu Keluarga Jemaat"), qPrintable(all));
        QVERIFY(lines.contains("NIK : NK-10001"));
        // The title is printed before the head's name.
        QVERIFY2(lineWith(lines, "Nama Kepala Keluarga :").endsWith(": BPK YOHANES TAMBUNAN"), qPrintable(all));
        QVERIFY(lines.contains("Alamat : JL. MAWAR 1"));
        QVERIFY(lines.contains("Tgl.Input Daftar : 17/05/2020"));
        QVERIFY(lines.contains("SekPel : 2"));
        QVERIFY(lines.contains("NIJ Nama Tgl. Lahir Sex Sts.Keluarga"));
        const QStringList members{lineWith(lines, "NJ-10001.10000"), lineWith(lines, "NJ-10001.10001"),
                                  lineWith(lines, "NJ-10001.10002")};
        // Each member line holds the NIJ, name, birth date, sex, family role and status; deceased
        // and transferred members stay listed.
        QCOMPARE(members[0], QString("NJ-10001.10000 YOHANES TAMBUNAN 04/03/1970 Pria Kepala Keluarga Hidup"));
        QCOMPARE(members[1], QString("NJ-10001.10001 MARTHA SIMANJUNTAK 04/03/1970 Wanita Istri Meninggal"));
        QCOMPARE(members[2], QString("NJ-10001.10002 PAULUS TAMBUNAN 04/03/1970 Pria Anak Attestasi"));
        // The order follows the NIJ, as the rows query sorts them.
        QVERIFY(lines.indexOf(members[0]) < lines.indexOf(members[1]));
    }

    void familySheetWithoutMembers()
    {
        Boxes boxes;
        // NK-10002 has no members in detail_kk.
        RegisterPrintouts::printFamily(family("NK-10002", "IBU", "ANDREAS", "JL. MELATI", QDate(2021, 1, 1), "5"),
                                       membersOf("NK-10002"));
        const QStringList lines = exported(reportForm<FQRJemaat>());
        QVERIFY(lines.contains("NIK : NK-10002"));
        // The member column head prints even with no member under it.
        QVERIFY(lines.contains("NIJ Nama Tgl. Lahir Sex Sts.Keluarga"));
        QVERIFY(lineWith(lines, "NJ-").isEmpty());
    }

    void memberSheet_data()
    {
        QTest::addColumn<QString>("nij");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved member") << "NJ-10001.10001" << true;
        // "[Auto]" matches no NIJ, so the sheet prints without any member's values.
        QTest::newRow("member not yet saved") << "[Auto]" << false;
    }
    void memberSheet()
    {
        QFETCH(QString, nij);
        QFETCH(bool, saved);
        Boxes boxes;
        RegisterPrintouts::printMember({"NK-10001", "YOHANES TAMBUNAN", "REG-10001-17082024", "17/08/2024", jpeg(Qt::red, 60)},
                                       member(nij));
        auto *form = reportForm<FQRJemaatPerseorangan>();
        // A member sheet is one landscape page.
        QCOMPARE(form->document().pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(form->document().pageCount(), 1);
        const QStringList lines = exported(form);
        const QString all = lines.join('\n');
        QVERIFY2(all.contains("Kartu Jemaat"), qPrintable(all));
        QVERIFY(all.contains("[Pemutahiran Data]"));
        QVERIFY2(lineWith(lines, "NIK :").contains("NIK : NK-10001 No.Registrasi : REG-10001-17082024"), qPrintable(all));
        QVERIFY(lineWith(lines, "Nama Kepala Keluarga :").contains("Nama Kepala Keluarga : YOHANES TAMBUNAN Tgl.Registrasi : 17/08/2024"));
        for (const char *caption : {"NIJ :", "Nama Depan :", "Nama Tengah :", "Nama Belakang :", "Tempat Lahir :",
                                    "Tgl.Lahir :", "PELKAT :", "Pekerjaan :", "Gol.Darah :", "Nomor :", "Alamat :",
                                    "No.HP :", "Suku :", "Baptis? :", "Sidi? :", "Nikah? :", "Tempat :", "Tanggal :",
                                    "Suku Bangsa :", "Pend.Akhir :", "Gelar :", "Jurusan :", "Email :", "Bhs.Asing :",
                                    "Keahlian :", "(Pria/Wanita)", "(1...10)", "(KTP/SIM/Passport)", "Status Keluarga :"})
            QVERIFY2(all.contains(caption), caption);
        QVERIFY(all.contains("**(Kepala Keluarga/Suami/Istri/Anak/Cucu/Kakak/Adik/Orang Tua/Keponakan/Lainnya"));
        // The member's own values appear only for a saved member.
        QCOMPARE(all.contains("NJ-10001.10001"), saved);
        QCOMPARE(all.contains("MARTHA SIMANJUNTAK"), saved);
        // MARTHA's status, Meninggal, is not printed on the sheet.
        QCOMPARE(all.contains("Meninggal"), false);   // the status is not on the sheet
        if (saved) {
            QVERIFY2(lineWith(lines, "Jenis Kelamin :").contains("Jenis Kelamin : Wanita (Pria/Wanita)"), qPrintable(all));
            QVERIFY(lineWith(lines, "Status Keluarga :").contains("Status Keluarga : Istri **"));
            QVERIFY(lineWith(lines, "Baptis? :").contains("Baptis? : SUDAH"));
            // The baptism place and date come from addMember.
            QVERIFY(all.contains("GEREJA LAMA"));
            QVERIFY(all.contains("10/01/1971"));
        }
    }

    // Long values wrap on the member's sheet and take their lines down whole: captions,
    // values and hints stay side by side, and the sheet stays one page with its footnote.
    void memberSheetWithLongValues()
    {
        Boxes boxes;
        const QString address = QStringLiteral("JL. PANGERAN DIPONEGORO NO. 145 RT 004 RW 011 KELURAHAN "
                                               "SUKAMAJU BARU KECAMATAN TAPOS KOTA DEPOK JAWA BARAT 16455");
        const QString birthplace = QStringLiteral("RUMAH SAKIT UMUM DAERAH PEMATANGSIANTAR SUMATERA UTARA");
        // This member's address and birth and baptism place are too long for their boxes.
        addMember("NK-10001", "NJ-10001.10009", "LONG", "Anak", "Hidup", "Wanita");
        DM().execute("UPDATE detail_kk SET alamat=:a, tmpt_lahir=:t, tmpt_baptis=:t WHERE nij='NJ-10001.10009'",
                     {{":a", address}, {":t", birthplace}});
        RegisterPrintouts::printMember({"NK-10001", "YOHANES TAMBUNAN", "REG-10009-17082024", "17/08/2024", {}},
                                       member("NJ-10001.10009"));
        auto *form = reportForm<FQRJemaatPerseorangan>();
        QCOMPARE(form->document().pageCount(), 1);
        // All texts are split into words, since wrapping spreads a value over several items; each
        // word of both values must be present.
        const QStringList words = form->document().allTexts().join(' ').split(' ');
        for (const QString &word : (address + ' ' + birthplace).split(' '))
            QVERIFY2(words.contains(word), qPrintable(word));   // nothing cut
        const QStringList lines = exported(form);
        // The member is removed right after the export and before the checks, so a failing check
        // does not leave it behind for later tests.
        TestDb::exec("DELETE FROM detail_kk WHERE nij='NJ-10001.10009'");
        const QString all = lines.join('\n');
        QVERIFY2(lineWith(lines, "Jenis Kelamin :").contains("Jenis Kelamin : Wanita (Pria/Wanita)"), qPrintable(all));
        // Sector 2 comes from addMember.
        QVERIFY2(lineWith(lines, "Sektor :").contains("Sektor : 2 (1...10)"), qPrintable(all));
        QVERIFY(lineWith(lines, "Status Keluarga :").contains("Status Keluarga : Anak **"));
        QVERIFY(all.contains("**(Kepala Keluarga/Suami/Istri/Anak/Cucu/Kakak/Adik/Orang Tua/Keponakan/Lainnya"));
    }

    void blankForm()
    {
        Boxes boxes;
        RegisterPrintouts::printBlankForm();
        auto *form = reportForm<FQRJemaatBlankoKosong>();
        QCOMPARE(form->document().pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(form->document().pageCount(), 1);
        const QStringList lines = exported(form);
        const QString all = lines.join('\n');
        QVERIFY2(all.contains("Form Pendaftaran Warga Jemaat"), qPrintable(all));
        // The blank form prints "[Auto]" in place of the NIK, the registration number and the
        // registration date.
        QVERIFY(lineWith(lines, "NIK :").contains("NIK : [Auto] No.Registrasi : [Auto]"));
        QVERIFY(lineWith(lines, "Nama Kepala Keluarga :").contains("Tgl.Registrasi : [Auto]"));
        for (const char *text : {"NIJ : (Auto)", "Baptis? (SUDAH/BELUM) :", "Sidi? (SUDAH/BELUM) :",
                                 "Nikah? (SUDAH/BELUM) :", "(Pria/Wanita)", "(1...10)", "(KTP/SIM/Passport)",
                                 "Suku Bangsa : (WNI/WNA)", "[Jika Attestasi Masuk]", "Alamat Lama :",
                                 "Pindahan Dari Gereja/Jemaat :", "Keahlian :",
                                 "**(Kepala Keluarga/Suami/Istri/Anak/Cucu/Kakak/Adik/Orang Tua/Keponakan/Lainnya"})
            QVERIFY2(all.contains(text), text);
    }

    // Deployment values: the denomination line, the foot text and the logo come from
    // koneksi.ini when it names them.
    void deploymentValues()
    {
        Boxes boxes;
        // The logo and the ini file are written to the output folder.
        const QString logo = m_dir.filePath("logo.png");
        QImage img(50, 50, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        QVERIFY(img.save(logo));
        const QString ini = m_dir.filePath("koneksi.ini");
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The [report] section names the denomination line, the foot text and the logo file.
        file.write(QStringLiteral("[report]\ndenomination=GEREJA PROTESTAN DI TANAH TINGGI\nfooter=Sekretariat Jemaat\nlogo=%1\n")
                       .arg(logo).toUtf8());
        file.close();
        Config::setCurrent(Config::load(ini));
        // The magenta pixel shows that the logo was read from the file.
        QCOMPARE(ReportForm::logo().pixelColor(10, 10), QColor(Qt::magenta));
        // The form is built while the file's settings are current. They are reset before prepare,
        // yet the form's texts still carry them.
        FQRKK form;
        Config::setCurrent(Config());
        Query families(DM());
        families.add("select * from header_kk");
        families.open();
        form.prepare(families);
        const QStringList texts = form.document().texts(0);
        QVERIFY(texts.contains("GEREJA PROTESTAN DI TANAH TINGGI"));
        QVERIFY(texts.contains("Sekretariat Jemaat"));
        QVERIFY(!ReportForm::logo().isNull());   // without a setting: the built-in logo
    }
};

QTEST_MAIN(TestForms)
#include "test_forms.moc"
