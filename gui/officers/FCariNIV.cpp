/*
 * Provides the vicar pick dialog. mode() matches vikaris names against :nv and accepts either of
 * two statuses, bindSearch binds the text and both statuses, and closingLines orders by nama_vik.
 */
#include "gui/officers/FCariNIV.h"

#include "core/officers/Ministers.h"

FCariNIV::FCariNIV(QWidget *parent)
    : PickDialog(QStringLiteral("FCariNIV"), QStringLiteral("Cari NIV"),
                 {{QStringLiteral("NIV"), QStringLiteral("niv"), Qt::AlignLeft | Qt::AlignVCenter, 120},
                  {QStringLiteral("Nama"), QStringLiteral("nama_vik"), Qt::AlignLeft | Qt::AlignVCenter, 240},
                  {QStringLiteral("Periode"), QStringLiteral("masa_vik_ke")}},
                 parent)
{
}

PickMode FCariNIV::mode(std::function<void(const Query &row)> fill)
{
    PickMode mode;
    mode.statement = {QStringLiteral("select * from vikaris"),
                      QStringLiteral("where nama_vik like :nv and ((sts_aktif=:sa)or(sts_aktif=:sa1))")};
    mode.fill = [fill = std::move(fill)](const Query &row) {
        fill(row);
        // Returning true closes the dialog after the caller's fill.
        return true;
    };
    mode.placeholder = QStringLiteral("[Ketik Nama Vikaris Disini]");
    return mode;
}

void FCariNIV::bindSearch(Query &query, const QString &text) const
{
    query.bind(QStringLiteral("nv"), Query::likePattern(text));
    query.bind(QStringLiteral("sa"), Ministers::kActive);
    query.bind(QStringLiteral("sa1"), kOrdination);
}

QStringList FCariNIV::closingLines() const
{
    return {QStringLiteral("order by nama_vik")};
}
