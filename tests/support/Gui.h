// Driving windows as a user does: controls found by object name, typed into, clicked.
#pragma once

#include "gui/Windows.h"
#include "gui/FormWindow.h"
#include "gui/QueryGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace Gui {

template<class T>
T *child(QWidget *window, const QString &name)
{
    T *w = window->findChild<T *>(name);
    if (!w)
        qFatal("%s has no %s", qPrintable(window->objectName()), qPrintable(name));
    return w;
}

inline QLineEdit *edit(QWidget *window, const QString &name) { return child<QLineEdit>(window, name); }
inline QString textOf(QWidget *window, const QString &name) { return edit(window, name)->text(); }

inline void click(QWidget *window, const QString &button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

// Replaces the field's text by typing.
inline void type(QWidget *window, const QString &field, const QString &text)
{
    QLineEdit *e = edit(window, field);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Picks an entry of a list as the user does (the list reacts to the choice).
inline void choose(QWidget *window, const QString &list, const QString &entry)
{
    auto *box = child<QComboBox>(window, list);
    const int index = box->findText(entry);
    if (index < 0)
        qFatal("%s has no entry %s", qPrintable(list), qPrintable(entry));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline QString entry(QWidget *window, const QString &list) { return child<QComboBox>(window, list)->currentText(); }

// Selects a grid row with a click.
inline void clickRow(QueryGrid *grid, int row)
{
    const QModelIndex index = grid->model()->index(row, 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Double-clicks a grid row (the press before it selects the row, as a mouse does).
inline void doubleClickRow(QueryGrid *grid, int row)
{
    clickRow(grid, row);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

// The texts of one grid column, top to bottom.
inline QStringList gridColumn(QueryGrid *grid, int column)
{
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

// Closes every window the test left open.
inline void closeAll()
{
    for (FormWindow *w : Windows::all())
        if (w->isVisible())
            w->close();
}

}
