/*
 * Monitoring window for an office election: the operator picks an office and "OK" stores it as the
 * office being voted. Every 500 ms, poll reads the turnout for the office on screen and fills the
 * progress, the four figures and the office label. activate allows the choice only when an
 * election is open; otherwise it stops the poll and blanks the figures and progress.
 */
#include "gui/evote/FMonitoringPHMJ.h"

#include "core/DataModule.h"
#include "core/evote/Election.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The turnout figures, in the order they are shown: caption, object name.
const QList<QPair<QString, QString>> kFigures = {{QStringLiteral("Jumlah Pemilih"), QStringLiteral("JumlahPemilih")},
                                                 {QStringLiteral("Jumlah Dipilih"), QStringLiteral("JumlahDipilih")},
                                                 {QStringLiteral("Jumlah Tidak Masuk"), QStringLiteral("JumlahTidakMasuk")},
                                                 {QStringLiteral("Jumlah 2 Periode"), QStringLiteral("Jumlah2Periode")}};

}

// Without an argument the window uses the shared DM() connection.
FMonitoringPHMJ::FMonitoringPHMJ() : FMonitoringPHMJ(DM()) {}

FMonitoringPHMJ::FMonitoringPHMJ(DataModule &dm, QWidget *parent)
    : ElectionWindow(dm, QStringLiteral("Monitoring Pemilihan PHMJ"), QStringLiteral("Monitoring Pemilihan PHMJ"), true,
                     500, parent)
{
    setObjectName(QStringLiteral("FMonitoringPHMJ"));

    m_offices = new QComboBox(this);
    m_offices->setObjectName(QStringLiteral("cmbJabatan"));
    m_offices->addItems(Election::offices());
    m_ok = button(QStringLiteral("OK"));
    QPushButton *close = button(QStringLiteral("Close"));
    auto *choose = new QHBoxLayout;
    choose->addWidget(fieldLabel(QStringLiteral("Pemilihan Jabatan"), m_offices));
    choose->addWidget(m_offices, 1);
    choose->addWidget(m_ok);
    choose->addWidget(close);

    body()->addLayout(choose);
    // The progress value is 12 points larger than the base font, and bold.
    m_progress = addValueRow(QStringLiteral("Progress Pemilihan :"), QStringLiteral("lblProgress"), 12);

    auto *figures = new QGridLayout;
    for (int i = 0; i < kFigures.size(); ++i) {
        auto *value = new QLabel(this);
        value->setObjectName(kFigures[i].second);
        value->setMinimumWidth(80);   // room for a council of hundreds
        figures->addWidget(new QLabel(kFigures[i].first, this), i, 0);
        figures->addWidget(value, i, 1);
        m_figures << value;
    }
    // The empty third column takes the spare width, so captions and values stay together at the
    // left.
    figures->setColumnStretch(2, 1);

    body()->addLayout(figures);
    // With 0, the office value keeps the normal, non-bold font.
    m_office = addValueRow(QStringLiteral("Pemilihan :"), QStringLiteral("lblJabatan"), 0);
    body()->addStretch();
    resize(560, 360);

    connect(m_ok, &QPushButton::clicked, this, Action::guarded(this, &FMonitoringPHMJ::openOffice));
    connect(close, &QPushButton::clicked, this, &FMonitoringPHMJ::close);
}

void FMonitoringPHMJ::activate()
{
    // Each activation starts from the first office in the list.
    m_offices->setCurrentIndex(0);
    // readElection sets m_election, which the lines below read; 0 means no open election.
    Action::run([this] { readElection(); });
    const bool open = m_election != 0;
    setInputEnabled(m_offices, open);
    m_ok->setEnabled(open);
    if (open) {
        startPolling();
        return;
    }
    stopPolling();
    // Four empty strings blank every figure; showFigures uses value(i), so a shorter list would
    // blank the rest too.
    showFigures({{}, {}, {}, {}});
    m_office->clear();
    m_progress->setText(Election::percentText(0, 0));
}

void FMonitoringPHMJ::poll()
{
    // The share of the office shown until now: a switch shows in the next poll's figures.
    const Election::Turnout t = Election::turnout(m_dm, m_office->text());
    // Progress is the ballots cast against the roll's voter count, for example percentText(30,
    // 120) for 30 ballots among 120 voters.
    showFigures({QString::number(t.roll.voters()), QString::number(t.roll.candidates()),
                 QString::number(t.roll.absent), QString::number(t.roll.twoTerms)});
    m_progress->setText(Election::percentText(t.ballots, t.roll.voters()));
    // The label takes the office the turnout was read for, so the next poll asks about that
    // office.
    m_office->setText(t.office);
}

void FMonitoringPHMJ::showFigures(const QStringList &values)
{
    // Labels beyond the given values are set to empty text.
    for (int i = 0; i < m_figures.size(); ++i)
        m_figures[i]->setText(values.value(i));
}

void FMonitoringPHMJ::openOffice()
{
    // Only stores the office; the figures follow it from the next poll on, as poll() explains.
    Election::setOffice(m_dm, m_offices->currentText());
    MessageBox::information(QStringLiteral("Berhasil"));
}
