// A server that stops answering in the middle of a session: a statement gives up after the
// statement timeout with a message that says what became of it, a write is never sent a
// second time, the following statements fail at once for a while instead of waiting as
// long again, and the session goes on once the server answers again.
#include "core/BackgroundReader.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "support/StallProxy.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>
#include <functional>

namespace {

const QString kDatabase = QStringLiteral("t_stalledserver");
constexpr int kTimeoutS = 2;
// What a loaded test machine may add to a timeout before the statement returns.
constexpr qint64 kSlackMs = 1500;

int rows()
{
    return TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM stall_probe")).toInt();
}

// A workstation that reaches the server through `proxy`, with a short statement timeout.
struct Station
{
    explicit Station(const StallProxy &proxy, const QString &name) : dm(name)
    {
        dm.configure(proxy.settings(kDatabase));
        dm.setStatementTimeout(kTimeoutS);
        dm.setReconnectPause(1000);
    }
    qint64 connectionId()
    {
        QSqlQuery q = dm.execute(QStringLiteral("SELECT CONNECTION_ID()"));
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    DataModule dm;
};

// Runs `action`, which must fail; its text and how long it took.
QString failure(const std::function<void()> &action, qint64 *ms)
{
    QElapsedTimer clock;
    clock.start();
    QString text;
    try {
        action();
        text = QStringLiteral("(no failure)");
    } catch (const DbError &e) {
        text = e.text();
    }
    *ms = clock.elapsed();
    return text;
}

}

class TestStalledServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        TestDb::exec(QStringLiteral("CREATE TABLE stall_probe (id INT AUTO_INCREMENT PRIMARY KEY, v INT NOT NULL, "
                                    "photo LONGBLOB NULL)"));
    }

    void init() { TestDb::clear({QStringLiteral("stall_probe")}); }

    // The server stops at each kind of statement. `replies`: the statements still reach the
    // server and are carried out, only the answers are lost; `stored` is what the server
    // holds afterwards, never more than one row (nothing was sent twice).
    void statementGivesUpAfterTheTimeout_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("replies");
        QTest::addColumn<QString>("tail");   // the end of the message
        QTest::addColumn<int>("stored");

        const QString again = QStringLiteral("; koneksi diputus. Silakan coba lagi.");
        const QString check = QStringLiteral("; koneksi diputus. Perintah tidak dikirim ulang: periksa dulu apakah data "
                                             "sudah tersimpan sebelum mengulang.");
        const QString none = QStringLiteral("; koneksi diputus. Tidak ada data yang disimpan.");
        QTest::newRow("read, server hung") << "read" << false << again << 0;
        QTest::newRow("read, answer lost") << "read" << true << again << 0;
        // a write outside an action checks the connection first: the check waits, the write stays unsent
        QTest::newRow("write, server hung before") << "write" << false << again << 0;
        QTest::newRow("write carried out, answer lost") << "write sent" << true << check << 1;
        QTest::newRow("write in an action, answer lost") << "action" << true << none << 0;
        QTest::newRow("commit carried out, answer lost") << "commit" << true << check << 1;
        QTest::newRow("start of an action") << "begin" << false << again << 0;
        QTest::newRow("large write in an action, server hung") << "large" << false << none << 0;
    }

    void statementGivesUpAfterTheTimeout()
    {
        QFETCH(QString, kind);
        QFETCH(bool, replies);
        QFETCH(QString, tail);
        QFETCH(int, stored);

        StallProxy proxy(TestDb::socketPath());
        QVERIFY(proxy.isListening());
        Station station(proxy, QStringLiteral("stalled-") + kind);
        DataModule &dm = station.dm;
        QVERIFY2(dm.connectDatabase(), qPrintable(dm.lastError()));
        const StallProxy::Stall how = replies ? StallProxy::Stall::Replies : StallProxy::Stall::Both;
        const QString insert = QStringLiteral("INSERT INTO stall_probe(v) VALUES (1)");

        std::function<void()> action;
        if (kind == QLatin1String("read")) {
            proxy.stall(how);
            action = [&] { dm.execute(QStringLiteral("SELECT COUNT(*) FROM stall_probe")); };
        } else if (kind == QLatin1String("write")) {
            proxy.stall(how);
            action = [&] { dm.execute(insert); };
        } else if (kind == QLatin1String("write sent")) {
            // the server stops just as the write itself goes out, after the connection check
            dm.setFaultInjection([&](const QString &sql) {
                if (sql == insert)
                    proxy.stall(how);
                return false;
            });
            action = [&] { dm.execute(insert); };
        } else if (kind == QLatin1String("action")) {
            action = [&] {
                dm.transaction([&] {
                    dm.execute(insert);
                    proxy.stall(how);
                    dm.execute(insert);
                });
            };
        } else if (kind == QLatin1String("commit")) {
            action = [&] {
                dm.transaction([&] {
                    dm.execute(insert);
                    proxy.stall(how);
                });
            };
        } else if (kind == QLatin1String("large")) {
            // more than the buffers on the way hold: the sending itself waits
            const QString large = QStringLiteral("INSERT INTO stall_probe(v, photo) VALUES (1, '%1')")
                                      .arg(QString(24 * 1024 * 1024, QLatin1Char('Z')));
            action = [&, large] {
                dm.transaction([&] {
                    dm.execute(insert);
                    proxy.stall(how);
                    dm.execute(large);
                });
            };
        } else {
            proxy.stall(how);
            action = [&] { dm.transaction([&] { dm.execute(insert); }); };
        }

        qint64 ms;
        const QString text = failure(action, &ms);
        QCOMPARE(text, QStringLiteral("Server database tidak menjawab dalam %1 detik").arg(kTimeoutS) + tail);
        QVERIFY2(ms < kTimeoutS * 1000 + kSlackMs, qPrintable(QStringLiteral("took %1 ms").arg(ms)));
        QVERIFY(!dm.isConnected());
        QVERIFY(!dm.inTransaction());

        proxy.resume();
        // The server notices the closed connection and undoes what it did not commit.
        QTRY_COMPARE_WITH_TIMEOUT(rows(), stored, 5000);
        QTest::qWait(300);
        QCOMPARE(rows(), stored);
    }

    // After a timeout the next statements fail at once (the server did not answer; waiting
    // as long again at every statement would hold the window all the time), the write among
    // them unsent. Once the pause is over and the server answers, the session goes on.
    void pauseAfterATimeoutThenReconnect()
    {
        StallProxy proxy(TestDb::socketPath());
        Station station(proxy, QStringLiteral("pausing"));
        DataModule &dm = station.dm;
        QVERIFY2(dm.connectDatabase(), qPrintable(dm.lastError()));
        const int accepted = proxy.connectionsAccepted();

        proxy.stall();
        qint64 ms;
        failure([&] { dm.execute(QStringLiteral("SELECT 1")); }, &ms);
        proxy.resume();
        const QString refused = QStringLiteral("Tidak dapat terhubung ke database: Server database tidak menjawab "
                                               "dalam %1 detik").arg(kTimeoutS);
        QCOMPARE(failure([&] { dm.execute(QStringLiteral("SELECT 1")); }, &ms), refused);
        QVERIFY2(ms < 200, qPrintable(QStringLiteral("took %1 ms").arg(ms)));
        QCOMPARE(failure([&] { dm.execute(QStringLiteral("INSERT INTO stall_probe(v) VALUES (2)")); }, &ms), refused);
        QVERIFY2(ms < 200, qPrintable(QStringLiteral("took %1 ms").arg(ms)));
        QCOMPARE(proxy.connectionsAccepted(), accepted);   // not even a connect was tried

        QTest::qWait(1100);
        dm.execute(QStringLiteral("INSERT INTO stall_probe(v) VALUES (3)"));
        QVERIFY(dm.isConnected());
        QCOMPARE(rows(), 1);
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT v FROM stall_probe")).toInt(), 3);
    }

    // Reads handed to a background reader never hold the caller, whatever the server does;
    // one that waits gives up after the reader's own timeout, and the reader ends within it.
    void backgroundReadsNeverHoldTheCaller()
    {
        StallProxy proxy(TestDb::socketPath());
        TestDb::exec(QStringLiteral("INSERT INTO stall_probe(v) VALUES (7)"));
        Query statement(DM());
        statement.add(QStringLiteral("SELECT v FROM stall_probe")).add(QStringLiteral("where v=:v"));
        statement.bind(QStringLiteral("v"), 7);
        QList<BackgroundReader::Outcome> outcomes;
        auto collect = [&](const BackgroundReader::Outcome &o) { outcomes << o; };
        QElapsedTimer clock;
        {
            BackgroundReader reader(QStringLiteral("probe"), kTimeoutS);
            const BackgroundReader::Outcome first = reader.readNow(proxy.settings(kDatabase), statement);
            QVERIFY2(first.ok(), qPrintable(first.error));
            QCOMPARE(first.rows.rowCount(), 1);
            QCOMPARE(first.rows.cell(0, QStringLiteral("v")).toInt(), 7);

            proxy.stall();
            clock.start();
            reader.read(proxy.settings(kDatabase), statement, this, collect);
            reader.read(proxy.settings(kDatabase), statement, this, collect);
            QVERIFY2(clock.elapsed() < 100, qPrintable(QStringLiteral("took %1 ms").arg(clock.elapsed())));
            QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 2, kTimeoutS * 1000 + kSlackMs);
            QCOMPARE(outcomes.at(0).error, QStringLiteral("Server database tidak menjawab dalam %1 detik; koneksi "
                                                          "diputus. Silakan coba lagi.").arg(kTimeoutS));
            QVERIFY(outcomes.at(1).ms < 100);   // the next one fails at once: the connection's pause

            // Ending while a read waits takes no longer than its connect (3 s) or statement may.
            QTest::qWait(5100);   // past the pause: the next read connects again, and waits
            reader.read(proxy.settings(kDatabase), statement, this, collect);
            QTest::qWait(100);
            clock.start();
        }
        QVERIFY2(clock.elapsed() < 3000 + kSlackMs, qPrintable(QStringLiteral("took %1 ms").arg(clock.elapsed())));
        QCOMPARE(outcomes.size(), 2);   // what the reader could not finish is not delivered
    }

    // A row another workstation holds is waited for less long than the statement timeout:
    // the server reports the wait itself, and the connection stays.
    void rowLockWaitEndsBeforeTheTimeout()
    {
        StallProxy proxy(TestDb::socketPath());
        Station waiting(proxy, QStringLiteral("waiting"));
        waiting.dm.setStatementTimeout(4);
        QVERIFY2(waiting.dm.connectDatabase(), qPrintable(waiting.dm.lastError()));
        const qint64 id = waiting.connectionId();
        TestDb::exec(QStringLiteral("INSERT INTO stall_probe(id, v) VALUES (1, 0)"));

        DataModule holder(QStringLiteral("holder"));
        holder.configure(TestDb::settings(kDatabase));
        QVERIFY(holder.connectDatabase());
        qint64 ms = 0;
        QString text;
        holder.transaction([&] {
            holder.execute(QStringLiteral("UPDATE stall_probe SET v=1 WHERE id=1"));
            text = failure([&] { waiting.dm.execute(QStringLiteral("UPDATE stall_probe SET v=2 WHERE id=1")); }, &ms);
        });
        QVERIFY2(text.contains(QStringLiteral("(1205)")), qPrintable(text));
        QVERIFY2(ms < 4000, qPrintable(QStringLiteral("took %1 ms").arg(ms)));
        QVERIFY(waiting.dm.isConnected());
        QCOMPARE(waiting.connectionId(), id);
    }
};

QTEST_GUILESS_MAIN(TestStalledServer)
#include "test_stalledserver.moc"
