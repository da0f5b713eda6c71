/*
 * A line edit that keeps a council member's number (m_nimp) apart from the text it shows. setNimp,
 * clearMember and the pick button all end in show, which first records the number and then formats
 * the text. setNimp queries the database for the name only when that name will be shown.
 */
#include "gui/worship/CouncilMemberField.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/Windows.h"
#include "gui/officers/FCariNIM.h"

#include <QPushButton>

CouncilMemberField::CouncilMemberField(Shown shown, QWidget *parent)
    : QLineEdit(parent), m_shown(shown), m_pick(::pickButton(QString(), parent))
{
    setDisplayOnly(this);
    connect(m_pick, &QPushButton::clicked, this, Action::guarded(this, &CouncilMemberField::pick));
}

void CouncilMemberField::show(const QString &nimp, const QString &name)
{
    m_nimp = nimp;
    // An empty number shows empty text in either mode, so clearMember leaves no bare brackets;
    // number "12" with name "Ana" reads "[12]Ana".
    if (m_shown == Shown::Number || nimp.isEmpty())
        setText(nimp);
    else
        setText(QLatin1Char('[') + nimp + QLatin1Char(']') + name);
}

void CouncilMemberField::setNimp(const QString &nimp)
{
    if (m_shown == Shown::Number || nimp.isEmpty()) {
        show(nimp, QString());
        return;
    }
    // The name is reached through the member's nij: majelis gives the nij for the NIMP, and
    // detail_kk gives nama_gabung for that nij.
    Query q(DM());
    q.add(QStringLiteral("select d.nama_gabung from majelis m,detail_kk d"));
    q.add(QStringLiteral("where m.nij=d.nij"));
    q.add(QStringLiteral("and m.nimp=:ni"));
    q.bind(QStringLiteral("ni"), nimp);
    q.open();
    show(nimp, q.str(QStringLiteral("nama_gabung")));
}

void CouncilMemberField::clearMember()
{
    show(QString(), QString());
}

void CouncilMemberField::pick()
{
    // The picked row already carries nimp and nama_gabung, so picking needs no second lookup. The
    // callback returns true after filling the field.
    Windows::get<FCariNIM>()->pick(FCariNIM::mode(FCariNIM::Columns::Service, [this](const Query &row) {
        show(row.str(QStringLiteral("nimp")), row.str(QStringLiteral("nama_gabung")));
        return true;
    }));
}
