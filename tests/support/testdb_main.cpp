// The test run's private database server, and a copy of the program using it:
//   tarvik_testdb start DIR   start it and leave it running (the test run's fixture)
//   tarvik_testdb stop DIR    stop it, whoever uses it
//   tarvik_testdb hold DIR    use it as a copy of the program does: start or adopt it, print
//                             "ready SOCKET", and end (stopping it when last) once stdin closes
#include "core/PrivateServer.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList modes{QStringLiteral("start"), QStringLiteral("stop"), QStringLiteral("hold")};
    if (args.size() != 3 || !modes.contains(args[1])) {
        std::fprintf(stderr, "usage: tarvik_testdb start|stop|hold DIR\n");
        return 2;
    }
    PrivateServer server(PrivateServer::Options{args[2], false});
    if (args[1] == QLatin1String("stop")) {
        if (server.stop())
            return 0;
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    if (args[1] == QLatin1String("start")) {
        server.detach();
        std::printf("test database server on %s\n", qPrintable(server.socketPath()));
        return 0;
    }
    std::printf("ready %s\n", qPrintable(server.socketPath()));
    std::fflush(stdout);
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, stdin))
        ;
    server.release();
    return 0;
}
