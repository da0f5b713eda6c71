// A failing statement in a handler that does not guard itself ends in the one error
// box with the server's text, and the program goes on: the next statement works. The
// server's common refusals read as Indonesian sentences, its own words below them. The
// boxes' buttons read Indonesian, and a question that could lose data presets "Tidak".
#include "app/Application.h"
#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/MessageBox.h"
#include "gui/QtTexts.h"
#include "gui/ServerErrors.h"
#include "support/Boxes.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Joins the user's sentence to the server's own text. The expected message is sentence + kDetail +
// server, or the server's text alone when no sentence applies.
const QString kDetail = QStringLiteral("\n\nKeterangan server: ");
// Several different failures share this one sentence: codes 2006, 2013 and 2003, and a socket
// failure that arrives without a code.
const QString kLost = QStringLiteral(
    "Maaf...Koneksi ke server database terputus. Periksa jaringan dan server database, lalu ulangi.");
// Shared by codes 1021 and 1114, and by codes 3 and 1030 only when their text reports error 28.
const QString kDiskFull =
    QStringLiteral("Maaf...Ruang disk server penuh. Data tidak dapat disimpan; hubungi pengelola server.");
}

// Each test scripts the boxes it expects through Boxes, and VERIFY_BOXES checks that exactly those
// were shown.
class TestErrorBox : public QObject
{
    Q_OBJECT
private slots:
    // Gives every test in this class the same newly created database, once, before the first test.
    void initTestCase() { QVERIFY(TestDb::useFresh(QStringLiteral("t_errorbox"))); }

    void buttonHandler()
    {
        QPushButton button(QStringLiteral("Simpan"));
        // The slot has no handling of its own around the failing statement. The box must therefore
        // come from outside the slot, here through a real button click.
        connect(&button, &QPushButton::clicked, [] { DM().execute(QStringLiteral("select * from tabel_tidak_ada")); });
        button.show();
        Boxes boxes;
        // One error box is expected with no fixed text. Its content is checked afterwards for the
        // table's name.
        boxes.error();   // the server's own words
        QTest::mouseClick(&button, Qt::LeftButton);
        VERIFY_BOXES(boxes);
        QVERIFY2(boxes.shown().first().contains(QLatin1String("tabel_tidak_ada")), qPrintable(boxes.shown().first()));
        // A statement after the failure still returns its result, so the failure left the
        // connection usable.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT 1+1")).toInt(), 2);
    }

    void translations_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("sentence");   // empty: the server's text as it is
        // The column name is taken from the quoted identifier in the server's text. When the text
        // names no column, as in the next row, the sentence leaves it out.
        QTest::newRow("too long") << "1406" << "Data too long for column 'nama_dpn' at row 1 (1406)"
                                  << "Maaf...Isian kolom \"nama_dpn\" terlalu panjang untuk disimpan.";
        QTest::newRow("too long, no column") << "1406" << "Data too long (1406)"
                                             << "Maaf...Isian terlalu panjang untuk disimpan.";
        QTest::newRow("number too big") << "1264" << "Out of range value for column 'jml_hadir' at row 1 (1264)"
                                        << "Maaf...Angka di kolom \"jml_hadir\" terlalu besar untuk disimpan.";
        QTest::newRow("duplicate key") << "1062" << "Duplicate entry 'NK-10000' for key 'PRIMARY' (1062)"
                                       << "Maaf...Data \"NK-10000\" sudah ada, tidak dapat disimpan lagi.";
        QTest::newRow("record still in use") << "1451"
                                             << "Cannot delete or update a parent row: a foreign key constraint fails "
                                                "(`tarvik`.`x`, CONSTRAINT `fk` FOREIGN KEY (`nik`) REFERENCES "
                                                "`header_kk` (`nik`)) (1451)"
                                             << "Maaf...Data ini masih dipakai oleh data lain, sehingga tidak dapat "
                                                "dihapus atau diubah.";
        QTest::newRow("record referred to is missing")
            << "1452" << "Cannot add or update a child row: a foreign key constraint fails (1452)"
            << "Maaf...Data yang dirujuk tidak ada (mungkin sudah dihapus), sehingga data ini tidak dapat disimpan.";
        QTest::newRow("server gone") << "2006" << "MySQL server has gone away (2006)" << kLost;
        QTest::newRow("lost during a query") << "2013" << "Lost connection to server during query (2013)" << kLost;
        // The code column is empty here, yet the sentence is still kLost, so this case is
        // recognised from the server's text itself.
        QTest::newRow("no server at the socket")
            << "" << "Tidak dapat terhubung ke database: Can't connect to local server through socket '/x' (2) (2002)"
            << kLost;
        QTest::newRow("host unreachable") << "2003" << "Can't connect to server on '10.0.0.9' (115) (2003)" << kLost;
        QTest::newRow("disk full") << "1021" << "Disk full (/var/tmp/#sql_1.MAI); waiting for someone to free some "
                                                "space... (errno: 28 \"No space left on device\") (1021)"
                                   << kDiskFull;
        QTest::newRow("table full") << "1114" << "The table 'detail_kk' is full (1114)" << kDiskFull;
        // Code 3 maps to kDiskFull only because its text carries Errcode 28. The row "write error,
        // other" has the same code with Errcode 5 and keeps the server's text unchanged.
        QTest::newRow("write error, ENOSPC") << "3" << "Error writing file './tarvik/x.ibd' (Errcode: 28 \"No space left "
                                                      "on device\") (3)"
                                             << kDiskFull;
        QTest::newRow("engine error 28") << "1030" << "Got error 28 \"No space left on device\" from storage engine "
                                                      "InnoDB (1030)"
                                         << kDiskFull;
        QTest::newRow("write error, other") << "3" << "Error writing file './x' (Errcode: 5 \"Input/output error\") (3)"
                                            << "";
        QTest::newRow("unknown table") << "1146" << "Table 'tarvik.x' doesn't exist (1146)" << "";
        // Without a code and without known wording, the text passes through as it is.
        QTest::newRow("no code at all") << "" << "Penyimpanan dibatalkan karena langkah sebelumnya gagal." << "";
    }

    void translations()
    {
        QFETCH(QString, code);
        QFETCH(QString, server);
        QFETCH(QString, sentence);
        // An empty sentence in the data means the user sees the server's text alone, with no
        // kDetail part.
        const QString expected = sentence.isEmpty() ? server : sentence + kDetail + server;
        // The same text as a DbError is translated, but as a Refusal (next check) it is returned
        // untouched.
        QCOMPARE(ServerErrors::forUser(DbError(server, code)), expected);
        // a rule's refusal is already the user's words, whatever it says
        QCOMPARE(ServerErrors::forUser(Refusal(server, code)), server);
    }

    // The box a user meets when the server refuses: too long, twice the same key, no server.
    void serverRefusals()
    {
        Boxes boxes;
        // Three error boxes are expected, in the order of the three actions below.
        boxes.error().error().error();
        // 151 characters are expected to exceed nama_gereja's length, so the server refuses the
        // insert with code 1406.
        Action::run([] { DM().execute(QStringLiteral("insert into gereja(nama_gereja) values (:n)"),
                                      {{":n", QString(151, 'x')}}); });
        Action::run([] {
            // The second insert repeats the username, so the transaction fails. The count of zero
            // checked below shows the first insert was undone along with it.
            DM().transaction([] {
                DM().execute(QStringLiteral("insert into user(username) values ('dua')"));
                DM().execute(QStringLiteral("insert into user(username) values ('dua')"));
            });
        });
        // A second DataModule whose socket path does not exist. Its connection failure must read
        // as kLost, followed by the connection error's own words.
        DataModule elsewhere(QStringLiteral("elsewhere"));
        DbSettings nowhere = TestDb::settings(QStringLiteral("t_errorbox"));
        nowhere.socket = QStringLiteral("/nonexistent/mysql.sock");
        elsewhere.configure(nowhere);
        Action::run([&] { elsewhere.execute(QStringLiteral("select 1")); });
        VERIFY_BOXES(boxes);
        const QStringList shown = boxes.shown();
        // Only the start is compared, because the server's text continues with details such as the
        // row. The "error: " prefix is how Boxes records the kind of box.
        QVERIFY2(shown.at(0).startsWith("error: Maaf...Isian kolom \"nama_gereja\" terlalu panjang untuk disimpan." + kDetail
                                        + "Data too long for column 'nama_gereja'"), qPrintable(shown.at(0)));
        QVERIFY2(shown.at(1).startsWith("error: Maaf...Data \"dua\" sudah ada, tidak dapat disimpan lagi." + kDetail
                                        + "Duplicate entry 'dua'"), qPrintable(shown.at(1)));
        QVERIFY2(shown.at(2).startsWith("error: " + kLost + kDetail + "Tidak dapat terhubung ke database"),
                 qPrintable(shown.at(2)));
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='dua'")).toInt(), 0);
        // The too-long insert left no row behind.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM gereja")).toInt(), 0);
    }

    void boxButtons_data()
    {
        QTest::addColumn<bool>("presetYes");
        QTest::newRow("Ya preset") << true;
        QTest::newRow("Tidak preset") << false;
    }

    // The real box: "Ya" and "Tidak", Enter answers the preset, Esc answers "Tidak".
    void boxButtons()
    {
        QFETCH(bool, presetYes);
        Boxes boxes;                      // hands the program's default answer back when it ends
        MessageBox::setHandler({});       // the box itself, as a user sees it
        // In each round, a 50 ms timer fires inside confirm's modal loop. It records the buttons
        // and the preset, then presses the key that ends the box.
        for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
            QStringList buttons;
            QString preset;
            QTimer::singleShot(50, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                for (QAbstractButton *b : box->buttons())
                    buttons << b->text().remove('&');
                preset = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
                QTest::keyClick(box, Qt::Key(key));
            });
            const bool yes = MessageBox::confirm(QStringLiteral("Apakah anda yakin?"),
                                                 presetYes ? MessageBox::Answer::Yes : MessageBox::Answer::No);
            QCOMPARE(buttons, (QStringList{"Ya", "Tidak"}));
            QCOMPARE(preset, presetYes ? QStringLiteral("Ya") : QStringLiteral("Tidak"));
            // Only Return with "Ya" preset gives true. Escape gives false even when "Ya" is
            // preset.
            QCOMPARE(yes, key == Qt::Key_Return && presetYes);
        }
        QStringList ok;
        // Uses the same timer approach for the information box, which must offer "OK" alone.
        QTimer::singleShot(50, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                for (QAbstractButton *b : box->buttons())
                    ok << b->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        MessageBox::information(QStringLiteral("Data berhasil di-input"));
        QCOMPARE(ok, QStringList{"OK"});
        // Qt's own standard buttons ("Batal" in the file dialog and the print dialog), once
        // the first window is made
        QtTexts::install();
        // install adds Indonesian for Qt's own texts in the QPlatformTheme context. These are the
        // labels Qt's standard dialogs use.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Batal"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ya"));
    }

    void timerHandler()
    {
        Boxes boxes;
        boxes.error();
        // The statement runs from the event loop, not from a call made by the test. Two rows with
        // the same username in one statement trigger the duplicate-key refusal.
        QTimer::singleShot(0, [] { DM().execute(QStringLiteral("insert into user(username) values (:u), (:u)"),
                                                {{QStringLiteral(":u"), QStringLiteral("kembar")}}); });
        // Spins the event loop until the zero-delay timer has fired and the expected box has been
        // recorded.
        QTRY_VERIFY(boxes.allShown());
        QVERIFY2(boxes.shown().first().startsWith("error: Maaf...Data \"kembar\" sudah ada"), qPrintable(boxes.shown().first()));
        QVERIFY2(boxes.shown().first().contains(QLatin1String("Duplicate entry 'kembar'")), qPrintable(boxes.shown().first()));
        // Neither of the two rows from the failed statement remains.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM user WHERE username='kembar'")).toInt(), 0);
    }
};

// Builds the program's own Application instead of using QTEST_MAIN, so failures are handled the
// way the program handles them.
int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestErrorBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_errorbox.moc"
