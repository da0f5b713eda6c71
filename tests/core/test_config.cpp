// koneksi.ini as a person writes it: passwords and footers with commas and semicolons
// come back exactly as written, defaults where a key is missing, a warning when the
// file that holds the password can be read by others.
#include "core/Config.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString writeIni(const QTemporaryDir &dir, const QByteArray &text, QFile::Permissions perms = QFile::ReadOwner |
                                                                                                QFile::WriteOwner)
{
    const QString path = dir.filePath(QStringLiteral("koneksi.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(text);
    file.close();
    file.setPermissions(perms);
    return path;
}

}

class TestConfig : public QObject
{
    Q_OBJECT
private slots:
    void valuesAsWritten_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QByteArray("password=secret") << "secret";
        QTest::newRow("comma") << QByteArray("password=se,cret") << "se,cret";
        QTest::newRow("semicolon") << QByteArray("password=a;b") << "a;b";
        QTest::newRow("equals and hash") << QByteArray("password=x=y#z") << "x=y#z";
        QTest::newRow("percent") << QByteArray("password=100%41") << "100%41";
        QTest::newRow("blanks around") << QByteArray("password =  pw  ") << "pw";
        QTest::newRow("quoted") << QByteArray("password=\" pw, 1 \"") << " pw, 1 ";
        QTest::newRow("empty") << QByteArray("password=") << "";
        QTest::newRow("written twice") << QByteArray("password=old\npassword=new") << "new";
        QTest::newRow("commented out") << QByteArray(";password=old\n# password=older") << "";
    }

    void valuesAsWritten()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, password);
        QTemporaryDir dir;
        const QString path = writeIni(dir, "\xEF\xBB\xBF[database]\r\nhost=db.gereja.lan\r\n" + line +
                                               "\r\n\r\n[report]\r\nfooter=Sekretariat, Majelis; Jemaat\r\n");
        const Config c = Config::load(path);
        QVERIFY(c.exists());
        QCOMPARE(c.database().password, password);
        QCOMPARE(c.database().host, QStringLiteral("db.gereja.lan"));
        QVERIFY(c.database().usesSharedServer());
        QCOMPARE(c.value(QStringLiteral("report/footer")), QStringLiteral("Sekretariat, Majelis; Jemaat"));
        QVERIFY(c.warnings().isEmpty());
    }

    void defaults()
    {
        QTemporaryDir dir;
        const Config missing = Config::load(dir.filePath(QStringLiteral("none.ini")));
        QVERIFY(!missing.exists());
        QVERIFY(!missing.database().usesSharedServer());
        QCOMPARE(missing.database().port, 3306);
        QCOMPARE(missing.database().name, QStringLiteral("tarvik"));
        QCOMPARE(missing.value(QStringLiteral("programs/automation"), QStringLiteral("-")), QStringLiteral("-"));

        const Config partial = Config::load(writeIni(dir, "[database]\nsocket=/run/x.sock\nname=\nport=3307\n"));
        QCOMPARE(partial.database().socket, QStringLiteral("/run/x.sock"));
        QVERIFY(partial.database().usesSharedServer());
        QCOMPARE(partial.database().name, QStringLiteral("tarvik"));
        QCOMPARE(partial.database().port, 3307);
        QVERIFY(partial.warnings().isEmpty());

        const Config badPort = Config::load(writeIni(dir, "[database]\nhost=h\nport=33o6\n"));
        QCOMPARE(badPort.database().port, 3306);
        QCOMPARE(badPort.warnings().size(), 1);
        QVERIFY(badPort.warnings().first().contains(QLatin1String("33o6")));
    }

    void readableByOthersWarns()
    {
        QTemporaryDir dir;
        const QString path = writeIni(dir, "[database]\npassword=secret\n",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        const Config c = Config::load(path);
        QCOMPARE(c.warnings().size(), 1);
        QVERIFY(c.warnings().first().contains(QLatin1String("chmod 600")));
    }

    void givenPathComesFirst()
    {
        QCOMPARE(Config::locate({QStringLiteral("tarvik"), QStringLiteral("--config"), QStringLiteral("/etc/k.ini")}),
                 QStringLiteral("/etc/k.ini"));
        QVERIFY(Config::locate({QStringLiteral("tarvik")}).endsWith(QLatin1String("/koneksi.ini")));
    }
};

QTEST_MAIN(TestConfig)
#include "test_config.moc"
