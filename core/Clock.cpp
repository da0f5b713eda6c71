/*
 * Keeps the program's one "now": while a moment set through setFixed is valid it replaces the
 * system clock, and the date helpers format, parse, name and age from it.
 */
#include "core/Clock.h"

#include <QStringList>

namespace {
QDateTime g_fixed;
}

namespace Clock {
QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
void setFixed(const QDateTime &moment) { g_fixed = moment; }
}

namespace Dates {
QString monthName(int month)
{
    static const QStringList names = {"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli",
                                      "Agustus", "September", "Oktober", "November", "Desember"};
    // QStringList::value yields an empty string for a month outside 1..12 instead of failing.
    return names.value(month - 1);
}

QString toText(const QDate &date) { return date.isValid() ? date.toString(kFormat) : QString(); }

QDate fromText(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, kFormat);
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

QString ddmmyyyy(const QDate &date) { return date.toString(QStringLiteral("ddMMyyyy")); }

int ageInYears(const QDate &birth, const QDateTime &now)
{
    if (!birth.isValid())
        return 0;
    // from the birth day's midnight to now, the part of a day dropped
    qint64 days = birth.daysTo(now.date());
    // For a birth later than now, the partial day is dropped towards zero: birth tomorrow with now
    // at 10:00 gives -1 days, raised to 0, so the age is 0.
    if (days < 0 && now.time().msecsSinceStartOfDay() > 0)
        ++days;
    return int(days / 365);
}
}
