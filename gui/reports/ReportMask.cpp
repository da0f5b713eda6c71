/*
 * Turns report values into printed text. format picks the treatment by the value's type: dates and
 * times take Qt patterns, numeric types go to formatNumber, anything else prints through toString,
 * and null or invalid values print as empty. formatNumber splits the mask into a prefix, a run of
 * digit-pattern characters and a suffix, then writes the rounded digits with "." between thousands
 * and "," before decimals.
 */
#include "gui/reports/ReportMask.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {

// Only these arithmetic types count as numbers; a numeric string or a bool prints through
// toString.
bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isMaskChar(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

}

namespace ReportMask {

QString formatNumber(double value, const QString &mask)
{
    if (!std::isfinite(value))
        return QString();
    if (mask.isEmpty()) {
        // Without a mask a whole value prints with no grouping (1234567 gives "1234567"); any
        // other value gets two decimals: 1500.5 gives "1500,50".
        if (value == std::floor(value) && std::fabs(value) < 9e15)
            return QString::number(qint64(value));
        return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    }

    // prefix, the digit pattern, suffix
    int start = 0;
    // Only the first run of pattern characters is the pattern: "Rp #,##0.00" gives the prefix "Rp
    // " and the pattern "#,##0.00", and pattern characters further on stay literal in the suffix.
    while (start < mask.size() && !isMaskChar(mask.at(start)))
        ++start;
    int end = start;
    while (end < mask.size() && isMaskChar(mask.at(end)))
        ++end;
    const QString prefix = mask.left(start);
    const QString suffix = mask.mid(end);
    const QString pattern = mask.mid(start, end - start);

    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouped = intPart.contains(QLatin1Char(','));
    // Every character after the point is a possible decimal, and only the '0's are kept when
    // trailing: ".0#" prints 2.5 as "2,5" and 2 as "2,0".
    const int maxDecimals = int(fracPart.size());
    const int minDecimals = int(fracPart.count(QLatin1Char('0')));
    const int minIntDigits = int(intPart.count(QLatin1Char('0')));

    QString digits = QString::number(std::fabs(value), 'f', maxDecimals);
    // a value that rounds to zero prints without its sign
    const bool negative = value < 0 && std::any_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return c >= QLatin1Char('1') && c <= QLatin1Char('9');
    });
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString frac = maxDecimals > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (frac.size() > minDecimals && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // Without a required integer digit a bare zero is dropped: "#.##" prints 0.5 as ",5".
    if (minIntDigits == 0 && whole == QLatin1String("0") && !frac.isEmpty())
        whole.clear();
    while (whole.size() < minIntDigits)
        whole.prepend(QLatin1Char('0'));
    // Points go in every three digits from the right: "1234567" becomes "1234.567", then
    // "1.234.567".
    if (grouped)
        for (int at = int(whole.size()) - 3; at > 0; at -= 3)
            whole.insert(at, QLatin1Char('.'));

    QString text = prefix;
    if (negative)
        text += QLatin1Char('-');
    text += whole;
    if (!frac.isEmpty())
        text += QLatin1Char(',') + frac;
    return text + suffix;
}

QString format(const QVariant &value, const QString &mask)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(mask.isEmpty() ? QStringLiteral("dd/MM/yyyy") : mask);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(mask.isEmpty() ? QStringLiteral("dd/MM/yyyy HH:mm") : mask);
    case QMetaType::QTime:
        return value.toTime().toString(mask.isEmpty() ? QStringLiteral("HH:mm") : mask);
    default:
        break;
    }
    if (isNumber(value))
        return formatNumber(value.toDouble(), mask);
    return value.toString();
}

}
