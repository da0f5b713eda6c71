/*
 * Lets the logged-in user set a new password. activate takes the user name from the FMenu window,
 * turns masking back on, and preloads kPlaceholder fully selected, so the first keystroke replaces
 * it. The Update button and Enter in the password field both run update through Action::guarded.
 * update refuses input the user has not typed, then stores the password with Users::changePassword
 * and closes the window. "Show Password" only switches the field's echo mode.
 */
#include "gui/shell/FUpdatePassword.h"

#include "core/DataModule.h"
#include "core/shell/Users.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/Windows.h"
#include "gui/shell/FMenu.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString FUpdatePassword::kPlaceholder = QStringLiteral("********");

namespace {
// Masked with "*" like the other password fields, not the platform's bullet.
const QString kMask = QStringLiteral("lineedit-password-character: 42");
}

FUpdatePassword::FUpdatePassword(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FUpdatePassword"));
    setWindowTitle(QStringLiteral("Update Password"));

    m_username = new QLineEdit;
    m_username->setObjectName(QStringLiteral("Username"));
    m_username->setReadOnly(true);
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setStyleSheet(kMask);
    m_show = new QCheckBox(QStringLiteral("Show Password"));
    m_show->setObjectName(QStringLiteral("ShowPassword"));
    // Toggling switches between plain and masked echo; activate unchecks the box and masks the
    // field again on each opening.
    connect(m_show, &QCheckBox::toggled, this, [this](bool on) {
        m_password->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });

    QPushButton *update = button(QStringLiteral("Update"));
    QPushButton *close = button(QStringLiteral("Close"));
    connect(update, &QPushButton::clicked, this, Action::guarded(this, &FUpdatePassword::update));
    connect(m_password, &QLineEdit::returnPressed, this, Action::guarded(this, &FUpdatePassword::update));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *hint = new QLabel(QStringLiteral("(Max.8 Karakter)"));
    auto *form = new QFormLayout;
    addFieldRow(form, QStringLiteral("Username"), m_username);
    addFieldRow(form, QStringLiteral("Password"), m_password);
    form->addRow(QString(), hint);
    form->addRow(QString(), m_show);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(update);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Fixed size: the layout's own size hint, widened to at least 340 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

void FUpdatePassword::activate()
{
    m_username->setText(Windows::get<FMenu>()->userName());
    m_show->setChecked(false);
    m_password->setEchoMode(QLineEdit::Password);
    // setText leaves isModified() false, which is how update tells the untouched placeholder from
    // typed input.
    m_password->setText(kPlaceholder);
    m_password->setFocus();
    // Selecting all lets the first keystroke replace the placeholder.
    m_password->selectAll();
}

void FUpdatePassword::update()
{
    // The untouched placeholder is no password: storing it would give every user the same one.
    if (!m_password->isModified() || m_password->text().isEmpty()) {
        MessageBox::error(QStringLiteral("Maaf...Password baru belum diisi!"));
        m_password->setFocus();
        m_password->selectAll();
        return;
    }
    // The name comes from the read-only field that activate filled, so only the logged-in user's
    // password is changed.
    Users::changePassword(DM(), m_username->text(), m_password->text());
    MessageBox::information(QStringLiteral("Password berhasil di-ubah"));
    // Closes only after a successful change. On refusal the window stays open with the text
    // selected.
    close();
}
