/*
 * Vote-count window: the office read at activation is shown, "Hitung!" fills the grid with the
 * counts, "Submit" records the selected row as the office's result, and "Tutup E-Voting" closes
 * the election. The 1 s poll enables those three buttons only while an office is shown, and it
 * drops the count otherwise. m_counted ties Submit to a count made since the last activation.
 */
#include "gui/evote/FPenghitunganPHMJ.h"

#include "core/DataModule.h"
#include "core/evote/Election.h"
#include "gui/Action.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FPenghitunganPHMJ::FPenghitunganPHMJ() : FPenghitunganPHMJ(DM()) {}

FPenghitunganPHMJ::FPenghitunganPHMJ(DataModule &dm, QWidget *parent)
    : ElectionWindow(dm, QStringLiteral("Penghitungan Suara Pemilihan PHMJ"),
                     QStringLiteral("Penghitungan Suara Pemilihan PHMJ"), true, 1000, parent),
      m_result(dm)
{
    setObjectName(QStringLiteral("FPenghitunganPHMJ"));

    m_office = addValueRow(QStringLiteral("Hasil Pemilihan :"), QStringLiteral("lblJabatan"), 4);

    // Each entry is a caption and the action its button runs; Close is left out of m_actions
    // below, so it stays usable at all times.
    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Hitung!"), [this] { count(); }},
                                      {QStringLiteral("Submit"), [this] { submit(); }},
                                      {QStringLiteral("Close"), [this] { close(); }},
                                      {QStringLiteral("Tutup E-Voting"), [this] { closeElection(); }}});
    m_grid = new QueryGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setQuery(&m_result, {{QStringLiteral("NIMP"), QStringLiteral("nimp"), Qt::AlignLeft | Qt::AlignVCenter, 110},
                                 {QStringLiteral("Pnt/Dkn"), QStringLiteral("pnt_dkn"), Qt::AlignCenter, 70},
                                 {QStringLiteral("Nama"), QStringLiteral("nama_gabung"), Qt::AlignLeft | Qt::AlignVCenter, 260},
                                 {QStringLiteral("Qty"), QStringLiteral("jml"), Qt::AlignRight | Qt::AlignVCenter, 60}});

    body()->addLayout(buttons);
    body()->addWidget(m_grid, 1);
    resize(640, 520);
    // The row's buttons are the window's children once the row is in its layout.
    for (const QString &name : {QStringLiteral("Hitung!"), QStringLiteral("Submit"), QStringLiteral("Tutup E-Voting")})
        m_actions << findChild<QPushButton *>(name);
}

void FPenghitunganPHMJ::activate()
{
    // Each activation drops the previous count, so Submit needs a fresh "Hitung!".
    m_result.clear();
    m_counted = false;
    m_office->clear();
    Action::run([this] {
        if (readElection() != 0)
            m_office->setText(Election::currentOffice(m_dm));
    });
    // The buttons stay disabled until a poll finds an office shown.
    for (QPushButton *b : m_actions)
        b->setEnabled(false);
    // With no open election there is no poll, so the buttons stay disabled.
    if (m_election == 0) {
        stopPolling();
        return;
    }
    startPolling();
    tick();   // the buttons at once, not a second later
}

void FPenghitunganPHMJ::poll()
{
    // m_office is set only in activate, so this reflects whether an open election had an office
    // when the window was activated.
    const bool shown = !m_office->text().isEmpty();
    for (QPushButton *b : m_actions)
        b->setEnabled(shown);
    if (!shown) {
        m_result.clear();
        m_counted = false;
    }
}

void FPenghitunganPHMJ::count()
{
    Election::showCount(m_dm, m_result, m_office->text());
    m_counted = true;
    // The first row is selected so that Submit has a row to record.
    if (m_result.recordCount() > 0)
        m_grid->selectRow(0);
}

void FPenghitunganPHMJ::submit()
{
    // Only a row the count listed and the operator selected is a result.
    const bool row = m_counted && !m_result.eof();
    if (!row)
        throw Refusal(Election::kNotCounted);
    const QString office = m_office->text();
    if (!MessageBox::confirm(QStringLiteral("Apakah anda yakin mau SUBMIT hasil penghitungan suara %1 ?").arg(office)))
        return;
    // The result is the nimp of the row selected in the grid, for the election read at activation.
    Election::submit(m_dm, m_election, office, m_result.str(QStringLiteral("nimp")));
    MessageBox::information(QStringLiteral("Berhasil"));
    // After a submit the window closes, and its hide stops the poll.
    close();
}

void FPenghitunganPHMJ::closeElection()
{
    if (!MessageBox::confirm(QStringLiteral("Apakah anda yakin mau tutup e-voting ?")))
        return;
    Election::close(m_dm, m_election);
    MessageBox::information(QStringLiteral("E-Voting sudah DITUTUP"));
    // activate re-reads the election and resets the office, the count and the buttons.
    activate();
}
