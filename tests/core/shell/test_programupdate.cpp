// Fetching a new program file: only a whole file with the configured checksum takes the
// target's place; every failure leaves the file that was there.
#include "core/shell/ProgramUpdate.h"
#include "support/LocalHttp.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// 200 copies of a short script, well under the 1 MB cap set below.
const QByteArray kProgram = QByteArray("#!/bin/sh\necho baru\n").repeated(200);

QString sha256Of(const QByteArray &data)
{
    // Lower-case hex, the form the checksum is compared in.
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// fetch() blocks; the server answers on this thread's event loop meanwhile.
ProgramUpdate::Result fetchAside(const ProgramUpdate::Source &source)
{
    ProgramUpdate::Result result;
    // fetch() runs on the worker; result is written there and read only after wait() has returned
    // true.
    QThread *worker = QThread::create([&] { result = ProgramUpdate::fetch(source); });
    worker->start();
    // Pumps this thread's events every 10 ms so LocalHttp can answer while fetch() waits.
    while (!worker->wait(10))
        QCoreApplication::processEvents();
    delete worker;
    return result;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    // "(none)" makes a missing file differ from both the program and "lama".
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

}

class TestProgramUpdate : public QObject
{
    Q_OBJECT
private slots:
    void fetches_data()
    {
        QTest::addColumn<QString>("path");     // on the local server; a full address when it has "://"
        QTest::addColumn<QString>("sha256");   // "good": the program's
        QTest::addColumn<QString>("reason");   // the start of why not; empty: fetched
        QTest::newRow("good file") << "/tarvik" << "good" << "";
        QTest::newRow("not there") << "/hilang" << "good" << "server menjawab HTTP 404";
        QTest::newRow("wrong checksum") << "/tarvik" << QString(64, QLatin1Char('0'))
                                        << "checksum SHA-256 file update tidak cocok";
        QTest::newRow("no checksum") << "/tarvik" << "" << "checksum SHA-256 file update belum diatur";
        // The checksum matches the empty body, so only its emptiness can reject it.
        QTest::newRow("empty body") << "/kosong" << sha256Of({}) << "file update kosong";
        // A 2 MB answer against maxBytes of 1 MB.
        QTest::newRow("over the cap") << "/besar" << "good" << "file update lebih besar dari 1 MB";
        QTest::newRow("no address") << "" << "good" << "alamat update belum diatur";
        // Plain http to a non-local address is refused for its scheme.
        QTest::newRow("plain http elsewhere") << "http://update.invalid/tarvik" << "good" << "alamat update harus https";
    }
    void fetches()
    {
        QFETCH(QString, path);
        QFETCH(QString, sha256);
        QFETCH(QString, reason);
        LocalHttp server;
        server.answer("/tarvik", {200, kProgram});
        server.answer("/kosong", {200, {}});
        server.answer("/besar", {200, QByteArray(2 * 1024 * 1024, 'x')});
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("unduhan/tarvik"));
        QDir().mkpath(dir.filePath(QStringLiteral("unduhan")));
        // The old file "lama" must survive every failing row.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("lama");
        old.close();

        ProgramUpdate::Source source;
        // An empty path stays empty, a full address is used as given, and anything else becomes a
        // URL on the local server.
        source.url = path.isEmpty() || path.contains(QLatin1String("://")) ? path : server.url(path);
        source.sha256 = sha256 == QLatin1String("good") ? sha256Of(kProgram) : sha256;
        source.target = target;
        source.maxBytes = 1024 * 1024;
        source.timeoutSeconds = 30;
        const ProgramUpdate::Result result = fetchAside(source);

        // Only the start of the reason is checked, so more detail may follow it.
        QVERIFY2(reason.isEmpty() ? result.ok : result.reason.startsWith(reason), qPrintable(result.reason));
        QCOMPARE(contents(target), reason.isEmpty() ? kProgram : QByteArray("lama"));
        // No partial file is left beside the target, whether the fetch worked or not.
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
        if (result.ok)
            QVERIFY(QFile::permissions(target) & QFile::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TestProgramUpdate)
#include "test_programupdate.moc"
