#include "app/Application.h"
#include "core/Config.h"
#include "core/DataModule.h"
#include "core/PrivateServer.h"
#include "gui/MessageBox.h"
#include "gui/Windows.h"
#include "gui/shell/FLogin.h"

#include <QApplication>
#include <QProgressDialog>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// SIGTERM/SIGINT/SIGHUP (desktop logout, Ctrl+C) end the event loop, so the private
// server is still stopped cleanly.
int g_signalPipe[2];

void installQuitOnSignals()
{
    if (::pipe(g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] { QCoreApplication::quit(); });
    struct sigaction action = {};
    action.sa_handler = [](int) {
        const char byte = 1;
        [[maybe_unused]] auto written = ::write(g_signalPipe[1], &byte, 1);
    };
    ::sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

// Starts the private server with a busy bar, so the screen never looks frozen.
bool startPrivateServer(PrivateServer &server)
{
    QProgressDialog progress(QStringLiteral("Menyiapkan database TARVIK..."), QString(), 0, 0);
    progress.setWindowTitle(QStringLiteral("TARVIK"));
    progress.setMinimumDuration(300);
    progress.setCancelButton(nullptr);
    progress.setValue(0);
    const bool ok = server.start([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
    progress.close();
    if (!ok)
        MessageBox::error(QStringLiteral("Server database tidak dapat dijalankan.\n\n") + server.error());
    return ok;
}

}

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TARVIK"));
    QApplication::setOrganizationName(QStringLiteral("tarvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("TARVIK"));

    installQuitOnSignals();

    const Config config = Config::load(Config::locate(app.arguments()));
    Config::setCurrent(config);
    for (const QString &warning : config.warnings())
        std::fprintf(stderr, "%s\n", qPrintable(warning));

    DbSettings settings = config.database();
    std::unique_ptr<PrivateServer> server;
    if (!settings.usesSharedServer()) {
        server = std::make_unique<PrivateServer>(PrivateServer::Options{PrivateServer::defaultBaseDir()});
        if (!startPrivateServer(*server))
            return 1;
        settings.socket = server->socketPath();
        settings.user = QStringLiteral("root");
        settings.password.clear();
        DM().setServerKeeper([s = server.get()](QString *notice) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const bool restarted = s->revive(notice);
            QApplication::restoreOverrideCursor();
            return restarted;
        });
        // Queued: the box's own event loop must not run the dashboard's timers in the middle
        // of the statement that found the server gone.
        QObject::connect(&DM(), &DataModule::serverRestarted, qApp,
                         [](const QString &text) { MessageBox::warning(text); }, Qt::QueuedConnection);
    }

    Windows::createAll();
    DM().configure(settings);
    Windows::get<FLogin>()->show();
    const int code = app.exec();

    DM().disconnectDatabase();
    DM().setServerKeeper({});
    Windows::destroyAll();
    if (server)
        server->release();   // stops it when no other copy of the program uses it
    return code;
}
