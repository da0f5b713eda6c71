/*
 * Member picker on top of PickDialog, with three grid columns, a row limit and one lazily made
 * LivingNames cache kept for every pick. pick stores the caller's filter and brings the cache up
 * to date before PickDialog runs. list answers each keystroke from the cache, not from a query.
 * chosenRow reads the picked member again with the mode's statement plus a nij condition and the
 * filter's conditions. The anyMember helpers build the mode for callers that want just number and
 * name.
 */
#include "gui/registry/FCariNIJ.h"

#include "core/DataModule.h"
#include "gui/MessageBox.h"

#include <QLineEdit>

FCariNIJ::FCariNIJ(QWidget *parent)
    : PickDialog(QStringLiteral("FCariNIJ"), QStringLiteral("Cari NIJ"),
                 {{QStringLiteral("NIJ"), QStringLiteral("nij"), Qt::AlignLeft | Qt::AlignVCenter, 120},
                  {QStringLiteral("Nama"), QStringLiteral("nama_gabung"), Qt::AlignLeft | Qt::AlignVCenter, 260},
                  {QStringLiteral("SekPel"), QStringLiteral("sekpel"), Qt::AlignCenter}},
                 parent),
      m_chosen(DM())
{
    setRowLimit(kRowLimit);
}

FCariNIJ::~FCariNIJ() = default;

LivingNames &FCariNIJ::names()
{
    // Made at first use rather than in the constructor, so nothing is loaded until a pick needs
    // it.
    if (!m_names)
        m_names = std::make_unique<LivingNames>(DM());
    return *m_names;
}

bool FCariNIJ::pick(const PickMode &mode, const MemberFilter &filter)
{
    m_filter = filter;
    names().refreshIfDue(std::chrono::milliseconds(0));   // what changed since the last pick
    return PickDialog::pick(mode);
}

void FCariNIJ::list(Query &rows, const PickMode &mode, const QString &text)
{
    Q_UNUSED(mode)
    LivingNames &living = names();
    living.refreshIfDue(kRefreshInterval, std::chrono::milliseconds::max());   // a full load only at a showing
    QueryResult result({QStringLiteral("nij"), QStringLiteral("nama_gabung"), QStringLiteral("sekpel")});
    // find returns at most rowLimit() entries, which is kRowLimit (500) as set in the constructor.
    for (const LivingNames::Found &f : living.find(text, m_filter, rowLimit()))
        result.appendRow({f.nij, f.name, f.sector});
    rows.show(result);
}

// The member as stored now: another workstation may have changed it since the list was read.
const Query *FCariNIJ::chosenRow(const Query &listed, const PickMode &mode)
{
    // m_chosen is reused: its old lines and binding are dropped before this pick's statement is
    // built.
    m_chosen.clear();
    for (const QString &line : mode.statement)
        m_chosen.add(line);
    m_chosen.add(QStringLiteral("where nij=:pk"));
    m_chosen.bind(QStringLiteral("pk"), listed.str(QStringLiteral("nij")));
    // The filter's conditions follow the nij condition, so a member who no longer matches the
    // filter also gives an empty result.
    LivingNames::addConditions(m_chosen, m_filter);
    m_chosen.open();
    if (!m_chosen.isEmpty())
        return &m_chosen;
    // On an empty result the cache is refreshed and the list searched again, so the stale row
    // goes, and nullptr is returned in place of a row.
    names().refresh();
    search();
    MessageBox::error(QStringLiteral("Maaf...Data jemaat tersebut baru saja berubah. Silakan pilih kembali."));
    return nullptr;
}

PickMode FCariNIJ::anyMember(std::function<void(const QString &nij, const QString &name)> fill, const QString &placeholder)
{
    PickMode mode;
    mode.statement = {QStringLiteral("select nij,nama_gabung,sekpel from detail_kk")};
    mode.placeholder = placeholder;
    mode.fill = [fill](const Query &row) {
        fill(row.str(QStringLiteral("nij")), row.str(QStringLiteral("nama_gabung")));
        return true;
    };
    // With nothing listed, both targets are handed empty texts.
    mode.fillEmpty = [fill] {
        fill({}, {});
        return true;
    };
    return mode;
}

PickMode FCariNIJ::anyMember(QLineEdit *number, QLineEdit *name, const QString &placeholder)
{
    return anyMember(
        [number, name](const QString &nij, const QString &memberName) {
            number->setText(nij);
            name->setText(memberName);
        },
        placeholder);
}
