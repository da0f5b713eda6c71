// The test run's private database server: `tarvik_testdb start DIR` / `stop DIR`.
#include "core/PrivateServer.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("start") && args[1] != QLatin1String("stop"))) {
        std::fprintf(stderr, "usage: tarvik_testdb start|stop DIR\n");
        return 2;
    }
    PrivateServer server(PrivateServer::Options{args[2], false});
    if (args[1] == QLatin1String("stop")) {
        server.stop();
        return 0;
    }
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    std::printf("test database server on %s\n", qPrintable(server.socketPath()));
    return 0;
}
