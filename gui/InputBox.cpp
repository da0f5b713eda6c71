/*
 * Asks for one line of text with a QInputDialog, or takes the answer from a test handler when one
 * is installed. Either answer is trimmed, so a cancel and a blank entry both give an empty string.
 */
#include "gui/InputBox.h"

#include "gui/QtTexts.h"

#include <QInputDialog>
#include <QLineEdit>

namespace InputBox {

namespace {
Handler g_handler;
}

std::unique_ptr<QInputDialog> make(QWidget *parent, const QString &title, const QString &prompt,
                                   const QString &proposed)
{
    QtTexts::install();
    auto box = std::make_unique<QInputDialog>(parent);
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setTextValue(proposed);
    box->setOkButtonText(QStringLiteral("OK"));
    box->setCancelButtonText(QStringLiteral("Batal"));
    // wide enough to show a whole path
    if (auto *field = box->findChild<QLineEdit *>())
        field->setMinimumWidth(qMax(420, field->fontMetrics().horizontalAdvance(proposed) + 40));
    return box;
}

QString text(QWidget *parent, const QString &title, const QString &prompt, const QString &proposed)
{
    // The handler's answer is trimmed like a typed one, so tests meet the same rule.
    if (g_handler)
        return g_handler(title, prompt, proposed).trimmed();
    auto box = make(parent, title, prompt, proposed);
    if (box->exec() != QDialog::Accepted)
        return {};
    return box->textValue().trimmed();
}

void setHandler(Handler handler)
{
    g_handler = std::move(handler);
}

}
