// Driving windows as a user does: controls found by object name, typed into, clicked.
//
// A helper that cannot do its part (a missing control, a list without the entry, a row
// that is not there) fails the test with what it missed and returns false, and so does
// one during whose action the test failed (a message box nobody expected). Call them as
// QVERIFY(helper(...)): the test then ends there, instead of going on with the window in
// a state nobody meant and piling failures on the first one. A test's own helpers do the
// same: bool, built on find/check/act, called in QVERIFY (never QVERIFY inside a helper:
// it returns from the helper only).
//
//     QLineEdit *filter;
//     QVERIFY(Gui::find(search, "filter", filter));
//     QVERIFY(Gui::type(search, "filter", "lie"));
//     QVERIFY(Gui::click(search, "Cari"));
//     QCOMPARE(Gui::textOf(search, "filter"), QStringLiteral("LIE"));
#pragma once

#include "gui/Fields.h"
#include "gui/FormWindow.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace Gui {

// Fails the current test with `failure`; false, for the helper to return.
inline bool fail(const QString &failure)
{
    QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
    return false;
}

// `condition`, failing the test with `failure` when it does not hold.
inline bool check(bool condition, const QString &failure) { return condition || fail(failure); }

inline QString nameOf(const QWidget *window) { return window ? window->objectName() : QStringLiteral("(no window)"); }

template<class T>
[[nodiscard]] bool find(QWidget *window, const QString &name, T *&control)
{
    control = window ? window->findChild<T *>(name) : nullptr;
    return check(control,
                 QStringLiteral("%1 has no %2 \"%3\"").arg(nameOf(window), T::staticMetaObject.className(), name));
}

// Runs a user's action; false when the test failed during it.
template<class Action>
[[nodiscard]] bool act(Action &&action)
{
    const bool failedBefore = QTest::currentTestFailed();
    action();
    return failedBefore || !QTest::currentTestFailed();
}

// The text of a field, and the chosen entry of a list, for QCOMPARE. A missing control
// fails the test and reads as "<... has no ...>", which no expected text equals, so the
// QCOMPARE ends the test too.
inline QString textOf(QWidget *window, const QString &name)
{
    QLineEdit *e;
    return find(window, name, e) ? e->text() : QStringLiteral("<%1 has no field %2>").arg(nameOf(window), name);
}

inline QString entry(QWidget *window, const QString &list)
{
    QComboBox *box;
    return find(window, list, box) ? box->currentText() : QStringLiteral("<%1 has no list %2>").arg(nameOf(window), list);
}

// Where a user clicks a button: a push button anywhere (its middle), a check box or radio
// button on its mark, since a layout may stretch it past its text.
inline QPoint clickPoint(QAbstractButton *b)
{
    if (qobject_cast<QPushButton *>(b))
        return b->rect().center();
    return QPoint(qMin(6, b->width() / 2), b->height() / 2);
}

// Any button: push, radio or check box. A disabled one fails: a user cannot press it.
[[nodiscard]] inline bool click(QWidget *window, const QString &button)
{
    QAbstractButton *b;
    return find(window, button, b)
           && check(b->isEnabled(), QStringLiteral("%1: \"%2\" is disabled").arg(nameOf(window), button))
           && act([b] { QTest::mouseClick(b, Qt::LeftButton, {}, clickPoint(b)); });
}

// Clicks the button `caption` of a radio choice (gui/Fields.h), as the user chooses it.
[[nodiscard]] inline bool chooseButton(QWidget *window, const QString &choice, const QString &caption)
{
    RadioChoice *c;
    return find(window, choice, c)
           && check(c->button(caption) != nullptr, QStringLiteral("%1: \"%2\" has no button \"%3\"").arg(nameOf(window), choice, caption))
           && act([c, caption] { QTest::mouseClick(c->button(caption), Qt::LeftButton, {}, clickPoint(c->button(caption))); });
}

// Replaces the field's text by typing.
[[nodiscard]] inline bool type(QWidget *window, const QString &field, const QString &text)
{
    QLineEdit *e;
    return find(window, field, e) && act([e, &text] {
               e->selectAll();
               QTest::keyClick(e, Qt::Key_Delete);
               QTest::keyClicks(e, text);
           });
}

// Types a date whole into a date field ("15031975") and presses Enter, as the user does.
[[nodiscard]] inline bool typeDate(QWidget *window, const QString &field, const QString &ddmmyyyy)
{
    DateField *f;
    return find(window, field, f) && act([f, &ddmmyyyy] {
               f->setFocus();
               QTest::keyClicks(f, ddmmyyyy);
               QTest::keyClick(f, Qt::Key_Enter);
           });
}

// Picks an entry of a list as the user does (the list reacts to the choice).
[[nodiscard]] inline bool choose(QWidget *window, const QString &list, const QString &entry)
{
    QComboBox *box;
    if (!find(window, list, box))
        return false;
    const int index = box->findText(entry);
    return check(index >= 0, QStringLiteral("%1: list \"%2\" has no entry \"%3\"").arg(nameOf(window), list, entry))
           && act([box, index] {
                  box->setCurrentIndex(index);
                  emit box->activated(index);
              });
}

inline bool hasRow(QueryGrid *grid, int row)
{
    const int rows = grid->model()->rowCount();
    return check(row >= 0 && row < rows,
                 QStringLiteral("grid \"%1\" has no row %2 (%3 rows)").arg(grid->objectName()).arg(row).arg(rows));
}

// Selects a grid row with a click.
[[nodiscard]] inline bool clickRow(QueryGrid *grid, int row)
{
    if (!hasRow(grid, row))
        return false;
    const QModelIndex index = grid->model()->index(row, 0);
    grid->scrollTo(index);
    return act([&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center()); });
}

// Double-clicks a grid row (the press before it selects the row, as a mouse does).
[[nodiscard]] inline bool doubleClickRow(QueryGrid *grid, int row)
{
    return clickRow(grid, row) && act([&] {
               QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(row, 0)).center());
           });
}

// The texts of one grid column, top to bottom.
inline QStringList gridColumn(QueryGrid *grid, int column)
{
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

// Closes every window the test left open, unsaved changes and all.
inline void closeAll()
{
    for (FormWindow *w : Windows::all())
        if (w->isVisible())
            w->closeDiscarding();
}

}
