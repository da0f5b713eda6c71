/*
 * Shows error, information, warning and Ya/Tidak boxes through one show() function, or hands the
 * kind and text to an installed test handler instead. An error with a detail gets a scrolling
 * field sized to the screen and an event filter that moves the grown box back on screen. Only a
 * confirmation returns a real answer; a shown box of another kind returns true.
 */
#include "gui/MessageBox.h"

#include "gui/QtTexts.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace MessageBox {

namespace {
Handler g_handler;

// A box that grew to show its detail is moved back onto the screen, its OK with it.
class KeepOnScreen : public QObject
{
public:
    using QObject::QObject;
    // On each resize, the box's frame is clamped into its screen's available area. On a screen
    // 1920 wide, a frame 800 wide at x 1500 moves to x 1120 (1920 - 800). When the frame is wider
    // than the screen, qMax turns the bound into the screen's left edge.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            auto *box = static_cast<QWidget *>(watched);
            const QRect screen = box->screen()->availableGeometry();
            const QRect frame = box->frameGeometry();
            if (!screen.contains(frame))
                box->move(qBound(screen.left(), frame.left(), qMax(screen.left(), screen.right() + 1 - frame.width())),
                          qBound(screen.top(), frame.top(), qMax(screen.top(), screen.bottom() + 1 - frame.height())));
        }
        // Returning false lets the box handle the resize as usual.
        return false;
    }
};

bool show(MessageBox::Kind kind, const QString &text, const QString &detail = {},
          MessageBox::Answer preset = MessageBox::Answer::Yes)
{
    // A handler never sees the detail or the preset.
    if (g_handler)
        return g_handler(kind, text);

    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    if (!detail.isEmpty()) {
        QtTexts::install();   // the box's own detail button speaks Indonesian
        box.setDetailedText(detail);   // a field that scrolls, shown on request
        if (auto *field = box.findChild<QTextEdit *>()) {
            // wide and tall enough to read a log, never beyond the screen
            const QRect screen = QApplication::primaryScreen()->availableGeometry();
            // The field is at most 640 wide and 220 high, and less on a small screen: on 800x600
            // it gets 600 by 200.
            field->setMinimumWidth(qMin(640, screen.width() * 3 / 4));
            field->setFixedHeight(qMin(220, screen.height() / 3));
        }
        // The filter is a child of the box and is deleted with it.
        box.installEventFilter(new KeepOnScreen(&box));
    }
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
        // Esc answers Tidak, whichever button is preset.
        box.setEscapeButton(no);
        box.exec();
        // Any ending other than a click on Ya counts as No.
        return box.clickedButton() == yes;
    }
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return true;
}
}

void error(const QString &text) { show(Kind::Error, text); }
void error(const QString &text, const QString &detail) { show(Kind::Error, text, detail); }
void information(const QString &text) { show(Kind::Information, text); }
void warning(const QString &text) { show(Kind::Warning, text); }
bool confirm(const QString &text, Answer preset) { return show(Kind::Confirmation, text, {}, preset); }
void setHandler(Handler handler) { g_handler = std::move(handler); }

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Error: return QStringLiteral("error");
    case Kind::Information: return QStringLiteral("information");
    case Kind::Warning: return QStringLiteral("warning");
    case Kind::Confirmation: return QStringLiteral("confirmation");
    }
    // Reached only for a value outside the enum.
    return {};
}

}
