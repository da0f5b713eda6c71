#pragma once

#include "gui/FormWindow.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// "Laporan Kepala Keluarga": all families, or those of one sector, into FQRKK.
class FRepKK : public FormWindow
{
    Q_OBJECT
public:
    explicit FRepKK(QWidget *parent = nullptr);

protected:
    void activate() override;

private:
    void sectorToggled(bool on);
    void preview();

    QCheckBox *m_sector;
    QComboBox *m_sectors;
    QPushButton *m_preview;
    QPushButton *m_close;
};
