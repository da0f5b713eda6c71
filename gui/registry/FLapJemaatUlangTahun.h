#pragma once

#include "gui/FormWindow.h"

#include "core/registry/Birthdays.h"

class DateField;
class QCheckBox;
class QComboBox;

// "Laporan Jemaat Ulang Tahun": the living members with a birthday in a span of the year,
// of one sector and PELKAT group if ticked, previewed as a report or copied to a workbook.
class FLapJemaatUlangTahun : public FormWindow
{
    Q_OBJECT
public:
    explicit FLapJemaatUlangTahun(QWidget *parent = nullptr);

    Birthdays::Choice choice() const;

    static inline const QString kExportQuestion = QStringLiteral("Apakah Jemaat Ulang Tahun mau ditampilkan di Ms.Excel..?");

protected:
    void activate() override;

private:
    void preview();
    void exportRows();

    DateField *m_from;
    DateField *m_to;
    QCheckBox *m_bySector;
    QComboBox *m_sectors;
    QCheckBox *m_byPelkat;
    QComboBox *m_pelkats;
};
