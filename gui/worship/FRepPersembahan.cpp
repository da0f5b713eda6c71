/*
 * Provides the offering-report windows. preview builds a Query from the Kind's SQL lines and, when
 * the box is ticked, adds the filter line bound to the chosen entry. It then appends the ordering
 * and binds the period as t1 and t2. Finally it sets the report form's kDates and kFilter texts
 * and shows the rows through previewRows. activate resets the period to today and turns the filter
 * off. The five subclasses only supply a Kind; the Pelkat kind joins the day table to its meeting
 * lines instead of reading a single table.
 */
#include "gui/worship/FRepPersembahan.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/registry/Register.h"
#include "core/worship/Services.h"
#include "gui/Fields.h"
#include "gui/worship/FIbadahMinggu.h"
#include "gui/worship/FQRRepPersembahan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Both bounds are inclusive, so services on the first and the last day are both counted; tgl is
// unqualified here, so the Pelkat kind writes its own line.
const QString kPeriod = QStringLiteral("where tgl>=:t1 and tgl<=:t2");

// One table's rows in the period: the statement for the kinds that read a single table.
QStringList singleTable(const QString &table) { return {QStringLiteral("select * from ") + table, kPeriod}; }

// The rows come by date and code, so a report over months reads in order.
const QString kByDate = QStringLiteral("order by tgl,kode");

// The Kind stores a factory rather than a form, and preview calls it on each run to get the form
// from reportForm<Form>().
template<class Form>
std::function<FQRRepPersembahan *()> formOf()
{
    return [] { return reportForm<Form>(); };
}

}

FRepPersembahan::FRepPersembahan(const Kind &kind, QWidget *parent) : FormWindow(parent), m_kind(kind)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);

    auto *period = new QGroupBox(QStringLiteral(" Tanggal Ibadah "), this);
    m_from = new DateField(period);
    m_from->setObjectName(kFrom);
    m_to = new DateField(period);
    m_to->setObjectName(kTo);
    auto *dates = new QHBoxLayout(period);
    dates->addWidget(fieldLabel(QStringLiteral("Tanggal"), m_from));
    dates->addWidget(m_from);
    dates->addWidget(fieldLabel(QStringLiteral("Sampai"), m_to));
    dates->addWidget(m_to);
    dates->addStretch();

    m_filter = new QCheckBox(kind.filterCaption, this);
    m_filter->setObjectName(kFilterBox);
    m_entries = new QComboBox(this);
    m_entries->setObjectName(kFilterList);
    // The list is filled once from the kind's entries; filterToggled sets it back to the first
    // entry.
    m_entries->addItems(kind.entries);
    m_entries->setAccessibleName(kind.filterCaption);
    auto *filter = new QHBoxLayout;
    filter->addWidget(m_filter);
    filter->addWidget(m_entries, 1);

    auto *column = new QVBoxLayout(this);
    column->addWidget(period);
    column->addLayout(filter);
    column->addStretch();
    column->addLayout(buttonRow({{QStringLiteral("Preview"), [this] { preview(); }},
                                 {QStringLiteral("Close"), [this] { reject(); }}}));
    setMinimumWidth(380);

    connect(m_filter, &QCheckBox::toggled, this, &FRepPersembahan::filterToggled);
}

// filterToggled is called directly because setChecked(false) emits toggled only when the box was
// checked, and the list must be disabled either way.
void FRepPersembahan::activate()
{
    m_from->setDate(Clock::today());
    m_to->setDate(Clock::today());
    m_filter->setChecked(false);
    filterToggled(false);
}

void FRepPersembahan::filterToggled(bool on)
{
    setInputEnabled(m_entries, on);
    // The selection returns to the first entry whenever the box changes, on or off.
    m_entries->setCurrentIndex(0);
    if (on)
        m_entries->setFocus();
}

void FRepPersembahan::preview()
{
    FQRRepPersembahan *form = m_kind.form();
    Query q(DM());
    // Lines go in the order statement, filter line, ordering: the filter line begins with "and",
    // so it must follow the where clause and come before "order by".
    for (const QString &line : m_kind.statement)
        q.add(line);
    const bool filtered = m_filter->isChecked();
    if (filtered) {
        q.add(m_kind.filterLine);
        // The bound value is the shown text of the chosen entry, the same text that appears in the
        // header below.
        q.bind(m_kind.parameter, m_entries->currentText());
    }
    q.add(m_kind.ordering);
    q.bind(QStringLiteral("t1"), m_from->date());
    q.bind(QStringLiteral("t2"), m_to->date());
    q.open();

    Report &r = form->report();
    // The header texts are set on the form's report before previewRows, which then fills in the
    // sums and shows the rows.
    r.setText(FQRRepPersembahan::kDates, QStringLiteral("Tanggal : ") + Dates::toText(m_from->date())
                                             + QStringLiteral(" Sampai ") + Dates::toText(m_to->date()));
    // When ticked, filterText is followed by the entry, e.g. "Jam : " and 08:00 give "Jam :
    // 08:00"; when unticked, allText is used.
    r.setText(FQRRepPersembahan::kFilter, filtered ? m_kind.filterText + m_entries->currentText() : m_kind.allText);
    form->previewRows(q);
}

FRepPersembahanIbadahMinggu::FRepPersembahanIbadahMinggu(QWidget *parent)
    : FRepPersembahan({QStringLiteral("FRepPersembahanIbadahMinggu"), QStringLiteral("Laporan Persembahan Ibadah Minggu"),
                       QStringLiteral("Jam Ibadah"), FIbadahMinggu::times(), singleTable(QStringLiteral("ibadah_minggu")),
                       QStringLiteral("and jam=:ja"), QStringLiteral("ja"), kByDate, QStringLiteral("Jam : "),
                       QStringLiteral("Semua Jam Ibadah Minggu"), formOf<FQRRepPersembahanIbadahMinggu>()},
                      parent)
{
}

// The Sektor and Syukur kinds share the sector list and the se parameter, and differ in their
// table, texts and report form.
FRepPersembahanIbadahSektor::FRepPersembahanIbadahSektor(QWidget *parent)
    : FRepPersembahan({QStringLiteral("FRepPersembahanIbadahSektor"), QStringLiteral("Laporan Persembahan Ibadah Sektor"),
                       QStringLiteral("Sektor"), Register::sectors(), singleTable(QStringLiteral("ibadah_sektor")),
                       QStringLiteral("and sekpel=:se"), QStringLiteral("se"), kByDate, QStringLiteral("Sektor Pelayanan : "),
                       QStringLiteral("Semua Sektor Pelayanan"), formOf<FQRRepPersembahanIbadahSektor>()},
                      parent)
{
}

// Pelkat reads one row per meeting line, with columns qualified by i. and d.; the filter line
// names pelkat without a prefix.
FRepPersembahanIbadahPelkat::FRepPersembahanIbadahPelkat(QWidget *parent)
    : FRepPersembahan({QStringLiteral("FRepPersembahanIbadahPelkat"), QStringLiteral("Laporan Persembahan Ibadah Pelkat"),
                       QStringLiteral("Pelkat"), Register::pelkatGroups(),
                       {QStringLiteral("select i.kode,i.tgl,i.pelkat,d.wilayah,d.nama_tuan_rumah,d.sts_pf,d.nama_pf,"
                                       "d.kolekte,d.syukur,d.jml_jemaat from ibadah_pelkat i,ibadah_pelkat_detail d"),
                        QStringLiteral("where i.kode=d.kode"), QStringLiteral("and i.tgl>=:t1 and i.tgl<=:t2")},
                       QStringLiteral("and pelkat=:pe"), QStringLiteral("pe"), QStringLiteral("order by i.tgl,i.kode"),
                       QStringLiteral("Pelayanan Kategorial : "),
                       QStringLiteral("Semua Pelayanan Kategorial"), formOf<FQRRepPersembahanIbadahPelkat>()},
                      parent)
{
}

FRepPersembahanIbadahSyukur::FRepPersembahanIbadahSyukur(QWidget *parent)
    : FRepPersembahan({QStringLiteral("FRepPersembahanIbadahSyukur"), QStringLiteral("Laporan Persembahan Ibadah Syukur"),
                       QStringLiteral("Sektor"), Register::sectors(), singleTable(QStringLiteral("ibadah_syukur")),
                       QStringLiteral("and sekpel=:se"), QStringLiteral("se"), kByDate, QStringLiteral("Sektor Pelayanan : "),
                       QStringLiteral("Semua Sektor Pelayanan"), formOf<FQRRepPersembahanIbadahSyukur>()},
                      parent)
{
}

// The holiday filter matches judul_ibadah against the holiday list from Services::holidays().
FRepPersembahanIbadahHariRayaGerejawi::FRepPersembahanIbadahHariRayaGerejawi(QWidget *parent)
    : FRepPersembahan({QStringLiteral("FRepPersembahanIbadahHariRayaGerejawi"),
                       QStringLiteral("Laporan Persembahan Ibadah Hari Raya Gerejawi"), QStringLiteral("Ibadah"), Services::holidays(),
                       singleTable(QStringLiteral("ibadah_hariraya_gerejawi")), QStringLiteral("and judul_ibadah=:ji"),
                       QStringLiteral("ji"), kByDate, QStringLiteral("Ibadah : "), QStringLiteral("Semua Ibadah Hari Raya Gerejawi"),
                       formOf<FQRRepPersembahanIbadahHariRayaGerejawi>()},
                      parent)
{
}
