#pragma once

#include "gui/FormWindow.h"

class QLineEdit;
class UpperLineEdit;

// "Setup Gereja": the church's name and address, one row of `gereja`.
class FGereja : public FormWindow
{
    Q_OBJECT
public:
    explicit FGereja(QWidget *parent = nullptr);

signals:
    void churchNameChanged(const QString &name);   // the main window's church-name label

protected:
    void activate() override;

private:
    void setup();

    UpperLineEdit *m_name;
    QLineEdit *m_address;
};
