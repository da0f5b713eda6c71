#pragma once

#include "ui/FormWindow.h"

class QLabel;
class QMenuBar;

// The main window, shown modally by the login window while a user is logged in.
// Closing it by any means (the "Logout" entry or the window's own close) ends the
// session: it emits closedForLogout() and the login window logs the user out.
class FMenu : public FormWindow
{
    Q_OBJECT
public:
    explicit FMenu(QWidget *parent = nullptr);

    // The logged-in user: the text of the user-name label `Label4`.
    QString userName() const;
    void setUserName(const QString &name);

    QMenuBar *menuBar() const { return m_menuBar; }

signals:
    void closedForLogout();

protected:
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenuBar *m_menuBar;
    QLabel *m_userName;
};
