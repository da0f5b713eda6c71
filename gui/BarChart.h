#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QChart;
class QColor;

// Bars side by side per category, each series in its own colour, every value written
// upright above its bar: the dashboard's sectors and days, the dues chart's sectors.
namespace BarChart {

struct Series
{
    QString name;
    QList<double> values;   // one per category
};

// Replaces what the chart shows. `labelColour`: the values' colour (on the chart, not on
// the bars).
void show(QChart *chart, const QStringList &categories, const QList<Series> &series, const QString &axisTitle,
          const QColor &labelColour);

}
