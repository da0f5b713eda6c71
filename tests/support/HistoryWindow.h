#pragma once

// The "Riwayat" window as the window tests read it.
#include "gui/history/FRiwayat.h"
#include "support/Gui.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QTableWidget>

namespace HistoryWindow {

// Test functions save under the numbers earlier ones used: their notes and versions go first.
inline void forget(const QStringList &tables)
{
    TestDb::clear({QStringLiteral("riwayat")});
    for (const QString &table : tables)
        TestDb::exec(QStringLiteral("DELETE HISTORY FROM ") + table);
}

// "Riwayat" clicked in `window`: the history window it opened; null (the test failed) when none.
[[nodiscard]] inline FRiwayat *open(QWidget *window)
{
    if (!Gui::click(window, QStringLiteral("Riwayat")))
        return nullptr;
    auto *history = qobject_cast<FRiwayat *>(QApplication::activeModalWidget());
    Gui::check(history, QStringLiteral("\"Riwayat\" opened no FRiwayat"));
    return history;
}

// The rows of its table `name` ("versi", "perubahan", "data"): the cells from `firstColumn`
// on, joined by '|'.
inline QStringList rows(FRiwayat *history, const QString &name, int firstColumn = 0)
{
    QTableWidget *table = nullptr;
    if (!Gui::find(history, name, table))
        return {QStringLiteral("<no table %1>").arg(name)};
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = firstColumn; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The list of changes: when left out, who, what, which columns.
inline QStringList versions(FRiwayat *history) { return rows(history, QStringLiteral("versi"), 1); }

// The window over record `number`, saved new by "ani" and then changed by "budi": the change
// of `columns` listed first, the addition below it. False, after the failure, when not.
[[nodiscard]] inline bool listsAddedThenChanged(FRiwayat *history, const QString &number, const QString &columns)
{
    const QStringList listed = versions(history);
    return Gui::check(Gui::textOf(history, QStringLiteral("nomor")) == number, QStringLiteral("\"nomor\" is not ") + number)
           && Gui::check(listed.size() == 2 && listed[0] == QStringLiteral("budi|Ubah|") + columns
                             && listed[1].startsWith(QStringLiteral("ani|Tambah|")),
                         QStringLiteral("listed: ") + listed.join(QStringLiteral(" / ")));
}

}
