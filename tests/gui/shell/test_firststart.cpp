// The first start on the old program's database, as the secretariat meets it: a busy bar
// while it is brought over, then where its backup went. One that cannot be brought over says
// why, when the window opens and at the login, instead of "no connection", and is not changed.
#include "core/DataModule.h"
#include "core/shell/Login.h"
#include "gui/shell/FLogin.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/LegacyDb.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString kDb = QStringLiteral("t_firststart");

}

class TestFirstStart : public QObject
{
    Q_OBJECT
    QTemporaryDir m_backups;

    // Opens a login window on the configured database, as the program does at its start; the
    // stages of the schema work that showed in a busy bar.
    QStringList openLogin(FLogin &login)
    {
        QStringList stages;
        QTimer watch;
        watch.setInterval(1);
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *bar = qobject_cast<QProgressDialog *>(w); bar && bar->isVisible()
                                                                    && !stages.contains(bar->labelText()))
                    stages << bar->labelText();
        });
        watch.start();
        login.show();
        watch.stop();
        return stages;
    }

private slots:
    void cleanupTestCase()
    {
        QVERIFY(TestDb::useFresh(kDb));   // the old one goes first
        TestDb::exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(kDb));
    }

    void oldDatabaseBroughtOver()
    {
        QVERIFY(LegacyDb::load(kDb));
        DM().configure(TestDb::settings(kDb));
        DM().setSchemaBackupFolder(m_backups.path());
        Boxes boxes;
        boxes.information();
        FLogin login;
        const QStringList stages = openLogin(login);
        VERIFY_BOXES(boxes);
        QVERIFY2(boxes.shown().value(0).startsWith(QStringLiteral(
                     "information: Database program lama telah dipindahkan ke TARVIK: setiap data tersalin, sandi dan PIN "
                     "disimpan sebagai hash.\nCadangan database sebelum pembaruan: %1/tarvik-sebelum-pembaruan-%2-")
                                                                   .arg(m_backups.path(), kDb)),
                 qPrintable(boxes.shown().join('\n')));
        QVERIFY2(stages.contains(QStringLiteral("Membuat cadangan database lama...")), qPrintable(stages.join('\n')));
        QVERIFY(DM().isConnected());
        // an old user logs in with the password the old program stored as typed
        const Login::Result in = Login::logIn(DM(), QStringLiteral("maria"), QStringLiteral("rahasia"));
        QCOMPARE(in.outcome, Login::Outcome::LoggedIn);
        Login::release(DM(), in.userName);
    }

    void oldDatabaseThatCannotComeOverSaysWhy()
    {
        QVERIFY(LegacyDb::load(kDb, "UPDATE detail_kk SET nama_dpn = REPEAT('A', 90) LIMIT 1;"));
        DM().configure(TestDb::settings(kDb));
        DM().setSchemaBackupFolder(m_backups.path());
        const QString refused = QStringLiteral("Database lama tidak diubah: ada nilai yang tidak dapat disimpan apa adanya.");
        FLogin login;
        {
            Boxes boxes;
            boxes.error();
            openLogin(login);
            VERIFY_BOXES(boxes);
            QVERIFY2(boxes.shown().value(0).startsWith("error: " + refused), qPrintable(boxes.shown().join('\n')));
            QVERIFY(boxes.shown().value(0).contains(QLatin1String("lebih dari 80 huruf")));
        }
        Boxes boxes;
        boxes.error();
        QTest::keyClicks(login.username(), QStringLiteral("admin"));
        QTest::keyClicks(login.password(), QStringLiteral("admin"));
        QVERIFY(Gui::click(&login, QStringLiteral("OK")));
        VERIFY_BOXES(boxes);
        QVERIFY2(boxes.shown().value(0).startsWith("error: " + refused), qPrintable(boxes.shown().join('\n')));
        QVERIFY(!DM().isConnected());
    }
};

QTEST_MAIN(TestFirstStart)
#include "test_firststart.moc"
