/*
 * Swaps the input-box and desktop-opener handlers. At application start they are failing defaults.
 * While a Desktop lives, they are lambdas that log each request, hand out queued answers first in,
 * first out, and report m_canOpen. The destructor reinstalls the defaults, not any earlier
 * handler, so an enclosing Desktop is not restored.
 */
#include "support/Desktop.h"

#include "gui/DesktopOpener.h"
#include "gui/InputBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace {

void fail(const QString &what)
{
    // With no test function running there is no test to fail, so the failure is only logged.
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    else
        qCritical("%s", qPrintable(what));
}

QString unanswered(const QString &title, const QString &prompt, const QString &)
{
    fail(QStringLiteral("input box with no answer (use Desktop): ") + title + QStringLiteral(" | ") + prompt);
    return {};
}

bool unopened(const QString &path)
{
    fail(QStringLiteral("file opened with the desktop's program outside a Desktop: ") + path);
    return false;
}

void installDefaults()
{
    InputBox::setHandler(unanswered);
    DesktopOpener::setHandler(unopened);
}

}

Q_COREAPP_STARTUP_FUNCTION(installDefaults)

bool Desktop::useHome(const QTemporaryDir &folder)
{
    if (!folder.isValid())
        return false;
    qputenv("HOME", QFile::encodeName(folder.path()));
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    return true;
}

Desktop::Desktop()
{
    InputBox::setHandler([this](const QString &title, const QString &prompt, const QString &proposed) {
        m_asked << title + QStringLiteral(" | ") + prompt + QStringLiteral(" | ") + proposed;
        if (m_answers.isEmpty())
            return unanswered(title, prompt, proposed);
        return m_answers.takeFirst();
    });
    DesktopOpener::setHandler([this](const QString &path) {
        m_opened << path;
        return m_canOpen;
    });
}

Desktop::~Desktop()
{
    installDefaults();
}

Desktop &Desktop::type(const QString &text)
{
    m_answers << text;
    return *this;
}

Desktop &Desktop::canOpen(bool can)
{
    m_canOpen = can;
    return *this;
}
