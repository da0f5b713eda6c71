/*
 * Voting booth: a grid of the open election's candidates from m_candidates, narrowed as the voter
 * types a name. The 20 s poll reads the current office and allows "Pilih" and the name field only
 * while an office is set and an election is open. choose() casts one ballot for the selected row.
 * If the ballot is refused, the refusal is shown and the booth polls again; if it is cast, the
 * choice is confirmed and the booth is activated afresh for the next voter.
 */
#include "gui/evote/FPemilihanPHMJ.h"

#include "core/DataModule.h"
#include "core/evote/Election.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FPemilihanPHMJ::FPemilihanPHMJ() : FPemilihanPHMJ(DM()) {}

FPemilihanPHMJ::FPemilihanPHMJ(DataModule &dm, QWidget *parent)
    : ElectionWindow(dm, QStringLiteral("Pemilihan PHMJ"), QStringLiteral("Pemilihan PHMJ"), true, 20000, parent),
      m_candidates(dm)
{
    setObjectName(QStringLiteral("FPemilihanPHMJ"));

    m_office = addValueRow(QStringLiteral("Pemilihan :"), QStringLiteral("lblJabatan"), 4);

    m_name = new UpperLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtNama"));
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(fieldLabel(QStringLiteral("Cari Nama Majelis"), m_name));
    findRow->addWidget(m_name, 1);

    m_grid = new QueryGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setQuery(&m_candidates, {{QStringLiteral("NIMP"), QStringLiteral("nimp"), Qt::AlignLeft | Qt::AlignVCenter, 110},
                                     {QStringLiteral("Pnt/Dkn"), QStringLiteral("pnt_dkn"), Qt::AlignCenter, 70},
                                     {QStringLiteral("Nama"), QStringLiteral("nama_gabung")}});

    m_choose = button(QStringLiteral("Pilih"));
    QPushButton *close = button(QStringLiteral("X"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_choose);
    buttons->addWidget(close);

    body()->addLayout(findRow);
    body()->addWidget(m_grid, 1);
    body()->addLayout(buttons);
    resize(640, 560);

    // textEdited fires only on typing, so the clear() in activate does not start a search.
    connect(m_name, &QLineEdit::textEdited, this, Action::guarded(this, &FPemilihanPHMJ::search));
    connect(m_choose, &QPushButton::clicked, this, Action::guarded(this, &FPemilihanPHMJ::choose));
    connect(close, &QPushButton::clicked, this, &FPemilihanPHMJ::close);
}

void FPemilihanPHMJ::activate()
{
    m_office->clear();
    m_name->clear();
    m_choose->setEnabled(false);
    m_name->setFocus();
    // Polling starts before the final tick(), which would otherwise return without polling.
    startPolling();
    Action::run([this] {
        // With no open election, the grid is emptied and the name field made read-only.
        if (readElection() == 0) {
            m_candidates.clear();
            setWritable(m_name, false);
            return;
        }
        // An empty filter lists all candidates of the open election.
        Election::showCandidates(m_dm, m_candidates, {});
        setWritable(m_name, true);
    });
    // The office at once, not only after the first 20 s: the next voter need not wait.
    tick();
}

void FPemilihanPHMJ::poll()
{
    const QString office = Election::currentOffice(m_dm);
    const bool voting = !office.isEmpty() && m_election != 0;
    // The comparison is with the label as it will be set. After activate clears the label, the
    // first poll with an office counts as a change and lists the candidates again.
    const bool changed = m_office->text() != (voting ? office : QString());
    m_office->setText(voting ? office : QString());
    m_choose->setEnabled(voting);
    setWritable(m_name, voting);
    // A result submitted since: the elected member is no longer offered.
    if (changed && m_election != 0)
        search();
}

void FPemilihanPHMJ::search()
{
    Election::showCandidates(m_dm, m_candidates, m_name->text());
}

void FPemilihanPHMJ::choose()
{
    // With no selected candidate row, nothing is cast and no question is asked.
    if (m_candidates.eof())
        return;
    if (!MessageBox::confirm(QStringLiteral("Apakah yakin dengan pilihan anda ?")))
        return;
    // The office is the one the label shows, which may be up to one poll old; castBallot checks it
    // when the ballot is cast.
    const QString office = m_office->text();
    QString chosen;
    try {
        chosen = Election::castBallot(m_dm, m_candidates.str(QStringLiteral("nimp")), office);
    } catch (const Refusal &refusal) {
        // What the booth showed was up to 20 s old: show what holds now.
        MessageBox::error(refusal.text());
        tick();
        return;
    }
    MessageBox::information(QStringLiteral("Anda Memilih : %1 sebagai %2").arg(chosen, office));
    // activate clears the name, lists all candidates again and re-reads the office for the next
    // voter.
    activate();
}
