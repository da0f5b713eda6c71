#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Answers the program's input boxes and records the files it opens with the desktop's
// program, in a test. While no Desktop lives, an input box or an opened file fails the
// current test (Desktop.cpp): a real box would wait under the offscreen platform, and a
// real opening would start the desktop's program.
class Desktop
{
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    // The answer to the next input box; an empty one is "Batal". An input box with no
    // answer left fails the test.
    Desktop &type(const QString &text);
    // Whether the desktop has a program to open files with (it has, unless told).
    Desktop &canOpen(bool can);

    // Makes `folder` the user's home and temporary folder, so that the exports' Documents
    // and session folders are the test's own; false when it could not be made.
    static bool useHome(const QTemporaryDir &folder);

    QStringList asked() const { return m_asked; }    // "title | prompt | proposed" of every box
    QStringList opened() const { return m_opened; }  // the files opened, in order
    bool allTyped() const { return m_answers.isEmpty(); }

private:
    QList<QString> m_answers;
    QStringList m_asked;
    QStringList m_opened;
    bool m_canOpen = true;
};
