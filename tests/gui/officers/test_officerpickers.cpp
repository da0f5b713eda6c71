// The officer pickers: pastors, vicars, practicum students and council members, each
// listing only the officers a caller may pick, found anywhere in the name; what a pick
// writes into its caller and when the dialog closes; the council picker's wider rows.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/history/PhotoStore.h"
#include "gui/FormWindow.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/officers/FCariNIM.h"
#include "gui/officers/FCariNIMPra.h"
#include "gui/officers/FCariNIP.h"
#include "gui/officers/FCariNIV.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Modal.h"
#include "support/Pictures.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Gui;

namespace {

// Drives the officer pickers through a Caller form that has one "..." button per kind of pick and
// fills its named line edits from the chosen row. initTestCase fills a fresh database and opens
// one Caller modally for the whole run. Each test first scripts the dialog with Modal::whenShown,
// then clicks the Caller button that opens it, and afterwards reads back the fields, rowColumns,
// the photos and what pick() returned. init clears the Caller before each test. cleanup unfixes
// the clock and rejects any dialog still showing. The majelis, validasi, phmj and group buttons
// all open the same FCariNIM dialog, each in a different mode.
const QByteArray kCouncilPhoto = Pictures::jpeg(Qt::red);
const QByteArray kMemberPhoto = Pictures::jpeg(Qt::blue);

// A window that picks officers as the service, executive and group windows do: a "..."
// button per pick, filling its fields from the chosen row.
class Caller : public FormWindow
{
public:
    // Each pick callback writes through set(), which finds a field by the object name given in the
    // loop below. The FCariNIM callbacks return a bool, and the tests expect pick() to return that
    // same value.
    Caller()
    {
        setObjectName(QStringLiteral("Caller"));
        auto *layout = new QVBoxLayout(this);
        // These object names are how set(), textOf() and reset() reach the fields, so a name added
        // to a callback must also be added here.
        for (const char *name : {"nomor", "nama", "jabatan", "periode", "status", "sekpel", "sex", "umur"}) {
            auto *field = new QLineEdit(this);
            field->setObjectName(QLatin1String(name));
            layout->addWidget(field);
        }
        addButton(QStringLiteral("pendeta"), [this] {
            return Windows::get<FCariNIP>()->pick(FCariNIP::mode([this](const Query &row) {
                set("nomor", row.str("nip"));
                set("nama", row.str("nama_pdt"));
            }));
        });
        addButton(QStringLiteral("vikaris"), [this] {
            return Windows::get<FCariNIV>()->pick(FCariNIV::mode([this](const Query &row) {
                set("nomor", row.str("niv"));
                set("nama", row.str("nama_vik"));
            }));
        });
        addButton(QStringLiteral("mahasiswa"), [this] {
            return Windows::get<FCariNIMPra>()->pick(FCariNIMPra::mode([this](const Query &row) {
                set("nomor", row.str("nim"));
                set("nama", row.str("nama"));
            }));
        });
        // A service window's officiant, and its validation request: the PIN window,
        // not this fill, closes the dialog then.
        for (bool validation : {false, true})
            addButton(validation ? QStringLiteral("validasi") : QStringLiteral("majelis"), [this, validation] {
                return Windows::get<FCariNIM>()->pick(
                    FCariNIM::mode(FCariNIM::Columns::Service, [this, validation](const Query &row) {
                        // Records which columns the row carries so that councilRow can compare the
                        // column list each mode yields.
                        rowColumns = row.columns();
                        set("nomor", row.str("nimp"));
                        set("nama", row.str("nama_gabung"));
                        // A false result leaves the dialog open, and pickFills then expects pick()
                        // to have returned false for "validasi".
                        return !validation;
                    }));
            });
        addButton(QStringLiteral("phmj"), [this] {
            return Windows::get<FCariNIM>()->pick(FCariNIM::mode(FCariNIM::Columns::Executive, [this](const Query &row) {
                rowColumns = row.columns();
                set("nomor", row.str("nimp"));
                set("nama", row.str("nama_gabung"));
                set("jabatan", row.str("pnt_dkn"));
                set("periode", row.str("periode"));
                set("status", row.str("sts_aktif"));
                // In executive mode the row's "foto" is the council picture, which councilRow
                // checks against kCouncilPhoto.
                photo = PhotoStore::resolve(DM(), row.bytes("foto"));
                return true;
            }));
        });
        addButton(QStringLiteral("group"), [this] {
            return Windows::get<FCariNIM>()->pick(FCariNIM::mode(FCariNIM::Columns::Group, [this](const Query &row) {
                rowColumns = row.columns();
                set("nomor", row.str("nimp"));
                set("jabatan", row.str("pnt_dkn"));
                set("nama", row.str("nama_gabung"));
                set("sekpel", row.str("sekpel"));
                set("umur", QString::number(FCariNIM::ageInYears(row.date("tgl_lahir"))));
                set("sex", row.str("sex"));
                // The group row carries "foto" twice, as councilRow_data lists. councilRow expects
                // photo to hold the council picture and memberPhoto the member's own.
                photo = PhotoStore::resolve(DM(), FCariNIM::councilPhoto(row));
                memberPhoto = PhotoStore::resolve(DM(), row.bytes("foto"));
                return true;
            }));
        });
    }

    // Called by init before every test so that one test's fill cannot pass the next test's checks.
    void reset()
    {
        for (QLineEdit *field : findChildren<QLineEdit *>())
            field->clear();
        rowColumns.clear();
        photo.clear();
        memberPhoto.clear();
        // Cleared to "no value", so a button that never ran can be told apart from a pick that
        // returned false.
        picked.reset();
    }

    QStringList rowColumns;
    QByteArray photo, memberPhoto;
    std::optional<bool> picked;   // what pick() returned

private:
    // The result is stored in picked, and each test reads it right after the click returns.
    void addButton(const QString &name, std::function<bool()> pick)
    {
        auto *b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(name);
        layout()->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, pick] { picked = pick(); });
    }
    void set(const char *field, const QString &text) { findChild<QLineEdit *>(QLatin1String(field))->setText(text); }
};

// Created once in initTestCase and deleted in cleanupTestCase; every test clicks its buttons.
Caller *g_caller = nullptr;

// The dialog a caller's button opens.
PickDialog *dialogOf(const QString &button)
{
    if (button == QLatin1String("pendeta"))
        return Windows::get<FCariNIP>();
    if (button == QLatin1String("vikaris"))
        return Windows::get<FCariNIV>();
    if (button == QLatin1String("mahasiswa"))
        return Windows::get<FCariNIMPra>();
    // Every other button ("majelis", "validasi", "phmj", "group") gets this single FCariNIM
    // instance.
    return Windows::get<FCariNIM>();
}

// The grid's rows as "first|second|third column".
QStringList rows(QueryGrid *grid)
{
    // An empty grid gives an empty list, which is what the placeholder and "ZZZ" rows compare
    // against.
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            cells << grid->model()->index(row, column).data().toString();
        // For example, the first pastor row becomes "P-04|DIANA 100%|Pendeta Jemaat".
        values << cells.join(QLatin1Char('|'));
    }
    return values;
}

// Returns the grid's horizontal header texts in column order, such as {"NIP", "Nama", "Jabatan"}.
QStringList headers(QueryGrid *grid)
{
    QStringList values;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        values << grid->model()->headerData(column, Qt::Horizontal).toString();
    return values;
}

// Every member shares nik 'NK-10000', the status 'Hidup' and kMemberPhoto; only the nij ties a
// council row to its member.
void addMember(const QString &nij, const QString &name, const QString &sex, int sector, const QString &born)
{
    DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sex,sekpel,tgl_lahir,sts_hidup,foto) "
                                "VALUES ('NK-10000',:j,:n,:s,:se,:b,'Hidup',:f)"),
                 {{":j", nij}, {":n", name}, {":s", sex}, {":se", sector}, {":b", born}, {":f", kMemberPhoto}});
}

// Every term gets the period '2022-2027' and kCouncilPhoto, which is how councilRow tells the
// council photo from the member's.
void addCouncil(const QString &nimp, const QString &nij, const QString &office, const QString &status)
{
    DM().execute(QStringLiteral("INSERT INTO majelis(nimp,nij,pnt_dkn,periode,sts_aktif,foto) "
                                "VALUES (:m,:j,:o,'2022-2027',:s,:f)"),
                 {{":m", nimp}, {":j", nij}, {":o", office}, {":s", status}, {":f", kCouncilPhoto}});
}

}

class TestOfficerPickers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Opens a fresh database so that only the rows inserted below can be listed.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_officer_pickers")));
        // Must run before any Windows::get call made by dialogOf or by a Caller button.
        Windows::createAll();
        // P-02 (Emeritus) and P-06 (Pindah) contain "an" yet are absent from the "an" list, so
        // only the 'Aktif' pastors are listed. P-04 and P-05 differ only at the '%'.
        TestDb::exec("INSERT INTO pendeta(nip,nama_pdt,jabatan,sts_aktif) VALUES "
                     "('P-01','YOHANES ANDREAS','Pendeta Jemaat','Aktif'),('P-02','ANTON SUMARNO','Pendeta Jemaat','Emeritus'),"
                     "('P-03','MARIANA','Ketua Majelis','Aktif'),('P-04','DIANA 100%','Pendeta Jemaat','Aktif'),"
                     "('P-05','DIANA 1000','Pendeta Jemaat','Aktif'),('P-06','SUSAN','Pendeta Jemaat','Pindah')");
        // With "an", ANDRE (Aktif) and ANITA (Peneguhan) are listed but ANTON (Selesai) is not.
        // BUDI never matches "an".
        TestDb::exec("INSERT INTO vikaris(niv,nama_vik,masa_vik_ke,sts_aktif) VALUES "
                     "('V-01','ANDRE','1','Aktif'),('V-02','ANITA','2','Peneguhan'),('V-03','ANTON','1','Selesai'),"
                     "('V-04','BUDI','1','Aktif')");
        // Students are listed whatever their status: HANA (Selesai) and JOHAN (Batal) appear next
        // to ANA.
        TestDb::exec("INSERT INTO mhs_praktek(nim,nama,sts_aktif) VALUES "
                     "('M-01','ANA','Aktif'),('M-02','HANA','Selesai'),('M-03','JOHAN','Batal'),('M-04','BUDI','Aktif')");
        addMember("NJ-10000.10000", "ANDREAS LIE", "Pria", 3, "1974-06-20");
        addMember("NJ-10000.10001", "MARIA ANGGRAINI", "Wanita", 5, "1980-01-01");
        addMember("NJ-10000.10002", "ANTONIUS", "Pria", 1, "1960-01-01");
        addMember("NJ-10000.10003", "BUDI", "Pria", 2, "1965-01-01");
        // Same member as MJ-10000-1; only the 'Aktif' term is listed, so "andreas" in councilRow
        // finds exactly one row.
        addCouncil("MJ-09990-1", "NJ-10000.10000", "Dkn", "Selesai");   // an earlier term
        addCouncil("MJ-10000-1", "NJ-10000.10000", "Pnt", "Aktif");
        addCouncil("MJ-10001-2", "NJ-10000.10001", "Dkn", "Aktif");
        // Contains both "an" and "i" but is 'Selesai', so neither the officiant list nor the
        // executive list shows it.
        addCouncil("MJ-10002-1", "NJ-10000.10002", "Pnt", "Selesai");
        addCouncil("MJ-10003-1", "NJ-10000.10003", "Dkn", "Aktif");
        // This term's nij matches no detail_kk row, and it is absent from every council list
        // despite being 'Aktif'.
        addCouncil("MJ-10004-2", "NJ-19999.10000", "Pnt", "Aktif");       // not in the register
        g_caller = new Caller;
        // Stays open for the whole run; each test's dialog opens from its buttons.
        g_caller->showModal();
    }

    void init() { g_caller->reset(); }

    // Runs after each test, including failed ones, so a fixed clock or an open dialog cannot carry
    // over.
    void cleanup()
    {
        // A null QDateTime unfixes the clock that councilRow and ageInYears set.
        Clock::setFixed(QDateTime());
        // A failed check inside a whenShown script returns before Close is clicked, which can
        // leave a dialog visible. "majelis" also covers the other FCariNIM buttons, since they
        // share one dialog.
        for (const QString &button : {"pendeta", "vikaris", "mahasiswa", "majelis"})
            if (dialogOf(button)->isVisible())
                dialogOf(button)->reject();
    }

    void cleanupTestCase()
    {
        // The Caller is deleted before the windows it calls are destroyed.
        delete g_caller;
        Windows::destroyAll();
    }

    void lists_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("placeholder");   // as the upper-case field shows it
        QTest::addColumn<QString>("typed");         // empty: the placeholder left as it is
        QTest::addColumn<QStringList>("listed");
        const QStringList pastor{"NIP", "Nama", "Jabatan"}, vicar{"NIV", "Nama", "Periode"},
            student{"NIM", "Nama", "Status"}, council{"NIMP", "Nama", "Jabatan"};
        const QString pastorHint = "[KETIK NAMA PENDETA DISINI]", vicarHint = "[KETIK NAMA VIKARIS DISINI]",
                      studentHint = "[KETIK NAMA MAHASISWA PRAKTEK DISINI]", councilHint = "[KETIK NAMA MAJELIS DISINI]";
        // "an" matches regardless of case: DIANA, DIANA, MARIANA and YOHANES ANDREAS, in name
        // order.
        QTest::newRow("pastors: serving only") << "pendeta" << "Cari NIP" << pastor << pastorHint << "an"
            << QStringList{"P-04|DIANA 100%|Pendeta Jemaat", "P-05|DIANA 1000|Pendeta Jemaat",
                           "P-03|MARIANA|Ketua Majelis", "P-01|YOHANES ANDREAS|Pendeta Jemaat"};
        // Had the typed "%" acted as a wildcard, all four active pastors would match; only "DIANA
        // 100%" does.
        QTest::newRow("pastors: a typed % is a %") << "pendeta" << "Cari NIP" << pastor << pastorHint << "%"
            << QStringList{"P-04|DIANA 100%|Pendeta Jemaat"};
        // With nothing typed, the search still holds the bracketed hint, and no name contains it.
        QTest::newRow("pastors: the placeholder finds nobody") << "pendeta" << "Cari NIP" << pastor << pastorHint << ""
            << QStringList{};
        QTest::newRow("vicars: serving and to be ordained") << "vikaris" << "Cari NIV" << vicar << vicarHint << "an"
            << QStringList{"V-01|ANDRE|1", "V-02|ANITA|2"};
        QTest::newRow("students: every status") << "mahasiswa" << "Cari NIM Praktek" << student << studentHint << "an"
            << QStringList{"M-01|ANA|Aktif", "M-02|HANA|Selesai", "M-03|JOHAN|Batal"};
        // ANTONIUS is 'Selesai', BUDI lacks "an", and MJ-10004-2 has no member record, so two rows
        // remain.
        QTest::newRow("council: serving terms of members") << "majelis" << "Cari NIMP" << council << councilHint << "an"
            << QStringList{"MJ-10000-1|ANDREAS LIE|Pnt", "MJ-10001-2|MARIA ANGGRAINI|Dkn"};
        // "i" matches ANDREAS LIE, BUDI and MARIA ANGGRAINI; ANTONIUS also contains "i" but is
        // 'Selesai'.
        QTest::newRow("council, executive") << "phmj" << "Cari NIMP" << council << councilHint << "i"
            << QStringList{"MJ-10000-1|ANDREAS LIE|Pnt", "MJ-10003-1|BUDI|Dkn", "MJ-10001-2|MARIA ANGGRAINI|Dkn"};
        // Group mode filters by the same rule: only the member whose name contains "lie".
        QTest::newRow("council, groups") << "group" << "Cari NIMP" << council << councilHint << "lie"
            << QStringList{"MJ-10000-1|ANDREAS LIE|Pnt"};
    }

    // Each picker lists only the officers its callers may pick, whose names contain the
    // typed text, ordered by name.
    void lists()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QStringList, columns);
        QFETCH(QString, placeholder);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        PickDialog *dialog = dialogOf(button);
        QueryGrid *grid;
        QLabel *bar;
        QLineEdit *search;
        QVERIFY(find(dialog, "grid", grid));
        QVERIFY(find(dialog, "titleBar", bar));
        QVERIFY(find(dialog, "search", search));
        // The script runs once the dialog is showing, and the dialog must be closed inside it for
        // the click below to return.
        Modal::whenShown(dialog, [&] {
            QCOMPARE(bar->text(), title);
            QCOMPARE(headers(grid), columns);
            QCOMPARE(search->text(), placeholder);
            QTest::keyClicks(search, typed);   // the first key replaces the placeholder
            QCOMPARE(rows(grid), listed);
            // Closing without a pick must leave pick() false and the caller's fields empty, as
            // checked below.
            QVERIFY(click(dialog, "Close"));
        });
        QVERIFY(click(g_caller, button));
        QCOMPARE(g_caller->picked, std::optional<bool>(false));
        QCOMPARE(textOf(g_caller, "nomor"), QString());
    }

    void pickFills_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("how");         // "Pilih", "double click" or "Enter" (search field, first row)
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("staysOpen");      // until "Close"
        // With "an" the pastors list as DIANA 100%, DIANA 1000, MARIANA, YOHANES ANDREAS, so row 2
        // is P-03 MARIANA.
        QTest::newRow("pastor") << "pendeta" << "an" << 2 << "Pilih" << "P-03" << "MARIANA" << false;
        // The "an" vicar list is ANDRE, ANITA, so row 1 is V-02.
        QTest::newRow("vicar") << "vikaris" << "an" << 1 << "double click" << "V-02" << "ANITA" << false;
        // The "an" student list is ANA, HANA, JOHAN, so row 1 is M-02.
        QTest::newRow("student: open until Close") << "mahasiswa" << "an" << 1 << "Pilih" << "M-02" << "HANA" << true;
        // "maria" leaves only MARIA ANGGRAINI, which Enter in the search field picks as the first
        // row.
        QTest::newRow("council officiant") << "majelis" << "maria" << 0 << "Enter" << "MJ-10001-2"
                                           << "MARIA ANGGRAINI" << false;
        // ANDREAS LIE is row 0 of the "an" council list. Its callback returns false, so the dialog
        // stays open.
        QTest::newRow("council validation: open for the PIN") << "validasi" << "an" << 0 << "Pilih" << "MJ-10000-1"
                                                              << "ANDREAS LIE" << true;
    }

    // The chosen officer's number and name go into the caller; pastor, vicar and council
    // picks close the dialog, a student pick and a validation request leave it open.
    void pickFills()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(QString, how);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(bool, staysOpen);
        PickDialog *dialog = dialogOf(button);
        QueryGrid *grid;
        QLineEdit *search;
        QVERIFY(find(dialog, "grid", grid));
        QVERIFY(find(dialog, "search", search));
        Modal::whenShown(dialog, [&] {
            QTest::keyClicks(search, typed);
            if (how == QLatin1String("Pilih"))
                QVERIFY(clickRow(grid, row) && click(dialog, "Pilih"));
            else if (how == QLatin1String("double click"))
                QVERIFY(doubleClickRow(grid, row));
            else
                QTest::keyClick(search, Qt::Key_Return);
            // The fields are already filled while the dialog is showing, so the fill happens at
            // the pick and not when the dialog closes.
            QCOMPARE(textOf(g_caller, "nomor"), number);
            QCOMPARE(textOf(g_caller, "nama"), name);
            QCOMPARE(dialog->isVisible(), staysOpen);
            if (staysOpen)
                QVERIFY(click(dialog, "Close"));
        });
        QVERIFY(click(g_caller, button));
        // Closed either way: by the pick itself, or by the Close click in the script.
        QVERIFY(!dialog->isVisible());
        // pick() returns true only when the pick itself closed the dialog.
        QCOMPARE(g_caller->picked, std::optional<bool>(!staysOpen));
        QCOMPARE(textOf(g_caller, "nomor"), number);
        QCOMPARE(textOf(g_caller, "nama"), name);
    }

    void pickWithoutRow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");   // empty: the placeholder left as it is
        QTest::addColumn<QString>("error");   // the box shown; empty: none
        // "ZZZ" is in no name, so "Pilih" has no row to act on.
        QTest::newRow("pastor") << "pendeta" << "ZZZ" << "";
        QTest::newRow("vicar, placeholder") << "vikaris" << "" << "";
        QTest::newRow("student") << "mahasiswa" << "ZZZ" << "";
        QTest::newRow("council officiant") << "majelis" << "ZZZ" << "";
        QTest::newRow("council group") << "group" << "ZZZ" << "";
        // Only the executive mode shows this box. The other modes stay silent, which is checked by
        // registering no box.
        QTest::newRow("council executive") << "phmj" << "ZZZ" << "Maaf...Tidak ada data yang dicari";
        QTest::newRow("council executive, placeholder") << "phmj" << "" << "Maaf...Tidak ada data yang dicari";
    }

    // "Pilih" with nobody listed fills nothing and keeps the dialog open; the executive
    // pick says so.
    void pickWithoutRow()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        PickDialog *dialog = dialogOf(button);
        QLineEdit *search;
        QVERIFY(find(dialog, "search", search));
        Boxes boxes;
        // An empty error registers nothing, so VERIFY_BOXES then expects that no box appeared.
        if (!error.isEmpty())
            boxes.error(error);
        Modal::whenShown(dialog, [&] {
            QTest::keyClicks(search, typed);
            QVERIFY(click(dialog, "Pilih"));
            VERIFY_BOXES(boxes);
            QVERIFY(dialog->isVisible());
            QVERIFY(click(dialog, "Close"));
        });
        QVERIFY(click(g_caller, button));
        QCOMPARE(g_caller->picked, std::optional<bool>(false));
        QCOMPARE(textOf(g_caller, "nomor"), QString());
        QCOMPARE(textOf(g_caller, "nama"), QString());
        // Empty because no callback ran, so row.columns() was never recorded.
        QCOMPARE(g_caller->rowColumns, QStringList());
    }

    void councilRow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("columns");
        // The officiant row holds only the three listed columns.
        QTest::newRow("officiant") << "majelis" << QStringList{"nimp", "nama_gabung", "pnt_dkn"};
        QTest::newRow("executive") << "phmj"
                                   << QStringList{"nimp", "nama_gabung", "pnt_dkn", "foto", "periode", "sts_aktif"};
        // Extends the executive columns with the member's details, and "foto" appears a second
        // time.
        QTest::newRow("group") << "group"
                               << QStringList{"nimp",   "nama_gabung", "pnt_dkn", "foto", "periode", "sts_aktif",
                                              "sekpel", "sex",         "tgl_lahir", "foto"};
    }

    // The council picker's row holds what its caller writes: the executive and group
    // windows read the wider column lists.
    void councilRow()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, columns);
        // Fixes "now" so that umur for the 1974 birth date comes out as 50.
        Clock::setFixed(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        PickDialog *dialog = dialogOf(button);
        QLineEdit *search;
        QVERIFY(find(dialog, "search", search));
        Modal::whenShown(dialog, [&] {
            // Matches only MJ-10000-1, because the member's earlier term MJ-09990-1 is 'Selesai'.
            QTest::keyClicks(search, "andreas");
            QVERIFY(click(dialog, "Pilih"));
        });
        QVERIFY(click(g_caller, button));
        QCOMPARE(g_caller->picked, std::optional<bool>(true));
        QCOMPARE(g_caller->rowColumns, columns);
        QCOMPARE(textOf(g_caller, "nomor"), QStringLiteral("MJ-10000-1"));
        QCOMPARE(textOf(g_caller, "nama"), QStringLiteral("ANDREAS LIE"));
        if (button == QLatin1String("phmj")) {
            QCOMPARE(textOf(g_caller, "jabatan"), QStringLiteral("Pnt"));
            QCOMPARE(textOf(g_caller, "periode"), QStringLiteral("2022-2027"));
            QCOMPARE(textOf(g_caller, "status"), QStringLiteral("Aktif"));
            QCOMPARE(g_caller->photo, kCouncilPhoto);
        } else if (button == QLatin1String("group")) {
            QCOMPARE(textOf(g_caller, "jabatan"), QStringLiteral("Pnt"));
            QCOMPARE(textOf(g_caller, "sekpel"), QStringLiteral("3"));
            QCOMPARE(textOf(g_caller, "sex"), QStringLiteral("Pria"));
            // 18258 / 365 = 50.02, so 50 whole years.
            QCOMPARE(textOf(g_caller, "umur"), QStringLiteral("50"));   // born 20/06/1974: 18258 days
            QCOMPARE(g_caller->photo, kCouncilPhoto);                    // the council photo comes first
            QCOMPARE(g_caller->memberPhoto, kMemberPhoto);
        }
    }

    void ageInYears_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<int>("years");
        // now: 15/06/2024 10:00
        QTest::newRow("born today") << QDate(2024, 6, 15) << 0;
        // 17/06/2023 to 15/06/2024 spans 29 February, giving 364 days and so 0 years.
        QTest::newRow("364 days") << QDate(2023, 6, 17) << 0;
        // One day earlier makes 365 days, exactly one year.
        QTest::newRow("365 days") << QDate(2023, 6, 16) << 1;
        // 8761 days, because six 29 Februaries fall in the span: 8761 / 365 = 24.003, so 24, even
        // though the calendar birthday is five days away.
        QTest::newRow("24 x 365 days, before the birthday") << QDate(2000, 6, 20) << 24;
        QTest::newRow("the zero date") << QDate(1899, 12, 30) << 124;
        // A birth date after now gives 0 rather than a negative age.
        QTest::newRow("a year ahead, less the hours") << QDate(2025, 6, 15) << 0;
        // An invalid date also yields 0.
        QTest::newRow("unknown") << QDate() << 0;
    }

    // "Umur": whole days from the birth date to now, in whole 365-day years.
    void ageInYears()
    {
        QFETCH(QDate, birth);
        QFETCH(int, years);
        Clock::setFixed(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        // The clock is fixed here as well because this test does not go through councilRow.
        QCOMPARE(FCariNIM::ageInYears(birth), years);
    }
};

QTEST_MAIN(TestOfficerPickers)
#include "test_officerpickers.moc"
