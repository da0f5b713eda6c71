#include "core/registry/Birthdays.h"

#include "core/Clock.h"
#include "core/DbError.h"
#include "core/Query.h"
#include "core/registry/Register.h"

namespace {

// A birthday as one comparable number, 229 for 29 February: the span compares month and
// day together, so 10 March to 20 April takes every day between them.
const QString kKey = QStringLiteral("(month(tgl_lahir)*100+day(tgl_lahir))");

int keyOf(const QDate &date) { return date.month() * 100 + date.day(); }

}

namespace Birthdays {

void prepare(Query &q, const Choice &c)
{
    if (!c.from.isValid() || !c.to.isValid() || (c.bySector && !Register::sectors().contains(QString::number(c.sector)))
        || (c.byPelkat && !Register::pelkatGroups().contains(c.pelkat)))
        throw Refusal(kNothingChosen);

    const bool wraps = keyOf(c.from) > keyOf(c.to);
    q.clear();
    q.add(QStringLiteral("select nik,nij,nama_gabung,sex,sekpel,pelkat,day(tgl_lahir),monthname(tgl_lahir) from detail_kk"));
    q.add(QStringLiteral("where ") + kKey + (wraps ? QStringLiteral(" not between :e+1 and :b-1") : QStringLiteral(" between :b and :e")));
    q.add(QStringLiteral("and sts_hidup=:sh"));
    // the zero date stands for an unknown birth date, not for 30 December
    q.add(QStringLiteral("and tgl_lahir<>:nol"));
    if (c.bySector)
        q.add(QStringLiteral("and sekpel=:sp")).bind(QStringLiteral("sp"), c.sector);
    if (c.byPelkat)
        q.add(QStringLiteral("and pelkat=:pk")).bind(QStringLiteral("pk"), c.pelkat);
    // the days from the start on first, then those after the year end; nij keeps ties in one order
    q.add(QStringLiteral("order by ") + kKey + QStringLiteral("<:b,") + kKey + QStringLiteral(",sekpel,nij"));
    q.bind(QStringLiteral("b"), keyOf(c.from));
    q.bind(QStringLiteral("e"), keyOf(c.to));
    q.bind(QStringLiteral("sh"), Register::kAlive);
    q.bind(QStringLiteral("nol"), kZeroDate);
}

QString dayMonth(const QDate &date)
{
    return QString::number(date.day()) + QLatin1Char(' ') + Dates::monthName(date.month());
}

QString spanText(const QDate &from, const QDate &to)
{
    return dayMonth(from) + QStringLiteral(" sampai ") + dayMonth(to);
}

QString exportName(const QDate &from, const QDate &to)
{
    return QStringLiteral("jemaat_ultah_") + dayMonth(from) + QLatin1Char('-') + dayMonth(to);
}

}
