/*
 * Previews possible duplicates: preview runs Duplicates::inRegister over the whole register,
 * copies each pair into an in-memory result whose column names match FQRDataGanda's fields, and
 * previews that through a Query.
 */
#include "gui/registry/FRepDataGanda.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/registry/Duplicates.h"
#include "gui/Action.h"
#include "gui/registry/FQRDataGanda.h"

#include <QLabel>
#include <QVBoxLayout>

FRepDataGanda::FRepDataGanda(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FRepDataGanda"));
    setWindowTitle(QStringLiteral("Kemungkinan Data Ganda"));

    auto *about = new QLabel(QStringLiteral("Jemaat hidup dengan tanggal lahir sama dan nama mirip,\n"
                                            "atau dengan kartu identitas yang sama."),
                             this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addLayout(buttonRow({{QStringLiteral("Preview"), [this] { preview(); }},
                                 {QStringLiteral("Close"), [this] { reject(); }}}));
}

void FRepDataGanda::preview()
{
    QList<Duplicates::Pair> pairs;
    {
        // The wait cursor lives only for the search, so it is restored before the preview opens.
        WaitCursor waiting;
        pairs = Duplicates::inRegister(DM());
    }

    QueryResult rows({QStringLiteral("nij_1"), QStringLiteral("nama_1"), QStringLiteral("lahir_1"), QStringLiteral("sekpel_1"),
                      QStringLiteral("nij_2"), QStringLiteral("nama_2"), QStringLiteral("lahir_2"), QStringLiteral("sekpel_2"),
                      QStringLiteral("alasan")});
    // One line per pair; the reason comes from the pair's first member.
    for (const Duplicates::Pair &p : pairs)
        rows.appendRow({p.first.nij, p.first.name, p.first.birthDate, p.first.sector, p.second.nij, p.second.name,
                        p.second.birthDate, p.second.sector, p.first.reason});
    // No statement is run here: the query only shows the rows built above.
    Query q(DM());
    q.show(rows);
    reportForm<FQRDataGanda>()->preview(q);
}
