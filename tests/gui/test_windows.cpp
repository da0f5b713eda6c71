// Every window is created once at start, under its class name, so the menu entries and
// the pick dialogs find it.
#include "core/DataModule.h"
#include "gui/Windows.h"
#include "gui/shell/MainMenu.h"
#include "support/TestDb.h"
#include "gui/FormWindow.h"

#include <QSet>
#include <QTest>

class TestWindows : public QObject
{
    Q_OBJECT
private slots:
    void createdOnceUnderTheirClassNames()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_app_windows")));
        Windows::createAll();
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
        Windows::destroyAll();
    }
};

QTEST_MAIN(TestWindows)
#include "test_windows.moc"
