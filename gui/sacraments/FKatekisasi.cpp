/*
 * Sets up and lays out the catechism and confirmation request window on top of RegisterForm.
 * catechismSetup describes one side, keyed by the internal_eksternal status, with three people:
 * the candidate and the two parents. Each person is looked up from detail_kk by number and copied
 * into the form's columns. The constructor creates the inputs, then builds the registration,
 * candidate, parents, schedule and checklist boxes in three columns above the request buttons. The
 * overrides keep the barcode in step: it shows the sample digits after a reset or a new church
 * status, and the request's own digits only once a new request is saved.
 */
#include "gui/sacraments/FKatekisasi.h"

#include "gui/BarcodeLabel.h"
#include "gui/Fields.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Written into each person's asal_gereja_agama column as a fixed value rather than read from the
// query; none of the detail_kk selects below list such a column.
const QString kProtestant = QStringLiteral("Kristen Protestan");

// Father or mother: any living member, with address, phone and sector.
PersonSlot parent(const QString &suffix)
{
    PersonSlot p;
    // Every column name is built from the suffix. parent("ibu") is looked up by nij_ibu and fills
    // nama_ibu from nama_gabung, no_tlp_ibu from no_hp, and so on. Of the eight fields, seven come
    // from fill and the last from constants.
    p.number = "nij_" + suffix;
    p.fields = {"nama_" + suffix,      "tmpt_lahir_" + suffix, "tgl_lahir_" + suffix,
                "pekerjaan_" + suffix, "alamat_" + suffix,     "no_tlp_" + suffix,
                "sekpel_" + suffix,    "asal_gereja_agama_" + suffix};
    // This slot's filter is left at its default; only the candidate's slot sets baptism and
    // confirmation marks.
    p.statement = {QStringLiteral("select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,pekerjaan,alamat,no_hp from detail_kk")};
    p.fill = {{"nama_" + suffix, "nama_gabung"},     {"tmpt_lahir_" + suffix, "tmpt_lahir"},
              {"tgl_lahir_" + suffix, "tgl_lahir"},  {"pekerjaan_" + suffix, "pekerjaan"},
              {"alamat_" + suffix, "alamat"},        {"no_tlp_" + suffix, "no_hp"},
              {"sekpel_" + suffix, "sekpel"}};
    p.constants = {{"asal_gereja_agama_" + suffix, kProtestant}};
    return p;
}

RegisterSetup catechismSetup()
{
    PersonSlot candidate;
    candidate.number = QStringLiteral("nij");
    // Eleven columns: the first nine are filled from the selected member, and the last two are
    // fixed by constants to Sacraments::kInternal and kProtestant.
    candidate.fields = {"nama_sidi",   "tmpt_lahir_sidi", "tgl_lahir_sidi", "tmpt_baptis",          "tgl_baptis",
                        "sekpel_sidi", "no_tlp_sidi",     "alamat_sidi",    "pekerjaan_sidi",       "no_surat_gereja_luar",
                        "asal_gereja_agama_sidi"};
    // living members baptised but not confirmed yet
    candidate.statement = {QStringLiteral("select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,alamat,tmpt_baptis,tgl_baptis,"
                                          "no_hp,pekerjaan from detail_kk")};
    // These two marks apply only to the candidate's slot; the slots made by parent() keep the
    // default filter.
    candidate.filter.baptism = MemberFilter::Mark::Yes;
    candidate.filter.confirmation = MemberFilter::Mark::No;
    candidate.fill = {{"nama_sidi", "nama_gabung"}, {"tmpt_lahir_sidi", "tmpt_lahir"}, {"tgl_lahir_sidi", "tgl_lahir"},
                      {"tmpt_baptis", "tmpt_baptis"}, {"tgl_baptis", "tgl_baptis"},    {"sekpel_sidi", "sekpel"},
                      {"no_tlp_sidi", "no_hp"},       {"alamat_sidi", "alamat"},       {"pekerjaan_sidi", "pekerjaan"}};
    candidate.constants = {{"no_surat_gereja_luar", Sacraments::kInternal}, {"asal_gereja_agama_sidi", kProtestant}};

    RegisterSide side;
    side.status = QStringLiteral("internal_eksternal");
    // The order here fixes each person's index: 0 the candidate, 1 the father, 2 the mother,
    // matching the enum below that the constructor passes to numberRow.
    side.people = {candidate, parent(QStringLiteral("ayah")), parent(QStringLiteral("ibu"))};

    RegisterSetup s;
    s.reg = &Sacraments::catechism();
    s.name = QStringLiteral("FKatekisasi");
    s.caption = QStringLiteral("Pendaftaran >> Katekisasi/Sidi");
    s.searchWindow = QStringLiteral("FCariKatekisasi");
    // A single side, so every statusChoice and numberRow call in the constructor uses side 0.
    s.sides = {side};
    return s;
}

// Positions in side.people of catechismSetup; the two must stay in the same order, or a number row
// would be paired with the wrong person's slot.
enum { Candidate, CandidateFather, CandidateMother };

}

// The setup is built and handed to RegisterForm before this body runs, so fields() and numberRow
// below work on that setup's columns.
FKatekisasi::FKatekisasi(QWidget *parent) : RegisterForm(catechismSetup(), parent), m_barcode(new BarcodeLabel(this))
{
    m_barcode->setObjectName(QStringLiteral("barcode"));

    // the inputs in the order Tab visits them
    textField("nama_sidi", true);
    textField("tmpt_lahir_sidi");
    dateField("tgl_lahir_sidi");
    textField("tmpt_baptis");
    dateField("tgl_baptis");
    textField("sekpel_sidi");
    textField("no_tlp_sidi");
    textField("alamat_sidi");
    textField("pekerjaan_sidi");
    textField("no_surat_gereja_luar");
    textField("asal_gereja_agama_sidi");
    for (const QString suffix : {"ayah", "ibu"}) {
        textField("nama_" + suffix, true);
        textField("tmpt_lahir_" + suffix);
        dateField("tgl_lahir_" + suffix);
        textField("pekerjaan_" + suffix);
        textField("alamat_" + suffix);
        textField("no_tlp_" + suffix);
        textField("sekpel_" + suffix);
        textField("asal_gereja_agama_" + suffix);
    }
    // The schedule and checklist inputs come after the mother's, so Tab reaches them last;
    // documentFields takes pairs of column and caption, seven here.
    scheduleFields();
    documentFields({{"cp_kartu_warga_jemaat", "Copy Kartu Warga Jemaat (Print dari Gereja)"},
                    {"cp_akte_lahir", "Copy Akte Kelahiran"},
                    {"cp_td_pengenal", "Copy Tanda Pengenal"},
                    {"2_lbr_pas_foto", "2 Lembar Pas Photo"},
                    {"cp_srt_bpts", "Copy Surat Baptis"},
                    {"srt_pernyataan", "Surat Pernyataan (Bagi yang Non-Kristen)"},
                    {"biaya_admin", "Biaya Administrasi"}});

    FieldMap &f = fields();
    // Shorthand for the plain row where the label sits beside the column's own input; f refers to
    // the form's FieldMap and the lambda is used only while the constructor runs.
    const auto row = [&f](QFormLayout *form, const QString &label, const QString &column) {
        addFieldRow(form, label, f.input(column));
    };

    auto *registration = new QGroupBox(QStringLiteral(" Registrasi Katekisan "), this);
    auto *regForm = new QFormLayout(registration);
    addFieldRow(regForm, QStringLiteral("No.Registrasi"), numberField());
    addFieldRow(regForm, QStringLiteral("Status Gereja"), statusChoice(0));
    regForm->addRow(m_barcode);

    auto *candidate = new QGroupBox(QStringLiteral(" Anak yang akan Katekisasi/Sidi "), this);
    auto *candidateForm = new QFormLayout(candidate);
    // The NIJ row for side 0, person 0; the nij input goes in as the extra argument, as the place
    // inputs do for the two place-and-date rows below.
    addFieldRow(candidateForm, QStringLiteral("Nomor Induk Jemaat (NIJ)"), numberRow(0, Candidate), f.input("nij"));
    row(candidateForm, QStringLiteral("Nama Katekisan"), "nama_sidi");
    addFieldRow(candidateForm, QStringLiteral("Tempat/Tgl.Lahir"), placeAndDate("tmpt_lahir_sidi", "tgl_lahir_sidi"),
                f.input("tmpt_lahir_sidi"));
    addFieldRow(candidateForm, QStringLiteral("Tempat/Tgl.Baptis"), placeAndDate("tmpt_baptis", "tgl_baptis"),
                f.input("tmpt_baptis"));
    row(candidateForm, QStringLiteral("Sektor Pelayanan"), "sekpel_sidi");
    row(candidateForm, QStringLiteral("No.Telp/HP"), "no_tlp_sidi");
    row(candidateForm, QStringLiteral("Alamat"), "alamat_sidi");
    row(candidateForm, QStringLiteral("Pekerjaan"), "pekerjaan_sidi");
    row(candidateForm, QStringLiteral("No.Surat Gereja Eksternal"), "no_surat_gereja_luar");
    row(candidateForm, QStringLiteral("Asal Gereja/Agama"), "asal_gereja_agama_sidi");

    auto *parents = new QGroupBox(QStringLiteral(" Keterangan Orang Tua/Wali "), this);
    auto *parentsForm = new QFormLayout(parents);
    // The father's and mother's rows differ only in the person index, the suffix and the three
    // captions passed in; parentsForm and f are captured by reference and used only within the
    // constructor.
    const auto parentRows = [&](int person, const QString &suffix, const QString &numberCaption,
                                const QString &nameCaption, const QString &phoneCaption) {
        addFieldRow(parentsForm, numberCaption, numberRow(0, person), f.input("nij_" + suffix));
        row(parentsForm, nameCaption, "nama_" + suffix);
        row(parentsForm, QStringLiteral("Tempat Lahir"), "tmpt_lahir_" + suffix);
        row(parentsForm, QStringLiteral("Tgl.Lahir"), "tgl_lahir_" + suffix);
        row(parentsForm, QStringLiteral("Pekerjaan"), "pekerjaan_" + suffix);
        row(parentsForm, QStringLiteral("Alamat"), "alamat_" + suffix);
        row(parentsForm, phoneCaption, "no_tlp_" + suffix);
        row(parentsForm, QStringLiteral("SekPel"), "sekpel_" + suffix);
        row(parentsForm, QStringLiteral("Asal Gereja/Agama"), "asal_gereja_agama_" + suffix);
    };
    parentRows(CandidateFather, QStringLiteral("ayah"), QStringLiteral("NIJ Ayah"), QStringLiteral("Nama Ayah"),
               QStringLiteral("No. Telpon/HP"));
    parentRows(CandidateMother, QStringLiteral("ibu"), QStringLiteral("NIJ Ibu"), QStringLiteral("Nama Ibu"),
               QStringLiteral("No.Telpon/HP"));

    QGroupBox *schedule = scheduleGroup();
    QGroupBox *checklist = checklistGroup();

    auto *left = new QVBoxLayout;
    left->addWidget(registration);
    left->addWidget(candidate);
    left->addStretch();
    auto *middle = new QVBoxLayout;
    middle->addWidget(parents);
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(schedule);
    right->addWidget(checklist);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    // Stretch factors 4:4:3 split the width into eleven parts; at the 1240-pixel width set below,
    // that is about 450, 450 and 340 pixels before margins and spacing.
    columns->addLayout(left, 4);
    columns->addLayout(middle, 4);
    columns->addLayout(right, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(requestButtons());
    // Lists the five boxes that hold inputs; a box added to the layout has to be added here too
    // for guardChanges to cover it.
    guardChanges({registration, candidate, parents, schedule, checklist});
    // Only the width is fixed; the height comes from the layout's size hint.
    resize(1240, sizeHint().height());   // room for names and places in all three columns
}

void FKatekisasi::resetFields()
{
    // Clears no columns itself; it only puts the barcode back to the sample digits.
    m_barcode->setData(kSampleDigits);
}

// A new choice of church starts the whole request afresh but its number.
void FKatekisasi::statusChosen(int)
{
    // Within this override, only the schedule and checklist columns are reset, and the barcode
    // goes back to the sample digits.
    fields().reset(scheduleColumns() + documentColumns());
    m_barcode->setData(kSampleDigits);
}

void FKatekisasi::requestSaved(const Sacraments::Saved &saved)
{
    // Only a newly created request changes the barcode; saving an existing one leaves whatever it
    // shows. digitsOf turns the saved number into the digits the barcode is given.
    if (saved.created)
        m_barcode->setData(Sacraments::digitsOf(saved.number));
}
