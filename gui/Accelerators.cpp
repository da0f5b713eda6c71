#include "gui/Accelerators.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

struct Candidate
{
    QChar key;   // lower case
    int at;      // position in the text
};

// The keys a text offers, best first: the first letter of each word, then the other letters
// and digits in order. Each key once, at its best position.
QList<Candidate> candidates(const QString &text, const QString &taken)
{
    QList<Candidate> starts, others;
    QSet<QChar> seen;
    for (const QChar c : taken)
        seen.insert(c.toLower());
    for (int i = 0; i < text.size(); ++i) {
        if (!text[i].isLetterOrNumber())
            continue;
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        (wordStart ? starts : others) << Candidate{text[i].toLower(), i};
    }
    QList<Candidate> all;
    for (const Candidate &c : starts + others) {
        if (seen.contains(c.key))
            continue;
        seen.insert(c.key);
        all << c;
    }
    return all;
}

// How many of `items` can have a key of their own at once, none of `used` (a maximum
// matching by augmenting paths).
int matchable(const QList<QList<Candidate>> &offered, const QList<int> &items, const QSet<QChar> &used)
{
    QHash<QChar, int> owner;
    const std::function<bool(int, QSet<QChar> &)> place = [&](int item, QSet<QChar> &seen) {
        for (const Candidate &c : offered[item]) {
            if (used.contains(c.key) || seen.contains(c.key))
                continue;
            seen.insert(c.key);
            const auto held = owner.constFind(c.key);
            if (held == owner.cend() || place(*held, seen)) {
                owner[c.key] = item;
                return true;
            }
        }
        return false;
    };
    int placed = 0;
    for (int item : items) {
        QSet<QChar> seen;
        placed += place(item, seen) ? 1 : 0;
    }
    return placed;
}

QString escaped(const QString &text, int markAt)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (i == markAt)
            out += QLatin1Char('&');
        out += text[i];
        if (text[i] == QLatin1Char('&'))
            out += QLatin1Char('&');
    }
    return out;
}

QList<QAction *> items(QMenu *menu)
{
    QList<QAction *> list;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            list << a;
    return list;
}

}

namespace Accelerators {

QStringList mark(const QStringList &texts, const QString &taken, const QList<int> &priorities)
{
    QList<QList<Candidate>> offered;
    for (const QString &text : texts)
        offered << candidates(text, taken);
    QList<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return priorities.value(a, 0) > priorities.value(b, 0); });

    // In that order each text takes its best key that still leaves keys for as many of the
    // texts after it as could have had one.
    QSet<QChar> used;
    QList<int> at(texts.size(), -1);
    QList<int> rest = order;
    int reachable = matchable(offered, rest, used);
    for (int item : order) {
        rest.removeFirst();
        for (const Candidate &c : offered[item]) {
            if (used.contains(c.key))
                continue;
            used.insert(c.key);
            if (1 + matchable(offered, rest, used) == reachable) {
                at[item] = c.at;
                --reachable;
                break;
            }
            used.remove(c.key);
        }
    }
    QStringList marked;
    for (int item = 0; item < texts.size(); ++item)
        marked << escaped(texts[item], at[item]);
    return marked;
}

void markMenu(QMenu *menu)
{
    const QList<QAction *> actions = items(menu);
    QStringList texts;
    for (const QAction *a : actions)
        texts << plain(a->text());
    const QStringList marked = mark(texts);
    for (int i = 0; i < actions.size(); ++i) {
        actions[i]->setText(marked[i]);
        if (QMenu *sub = actions[i]->menu())
            markMenu(sub);
    }
}

void markWindow(QMenuBar *bar, const QList<QAbstractButton *> &buttons)
{
    const QList<QAction *> titles = bar->actions();
    QStringList texts;
    for (const QAction *a : titles)
        texts << plain(a->text());
    // A menu keeps its own letter before a button does; a menu that cannot open comes last.
    QList<int> priorities;
    for (const QAction *a : titles)
        priorities << (a->isEnabled() ? 2 : 0);
    for (const QAbstractButton *b : buttons) {
        texts << plain(b->text());
        priorities << 1;
    }
    const QStringList marked = mark(texts, {}, priorities);
    for (int i = 0; i < titles.size(); ++i) {
        titles[i]->setText(marked[i]);
        if (QMenu *menu = titles[i]->menu())
            markMenu(menu);
    }
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setText(marked[titles.size() + i]);
}

QChar keyOf(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;   // "&&" is a plain "&"
    }
    return {};
}

QString plain(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

}
