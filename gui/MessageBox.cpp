#include "gui/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTranslator>

namespace {
MessageBox::Handler g_handler;

// The labels of the detail button, which the box makes itself.
class DetailLabels : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "QMessageBox") != 0)
            return {};
        if (qstrcmp(source, "Show Details...") == 0)
            return QStringLiteral("Tampilkan Detail...");
        if (qstrcmp(source, "Hide Details...") == 0)
            return QStringLiteral("Sembunyikan Detail...");
        return {};
    }
};

// A box that grew to show its detail is moved back onto the screen, its OK with it.
class KeepOnScreen : public QObject
{
public:
    using QObject::QObject;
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
        return false;
    }
};

bool show(MessageBox::Kind kind, const QString &text, const QString &detail = {})
{
    if (g_handler)
        return g_handler(kind, text);

    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    if (!detail.isEmpty()) {
        static DetailLabels *labels = [] {
            auto *t = new DetailLabels(qApp);
            QCoreApplication::installTranslator(t);
            return t;
        }();
        Q_UNUSED(labels);
        box.setDetailedText(detail);   // a field that scrolls, shown on request
        if (auto *field = box.findChild<QTextEdit *>()) {
            // wide and tall enough to read a log, never beyond the screen
            const QRect screen = QApplication::primaryScreen()->availableGeometry();
            field->setMinimumWidth(qMin(640, screen.width() * 3 / 4));
            field->setFixedHeight(qMin(220, screen.height() / 3));
        }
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
        QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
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
void error(const QString &text, const QString &detail) { show(Kind::Error, text, detail); }
void information(const QString &text) { show(Kind::Information, text); }
void warning(const QString &text) { show(Kind::Warning, text); }
bool confirm(const QString &text) { return show(Kind::Confirmation, text); }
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
