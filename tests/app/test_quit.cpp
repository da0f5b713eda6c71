// A signal ends the program from inside nested event loops: the main window shown modally,
// a message box over it and a dialog over that. QCoreApplication::quit() would end none of
// them. Runs in a program of its own: after the signal every new event loop ends at once.
#include "app/QuitOnSignals.h"
#include "gui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <unistd.h>

class TestQuit : public QObject
{
    Q_OBJECT
private slots:
    void signalEndsEveryLoop()
    {
        QuitOnSignals::install();
        MessageBox::setHandler({});   // the real box, with its own event loop
        QDialog mainWindow;
        bool boxEnded = false;
        bool dialogEnded = false;
        QTimer::singleShot(0, &mainWindow, [&] {
            mainWindow.setWindowModality(Qt::ApplicationModal);   // as FormWindow::showModal
            mainWindow.show();
            QTimer::singleShot(20, &mainWindow, [&] {
                QTimer::singleShot(20, &mainWindow, [&] {
                    QDialog dialog(&mainWindow);
                    QTimer::singleShot(20, [] { ::raise(SIGTERM); });
                    dialog.exec();
                    dialogEnded = true;
                });
                MessageBox::error(QStringLiteral("Data Warga Jemaat gagal disimpan"));
                boxEnded = true;
            });
        });
        // Should the loops stay, the test fails instead of waiting for ctest's timeout.
        QTimer::singleShot(5000, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
            QCoreApplication::exit(-1);
        });

        QElapsedTimer clock;
        clock.start();
        const int code = QApplication::exec();
        ::alarm(0);   // the grace period's end would take the test program down
        QCOMPARE(code, 128 + SIGTERM);
        QVERIFY(dialogEnded);
        QVERIFY(boxEnded);
        QVERIFY(QuitOnSignals::requested());
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestQuit)
#include "test_quit.moc"
