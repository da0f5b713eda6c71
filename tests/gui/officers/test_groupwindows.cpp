// The council groups as a user keeps them: a member placed by hand through the picker,
// the refusals, the setup panel and the random division (its failure keeps the old one),
// the filter, and the printout of one group or all.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/Council.h"
#include "core/officers/CouncilGroups.h"
#include "core/shell/Setup.h"
#include "gui/PhotoBox.h"
#include "gui/QueryGrid.h"
#include "gui/officers/FCariNIM.h"
#include "gui/officers/FGroupMajelis.h"
#include "gui/officers/FPrintGroupMajelis.h"
#include "gui/officers/FQRGroupMajelis.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Modal.h"
#include "support/Pdf.h"
#include "support/Pictures.h"
#include "support/TestDb.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace {

using Gui::click;
using Gui::find;
using Gui::gridColumn;
using Gui::textOf;
using Gui::type;

// The council row gets green and the register row red, so a byte comparison shows which source the
// form took its photo from.
const QByteArray kCouncilPhoto = Pictures::jpeg(Qt::green);
const QByteArray kOwnPhoto = Pictures::jpeg(Qt::red);
const QString kNoMember = QStringLiteral("Maaf...Majelis belum dipilih. Pilih majelis dengan tombol \"...\" di samping NIM");
// kNoGroup is the refusal for an empty, zero or non-numeric group alike, as refusals_data expects.
const QString kNoGroup = QStringLiteral("Maaf...Isi \"Group Majelis\" dengan angka 1 atau lebih");
const QString kOnlyDigits = QStringLiteral("Maaf...Hanya bisa masukan angka!");
const QString kCountSet = QStringLiteral("Jumlah Group Majelis sudah disetting sebanyak : ");
// Answering yes to this question draws the groups; answering no goes back to setting the count.
const QString kDrawQuestion =
    QStringLiteral("Pilih \"YES\" untuk Random Group Majelis dan Pilih \"NO\" untuk ubah jumlah group majelis");

FGroupMajelis *window() { return Windows::get<FGroupMajelis>(); }
FCariNIM *picker() { return Windows::get<FCariNIM>(); }
FPrintGroupMajelis *printDialog() { return Windows::get<FPrintGroupMajelis>(); }
FQRGroupMajelis *printout() { return Windows::get<FQRGroupMajelis>(); }
QueryGrid *grid()
{
    QueryGrid *g = nullptr;
    // Returns nullptr when the window has no child named "Grid".
    return find(window(), QStringLiteral("Grid"), g) ? g : nullptr;
}

// Council term MJ-<10000+n>-1 of the member NJ-10000.<10000+n>.
QString nimp(int n) { return QStringLiteral("MJ-%1-1").arg(10000 + n); }

void addCouncilMember(int n, const QString &name, const QString &sex, const QString &office,
                      const QString &status = Council::kActive)
{
    // The register key uses the same number: for n=1 it is "NJ-10000.10001", next to the council
    // key "MJ-10001-1".
    const QString nij = QStringLiteral("NJ-10000.%1").arg(10000 + n);
    // The sector is n % 4 + 1, so MARIA LIE (n=1) gets 2, ANDREAS (n=2) gets 3 and YOHANES LIE
    // (n=11, 11 % 4 = 3) gets 4, as the form and the printout show. Every birth date is
    // 1990-04-02, which against the fixed 2026-12-12 gives age 36.
    DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_dpn,nama_gabung,sts_kel,sts_hidup,sex,pelkat,sekpel,"
                                "tgl_lahir,foto) VALUES ('NK-10000',:j,:n,:n,'Anak','Hidup',:s,'GP',:se,'1990-04-02',:f)"),
                 {{":j", nij}, {":n", name}, {":s", sex}, {":se", QString::number(n % 4 + 1)}, {":f", kOwnPhoto}});
    DM().execute(QStringLiteral("INSERT INTO majelis(nimp,nij,pnt_dkn,sts_aktif,foto) VALUES (:m,:j,:o,:st,:f)"),
                 {{":m", nimp(n)}, {":j", nij}, {":o", office}, {":st", status}, {":f", kCouncilPhoto}});
}

// A division laid down for the filter and the printout.
void storeDivision()
{
    // Group 1 holds MARIA LIE, group 2 ANDREAS and YOHANES LIE, group 3 GITA; the filter and print
    // expectations follow from this layout.
    TestDb::exec(QStringLiteral("INSERT INTO majelis_group(nimp,grup) VALUES ('%1',1),('%2',2),('%3',2),('%4',3)")
                     .arg(nimp(1), nimp(2), nimp(11), nimp(8)));
}

// "a/b/c": how many of `office` each of groups 1..3 holds.
QString perGroup(const QString &office)
{
    // Counts the members of one office in each of groups 1 to 3 and joins them with "/", e.g.
    // "3/2/2" for seven elders; members in any other group are not counted.
    QStringList counts;
    for (int g = 1; g <= 3; ++g)
        counts << TestDb::scalar(QStringLiteral("select count(*) from majelis_group m join majelis j on j.nimp=m.nimp "
                                                "where j.pnt_dkn='%1' and m.grup=%2")
                                     .arg(office)
                                     .arg(g))
                      .toString();
    return counts.join(QLatin1Char('/'));
}

bool pickMember(const QString &name)
{
    // The handler runs when the picker shows during the click on "..." and takes the first
    // matching row, so it is set before that click.
    Modal::whenShown(picker(), [name] {
        picker()->setSearchText(name);
        picker()->grid()->selectRow(0);
        QVERIFY(click(picker(), QStringLiteral("Pilih")));
    });
    return click(window(), QStringLiteral("..."));
}

QGroupBox *setupPanel()
{
    QGroupBox *panel = nullptr;
    return find(window(), QStringLiteral("SetupGroup"), panel) ? panel : nullptr;
}

// "Generate ..." with no count yet opens the setup panel; `count` is set there.
bool setCount(const QString &count)
{
    // Each step runs only if the one before it succeeded; the panel check reports a plain message
    // when "Generate ..." did not open the panel, instead of failing later on the missing
    // "JumlahGroup" input.
    return click(window(), QStringLiteral("Generate Random Group Majelis"))
           && Gui::check(setupPanel() && setupPanel()->isVisible(), QStringLiteral("setup panel not shown"))
           && type(window(), QStringLiteral("JumlahGroup"), count) && click(window(), QStringLiteral("OK"));
}

}

class TestGroupWindows : public QObject
{
    Q_OBJECT

    Pdf::Exports m_exports;   // TARVIK_REPORTS_OUT=folder keeps them there

private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_officers_groupwindows")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        QVERIFY(Setup::saveDefaultPhoto(DM(), Setup::DefaultPhoto::Person, Pictures::jpeg(Qt::blue)));
        TestDb::exec(QStringLiteral("insert into gereja(nama_gereja,alamat) values ('JEMAAT DOLVESSA KASIH','Jl. Merdeka 17')"));
        // Seven elders (n 1 to 7, only MARIA LIE a woman) and four deacons (n 8 to 11, the first
        // three women) are active; n=12 is an ended elder. The eleven active members are what the
        // drawing and its gauge are checked against.
        const QStringList elders = {"MARIA LIE", "ANDREAS", "BUDI", "CHANDRA", "DANIEL", "EKA", "FRANS"};
        for (int i = 0; i < elders.size(); ++i)
            addCouncilMember(i + 1, elders[i], i == 0 ? QStringLiteral("Wanita") : QStringLiteral("Pria"), Council::kElder);
        const QStringList deacons = {"GITA", "HANNA", "IRENE", "YOHANES LIE"};
        for (int i = 0; i < deacons.size(); ++i)
            addCouncilMember(i + 8, deacons[i], i < 3 ? QStringLiteral("Wanita") : QStringLiteral("Pria"), Council::kDeacon);
        addCouncilMember(12, QStringLiteral("ZAKHARIA"), QStringLiteral("Pria"), Council::kElder, Council::kEnded);
    }

    void init()
    {
        // Each test starts with no division, no remembered group count and no injected fault.
        // Without a count, "Generate ..." opens the setup panel first.
        TestDb::clear({"majelis_group"});
        FGroupMajelis::forgetGroupCount();
        DM().setFaultInjection({});
    }
    void cleanup()
    {
        // The fault is cleared after every test as well, so a test that stops midway cannot leave
        // it set for the next one.
        DM().setFaultInjection({});
        Gui::closeAll();
    }

    // Picked through "...", placed, then moved by a double click on its row.
    void placedByHandAndMoved()
    {
        window()->showModal();
        QVERIFY(pickMember(QStringLiteral("MARIA")));
        QCOMPARE(textOf(window(), QStringLiteral("nimp")), nimp(1));
        QCOMPARE(textOf(window(), QStringLiteral("pnt_dkn")), QStringLiteral("Pnt"));
        QCOMPARE(textOf(window(), QStringLiteral("nama_gabung")), QStringLiteral("MARIA LIE"));
        QCOMPARE(textOf(window(), QStringLiteral("sekpel")), QStringLiteral("2"));
        // The sector "2" and age "36" follow from the sector formula and birth date in
        // addCouncilMember.
        QCOMPARE(textOf(window(), QStringLiteral("umur")), QStringLiteral("36"));
        QCOMPARE(textOf(window(), QStringLiteral("sex")), QStringLiteral("Wanita"));
        PhotoBox *photo;
        QVERIFY(find(window(), QStringLiteral("foto"), photo));
        QCOMPARE(photo->bytes(), kCouncilPhoto);

        Boxes boxes;
        boxes.information(QStringLiteral("Data Group Majelis berhasil di-input"));
        QVERIFY(type(window(), QStringLiteral("grup"), QStringLiteral("2")));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        // The saved row holds the typed group and the session user.
        QCOMPARE(TestDb::scalar(QStringLiteral("select concat(nimp,':',grup,':',username) from majelis_group")).toString(),
                 nimp(1) + QStringLiteral(":2:sekretaris"));
        QCOMPARE(textOf(window(), QStringLiteral("nimp")), QString());
        QCOMPARE(gridColumn(grid(), 1), QStringList{nimp(1)});

        // A double click loads the member and group back; saving then changes that row instead of
        // adding one, so the single grup value becomes 3.
        QVERIFY(Gui::doubleClickRow(grid(), 0));
        QCOMPARE(textOf(window(), QStringLiteral("nimp")), nimp(1));
        QCOMPARE(textOf(window(), QStringLiteral("grup")), QStringLiteral("2"));
        boxes.information(QStringLiteral("Data Group Majelis berhasil di-ubah"));
        QVERIFY(type(window(), QStringLiteral("grup"), QStringLiteral("3")));
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(TestDb::scalar(QStringLiteral("select grup from majelis_group")).toInt(), 3);
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("typingBox");   // shown while typing
        QTest::addColumn<QString>("refusal");
        // "no member" types a valid group but picks nobody. "a letter" already shows the
        // digits-only box while typing, and the save is then refused like an empty group.
        QTest::newRow("no member") << false << "2" << "" << kNoMember;
        QTest::newRow("empty group") << true << "" << "" << kNoGroup;
        QTest::newRow("group 0") << true << "0" << "" << kNoGroup;
        QTest::newRow("a letter") << true << "a" << kOnlyDigits << kNoGroup;
    }

    void refusals()
    {
        QFETCH(bool, picked);
        QFETCH(QString, typed);
        QFETCH(QString, typingBox);
        QFETCH(QString, refusal);
        window()->showModal();
        if (picked)
            QVERIFY(pickMember(QStringLiteral("ANDREAS")));
        Boxes boxes;
        if (!typingBox.isEmpty())
            boxes.error(typingBox);
        QVERIFY(type(window(), QStringLiteral("grup"), typed));
        VERIFY_BOXES(boxes);
        boxes.error(refusal);
        QVERIFY(click(window(), QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        // Every refusal leaves the table empty.
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from majelis_group")).toInt(), 0);
    }

    // The count is asked first (refusals keep the panel), then each drawing confirms it:
    // "Ya" replaces the division, "Tidak" asks for the count again.
    void setupAndDrawing()
    {
        // A row in group 9 before the drawing shows whether the drawing replaces the whole
        // division.
        CouncilGroups::assign(DM(), nimp(5), 9);
        window()->showModal();
        // With no count remembered, the setup panel starts hidden and stays open through both
        // refusals until a valid count is given.
        QVERIFY(setupPanel() && !setupPanel()->isVisible());
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Jumlah Group tidak boleh kosong"));
        QVERIFY(setCount(QString()));
        VERIFY_BOXES(boxes);
        QVERIFY(setupPanel()->isVisible());
        boxes.error(QStringLiteral("Maaf...Jumlah Group harus angka 1 atau lebih"));
        QVERIFY(type(window(), QStringLiteral("JumlahGroup"), QStringLiteral("0")));
        QVERIFY(click(window(), QStringLiteral("OK")));
        VERIFY_BOXES(boxes);
        QVERIFY(setupPanel()->isVisible());
        QVERIFY(type(window(), QStringLiteral("JumlahGroup"), QStringLiteral("3")));
        QVERIFY(click(window(), QStringLiteral("OK")));
        QVERIFY(!setupPanel()->isVisible());

        QProgressBar *gauge;
        QVERIFY(find(window(), QStringLiteral("gauge"), gauge));
        int shownMaximum = 0;
        // Records the gauge's maximum while it is showing. The scope guard below disconnects on
        // every exit, including an early return from a failed QVERIFY, since the lambda refers to
        // this function's locals.
        const QMetaObject::Connection watch = connect(gauge, &QProgressBar::valueChanged, this, [&] {
            if (gauge->isVisible())
                shownMaximum = gauge->maximum();
        });
        const auto unwatch = qScopeGuard([watch] { disconnect(watch); });
        // The three boxes are expected in this order: the count in use, the question answered yes,
        // then the end of the drawing.
        boxes.information(kCountSet + QStringLiteral("3"))
            .confirm(kDrawQuestion, true)
            .information(QStringLiteral("Random Group Majelis Selesai"));
        QVERIFY(click(window(), QStringLiteral("Generate Random Group Majelis")));
        VERIFY_BOXES(boxes);
        // Each office is spread over the groups on its own, with the first groups taking the
        // remainder: 7 elders give 3/2/2 and 4 deacons give 2/1/1.
        QCOMPARE(perGroup(Council::kElder), QStringLiteral("3/2/2"));
        QCOMPARE(perGroup(Council::kDeacon), QStringLiteral("2/1/1"));
        // Neither the old group 9 row nor the ended member n=12 is in the new division.
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from majelis_group where grup=9 or nimp='%1'").arg(nimp(12)))
                     .toInt(),
                 0);
        // The gauge went up to the 11 active members, is hidden once done, and the grid lists the
        // same 11 rows.
        QCOMPARE(shownMaximum, 11);
        QVERIFY(!gauge->isVisible());
        QCOMPARE(grid()->rowCount(), 11);

        // Answering no draws nothing and reopens the setup panel with an empty count.
        boxes.information(kCountSet + QStringLiteral("3")).confirm(kDrawQuestion, false);
        QVERIFY(click(window(), QStringLiteral("Generate Random Group Majelis")));
        VERIFY_BOXES(boxes);
        QVERIFY(setupPanel()->isVisible());
        QCOMPARE(textOf(window(), QStringLiteral("JumlahGroup")), QString());
    }

    void failedDrawingKeepsTheOldDivision()
    {
        // The old division is one row, nimp(1) in group 4, compared exactly at the end.
        CouncilGroups::assign(DM(), nimp(1), 4);
        window()->showModal();
        QVERIFY(setCount(QStringLiteral("2")));
        // Every statement starting with this insert fails, so the drawing breaks on its first
        // placement.
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith(QStringLiteral("insert into majelis_group(")); });
        Boxes boxes;
        // error() with no text expects an error box of any wording; its content is checked below
        // through boxes.shown().
        boxes.information(kCountSet + QStringLiteral("2")).confirm(kDrawQuestion, true).error();
        QVERIFY(click(window(), QStringLiteral("Generate Random Group Majelis")));
        // Cleared right after the click, so the checks below read the table without the fault.
        DM().setFaultInjection({});
        VERIFY_BOXES(boxes);
        // The message states the failure, that the old division was kept, and the text of the
        // failing statement.
        QVERIFY2(boxes.shown().last().contains(QStringLiteral("Proses Random Group Majelis gagal!\n"
                                                              "Pembagian Group Majelis yang lama tidak diubah.\n"
                                                              "Kesalahan buatan (uji): insert into majelis_group(")),
                 qPrintable(boxes.shown().last()));
        // The old row is there exactly as before, and the grid still lists it alone.
        QCOMPARE(TestDb::scalar(QStringLiteral("select group_concat(concat(nimp,':',grup)) from majelis_group")).toString(),
                 nimp(1) + QStringLiteral(":4"));
        QCOMPARE(gridColumn(grid(), 1), QStringList{nimp(1)});
    }

    void filter_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("shown");
        // Following storeDivision, group 2 holds nimp(2) and nimp(11), and the lower-case "lie"
        // matches MARIA LIE and YOHANES LIE.
        QTest::newRow("group 2") << "FilterGroup" << "2" << QStringList{nimp(2), nimp(11)};
        QTest::newRow("name") << "FilterNama" << "lie" << QStringList{nimp(1), nimp(11)};
    }

    void filter()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, value);
        QFETCH(QStringList, shown);
        storeDivision();
        window()->showModal();
        // All four stored rows are listed before any filter is applied.
        QCOMPARE(grid()->rowCount(), 4);
        QRadioButton *choice;
        QVERIFY(find(window(), criterion, choice));
        QTest::mouseClick(choice, Qt::LeftButton);
        // The group filter picks from "cmbGroup" and the name filter types into "txtNama"; "Cari"
        // applies whichever criterion is checked.
        if (criterion == QLatin1String("FilterGroup"))
            QVERIFY(Gui::choose(window(), QStringLiteral("cmbGroup"), value));
        else
            QVERIFY(type(window(), QStringLiteral("txtNama"), value));
        QVERIFY(click(window(), QStringLiteral("Cari")));
        QCOMPARE(gridColumn(grid(), 1), shown);
    }

    void print_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QStringList>("groups");
        // Per group prints a single heading, for group 2; all groups prints headings 1 to 3 in
        // order.
        QTest::newRow("Per Group") << "PerGroup" << "Cetak Berdasarkan : Group 2" << QStringList{"Group : 2"};
        QTest::newRow("Semua Group") << "SemuaGroup" << "Cetak Berdasarkan : Semua Group"
                                     << QStringList{"Group : 1", "Group : 2", "Group : 3"};
    }

    void print()
    {
        QFETCH(QString, scope);
        QFETCH(QString, subtitle);
        QFETCH(QStringList, groups);
        storeDivision();
        window()->showModal();
        QVERIFY(click(window(), QStringLiteral("Print")));
        QVERIFY(printDialog()->isVisible());
        QRadioButton *choice;
        QVERIFY(find(printDialog(), scope, choice));
        QTest::mouseClick(choice, Qt::LeftButton);
        if (scope == QLatin1String("PerGroup"))
            QVERIFY(Gui::choose(printDialog(), QStringLiteral("cmbGroup"), QStringLiteral("2")));
        QVERIFY(click(printDialog(), QStringLiteral("Preview")));
        QVERIFY(printout()->isVisible());
        // The preview is exported to PDF through m_exports and read back as text lines, which the
        // checks below search whole.
        const QStringList lines = Pdf::exportFromPreview(printout(), m_exports.file(QStringLiteral("FQRGroupMajelis")));
        printout()->close();
        const QString all = lines.join(QLatin1Char('\n'));

        QVERIFY2(lines.contains(QStringLiteral("PEMBAGIAN KELOMPOK PELAYANAN MAJELIS")), qPrintable(all));
        QVERIFY2(lines.contains(subtitle), qPrintable(all));
        QStringList printedGroups;
        for (const QString &line : lines)
            if (line.startsWith(QStringLiteral("Group : ")))
                printedGroups << line;
        QCOMPARE(printedGroups, groups);
        QVERIFY2(lines.contains(QStringLiteral("NIMP Pnt/Dkn. Nama Majelis Sex Sektor Pelayanan")), qPrintable(all));
        // Rows print as number, office, name, sex and sector. ANDREAS and YOHANES LIE are in group
        // 2 and print in both scopes; MARIA LIE is in group 1 and prints only when all groups are
        // printed.
        QVERIFY2(lines.contains(nimp(2) + QStringLiteral(" Pnt ANDREAS Pria 3")), qPrintable(all));
        QVERIFY2(lines.contains(nimp(11) + QStringLiteral(" Dkn YOHANES LIE Pria 4")), qPrintable(all));
        QCOMPARE(lines.contains(nimp(1) + QStringLiteral(" Pnt MARIA LIE Wanita 2")), groups.size() == 3);
    }

    void printNeedsAChoice()
    {
        storeDivision();
        // The dialog is opened directly with neither scope chosen, so "Preview" is refused and no
        // printout appears.
        printDialog()->showModal();
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Pilih \"Semua Group\" atau \"Per Group\" dahulu"));
        QVERIFY(click(printDialog(), QStringLiteral("Preview")));
        VERIFY_BOXES(boxes);
        QVERIFY(!printout()->isVisible());
    }
};

QTEST_MAIN(TestGroupWindows)
#include "test_groupwindows.moc"
