// The backup and restore windows, driven as a user does: a location is refused until one
// is chosen, a backup is made and verified with the window responsive, a wrong account
// fails with the tool's words, and a restore needs the typed word.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/shell/Backup.h"
#include "gui/FileDialog.h"
#include "gui/shell/FBackupDB.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Gui::click;
using Gui::textOf;
using Gui::type;

// The test database's name: initTestCase builds it fresh, and cleanup reconnects to it with its
// own account after every test.
const QString kDatabase = QStringLiteral("t_shell_backup");

// The file dialogs answer with `path`.
void answerFiles(const QString &path)
{
    // The handler ignores the mode and the other two arguments, so every dialog answers with the
    // same captured path until cleanup clears it.
    FileDialog::setHandler([path](FileDialog::Mode, const QString &, const QString &) { return path; });
}

}

class TestBackupWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Test mode points Qt's standard locations at test folders, so nothing the windows write
        // by default lands in the user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(TestDb::useFresh(kDatabase));
        Config::setCurrent(Config());
        // The one church row; restoreNeedsTheWordThenBringsDataBack renames it and expects the
        // restore to bring back this name.
        TestDb::exec(QStringLiteral("insert into gereja (nama_gereja, alamat) values ('GPIB ZAITUN', 'Jl. Mawar 1')"));
    }

    void cleanup()
    {
        // Cleanup runs after each function and each data row, so a stale answer never reaches a
        // later dialog and wrongAccountFails' bad user is undone.
        FileDialog::setHandler({});
        DM().configure(TestDb::settings(kDatabase));
    }

    // Each row ends in the same refusal: the placeholder left alone, the placeholder emptied by
    // focusing, and a file in a folder that does not exist.
    void locationRefused_data()
    {
        QTest::addColumn<QString>("chosen");   // empty: nothing chosen
        QTest::addColumn<bool>("focused");
        QTest::newRow("placeholder") << QString() << false;
        QTest::newRow("emptied by the focus") << QString() << true;
        QTest::newRow("missing folder") << "/nonexistent-folder/BackupTarvik.sql" << false;
    }

    void locationRefused()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, focused);
        FBackupDB w;
        w.showModal();
        QCOMPARE(textOf(&w, QStringLiteral("LokasiBackup")), FBackupDB::kPlaceholder);
        QLineEdit *location;
        QVERIFY(Gui::find(&w, QStringLiteral("LokasiBackup"), location));
        // Focus only takes in an active window, and the placeholder is emptied by the focus event,
        // hence the wait and the retried comparison.
        if (focused) {
            QVERIFY(QTest::qWaitForWindowActive(&w));
            location->setFocus();
            QTRY_COMPARE(location->text(), QString());
        }
        if (!chosen.isEmpty()) {
            answerFiles(chosen);
            QVERIFY(click(&w, QStringLiteral("...")));
            QCOMPARE(location->text(), chosen);
        }
        Boxes boxes;
        // The expected box is registered before the click that raises it.
        boxes.error(QStringLiteral("Direktori Lokasi Backup tidak ditemukan"));
        QVERIFY(click(&w, QStringLiteral("Backup")));
        VERIFY_BOXES(boxes);
        // A refusal puts the placeholder back and starts no job.
        QCOMPARE(location->text(), FBackupDB::kPlaceholder);
        QVERIFY(!w.isRunning());
    }

    // The place chosen with "...", or typed: a file, or a folder that gets the proposed name.
    void backupIsMadeAndVerified_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("name");   // typed or chosen, in the folder; empty: the folder itself
        QTest::addColumn<QString>("file");   // what is made
        // The name the window proposes for a bare folder; with today as 18 March 2020 it is
        // BackupTarvik180320.sql.
        const QString proposed = QStringLiteral("BackupTarvik") + Clock::today().toString(QStringLiteral("ddMMyy")) + ".sql";
        // Quotes, a semicolon and spaces must reach the dump untouched, since the file made must
        // carry exactly this name.
        QTest::newRow("chosen") << "chosen" << "Backup \"Gereja\"; ke-2.sql" << "Backup \"Gereja\"; ke-2.sql";
        QTest::newRow("typed file") << "typed" << "cadangan desember.sql" << "cadangan desember.sql";
        QTest::newRow("typed folder") << "typed" << "" << proposed;
    }

    void backupIsMadeAndVerified()
    {
        QFETCH(QString, how);
        QFETCH(QString, name);
        QFETCH(QString, file);
        QTemporaryDir dir;
        // An empty name gives the folder itself, which the window completes with the proposed
        // name.
        const QString given = name.isEmpty() ? dir.path() : dir.filePath(name);
        FBackupDB w;
        w.showModal();
        if (how == QLatin1String("chosen")) {
            answerFiles(given);
            QVERIFY(click(&w, QStringLiteral("...")));
        } else {
            QLineEdit *location;
            QVERIFY(Gui::find(&w, QStringLiteral("LokasiBackup"), location));
            QVERIFY(QTest::qWaitForWindowActive(&w));
            location->setFocus();
            // Typing starts only once the placeholder is gone, or the keys would be added to its
            // text.
            QTRY_COMPARE(location->text(), QString());
            QTest::keyClicks(location, given);
        }
        QCOMPARE(textOf(&w, QStringLiteral("LokasiBackup")), given);
        const QString target = dir.filePath(file);

        Boxes boxes;
        boxes.information(QStringLiteral("Database Berhasil di backup"));
        QVERIFY(click(&w, QStringLiteral("Backup")));
        // The dump runs beside the window, which shows that it is busy.
        QProgressBar *progress;
        QVERIFY(Gui::find(&w, QStringLiteral("Progress"), progress));
        // Checked right after the click, while the dump is still running.
        QVERIFY(w.isRunning());
        QVERIFY(progress->isVisible());
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("Backup"))->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(boxes.allShown(), 60000);
        QVERIFY(!progress->isVisible());
        QVERIFY2(w.resultText().startsWith(QLatin1String("terverifikasi: ")), qPrintable(w.resultText()));
        // Exactly one file is left in the folder, so no partial or extra file stays beside the
        // backup.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(target).fileName()});
        QVERIFY(Backup::endsComplete(target));
        QCOMPARE(textOf(&w, QStringLiteral("LokasiBackup")), FBackupDB::kPlaceholder);
    }

    void wrongAccountFails()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("backup.sql"));
        DbSettings wrong = TestDb::settings(kDatabase);
        wrong.user = QStringLiteral("t_shell_backup_nobody");
        wrong.password = QStringLiteral("salah");
        // The window reads its account from DM, so the dump runs as a user the server refuses.
        DM().configure(wrong);

        FBackupDB w;
        w.showModal();
        answerFiles(target);
        QVERIFY(click(&w, QStringLiteral("...")));
        Boxes boxes;
        boxes.error(QStringLiteral("Backup Database Gagal"));
        QVERIFY(click(&w, QStringLiteral("Backup")));
        QTRY_VERIFY_WITH_TIMEOUT(boxes.allShown(), 60000);
        QVERIFY2(w.resultText().contains(QLatin1String("Access denied")), qPrintable(w.resultText()));
        // A failed dump leaves no file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    void restoreNeedsTheWordThenBringsDataBack()
    {
        QTemporaryDir dir;
        const QString dump = dir.filePath(QStringLiteral("backup.sql"));
        // The dump is made before the change below, so it still holds the original church name.
        Backup::Job job(DM().settings(), true);
        job.backup(dump, false);
        QVERIFY(job.wait().ok);
        TestDb::exec(QStringLiteral("update gereja set nama_gereja='LAIN'"));

        FRestoreDB w;
        w.showModal();
        answerFiles(dump);
        QVERIFY(click(&w, QStringLiteral("...")));
        QCOMPARE(textOf(&w, QStringLiteral("FileBackup")), dump);
        {
            Boxes boxes;
            boxes.error(QStringLiteral("Ketik PULIHKAN untuk melanjutkan restore."));
            // The word in lower case is refused, so the comparison is case-sensitive.
            QVERIFY(type(&w, QStringLiteral("Konfirmasi"), QStringLiteral("pulihkan")));
            QVERIFY(click(&w, QStringLiteral("Restore")));
            VERIFY_BOXES(boxes);
        }
        // The refused restore left the changed data in place.
        QCOMPARE(TestDb::scalar(QStringLiteral("select nama_gereja from gereja")).toString(), QStringLiteral("LAIN"));

        Boxes boxes;
        boxes.information(QStringLiteral("Database berhasil di-restore"));
        QVERIFY(type(&w, QStringLiteral("Konfirmasi"), FRestoreDB::kConfirmWord));
        QVERIFY(click(&w, QStringLiteral("Restore")));
        QTRY_VERIFY_WITH_TIMEOUT(boxes.allShown(), 60000);
        QCOMPARE(TestDb::scalar(QStringLiteral("select nama_gereja from gereja")).toString(), QStringLiteral("GPIB ZAITUN"));
        // The prefix "Keadaan sebelumnya: " is 20 characters, so mid(20) is the path of the state
        // saved before the restore.
        QVERIFY2(w.resultText().startsWith(QLatin1String("Keadaan sebelumnya: ")), qPrintable(w.resultText()));
        QVERIFY(Backup::endsComplete(w.resultText().mid(20)));
        // That saved file is outside the temporary folder, so the test removes it itself.
        QFile::remove(w.resultText().mid(20));
    }
};

// QTEST_MAIN builds the application and runs the slots; the moc include supplies the meta-object
// for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestBackupWindows)
#include "test_backup.moc"
