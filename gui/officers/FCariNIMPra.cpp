/*
 * Provides the practicum-student pick dialog. mode() searches mhs_praktek by name with no status
 * filter, bindSearch fills :na from the typed text, and closingLines orders the list by nama.
 */
#include "gui/officers/FCariNIMPra.h"

FCariNIMPra::FCariNIMPra(QWidget *parent)
    : PickDialog(QStringLiteral("FCariNIMPra"), QStringLiteral("Cari NIM Praktek"),
                 {{QStringLiteral("NIM"), QStringLiteral("nim"), Qt::AlignLeft | Qt::AlignVCenter, 120},
                  {QStringLiteral("Nama"), QStringLiteral("nama"), Qt::AlignLeft | Qt::AlignVCenter, 240},
                  {QStringLiteral("Status"), QStringLiteral("sts_aktif")}},
                 parent)
{
}

PickMode FCariNIMPra::mode(std::function<void(const Query &row)> fill)
{
    PickMode mode;
    mode.statement = {QStringLiteral("select nim,nama,sts_aktif from mhs_praktek"),
                      QStringLiteral("where nama like :na")};
    // The user may pick again (or pick and look) until "Close".
    mode.fill = [fill = std::move(fill)](const Query &row) {
        fill(row);
        // Returning false after every fill keeps the dialog open, so the caller's fill can run
        // several times in one session.
        return false;
    };
    mode.placeholder = QStringLiteral("[Ketik Nama Mahasiswa Praktek Disini]");
    return mode;
}

void FCariNIMPra::bindSearch(Query &query, const QString &text) const
{
    query.bind(QStringLiteral("na"), Query::likePattern(text));
}

QStringList FCariNIMPra::closingLines() const
{
    return {QStringLiteral("order by nama")};
}
