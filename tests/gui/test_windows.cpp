// Every window is created once at start, under its class name, so the menu entries and
// the pick dialogs find it; every main-menu entry and shortcut button of the program, as
// created, opens its window, says it is not available yet, or stays silent by design. They
// open on the old program's data as the program brought it over, with its administrator.
#include "core/DataModule.h"
#include "gui/FormWindow.h"
#include "gui/Windows.h"
#include "gui/shell/FMenu.h"
#include "gui/shell/MainMenu.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/LegacyDb.h"
#include "support/TestDb.h"

#include <QAction>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The windows open besides the main window.
QStringList openWindows()
{
    QStringList open;
    for (FormWindow *w : Windows::all())
        if (w->isVisible() && w->objectName() != QLatin1String("FMenu"))
            open << w->objectName();
    return open;
}

}

class TestWindows : public QObject
{
    Q_OBJECT
    FMenu *m_menu = nullptr;
    QTemporaryDir m_backups;

    // The entry opens its window, or says it is not available when its window is on the
    // not-built-yet list; `act` runs it (a click on the entry or on a shortcut).
    template<class Act>
    [[nodiscard]] static bool opens(const MainMenu::Entry &e, Act act)
    {
        const bool built = Windows::byName(e.window);
        if (!Gui::check(built || MainMenu::notBuiltYet().contains(e.window),
                        QStringLiteral("%1 opens %2, which is neither created (Windows::createAll) nor on "
                                       "MainMenu::notBuiltYet()").arg(e.path, e.window)))
            return false;
        Boxes boxes;
        if (!built)
            boxes.error(MainMenu::notAvailable());
        const QStringList expected = built ? QStringList{e.window} : QStringList();
        return Gui::act(act) && Gui::check(boxes.allShown(), e.path + " did not show " + boxes.pendingText())
               && Gui::check(openWindows() == expected,
                             QStringLiteral("%1 left open: %2").arg(e.path, openWindows().join(QStringLiteral(", "))));
    }

private slots:
    void initTestCase()
    {
        // every key (the old program's administrators have them) and default photos: no entry is refused
        QVERIFY(LegacyDb::load(QStringLiteral("t_app_windows")));
        QVERIFY2(LegacyDb::upgrade(QStringLiteral("t_app_windows"), m_backups.path()), qPrintable(DM().lastError()));
        Windows::createAll();
        m_menu = Windows::get<FMenu>();
        QVERIFY(m_menu);
        m_menu->setUserName(QStringLiteral("admin"));
    }

    void cleanup() { Gui::closeAll(); }
    void cleanupTestCase() { Windows::destroyAll(); }

    void createdOnceUnderTheirClassNames()
    {
        QSet<QString> names;
        for (FormWindow *w : Windows::all()) {
            QCOMPARE(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
            QVERIFY2(!names.contains(w->objectName()), qPrintable("twice: " + w->objectName()));
            names << w->objectName();
        }
        QCOMPARE(Windows::all().first()->objectName(), QStringLiteral("FLogin"));
        // the windows built so far that the main menu opens
        for (const QString &name : {"FWargaJemaat", "FRepKK", "FUser", "FSettingHakAkses", "FGereja",
                                    "FTemaTahunan", "FFotoDefault"}) {
            QVERIFY2(names.contains(name), qPrintable("missing " + QString(name)));
            bool named = false;
            for (const MainMenu::Entry &e : MainMenu::entries())
                named = named || e.window == name;
            QVERIFY2(named, qPrintable("no menu entry opens " + QString(name)));
        }
    }

    // The list only holds windows that entries open and that are not there yet: a window
    // that arrives leaves it.
    void notBuiltYetListIsCurrent()
    {
        for (const QString &name : MainMenu::notBuiltYet()) {
            QVERIFY2(!Windows::byName(name), qPrintable(name + " is created now: take it off MainMenu::notBuiltYet()"));
            bool opened = false;
            for (const MainMenu::Entry &e : MainMenu::entries())
                opened = opened || (e.act == MainMenu::Act::Open && !e.disabled && e.window == name);
            QVERIFY2(opened, qPrintable("no usable menu entry opens " + name));
        }
    }

    void everyEntry_data()
    {
        QTest::addColumn<QString>("path");
        for (const MainMenu::Entry &e : MainMenu::entries())
            QTest::newRow(qPrintable(e.path)) << e.path;
    }

    void everyEntry()
    {
        QFETCH(QString, path);
        const MainMenu::Entry &e = *MainMenu::find(path);
        auto *action = m_menu->findChild<QAction *>(QStringLiteral("Entry:") + path);
        QVERIFY2(action, qPrintable("the main window has no entry " + path));
        QCOMPARE(action->isEnabled(), !e.disabled);
        const auto click = [action] { action->trigger(); };

        if (e.act == MainMenu::Act::Open && !e.disabled) {
            QVERIFY(opens(e, click));
            return;
        }
        if (e.act == MainMenu::Act::Logout) {
            m_menu->showModal();
            QVERIFY(Gui::act(click));
            QVERIFY(!m_menu->isVisible());
            return;
        }
        Boxes boxes;   // none expected, but Automation with no program configured says so
        if (e.act == MainMenu::Act::Automation && !e.disabled)
            boxes.error(QStringLiteral("Maaf...Program Automation Support belum diatur. "
                                       "Isi programs/automation di koneksi.ini."));
        QVERIFY(Gui::act(click));
        VERIFY_BOXES(boxes);
        QCOMPARE(openWindows(), QStringList());
    }

    void everyShortcut_data()
    {
        QTest::addColumn<QString>("hint");
        for (const MainMenu::Shortcut &s : MainMenu::shortcuts())
            QTest::newRow(qPrintable(s.hint)) << s.hint;
    }

    // A shortcut acts as its menu entry.
    void everyShortcut()
    {
        QFETCH(QString, hint);
        QString entry;
        for (const MainMenu::Shortcut &s : MainMenu::shortcuts())
            if (s.hint == hint)
                entry = s.entry;
        const MainMenu::Entry *e = MainMenu::find(entry);
        QVERIFY2(e, qPrintable(QStringLiteral("the shortcut %1 acts as %2, which is no menu entry").arg(hint, entry)));
        QVERIFY(e->act == MainMenu::Act::Open && !e->disabled);
        auto *button = m_menu->findChild<QToolButton *>(QStringLiteral("Shortcut:") + hint);
        QVERIFY2(button, qPrintable("the main window has no shortcut " + hint));
        QVERIFY(opens(*e, [button] { QTest::mouseClick(button, Qt::LeftButton); }));
    }
};

QTEST_MAIN(TestWindows)
#include "test_windows.moc"
