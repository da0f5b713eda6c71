#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>

// A web server on 127.0.0.1 for tests of downloads: each path answers with its status and
// body; any other path is 404.
class LocalHttp : public QTcpServer
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
    };
    explicit LocalHttp(QObject *parent = nullptr);
    void answer(const QByteArray &path, const Answer &answer) { m_answers.insert(path, answer); }
    QString url(const QString &path) const;

private:
    void reply(QTcpSocket *socket);
    QHash<QByteArray, Answer> m_answers;
};
