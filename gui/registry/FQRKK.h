#pragma once

#include "gui/reports/ReportForm.h"

// "LAPORAN KEPALA KELUARGA": one line per family of the rows on Q1, opened by FRepKK.
class FQRKK : public ReportForm
{
    Q_OBJECT
public:
    explicit FQRKK(QWidget *parent = nullptr);

    static inline const QString kFilter = QStringLiteral("filter");   // the filter line, set by FRepKK
};
