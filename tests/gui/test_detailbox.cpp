// A start-up error with the server's log: the box stays small, with its OK in reach, and
// the log waits behind "Tampilkan Detail..." in a field that scrolls.
#include "gui/MessageBox.h"
#include "support/Boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

// Runs the real message box rather than the scripted one. It can only inspect the box from a
// timer, because MessageBox::error does not return until the box is closed.
class TestDetailBox : public QObject
{
    Q_OBJECT
private slots:
    void logStaysInTheDetail()
    {
        // Forty long lines is more than the detail field can show at once. If the log were placed
        // in the box's main text, the box would grow past the screen.
        QString log;
        for (int i = 0; i < 40; ++i)
            log += QStringLiteral("2024-05-17 10:00:%1 0 [ERROR] InnoDB: Operating system error number 28 in a "
                                  "file operation.\n").arg(i, 2, 10, QLatin1Char('0'));
        const QString text = QStringLiteral("Server database tidak dapat dijalankan.\n\n"
                                            "Server database berhenti saat dijalankan.");

        QRect screen, closed, opened, ok;
        QString detailShown, openLabel, closeLabel;
        bool scrolls = false;
        QTimer poll;
        // MessageBox::error blocks in the box's own event loop, so this lambda runs inside that
        // loop. It records the geometry before and after opening the details, then calls done(0)
        // so that error returns and the checks below can run.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopping first means the box is measured and closed once, even though the timer
            // keeps firing every 20 ms.
            poll.stop();
            screen = box->screen()->availableGeometry();
            closed = box->frameGeometry();
            QPushButton *details = nullptr;
            // The details button is found by the text it carries, and the last match is kept. Its
            // label is read before and after the click to check that it toggles.
            for (QPushButton *b : box->findChildren<QPushButton *>())
                if (b->text().contains(QLatin1String("Detail")))
                    details = b;
            if (details) {
                openLabel = details->text();
                details->click();
                // Lets the click's relayout and label change happen before the new frame geometry
                // and label are read.
                QApplication::processEvents();
                closeLabel = details->text();
            }
            opened = box->frameGeometry();
            if (auto *field = box->findChild<QTextEdit *>()) {
                detailShown = field->toPlainText();
                // A scroll range above zero means the log is longer than the field's visible
                // height.
                scrolls = field->isVisible() && field->verticalScrollBar()->maximum() > 0;
            }
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QLatin1String("OK"))
                    ok = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
            box->done(0);
        });
        poll.start(20);
        // If polling never finds a visible box, this closes whatever modal widget is up. The test
        // then fails on its checks instead of hanging.
        QTimer::singleShot(5000, [] {   // never wait for ever
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });

        MessageBox::setHandler({});   // the real box
        MessageBox::error(text, log);
        { Boxes restore; }             // back to the test's default

        QVERIFY2(closed.isValid(), "no box was shown");
        // With the log kept out of the main text, the closed box must take less than half the
        // available screen height.
        QVERIFY2(closed.height() < screen.height() / 2, qPrintable(QString::number(closed.height())));
        QCOMPARE(openLabel, QStringLiteral("Tampilkan Detail..."));
        QCOMPARE(closeLabel, QStringLiteral("Sembunyikan Detail..."));
        QCOMPARE(detailShown.trimmed(), log.trimmed());
        QVERIFY(scrolls);
        // Even with the details open, the whole frame must stay inside the available area.
        QVERIFY2(screen.contains(opened), qPrintable(QStringLiteral("%1,%2 %3x%4 beyond the screen")
                                                          .arg(opened.x()).arg(opened.y())
                                                          .arg(opened.width()).arg(opened.height())));
        QVERIFY2(screen.contains(ok), "OK out of the screen");
    }
};

QTEST_MAIN(TestDetailBox)
#include "test_detailbox.moc"
