/*
 * Builds the marriage request form on RegisterForm. marriageSetup lays out four register sides in
 * a fixed order, each with its own status column: groom, bride, groom's parents and bride's
 * parents. Each partner side holds one member slot with personal, baptism and confirmation data,
 * and each parents' side holds a father slot and a mother slot. The constructor registers inputs
 * while building five tabs and a side panel with the number, the couple's photo and the validation
 * choice. Each parents' side switches between parents and a guardian through applyParents, and the
 * remaining methods keep the photo and that choice in step with the request.
 */
#include "gui/sacraments/FDaftarKawin.h"

#include "core/Query.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"
#include "gui/PhotoPanel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Indices into s.sides, valid only while marriageSetup appends the sides in this order: Groom 0,
// Bride 1, GroomParents 2, BrideParents 3.
enum Side { Groom, Bride, GroomParents, BrideParents };
// Slot indices within a parents' side, matching the order of parent("ayah") and parent("ibu") in
// marriageSetup.
enum { FatherIndex, MotherIndex };

// Each side's columns end in its suffix: nama_pria, nama_wanita.
QString col(const char *stem, const QString &suffix)
{
    // For example, col("tmpt_lahir", "wanita") gives "tmpt_lahir_wanita".
    return QLatin1String(stem) + QLatin1Char('_') + suffix;
}

// One member select serves both partners and parents; a parent's slot copies only the name, birth
// place and birth date from it.
const QString kCoupleSelect = QStringLiteral(
    "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,alamat,tmpt_baptis,tgl_baptis,no_hp,pekerjaan,tmpt_sidi,"
    "tgl_sidi,suku_bangsa from detail_kk");

// The groom or the bride: a living member baptised and confirmed.
PersonSlot partner(const QString &suffix)
{
    PersonSlot p;
    p.number = col("nij", suffix);
    // Pairs of a column stem and a member column; an empty source means that column is not copied
    // from the member row.
    const QList<QPair<const char *, QString>> filled = {
        {"nama", "nama_gabung"},           {"tmpt_lahir", "tmpt_lahir"}, {"tgl_lahir", "tgl_lahir"},
        {"pekerjaan", "pekerjaan"},         {"alamat", "alamat"},         {"sekpel", "sekpel"},
        {"no_tlp", "no_hp"},               {"jemaat", {}},               {"tmpt_baptis", "tmpt_baptis"},
        {"tgl_baptis", "tgl_baptis"},       {"tmpt_sidi", "tmpt_sidi"},   {"tgl_sidi", "tgl_sidi"},
        {"suku_bangsa", "suku_bangsa"}};
    // Every stem becomes one of this person's form columns, but only stems with a source get a
    // fill entry: with suffix "pria", jemaat_pria is listed but not filled, and gets the constant
    // inserted below instead.
    for (const auto &[stem, source] : filled) {
        p.fields << col(stem, suffix);
        if (!source.isEmpty())
            p.fill.insert(col(stem, suffix), source);
    }
    // picked from the register: a member of this congregation
    p.constants.insert(col("jemaat", suffix), Sacraments::kInternal);
    p.statement = {kCoupleSelect};
    p.filter.baptism = MemberFilter::Mark::Yes;
    p.filter.confirmation = MemberFilter::Mark::Yes;
    return p;
}

// A father or mother ("ayah", "ibu"): any living member.
PersonSlot parent(const char *who, const QString &suffix)
{
    // With who "ayah" and suffix "pria", the role is "ayah_pria", which gives nij_ayah_pria,
    // nama_ayah_pria and so on.
    const QString role = QLatin1String(who) + QLatin1Char('_') + suffix;
    PersonSlot p;
    p.number = QStringLiteral("nij_") + role;
    p.fields = {QStringLiteral("nama_") + role, QStringLiteral("tmpt_lahir_") + role, QStringLiteral("tgl_lahir_") + role};
    // fill indexes p.fields by position, so it must follow the order set on the line above.
    p.fill = {{p.fields[0], "nama_gabung"}, {p.fields[1], "tmpt_lahir"}, {p.fields[2], "tgl_lahir"}};
    p.statement = {kCoupleSelect};
    return p;
}

RegisterSetup marriageSetup()
{
    RegisterSetup s;
    s.reg = &Sacraments::marriage();
    s.name = QStringLiteral("FDaftarKawin");
    s.caption = QStringLiteral("Pendaftaran >> Perkawinan >> Pendaftaran Perkawinan");
    s.searchWindow = QStringLiteral("FCariDaftarNikah");
    // Partner sides come first, then the parents' sides, which gives the order the Side enum
    // relies on; the empty braces leave each side's last member empty.
    for (const QString &suffix : {QStringLiteral("pria"), QStringLiteral("wanita")})
        s.sides << RegisterSide{col("ineks", suffix), {partner(suffix)}, {}};
    for (const QString &suffix : {QStringLiteral("pria"), QStringLiteral("wanita")})
        s.sides << RegisterSide{col("ineks_ortu", suffix), {parent("ayah", suffix), parent("ibu", suffix)}, {}};
    return s;
}

// Creates a titled group box and hands back, through form, the form layout installed on it.
QGroupBox *group(const QString &title, QWidget *parent, QFormLayout *&form)
{
    auto *box = new QGroupBox(title, parent);
    form = new QFormLayout(box);
    return box;
}

}

FDaftarKawin::FDaftarKawin(QWidget *parent)
    : RegisterForm(marriageSetup(), parent),
      m_photo(new PhotoPanel(QStringLiteral("Pendaftaran Nikah"), this, Setup::DefaultPhoto::Couple)),
      m_tabs(new QTabWidget(this))
{
    m_tabs->setObjectName(QStringLiteral("tabs"));
    // room for both parents' blocks side by side with their places and dates
    m_tabs->setMinimumWidth(820);
    // coupleTab registers each partner's inputs as it builds the page, so the groom's inputs are
    // registered before the bride's.
    m_tabs->addTab(coupleTab(Groom, QStringLiteral("pria")), QStringLiteral("Pengantin Pria"));
    m_tabs->addTab(coupleTab(Bride, QStringLiteral("wanita")), QStringLiteral("Pengantin Wanita"));

    auto *parents = new QWidget(this);
    auto *parentsLayout = new QHBoxLayout(parents);
    // Family 0 is the groom's parents and family 1 the bride's; parentsGroup must be called in
    // this order because m_families is indexed by family number. Only the groom's father row is
    // labelled as father or guardian.
    parentsLayout->addWidget(parentsGroup(0, QStringLiteral(" Orang Tua/Wali Pria "), QStringLiteral("Nama Ayah/Wali")));
    parentsLayout->addWidget(parentsGroup(1, QStringLiteral(" Orang Tua/Wali Wanita "), QStringLiteral("Nama Ayah")));
    m_tabs->addTab(parents, QStringLiteral("Orang Tua/Wali"));

    FieldMap &f = fields();
    const auto row = [&f](QFormLayout *form, const QString &label, const QString &column) {
        addFieldRow(form, label, f.input(column));
    };

    auto *witnesses = new QWidget(this);
    auto *witnessLayout = new QHBoxLayout(witnesses);
    // Each witness's four inputs are registered before the group that shows them is built.
    for (const auto &[suffix, title] : {std::pair{QStringLiteral("pria"), QStringLiteral(" Saksi Pria ")},
                                        std::pair{QStringLiteral("wanita"), QStringLiteral(" Saksi Wanita ")}}) {
        textField(col("nama_saksi", suffix));
        digitField(col("umur_saksi", suffix));
        textField(col("pekerjaan_saksi", suffix));
        textField(col("alamat_saksi", suffix));
        QFormLayout *form;
        QGroupBox *box = group(title, witnesses, form);
        row(form, QStringLiteral("Nama Saksi"), col("nama_saksi", suffix));
        row(form, QStringLiteral("Umur"), col("umur_saksi", suffix));
        row(form, QStringLiteral("Pekerjaan"), col("pekerjaan_saksi", suffix));
        row(form, QStringLiteral("Alamat"), col("alamat_saksi", suffix));
        witnessLayout->addWidget(box, 1, Qt::AlignTop);
    }
    m_tabs->addTab(witnesses, QStringLiteral("Saksi"));

    // the civil registration and the blessing: place, day, time, officiant
    auto *ceremonies = new QWidget(this);
    auto *ceremonyColumn = new QVBoxLayout;
    // Each ceremony stem forms its columns through col; for example, "capil" gives tmpt_capil,
    // tgl_capil, jam_capil and dilayani_oleh_capil.
    for (const auto &[stem, title] : {std::pair{"capil", QStringLiteral(" Catatan Sipil ")},
                                      std::pair{"pemberkatan", QStringLiteral(" Pemberkatan ")}}) {
        const QString suffix = QLatin1String(stem);
        textField(col("tmpt", suffix));
        dateField(col("tgl", suffix));
        timeField(col("jam", suffix));
        textField(col("dilayani_oleh", suffix));
        QFormLayout *form;
        QGroupBox *box = group(title, ceremonies, form);
        addFieldRow(form, QStringLiteral("Tempat/Tgl."), placeAndDate(col("tmpt", suffix), col("tgl", suffix)),
                    f.input(col("tmpt", suffix)));
        // The time input sits in its own row layout with a trailing stretch, so it keeps its own
        // width instead of filling the row.
        auto *time = new QHBoxLayout;
        time->addWidget(f.input(col("jam", suffix)));
        time->addStretch();
        addFieldRow(form, QStringLiteral("Jam"), time, f.input(col("jam", suffix)));
        row(form, QStringLiteral("Dilayani Oleh"), col("dilayani_oleh", suffix));
        ceremonyColumn->addWidget(box);
    }
    // This group has only a place and a date, with no time or officiant.
    textField("tmpt_pengembalaan");
    dateField("tgl_pengembalaan");
    QFormLayout *preparationForm;
    QGroupBox *preparation = group(QStringLiteral(" Pengembalaan "), ceremonies, preparationForm);
    addFieldRow(preparationForm, QStringLiteral("Tempat/Tgl."), placeAndDate("tmpt_pengembalaan", "tgl_pengembalaan"),
                f.input("tmpt_pengembalaan"));
    ceremonyColumn->addWidget(preparation);
    ceremonyColumn->addStretch();

    // the officiants are chosen by hand until the council's duty rota exists
    auto *generate = new QPushButton(QStringLiteral("Generate Majelis yang Bertugas"), ceremonies);
    generate->setObjectName(generate->text());
    generate->setAutoDefault(false);
    connect(generate, &QPushButton::clicked, this,
            Action::guarded([] { MessageBox::information(QStringLiteral("Project Berikutnya ya...!")); }));
    auto *rota = new QVBoxLayout;
    rota->addWidget(generate);
    for (const char *note :
         {"*Dibutuhkan Algoritma Penentuan", "1. Sesuai Sektor Pelayanan", "2. Jika dari Gereja Eksternal"})
        rota->addWidget(new QLabel(QLatin1String(note), ceremonies));
    rota->addStretch();
    auto *ceremonyLayout = new QHBoxLayout(ceremonies);
    ceremonyLayout->addLayout(ceremonyColumn, 2);
    ceremonyLayout->addLayout(rota, 1);
    // A single & in a Qt label marks a shortcut key, so && shows a literal ampersand in the tab
    // title.
    m_tabs->addTab(ceremonies, QStringLiteral("Pemberkatan && Catatan Sipil"));

    // the request's number, the couple's photo and "Validasi Pelaksanaan" beside the tabs
    QFormLayout *registrationForm;
    QGroupBox *registration = group(QStringLiteral(" Registrasi Pengantin "), this, registrationForm);
    // WrapAllRows puts each label above its field, which suits the narrow side column.
    registrationForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
    addFieldRow(registrationForm, QStringLiteral("No.Registrasi"), numberField());
    auto *photo = new QGroupBox(QStringLiteral("Photo Sepasang"), this);
    auto *photoLayout = new QVBoxLayout(photo);
    photoLayout->addWidget(m_photo);
    auto *validation = new QGroupBox(QStringLiteral("Validasi Pelaksanaan"), this);
    auto *validationLayout = new QVBoxLayout(validation);
    validationLayout->addWidget(validationChoice());
    auto *side = new QVBoxLayout;
    side->addWidget(registration);
    side->addWidget(photo);
    side->addWidget(validation);
    side->addStretch();

    auto *columns = new QHBoxLayout;
    columns->addLayout(side);
    // The side column keeps its natural width, and the tabs take all the spare width.
    columns->addWidget(m_tabs, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(requestButtons());
    // Passing m_tabs covers every input on the five tabs at once; the validation and photo groups
    // of the side panel are added separately.
    guardChanges({m_tabs, validation, m_photo->box()});
}

// Registers one partner's inputs and returns their page. side is Groom or Bride and selects the
// status choice and the number row, with slot 0 because a partner side holds one person.
QWidget *FDaftarKawin::coupleTab(int side, const QString &suffix)
{
    textField(col("nama", suffix), true);
    textField(col("tmpt_lahir", suffix));
    dateField(col("tgl_lahir", suffix));
    textField(col("pekerjaan", suffix));
    textField(col("alamat", suffix));
    textField(col("sekpel", suffix));
    textField(col("no_tlp", suffix));
    textField(col("jemaat", suffix));
    textField(col("tmpt_baptis", suffix));
    dateField(col("tgl_baptis", suffix));
    textField(col("tmpt_sidi", suffix));
    dateField(col("tgl_sidi", suffix));
    // the groom's is a nationality code ("WNI"); the bride's is free text
    QLineEdit *nationality = textField(col("suku_bangsa", suffix), side == Groom);
    // Caps the groom's code at three characters, as in WNI or WNA.
    if (side == Groom)
        nationality->setMaxLength(3);

    FieldMap &f = fields();
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    // row and dated build column names from their stems with this tab's suffix.
    const auto row = [&](const QString &label, const char *stem) { addFieldRow(form, label, f.input(col(stem, suffix))); };
    const auto dated = [&](const QString &label, const char *place, const char *date) {
        addFieldRow(form, label, placeAndDate(col(place, suffix), col(date, suffix)), f.input(col(place, suffix)));
    };
    addFieldRow(form, QStringLiteral("Status Gereja :"), statusChoice(side));
    addFieldRow(form, QStringLiteral("Nomor Induk Jemaat (NIJ)"), numberRow(side, 0), f.input(col("nij", suffix)));
    row(QStringLiteral("Nama"), "nama");
    dated(QStringLiteral("Tempat/Tgl.Lahir"), "tmpt_lahir", "tgl_lahir");
    row(QStringLiteral("Pekerjaan"), "pekerjaan");
    row(QStringLiteral("Alamat"), "alamat");
    row(QStringLiteral("Sektor Pelayanan"), "sekpel");
    row(QStringLiteral("No.Telpon"), "no_tlp");
    row(QStringLiteral("Jemaat"), "jemaat");
    dated(QStringLiteral("Tempat/Tgl.Baptis"), "tmpt_baptis", "tgl_baptis");
    dated(QStringLiteral("Tempat/Tgl.Sidi"), "tmpt_sidi", "tgl_sidi");
    auto *code = new QHBoxLayout;
    // For the groom, the short code field does not stretch and the trailing stretch takes the
    // spare width; for the bride, the field stretches instead.
    code->addWidget(nationality, side == Groom ? 0 : 1);
    code->addWidget(new QLabel(QStringLiteral("(Ex. WNI/WNA)"), page));
    code->addStretch(side == Groom ? 1 : 0);
    addFieldRow(form, QStringLiteral("Suku Bangsa"), code, nationality);
    return page;
}

// Registers the father, mother and guardian inputs of one family, records the family in m_families
// and returns its group. Family 0 gives side GroomParents (2) with suffix pria, and family 1 gives
// BrideParents (3) with wanita.
QWidget *FDaftarKawin::parentsGroup(int family, const QString &title, const QString &fatherName)
{
    const int side = GroomParents + family;
    const QString suffix = family == 0 ? QStringLiteral("pria") : QStringLiteral("wanita");
    // The guardian's columns belong to no PersonSlot from parent(), so they are kept in the Family
    // entry and opened or cleared by applyParents.
    for (const char *who : {"ayah", "ibu", "wali"}) {
        const QString role = QLatin1String(who) + QLatin1Char('_') + suffix;
        textField(QStringLiteral("nama_") + role);
        textField(QStringLiteral("tmpt_lahir_") + role);
        dateField(QStringLiteral("tgl_lahir_") + role);
    }
    auto *mode = new RadioChoice({kParents, kGuardian}, this);
    mode->setObjectName(col("ortu_wali", suffix));
    // Choosing a mode re-applies that family through Action::run; the family number is captured by
    // value.
    connect(mode, &RadioChoice::chosen, this, [this, family] { Action::run([&] { applyParents(family); }); });
    m_families << Family{side, suffix, mode,
                         {col("nama_wali", suffix), col("tmpt_lahir_wali", suffix), col("tgl_lahir_wali", suffix)}};

    FieldMap &f = fields();
    QFormLayout *form;
    QGroupBox *box = group(title, this, form);
    const auto person = [&](const QString &numberLabel, int index, const QString &nameLabel, const char *who) {
        const QString role = QLatin1String(who) + QLatin1Char('_') + suffix;
        addFieldRow(form, numberLabel, numberRow(side, index), f.input(QStringLiteral("nij_") + role));
        addFieldRow(form, nameLabel, f.input(QStringLiteral("nama_") + role));
        addFieldRow(form, QStringLiteral("Tempat/Tgl.Lahir"),
                    placeAndDate(QStringLiteral("tmpt_lahir_") + role, QStringLiteral("tgl_lahir_") + role),
                    f.input(QStringLiteral("tmpt_lahir_") + role));
    };
    // The parents' side has its own status choice, separate from the partner's, with the
    // parents-or-guardian choice on the next row.
    addFieldRow(form, QStringLiteral("Status Gereja :"), statusChoice(side));
    form->addRow(mode);
    person(QStringLiteral("NIJ Ayah"), FatherIndex, fatherName, "ayah");
    person(QStringLiteral("NIJ Ibu"), MotherIndex, QStringLiteral("Nama Ibu"), "ibu");
    addFieldRow(form, QStringLiteral("Nama Wali"), f.input(col("nama_wali", suffix)));
    addFieldRow(form, QStringLiteral("Tempat/Tgl.Lahir"),
                placeAndDate(col("tmpt_lahir_wali", suffix), col("tgl_lahir_wali", suffix)),
                f.input(col("tmpt_lahir_wali", suffix)));
    return box;
}

// In guardian mode, setPerson is called with kGuardian for both the father and mother slots of the
// side, and the guardian inputs are opened. Otherwise the side's current status is applied again,
// and the guardian inputs are emptied and closed.
void FDaftarKawin::applyParents(int family)
{
    const Family &fam = m_families[family];
    if (fam.mode->value() == kGuardian) {
        for (const PersonSlot &person : setup().sides[fam.side].people)
            setPerson(person, kGuardian, false, false);
        openInputs(fam.guardian, true);
        return;
    }
    applyStatus(fam.side, statusChoice(fam.side)->value());
    // Clearing before closing means no guardian value is left once parents mode is chosen.
    clearInputs(fam.guardian);
    openInputs(fam.guardian, false);
}

void FDaftarKawin::resetFields()
{
    // The photo is cleared and the default picture shown; the first tab comes forward, and both
    // families go back to parents mode and are re-applied.
    m_photo->clear();
    m_photo->showDefault();
    m_tabs->setCurrentIndex(0);
    for (int family = 0; family < m_families.size(); ++family) {
        m_families[family].mode->setValue(kParents);
        applyParents(family);
    }
}

// Only the parents' sides 2 and 3 have families, so a status chosen on a partner side (0 or 1)
// changes nothing here.
void FDaftarKawin::statusChosen(int side)
{
    // a parents' status re-runs whichever of "Orang Tua" and "Wali" is chosen
    for (int family = 0; family < m_families.size(); ++family)
        if (m_families[family].side == side)
            applyParents(family);
}

// The mode is read back from the father's number column: a row whose nij_ayah_pria or
// nij_ayah_wanita equals kGuardian opens that family in guardian mode, and any other value, empty
// included, opens it in parents mode.
void FDaftarKawin::requestLoading(const Query &row)
{
    for (int family = 0; family < m_families.size(); ++family) {
        const Family &fam = m_families[family];
        fam.mode->setValue(row.str(col("nij_ayah", fam.suffix)) == kGuardian ? kGuardian : kParents);
        applyParents(family);
    }
}

void FDaftarKawin::requestShown(const Query &row)
{
    // The photo comes from the row's foto column, the same key completeRequest writes.
    m_photo->setBytes(row.bytes(QStringLiteral("foto")));
    m_tabs->setCurrentIndex(0);
}

void FDaftarKawin::completeRequest(Sacraments::Request &request) const
{
    // Stores the panel's current photo under foto so it is saved with the rest of the request.
    request.insert(QStringLiteral("foto"), m_photo->value());
}
