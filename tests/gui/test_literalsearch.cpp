// Every search window finds names as they are typed: "%", "_" and "\" in the search text
// are the characters themselves, never wildcards or escapes.
#include "core/DataModule.h"
#include "gui/PickDialog.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/registry/FCariWargaJemaat.h"
#include "gui/shell/FTemaTahunan.h"
#include "gui/shell/FUser.h"
#include "support/Gui.h"
#include "support/Modal.h"
#include "support/TestDb.h"

#include <QRadioButton>
#include <QTest>

using namespace Gui;

namespace {

// One name per key; each window's grid shows the key (NIJ, NIK, user name, period).
const QList<QPair<QString, QString>> kNames = {{"K1", "ANTON_S"},   {"K2", "ANTONIUS"}, {"K3", "BUDI 100%"},
                                               {"K4", "BUDI 1000"}, {"K5", "C\\D"},      {"K6", "CD"},
                                               {"K7", "C%D"}};

// The keys the window lists for `typed`, sorted; false when it could not be driven.
[[nodiscard]] bool search(const QString &window, const QString &typed, QStringList &keys)
{
    // Stays null when the grid lookup fails. In that case `keys` is left empty, or untouched in
    // the three window branches.
    QueryGrid *grid = nullptr;
    bool ok = true;
    // The picker blocks inside pick(), so its work is registered with Modal::whenShown before
    // pick() is called. The callback reads the grid and then clicks Close, which lets pick()
    // return.
    if (window == QLatin1String("picker")) {
        FCariNIJ *picker = Windows::get<FCariNIJ>();
        PickMode everyone;
        // Lists every detail_kk row, and `fill` accepts any row, so only the typed search text
        // decides which NIJs reach the grid.
        everyone.statement = {QStringLiteral("select nij,nama_gabung,sekpel from detail_kk")};
        everyone.fill = [](const Query &) { return true; };
        Modal::whenShown(picker, [&] {
            picker->setSearchText(typed);
            ok = find(picker, QStringLiteral("grid"), grid);
            keys = ok ? gridColumn(grid, 0) : QStringList();
            // Close is clicked even when the grid was not found, so the dialog still ends. `&& ok`
            // keeps an earlier failure.
            ok = click(picker, QStringLiteral("Close")) && ok;
        });
        picker->pick(everyone);
    } else if (window == QLatin1String("families")) {
        auto *families = Windows::get<FCariWargaJemaat>();
        // Every step after this runs while the window is open, and close() at the end of the
        // branch leaves it ready for the next row.
        families->showModal();
        QRadioButton *byName;
        // The chain stops at the first failing step. For example, a missing radio button means
        // nothing is typed or searched. Choosing rbNama makes the filter search by name.
        ok = find(families, QStringLiteral("rbNama"), byName) && act([&] { QTest::mouseClick(byName, Qt::LeftButton); })
             && type(families, QStringLiteral("filter"), typed) && click(families, QStringLiteral("Cari"))
             && find(families, QStringLiteral("grid"), grid);
        if (ok)
            keys = gridColumn(grid, 0);
        families->close();
    } else if (window == QLatin1String("users")) {
        auto *users = Windows::get<FUser>();
        users->showModal();
        ok = type(users, QStringLiteral("CariNama"), typed) && click(users, QStringLiteral("Cari"))
             && find(users, QStringLiteral("Grid"), grid);
        if (ok)
            keys = gridColumn(grid, 1);
        users->close();
    } else {
        // Any window name other than the three above drives the theme window.
        auto *themes = Windows::get<FTemaTahunan>();
        themes->showModal();
        QRadioButton *byTheme;
        ok = find(themes, QStringLiteral("FilterTema"), byTheme) && act([&] { QTest::mouseClick(byTheme, Qt::LeftButton); })
             && type(themes, QStringLiteral("Tema"), typed) && click(themes, QStringLiteral("Cari"))
             && find(themes, QStringLiteral("Grid"), grid);
        if (ok)
            keys = gridColumn(grid, 0);
        themes->close();
    }
    // Sorted so the comparison does not depend on the grid's order. The expected lists are written
    // sorted.
    keys.sort();
    return ok;
}

}

class TestLiteralSearch : public QObject
{
    Q_OBJECT
private slots:
    // Each name goes into all four tables under its own key, so every window searches the same
    // seven names.
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_literalsearch")));
        Windows::createAll();
        for (const auto &[key, name] : kNames) {
            DM().execute(QStringLiteral("insert into detail_kk(nik,nij,nama_gabung,sts_hidup,sekpel) values (:k,:k,:n,'Hidup',1)"),
                         {{":k", key}, {":n", name}});
            DM().execute(QStringLiteral("insert into header_kk(nik,nama_kk) values (:k,:n)"), {{":k", key}, {":n", name}});
            DM().execute(QStringLiteral("insert into user(username,nama,id_kategori) values (:k,:n,'10')"),
                         {{":k", key}, {":n", name}});
            DM().execute(QStringLiteral("insert into tema_tahunan(periode,tema) values (:k,:n)"), {{":k", key}, {":n", name}});
        }
    }

    void cleanupTestCase() { Windows::destroyAll(); }

    void typedTextIsTakenLiterally_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Each case only passes if the text is taken literally. As a wildcard, "%" would match all
        // seven names; literally it matches K3 and K7. "100%" as a wildcard would also match K4
        // "BUDI 1000". "ANTON_" would also match K2 "ANTONIUS". "C%D" would also match K5 and K6.
        // "C\\D" read as an escape would match K6 "CD" instead of K5.
        const QList<std::tuple<const char *, QString, QStringList>> cases = {
            {"percent", "%", {"K3", "K7"}},
            {"percent after digits", "100%", {"K3"}},
            {"underscore", "_", {"K1"}},
            {"underscore after a name", "ANTON_", {"K1"}},
            {"backslash", "\\", {"K5"}},
            {"backslash inside", "C\\D", {"K5"}},
            {"percent inside", "C%D", {"K7"}},
            {"plain text", "BUDI", {"K3", "K4"}},
        };
        // Runs all eight cases in each of the four windows, 32 rows in total, named like "picker:
        // percent".
        for (const char *window : {"picker", "families", "users", "themes"})
            for (const auto &[name, typed, found] : cases)
                QTest::addRow("%s: %s", window, name) << QString::fromLatin1(window) << typed << found;
    }

    void typedTextIsTakenLiterally()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        QStringList keys;
        // Checked first, so a window that could not be driven fails here rather than with a
        // misleading key comparison.
        QVERIFY(search(window, typed, keys));
        QCOMPARE(keys, found);
    }
};

QTEST_MAIN(TestLiteralSearch)
#include "test_literalsearch.moc"
