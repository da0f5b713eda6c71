/*
 * Runs a loopback TCP listener on a worker thread and splices each accepted connection to a local
 * socket at the target path. The test thread only flips the atomic flags and reads the atomic
 * counters, while the worker owns every socket. Held bytes are simply left unread, so they pile up
 * in Qt's and the kernel's buffers until resume() queues a flush on the worker.
 */
#include "support/StallProxy.h"

#include <QHostAddress>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>

class StallProxy::Worker : public QObject
{
public:
    explicit Worker(const QString &target) : m_target(target) {}

    void listen()
    {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &Worker::accept);
        // Port 0 lets the system choose; if listening fails, serverPort() is 0, which is what
        // isListening() reports.
        m_server->listen(QHostAddress::LocalHost, 0);
        m_port = m_server->serverPort();
    }

    void accept()
    {
        while (QTcpSocket *client = m_server->nextPendingConnection()) {
            ++m_accepted;
            // Held data fills the kernel's buffers, and then the client's sending waits.
            client->setReadBufferSize(256 * 1024);
            // Parented to the client, so deleting the client also deletes its server side.
            auto *server = new QLocalSocket(client);
            server->connectToServer(m_target);
            // The local connection is made synchronously, waiting up to three seconds; when it
            // fails the client is dropped at once.
            if (!server->waitForConnected(3000)) {
                client->abort();
                client->deleteLater();
                continue;
            }
            connect(client, &QTcpSocket::readyRead, this, [=, this] { pump(client, server, m_requestsHeld); });
            connect(server, &QLocalSocket::readyRead, this, [=, this] { pump(server, client, m_repliesHeld); });
            connect(client, &QTcpSocket::disconnected, client, [=] {
                server->disconnectFromServer();
                client->deleteLater();
            });
            // The client is the context object, so this connection goes away with the client.
            connect(server, &QLocalSocket::disconnected, client, [=] { client->disconnectFromHost(); });
            m_pairs.append({client, server});
            // Keeps m_pairs to live connections only, since flush() walks it.
            connect(client, &QObject::destroyed, this, [this, client] {
                m_pairs.removeIf([client](const auto &p) { return p.first == client; });
            });
            // Bytes the client sent before the signals were connected raise no readyRead of their
            // own.
            pump(client, server, m_requestsHeld);
        }
    }

    void pump(QIODevice *from, QIODevice *to, bool held)
    {
        if (held)
            return;   // left in the buffers: nothing passes
        const QByteArray bytes = from->readAll();
        if (!bytes.isEmpty())
            to->write(bytes);
    }

    // A held pump leaves bytes unread, and readyRead does not fire again for them, so resume()
    // must pull them through explicitly.
    void flush()
    {
        for (const auto &[client, server] : std::as_const(m_pairs)) {
            pump(client, server, false);
            pump(server, client, false);
        }
    }

    QString m_target;
    QTcpServer *m_server = nullptr;
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_requestsHeld{false};
    std::atomic<bool> m_repliesHeld{false};
    std::atomic<int> m_accepted{0};
    QList<QPair<QTcpSocket *, QLocalSocket *>> m_pairs;
};

StallProxy::StallProxy(const QString &serverSocket) : m_thread(new QThread), m_worker(new Worker(serverSocket))
{
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
    // Blocks until the worker is listening, so port() is valid once the constructor returns.
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->listen(); }, Qt::BlockingQueuedConnection);
}

StallProxy::~StallProxy()
{
    // Every connection ends here: the clients read end of file, not a stall.
    QObject::connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->quit();
    m_thread->wait();
}

bool StallProxy::isListening() const { return m_worker->m_port != 0; }
quint16 StallProxy::port() const { return m_worker->m_port; }
int StallProxy::connectionsAccepted() const { return m_worker->m_accepted; }

DbSettings StallProxy::settings(const QString &database) const
{
    DbSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port();
    s.user = QStringLiteral("root");
    s.name = database;
    return s;
}

void StallProxy::stall(Stall what)
{
    // Replies are held in both modes; Both holds the requests as well.
    m_worker->m_repliesHeld = true;
    m_worker->m_requestsHeld = what == Stall::Both;
}

void StallProxy::resume()
{
    m_worker->m_requestsHeld = false;
    m_worker->m_repliesHeld = false;
    // Queued to the worker's thread, which owns the sockets.
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->flush(); });
}
