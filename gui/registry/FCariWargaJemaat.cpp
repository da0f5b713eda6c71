/*
 * Family search window. familySearch builds the SearchSetup over header_kk with a name criterion
 * and a sector criterion. The constructor then wires the "..." button that the name criterion
 * carries to the member picker. A picked member's head-of-family name is written into the name
 * criterion's "filter" edit, from which the search runs as usual. Choosing a row reads the photo
 * separately and hands the whole family to the FWargaJemaat window; deleting goes through
 * Register::deleteFamily with the nik; the summary counts heads.
 */
#include "gui/registry/FCariWargaJemaat.h"

#include "core/DataModule.h"
#include "core/registry/Register.h"
#include "gui/Action.h"
#include "gui/MessageBox.h"
#include "gui/Fields.h"
#include "gui/Windows.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/registry/FWargaJemaat.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

SearchSetup familySearch()
{
    SearchSetup s;
    s.name = QStringLiteral("FCariWargaJemaat");
    s.caption = QStringLiteral("File >> Warga Jemaat >> Pencarian");
    // The grid's columns and what a double click hands over; the photos stay on the server
    // until a family is chosen.
    s.select = {QStringLiteral("select nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel from header_kk")};
    s.columns = {{QStringLiteral("NIK"), QStringLiteral("nik")},
                 {QStringLiteral("Nama"), QStringLiteral("nama_kk"), Qt::AlignLeft | Qt::AlignVCenter, 340},
                 {QStringLiteral("Title"), QStringLiteral("bpk_ibu_sdr")},
                 {QStringLiteral("SekPel"), QStringLiteral("sekpel"), Qt::AlignCenter},
                 {QStringLiteral("Tgl-Input"), QStringLiteral("tgl_input_daftar")}};

    // The last argument names the criterion's line edit "filter", the name the constructor looks
    // up to keep it in m_filter.
    SearchCriterion byName = SearchWindow::nameCriterion(QStringLiteral("Nama KK/Jemaat"), {QStringLiteral("where nama_kk like :nk")},
                                                         QStringLiteral("nk"), QStringLiteral("filter"));
    byName.statusName = QStringLiteral("Nama Kepala Keluarga");
    byName.objectName = QStringLiteral("rbNama");
    // The constructor finds this button by the name "..." to connect it, so that text and the
    // lookup must stay the same.
    auto *pick = pickButton(QStringLiteral("..."));
    byName.inputs << pick;
    SearchCriterion bySector = SearchWindow::listCriterion(QStringLiteral("SekPel"), Register::sectors(),
                                                           {QStringLiteral("where sekpel=:se")}, QStringLiteral("se"),
                                                           QStringLiteral("sekpel"));
    bySector.statusName = QStringLiteral("Sektor Pelayanan");
    bySector.objectName = QStringLiteral("rbSekPel");
    s.criteria = {byName, bySector};
    s.relistOnChoosing = true;
    s.navigator = true;
    // The count runs over the whole header_kk table, whatever criterion is in force, and is read
    // from the alias jml.
    s.summary = [] {
        Query q(DM());
        q.add(QStringLiteral("select count(nik) as jml from header_kk"));
        q.open();
        return QStringLiteral("Jumlah Kepala Keluarga : ") + QString::number(q.integer(QStringLiteral("jml")));
    };

    s.deleteQuestion = QStringLiteral("Apabila anda menghapus data Header maka data Detail akan ikut terhapus. "
                                      "Apakah anda yakin record Header yang dipilih ini mau dihapus?");
    s.recordColumns = {QStringLiteral("nik"), QStringLiteral("nama_kk")};
    s.remove = [](const Query &row) { Register::deleteFamily(DM(), row.str(QStringLiteral("nik"))); };
    // The row carries no photo, so a second query by the row's nik reads foto before the family is
    // handed over.
    s.choose = [](const Query &row) {
        Query photo(DM());
        photo.add(QStringLiteral("select foto from header_kk")).add(QStringLiteral("where nik=:ni"));
        photo.bind(QStringLiteral("ni"), row.str(QStringLiteral("nik")));
        photo.open();
        Windows::get<FWargaJemaat>()->showFamily({row.str(QStringLiteral("nik")), row.str(QStringLiteral("nama_kk")),
                                                  row.str(QStringLiteral("bpk_ibu_sdr")), row.str(QStringLiteral("alamat")),
                                                  row.date(QStringLiteral("tgl_input_daftar")),
                                                  row.str(QStringLiteral("sekpel")), photo.bytes(QStringLiteral("foto"))});
    };
    return s;
}

}

FCariWargaJemaat::FCariWargaJemaat(QWidget *parent)
    : SearchWindow(familySearch(), parent), m_filter(findChild<QLineEdit *>(QStringLiteral("filter")))
{
    resize(820, 540);
    connect(findChild<QPushButton *>(QStringLiteral("...")), &QPushButton::clicked, this,
            Action::guarded(this, &FCariWargaJemaat::pickMember));
}

// The statement has no where line: FCariNIJ::chosenRow adds the nij condition. sts_kel is selected
// because memberPicked puts it into its message.
PickMode FCariWargaJemaat::memberSearch()
{
    PickMode mode;
    mode.statement = {QStringLiteral("select nik,nij,nama_gabung,sekpel,sts_kel from detail_kk")};
    mode.fill = [this](const Query &row) {
        memberPicked(row);
        return true;
    };
    return mode;
}

// Family search through a member: the picker names the member's family.
void FCariWargaJemaat::pickMember()
{
    // No filter is passed, so the picker keeps to its default of living members only.
    Windows::get<FCariNIJ>()->pick(memberSearch());
}

void FCariWargaJemaat::memberPicked(const Query &row)
{
    Query q(DM());
    // Joins the member's detail row to its header by nik to reach the head's name; the first
    // matching row gives it.
    q.add(QStringLiteral("select d.nik,h.nama_kk from header_kk h,detail_kk d"));
    q.add(QStringLiteral("where h.nik=d.nik"));
    q.add(QStringLiteral("and d.nij=:ni"));
    q.bind(QStringLiteral("ni"), row.str(QStringLiteral("nij")));
    q.open();
    const QString head = q.str(QStringLiteral("nama_kk"));
    // Reads e.g. "<member name> adalah <sts_kel> dari <head name>", with the member's own name and
    // family status from the picked row.
    MessageBox::information(row.str(QStringLiteral("nama_gabung")) + QStringLiteral(" adalah ")
                            + row.str(QStringLiteral("sts_kel")) + QStringLiteral(" dari ") + head);
    // This only fills the name criterion's text; the family list comes from the search as it would
    // for a typed name.
    m_filter->setText(head);
}
