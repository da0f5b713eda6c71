/*
 * Fills the report's summary band: a thin rule across the content width, then a bold caption and a
 * bold, left-aligned count.
 */
#include "gui/reports/ReportSummary.h"

#include "gui/reports/Report.h"

void addCountSummary(Report &report, const QString &caption, double captionWidth)
{
    ReportBand &sum = report.summary();
    sum.height = 9;
    sum.line(0, 1, report.contentWidth(), 1).width(0.25);
    sum.label(0, 2.5, captionWidth, 6, caption).bold();
    sum.count(captionWidth, 2.5, 25, 6).bold().left();
}
