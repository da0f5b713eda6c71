// A statement larger than the server takes in one packet (max_allowed_packet) is refused
// before it is sent, with a message that says so: nothing is written, and the connection
// stays, where the server would have answered "(1153)" or dropped it ("(2006)").
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/shell/Setup.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Everything the test checks is built on this value: kLimit is 1,048,576 bytes, so the refusals
// below say "1.024 KB" (1,048,576 / 1024, with a dot as the thousands separator).
constexpr qint64 kLimit = 1024 * 1024;   // the own server's max_allowed_packet

// Makes a blob of exactly size bytes by repeating one byte and then overwriting the first three
// bytes with a fixed header.
QByteArray jpegLike(qint64 size)
{
    QByteArray bytes(size, '\x5a');
    bytes.replace(0, 3, "\xFF\xD8\xFF");
    return bytes;
}

// A different value after a refusal would mean the connection was dropped and opened again, so
// comparing it before and after shows the session survived.
qint64 connectionId()
{
    return TestDb::scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
}

using TestDb::count;

}

class TestPacketLimit : public QObject
{
    Q_OBJECT

    TestDb::OwnServer m_server;

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start(QStringLiteral("t_packetlimit"),
                               {QStringLiteral("SET GLOBAL max_allowed_packet=%1").arg(kLimit)}));
        // Checks that the server really uses the smaller limit, since the expected messages below
        // are worked out from it.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT @@max_allowed_packet")).toLongLong(), kLimit);
        TestDb::exec(QStringLiteral("CREATE TABLE packet_probe (id INT AUTO_INCREMENT PRIMARY KEY, "
                                    "photo LONGBLOB NULL, note LONGTEXT NULL)"));
    }

    // Runs before every data row, so the row counts below start at 0 for each case.
    void init() { TestDb::clear({QStringLiteral("packet_probe"), QStringLiteral("foto_default")}); }

    void statementsAgainstTheLimit_data()
    {
        // A zero photo size means the photo is bound as a typed null, not as an empty blob.
        QTest::addColumn<qint64>("photo");   // bytes
        QTest::addColumn<qint64>("note");    // characters
        QTest::addColumn<QString>("refusal");   // its start; empty: stored
        // 204,800 bytes is far below the limit, so it is stored.
        QTest::newRow("small photo") << qint64(200 * 1024) << qint64(0) << QString();
        // 1,044,480 bytes: the 4 KB gap leaves room for the rest of the statement, so the insert
        // still fits in one packet.
        QTest::newRow("photo just under the limit") << kLimit - 4096 << qint64(0) << QString();
        // The reported size exceeds the payload by about 2 KB in every refused row (1,024 → 1.026,
        // 5,120 → 5.122, 2,048 → 2.050), so it counts more than the bound value alone.
        QTest::newRow("photo of the limit") << kLimit << qint64(0) << "Maaf...Foto terlalu besar untuk disimpan (1.026 KB)";
        QTest::newRow("camera photo") << qint64(5 * 1024 * 1024) << qint64(0)
                                      << "Maaf...Foto terlalu besar untuk disimpan (5.122 KB)";
        QTest::newRow("long text") << qint64(0) << 2 * kLimit << "Maaf...Data terlalu besar untuk disimpan (2.050 KB)";
        // 307,200 characters of 'a' stay well under 1,048,576, so the row must be stored and not
        // refused.
        QTest::newRow("text long in characters, not in bytes") << qint64(0) << qint64(300 * 1024) << QString();
    }

    // Outside an action and inside one: refused unsent, nothing of the action written, the
    // same connection on; what fits is stored as it was.
    void statementsAgainstTheLimit()
    {
        QFETCH(qint64, photo);
        QFETCH(qint64, note);
        QFETCH(QString, refusal);
        const QByteArray picture = jpegLike(photo);
        const QString text(note, QLatin1Char('a'));
        const qint64 before = connectionId();
        auto insert = [&] {
            Query q(DM());
            q.add(QStringLiteral("insert into packet_probe(photo,note) values (:ph,:no)"));
            // picture is used only when photo is non-zero; otherwise a null of the QByteArray type
            // is bound.
            q.bind(QStringLiteral("ph"), photo ? QVariant(picture) : QVariant(QMetaType::fromType<QByteArray>()));
            q.bind(QStringLiteral("no"), text);
            q.exec();
        };
        const QString limitText = QStringLiteral(": server database menerima paling banyak 1.024 KB sekali kirim "
                                                 "(max_allowed_packet). ");
        // Each insert is tried twice: once on its own and once as the second step of a transaction
        // after a small first insert.
        const QString alone = TestDb::refusal(insert);
        const QString inAction = TestDb::refusal([&] {
            DM().transaction([&] {
                DM().execute(QStringLiteral("insert into packet_probe(note) values ('first step')"));
                insert();
            });
        });
        for (const QString &text : {alone, inAction}) {
            if (refusal.isEmpty()) {
                QCOMPARE(text, QString());
                continue;
            }
            // The message is checked in three parts: the row's start, the limit sentence, and the
            // closing advice, which depends on whether the start mentions a photo.
            QCOMPARE(text.left(refusal.size()), refusal);
            QCOMPARE(text.mid(refusal.size(), limitText.size()), limitText);
            QCOMPARE(text.mid(refusal.size() + limitText.size()),
                     refusal.contains(QStringLiteral("Foto"))
                         ? QStringLiteral("Pilih foto yang lebih kecil, atau minta pengelola server menaikkan "
                                          "max_allowed_packet.")
                         : QStringLiteral("Minta pengelola server menaikkan max_allowed_packet."));
        }
        // Both refusals must leave the same server connection in place; a dropped connection would
        // show up as a new id.
        QCOMPARE(connectionId(), before);
        if (!refusal.isEmpty()) {
            // Zero rows means the transaction also rolled back its own "first step" row, not only
            // the refused insert.
            QCOMPARE(count(QStringLiteral("packet_probe")), 0);
            return;
        }
        // Three rows: one from the insert on its own, and two from the transaction (the first step
        // and the insert).
        QCOMPARE(count(QStringLiteral("packet_probe")), 3);
        // Leaves out the transaction's first step, so each remaining row must hold exactly the
        // bound photo and text.
        QSqlQuery stored = DM().execute(QStringLiteral("select photo, note from packet_probe where note<>'first step'"));
        while (stored.next()) {
            QCOMPARE(stored.value(0).toByteArray().size(), photo);
            QVERIFY(stored.value(0).toByteArray() == (photo ? picture : QByteArray()));
            QCOMPARE(stored.value(1).toString(), text);
        }
    }

    // The default photo's save, as the window calls it.
    void defaultPhotoTooLargeForTheServer()
    {
        const QString text = TestDb::refusal([] {
            Setup::saveDefaultPhoto(DM(), Setup::DefaultPhoto::Person, jpegLike(1900 * 1024));
        });
        // 1,945,600 bytes is 1,900 KB, so only the "1.9" prefix of the formatted size is fixed.
        QVERIFY2(text.startsWith(QStringLiteral("Maaf...Foto terlalu besar untuk disimpan (1.9")), qPrintable(text));
        QCOMPARE(count(QStringLiteral("foto_default")), 0);
        // A 307,200-byte photo fits, so the same call stores it; this shows the earlier refusal
        // left nothing in foto_default.
        QVERIFY(Setup::saveDefaultPhoto(DM(), Setup::DefaultPhoto::Person, jpegLike(300 * 1024)));
        QCOMPARE(count(QStringLiteral("foto_default")), 1);
    }
};

QTEST_GUILESS_MAIN(TestPacketLimit)
#include "test_packetlimit.moc"
