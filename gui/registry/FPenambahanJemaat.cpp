/*
 * Edits one family member: a new one, or a change to a stored one. The constructor builds the
 * member's fields with object names equal to detail_kk column names and files the editable ones in
 * three hashes (texts, dates, lists) keyed by column; member(), prepareChange and the state
 * helpers find fields only through these hashes. prepareNew or prepareChange fills the fields,
 * then sets which sacrament and death fields are open. save builds a Member, for a new member asks
 * about possible duplicates, stores it, and starts a 3-second single-shot timer that closes the
 * window. hideEvent reloads the detail window's member list after any save.
 */
#include "gui/registry/FPenambahanJemaat.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/registry/Duplicates.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"
#include "gui/PhotoPanel.h"
#include "gui/Windows.h"
#include "gui/registry/FDetailJemaat.h"
#include "gui/registry/RegisterPrintouts.h"
#include "gui/history/FRiwayat.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kPhotoForm = QStringLiteral("Penambahan Jemaat");

// The sacraments' list, place and date columns share their stem.
const QStringList kSacraments{QStringLiteral("baptis"), QStringLiteral("sidi"), QStringLiteral("nikah")};
// For example, "baptis" gives "tmpt_baptis" and "tgl_baptis". These are keys of m_texts and
// m_dates, so they must match the column names the fields are registered under.
QString place(const QString &sacrament) { return QStringLiteral("tmpt_") + sacrament; }
QString day(const QString &sacrament) { return QStringLiteral("tgl_") + sacrament; }

}

FPenambahanJemaat::FPenambahanJemaat(QWidget *parent)
    : FormWindow(parent), m_nik(new QLineEdit(this)), m_head(new QLineEdit(this)), m_nij(new QLineEdit(this)),
      m_noReg(new QLineEdit(this)), m_regDate(new QLineEdit(this)), m_photo(new PhotoPanel(kPhotoForm, this)),
      m_closeTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("FPenambahanJemaat"));
    setWindowTitle(QStringLiteral("File >> Warga Jemaat >> Detail >> Penambahan"));

    // The five fixed fields go into no hash, so the column loops in member() and prepareChange
    // pass them by; they are set one by one.
    auto readOnly = [](QLineEdit *edit, const QString &name) {
        edit->setObjectName(name);
        setDisplayOnly(edit);
        return edit;
    };
    // Each text field is capped to its detail_kk column and filed under that column. Registering a
    // column twice would replace the earlier entry in the hash.
    auto textField = [this](const QString &column, bool upper = false) {
        QLineEdit *edit = upper ? new UpperLineEdit(this) : new QLineEdit(this);
        edit->setObjectName(column);
        limitToColumn(edit, QStringLiteral("detail_kk"), column);
        m_texts.insert(column, edit);
        return edit;
    };
    auto dateField = [this](const QString &column) {
        auto *edit = new DateField(this);
        edit->setObjectName(column);
        m_dates.insert(column, edit);
        return edit;
    };
    auto listField = [this](const QString &column, const QStringList &values) {
        auto *box = new QComboBox(this);
        box->setObjectName(column);
        box->addItems(values);
        m_lists.insert(column, box);
        return box;
    };
    // " Kepala Keluarga "
    auto *family = new QGroupBox(QStringLiteral(" Kepala Keluarga "), this);
    auto *familyForm = new QFormLayout(family);
    addFieldRow(familyForm, QStringLiteral("Nomor Induk Keluarga (NIK)"), readOnly(m_nik, QStringLiteral("nik")));
    addFieldRow(familyForm, QStringLiteral("Nama KK"), readOnly(m_head, QStringLiteral("nama_kk")));

    // " Identitas Jemaat ": the photo at the right of the first lines, the lines below it
    // as wide as the group.
    auto *identity = new QGroupBox(QStringLiteral(" Identitas Jemaat "), this);
    auto *idGrid = new QGridLayout(identity);
    // Rows 0 to 5 (NIJ through Tempat Lahir) span column 1 only, beside the photo. From row 6
    // (Alamat) on, fields span columns 1 and 2.
    const int besidePhoto = 6;
    int idRow = 0;
    // Captures idRow by reference, so each call places its field on the next row.
    auto idLine = [&](const QString &label, QWidget *field) {
        idGrid->addWidget(fieldLabel(label, field), idRow, 0);
        idGrid->addWidget(field, idRow, 1, 1, idRow < besidePhoto ? 1 : 2);
        ++idRow;
    };
    idLine(QStringLiteral("Nomor Induk Jemaat (NIJ)"), readOnly(m_nij, QStringLiteral("nij")));
    idLine(QStringLiteral("Nama Depan"), textField(QStringLiteral("nama_dpn"), true));
    idLine(QStringLiteral("Nama Tengah"), textField(QStringLiteral("nama_tengah"), true));
    idLine(QStringLiteral("Nama Belakang"), textField(QStringLiteral("nama_blkg"), true));
    idLine(QStringLiteral("Tgl.Lahir"), dateField(QStringLiteral("tgl_lahir")));
    idLine(QStringLiteral("Tempat Lahir"), textField(QStringLiteral("tmpt_lahir")));
    idLine(QStringLiteral("Alamat"), textField(QStringLiteral("alamat")));
    idLine(QStringLiteral("No.HP"), textField(QStringLiteral("no_hp")));
    idLine(QStringLiteral("Suku"), textField(QStringLiteral("suku")));
    idLine(QStringLiteral("Tgl.Input Data"), dateField(QStringLiteral("tgl_input")));
    idLine(QStringLiteral("ID.Card"), listField(QStringLiteral("id_card"), Register::idCards()));
    idLine(QStringLiteral("No.ID Card"), textField(QStringLiteral("no_id_card")));
    idLine(QStringLiteral("Status Keluarga"), listField(QStringLiteral("sts_kel"), Register::familyRoles()));
    idLine(QStringLiteral("Jenis Kelamin"), listField(QStringLiteral("sex"), Register::sexes()));
    idLine(QStringLiteral("Gol.Darah"), listField(QStringLiteral("gol_darah"), Register::bloodGroups()));
    idLine(QStringLiteral("Suku Bangsa"), listField(QStringLiteral("suku_bangsa"), Register::nationalities()));
    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(fieldLabel(QStringLiteral("Photo"), m_photo->box()));
    photoColumn->addWidget(m_photo);
    photoColumn->addStretch();
    // The photo column takes column 2 across the first besidePhoto rows.
    idGrid->addLayout(photoColumn, 0, 2, besidePhoto, 1);
    idGrid->setColumnStretch(1, 1);
    // The stretch goes to the row after the last field, so extra height collects below the fields.
    idGrid->setRowStretch(idRow, 1);

    // Pendidikan & Pekerjaan
    auto *work = new QGroupBox(QStringLiteral("Pendidikan && Pekerjaan"), this);
    auto *workForm = new QFormLayout(work);
    addFieldRow(workForm, QStringLiteral("Pendidikan Terakhir"),
                listField(QStringLiteral("pend_akhir"), Register::educationLevels()));
    addFieldRow(workForm, QStringLiteral("Gelar"), textField(QStringLiteral("gelar")));
    addFieldRow(workForm, QStringLiteral("Jurusan"), textField(QStringLiteral("jurusan")));
    addFieldRow(workForm, QStringLiteral("Email"), textField(QStringLiteral("email")));
    addFieldRow(workForm, QStringLiteral("Pekerjaan"), textField(QStringLiteral("pekerjaan")));
    addFieldRow(workForm, QStringLiteral("Bhs. Asing"), textField(QStringLiteral("bhs_asing_1")));
    addFieldRow(workForm, QStringLiteral("Skill"), textField(QStringLiteral("skill")));

    // " Registrasi "
    auto *registration = new QGroupBox(QStringLiteral(" Registrasi "), this);
    auto *regForm = new QFormLayout(registration);
    addFieldRow(regForm, QStringLiteral("No.Registrasi"), readOnly(m_noReg, QStringLiteral("no_reg")));
    addFieldRow(regForm, QStringLiteral("Tanggal"), readOnly(m_regDate, QStringLiteral("tgl_reg")));

    // " Dokumentasi Gereja "
    auto *church = new QGroupBox(QStringLiteral(" Dokumentasi Gereja "), this);
    auto *churchForm = new QFormLayout(church);
    addFieldRow(churchForm, QStringLiteral("SekPel"), listField(QStringLiteral("sekpel"), Register::sectors()));
    addFieldRow(churchForm, QStringLiteral("Pelkat"), listField(QStringLiteral("pelkat"), Register::pelkatGroups()));
    const QStringList questions{QStringLiteral("Baptis ?"), QStringLiteral("Sidi ?"), QStringLiteral("Nikah ?")};
    // Each sacrament gets three rows: its yes/no list filed under the stem, then its place and its
    // date under the derived names.
    for (int i = 0; i < kSacraments.size(); ++i) {
        const QString &s = kSacraments.at(i);
        addFieldRow(churchForm, questions.at(i), listField(s, Register::yesNo()));
        addFieldRow(churchForm, QStringLiteral("Tempat"), textField(place(s)));
        addFieldRow(churchForm, QStringLiteral("Tanggal"), dateField(day(s)));
    }
    addFieldRow(churchForm, QStringLiteral("Status"), listField(QStringLiteral("sts_hidup"), Register::statuses()));
    addFieldRow(churchForm, QStringLiteral("Tempat (Jika Meninggal)"), textField(QStringLiteral("tmpt_meninggal")));
    addFieldRow(churchForm, QStringLiteral("Tanggal (Jika Meninggal)"), dateField(QStringLiteral("tgl_meninggal")));
    auto *notes = new QLabel(QStringLiteral("Status \"Unknown\", Jika :\n"
                                            "1. Jemaat yang tidak diketahui keberadaannya\n"
                                            "2. Atas informasi KorSek bahwa jemaat sudah tidak berjemaat\n"
                                            "Status \"Data Baru\", Jika :\n"
                                            "1. Nikah Lagi atau Ganti NIK"),
                             this);
    notes->setObjectName(QStringLiteral("statusNotes"));
    notes->setWordWrap(true);
    churchForm->addRow(notes);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Print Perorangan"), [this] { printMember(); }},
                                      {QStringLiteral("Riwayat"), [this] {
                                           FRiwayat::open(this, {QStringLiteral("detail_kk"), QStringLiteral("nij"), {}},
                                                          QStringLiteral("Jemaat"), m_nij->text());
                                       }},
                                      {QStringLiteral("Close"), [this] { close(); }}});

    // The family and the registration on top, the member's three groups below.
    auto *top = new QHBoxLayout;
    top->addWidget(family, 3);
    top->addWidget(registration, 2);
    auto *middle = new QVBoxLayout;
    middle->addWidget(work);
    middle->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addWidget(identity, 5);
    columns->addLayout(middle, 3);
    columns->addWidget(church, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(1240, 710);
    // Only the three groups the user edits are passed; the family and registration groups are
    // display-only.
    guardChanges({identity, work, church});

    // Reactions to the user's choice only: loading a member selects entries silently.
    for (const QString &s : kSacraments)
        connect(list(s), &QComboBox::activated, this, [this, s] { sacramentChosen(s); });
    connect(list(QStringLiteral("sts_hidup")), &QComboBox::activated, this, &FPenambahanJemaat::statusChosen);
    connect(list(QStringLiteral("sts_kel")), &QComboBox::activated, this, &FPenambahanJemaat::roleChosen);

    m_closeTimer->setObjectName(QStringLiteral("closeTimer"));
    // Single-shot, 3000 ms: one timeout per start, three seconds after a save.
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(3000);
    // Stopping first restores the busy cursor before the window closes.
    connect(m_closeTimer, &QTimer::timeout, this, [this] {
        stopCloseTimer();
        closeDiscarding();   // saved; the family's list is read again as the window goes
    });
}

void FPenambahanJemaat::setFamily(const Register::Family &family)
{
    m_nik->setText(family.nik);
    m_head->setText(family.name);
}

void FPenambahanJemaat::prepareNew(const Register::Family &family)
{
    setFamily(family);
    // "[Auto]" in NIJ marks the member as new; savingAnyway decides through Register::isNew on
    // this text whether to look for duplicates.
    m_noReg->setText(Register::kAuto);
    m_regDate->setText(Dates::toText(Clock::today()));
    m_nij->setText(Register::kAuto);
    for (QLineEdit *edit : std::as_const(m_texts))
        edit->clear();
    for (DateField *edit : std::as_const(m_dates))
        edit->setDate(Clock::today());
    for (QComboBox *box : std::as_const(m_lists)) {
        dropUnlisted(box);
        box->setCurrentIndex(0);   // the first entry of every list is its preset
    }
    // Runs after the lists are reset, so whether the place and date fields start open depends on
    // the first entry of the yes/no list.
    for (const QString &s : kSacraments)
        showPlaceState(s);
    showDeathState();
    m_photo->showDefault();
}

void FPenambahanJemaat::prepareChange(const Register::Family &family, const Register::Member &member)
{
    setFamily(family);
    m_nij->setText(member.nij);
    // Each column in Register::memberTexts must be registered here as a text or a list field;
    // anything with no line edit is looked up as a list.
    for (const Register::TextColumn &c : Register::memberTexts()) {
        const QString column = QString::fromLatin1(c.column);
        if (QLineEdit *edit = text(column))
            edit->setText(member.*c.field);
        else
            showStored(list(column), member.*c.field);
    }
    // A date never entered (imported rows) shows the zero date.
    for (const Register::DateColumn &c : Register::memberDates()) {
        const QDate day = member.*c.field;
        // For example, a member imported without a baptism date shows kZeroDate instead of an
        // invalid date.
        date(QString::fromLatin1(c.column))->setDate(day.isValid() ? day : kZeroDate);
    }
    for (const QString &s : kSacraments)
        showPlaceState(s);
    showDeathState();
    // Set after showDeathState, which clears this field for any status other than deceased, so the
    // stored place still shows (disabled) whatever the status.
    text(QStringLiteral("tmpt_meninggal"))->setText(member.deathPlace);
    m_photo->setBytes(member.photo);

    // The registration is found by both NIK and NIJ. If no row exists, the fields read "[Auto]"
    // and today, as for a new member.
    Query q(DM());
    q.add(QStringLiteral("select * from registrasi")).add(QStringLiteral("where nik=:ni and nij=:nj"));
    q.bind(QStringLiteral("ni"), family.nik);
    q.bind(QStringLiteral("nj"), member.nij);
    q.open();
    if (!q.isEmpty()) {
        m_noReg->setText(q.str(QStringLiteral("no_reg")));
        m_regDate->setText(Dates::toText(q.date(QStringLiteral("tgl_reg"))));
    } else {
        m_noReg->setText(Register::kAuto);
        m_regDate->setText(Dates::toText(Clock::today()));
    }
}

void FPenambahanJemaat::activate()
{
    // Cancels any pending close from an earlier save, and its busy cursor, before the name field
    // takes focus.
    stopCloseTimer();
    text(QStringLiteral("nama_dpn"))->setFocus();
    text(QStringLiteral("nama_dpn"))->selectAll();
}

void FPenambahanJemaat::hideEvent(QHideEvent *event)
{
    stopCloseTimer();
    // However the window is left after a save (timer, "Close", a failed save), the family's
    // list shows the stored rows.
    if (m_saved) {
        // Reset before the reload, so the list is read again only once per save.
        m_saved = false;
        Action::run([] { Windows::get<FDetailJemaat>()->loadMembers(); });
    }
    FormWindow::hideEvent(event);
}

// The place and date of a sacrament are open while its list says "SUDAH".
void FPenambahanJemaat::showPlaceState(const QString &sacrament)
{
    const bool done = list(sacrament)->currentText() == Register::kYes;
    setInputEnabled(text(place(sacrament)), done);
    setInputEnabled(date(day(sacrament)), done);
}

void FPenambahanJemaat::sacramentChosen(const QString &sacrament)
{
    // Only a choice of yes clears the place. The date goes back to today on any choice; for
    // example, choosing the other entry keeps the old place text but disables both fields.
    if (list(sacrament)->currentText() == Register::kYes)
        text(place(sacrament))->clear();
    date(day(sacrament))->setDate(Clock::today());
    showPlaceState(sacrament);
}

// The place and date of death are open only for "Meninggal"; otherwise the place is empty.
void FPenambahanJemaat::showDeathState()
{
    const bool dead = list(QStringLiteral("sts_hidup"))->currentText() == Register::kDeceased;
    if (!dead)
        text(QStringLiteral("tmpt_meninggal"))->clear();
    setInputEnabled(text(QStringLiteral("tmpt_meninggal")), dead);
    setInputEnabled(date(QStringLiteral("tgl_meninggal")), dead);
}

void FPenambahanJemaat::statusChosen()
{
    // Any status choice resets the date of death to today, even picking the status already shown.
    date(QStringLiteral("tgl_meninggal"))->setDate(Clock::today());
    showDeathState();
}

void FPenambahanJemaat::roleChosen()
{
    // Only "Suami" and "Istri" set the sex; any other role leaves it as it is.
    const QString role = list(QStringLiteral("sts_kel"))->currentText();
    if (role == QLatin1String("Suami"))
        selectEntry(list(QStringLiteral("sex")), QStringLiteral("Pria"));
    else if (role == QLatin1String("Istri"))
        selectEntry(list(QStringLiteral("sex")), QStringLiteral("Wanita"));
}

// The member as the fields show it.
Register::Member FPenambahanJemaat::member() const
{
    Register::Member m;
    m.nik = m_nik->text();
    m.nij = m_nij->text();
    // The registration date is read back from its display text, not kept as a date.
    m.registered = Dates::fromText(m_regDate->text());
    for (const Register::TextColumn &c : Register::memberTexts()) {
        const QString column = QString::fromLatin1(c.column);
        QLineEdit *edit = text(column);
        // A list contributes chosenValue, not its raw current text.
        m.*c.field = edit ? edit->text() : chosenValue(list(column));
    }
    for (const Register::DateColumn &c : Register::memberDates())
        m.*c.field = date(QString::fromLatin1(c.column))->date();
    m.photo = m_photo->bytes();
    return m;
}

// A new member who may already be registered: the secretary decides, seeing who.
bool FPenambahanJemaat::savingAnyway(const Register::Member &m) const
{
    // Only new members are checked; a change to a stored member is saved without asking.
    if (!Register::isNew(m.nij))
        return true;
    const QList<Duplicates::Match> matches = Duplicates::forMember(DM(), m);
    if (matches.isEmpty())
        return true;
    // a box the screen can hold: the first ones, and how many more
    constexpr qsizetype kShown = 10;
    QStringList lines;
    for (const Duplicates::Match &d : matches.mid(0, kShown))
        lines << QStringLiteral("%1  %2  (lahir %3, Sektor %4): %5")
                     .arg(d.nij, d.name.trimmed(), Dates::toText(d.birthDate), d.sector, d.reason);
    if (matches.size() > kShown)
        lines << QStringLiteral("... dan %1 jemaat lainnya").arg(matches.size() - kShown);
    // No is the preset answer, so confirming by default does not save.
    return MessageBox::confirm(QStringLiteral("Kemungkinan data ganda. Jemaat berikut sudah terdaftar:\n\n%1\n\n"
                                              "Tetap simpan data jemaat ini?")
                                   .arg(lines.join(QLatin1Char('\n'))),
                               MessageBox::Answer::No);
}

void FPenambahanJemaat::save()
{
    const Register::Member m = member();
    if (!savingAnyway(m))
        return;
    // Set before the store, so that however the window is left afterwards, hideEvent reloads the
    // detail list.
    m_saved = true;
    const Register::SavedMember saved = Register::saveMember(DM(), m);
    // Only a created member gets its assigned registration number and NIJ written back into the
    // display fields.
    if (saved.created) {
        m_noReg->setText(saved.noReg);
        m_nij->setText(saved.nij);
        MessageBox::information(QStringLiteral("Data Warga Jemaat [Detail] berhasil di-input"));
    } else {
        MessageBox::information(QStringLiteral("Data Warga Jemaat [Detail] berhasil di-ubah"));
    }
    markClean();
    startCloseTimer();
}

void FPenambahanJemaat::startCloseTimer()
{
    // Override cursors stack in QApplication. The m_busy flag pushes at most one, so a second save
    // within the 3 s still needs only one restore; the timer restarts either way.
    if (!m_busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_busy = true;
    }
    m_closeTimer->start();
}

void FPenambahanJemaat::stopCloseTimer()
{
    m_closeTimer->stop();
    if (m_busy) {
        QApplication::restoreOverrideCursor();
        m_busy = false;
    }
}

void FPenambahanJemaat::printMember()
{
    Query q(DM());
    // The printout's rows come from detail_kk by NIJ alone. The family, registration and photo
    // come from what the window shows.
    q.add(QStringLiteral("select * from detail_kk")).add(QStringLiteral("where nij=:ni"));
    q.bind(QStringLiteral("ni"), m_nij->text());
    q.open();
    RegisterPrintouts::printMember({m_nik->text(), m_head->text(), m_noReg->text(), m_regDate->text(), m_photo->bytes()},
                                   q);
}
