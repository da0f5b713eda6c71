#pragma once

#include <QApplication>

// The program's QApplication: a failure that escapes an event handler which did not
// guard itself still ends in the error box instead of ending the program.
class Application : public QApplication
{
    Q_OBJECT
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
