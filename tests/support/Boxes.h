#pragma once

#include "gui/MessageBox.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers the program's message boxes in a test. Each expected box names its kind and
// exact text (an empty text accepts any, for driver messages); a box that was not
// expected, or differs, fails the test on the spot.
//
// While no Boxes lives, every test program that links the window-test support answers a
// box by failing the current test with its kind and text (UnansweredBoxes.cpp): the real
// box would wait, under the offscreen platform, until ctest kills the program. A Boxes
// takes over while it lives and hands back to what answered before it (an enclosing
// Boxes, or that default).
class Boxes
{
public:
    Boxes();
    ~Boxes();
    Boxes(const Boxes &) = delete;
    Boxes &operator=(const Boxes &) = delete;

    Boxes &expect(MessageBox::Kind kind, const QString &text = {}, bool answer = true);
    Boxes &error(const QString &text = {}) { return expect(MessageBox::Kind::Error, text); }
    Boxes &information(const QString &text = {}) { return expect(MessageBox::Kind::Information, text); }
    Boxes &warning(const QString &text = {}) { return expect(MessageBox::Kind::Warning, text); }
    Boxes &confirm(const QString &text, bool yes) { return expect(MessageBox::Kind::Confirmation, text, yes); }

    bool allShown() const { return m_pending.isEmpty(); }
    QString pendingText() const;         // what was expected but not shown
    QStringList shown() const { return m_shown; }   // "kind: text" of every box
    void reset();

    // What answers while no Boxes lives; set once for the test program.
    static void setDefault(MessageBox::Handler handler);

private:
    struct Expected
    {
        MessageBox::Kind kind;
        QString text;
        bool answer;
    };
    bool answer(MessageBox::Kind kind, const QString &text);
    void install();

    QList<Expected> m_pending;
    QStringList m_shown;
    Boxes *m_outer;
};

// QVERIFY that every expected box was shown.
#define VERIFY_BOXES(boxes) QVERIFY2((boxes).allShown(), qPrintable("boxes not shown: " + (boxes).pendingText()))
