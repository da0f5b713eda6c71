#pragma once

#include <QString>
#include <QVariant>

// Print masks of report texts. Numbers follow the congregation's way of writing them:
// "." between thousands and "," before decimals ("#,##0" prints 1234567 as 1.234.567,
// "Rp #,##0.00" prints 1500.5 as "Rp 1.500,50"). Dates take a date pattern
// ("dd/MM/yyyy" when the mask is empty).
namespace ReportMask {

QString format(const QVariant &value, const QString &mask = {});
QString formatNumber(double value, const QString &mask);

}
