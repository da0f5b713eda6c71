/*
 * Previews the family-heads list for every sector or for one chosen in the combo box. activate
 * resets the window to all sectors, the check box enables the combo box, and preview builds the
 * statement, sets FQRKK's filter line to match and previews the result.
 */
#include "gui/registry/FRepKK.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/registry/FQRKK.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

FRepKK::FRepKK(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FRepKK"));
    setWindowTitle(QStringLiteral("Laporan Kepala Keluarga"));

    m_sector = new QCheckBox(QStringLiteral("Sektor"), this);
    m_sector->setObjectName(QStringLiteral("chkSektor"));
    m_sectors = new QComboBox(this);
    m_sectors->setObjectName(QStringLiteral("cmbSektor"));
    // Sectors 1 to 10; the chosen text is turned into the number bound as :se.
    for (int s = 1; s <= 10; ++s)
        m_sectors->addItem(QString::number(s));
    m_preview = new QPushButton(QStringLiteral("Preview"), this);
    m_preview->setObjectName(QStringLiteral("btnPreview"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_sector, 0, 0);
    grid->addWidget(m_sectors, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_preview);
    buttons->addWidget(m_close);
    grid->addLayout(buttons, 1, 0, 1, 2);

    setMinimumWidth(300);

    connect(m_sector, &QCheckBox::toggled, this, &FRepKK::sectorToggled);
    connect(m_preview, &QPushButton::clicked, this, Action::guarded(this, &FRepKK::preview));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void FRepKK::activate()
{
    // Calling sectorToggled directly also disables the combo box when the box was already
    // unchecked, since setChecked then emits no toggled signal.
    m_sector->setChecked(false);
    sectorToggled(false);
}

void FRepKK::sectorToggled(bool on)
{
    setInputEnabled(m_sectors, on);
    // Each time the filter is switched on, the choice starts again at sector 1.
    if (on)
        m_sectors->setCurrentIndex(0);
}

void FRepKK::preview()
{
    FQRKK *form = reportForm<FQRKK>();
    Query q(DM());
    // every column but the photo: a list of thousands of families must not fetch them
    q.add(QStringLiteral("select nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel from header_kk"));
    // One sector is sorted by head name only; all sectors are sorted by sector first, then name.
    if (m_sector->isChecked()) {
        q.add(QStringLiteral("where sekpel=:se")).add(QStringLiteral("order by nama_kk"));
        q.bind(QStringLiteral("se"), m_sectors->currentText().toInt());
        // The filter line is set on the form before the preview, so the page prints it.
        form->report().setText(FQRKK::kFilter, QStringLiteral("Filter : Sektor Pelayanan ") + m_sectors->currentText());
    } else {
        q.add(QStringLiteral("order by sekpel,nama_kk"));
        form->report().setText(FQRKK::kFilter, QStringLiteral("Filter : Semua Sektor Pelayanan"));
    }
    q.open();
    form->preview(q);
}
