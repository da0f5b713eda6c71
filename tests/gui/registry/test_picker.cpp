// The member picker: living members only, found anywhere in the name, ordered by name;
// modes tried in their order; markers lowered on every close; the family-search mode.
#include "gui/registry/FCariNIJ.h"
#include "gui/registry/FCariWargaJemaat.h"
#include "gui/registry/FWargaJemaat.h"
#include "support/RegistryFixture.h"
#include "support/Boxes.h"
#include "gui/QueryGrid.h"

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

// A caller of a later subsystem: a marker on its button and a mode of its own.
struct Caller
{
    QObject owner;
    PickMarker marker;
    QStringList filled;
};

void addCaller(Caller &caller, int order, const QString &label)
{
    FCariNIJ::addMode(&caller.owner,
                      {order, [&caller] { return caller.marker.isSet(); },
                       {QStringLiteral("select nij,nama_gabung,sekpel from detail_kk"),
                        QStringLiteral("where nama_gabung like :ng and sts_hidup=:sh and sekpel=:se")},
                       [](Query &q) { q.bind(QStringLiteral("se"), 2); },
                       [&caller, label](const Query &row) { caller.filled << label + row.str(QStringLiteral("nij")); },
                       [&caller, label] {
                           caller.filled << label + QStringLiteral("Internal");
                           return true;
                       }});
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

    void cleanup() { closeAll(); }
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
        QVERIFY(click(search, "..."));
        QVERIFY(picker()->isVisible());
        QCOMPARE(picker()->windowTitle(), QStringLiteral("#Cari NIJ"));
        QCOMPARE(textOf(picker(), "search"), QStringLiteral("[KETIK NAMA JEMAAT DISINI]"));   // an upper-case field
        QCOMPARE(pickerGrid()->model()->rowCount(), 0);

        // The first key replaces the placeholder; "Hidup" members only, by name.
        QTest::keyClicks(typed, "li");
        QCOMPARE(names(), (QStringList{"AMELIA", "MARIA LIE", "YOHANES LIE"}));
        QCOMPARE(pickerGrid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SekPel"));
        QTest::keyClicks(typed, "e");
        QCOMPARE(names(), (QStringList{"MARIA LIE", "YOHANES LIE"}));

        Boxes boxes;
        boxes.information("MARIA LIE adalah Istri dari YOHANES LIE");
        pickerGrid()->selectRow(0);
        QVERIFY(click(picker(), "Pilih"));
        VERIFY_BOXES(boxes);
        QVERIFY(!picker()->isVisible());
        QCOMPARE(textOf(search, "filter"), QStringLiteral("YOHANES LIE"));
        QVERIFY(click(search, "Cari"));
        QCOMPARE(families->model()->index(0, 0).data().toString(), QStringLiteral("NK-10000"));

        // Shown again, the dialog runs its statement again: no rows of the last use.
        DM().execute("UPDATE detail_kk SET sts_hidup='Unknown' WHERE nij='NJ-10000.10001'");
        QVERIFY(click(search, "..."));
        picker()->setSearchText("LIE");
        QCOMPARE(names(), (QStringList{"YOHANES LIE"}));
        // "Pilih" on an empty list picks nothing and keeps the dialog open.
        picker()->setSearchText("NOBODY");
        QVERIFY(click(picker(), "Pilih"));
        QVERIFY(picker()->isVisible());
        QVERIFY(click(picker(), "Close"));
        DM().execute("UPDATE detail_kk SET sts_hidup='Hidup' WHERE nij='NJ-10000.10001'");
    }

    // A list is for choosing: it stops at its first rows by name and asks for more letters.
    void longListsStopWithAHint()
    {
        DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sts_kel,sts_hidup) "
                                    "SELECT 'NK-10002', CONCAT('NJ-10002.', 10000 + seq), CONCAT('XENA ', 1000 + seq), "
                                    "'Anak', 'Hidup' FROM seq_1_to_%1").arg(FCariNIJ::kRowLimit + 20));
        Windows::get<FCariWargaJemaat>()->showModal();
        picker()->showModal();
        QLabel *more;
        QVERIFY(find(picker(), "moreRows", more));
        picker()->setSearchText("XENA");
        QCOMPARE(pickerGrid()->model()->rowCount(), FCariNIJ::kRowLimit);
        QCOMPARE(names().first(), QStringLiteral("XENA 1001"));
        QVERIFY(more->isVisible());
        QCOMPARE(more->text(), QStringLiteral("Ditampilkan %1 nama pertama. Ketik nama lebih lengkap.").arg(FCariNIJ::kRowLimit));
        picker()->setSearchText("XENA 151");
        QCOMPARE(names(), (QStringList{"XENA 1510", "XENA 1511", "XENA 1512", "XENA 1513", "XENA 1514",
                                       "XENA 1515", "XENA 1516", "XENA 1517", "XENA 1518", "XENA 1519"}));
        QVERIFY(!more->isVisible());
        DM().execute("DELETE FROM detail_kk WHERE nik='NK-10002'");
    }

    // The first mode that applies decides the statement and the fill; every close lowers
    // every marker, so the next opening uses the button pressed then.
    void modesAndMarkers()
    {
        Caller early, late;
        addCaller(early, 5, "early:");
        addCaller(late, 14, "late:");

        picker()->showModal();
        QCOMPARE(pickerGrid()->model()->rowCount(), 0);   // no caller recognised: nothing runs
        QVERIFY(click(picker(), "Close"));

        late.marker.set();
        picker()->setSearchText("[Ketik Nama Jemaat Disini]");
        picker()->showModal();
        picker()->setSearchText("A");
        QCOMPARE(names(), (QStringList{"AMELIA", "MARIA LIE", "YOHANES LIE"}));
        early.marker.set();   // both set: the earlier mode wins
        QVERIFY(click(picker(), "Pilih"));
        QCOMPARE(early.filled, QStringList{"early:NJ-10001.10003"});
        QVERIFY(!early.marker.isSet() && !late.marker.isSet());

        late.marker.set();
        picker()->showModal();
        picker()->setSearchText("ZZZ");
        QVERIFY(click(picker(), "Close"));
        QVERIFY(!late.marker.isSet());
        QCOMPARE(late.filled, QStringList());

        late.marker.set();
        picker()->showModal();
        picker()->setSearchText("ZZZ");
        QVERIFY(click(picker(), "Pilih"));   // an empty list: the mode's own fill
        QCOMPARE(late.filled, QStringList{"late:Internal"});
        QVERIFY(!picker()->isVisible());
    }
};

QTEST_MAIN(TestPicker)
#include "test_picker.moc"
