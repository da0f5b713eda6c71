#include "gui/shell/FGereja.h"

#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FGereja::FGereja(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FGereja"));
    setWindowTitle(QStringLiteral("Setup Gereja"));

    m_name = new UpperLineEdit;
    m_name->setObjectName(QStringLiteral("NamaGereja"));
    m_address = new QLineEdit;
    m_address->setObjectName(QStringLiteral("Alamat"));
    auto *save = new QPushButton(QStringLiteral("Setup"));
    save->setObjectName(QStringLiteral("Setup"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Close"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nama Gereja"), m_name);
    form->addRow(QStringLiteral("Alamat"), m_address);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(480, 130);

    connect(save, &QPushButton::clicked, this, Action::guarded(this, &FGereja::setup));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void FGereja::activate()
{
    Action::run([this] {
        auto &q = DM().Q1;
        q.clear();
        q.add(QStringLiteral("select * from gereja"));
        q.open();
        if (q.isEmpty()) {
            m_name->clear();
            m_address->clear();
            m_name->setFocus();
            emit churchNameChanged(QString());
            return;
        }
        m_name->setText(q.str(QStringLiteral("nama_gereja")));
        m_address->setText(q.str(QStringLiteral("alamat")));
        m_name->setFocus();
        m_name->selectAll();
        emit churchNameChanged(m_name->text());
    });
}

void FGereja::setup()
{
    auto &q = DM().Q1;
    q.clear();
    q.add(QStringLiteral("select * from gereja"));
    q.open();
    const bool isNew = q.isEmpty();
    q.clear();
    if (isNew)
        q.add(QStringLiteral("insert into gereja(nama_gereja,alamat)values(:ng,:al)"));
    else
        q.add(QStringLiteral("update gereja set nama_gereja=:ng,alamat=:al"));
    q.bind(QStringLiteral("ng"), m_name->text());
    q.bind(QStringLiteral("al"), m_address->text());
    q.exec();
    MessageBox::information(isNew ? QStringLiteral("Data Gereja sudah berhasil di-input")
                                  : QStringLiteral("Data Gereja sudah berhasil di-update"));
    activate();
}
