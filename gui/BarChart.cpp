/*
 * Clears a chart's series and axes, then builds one bar series from the given series. A category
 * axis goes along the bottom and a value axis on the left, sized from the highest value.
 */
#include "gui/BarChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QColor>
#include <QLegend>
#include <QValueAxis>

namespace BarChart {

void show(QChart *c, const QStringList &categories, const QList<Series> &series, const QString &axisTitle,
          const QColor &labelColour)
{
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes())
        c->removeAxis(axis);
    // With no categories the chart stays empty, with no series and no axes.
    if (categories.isEmpty())
        return;
    auto *bars = new QBarSeries;
    double top = 0;
    for (const Series &s : series) {
        auto *set = new QBarSet(s.name);
        for (double value : s.values) {
            *set << value;
            top = qMax(top, value);
        }
        set->setLabelColor(labelColour);
        bars->append(set);
    }
    bars->setLabelsVisible(true);
    bars->setLabelsFormat(QStringLiteral("@value"));
    bars->setLabelsPrecision(15);   // whole amounts, never "6.7e+06"
    // Upright above the bar: amounts are wider than a month's thirty bars.
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars->setLabelsAngle(-90);
    c->addSeries(bars);
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    if (!axisTitle.isEmpty())
        x->setTitleText(axisTitle);
    auto *y = new QValueAxis;
    // The top is 30% above the highest value, so a highest bar of 1000 gives 1300 before
    // applyNiceNumbers rounds the range further. With all values zero or negative, top stays 0 and
    // the range is 0 to 1.
    y->setRange(0, top > 0 ? top * 1.3 : 1);   // room for the labels above the highest bar
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->applyNiceNumbers();
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    // The axes are attached only after addAxis has placed them on the chart.
    bars->attachAxis(x);
    bars->attachAxis(y);
    c->legend()->setAlignment(Qt::AlignBottom);
}

}
