#pragma once

#include "gui/FormWindow.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// The logged-in user changes their own password (opened from the user name in the main
// window's header).
class FUpdatePassword : public FormWindow
{
    Q_OBJECT
public:
    explicit FUpdatePassword(QWidget *parent = nullptr);

    // Shown in "Password" until the user types: never stored.
    static const QString kPlaceholder;

protected:
    void activate() override;

private:
    void update();

    QLineEdit *m_username;
    QLineEdit *m_password;
    QCheckBox *m_show;
};
