#include "gui/FormWindow.h"

#include <QEventLoop>
#include <QPushButton>
#include <memory>

FormWindow::FormWindow(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void FormWindow::showModal(std::function<void()> closed)
{
    if (closed) {
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(this, &QDialog::finished, this, [once, closed](int) {
            QObject::disconnect(*once);
            closed();
        });
    }
    setWindowModality(Qt::ApplicationModal);
    activate();
    show();
    raise();
    activateWindow();
}

int FormWindow::execModal()
{
    setWindowModality(Qt::ApplicationModal);
    activate();
    return exec();
}

QPushButton *FormWindow::button(const QString &text)
{
    auto *b = new QPushButton(text);
    b->setObjectName(text);
    b->setAutoDefault(false);
    return b;
}
