// The member picker: living members only, found anywhere in the name, ordered by name;
// each caller's own mode; the family-search mode.
#include "core/DataModule.h"
#include "gui/QueryGrid.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/registry/FCariWargaJemaat.h"
#include "gui/registry/FWargaJemaat.h"
#include "support/Boxes.h"
#include "support/Modal.h"
#include "support/RegistryFixture.h"

#include <QLabel>

using namespace Fixture;

namespace {

FCariNIJ *picker() { return Windows::get<FCariNIJ>(); }
// Found once, when the windows are made (initTestCase).
QueryGrid *g_pickerGrid = nullptr;
QueryGrid *pickerGrid() { return g_pickerGrid; }

QStringList names()
{
    QStringList values;
    for (int row = 0; row < pickerGrid()->model()->rowCount(); ++row)
        values << pickerGrid()->model()->index(row, 1).data().toString();
    return values;
}

void addMember(const QString &nij, const QString &name, const QString &role, const QString &status)
{
    DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sts_kel,sts_hidup,sekpel) "
                                "VALUES (:k,:j,:n,:r,:s,2)"),
                 {{":k", QStringLiteral("NK-") + nij.mid(3, 5)}, {":j", nij}, {":n", name}, {":r", role}, {":s", status}});
}

// A caller of a later subsystem: members of sector 2 only (kSectorTwo), "Internal" for a
// non-member.
const MemberFilter kSectorTwo{MemberFilter::Mark::Any, MemberFilter::Mark::Any, 2};
PickMode sectorTwo(QStringList &filled, bool closeOnFill = true)
{
    PickMode mode;
    mode.statement = {QStringLiteral("select nij,nama_gabung,sekpel from detail_kk")};
    mode.fill = [&filled, closeOnFill](const Query &row) {
        filled << row.str(QStringLiteral("nij"));
        return closeOnFill;
    };
    mode.fillEmpty = [&filled] {
        filled << QStringLiteral("Internal");
        return true;
    };
    return mode;
}

}

class TestPicker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_registry_picker")));
        Windows::createAll();
        QVERIFY(find(picker(), "grid", g_pickerGrid));
        DM().execute("INSERT INTO header_kk(nik,nama_kk) VALUES ('NK-10000','YOHANES LIE'),('NK-10001','PETRUS')");
        addMember("NJ-10000.10000", "YOHANES LIE", "Kepala Keluarga", "Hidup");
        addMember("NJ-10000.10001", "MARIA LIE", "Istri", "Hidup");
        addMember("NJ-10000.10002", "ANDREAS LIE", "Anak", "Meninggal");
        addMember("NJ-10001.10000", "PETRUS", "Kepala Keluarga", "Hidup");
        addMember("NJ-10001.10001", "LIDIA", "Anak", "Attestasi");
        addMember("NJ-10001.10002", "ALIANA", "Anak", "Data Baru");
        addMember("NJ-10001.10003", "AMELIA", "Cucu", "Hidup");
    }

    void cleanup()
    {
        closeAll();
        DM().execute("UPDATE detail_kk SET sts_hidup='Hidup' WHERE nij='NJ-10000.10001'");
        DM().execute("DELETE FROM detail_kk WHERE nik='NK-10002'");
    }
    void cleanupTestCase() { Windows::destroyAll(); }

    // The family search finds a family through any living member.
    void familySearchThroughAMember()
    {
        Windows::get<FWargaJemaat>()->showModal();
        QVERIFY(click(Windows::get<FWargaJemaat>(), "Cari"));
        auto *search = Windows::get<FCariWargaJemaat>();
        QPushButton *pick;
        QWidget *byName;
        QLineEdit *typed;
        QueryGrid *families;
        QVERIFY(find(search, "...", pick));
        QVERIFY(find(search, "rbNama", byName));
        QVERIFY(find(picker(), "search", typed));
        QVERIFY(find(search, "grid", families));
        QVERIFY(!pick->isEnabled());
        QTest::mouseClick(byName, Qt::LeftButton);
        Boxes boxes;
        Modal::whenShown(picker(), [&] {
            QCOMPARE(picker()->windowTitle(), QStringLiteral("#Cari NIJ"));
            QCOMPARE(textOf(picker(), "search"), QStringLiteral("[KETIK NAMA JEMAAT DISINI]"));   // an upper-case field
            QCOMPARE(pickerGrid()->model()->rowCount(), 0);

            // The first key replaces the placeholder; "Hidup" members only, by name.
            QTest::keyClicks(typed, "li");
            QCOMPARE(names(), (QStringList{"AMELIA", "MARIA LIE", "YOHANES LIE"}));
            QCOMPARE(pickerGrid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SekPel"));
            QTest::keyClicks(typed, "e");
            QCOMPARE(names(), (QStringList{"MARIA LIE", "YOHANES LIE"}));

            boxes.information("MARIA LIE adalah Istri dari YOHANES LIE");
            pickerGrid()->selectRow(0);
            QVERIFY(click(picker(), "Pilih"));
        });
        QVERIFY(click(search, "..."));
        VERIFY_BOXES(boxes);
        QVERIFY(!picker()->isVisible());
        QCOMPARE(textOf(search, "filter"), QStringLiteral("YOHANES LIE"));
        QVERIFY(click(search, "Cari"));
        QCOMPARE(families->model()->index(0, 0).data().toString(), QStringLiteral("NK-10000"));

        // Shown again, the dialog runs its statement again: no rows of the last use.
        DM().execute("UPDATE detail_kk SET sts_hidup='Unknown' WHERE nij='NJ-10000.10001'");
        Modal::whenShown(picker(), [&] {
            picker()->setSearchText("LIE");
            QCOMPARE(names(), (QStringList{"YOHANES LIE"}));
            // "Pilih" on an empty list picks nothing and keeps the dialog open.
            picker()->setSearchText("NOBODY");
            QVERIFY(click(picker(), "Pilih"));
            QVERIFY(picker()->isVisible());
            QVERIFY(click(picker(), "Close"));
        });
        QVERIFY(click(search, "..."));
        QCOMPARE(textOf(search, "filter"), QStringLiteral("YOHANES LIE"));
    }

    // A list is for choosing: it stops at its first rows by name and asks for more letters.
    void longListsStopWithAHint()
    {
        DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sts_kel,sts_hidup) "
                                    "SELECT 'NK-10002', CONCAT('NJ-10002.', 10000 + seq), CONCAT('XENA ', 1000 + seq), "
                                    "'Anak', 'Hidup' FROM seq_1_to_%1").arg(FCariNIJ::kRowLimit + 20));
        QLabel *more;
        QVERIFY(find(picker(), "moreRows", more));
        PickMode everyone;
        everyone.statement = {QStringLiteral("select nij,nama_gabung,sekpel from detail_kk")};
        everyone.fill = [](const Query &) { return true; };
        Modal::whenShown(picker(), [&] {
            picker()->setSearchText("XENA");
            QCOMPARE(pickerGrid()->model()->rowCount(), FCariNIJ::kRowLimit);
            QCOMPARE(names().first(), QStringLiteral("XENA 1001"));
            QVERIFY(more->isVisible());
            QCOMPARE(more->text(), QStringLiteral("Ditampilkan %1 nama pertama. Ketik nama lebih lengkap.").arg(FCariNIJ::kRowLimit));
            picker()->setSearchText("XENA 151");
            QCOMPARE(names(), (QStringList{"XENA 1510", "XENA 1511", "XENA 1512", "XENA 1513", "XENA 1514",
                                           "XENA 1515", "XENA 1516", "XENA 1517", "XENA 1518", "XENA 1519"}));
            QVERIFY(!more->isVisible());
            QVERIFY(click(picker(), "Close"));
        });
        picker()->pick(everyone);
    }

    void enterChooses_data()
    {
        QTest::addColumn<bool>("inSearch");   // where the focus is: the search field or the list
        QTest::addColumn<int>("row");         // the row the user moved to; -1: none, the first
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("search field, first row") << true << -1 << "LIE" << "NJ-10000.10001";
        QTest::newRow("search field, row moved to") << true << 1 << "LIE" << "NJ-10000.10000";
        QTest::newRow("list") << false << 1 << "LIE" << "NJ-10000.10000";
        QTest::newRow("search field, nobody found") << true << -1 << "ZZZ" << "Internal";
    }

    // Enter chooses the current row as "Pilih" does, wherever the focus is.
    void enterChooses()
    {
        QFETCH(bool, inSearch);
        QFETCH(int, row);
        QFETCH(QString, search);
        QFETCH(QString, chosen);
        QStringList filled;
        QLineEdit *typed;
        QVERIFY(find(picker(), "search", typed));
        Modal::whenShown(picker(), [&] {
            QTest::keyClicks(typed, search);
            if (row >= 0)
                pickerGrid()->selectRow(row);
            QWidget *focus = inSearch ? static_cast<QWidget *>(typed) : pickerGrid();
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Return);
        });
        QVERIFY(picker()->pick(sectorTwo(filled), kSectorTwo));
        QCOMPARE(filled, QStringList{chosen});
    }

    // The caller's mode decides the statement, its fixed parameters and the fills; pick()
    // returns when the dialog has closed, and tells whether a fill closed it.
    void callersOwnMode()
    {
        QStringList filled;
        bool picked = false;
        Modal::whenShown(picker(), [&] {
            picker()->setSearchText("A");
            QCOMPARE(names(), (QStringList{"AMELIA", "MARIA LIE", "YOHANES LIE"}));   // sector 2, living
            QVERIFY(click(picker(), "Pilih"));
        });
        picked = picker()->pick(sectorTwo(filled), kSectorTwo);
        QVERIFY(picked);
        QCOMPARE(filled, QStringList{"NJ-10001.10003"});

        // "Close" fills nothing; the next pick starts from its own placeholder and rows.
        Modal::whenShown(picker(), [&] {
            picker()->setSearchText("ZZZ");
            QVERIFY(click(picker(), "Close"));
        });
        QVERIFY(!picker()->pick(sectorTwo(filled), kSectorTwo));
        QCOMPARE(filled, QStringList{"NJ-10001.10003"});

        // An empty list: the mode's own fill for it.
        Modal::whenShown(picker(), [&] {
            QCOMPARE(textOf(picker(), "search"), QStringLiteral("[KETIK NAMA JEMAAT DISINI]"));
            picker()->setSearchText("ZZZ");
            QVERIFY(click(picker(), "Pilih"));
        });
        QVERIFY(picker()->pick(sectorTwo(filled), kSectorTwo));
        QCOMPARE(filled, (QStringList{"NJ-10001.10003", "Internal"}));

        // A fill that keeps the dialog open (a pick that needs more, such as a PIN).
        filled.clear();
        Modal::whenShown(picker(), [&] {
            picker()->setSearchText("MARIA");
            QVERIFY(click(picker(), "Pilih"));
            QVERIFY(picker()->isVisible());
            QVERIFY(click(picker(), "Close"));
        });
        QVERIFY(!picker()->pick(sectorTwo(filled, false), kSectorTwo));
        QCOMPARE(filled, QStringList{"NJ-10000.10001"});
    }

    // Another workstation's changes reach an open list at a keystroke once the list is a
    // refresh interval old; a member gone before "Pilih" is not handed over.
    void followsOtherWorkstations()
    {
        DataModule other(QStringLiteral("other-workstation"));
        other.configure(TestDb::settings(QStringLiteral("t_registry_picker")));
        QVERIFY(other.connectDatabase());
        QStringList filled;
        Boxes boxes;
        Modal::whenShown(picker(), [&] {
            picker()->setSearchText("LIE");
            QCOMPARE(names(), (QStringList{"MARIA LIE", "YOHANES LIE"}));
            other.execute("UPDATE detail_kk SET nama_gabung='MARIA LIESTIANI' WHERE nij='NJ-10000.10001'");
            other.execute("INSERT INTO detail_kk(nik,nij,nama_gabung,sts_kel,sts_hidup,sekpel) "
                          "VALUES ('NK-10002','NJ-10002.10000','LIEM','Anak','Hidup',2)");
            QTest::qWait(int(FCariNIJ::kRefreshInterval.count()) + 100);
            picker()->setSearchText("LIE ");
            picker()->setSearchText("LIE");
            QCOMPARE(names(), (QStringList{"LIEM", "MARIA LIESTIANI", "YOHANES LIE"}));

            other.execute("DELETE FROM detail_kk WHERE nij='NJ-10002.10000'");
            pickerGrid()->selectRow(0);
            boxes.error("Maaf...Data jemaat tersebut baru saja berubah. Silakan pilih kembali.");
            QVERIFY(click(picker(), "Pilih"));
            QVERIFY(picker()->isVisible());
            QCOMPARE(names(), (QStringList{"MARIA LIESTIANI", "YOHANES LIE"}));
            QVERIFY(click(picker(), "Pilih"));
        });
        QVERIFY(picker()->pick(sectorTwo(filled), kSectorTwo));
        VERIFY_BOXES(boxes);
        QCOMPARE(filled, QStringList{"NJ-10000.10001"});
        DM().execute("UPDATE detail_kk SET nama_gabung='MARIA LIE' WHERE nij='NJ-10000.10001'");
    }
};

QTEST_MAIN(TestPicker)
#include "test_picker.moc"
