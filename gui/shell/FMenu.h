#pragma once

#include "gui/FormWindow.h"
#include "gui/shell/MainMenu.h"

class Dashboard;
class SessionKeeper;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;

// The main window, shown modally by the login window while a user is logged in: the
// header (church, active theme, user), the main menu and the shortcut buttons, each
// behind its access check and default-photo test, and the live dashboard.
//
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
    Dashboard *dashboard() const { return m_dashboard; }
    SessionKeeper *sessionKeeper() const { return m_keeper; }
    QString themeText() const;
    void setThemeText(const QString &theme);
    QString statusText() const;
    bool isBlinking() const;

    // Runs a menu entry as a click on it would: its checks, then its action.
    void enter(const MainMenu::Entry &entry);

signals:
    void closedForLogout();

protected:
    void activate() override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildShortcuts();
    void buildMenu();
    QMenu *menuFor(const QString &path);
    void guard(QMenu *menu, const QString &key);
    void shortcut(const MainMenu::Shortcut &button);
    void blink();
    void showChurch(const QString &name);
    void startAutomation();

    QMenuBar *m_menuBar;
    QHash<QString, QMenu *> m_menus;
    QLabel *m_userName;
    QLabel *m_themeCaption;
    QLabel *m_theme;
    QLabel *m_refreshed;
    QLabel *m_status;
    Dashboard *m_dashboard;
    SessionKeeper *m_keeper;
    QTimer *m_blink;
};
