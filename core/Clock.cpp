#include "core/Clock.h"

namespace {
QDateTime g_fixed;
}

namespace Clock {
QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
void setFixed(const QDateTime &moment) { g_fixed = moment; }
}

namespace Dates {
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
}
