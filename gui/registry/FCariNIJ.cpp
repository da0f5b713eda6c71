#include "gui/registry/FCariNIJ.h"

#include "core/registry/Register.h"

#include <QLineEdit>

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

PickMode FCariNIJ::anyMember(std::function<void(const QString &nij, const QString &name)> fill, const QString &placeholder)
{
    PickMode mode;
    mode.statement = {QStringLiteral("select nij,nama_gabung,sekpel from detail_kk"),
                      QStringLiteral("where nama_gabung like :ng and sts_hidup=:sh")};
    mode.placeholder = placeholder;
    mode.fill = [fill](const Query &row) {
        fill(row.str(QStringLiteral("nij")), row.str(QStringLiteral("nama_gabung")));
        return true;
    };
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
