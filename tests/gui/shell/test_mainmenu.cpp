// The main window's gates: access checks per menu key, the default-photo test, the
// shortcut buttons, the refused top-level menus, and the header.
#include "core/Clock.h"
#include "core/Config.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "gui/Accelerators.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/shell/Dashboard.h"
#include "gui/shell/FMenu.h"
#include "gui/shell/FTemaTahunan.h"
#include "gui/shell/FUpdatePassword.h"
#include "gui/shell/MainMenu.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The error text the tests expect whenever the user's category lacks the key an entry, shortcut
// button or menu title asks for.
const QString kDenied = QStringLiteral("Maaf...Anda tidak bisa akses menu ini");
// The error expected when an entry that needs a default photo is chosen while foto_default has no
// row; the two literals join into one sentence.
const QString kNoPhoto = QStringLiteral("Maaf...Belum ada Foto Default! Silahkan Masukkan Foto Default Terlebih dahulu. "
                                        "Tools >> Foto Default");

// Stands in for the window an entry opens.
FormWindow *probe(const QString &name)
{
    // A window already registered under this name is returned as it is, so entries naming the same
    // window register it once and Windows::byName keeps finding that single object.
    if (FormWindow *w = Windows::byName(name))
        return w;
    // A bare FormWindow with the expected object name is enough here, because the tests only ask
    // whether Windows::byName(name) became visible.
    auto *w = new FormWindow;
    w->setObjectName(name);
    // Registered with Windows so the menu's lookup by name finds it as it would the real window.
    Windows::add(w);
    return w;
}

// Replaces the rights of category '30', the category the 'pegawai' user is inserted with in
// initTestCase, by exactly these keys; an empty list leaves that user with no rights.
void grant(const QStringList &keys)
{
    // Deleting first makes each call start from nothing; otherwise rights granted for an earlier
    // data row would pile up and a row expecting a refusal could see the window open.
    TestDb::exec(QStringLiteral("delete from hak_akses where id_kategori='30'"));
    // Each key goes in as a bound value, one hak_akses row per key.
    for (const QString &key : keys)
        DM().execute(QStringLiteral("insert into hak_akses(id_kategori,menu) values ('30',:m)"), {{":m", key}});
}

// The menu as a user reads it: one line per item, two spaces deeper per level,
// "---" for a separator line, "(off)" after an item that cannot be chosen.
void describe(const QList<QAction *> &actions, const QString &indent, QStringList &out)
{
    // Depth-first: an item's submenu lines follow it directly, before its next sibling, which is
    // the order the expected list in menuReadsAsDesigned is written in.
    for (const QAction *a : actions) {
        // A separator has no text, so it is written as "---" at the current depth and nothing else
        // is read from it.
        if (a->isSeparator()) {
            out << indent + QStringLiteral("---");
            continue;
        }
        // The text is compared as Accelerators::plain returns it, so the expected list needs no
        // Alt-key markers (the shortcut button's own text is "&Warga Jemaat"). A disabled item
        // gets " (off)", as in "  Kordinator Sektor (off)".
        out << indent + Accelerators::plain(a->text()) + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
        // A submenu is described two spaces deeper: "Master" is followed by "  Pendeta", and
        // File's "  Majelis" by "    Group Majelis".
        if (a->menu())
            describe(a->menu()->actions(), indent + QStringLiteral("  "), out);
    }
}

// A koneksi.ini with these lines as the program's configuration.
[[nodiscard]] bool configure(const QTemporaryDir &dir, const QByteArray &lines)
{
    // The file lives in the caller's temporary directory; WriteOnly truncates it, so each call
    // replaces whatever lines an earlier call wrote.
    QFile ini(dir.filePath(QStringLiteral("koneksi.ini")));
    // A failed open is reported through Gui::check and returns false, which the caller's QVERIFY
    // turns into a test failure.
    if (!Gui::check(ini.open(QIODevice::WriteOnly), "cannot write " + ini.fileName()))
        return false;
    ini.write(lines);
    ini.close();
    // Loaded and made the current configuration, so the next menu action reads these settings;
    // automationStartsTheConfiguredProgram sets Config() back when it ends.
    Config::setCurrent(Config::load(ini.fileName()));
    return true;
}

// Opens the menu as a click on its title does; whether it stayed open (it is closed again).
bool dropsDown(QMenu *menu)
{
    // The short wait lets the menu's gate run after the popup; a refused gate closes the menu
    // again within it.
    menu->popup(QPoint(10, 10));
    QTest::qWait(20);
    // Read before closing, because the close below would hide the menu in either case.
    const bool open = menu->isVisible();
    // Closed again so the next check starts from a shut menu.
    menu->close();
    return open;
}

// Hides every registered window except the main window, whose visibility the tests manage
// themselves; run as cleanup after each test function and data row, so a window opened by one row
// does not count as opened by the next.
void closeAll()
{
    for (FormWindow *w : Windows::all())
        if (w->objectName() != QLatin1String("FMenu"))
            w->hide();
}

}

// One FMenu serves every test, with the user name 'pegawai' set in initTestCase; the rights, the
// default photo and the configuration are set per test and per data row.
class TestMainMenu : public QObject
{
    Q_OBJECT
    FMenu *m_menu = nullptr;

    // Chooses the entry ("Entry:File|Warga Jemaat") or presses the shortcut button
    // ("Shortcut:Ibadah Minggu") named so.
    [[nodiscard]] bool trigger(const QString &objectName)
    {
        // The && stops at a failed find, so `a` is used only after Gui::find has set it.
        QAction *a;
        return Gui::find(m_menu, objectName, a) && Gui::act([a] { a->trigger(); });
    }
    [[nodiscard]] bool press(const QString &objectName)
    {
        // Same pattern as trigger: the button is clicked with the mouse only once it was found.
        QToolButton *b;
        return Gui::find(m_menu, objectName, b) && Gui::act([b] { QTest::mouseClick(b, Qt::LeftButton); });
    }

    // Saves a theme in the theme window as a user does, expecting `message`.
    [[nodiscard]] static bool saveTheme(FTemaTahunan *themes, const QString &from, const QString &to,
                                        const QString &theme, bool active, const QString &message)
    {
        // The Boxes object expects the given information text; the chain stops at the first step
        // that fails, and the last step confirms the expected box really came.
        QCheckBox *activate;
        Boxes boxes;
        boxes.information(message);
        // Period, end year and theme are typed into their fields, the "Aktifkan" box set to
        // `active`, and "Simpan" clicked.
        return Gui::type(themes, QStringLiteral("PeriodeTahun"), from) && Gui::type(themes, QStringLiteral("HinggaTahun"), to)
               && Gui::type(themes, QStringLiteral("TemaTahunan"), theme) && Gui::find(themes, QStringLiteral("Aktifkan"), activate)
               && Gui::act([&] { activate->setChecked(active); }) && Gui::click(themes, QStringLiteral("Simpan"))
               && Gui::check(boxes.allShown(), "not shown: " + boxes.pendingText());
    }

    // Deletes the theme of `period` in the theme window after a Yes.
    [[nodiscard]] static bool deleteTheme(FTemaTahunan *themes, const QString &period, const QString &theme)
    {
        // The confirmation is answered with true; its question is built as the window builds it,
        // from a fixed sentence and "period - theme", for example "2025-2026 - Kasih".
        QueryGrid *grid;
        Boxes boxes;
        boxes.confirm(FormWindow::deleteQuestion(QStringLiteral("Apakah anda yakin mau hapus record ini?"),
                                                 period + QStringLiteral(" - ") + theme),
                      true);
        // The row is found by looking up `period` in the grid's first column, then selected before
        // "Hapus" is clicked.
        return Gui::find(themes, QStringLiteral("Grid"), grid) && Gui::clickRow(grid, Gui::gridColumn(grid, 0).indexOf(period))
               && Gui::click(themes, QStringLiteral("Hapus"))
               && Gui::check(boxes.allShown(), "not shown: " + boxes.pendingText());
    }

private slots:
    void initTestCase()
    {
        // A fresh database per run, so rows left by an earlier run cannot change what the gates
        // decide.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_shell_mainmenu")));
        // 'pegawai' is the only user inserted here, in category '30', which grant() edits.
        TestDb::exec(QStringLiteral("insert into user(nama,username,pswd,id_kategori,active) "
                                    "values ('PEGAWAI','pegawai','x','30','Y')"));
        // The main window is built directly and registered, together with the theme window
        // headerFollowsTheActiveTheme uses.
        m_menu = new FMenu;
        Windows::add(m_menu);
        Windows::add(new FTemaTahunan);
        // Entries with no window name are skipped; the rest get a registered window before any
        // test, so a refused entry can be told apart from one whose window is missing.
        for (const MainMenu::Entry &e : MainMenu::entries())
            if (!e.window.isEmpty())
                probe(e.window);
        // The menu's user and the session user are both 'pegawai'; unknownUserIsRefused changes
        // only the menu's one and gets refusals, so the gates go by the menu's user name.
        m_menu->setUserName(QStringLiteral("pegawai"));
        Session::setUserName(QStringLiteral("pegawai"));
    }

    void cleanupTestCase() { Windows::destroyAll(); }
    // Runs after each test function and each data row.
    void cleanup() { closeAll(); }

    void entryChecks_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("photo");       // a default photo is stored
        QTest::addColumn<QString>("message");  // empty: the window opens

        // With the right and a photo, Warga Jemaat opens; the next two rows remove one condition
        // each and expect its message.
        QTest::newRow("Warga Jemaat with right and photo")
            << "Entry:File|Warga Jemaat" << "FWargaJemaat" << QStringList{"Warga Jemaat"} << true << "";
        QTest::newRow("Warga Jemaat without right")
            << "Entry:File|Warga Jemaat" << "FWargaJemaat" << QStringList{"Master"} << true << kDenied;
        QTest::newRow("Warga Jemaat without photo")
            << "Entry:File|Warga Jemaat" << "FWargaJemaat" << QStringList{"Warga Jemaat"} << false << kNoPhoto;
        // No right but a photo: refused. With the key and no photo (next row) it opens, so this
        // entry checks the right and not the photo.
        QTest::newRow("Attestasi needs its key") << "Entry:File|Attestasi Pindah" << "FAttestasi" << QStringList{}
                                                 << true << kDenied;
        QTest::newRow("Attestasi with key") << "Entry:File|Attestasi Pindah" << "FAttestasi"
                                            << QStringList{"Attestasi Pindah"} << false << "";
        // Rows with no rights and no photo that still open show entries with no check at all.
        QTest::newRow("MPUK has no check") << "Entry:File|Pembayaran MPUK" << "FMPAG" << QStringList{} << false << "";
        QTest::newRow("reports have no check")
            << "Entry:Report|Warga Jemaat|Jemaat|Kepala Keluarga" << "FRepKK" << QStringList{} << false << "";
        QTest::newRow("dues report has no check") << "Entry:Report|MPUK" << "FRepMPAG" << QStringList{} << false << "";
        QTest::newRow("E-Vote has no check") << "Entry:E-Vote|PHMJ|Monitoring" << "FMonitoringPHMJ" << QStringList{}
                                             << false << "";
        // No rights at all, so for Pendeta the photo alone decides.
        QTest::newRow("Pendeta needs a photo only") << "Entry:Master|Pendeta" << "FPendeta" << QStringList{} << false
                                                    << kNoPhoto;
        QTest::newRow("Pendeta with photo") << "Entry:Master|Pendeta" << "FPendeta" << QStringList{} << true << "";
        QTest::newRow("Vikaris needs a photo") << "Entry:Master|Vikaris" << "FVikaris" << QStringList{} << false << kNoPhoto;
        QTest::newRow("Mahasiswa Praktek with photo")
            << "Entry:Master|Mahasiswa Praktek" << "FMahasiswaPraktek" << QStringList{} << true << "";
        QTest::newRow("Majelis with photo") << "Entry:Master|Majelis" << "FMajelis" << QStringList{} << true << "";
        QTest::newRow("Majelis needs a photo") << "Entry:Master|Majelis" << "FMajelis" << QStringList{} << false << kNoPhoto;
        // The "Ibadah" key opens both service entries without a photo.
        QTest::newRow("Sunday service with its key") << "Entry:Ibadah|Hari Minggu" << "FIbadahMinggu"
                                                     << QStringList{"Ibadah"} << false << "";
        QTest::newRow("holiday service with its key") << "Entry:Ibadah|Hari Raya Gerejawi" << "FIbadahHariRayaGerejawi"
                                                      << QStringList{"Ibadah"} << false << "";
        // The baptism registration opens with neither rights nor photo, while catechism and
        // marriage ask for a photo.
        QTest::newRow("baptism opens without photo")
            << "Entry:Sakramen|Baptisan|Pendaftaran Baptis" << "FDaftarBaptis" << QStringList{} << false << "";
        QTest::newRow("catechism needs a photo") << "Entry:Sakramen|Katekisasi/Sidi" << "FKatekisasi" << QStringList{}
                                                 << false << kNoPhoto;
        QTest::newRow("marriage needs a photo")
            << "Entry:Sakramen|Perkawinan|Pendaftaran Perkawinan" << "FDaftarKawin" << QStringList{} << false << kNoPhoto;
    }

    void entryChecks()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        QFETCH(QStringList, rights);
        QFETCH(bool, photo);
        QFETCH(QString, message);
        // Rights and photo are set before the click, so the gate reads this row's state.
        grant(rights);
        TestDb::exec(QStringLiteral("delete from foto_default"));
        if (photo)
            TestDb::exec(QStringLiteral("insert into foto_default(foto) values ('x')"));

        Boxes boxes;
        // With no message the Boxes object expects no box; otherwise exactly this error.
        if (!message.isEmpty())
            boxes.error(message);
        QVERIFY(trigger(action));
        VERIFY_BOXES(boxes);
        // The window must be visible exactly when no message was expected.
        QCOMPARE(Windows::byName(window)->isVisible(), message.isEmpty());
    }

    // "Ibadah" opens the sacrament registrations from the shortcut bar, while the
    // "Sakramen" menu itself stays closed for the same user.
    void sacramentShortcutsGatedByIbadah()
    {
        // Only "Ibadah" is granted and no photo is stored.
        grant({QStringLiteral("Ibadah")});
        TestDb::exec(QStringLiteral("delete from foto_default"));
        Boxes boxes;
        // The baptism shortcut opens with "Ibadah" and no photo.
        QVERIFY(press(QStringLiteral("Shortcut:Pendaftaran Baptisan")));
        QVERIFY(Windows::byName(QStringLiteral("FDaftarBaptis"))->isVisible());

        // The same Boxes object gets its expectations added one after another as the steps need
        // them.
        boxes.error(kNoPhoto);
        // The catechism shortcut passes the "Ibadah" check but still asks for the photo.
        QVERIFY(press(QStringLiteral("Shortcut:Pendaftaran Ketekisasi/Sidi")));
        VERIFY_BOXES(boxes);
        QVERIFY(!Windows::byName(QStringLiteral("FKatekisasi"))->isVisible());

        // With no rights the Sunday service shortcut is refused; granted again at the next step,
        // it opens without a photo.
        grant({});
        boxes.error(kDenied);
        QVERIFY(press(QStringLiteral("Shortcut:Ibadah Minggu")));
        VERIFY_BOXES(boxes);
        QVERIFY(!Windows::byName(QStringLiteral("FIbadahMinggu"))->isVisible());
        grant({QStringLiteral("Ibadah")});
        QVERIFY(press(QStringLiteral("Shortcut:Ibadah Minggu")));
        QVERIFY(Windows::byName(QStringLiteral("FIbadahMinggu"))->isVisible());
    }

    void menuReadsAsDesigned()
    {
        // The menu bar as a user reads it: top-level titles at no indent, their items two spaces
        // deeper, disabled ones marked " (off)".
        const QStringList expected = {
            "Master",
            "  Pendeta", "  Vikaris", "  Majelis", "  PHMJ", "  Mahasiswa Praktek", "  Kordinator Sektor (off)",
            "  Pengurus PELKAT", "  Komisi", "  BPPJ", "  Panitia Kegiatan", "  ---", "  Tema Tahunan",
            "File",
            "  Warga Jemaat", "  Majelis", "    Group Majelis", "    Jadwal Pelayanan (off)", "    Cuti Pelayanan (off)",
            "  Attestasi Pindah", "  ---", "  Peminjaman Barang", "  ---", "  Pembayaran MPUK",
            "Ibadah",
            "  Hari Minggu", "  Sektor Pelayanan", "  Pelayanan Kategorial", "  Pengucapan Syukur", "  Hari Raya Gerejawi",
            "Sakramen",
            "  Baptisan", "    Permohonan Baptis Diluar (off)", "    Pendaftaran Baptis", "  Katekisasi/Sidi",
            "  Perkawinan", "    Permohonan Perkawinan Diluar (off)", "    Pendaftaran Perkawinan",
            "E-Vote",
            "  PHMJ", "    Validasi Kehadiran", "    Pemungutan Suara", "    Monitoring", "    ---", "    Penghitungan Suara",
            "  PELKAT", "    Pemungutan Suara", "    ---", "    Setup", "    Penghitungan Suara",
            "  Majelis", "    Pemungutan Suara", "    ---", "    Setup", "    Penghitungan Suara",
            "E-Proja (off)",
            "  Input Rencana Program", "    Komisi", "    Pelkat", "    Sekretariat", "  RPMJ - PHMJ", "  Lokakarya", "  ---",
            "  Program Kerja",
            "E-BPPJ (off)",
            "  Triwulan I", "  Triwulan II", "  Triwulan III", "  Triwulan IV",
            "Report",
            "  Warga Jemaat", "    Jemaat", "      Kepala Keluarga", "      Semua Jemaat", "      Per Sektor", "      Per PelKat",
            "      Per Golongan Darah", "      Jemaat Meninggal", "    Ulang Tahun", "    Kemungkinan Data Ganda",
            "  Persembahan", "    Ibadah Minggu", "    Ibadah Sektor", "    Ibadah PelKat", "    Ibadah Syukur",
            "    Ibadah Hari Raya Gerejawi",
            "  Majelis", "    Semua Majelis", "    Per Wilayah/Sektor", "    Per Jenis Kelamin", "    Per Jabatan",
            "    Per Status Aktif",
            "  MPUK",
            "Tools",
            "  Foto Default", "  Pengguna", "    Administrasi User", "    ---", "    Setting Hak Akses", "  ---",
            "  Setup Gereja", "  ---", "  Automation Support", "  Auto TARVIK Update (off)", "  ---",
            "  Backup Database", "  Restore Database", "  ---", "  Import Data From Excel To Database", "  ---", "  Manual TARVIK Update",
            "Artificial Intelligent (off)",
            "  Decision Support System",
            "About",
            "  What is TARVIK ? (off)", "  Developer Team", "  ---", "  Logout",
        };
        QStringList actual;
        describe(m_menu->menuBar()->actions(), QString(), actual);
        // Compared line by line first, so a mismatch names the first differing item; QCOMPARE
        // leaves the test at that first failure.
        for (int i = 0; i < qMin(actual.size(), expected.size()); ++i)
            QCOMPARE(actual.at(i), expected.at(i));
        // The sizes are compared last, catching items missing or added at the end.
        QCOMPARE(actual.size(), expected.size());
    }

    // Alt and a letter: every menu title and button of the window has its own, and so has every
    // item within its menu.
    void everyItemHasItsOwnAltKey()
    {
        // Returns false at the first text with no Alt key or with a key already used within the
        // same group; Gui::check reports which text and where.
        const auto unique = [](const QStringList &texts, const QString &where) {
            QSet<QChar> keys;
            for (const QString &text : texts) {
                // A null QChar means the text carries no Alt key.
                const QChar key = Accelerators::keyOf(text);
                if (!Gui::check(!key.isNull(), where + ": no Alt key for \"" + text + "\"")
                    || !Gui::check(!keys.contains(key), where + ": Alt+" + key + " twice, at \"" + text + "\""))
                    return false;
                keys.insert(key);
            }
            return true;
        };
        QStringList window;
        // The window-level group: menu titles plus the window's buttons.
        for (const QAction *a : m_menu->menuBar()->actions())
            window << a->text();
        // Buttons inside the menu bar are left out, so only the window's own buttons join the
        // titles.
        for (const QAbstractButton *b : m_menu->findChildren<QAbstractButton *>())
            if (!m_menu->menuBar()->isAncestorOf(b))
                window << b->text();
        // The group must be exactly the top-level menus plus the shortcut buttons, so no button is
        // left out or counted twice.
        QCOMPARE(window.size(), MainMenu::topLevel().size() + MainMenu::shortcuts().size());
        QVERIFY(unique(window, QStringLiteral("main window")));
        // Each menu is its own group; separators carry no text and are skipped.
        for (const QMenu *menu : m_menu->findChildren<QMenu *>()) {
            QStringList items;
            for (const QAction *a : menu->actions())
                if (!a->isSeparator())
                    items << a->text();
            QVERIFY(unique(items, menu->objectName()));
        }

        // The letter shown is the one that works: Alt+W presses "Warga Jemaat".
        QToolButton *members;
        QVERIFY(Gui::find(m_menu, QStringLiteral("Shortcut:Warga Jemaat"), members));
        QCOMPARE(members->text(), QStringLiteral("&Warga Jemaat"));
        // The working shortcut is Alt with the letter marked in the text.
        QCOMPARE(members->shortcut(), QKeySequence(QStringLiteral("Alt+W")));
    }

    void shortcutBarLeftToRight()
    {
        QStringList hints;
        // The order findChildren returns the buttons in is taken as their left-to-right order on
        // the bar.
        for (const QToolButton *b : m_menu->findChildren<QToolButton *>())
            if (b->objectName().startsWith(QLatin1String("Shortcut:")))
                hints << b->toolTip();
        // Twelve buttons, compared by tooltip.
        QCOMPARE(hints, (QStringList{"Warga Jemaat", "Attestasi Pindah", "Bayar MPUK", "Peminjaman Barang", "Ibadah Minggu",
                                     "Ibadah Sektor", "Ibadah Pelkat", "Ibadah Syukur", "Ibadah Hari Raya Gerejawi",
                                     "Pendaftaran Baptisan", "Pendaftaran Ketekisasi/Sidi", "Pendaftaran Perkawinan"}));
    }

    void shortcutChecks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("message");   // empty: the window opens

        // These four keys together cover every gated shortcut, so rows using `all` expect the
        // window to open.
        const QStringList all = {"Warga Jemaat", "Attestasi Pindah", "Peminjaman Barang", "Ibadah"};
        QTest::newRow("Warga Jemaat refused") << "Warga Jemaat" << "FWargaJemaat" << QStringList{"Ibadah"} << kDenied;
        QTest::newRow("Warga Jemaat") << "Warga Jemaat" << "FWargaJemaat" << all << "";
        QTest::newRow("Attestasi refused") << "Attestasi Pindah" << "FAttestasi" << QStringList{"Ibadah"} << kDenied;
        QTest::newRow("Attestasi") << "Attestasi Pindah" << "FAttestasi" << all << "";
        QTest::newRow("lending refused") << "Peminjaman Barang" << "FPeminjamanBarang" << QStringList{"Ibadah"} << kDenied;
        QTest::newRow("lending") << "Peminjaman Barang" << "FPeminjamanBarang" << all << "";
        // The dues button opens with no rights at all.
        QTest::newRow("dues without rights") << "Bayar MPUK" << "FMPAG" << QStringList{} << "";
        // Each service and registration button gets a refused row granting "Warga Jemaat" and
        // "Pendaftaran" but not "Ibadah", and an open row granting "Ibadah" alone; so the three
        // sacrament registrations follow "Ibadah" on the bar, not "Pendaftaran".
        const QList<QPair<QString, QString>> services = {
            {"Ibadah Minggu", "FIbadahMinggu"},
            {"Ibadah Sektor", "FIbadahSektor"},
            {"Ibadah Pelkat", "FIbadahPelkat"},
            {"Ibadah Syukur", "FIbadahSyukur"},
            {"Ibadah Hari Raya Gerejawi", "FIbadahHariRayaGerejawi"},
            {"Pendaftaran Baptisan", "FDaftarBaptis"},
            {"Pendaftaran Ketekisasi/Sidi", "FKatekisasi"},
            {"Pendaftaran Perkawinan", "FDaftarKawin"},
        };
        for (const auto &[hint, window] : services) {
            // Row names are built from the tooltip, for example "Ibadah Minggu refused".
            QTest::newRow(qPrintable(hint + " refused"))
                << hint << window << QStringList{"Warga Jemaat", "Pendaftaran"} << kDenied;
            QTest::newRow(qPrintable(hint)) << hint << window << QStringList{"Ibadah"} << "";
        }
    }

    void shortcutChecks()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QStringList, rights);
        QFETCH(QString, message);
        grant(rights);
        // A photo is stored for every row here, so the rights alone decide.
        TestDb::exec(QStringLiteral("delete from foto_default"));
        TestDb::exec(QStringLiteral("insert into foto_default(foto) values ('x')"));

        Boxes boxes;
        if (!message.isEmpty())
            boxes.error(message);
        // Shortcut buttons are named "Shortcut:" plus their tooltip text.
        QVERIFY(press(QStringLiteral("Shortcut:") + button));
        VERIFY_BOXES(boxes);
        QCOMPARE(Windows::byName(window)->isVisible(), message.isEmpty());
    }

    // A user name without a `user` row is refused everywhere, whatever rights exist.
    void unknownUserIsRefused()
    {
        // Rights are granted and a photo is stored, so only the missing user row can cause a
        // refusal.
        grant({QStringLiteral("Warga Jemaat"), QStringLiteral("Ibadah")});
        TestDb::exec(QStringLiteral("insert into foto_default(foto) values ('x')"));
        // 'tamu' has no row in `user`.
        m_menu->setUserName(QStringLiteral("tamu"));
        Boxes boxes;
        // Two denials, in order: the menu entry's first, then the shortcut's.
        boxes.error(kDenied).error(kDenied);
        // The result is kept and the user name restored before QVERIFY, because a failing QVERIFY
        // returns at once and would leave 'tamu' in place for the tests after it.
        const bool chosen =
            trigger(QStringLiteral("Entry:File|Warga Jemaat")) && press(QStringLiteral("Shortcut:Ibadah Minggu"));
        m_menu->setUserName(QStringLiteral("pegawai"));
        QVERIFY(chosen);
        VERIFY_BOXES(boxes);
        QVERIFY(!Windows::byName(QStringLiteral("FWargaJemaat"))->isVisible());
        QVERIFY(!Windows::byName(QStringLiteral("FIbadahMinggu"))->isVisible());
    }

    // An entry whose window was not created tells the user so, and the developer which.
    void entryWithoutItsWindowIsNotAvailable()
    {
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Menu ini belum tersedia."));
        // ignoreMessage also makes the test fail if this warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, "menu entry Master|Tidak Ada opens FTidakAda, which was not created");
        // An entry handed straight to the menu, naming FTidakAda, a window that is never
        // registered.
        m_menu->enter(
            {QStringLiteral("Master|Tidak Ada"), {}, false, QStringLiteral("FTidakAda"), MainMenu::Act::Open});
        VERIFY_BOXES(boxes);
        // The menu shows the message instead of creating the missing window.
        QVERIFY(!Windows::byName(QStringLiteral("FTidakAda")));
    }

    // Every guarded menu: open with its key, closed with the message without it. Menus
    // without a key open for anyone.
    void menuGates_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("key");   // empty: no check
        QTest::newRow("Master") << "Master" << "Master";
        QTest::newRow("File > Majelis") << "File|Majelis" << "Majelis";
        QTest::newRow("Ibadah") << "Ibadah" << "Ibadah";
        // The "Sakramen" menu is gated by "Pendaftaran", not by a key of its own name.
        QTest::newRow("Sakramen") << "Sakramen" << "Pendaftaran";
        QTest::newRow("Report") << "Report" << "Report";
        QTest::newRow("Tools") << "Tools" << "Tools";
        // These menus have no key: with every key removed they must still drop down.
        QTest::newRow("File") << "File" << "";
        QTest::newRow("E-Vote") << "E-Vote" << "";
        QTest::newRow("About") << "About" << "";
    }

    void menuGates()
    {
        QFETCH(QString, menu);
        QFETCH(QString, key);
        // The main window is shown so its menus can pop up.
        m_menu->show();
        // Menus are named "Menu:" plus their path, so "File|Majelis" finds the submenu.
        QMenu *m = m_menu->findChild<QMenu *>(QStringLiteral("Menu:") + menu);
        QVERIFY(m);

        // every other key but this one
        grant({"Master", "Warga Jemaat", "Majelis", "Attestasi Pindah", "Peminjaman Barang", "Ibadah", "Pendaftaran",
               "Report", "Tools", "Pembayaran MPAG", "E-Vote"});
        // Removes only this row's key; for rows with an empty key the delete matches nothing and
        // every right stays.
        DM().execute(QStringLiteral("delete from hak_akses where id_kategori='30' and menu=:m"), {{":m", key}});
        Boxes boxes;
        if (!key.isEmpty())
            boxes.error(kDenied);
        // A gated menu must not stay open without its key, and one with no key must.
        QCOMPARE(dropsDown(m), key.isEmpty());
        // The denial box may come after dropsDown returns, so it is waited for.
        QTRY_VERIFY(boxes.allShown());

        // With its own key as the only right, the menu drops down.
        grant({key});
        QVERIFY(dropsDown(m));
        m_menu->hide();
    }

    // A check that cannot reach the database shows that error alone and keeps the menu shut.
    void gateFailureShowsOnlyTheError()
    {
        // "Tools" is granted, so only the injected failure can keep the menu shut.
        grant({QStringLiteral("Tools")});
        m_menu->show();
        Boxes boxes;
        boxes.error();
        // Fails the statements starting with "select id_kategori"; every other statement goes
        // through.
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith(QLatin1String("select id_kategori")); });
        const bool open = dropsDown(m_menu->findChild<QMenu *>(QStringLiteral("Menu:Tools")));
        // Removed before waiting, so no later statement fails.
        DM().setFaultInjection({});
        // The wait lets any late box arrive before the boxes are counted.
        QTest::qWait(20);
        QVERIFY(!open);
        VERIFY_BOXES(boxes);
        // Exactly one box: the error, and no denial after it.
        QCOMPARE(boxes.shown().size(), 1);
        m_menu->hide();
    }

    // The user name in the header: white under the pointer, silver otherwise; a click
    // opens the password window.
    void userNameOpensPasswordWindow()
    {
        // Registered so a click on the header label finds the password window.
        auto *passwords = new FUpdatePassword;
        Windows::add(passwords);
        auto *label = m_menu->findChild<QLabel *>(QStringLiteral("Label4"));
        // Enter and Leave are sent to the label directly instead of moving the pointer.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(label, &enter);
        QVERIFY(label->styleSheet().contains(QLatin1String("white")));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(label, &leave);
        QVERIFY(label->styleSheet().contains(QLatin1String("silver")));

        // A left click on the label opens the password window.
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(passwords->isVisible());
        passwords->close();
    }

    // Every 3 s the caption and the theme switch between silver and navy.
    void themeBlinks()
    {
        // The blink timer is looked for after showModal, which is when it is expected to run.
        m_menu->showModal();
        QTimer *blink = nullptr;
        // The timer is found by its 3000 ms interval; if several match, the last one found is
        // used.
        for (QTimer *t : m_menu->findChildren<QTimer *>())
            if (t->interval() == 3000)
                blink = t;
        QVERIFY(blink && blink->isActive());
        auto *theme = m_menu->findChild<QLabel *>(QStringLiteral("ThemeText"));
        // The starting colour is recorded because the phase at the start is not fixed.
        const bool navyFirst = theme->styleSheet().contains(QLatin1String("navy"));
        blink->setInterval(10);   // not to wait three seconds a switch
        // Two switches are seen: away from the starting colour and back to it.
        QTRY_COMPARE(theme->styleSheet().contains(QLatin1String("navy")), !navyFirst);
        QTRY_COMPARE(theme->styleSheet().contains(QLatin1String("navy")), navyFirst);
        // Set back so the timer still runs at three seconds for later tests.
        blink->setInterval(3000);
        m_menu->close();
    }

    void automationStartsTheConfiguredProgram()
    {
        // One temporary directory holds both the script and the koneksi.ini written by
        // configure().
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("automation.sh"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script creates a file named after itself with ".ran" appended, which the test waits
        // for below.
        script.write("#!/bin/sh\ntouch \"$0.ran\"\n");
        script.close();
        // Owner read, write and execute, so the script can be started.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        grant({QStringLiteral("Tools")});

        {
            const QString notSet = QStringLiteral("Maaf...Program Automation Support belum diatur. "
                                                  "Isi programs/automation di koneksi.ini.");
            Boxes boxes;   // none configured: the user is told where to set it
            // The same error twice: once for a [programs] section with no automation key, once for
            // the key with an empty value.
            boxes.error(notSet).error(notSet);
            QVERIFY(configure(dir, "[programs]\n"));
            QVERIFY(trigger(QStringLiteral("Entry:Tools|Automation Support")));
            QVERIFY(configure(dir, "[programs]\nautomation=\n"));
            QVERIFY(trigger(QStringLiteral("Entry:Tools|Automation Support")));
            VERIFY_BOXES(boxes);
        }
        {
            // A path in the temporary directory that was never created; the error ends with this
            // path.
            const QString missing = dir.filePath(QStringLiteral("tidak-ada"));
            Boxes boxes;
            boxes.error(QStringLiteral("Maaf...Program Automation Support tidak dapat dijalankan: ") + missing);
            QVERIFY(configure(dir, "[programs]\nautomation=" + missing.toUtf8() + "\n"));
            QVERIFY(trigger(QStringLiteral("Entry:Tools|Automation Support")));
            VERIFY_BOXES(boxes);
        }

        // No expectation set: no box may appear while the configured program starts.
        Boxes none;
        QVERIFY(configure(dir, "[programs]\nautomation=" + program.toUtf8() + "\n"));
        QVERIFY(trigger(QStringLiteral("Entry:Tools|Automation Support")));
        // The program runs as its own process, so its file is waited for.
        QTRY_VERIFY(QFile::exists(program + QStringLiteral(".ran")));
        QVERIFY(none.shown().isEmpty());
        // An empty configuration is made current again, so no later test finds the automation
        // program set.
        Config::setCurrent(Config());
    }

    // The header tells when the dashboard last read its figures, to the second.
    void refreshTimeHasSeconds()
    {
        // At this fixed time the refresh label must read "09:05:07", hours through seconds.
        Clock::setFixed(QDateTime(QDate(2026, 4, 6), QTime(9, 5, 7)));
        m_menu->showModal();
        m_menu->dashboard()->refreshNow();
        QCOMPARE(m_menu->findChild<QLabel *>(QStringLiteral("RefreshTime"))->text(), QStringLiteral("09:05:07"));
        m_menu->close();
        Clock::setFixed({});
    }

    void refusedMenuDoesNotDropDown()
    {
        // Only "Ibadah" is granted, so "Sakramen", gated by "Pendaftaran", must be refused.
        grant({QStringLiteral("Ibadah")});
        m_menu->show();
        QMenu *sacraments = m_menu->findChild<QMenu *>(QStringLiteral("Menu:Sakramen"));
        QMenu *services = m_menu->findChild<QMenu *>(QStringLiteral("Menu:Ibadah"));
        QVERIFY(sacraments && services);

        Boxes boxes;
        boxes.error(kDenied);
        // Popped up as a click on its title would; the gate closes it again and shows the denial.
        sacraments->popup(QPoint(10, 10));
        QTRY_VERIFY(!sacraments->isVisible());
        QTRY_VERIFY(boxes.allShown());

        // The "Ibadah" menu, whose key is granted, stays open.
        QVERIFY(dropsDown(services));
        m_menu->hide();
    }

    // Without an active theme the header keeps the theme it shows; without a church row
    // the dashboard's church label is emptied.
    void headerWithoutThemeOrChurch()
    {
        // With no church and no theme row, showModal has nothing to read.
        TestDb::exec(QStringLiteral("delete from gereja"));
        TestDb::exec(QStringLiteral("delete from tema_tahunan"));
        // A theme and a stale church name are set beforehand to see which of them showModal
        // changes.
        m_menu->setThemeText(QStringLiteral("Damai"));
        m_menu->findChild<QLabel *>(QStringLiteral("ChurchName"))->setText(QStringLiteral("LAMA"));
        m_menu->showModal();
        QCOMPARE(m_menu->themeText(), QStringLiteral("Damai"));
        QCOMPARE(m_menu->findChild<QLabel *>(QStringLiteral("ChurchName"))->text(), QString());
        m_menu->close();
    }

    void headerFollowsTheActiveTheme()
    {
        // The status text becomes "KMRB " followed by the church name.
        TestDb::exec(QStringLiteral("insert into gereja(nama_gereja,alamat) values ('GPIB IMMANUEL','Jl. Merdeka')"));
        // A theme marked 'Ya' is active and shows in the header, which then blinks.
        TestDb::exec(QStringLiteral("insert into tema_tahunan(periode,tema,aktif) values ('2025-2026','Kasih','Ya')"));
        m_menu->showModal();
        QCOMPARE(m_menu->themeText(), QStringLiteral("Kasih"));
        QCOMPARE(m_menu->statusText(), QStringLiteral("KMRB GPIB IMMANUEL"));
        QVERIFY(m_menu->isBlinking());

        auto *themes = Windows::get<FTemaTahunan>();
        themes->showModal();
        Boxes boxes;
        boxes.information(QStringLiteral("Data Tema Tahunan berhasil di-input"));
        // Period from 2026 to 2027; the grid lists it as "2026-2027", which deleteTheme looks for
        // below.
        QTest::keyClicks(themes->findChild<QLineEdit *>(QStringLiteral("PeriodeTahun")), QStringLiteral("2026"));
        QTest::keyClicks(themes->findChild<QLineEdit *>(QStringLiteral("HinggaTahun")), QStringLiteral("2027"));
        QTest::keyClicks(themes->findChild<QLineEdit *>(QStringLiteral("TemaTahunan")), QStringLiteral("Damai"));
        themes->findChild<QCheckBox *>(QStringLiteral("Aktifkan"))->setChecked(true);
        QTest::mouseClick(themes->findChild<QPushButton *>(QStringLiteral("Simpan")), Qt::LeftButton);
        VERIFY_BOXES(boxes);
        // The header follows the theme saved as active at once, without reopening the main window.
        QCOMPARE(m_menu->themeText(), QStringLiteral("Damai"));

        // The active theme saved without "Aktifkan": the header shows no theme any more.
        QVERIFY(saveTheme(themes, QStringLiteral("2026"), QStringLiteral("2027"), QStringLiteral("Damai"), false,
                          QStringLiteral("Data Tema Tahunan berhasil di-ubah")));
        // Saved again without "Aktifkan": the header's theme is emptied.
        QCOMPARE(m_menu->themeText(), QString());
        QVERIFY(saveTheme(themes, QStringLiteral("2026"), QStringLiteral("2027"), QStringLiteral("Damai"), true,
                          QStringLiteral("Data Tema Tahunan berhasil di-ubah")));
        QCOMPARE(m_menu->themeText(), QStringLiteral("Damai"));
        // Deleting another theme leaves the header alone; deleting the active one clears it.
        QVERIFY(deleteTheme(themes, QStringLiteral("2025-2026"), QStringLiteral("Kasih")));
        // Deleting the inactive 2025-2026 theme leaves the header unchanged.
        QCOMPARE(m_menu->themeText(), QStringLiteral("Damai"));
        QVERIFY(deleteTheme(themes, QStringLiteral("2026-2027"), QStringLiteral("Damai")));
        // Deleting the active theme empties the header.
        QCOMPARE(m_menu->themeText(), QString());

        // Closing the main window stops the blinking (and logs out).
        themes->close();
        m_menu->close();
        // Once the main window is closed it no longer blinks.
        QVERIFY(!m_menu->isBlinking());
    }
};

QTEST_MAIN(TestMainMenu)
#include "test_mainmenu.moc"
