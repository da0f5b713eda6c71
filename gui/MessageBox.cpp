#include "gui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
MessageBox::Handler g_handler;

bool show(MessageBox::Kind kind, const QString &text, MessageBox::Answer preset = MessageBox::Answer::Yes)
{
    if (g_handler)
        return g_handler(kind, text);

    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    switch (kind) {
    case MessageBox::Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Error"));
        break;
    case MessageBox::Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Information"));
        break;
    case MessageBox::Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QStringLiteral("Warning"));
        break;
    case MessageBox::Kind::Confirmation: {
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("Confirmation"));
        QPushButton *yes = box.addButton(QStringLiteral("&Ya"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("&Tidak"), QMessageBox::NoRole);
        box.setDefaultButton(preset == MessageBox::Answer::Yes ? yes : no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return true;
}
}

namespace MessageBox {

void error(const QString &text) { show(Kind::Error, text); }
void information(const QString &text) { show(Kind::Information, text); }
void warning(const QString &text) { show(Kind::Warning, text); }
bool confirm(const QString &text, Answer preset) { return show(Kind::Confirmation, text, preset); }
void setHandler(Handler handler) { g_handler = std::move(handler); }

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Error: return QStringLiteral("error");
    case Kind::Information: return QStringLiteral("information");
    case Kind::Warning: return QStringLiteral("warning");
    case Kind::Confirmation: return QStringLiteral("confirmation");
    }
    return {};
}

}
