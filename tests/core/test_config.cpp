// koneksi.ini as a person writes it: passwords and footers with commas and semicolons
// come back exactly as written, defaults where a key is missing, a warning when the
// file that holds the password can be read by others.
#include "core/Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes the bytes as given, then sets permissions after closing. The default is owner read/write
// only, so no permission warning is expected. Returns an empty string if the file cannot be
// opened, which startingConfiguration checks.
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
    // Each line below goes into the [database] section, and password is what load must return for
    // it.
    void valuesAsWritten_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QByteArray("password=secret") << "secret";
        QTest::newRow("comma") << QByteArray("password=se,cret") << "se,cret";
        QTest::newRow("semicolon") << QByteArray("password=a;b") << "a;b";
        QTest::newRow("equals and hash") << QByteArray("password=x=y#z") << "x=y#z";
        QTest::newRow("percent") << QByteArray("password=100%41") << "100%41";
        // Blanks around the key and the value are dropped. In the next row, the quotes are dropped
        // but the spaces and comma inside them are kept.
        QTest::newRow("blanks around") << QByteArray("password =  pw  ") << "pw";
        QTest::newRow("quoted") << QByteArray("password=\" pw, 1 \"") << " pw, 1 ";
        QTest::newRow("empty") << QByteArray("password=") << "";
        // When a key appears twice, the later line wins.
        QTest::newRow("written twice") << QByteArray("password=old\npassword=new") << "new";
        // Lines starting with ';' or '#' are comments, so the password stays empty.
        QTest::newRow("commented out") << QByteArray(";password=old\n# password=older") << "";
    }

    void valuesAsWritten()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, password);
        QTemporaryDir dir;
        // The file uses CRLF line ends and has a blank line between sections. The host line comes
        // before the tested line, so host must survive whatever that line holds.
        const QString path = writeIni(dir, "\xEF\xBB\xBF[database]\r\nhost=db.gereja.lan\r\n" + line +
                                               "\r\n\r\n[report]\r\nfooter=Sekretariat, Majelis; Jemaat\r\n");
        const Config c = Config::load(path);
        QVERIFY(c.exists());
        QCOMPARE(c.database().password, password);
        QCOMPARE(c.database().host, QStringLiteral("db.gereja.lan"));
        // A host is set, so the shared server is used.
        QVERIFY(c.database().usesSharedServer());
        QCOMPARE(c.value(QStringLiteral("report/footer")), QStringLiteral("Sekretariat, Majelis; Jemaat"));
        // The file keeps its owner-only default permissions and every value parses, so no warning
        // may appear.
        QVERIFY(c.warnings().isEmpty());
    }

    void defaults()
    {
        QTemporaryDir dir;
        // With no file, the built-in values apply: port 3306, name tarvik, and the caller's
        // fallback for any other key.
        const Config missing = Config::load(dir.filePath(QStringLiteral("none.ini")));
        QVERIFY(!missing.exists());
        QVERIFY(!missing.database().usesSharedServer());
        QCOMPARE(missing.database().port, 3306);
        QCOMPARE(missing.database().name, QStringLiteral("tarvik"));
        QCOMPARE(missing.value(QStringLiteral("programs/automation"), QStringLiteral("-")), QStringLiteral("-"));

        // A socket alone counts as the shared server. An empty name falls back to tarvik, while
        // port 3307 is taken as written.
        const Config partial = Config::load(writeIni(dir, "[database]\nsocket=/run/x.sock\nname=\nport=3307\n"));
        QCOMPARE(partial.database().socket, QStringLiteral("/run/x.sock"));
        QVERIFY(partial.database().usesSharedServer());
        QCOMPARE(partial.database().name, QStringLiteral("tarvik"));
        QCOMPARE(partial.database().port, 3307);
        QVERIFY(partial.warnings().isEmpty());

        // "33o6" has a letter o, so it is not a number. The port falls back to 3306 with exactly
        // one warning that quotes the bad text.
        const Config badPort = Config::load(writeIni(dir, "[database]\nhost=h\nport=33o6\n"));
        QCOMPARE(badPort.database().port, 3306);
        QCOMPARE(badPort.warnings().size(), 1);
        QVERIFY(badPort.warnings().first().contains(QLatin1String("33o6")));
    }

    void readableByOthersWarns()
    {
        QTemporaryDir dir;
        // The group and other read bits make the password readable by others, giving one warning
        // that suggests chmod 600.
        const QString path = writeIni(dir, "[database]\npassword=secret\n",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        const Config c = Config::load(path);
        QCOMPARE(c.warnings().size(), 1);
        QVERIFY(c.warnings().first().contains(QLatin1String("chmod 600")));
    }

    // The program stops (error()) rather than run its private server when the file it was
    // told to use is not there, or the one it uses cannot be read; only when none is named
    // or found does the private server serve.
    void startingConfiguration_data()
    {
        QTest::addColumn<QStringList>("arguments");   // "DIR/": the test's folder
        QTest::addColumn<QString>("found");           // the user's config folder holds koneksi.ini as: file, folder, -
        QTest::addColumn<QString>("error");           // a part of the message; empty: none
        QTest::addColumn<bool>("shared");
        // This is the tail of a missing-file message. The first missing-file row expects it word
        // for word.
        const QString stops = QStringLiteral("TARVIK berhenti: tanpa berkas ini data akan masuk ke database yang salah.");
        QTest::newRow("named") << QStringList{"--config", "DIR/admin.ini"} << "-" << "" << true;
        QTest::newRow("named with =") << QStringList{"--config=DIR/admin.ini"} << "-" << "" << true;
        // The user folder does hold koneksi.ini, yet naming a missing file is an error, and the
        // found file is not used instead.
        QTest::newRow("named, missing") << QStringList{"--config", "DIR/tidak-ada.ini"} << "file"
                                        << "DIR/tidak-ada.ini (--config) tidak ditemukan. " + stops << false;
        QTest::newRow("named, missing, with =") << QStringList{"--config=DIR/tidak-ada.ini"} << "-"
                                                << "tidak ditemukan" << false;
        // DIR/ names the folder itself, which exists but cannot be read as a file.
        QTest::newRow("named, a folder") << QStringList{"--config", "DIR/"} << "-" << "tidak dapat dibaca" << false;
        // --config with nothing after it gives its own message, even though a user file exists.
        QTest::newRow("name left out") << QStringList{"--config"} << "file"
                                       << "Opsi --config memerlukan nama berkas konfigurasi (koneksi.ini)." << false;
        QTest::newRow("found") << QStringList{} << "file" << "" << true;
        // A folder standing where koneksi.ini should be counts as unreadable.
        QTest::newRow("found, unreadable") << QStringList{} << "folder" << "tidak dapat dibaca" << false;
        // With nothing named and nothing found, there is no error and the private server is used.
        QTest::newRow("none") << QStringList{} << "-" << "" << false;
    }

    void startingConfiguration()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, found);
        QFETCH(QString, error);
        QFETCH(bool, shared);
        QTemporaryDir dir;
        const QString base = dir.path() + QLatin1Char('/');
        // Writing koneksi.ini and renaming it to admin.ini leaves that name free, so it appears in
        // the user folder only when a row puts it there.
        QVERIFY(!writeIni(dir, "[database]\nhost=db.gereja.lan\n").isEmpty());
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("koneksi.ini")), dir.filePath(QStringLiteral("admin.ini"))));
        // Pointing XDG_CONFIG_HOME into the temporary folder makes locate search there. The next
        // check confirms it, and every row sets the variable again.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("xdg")).toUtf8());
        const QString userFile = Config::locate({QStringLiteral("tarvik")});
        QVERIFY(userFile.startsWith(dir.filePath(QStringLiteral("xdg"))));
        QVERIFY(QDir().mkpath(QFileInfo(userFile).path()));
        if (found == QLatin1String("file"))
            QVERIFY(QFile::copy(dir.filePath(QStringLiteral("admin.ini")), userFile));
        else if (found == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(userFile));

        // The DIR/ placeholder becomes the real temporary path with its trailing slash. The
        // expected message is rewritten the same way below.
        for (QString &argument : arguments)
            argument.replace(QLatin1String("DIR/"), base);
        // The program name is put first, as argv[0] would be.
        const Config c = Config::fromArguments(QStringList{QStringLiteral("tarvik")} + arguments);
        if (error.isEmpty())
            QVERIFY2(c.error().isEmpty(), qPrintable(c.error()));
        else
            QVERIFY2(c.error().contains(QString(error).replace(QLatin1String("DIR/"), base)), qPrintable(c.error()));
        QCOMPARE(c.database().usesSharedServer(), shared);
    }

    void givenPathComesFirst()
    {
        // A path given after --config is returned as it stands.
        QCOMPARE(Config::locate({QStringLiteral("tarvik"), QStringLiteral("--config"), QStringLiteral("/etc/k.ini")}),
                 QStringLiteral("/etc/k.ini"));
        // Without --config, the result is a path ending in /koneksi.ini.
        QVERIFY(Config::locate({QStringLiteral("tarvik")}).endsWith(QLatin1String("/koneksi.ini")));
    }
};

QTEST_MAIN(TestConfig)
#include "test_config.moc"
