/*
 * Builds the baptism request form on RegisterForm. baptismSetup describes one register side, with
 * internal_eksternal as its status column, holding three person slots: child, father and mother.
 * Each slot is tied to a member-number column and lists the form columns it covers, with the ones
 * copied from the chosen member's row. The constructor registers every input in Tab order, then
 * places the inputs by column name in group boxes. It arranges those groups in two equal columns
 * above the request buttons and hands them to guardChanges.
 */
#include "gui/sacraments/FDaftarBaptis.h"

#include "gui/Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Father and mother: any living member, with occupation and address.
const QStringList kParents = {
    QStringLiteral("select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,pekerjaan,alamat "
                   "from detail_kk")};

RegisterSetup baptismSetup()
{
    PersonSlot child;
    child.number = QStringLiteral("nij");
    // no_tlp is one of the child's columns but has no fill pair, so no member column is copied
    // into it; the form shows it in the parents' group.
    child.fields = {"nama_baptis", "tmpt_lahir_baptis", "tgl_lahir_baptis", "sekpel", "no_tlp"};
    child.keptOpen = {"no_akte_kelahiran"};
    // living members not baptised yet
    child.statement = {QStringLiteral("select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,"
                                      "baptis from detail_kk")};
    child.filter.baptism = MemberFilter::Mark::No;
    // Each pair maps a form column to a column of the member select; for example, the member's
    // nama_gabung goes into nama_baptis.
    child.fill = {{"nama_baptis", "nama_gabung"}, {"tmpt_lahir_baptis", "tmpt_lahir"}, {"tgl_lahir_baptis", "tgl_lahir"},
                  {"sekpel", "sekpel"}};

    PersonSlot father;
    father.number = QStringLiteral("nij_ayah");
    // The family address alamat sits with the father; the mother's slot has no address column.
    father.fields = {"nama_ayah", "tmpt_lahir_ayah", "tgl_lahir_ayah", "pekerjaan_ayah", "alamat"};
    // Father and mother share one statement and set no filter here, unlike the child.
    father.statement = kParents;
    father.fill = {{"nama_ayah", "nama_gabung"}, {"tmpt_lahir_ayah", "tmpt_lahir"}, {"tgl_lahir_ayah", "tgl_lahir"},
                   {"pekerjaan_ayah", "pekerjaan"}, {"alamat", "alamat"}};

    PersonSlot mother;
    mother.number = QStringLiteral("nij_ibu");
    mother.fields = {"nama_ibu", "tmpt_lahir_ibu", "tgl_lahir_ibu", "pekerjaan_ibu"};
    mother.keptOpen = {"no_akte_nikah"};
    mother.statement = kParents;
    mother.fill = {{"nama_ibu", "nama_gabung"}, {"tmpt_lahir_ibu", "tmpt_lahir"}, {"tgl_lahir_ibu", "tgl_lahir"},
                   {"pekerjaan_ibu", "pekerjaan"}};

    RegisterSide side;
    side.status = QStringLiteral("internal_eksternal");
    // The Child, ChildFather and ChildMother indices below point into side.people in this order,
    // so reordering one means reordering the other.
    side.people = {child, father, mother};
    // These registration columns are listed with the side rather than with a person, tied to its
    // external status.
    side.externalOnly = {"no_surat_gereja_luar", "nama_gereja", "nama_kmj"};

    RegisterSetup s;
    s.reg = &Sacraments::baptism();
    s.name = QStringLiteral("FDaftarBaptis");
    s.caption = QStringLiteral("Pendaftaran >> Baptisan >> Pendaftaran Baptis");
    s.searchWindow = QStringLiteral("FCariDaftarBaptis");
    // There is a single side, so every statusChoice and numberRow call below uses side 0.
    s.sides = {side};
    return s;
}

enum { Child, ChildFather, ChildMother };

}

FDaftarBaptis::FDaftarBaptis(QWidget *parent) : RegisterForm(baptismSetup(), parent)
{
    // the inputs in the order Tab visits them
    textField("no_surat_gereja_luar");
    textField("nama_gereja");
    textField("nama_kmj", true);
    textField("nama_baptis", true);
    textField("tmpt_lahir_baptis");
    dateField("tgl_lahir_baptis");
    textField("no_akte_kelahiran");
    textField("sekpel");
    textField("nama_ayah", true);
    textField("tmpt_lahir_ayah");
    dateField("tgl_lahir_ayah");
    textField("pekerjaan_ayah");
    textField("alamat");
    textField("no_tlp");
    textField("nama_ibu", true);
    textField("tmpt_lahir_ibu");
    dateField("tgl_lahir_ibu");
    textField("pekerjaan_ibu");
    textField("no_akte_nikah");
    scheduleFields();
    // The checklist pairs each column with the text shown beside it.
    documentFields({{"cp_kartu_warga_jemaat", "Copy Kartu Warga Jemaat (Print dari Gereja)"},
                    {"cp_akte_lahir", "Copy Akte Kelahiran"},
                    {"cp_srt_nkh_grj", "Copy Surat Nikah Gereja"},
                    {"cp_akt_nkh_capil", "Copy Akte Nikah Catatan Sipil"},
                    {"biaya_admin", "Biaya Administrasi"}});

    FieldMap &f = fields();
    // Looks the input up by column name, so every column used with it must have been registered
    // above.
    const auto row = [&f](QFormLayout *form, const QString &label, const QString &column) {
        addFieldRow(form, label, f.input(column));
    };

    auto *registration = new QGroupBox(QStringLiteral(" Registrasi "), this);
    auto *regForm = new QFormLayout(registration);
    addFieldRow(regForm, QStringLiteral("No.Registrasi"), numberField());
    // The status choice of side 0, which drives all three person slots.
    addFieldRow(regForm, QStringLiteral("Status Gereja"), statusChoice(0));
    row(regForm, QStringLiteral("No.Surat Gereja Eksternal"), "no_surat_gereja_luar");
    row(regForm, QStringLiteral("Nama Gereja Eksternal"), "nama_gereja");
    row(regForm, QStringLiteral("Nama Pendeta/Gembala"), "nama_kmj");

    auto *child = new QGroupBox(QStringLiteral(" Anak yang akan dibaptis "), this);
    auto *childForm = new QFormLayout(child);
    // The row widget comes from numberRow for side 0, slot Child; the nij input is passed
    // separately as the row's input.
    addFieldRow(childForm, QStringLiteral("Nomor Induk Jemaat (NIJ)"), numberRow(0, Child), f.input("nij"));
    row(childForm, QStringLiteral("Nama Jemaat"), "nama_baptis");
    // placeAndDate joins the birth place and date on one row; the place input is passed as the
    // row's input.
    addFieldRow(childForm, QStringLiteral("Tempat/Tgl.Lahir"), placeAndDate("tmpt_lahir_baptis", "tgl_lahir_baptis"),
                f.input("tmpt_lahir_baptis"));
    row(childForm, QStringLiteral("No.Akte Kelahiran"), "no_akte_kelahiran");
    row(childForm, QStringLiteral("Sektor Pelayanan"), "sekpel");

    auto *parents = new QGroupBox(QStringLiteral(" Keterangan Orang Tua/Wali "), this);
    auto *parentsForm = new QFormLayout(parents);
    addFieldRow(parentsForm, QStringLiteral("Nomor Induk Jemaat (NIJ) Ayah"), numberRow(0, ChildFather), f.input("nij_ayah"));
    row(parentsForm, QStringLiteral("Nama Ayah"), "nama_ayah");
    row(parentsForm, QStringLiteral("Tempat Lahir"), "tmpt_lahir_ayah");
    // The parents' birth place and date get separate rows, unlike the child's combined row.
    row(parentsForm, QStringLiteral("Tgl.Lahir"), "tgl_lahir_ayah");
    row(parentsForm, QStringLiteral("Pekerjaan"), "pekerjaan_ayah");
    row(parentsForm, QStringLiteral("Alamat"), "alamat");
    // no_tlp belongs to the child's slot in baptismSetup but is shown here with the parents.
    row(parentsForm, QStringLiteral("No. Telpon/HP"), "no_tlp");
    addFieldRow(parentsForm, QStringLiteral("Nomor Induk Jemaat (NIJ) Ibu"), numberRow(0, ChildMother), f.input("nij_ibu"));
    row(parentsForm, QStringLiteral("Nama Ibu"), "nama_ibu");
    row(parentsForm, QStringLiteral("Tempat Lahir"), "tmpt_lahir_ibu");
    row(parentsForm, QStringLiteral("Tgl.Lahir"), "tgl_lahir_ibu");
    row(parentsForm, QStringLiteral("Pekerjaan"), "pekerjaan_ibu");
    // no_akte_nikah is kept with the mother's slot in baptismSetup.
    row(parentsForm, QStringLiteral("Nomor Akte Nikah"), "no_akte_nikah");

    // These groups hold the inputs that scheduleFields and documentFields registered.
    QGroupBox *schedule = scheduleGroup();
    QGroupBox *checklist = checklistGroup();

    auto *left = new QVBoxLayout;
    left->addWidget(registration);
    left->addWidget(child);
    left->addWidget(schedule);
    // Trailing stretches keep each column's groups at the top, and the two columns share the width
    // equally.
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(parents);
    right->addWidget(checklist);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(requestButtons());
    // The number row and the request buttons sit outside these groups; a new group box would have
    // to be added to this list to be handled the same way.
    guardChanges({registration, child, parents, schedule, checklist});
}
