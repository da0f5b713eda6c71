#include "app/Config.h"
#include "app/DataModule.h"
#include "app/PrivateServer.h"
#include "app/Windows.h"
#include "shell/FLogin.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <cstdio>

namespace {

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
        QMessageBox::critical(nullptr, QStringLiteral("TARVIK"),
                              QStringLiteral("Server database tidak dapat dijalankan.\n\n") + server.error());
    return ok;
}

}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TARVIK"));
    QApplication::setOrganizationName(QStringLiteral("tarvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("TARVIK"));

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
    }

    Windows::createAll();
    DM().configure(settings);
    Windows::get<FLogin>()->show();
    const int code = app.exec();

    DM().disconnectDatabase();
    Windows::destroyAll();
    if (server && !server->sharedWithOtherInstance())
        server->stop();
    return code;
}
