#pragma once

#include "gui/FormWindow.h"

class QComboBox;
class QRadioButton;

// "Print" of the council groups: the whole division or one group, previewed by
// FQRGroupMajelis.
class FPrintGroupMajelis : public FormWindow
{
    Q_OBJECT
public:
    explicit FPrintGroupMajelis(QWidget *parent = nullptr);

protected:
    void activate() override;

private:
    void chooseScope();
    void preview();

    QRadioButton *m_all;
    QRadioButton *m_one;
    QComboBox *m_groups;
};
