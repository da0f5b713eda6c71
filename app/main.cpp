#include "app/Application.h"
#include "app/QuitOnSignals.h"
#include "core/Config.h"
#include "core/DataModule.h"
#include "core/PrivateServer.h"
#include "core/SchemaInstall.h"
#include "gui/MessageBox.h"
#include "gui/Windows.h"
#include "gui/shell/FLogin.h"

#include <QApplication>
#include <QProgressDialog>
#include <cstdio>
#include <cstring>
#include <initializer_list>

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
    if (!ok) {
        const QString text = QStringLiteral("Server database tidak dapat dijalankan.\n\n") + server.errorSummary();
        std::fprintf(stderr, "%s\n%s\n", qPrintable(text), qPrintable(server.errorDetail()));
        MessageBox::error(text, server.errorDetail());   // the log would make the box taller than the screen
    }
    return ok;
}

bool hasOption(int argc, char *argv[], std::initializer_list<const char *> names)
{
    for (int i = 1; i < argc; ++i)
        for (const char *name : names)
            if (std::strcmp(argv[i], name) == 0)
                return true;
    return false;
}

// Printed by --help; the manual page says the same at more length.
const char *const kUsage =
    "Pemakaian:\n"
    "  tarvik [--config BERKAS]                   membuka jendela login TARVIK\n"
    "  tarvik --install-schema [--config BERKAS]  membuat atau memperbarui skema database, tanpa jendela;\n"
    "                                             database program lama dipindahkan (cadangannya di folder ini)\n"
    "  tarvik --check-schema [--config BERKAS]    menampilkan yang akan dilakukan --install-schema, tanpa mengubah\n"
    "  tarvik --help | --version\n"
    "\n"
    "BERKAS adalah koneksi.ini (bagian [database]: host atau socket, port, user, password, name).\n"
    "Tanpa --config dicari di samping program, lalu di ~/.config/tarvik/TARVIK/koneksi.ini.\n"
    "Tanpa server bersama, TARVIK menjalankan server MariaDB pribadinya di\n"
    "~/.local/share/tarvik/TARVIK/mariadb.\n";

// tarvik --install-schema or --check-schema [--config admin.ini]: no window, so no display
// is needed.
int installSchema(int argc, char *argv[], bool dryRun)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TARVIK"));
    QCoreApplication::setOrganizationName(QStringLiteral("tarvik"));
    const Config config = Config::fromArguments(app.arguments());
    for (const QString &warning : config.warnings())
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    const SchemaInstall::Outcome outcome = dryRun ? SchemaInstall::check(config) : SchemaInstall::run(config);
    std::fprintf(outcome.exitCode == 0 ? stdout : stderr, "%s\n", qPrintable(outcome.text));
    return outcome.exitCode;
}

}

int main(int argc, char *argv[])
{
    // no display needed for these
    if (hasOption(argc, argv, {"--help", "-h"})) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (hasOption(argc, argv, {"--version"})) {
        std::printf("TARVIK %s\n", TARVIK_VERSION);
        return 0;
    }
    if (hasOption(argc, argv, {"--install-schema"}))
        return installSchema(argc, argv, false);
    if (hasOption(argc, argv, {"--check-schema"}))
        return installSchema(argc, argv, true);

    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TARVIK"));
    QApplication::setOrganizationName(QStringLiteral("tarvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("TARVIK"));

    QuitOnSignals::install();

    const Config config = Config::fromArguments(app.arguments());
    Config::setCurrent(config);
    for (const QString &warning : config.warnings())
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    if (!config.error().isEmpty()) {
        // Never the private server instead: the data would go where nobody looks for it.
        std::fprintf(stderr, "%s\n", qPrintable(config.error()));
        MessageBox::error(config.error());
        return QuitOnSignals::requested() ? QuitOnSignals::exitCode() : 2;
    }

    DbSettings settings = config.database();
    std::unique_ptr<PrivateServer> server;
    if (!settings.usesSharedServer()) {
        server = std::make_unique<PrivateServer>(PrivateServer::Options{PrivateServer::defaultBaseDir()});
        if (!startPrivateServer(*server))
            return QuitOnSignals::requested() ? QuitOnSignals::exitCode() : 1;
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
    // A signal handled before the main loop runs (in the server's busy bar, in a box the login
    // window shows when first shown) has ended only those loops: no main loop after it.
    if (!QuitOnSignals::requested())
        Windows::get<FLogin>()->show();
    const int code = QuitOnSignals::requested() ? QuitOnSignals::exitCode() : app.exec();

    DM().disconnectDatabase();
    DM().setServerKeeper({});
    Windows::destroyAll();
    if (server)
        server->release();   // stops it when no other copy of the program uses it
    return code;
}
