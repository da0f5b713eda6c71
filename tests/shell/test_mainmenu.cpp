// The main window's gates: access checks per menu key, the default-photo test, the
// shortcut buttons, the refused top-level menus, and the header.
#include "app/DataModule.h"
#include "app/Windows.h"
#include "shell/FMenu.h"
#include "shell/FTemaTahunan.h"
#include "shell/MainMenu.h"
#include "shell/Session.h"
#include "support/Boxes.h"
#include "support/TestDb.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Box text expected when the category of the logged-in user has no right for the entry's menu key.
const QString kDenied = QStringLiteral("Maaf...Anda tidak bisa akses menu ini");
// Box text expected when foto_default has no row and the entry needs a default photo.
const QString kNoPhoto = QStringLiteral("Maaf...Belum ada Foto Default! Silahkan Masukkan Foto Default Terlebih dahulu. "
                                        "Tools >> Foto Default");

// Stands in for the window an entry opens.
FormWindow *probe(const QString &name)
{
    // A window already registered under that name is reused, so two entries that open the same
    // window share one target and probing twice adds nothing.
    if (FormWindow *w = Windows::byName(name))
        return w;
    // Otherwise a bare FormWindow with that object name is registered, so Windows::byName finds it
    // and entryChecks can test whether the entry showed it.
    auto *w = new FormWindow;
    w->setObjectName(name);
    Windows::add(w);
    return w;
}

// Replaces every right of category '30', the category of the user inserted in initTestCase, with
// exactly `keys`; an empty list leaves that category with no right at all, and other categories
// are untouched.
void grant(const QStringList &keys)
{
    TestDb::exec(QStringLiteral("delete from hak_akses where id_kategori='30'"));
    for (const QString &key : keys)
        DM().execute(QStringLiteral("insert into hak_akses(id_kategori,menu) values ('30',:m)"), {{":m", key}});
}

// Hides every registered window except one whose object name is FMenu, so each test and data row
// starts with all entry targets hidden.
void closeAll()
{
    for (FormWindow *w : Windows::all())
        if (w->objectName() != QLatin1String("FMenu"))
            w->hide();
}

}

// Drives FMenu as the user "pegawai" of category '30'; each test sets that category's rights and
// the foto_default table itself before it triggers anything.
class TestMainMenu : public QObject
{
    Q_OBJECT
    FMenu *m_menu = nullptr;

    // Menu entries are found by object names of the form "Entry:<menu>|<item>|...", as the data
    // rows spell them; null if no such action exists.
    QAction *entry(const QString &objectName) { return m_menu->findChild<QAction *>(objectName); }

private slots:
    // Order: a fresh database, the user row, the menu and theme windows registered, one probe per
    // entry that names a window, then the user name given both to the menu and to Session.
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_shell_mainmenu")));
        // Category '30' here is the one grant() rewrites, and active 'Y' marks the user as logged
        // in.
        TestDb::exec(QStringLiteral("insert into user(nama,username,pswd,id_kategori,active) "
                                    "values ('PEGAWAI','pegawai','x','30','Y')"));
        m_menu = new FMenu;
        Windows::add(m_menu);
        Windows::add(new FTemaTahunan);
        // Entries with an empty window field open nothing and get no probe.
        for (const MainMenu::Entry &e : MainMenu::entries())
            if (!e.window.isEmpty())
                probe(e.window);
        m_menu->setUserName(QStringLiteral("pegawai"));
        Session::setUserName(QStringLiteral("pegawai"));
    }

    // Destroys every registered window, m_menu and the probes included.
    void cleanupTestCase() { Windows::destroyAll(); }
    // Runs after each test function and after each data row, so a window opened by one row cannot
    // make the next row's visibility check pass.
    void cleanup() { closeAll(); }

    // One row per menu entry: the rights granted, whether a default photo exists, and the box
    // expected, if any.
    void entryChecks_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("photo");       // a default photo is stored
        QTest::addColumn<QString>("message");  // empty: the window opens

        QTest::newRow("Warga Jemaat with right and photo")
            << "Entry:File|Warga Jemaat" << "FWargaJemaat" << QStringList{"Warga Jemaat"} << true << "";
        QTest::newRow("Warga Jemaat without right")
            << "Entry:File|Warga Jemaat" << "FWargaJemaat" << QStringList{"Master"} << true << kDenied;
        QTest::newRow("Warga Jemaat without photo")
            << "Entry:File|Warga Jemaat" << "FWargaJemaat" << QStringList{"Warga Jemaat"} << false << kNoPhoto;
        // With no key Attestasi is refused even though a photo exists; with its key it opens
        // without a photo, so this entry checks the right but not the photo.
        QTest::newRow("Attestasi needs its key") << "Entry:File|Attestasi Pindah" << "FAttestasi" << QStringList{}
                                                 << true << kDenied;
        QTest::newRow("Attestasi with key") << "Entry:File|Attestasi Pindah" << "FAttestasi"
                                            << QStringList{"Attestasi Pindah"} << false << "";
        // These three rows grant nothing and store no photo, yet each window opens with no box.
        QTest::newRow("MPUK has no check") << "Entry:File|Pembayaran MPUK" << "FMPAG" << QStringList{} << false << "";
        QTest::newRow("reports have no check")
            << "Entry:Report|Warga Jemaat|Jemaat|Kepala Keluarga" << "FRepKK" << QStringList{} << false << "";
        QTest::newRow("E-Vote has no check") << "Entry:E-Vote|PHMJ|Monitoring" << "FMonitoringPHMJ" << QStringList{}
                                             << false << "";
        // Pendeta opens with no right granted but is still refused when foto_default is empty.
        QTest::newRow("Pendeta needs a photo only") << "Entry:Master|Pendeta" << "FPendeta" << QStringList{} << false
                                                    << kNoPhoto;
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
        // Rights and photo are set afresh for every row, so no row depends on what the previous
        // row left.
        grant(rights);
        TestDb::exec(QStringLiteral("delete from foto_default"));
        if (photo)
            TestDb::exec(QStringLiteral("insert into foto_default(foto) values ('x')"));

        // Only a row with a message queues an expected error box; VERIFY_BOXES then checks the
        // boxes against that queue.
        Boxes boxes;
        if (!message.isEmpty())
            boxes.error(message);
        QAction *a = entry(action);
        QVERIFY2(a, qPrintable(action));
        a->trigger();
        VERIFY_BOXES(boxes);
        // The window must be visible exactly when no box is expected; for "Pendeta needs a photo
        // only" the message is kNoPhoto, so FPendeta must stay hidden.
        QCOMPARE(Windows::byName(window)->isVisible(), message.isEmpty());
    }

    // "Ibadah" opens the sacrament registrations from the shortcut bar, while the
    // "Sakramen" menu itself stays closed for the same user.
    void sacramentShortcutsGatedByIbadah()
    {
        // Only "Ibadah" and no photo: the baptism shortcut opens FDaftarBaptis with no box, while
        // the catechism shortcut passes the right but fails on the missing photo.
        grant({QStringLiteral("Ibadah")});
        TestDb::exec(QStringLiteral("delete from foto_default"));
        Boxes boxes;
        QTest::mouseClick(m_menu->findChild<QToolButton *>(QStringLiteral("Shortcut:Pendaftaran Baptisan")), Qt::LeftButton);
        QVERIFY(Windows::byName(QStringLiteral("FDaftarBaptis"))->isVisible());

        boxes.error(kNoPhoto);
        QTest::mouseClick(m_menu->findChild<QToolButton *>(QStringLiteral("Shortcut:Pendaftaran Ketekisasi/Sidi")),
                          Qt::LeftButton);
        VERIFY_BOXES(boxes);
        QVERIFY(!Windows::byName(QStringLiteral("FKatekisasi"))->isVisible());

        // With the rights emptied, the Sunday service shortcut is refused with kDenied and its
        // window stays hidden.
        grant({});
        boxes.error(kDenied);
        QTest::mouseClick(m_menu->findChild<QToolButton *>(QStringLiteral("Shortcut:Ibadah Minggu")), Qt::LeftButton);
        VERIFY_BOXES(boxes);
        QVERIFY(!Windows::byName(QStringLiteral("FIbadahMinggu"))->isVisible());
    }

    void refusedMenuDoesNotDropDown()
    {
        // Only "Ibadah" is granted, so the Sakramen menu is refused while the Ibadah menu may
        // open.
        grant({QStringLiteral("Ibadah")});
        m_menu->show();
        QMenu *sacraments = m_menu->findChild<QMenu *>(QStringLiteral("Menu:Sakramen"));
        QMenu *services = m_menu->findChild<QMenu *>(QStringLiteral("Menu:Ibadah"));
        QVERIFY(sacraments && services);

        Boxes boxes;
        boxes.error(kDenied);
        sacraments->popup(QPoint(10, 10));
        // QTRY_VERIFY polls while events run, so the refusal may close the menu and show its box
        // after popup() has returned.
        QTRY_VERIFY(!sacraments->isVisible());
        QTRY_VERIFY(boxes.allShown());

        services->popup(QPoint(10, 10));
        // Lets pending events run, so a refusal of the Ibadah menu would have had time to close it
        // before the check.
        QTest::qWait(20);
        QVERIFY(services->isVisible());
        // The menu and the main window are closed here because cleanup() never hides the FMenu
        // window.
        services->close();
        m_menu->hide();
    }

    void headerFollowsTheActiveTheme()
    {
        // One church row and one active theme give the header its texts: the theme as it stands
        // and "KMRB " followed by the church name.
        TestDb::exec(QStringLiteral("insert into gereja(nama_gereja,alamat) values ('GPIB IMMANUEL','Jl. Merdeka')"));
        TestDb::exec(QStringLiteral("insert into tema_tahunan(periode,tema,aktif) values ('2025-2026','Kasih','Ya')"));
        m_menu->showModal();
        QCOMPARE(m_menu->themeText(), QStringLiteral("Kasih"));
        QCOMPARE(m_menu->statusText(), QStringLiteral("KMRB GPIB IMMANUEL"));
        QVERIFY(m_menu->isBlinking());

        auto *themes = Windows::get<FTemaTahunan>();
        themes->showModal();
        Boxes boxes;
        boxes.information(QStringLiteral("Data Tema Tahunan berhasil di-input"));
        // The period is typed into two fields, start and end year, before the theme text.
        QTest::keyClicks(themes->findChild<QLineEdit *>(QStringLiteral("PeriodeTahun")), QStringLiteral("2026"));
        QTest::keyClicks(themes->findChild<QLineEdit *>(QStringLiteral("HinggaTahun")), QStringLiteral("2027"));
        QTest::keyClicks(themes->findChild<QLineEdit *>(QStringLiteral("TemaTahunan")), QStringLiteral("Damai"));
        themes->findChild<QCheckBox *>(QStringLiteral("Aktifkan"))->setChecked(true);
        QTest::mouseClick(themes->findChild<QPushButton *>(QStringLiteral("Simpan")), Qt::LeftButton);
        VERIFY_BOXES(boxes);
        // Saving an active theme in FTemaTahunan updates the open main window's header without
        // reopening it.
        QCOMPARE(m_menu->themeText(), QStringLiteral("Damai"));

        // Closing the main window stops the blinking (and logs out).
        themes->close();
        m_menu->close();
        QVERIFY(!m_menu->isBlinking());
    }
};

QTEST_MAIN(TestMainMenu)
#include "test_mainmenu.moc"
