#pragma once

#include "gui/evote/ElectionWindow.h"

class QComboBox;
class QLabel;
class QPushButton;

// E-Vote >> PHMJ >> Monitoring: the operator opens the office to be voted ("OK") and watches
// the turnout for it, re-read every 500 ms.
class FMonitoringPHMJ : public ElectionWindow
{
    Q_OBJECT
public:
    explicit FMonitoringPHMJ(DataModule &dm, QWidget *parent = nullptr);
    FMonitoringPHMJ();

protected:
    void activate() override;
    void poll() override;

private:
    void openOffice();
    void showFigures(const QStringList &values);

    QComboBox *m_offices;
    QPushButton *m_ok;
    QLabel *m_progress;
    QList<QLabel *> m_figures;
    QLabel *m_office;
};
