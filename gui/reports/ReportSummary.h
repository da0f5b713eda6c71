#pragma once

#include <QString>

class Report;

// The closing line of a list: a rule across the page, then `caption` ("Jumlah Jemaat :")
// and the number of lines printed, the count starting `captionWidth` mm from the left.
void addCountSummary(Report &report, const QString &caption, double captionWidth);
