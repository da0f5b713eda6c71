/*
 * Serves canned answers on a local port picked by listen. Each socket gathers its bytes in a
 * dynamic property until the header ends, gets one response looked up by request path, and is
 * closed.
 */
#include "support/LocalHttp.h"

#include <QTcpSocket>

LocalHttp::LocalHttp(QObject *parent) : QTcpServer(parent)
{
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { reply(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LocalHttp::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void LocalHttp::reply(QTcpSocket *socket)
{
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;   // the head is not all there yet
    // The path is the request line's second space-separated word, so "GET /a HTTP/1.1" gives "/a";
    // an unknown path gets 404.
    const QByteArray path = request.split(' ').value(1);
    const Answer a = m_answers.value(path, Answer{404, QByteArray("not found")});
    socket->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Length: " + QByteArray::number(a.body.size())
                  + "\r\nConnection: close\r\n\r\n" + a.body);
    socket->disconnectFromHost();
}
