/*
 * Builds the birthday report dialog: a date span plus two optional filters, sector and PELKAT
 * group, each a check box that gates a list beside it. activate puts every field back to its
 * preset. On Preview or Ms.Excel, choice() reads the widgets into a Birthdays::Choice at that
 * moment, and Birthdays::prepare builds a fresh query from it. Preview hands the open rows to the
 * report form along with three header texts; Ms.Excel hands them to the spreadsheet export.
 */
#include "gui/registry/FLapJemaatUlangTahun.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/registry/Register.h"
#include "gui/Fields.h"
#include "gui/SpreadsheetExport.h"
#include "gui/registry/FQRJemaatUlangTahun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// A check box with its list beside it; the list is usable only while the box is ticked.
QComboBox *checkedList(QWidget *parent, QGridLayout *grid, int row, const QString &caption, const QStringList &entries,
                       QCheckBox *&box)
{
    // The object names are built from the caption, for example "chkSekPel" and "cmbSekPel", so
    // each call needs its own caption to keep the names apart.
    box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("chk") + caption);
    auto *list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("cmb") + caption);
    list->addItems(entries);
    list->setAccessibleName(caption);
    grid->addWidget(box, row, 0);
    grid->addWidget(list, row, 1);
    // Only later toggles change the list's state. The list starts enabled, and it is activate that
    // disables it while unticking the box.
    QObject::connect(box, &QCheckBox::toggled, list, [list](bool on) { setInputEnabled(list, on); });
    return list;
}

}

FLapJemaatUlangTahun::FLapJemaatUlangTahun(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FLapJemaatUlangTahun"));
    setWindowTitle(QStringLiteral("Laporan Jemaat Ulang Tahun"));

    auto *period = new QGroupBox(QStringLiteral(" Periode "), this);
    m_from = new DateField(period);
    m_from->setObjectName(QStringLiteral("dtTanggal"));
    m_to = new DateField(period);
    m_to->setObjectName(QStringLiteral("dtSampai"));
    auto *dates = new QGridLayout(period);
    dates->addWidget(fieldLabel(QStringLiteral("Tanggal"), m_from), 0, 0);
    dates->addWidget(m_from, 0, 1);
    dates->addWidget(fieldLabel(QStringLiteral("Sampai"), m_to), 0, 2);
    dates->addWidget(m_to, 0, 3);

    auto *filters = new QGridLayout;
    m_sectors = checkedList(this, filters, 0, QStringLiteral("SekPel"), Register::sectors(), m_bySector);
    m_pelkats = checkedList(this, filters, 1, QStringLiteral("PelKat"), Register::pelkatGroups(), m_byPelkat);
    filters->setColumnStretch(1, 1);

    auto *column = new QVBoxLayout(this);
    column->addWidget(period);
    column->addLayout(filters);
    column->addStretch();
    column->addLayout(buttonRow({{QStringLiteral("Preview"), [this] { preview(); }},
                                 {QStringLiteral("Ms.Excel"), [this] { exportRows(); }},
                                 {QStringLiteral("Close"), [this] { reject(); }}}));
    setMinimumWidth(380);
}

void FLapJemaatUlangTahun::activate()
{
    // Both ends start at today, so the preset span is a single day.
    m_from->setDate(Clock::today());
    m_to->setDate(Clock::today());
    for (QCheckBox *box : {m_bySector, m_byPelkat})
        box->setChecked(false);
    for (QComboBox *list : {m_sectors, m_pelkats}) {
        list->setCurrentIndex(0);
        setInputEnabled(list, false);
    }
}

Birthdays::Choice FLapJemaatUlangTahun::choice() const
{
    Birthdays::Choice c;
    c.from = m_from->date();
    c.to = m_to->date();
    c.bySector = m_bySector->isChecked();
    // The sector is filled even while its box is unticked; the bySector flag decides whether
    // Birthdays uses it. Text that is not a number gives 0.
    c.sector = m_sectors->currentText().toInt();
    c.byPelkat = m_byPelkat->isChecked();
    c.pelkat = m_pelkats->currentText();
    return c;
}

void FLapJemaatUlangTahun::preview()
{
    const Birthdays::Choice c = choice();
    // Each press builds and opens a new query with the same preparation as the export, so preview
    // and workbook show the same rows.
    Query rows(DM());
    Birthdays::prepare(rows, c);
    rows.open();
    const QString all = QStringLiteral("Semua");
    FQRJemaatUlangTahun *form = reportForm<FQRJemaatUlangTahun>();
    Report &r = form->report();
    // An unticked filter reads "Semua"; for example, a ticked sector "3" gives "SekPel : 3".
    r.setText(FQRJemaatUlangTahun::kSector, QStringLiteral("SekPel : ") + (c.bySector ? QString::number(c.sector) : all));
    r.setText(FQRJemaatUlangTahun::kPelkat, QStringLiteral("PelKat : ") + (c.byPelkat ? c.pelkat : all));
    r.setText(FQRJemaatUlangTahun::kSpan, QStringLiteral("Ulang Tahun Tanggal : ") + Birthdays::spanText(c.from, c.to));
    form->preview(rows);
}

void FLapJemaatUlangTahun::exportRows()
{
    const Birthdays::Choice c = choice();
    Query rows(DM());
    Birthdays::prepare(rows, c);
    rows.open();
    // The confirmation text and the file name, which comes from the span, go to the export along
    // with the open rows.
    SpreadsheetExport::exportQuery(rows, kExportQuestion, Birthdays::exportName(c.from, c.to));
}
