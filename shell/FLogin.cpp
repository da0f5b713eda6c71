/*
 * Lays out the login window: heading lines, username and password fields, OK and Close buttons,
 * and three status labels, of which only the database label gets text here. The first showEvent
 * runs activate() once, guarded by m_activated. activate() connects the data module and then
 * resets the window. The reset clears both fields, focuses the username and starts a timer that
 * keeps rewriting the database label from DM().isConnected(). Close closes the window; OK gets no
 * connection in this file.
 */
#include "shell/FLogin.h"

#include "app/DataModule.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

FLogin::FLogin(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(QStringLiteral("Sistem Informasi Gereja - TARVIK"));

    auto *heading = new QLabel(QStringLiteral("AKSES MASUK"));
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    auto *line1 = new QLabel(QStringLiteral("Sistem Informasi Manajemen Dolvessa"));
    auto *line2 = new QLabel(QStringLiteral("9.2.20 Online"));

    m_username = new QLineEdit;
    m_username->setObjectName(QStringLiteral("Username"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);

    m_ok = new QPushButton(QStringLiteral("OK"));
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setToolTip(QStringLiteral("OK"));
    // With autoDefault off, neither button turns into the default button when it takes focus.
    m_ok->setAutoDefault(false);
    m_close = new QPushButton(QStringLiteral("Close"));
    m_close->setObjectName(QStringLiteral("Close"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    m_network = new QLabel;
    m_database = new QLabel;
    m_church = new QLabel;
    // m_network and m_church share the framed look but receive no text here. m_church sits below
    // the status row rather than in it.
    for (QLabel *panel : {m_network, m_database, m_church}) {
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::StyledPanel);
    }

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Username"), m_username);
    form->addRow(QStringLiteral("Password"), m_password);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);
    auto *status = new QHBoxLayout;
    status->addWidget(m_network);
    status->addWidget(m_database);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(line1);
    layout->addWidget(line2);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addLayout(status);
    layout->addWidget(m_church);

    m_statusTimer = new QTimer(this);
    // At 10 ms the label is rewritten about a hundred times a second while the timer runs, and
    // nothing here stops it.
    m_statusTimer->setInterval(10);
    connect(m_statusTimer, &QTimer::timeout, this, &FLogin::refreshStatus);
    setFixedSize(420, 300);
}

void FLogin::showEvent(QShowEvent *event)
{
    FormWindow::showEvent(event);
    // Only the first show connects; a window hidden and shown again skips activate().
    if (!m_activated) {
        m_activated = true;
        activate();
    }
}

void FLogin::activate()
{
    DM().connectDatabase();
    resetWindow();
}

void FLogin::resetWindow()
{
    m_username->clear();
    m_password->clear();
    m_username->setFocus();
    // The timer is started before the direct refreshStatus() call, so the label is already correct
    // before the first timeout fires.
    m_statusTimer->start();
    refreshStatus();
}

void FLogin::refreshStatus()
{
    m_database->setText(DM().isConnected() ? QStringLiteral("DATABASE : CONNECT")
                                           : QStringLiteral("DATABASE : DISCONNECT"));
}
