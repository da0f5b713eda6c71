#include "gui/registry/FCariNIJ.h"

#include "core/DataModule.h"
#include "core/registry/Register.h"

FCariNIJ::FCariNIJ(QWidget *parent)
    : PickDialog(QStringLiteral("FCariNIJ"), QStringLiteral("Cari NIJ"), DM().Q4,
                 {{QStringLiteral("NIJ"), QStringLiteral("nij"), Qt::AlignLeft | Qt::AlignVCenter, 120},
                  {QStringLiteral("Nama"), QStringLiteral("nama_gabung"), Qt::AlignLeft | Qt::AlignVCenter, 260},
                  {QStringLiteral("SekPel"), QStringLiteral("sekpel"), Qt::AlignCenter}},
                 modes(), parent)
{
    setRowLimit(kRowLimit);
}

PickModeList &FCariNIJ::modes()
{
    static PickModeList list;
    return list;
}

void FCariNIJ::addMode(QObject *owner, PickMode mode)
{
    modes().add(owner, std::move(mode));
}

void FCariNIJ::bindSearch(Query &query, const QString &text) const
{
    query.bind(QStringLiteral("ng"), QLatin1Char('%') + text + QLatin1Char('%'));
    query.bind(QStringLiteral("sh"), Register::kAlive);
}

QStringList FCariNIJ::closingLines() const
{
    return {QStringLiteral("order by nama_gabung")};
}
