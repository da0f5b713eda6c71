/*
 * Provides the pastor pick dialog. mode() selects every pendeta column for names matching :np
 * whose status equals :sa. bindSearch binds the typed text and Ministers::kActive, and
 * closingLines orders the list by nama_pdt.
 */
#include "gui/officers/FCariNIP.h"

#include "core/officers/Ministers.h"

FCariNIP::FCariNIP(QWidget *parent)
    : PickDialog(QStringLiteral("FCariNIP"), QStringLiteral("Cari NIP"),
                 {{QStringLiteral("NIP"), QStringLiteral("nip"), Qt::AlignLeft | Qt::AlignVCenter, 120},
                  {QStringLiteral("Nama"), QStringLiteral("nama_pdt"), Qt::AlignLeft | Qt::AlignVCenter, 240},
                  {QStringLiteral("Jabatan"), QStringLiteral("jabatan")}},
                 parent)
{
}

PickMode FCariNIP::mode(std::function<void(const Query &row)> fill)
{
    PickMode mode;
    mode.statement = {QStringLiteral("select * from pendeta"),
                      QStringLiteral("where nama_pdt like :np and sts_aktif=:sa")};
    mode.fill = [fill = std::move(fill)](const Query &row) {
        fill(row);
        // Returning true closes the dialog once the caller's fill has run, unlike the practicum
        // picker, which stays open.
        return true;
    };
    mode.placeholder = QStringLiteral("[Ketik Nama Pendeta Disini]");
    return mode;
}

void FCariNIP::bindSearch(Query &query, const QString &text) const
{
    query.bind(QStringLiteral("np"), Query::likePattern(text));
    query.bind(QStringLiteral("sa"), Ministers::kActive);
}

QStringList FCariNIP::closingLines() const
{
    return {QStringLiteral("order by nama_pdt")};
}
