#include "gui/FormWindow.h"

#include "core/Query.h"
#include "gui/Action.h"
#include "gui/MessageBox.h"

#include <QEventLoop>
#include <QHBoxLayout>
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

QHBoxLayout *FormWindow::buttonRow(const QList<ButtonAction> &buttons, Qt::Alignment align)
{
    auto *row = new QHBoxLayout;
    if (align & (Qt::AlignRight | Qt::AlignHCenter))
        row->addStretch();
    for (const ButtonAction &action : buttons) {
        QPushButton *b = button(action.caption);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, Action::guarded(action.run));
    }
    if (align & (Qt::AlignLeft | Qt::AlignHCenter))
        row->addStretch();
    return row;
}

bool FormWindow::confirmThenDelete(const Query &rows, const QString &question,
                                   const std::function<void(const Query &row)> &remove)
{
    if (rows.eof() || !MessageBox::confirm(question))
        return false;
    remove(rows);
    return true;
}
