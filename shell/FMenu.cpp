/*
 * Builds the frameless, maximised main window: a menu bar whose About menu holds Logout, and a
 * navy header strip showing the user-name label. Logout closes the window. hideEvent turns every
 * non-spontaneous hide into closedForLogout(), and Escape is swallowed so it cannot cause such a
 * hide. An event filter on the user-name label whitens it while hovered and opens FUpdatePassword
 * modally on mouse release.
 */
#include "shell/FMenu.h"

#include "app/Windows.h"
#include "shell/FUpdatePassword.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

FMenu::FMenu(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FMenu"));
    setWindowTitle(QStringLiteral("Sistem Informasi Gereja - TARVIK"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);

    m_menuBar = new QMenuBar(this);
    QMenu *about = m_menuBar->addMenu(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("MenuAbout"));
    about->addSeparator();
    QAction *logout = about->addAction(QStringLiteral("Logout"));
    logout->setObjectName(QStringLiteral("Logout"));
    connect(logout, &QAction::triggered, this, &QWidget::close);

    // Clicking the user name changes the user's own password.
    m_userName = new QLabel;
    m_userName->setObjectName(QStringLiteral("Label4"));
    m_userName->setCursor(Qt::PointingHandCursor);
    m_userName->setStyleSheet(QStringLiteral("color: silver"));
    // QLabel has no clicked signal, so the label's enter, leave and release events are routed
    // through this window's eventFilter.
    m_userName->installEventFilter(this);

    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("HeaderStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    // The id selector paints only the strip itself navy. The QLabel rule makes every label inside
    // it silver, including the fixed "Username :" caption.
    strip->setStyleSheet(QStringLiteral("#HeaderStrip { background: navy } QLabel { color: silver }"));
    auto *header = new QHBoxLayout(strip);
    header->addStretch();
    header->addWidget(new QLabel(QStringLiteral("Username :")));
    header->addWidget(m_userName);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(strip);
    layout->addStretch();
}

QString FMenu::userName() const
{
    return m_userName->text();
}

void FMenu::setUserName(const QString &name)
{
    m_userName->setText(name);
}

void FMenu::hideEvent(QHideEvent *event)
{
    FormWindow::hideEvent(event);
    // A spontaneous hide is the window system minimising the window: still logged in.
    if (!event->spontaneous())
        emit closedForLogout();
}

void FMenu::keyPressEvent(QKeyEvent *event)
{
    // Escape would close the window and so log out: only a deliberate close does.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    FormWindow::keyPressEvent(event);
}

bool FMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_userName) {
        switch (event->type()) {
        case QEvent::Enter:
            // Hovering turns the text white, and leaving restores the same silver the constructor
            // set.
            m_userName->setStyleSheet(QStringLiteral("color: white"));
            break;
        case QEvent::Leave:
            m_userName->setStyleSheet(QStringLiteral("color: silver"));
            break;
        case QEvent::MouseButtonRelease:
            Windows::get<FUpdatePassword>()->showModal();
            // Returning true consumes the release, so the label does not process it further after
            // the password window closes.
            return true;
        default:
            break;
        }
    }
    return FormWindow::eventFilter(watched, event);
}
