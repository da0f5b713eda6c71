#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QMenu;
class QMenuBar;

// Alt keys: every item of a menu, and every menu title and button of a window, gets a letter
// or digit of its own, shown underlined ("&Master" reads Master with the M underlined).
namespace Accelerators {

// `texts` with "&" before one letter or digit each, none twice (case aside) and none of
// `taken`; the first letters of words are preferred, then the others in order. As many
// texts get a key as the keys allow; within that, a text of higher priority keeps its best
// choice before one of lower, and among equals the earlier text does. A "&" already in a
// text is kept as a plain "&".
QStringList mark(const QStringList &texts, const QString &taken = {}, const QList<int> &priorities = {});

// Every action of `menu` and, each among its own, of its submenus.
void markMenu(QMenu *menu);

// A window's menu titles and buttons together: Alt with the letter reaches either.
void markWindow(QMenuBar *bar, const QList<QAbstractButton *> &buttons);

// The key a marked text gives (lower case), or a null QChar.
QChar keyOf(const QString &text);
// The text as shown, without the marks.
QString plain(const QString &text);

}
