#include "gui/sacraments/RegisterSearch.h"

#include "core/DataModule.h"
#include "core/sacraments/Registers.h"
#include "gui/MessageBox.h"
#include "gui/sacraments/RegisterForm.h"

QList<QueryGrid::Column> registerColumns(const QList<QPair<QString, QString>> &people, const QString &statusColumn)
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    QList<QueryGrid::Column> columns;
    for (const auto &[caption, column] : people) {
        columns << QueryGrid::Column{caption, column, left, columns.isEmpty() ? 220 : 200};
        if (columns.size() == 1)
            columns << QueryGrid::Column{QStringLiteral("Status Gereja"), statusColumn, left, 100};
    }
    columns << QueryGrid::Column{QStringLiteral("Validasi"), QStringLiteral("validasi"), Qt::AlignCenter, 70};
    return columns;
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
    if (!r.nameStatus.isEmpty())
        byName.statusName = r.nameStatus;
    s.criteria = {byName, SearchWindow::listCriterion(QStringLiteral("Status Gereja"),
                                                      {Sacraments::kInternal, Sacraments::kExternal},
                                                      {QStringLiteral("where %1=:ie").arg(r.statusColumn)},
                                                      QStringLiteral("ie"))};
    s.deleteQuestion = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    s.recordColumns = {QStringLiteral("no_reg"), r.nameColumn};
    const Sacraments::Register *reg = r.reg;
    s.remove = [reg](const Query &row) { Sacraments::remove(DM(), *reg, row.str(QStringLiteral("no_reg"))); };
    s.mayChoose = [reg](const Query &row) {
        if (!Sacraments::isClosed(row.value(QStringLiteral("validasi"))))
            return true;
        MessageBox::error(reg->closed);
        return false;
    };
    const auto entry = r.entry;
    s.choose = [entry](const Query &row) { entry()->loadRequest(row); };
    if (r.preview)
        s.rowButtons = {{QStringLiteral("Preview"), r.preview}};
    return s;
}
