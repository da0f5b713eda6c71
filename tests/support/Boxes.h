#pragma once

#include "gui/MessageBox.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers the program's message boxes in a test. Each expected box names its kind and
// exact text (an empty text accepts any, for driver messages); a box that was not
// expected, or differs, fails the test on the spot.
class Boxes
{
public:
    Boxes();
    ~Boxes();

    Boxes &expect(MessageBox::Kind kind, const QString &text = {}, bool answer = true);
    Boxes &error(const QString &text = {}) { return expect(MessageBox::Kind::Error, text); }
    Boxes &information(const QString &text = {}) { return expect(MessageBox::Kind::Information, text); }
    Boxes &warning(const QString &text = {}) { return expect(MessageBox::Kind::Warning, text); }
    Boxes &confirm(const QString &text, bool yes) { return expect(MessageBox::Kind::Confirmation, text, yes); }

    bool allShown() const { return m_pending.isEmpty(); }
    QString pendingText() const;         // what was expected but not shown
    QStringList shown() const { return m_shown; }   // "kind: text" of every box
    void reset();

private:
    struct Expected
    {
        MessageBox::Kind kind;
        QString text;
        bool answer;
    };
    bool answer(MessageBox::Kind kind, const QString &text);

    QList<Expected> m_pending;
    QStringList m_shown;
};

// QVERIFY that every expected box was shown.
#define VERIFY_BOXES(boxes) QVERIFY2((boxes).allShown(), qPrintable("boxes not shown: " + (boxes).pendingText()))
