/*
 * Payment entry window for receipts. It has a receipt header (number, period, payment date and
 * total), a detail entry that stages one member or a whole family per "Add", a grid of the staged
 * lines, and a chart of members against paid lines per sector for the chosen period. The lines
 * live in a scratch table handled by Dues and StagedLines. m_staged records the connection they
 * were staged on, so a save refused after a reconnect can show what is left. setNumber is the one
 * place that restages.
 */
#include "gui/dues/FMPAG.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Session.h"
#include "core/registry/MemberCounts.h"
#include "gui/Action.h"
#include "gui/BarChart.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/dues/FCariMPAG.h"
#include "gui/dues/FKeteranganMPAG.h"
#include "gui/dues/FQRMPAG.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/reports/ReportMask.h"
#include "gui/history/FRiwayat.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


// "###,": thousands marked, nothing for 0 (what "Batal Kwitansi" looks for).
QString totalText(double total)
{
    // The comparison is exact, so a total of exactly 0 yields empty text; annotate reads that
    // empty text as a cancelled receipt.
    return total == 0 ? QString() : ReportMask::formatNumber(total, QStringLiteral("#,##"));
}

}

// m_chart is created without a parent and handed to the QChartView below, which takes ownership of
// it. The three queries run on the DataModule.
FMPAG::FMPAG(QWidget *parent)
    : FormWindow(parent), m_number(displayField(this, QStringLiteral("no_kwitansi"))), m_period(new QComboBox(this)),
      m_paid(new DateField(this)), m_total(displayField(this, QStringLiteral("total_nominal"))),
      m_nij(displayField(this, QStringLiteral("nij"))), m_pick(pickButton(QStringLiteral("..."), this)),
      m_name(displayField(this, QStringLiteral("nama_gabung"))), m_amount(new DigitLineEdit(this)),
      m_fixedAmount(new QCheckBox(QStringLiteral("Non-Edit"), this)), m_grid(new QueryGrid(this)), m_chart(new QChart),
      m_status(new QLabel(this)), m_lines(DM()), m_members(DM()), m_paidLines(DM())
{
    setObjectName(QStringLiteral("FMPAG"));
    setWindowTitle(QStringLiteral("File >> Pembayaran MPUK"));

    m_period->setObjectName(QStringLiteral("periode"));
    m_period->addItems(Dues::periods(Clock::today()));
    m_paid->setObjectName(QStringLiteral("tgl_bayar"));
    // The payment date stays disabled; only resetForm (today) and loadReceipt (the row's date) set
    // it.
    m_paid->setEnabled(false);
    m_total->setAlignment(Qt::AlignRight);
    m_amount->setObjectName(QStringLiteral("nominal"));
    m_amount->setAlignment(Qt::AlignRight);
    m_fixedAmount->setObjectName(QStringLiteral("Non-Edit"));
    m_status->setObjectName(QStringLiteral("statusBar"));

    auto *heading = new QLabel(QStringLiteral("Pembayaran MPUK"), this);
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);

    auto *receipt = new QGroupBox(QStringLiteral(" MPAG "), this);
    auto *receiptForm = new QFormLayout(receipt);
    addFieldRow(receiptForm, QStringLiteral("No.Kwitansi"), m_number);
    addFieldRow(receiptForm, QStringLiteral("Periode"), m_period);
    addFieldRow(receiptForm, QStringLiteral("Tgl.Bayar"), m_paid);
    addFieldRow(receiptForm, QStringLiteral("Total Nominal"), m_total);

    auto *detail = new QGroupBox(QStringLiteral(" Detail Pembayaran "), this);
    auto *detailForm = new QFormLayout;
    auto *nijRow = new QHBoxLayout;
    nijRow->addWidget(m_nij, 1);
    nijRow->addWidget(m_pick);
    addFieldRow(detailForm, QStringLiteral("NIJ"), nijRow, m_nij);
    addFieldRow(detailForm, QStringLiteral("Nama Jemaat"), m_name);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(new QLabel(QStringLiteral("Rp"), this));
    amountRow->addWidget(m_amount, 1);
    amountRow->addWidget(m_fixedAmount);
    addFieldRow(detailForm, QStringLiteral("Nominal"), amountRow, m_amount);
    m_grid->setObjectName(QStringLiteral("lineGrid"));
    // The grid holds m_lines by pointer, so the grid displays whatever showStaged reopens the
    // query with.
    m_grid->setQuery(&m_lines, {{QStringLiteral("NIJ"), QStringLiteral("nij"), Qt::AlignLeft | Qt::AlignVCenter, 110},
                                {QStringLiteral("Nama"), QStringLiteral("nama_gabung"), Qt::AlignLeft | Qt::AlignVCenter, 180},
                                {QStringLiteral("Sex"), QStringLiteral("sex"), Qt::AlignLeft | Qt::AlignVCenter, 60},
                                {QStringLiteral("SekPel"), QStringLiteral("sekpel"), Qt::AlignLeft | Qt::AlignVCenter, 55},
                                {QStringLiteral("Nominal"), QStringLiteral("nominal"), Qt::AlignRight | Qt::AlignVCenter}});
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->addLayout(detailForm);
    detailLayout->addLayout(buttonRow({{QStringLiteral("Add"), [this] { addLine(); }},
                                       {QStringLiteral("Batal"), [this] { removeLine(); }}}));
    detailLayout->addWidget(m_grid, 1);

    m_chart->setTitle(QStringLiteral("Jumlah Jemaat VS Jemaat Sudah Bayar MPUK"));
    m_chart->setAnimationOptions(QChart::NoAnimation);
    auto *chartView = new QChartView(m_chart, this);
    chartView->setObjectName(QStringLiteral("chart"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumWidth(420);

    auto *left = new QVBoxLayout;
    left->addWidget(receipt);
    left->addWidget(detail, 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(chartView, 1);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Cari"), [] { Windows::get<FCariMPAG>()->showModal(); }},
                                      {QStringLiteral("Cetak Kwitansi"), [this] { printReceipt(); }},
                                      {QStringLiteral("Reset Form"), [this] { resetForm(); }},
                                      {QStringLiteral("Batal Kwitansi"), [this] { annotate(); }},
                                      {QStringLiteral("Riwayat"), [this] {
                                           FRiwayat::open(this, {QStringLiteral("mpag"), QStringLiteral("no_kwitansi"), {Dues::lines()}},
                                                          QStringLiteral("MPAG"), m_number->text());
                                       }},
                                      {QStringLiteral("Close"), [this] { close(); }}},
                                     Qt::AlignLeft);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(buttons);
    layout->addLayout(columns, 1);
    layout->addWidget(m_status);
    resize(1150, 620);
    guardChanges({receipt});

    // QComboBox::activated fires only on a user's choice, not on setCurrentText, which is why
    // resetForm and loadReceipt call showChart themselves.
    connect(m_period, &QComboBox::activated, this, Action::guarded(this, &FMPAG::showChart));
    connect(m_pick, &QPushButton::clicked, this, Action::guarded(this, &FMPAG::pickMember));
    // A checked "Non-Edit" box makes the amount read-only.
    connect(m_fixedAmount, &QCheckBox::toggled, this, [this](bool fixed) { setAmountEditable(!fixed); });
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &FMPAG::copyChosenLine));
}

void FMPAG::activate()
{
    Action::run([this] { resetForm(); });
}

QString FMPAG::number() const
{
    return m_number->text();
}

// A new number stages the lines stored under it: none for "[AUTO]".
void FMPAG::setNumber(const QString &number)
{
    m_number->setText(number);
    // restage calls the lambda before it returns, so capturing number by reference sees the
    // argument.
    m_staged.restage([&] { return Dues::stageStored(DM(), number); }, m_status);
    // A note belongs to one receipt, so a note taken for the previous number is dropped.
    m_note.reset();
}

void FMPAG::resetForm()
{
    // setNumber comes first, because it restages and clears the note before the fields and views
    // are refreshed.
    setNumber(Dues::kAuto);
    m_period->setCurrentText(Dues::currentPeriod(Clock::today()));
    m_paid->setDate(Clock::today());
    m_nij->clear();
    m_name->clear();
    m_amount->setText(Dues::kDefaultAmount);
    // setChecked emits toggled only when the state changes, so the amount is made read-only
    // explicitly as well.
    m_fixedAmount->setChecked(true);
    setAmountEditable(false);
    showStaged();
    showChart();
    markClean();
}

void FMPAG::loadReceipt(const Query &row)
{
    // Period and date come from the row before setNumber restages the stored lines. The member and
    // amount fields keep whatever they held.
    selectEntry(m_period, row.str(QStringLiteral("periode")));
    m_paid->setDate(row.date(QStringLiteral("tgl_bayar")));
    setNumber(row.str(QStringLiteral("no_kwitansi")));
    showStaged();
    showChart();
    markClean();
}

void FMPAG::setAmountEditable(bool editable)
{
    // Focus moves into the amount only when it becomes editable, with the text selected so typing
    // replaces it.
    m_amount->setReadOnly(!editable);
    setInputEnabled(m_amount, editable);
    if (editable) {
        m_amount->setFocus();
        m_amount->selectAll();
    }
}

// The lines as staged, with what the register knows of each member (a member deleted
// since keeps the line, with no name).
void FMPAG::showStaged()
{
    // The query is cleared and rebuilt on each call so the grid follows the scratch table, sorted
    // by its id.
    m_lines.clear();
    m_lines.add(QStringLiteral("select m.nij,d.nama_gabung,d.sex,d.sekpel,m.nominal from %1 m")
                    .arg(Dues::lines().scratch));
    m_lines.add(QStringLiteral("left join detail_kk d on d.nij=m.nij"));
    m_lines.add(QStringLiteral("order by m.id"));
    m_lines.open();
    // The total comes from Dues over the staged lines, not from the rows of the grid.
    m_total->setText(totalText(Dues::stagedTotal(DM())));
}

void FMPAG::pickMember()
{
    Windows::get<FCariNIJ>()->pick(FCariNIJ::anyMember(m_nij, m_name));
}

void FMPAG::addLine()
{
    // A NIJ with an empty name is refused as well.
    if (m_nij->text().trimmed().isEmpty() || m_name->text().trimmed().isEmpty()) {
        MessageBox::error(QStringLiteral("Maaf...NIJ dan Nama tidak boleh kosong"));
        return;
    }
    // The family question is asked only when stageMember returns false, because && short-circuits.
    if (!Dues::stageMember(DM(), m_nij->text(), m_amount->text())
        && MessageBox::confirm(QStringLiteral("Apakah anda mau masukkan seluruh anggota keluarga?"))) {
        Dues::stageFamily(DM(), m_nij->text(), m_amount->text());
    }
    // The member fields clear whether or not anything was staged; the amount stays for the next
    // line.
    m_nij->clear();
    m_name->clear();
    showStaged();
}

// The chosen line back in the entry: a new amount and "Add" change it.
void FMPAG::copyChosenLine()
{
    // eof means there is no current row, as in an empty grid.
    if (m_lines.eof())
        return;
    m_nij->setText(m_lines.str(QStringLiteral("nij")));
    m_name->setText(m_lines.str(QStringLiteral("nama_gabung")));
    // The amount returns as a whole number through qint64: 150000.0 becomes "150000", and any
    // fraction is dropped. "Non-Edit" is checked, so the user must uncheck it to enter a different
    // amount.
    m_amount->setText(QString::number(qint64(m_lines.number(QStringLiteral("nominal")))));
    m_fixedAmount->setChecked(true);
}

void FMPAG::removeLine()
{
    if (m_lines.eof())
        return;
    if (!MessageBox::confirm(QStringLiteral("Apakah anda yakin mau batalkan record ini?")))
        return;
    // The line is unstaged by the NIJ of the grid's current row.
    Dues::unstageMember(DM(), m_lines.str(QStringLiteral("nij")));
    showStaged();
}

void FMPAG::save()
{
    // An empty staging is refused here only when it was made on the current connection. After a
    // reconnect the count can be 0, so the save goes ahead and m_staged deals with its refusal.
    if (StagedLines::count(DM(), Dues::lines()) == 0 && m_staged.staging().serial == DM().connectionSerial()) {
        MessageBox::error(Dues::lines().none);
        return;
    }
    if (!MessageBox::confirm(QStringLiteral("Anda yakin mau simpan data baru atau perubahan berikut ?")))
        return;
    // If Dues::save throws a Refusal, m_staged calls showStaged and rethrows. Nothing below runs,
    // and the form keeps its entries.
    const Dues::Saved saved = m_staged.save(
        [this](const StagedLines::Staging &staging) {
            return Dues::save(DM(), {number(), m_period->currentText(), m_paid->date(), m_note}, staging);
        },
        [this] { showStaged(); });
    // The saved number shows while the message box is open; resetForm then puts back the automatic
    // number.
    m_number->setText(saved.number);
    MessageBox::information(saved.created ? QStringLiteral("Data Pembayaran MPAG berhasil di-input")
                                          : QStringLiteral("Data Pembayaran MPAG berhasil di-ubah"));
    resetForm();
}

void FMPAG::printReceipt()
{
    // The comparison ignores case. A receipt still under the automatic number has not been saved
    // and has nothing to print.
    if (Dues::kAuto.compare(number(), Qt::CaseInsensitive) == 0) {
        MessageBox::error(QStringLiteral("Maaf...Data Kwitansi masih kosong"));
        return;
    }
    // The total is computed again from the staged lines, and m_lines is passed as it stands.
    reportForm<FQRMPAG>()->previewReceipt({number(), m_period->currentText(), Dues::stagedTotal(DM())}, m_lines);
}

// Only a receipt whose amounts are all 0 (cancelled) takes a note: the reason.
void FMPAG::annotate()
{
    // Empty total text means a total of 0, as produced by totalText; every other receipt is
    // refused.
    if (!m_total->text().isEmpty()) {
        MessageBox::error(QStringLiteral("Maaf...Kwitansi ini tidak dapat diberi KETERANGAN"));
        return;
    }
    // A note edited earlier for this number, and not yet saved, wins over the stored one.
    const QString shown = m_note ? *m_note : Dues::note(DM(), number());
    if (const std::optional<QString> note = Windows::get<FKeteranganMPAG>()->edit(shown))
        m_note = note;
}

// Living members per sector against the lines of the period's receipts (a cancelled
// receipt counts for nothing; a member on two receipts counts twice), both as the schema's
// triggers keep them counted (jemaat_rekap, mpag_rekap).
void FMPAG::showChart()
{
    // The members query is reopened on each call, so the counts follow the register.
    MemberCounts::selectLivingPerSector(m_members);
    m_members.open();
    m_paidLines.clear();
    m_paidLines.add(QStringLiteral("select sekpel,jml from mpag_rekap"));
    m_paidLines.add(QStringLiteral("where periode=:pe"));
    m_paidLines.bind(QStringLiteral("pe"), m_period->currentText());
    m_paidLines.open();

    QStringList sectors;
    BarChart::Series paid{QStringLiteral("Sudah Bayar"), {}};
    BarChart::Series members{QStringLiteral("Jumlah Jemaat"), {}};
    // Paid counts are keyed by sector. A sector with no mpag_rekap row for the period gets 0
    // through QHash::value's default.
    QHash<QString, double> paidBySector;
    for (m_paidLines.first(); !m_paidLines.eof(); m_paidLines.next())
        paidBySector.insert(m_paidLines.str(QStringLiteral("sekpel")), m_paidLines.number(QStringLiteral("jml")));
    // Sectors come from the members query alone, so a paid sector with no living members is left
    // off the chart.
    for (m_members.first(); !m_members.eof(); m_members.next()) {
        const QString sector = m_members.str(QStringLiteral("sekpel"));
        sectors << sector;
        members.values << m_members.number(QStringLiteral("jml"));
        paid.values << paidBySector.value(sector);
    }
    // The paid series comes first, then members; the palette's WindowText colour is passed along
    // for the chart's text.
    BarChart::show(m_chart, sectors, {paid, members}, QStringLiteral("Sektor Pelayanan"),
                   palette().color(QPalette::WindowText));
}
