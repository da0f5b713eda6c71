/*
 * Turns a RegisterSearchSetup into the SearchSetup of a register's search window. The window
 * selects every row of the register's table, narrowed by a name match or by church status. A
 * delete removes the request by its no_reg, and a chosen request goes to the entry window's
 * loadRequest unless its validasi marks it closed. registerColumns fixes the grid's column widths.
 */
#include "gui/sacraments/RegisterSearch.h"

#include "core/DataModule.h"
#include "core/sacraments/Registers.h"
#include "gui/MessageBox.h"
#include "gui/sacraments/RegisterForm.h"

QList<QueryGrid::Column> registerColumns(const QueryGrid::Column &person, const QString &statusColumn,
                                         const QueryGrid::Column &father, const QueryGrid::Column &mother)
{
    // Copies the column and sets its width: 220 for the person, 200 for each parent, with the
    // status at 100 and validasi at 70.
    const auto sized = [](QueryGrid::Column c, int width) {
        c.width = width;
        return c;
    };
    return {sized(person, 220), {QStringLiteral("Status Gereja"), statusColumn, Qt::AlignLeft | Qt::AlignVCenter, 100},
            sized(father, 200), sized(mother, 200),
            {QStringLiteral("Validasi"), QStringLiteral("validasi"), Qt::AlignCenter, 70}};
}

SearchSetup registerSearch(const RegisterSearchSetup &r)
{
    SearchSetup s;
    s.name = r.name;
    s.caption = r.caption;
    s.select = {QStringLiteral("select * from ") + r.reg->table};
    s.columns = r.columns;
    SearchCriterion byName = SearchWindow::nameCriterion(
        r.nameCaption, {QStringLiteral("where %1 like :ng").arg(r.nameColumn)}, QStringLiteral("ng"));
    // When nameStatus is empty, whatever name nameCriterion gave is kept.
    if (!r.nameStatus.isEmpty())
        byName.statusName = r.nameStatus;
    s.criteria = {byName, SearchWindow::listCriterion(QStringLiteral("Status Gereja"),
                                                      {Sacraments::kInternal, Sacraments::kExternal},
                                                      {QStringLiteral("where %1=:ie").arg(r.statusColumn)},
                                                      QStringLiteral("ie"))};
    s.deleteQuestion = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    s.recordColumns = {QStringLiteral("no_reg"), r.nameColumn};
    // The pointer is copied so the lambdas keep it and do not refer to `r`.
    const Sacraments::Register *reg = r.reg;
    s.remove = [reg](const Query &row) { Sacraments::remove(DM(), *reg, row.str(QStringLiteral("no_reg"))); };
    // An open request may be chosen; a closed one shows the register's `closed` text and is
    // refused.
    s.mayChoose = [reg](const Query &row) {
        if (!Sacraments::isClosed(row.value(QStringLiteral("validasi"))))
            return true;
        MessageBox::error(reg->closed);
        return false;
    };
    const auto entry = r.entry;
    // entry is called on each choose to get the window that loads the row.
    s.choose = [entry](const Query &row) { entry()->loadRequest(row); };
    // Without a preview function there is no row button.
    if (r.preview)
        s.rowButtons = {{QStringLiteral("Preview"), r.preview}};
    return s;
}
