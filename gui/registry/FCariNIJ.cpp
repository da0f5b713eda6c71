#include "gui/registry/FCariNIJ.h"

#include "core/registry/Register.h"

FCariNIJ::FCariNIJ(QWidget *parent)
    : PickDialog(QStringLiteral("FCariNIJ"), QStringLiteral("Cari NIJ"),
                 {{QStringLiteral("NIJ"), QStringLiteral("nij"), Qt::AlignLeft | Qt::AlignVCenter, 120},
                  {QStringLiteral("Nama"), QStringLiteral("nama_gabung"), Qt::AlignLeft | Qt::AlignVCenter, 260},
                  {QStringLiteral("SekPel"), QStringLiteral("sekpel"), Qt::AlignCenter}},
                 parent)
{
    setRowLimit(kRowLimit);
}

void FCariNIJ::bindSearch(Query &query, const QString &text) const
{
    query.bind(QStringLiteral("ng"), Query::likePattern(text));
    query.bind(QStringLiteral("sh"), Register::kAlive);
}

QStringList FCariNIJ::closingLines() const
{
    return {QStringLiteral("order by nama_gabung")};
}
