// Driving a dialog that its caller shows with exec() (a pick dialog): the steps are queued
// before the click that opens it and run once it is shown.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace Modal {

// Runs `steps` once `dialog` is visible. A dialog still open `timeoutMs` after the steps
// ran (or never shown by then) fails the test and is rejected, so a forgotten "Pilih" or
// "Close" never hangs the test program.
inline void whenShown(QDialog *dialog, std::function<void()> steps, int timeoutMs = 10000)
{
    auto *watch = new QTimer;
    watch->setInterval(10);
    QPointer<QDialog> target(dialog);
    auto waited = std::make_shared<int>(0);
    auto ran = std::make_shared<bool>(false);
    QObject::connect(watch, &QTimer::timeout, [=] {
        *waited += watch->interval();
        if (!*ran && target && target->isVisible()) {
            *ran = true;
            *waited = 0;
            steps();
        }
        const bool open = target && target->isVisible();
        if (*ran && !open) {
            watch->deleteLater();
            watch->stop();
        } else if (*waited >= timeoutMs) {
            watch->deleteLater();
            watch->stop();
            QTest::qFail(*ran ? "the dialog was left open" : "the dialog was not shown", __FILE__, __LINE__);
            if (open)
                target->reject();
        }
    });
    watch->start();
}

}
