// A message box that no Boxes answers fails the current test at once, with the box's kind
// and text, and is answered No (a confirmation) or closed. Without this the real box
// would show and, under the offscreen platform, wait until ctest kills the program.
//
// No test refers to this file: the test programs link the support library whole
// (tests/CMakeLists.txt), and the routine below runs when the program's QApplication is
// made, so every window test has it without asking.
#include "support/Boxes.h"

#include <QCoreApplication>
#include <QTest>

namespace {

bool unanswered(MessageBox::Kind kind, const QString &text)
{
    const QString box = MessageBox::kindName(kind) + QStringLiteral(": ") + text;
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(QStringLiteral("message box with no answer queued (use Boxes): ") + box), __FILE__,
                     __LINE__);
    else
        qCritical("message box outside any test function, answered No: %s", qPrintable(box));
    return false;
}

void installDefault() { Boxes::setDefault(unanswered); }

}

Q_COREAPP_STARTUP_FUNCTION(installDefault)
