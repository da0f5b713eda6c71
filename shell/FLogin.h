#pragma once

#include "ui/FormWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The first window: connects the data module when first shown and logs users in.
class FLogin : public FormWindow
{
    Q_OBJECT
public:
    explicit FLogin(QWidget *parent = nullptr);

    QLineEdit *username() const { return m_username; }
    QLineEdit *password() const { return m_password; }

protected:
    void activate() override;
    void showEvent(QShowEvent *event) override;

private:
    void resetWindow();
    void refreshStatus();

    bool m_activated = false;
    QLineEdit *m_username;
    QLineEdit *m_password;
    QPushButton *m_ok;
    QPushButton *m_close;
    QLabel *m_network;
    QLabel *m_database;
    QLabel *m_church;
    QTimer *m_statusTimer;
};
