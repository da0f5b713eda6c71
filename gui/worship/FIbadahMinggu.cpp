#include "gui/worship/FIbadahMinggu.h"

#include "core/Query.h"

FIbadahMinggu::FIbadahMinggu(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FIbadahMinggu"));
    setWindowTitle(QStringLiteral("Ibadah >> Ibadah Minggu"));
}

void FIbadahMinggu::loadRecord(const Query &row)
{
    Q_UNUSED(row);
}
