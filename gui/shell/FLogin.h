#pragma once

#include "gui/FormWindow.h"

#include <QElapsedTimer>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The first window and the program's main one (closing it ends the program). Connects
// the data module when first shown, logs users in, runs the daily PELKAT classification
// on the first login of a day, shows the main window and logs out when it closes.
class FLogin : public FormWindow
{
    Q_OBJECT
public:
    explicit FLogin(QWidget *parent = nullptr);

    QLineEdit *username() const { return m_username; }
    QLineEdit *password() const { return m_password; }

    static constexpr int kHeight = 518;
    static constexpr int kHeightWithGauge = 586;

protected:
    void activate() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void login();
    void logout();
    void sessionTakenOver(const QString &lock);
    void resetWindow();
    void refreshStatus();
    bool networkPresent();
    void classifyMembers();
    void setGaugeVisible(bool visible);

    bool m_activated = false;
    QLineEdit *m_username;
    QLineEdit *m_password;
    QPushButton *m_ok;
    QPushButton *m_close;
    QProgressBar *m_gauge;
    QLabel *m_network;
    QLabel *m_database;
    QLabel *m_church;
    QTimer *m_statusTimer;
    QElapsedTimer m_networkAge;
    bool m_networkPresent = false;
};
