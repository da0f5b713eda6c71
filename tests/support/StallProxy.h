// A server that stops answering in the middle of a session, for tests.
#pragma once

#include "core/Config.h"

#include <QString>
#include <memory>

// A loopback TCP listener (a port the system picks) that passes every connection through
// to a MariaDB server's Unix socket, in a thread of its own, until stall(): from then on
// nothing passes either way while the connections stay open, as when the server hangs or
// the network goes down under an open connection; or, with Replies, the statements still
// reach the server and are carried out but no answer comes back. resume() lets everything
// through again. A connection the client closes is closed towards the server as well.
class StallProxy
{
public:
    explicit StallProxy(const QString &serverSocket);
    ~StallProxy();
    StallProxy(const StallProxy &) = delete;
    StallProxy &operator=(const StallProxy &) = delete;

    bool isListening() const;
    quint16 port() const;
    // root over the proxy, as TestDb::settings gives it over the socket
    DbSettings settings(const QString &database) const;

    enum class Stall { Both, Replies };
    void stall(Stall what = Stall::Both);
    void resume();
    int connectionsAccepted() const;

private:
    class Worker;
    std::unique_ptr<class QThread> m_thread;
    Worker *m_worker;
};
