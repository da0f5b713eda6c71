/*
 * Builds the window of one kind of house service from a HouseServiceSetup on top of ServiceForm.
 * The constructor registers each saved input in the base's FieldMap by column, so loading,
 * resetting and saving go through that map; HostPanel and OfficiantPanel register their own fields
 * there too. The liturgist and PKT fields stay outside the map: recordShown fills them from the
 * row and completeRecord writes them into the record. The validator's number is in the map but its
 * name is not; the name is only looked up in the member register whenever the number changes or a
 * record is shown.
 */
#include "gui/worship/HouseServiceForm.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/PickDialog.h"
#include "gui/Windows.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/worship/OfficiantPanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// A field with its "..." at the right.
QHBoxLayout *withPick(QWidget *field, QPushButton *pick)
{
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(pick);
    return row;
}

}

HouseServiceForm::HouseServiceForm(HouseServiceSetup setup, QWidget *parent)
    : ServiceForm(setup.service, parent), m_setup(std::move(setup)), m_sector(new QComboBox(this)),
      m_validator(new QLineEdit(this)), m_validatorName(new QLineEdit(this))
{
    // The setup must name a kind: its table limits the text lengths, and its amounts and
    // wholeNumbers decide the number rows.
    const Services::Kind &kind = *m_setup.service.kind;
    FieldMap &f = fields();
    // Each text input is limited to the length of its column in the kind's table, then registered
    // under that column.
    const auto text = [this, &f, &kind](const QString &column) {
        auto *edit = new QLineEdit(this);
        limitToColumn(edit, kind.table, column);
        return f.add(column, edit);
    };
    // No keyboard filter: a text that is no number is refused on saving, naming the field.
    const auto number = [this, &f](const QString &column) { return f.add(column, new QLineEdit(this), QStringLiteral("0")); };

    // " Ibadah "
    auto *service = new QGroupBox(QStringLiteral(" Ibadah "), this);
    auto *serviceForm = new QFormLayout(service);
    addFieldRow(serviceForm, QStringLiteral("Kode"), codeField());
    addFieldRow(serviceForm, QStringLiteral("Tanggal"), f.add(QStringLiteral("tgl"), new DateField(this)));
    auto *time = new QTimeEdit(this);
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    time->setTime(FieldMap::wholeMinute(Clock::now().time()));   // a kind that keeps the time starts with the current one
    // With keepTime, FieldMap::kKeep is passed so a reset leaves "Jam" as it was; otherwise an
    // empty string is passed.
    addFieldRow(serviceForm, QStringLiteral("Jam"),
                f.add(QStringLiteral("jam"), time, m_setup.keepTime ? FieldMap::kKeep : QString()));
    m_sector->addItems(Services::sectors());
    addFieldRow(serviceForm, QStringLiteral("SekPel"), f.add(QStringLiteral("sekpel"), m_sector));
    // The host's member pick goes through pickMember, so it obeys membersOfSector like the
    // validator's.
    m_host = new HostPanel(m_setup.host, f, [this](QLineEdit *number, QLineEdit *name) {
        pickMember(number, name);
    }, this);
    addFieldRow(serviceForm, QStringLiteral("Tuan Rumah"), m_host->kindList());
    addFieldRow(serviceForm, m_setup.hostNumberLabel, withPick(m_host->number(), m_host->pickButton()), m_host->number());
    addFieldRow(serviceForm, QStringLiteral("Nama"), m_host->name());
    QWidget *reading = text(QStringLiteral("ayat"));
    addFieldRow(serviceForm, QStringLiteral("Ayat Bacaan"), reading);
    // Once a fixed host has filled number and name, focus jumps to the reading.
    m_host->setNext(reading);
    // The topic is a typed line when the setup gives no entries, otherwise a list of them; either
    // way it is saved under topicColumn.
    if (m_setup.topicEntries.isEmpty()) {
        addFieldRow(serviceForm, m_setup.topicLabel, text(m_setup.topicColumn));
    } else {
        auto *topics = new QComboBox(this);
        topics->addItems(m_setup.topicEntries);
        addFieldRow(serviceForm, m_setup.topicLabel, f.add(m_setup.topicColumn, topics));
    }

    // " Pelayan Firman "
    auto *preacher = new QGroupBox(QStringLiteral(" Pelayan Firman "), this);
    auto *preacherForm = new QFormLayout(preacher);
    // The preacher's kind, number and name are saved under sts_pf, pf and nama_pf; the fourth
    // column is left empty.
    m_officiant = new OfficiantPanel(kPreacherKinds, f, this,
                                     {QStringLiteral("sts_pf"), QStringLiteral("pf"), QStringLiteral("nama_pf"), QString()});
    m_officiant->setClearsBeforePick(true);
    addFieldRow(preacherForm, QStringLiteral("Pelayan Firman"), m_officiant->kindList());
    addFieldRow(preacherForm, m_setup.preacherNumberLabel, withPick(m_officiant->number(), m_officiant->pickButton()),
                m_officiant->number());
    addFieldRow(preacherForm, QStringLiteral("Nama"), m_officiant->name());
    // Both council member fields are kept out of the field map, so resetFields clears them and
    // completeRecord writes them by hand.
    m_liturgist = new CouncilMemberField(m_setup.officers, this);
    m_liturgist->setObjectName(QStringLiteral("liturgos"));
    m_liturgist->pickButton()->setObjectName(QStringLiteral("liturgosPick"));
    addFieldRow(preacherForm, QStringLiteral("Liturgos"), withPick(m_liturgist, m_liturgist->pickButton()), m_liturgist);
    m_pkt = new CouncilMemberField(m_setup.officers, this);
    m_pkt->setObjectName(QStringLiteral("pkt"));
    m_pkt->pickButton()->setObjectName(QStringLiteral("pktPick"));
    addFieldRow(preacherForm, QStringLiteral("PKT"), withPick(m_pkt, m_pkt->pickButton()), m_pkt);

    // the offerings (and the attendance, where the kind counts it with them)
    auto *offerings = new QGroupBox(m_setup.offeringsTitle, this);
    auto *offeringForm = new QFormLayout(offerings);
    for (const Services::NumberColumn &amount : kind.amounts)
        addFieldRow(offeringForm, amount.label, number(amount.column));
    // Attendance-like counts sit under the offerings or under the preacher's group, as
    // attendanceWithOfferings chooses.
    for (const Services::NumberColumn &count : kind.wholeNumbers)
        addFieldRow(m_setup.attendanceWithOfferings ? offeringForm : preacherForm, count.label, number(count.column));

    // " Evaluasi Ibadah "
    auto *evaluation = new QGroupBox(QStringLiteral(" Evaluasi Ibadah "), this);
    (new QVBoxLayout(evaluation))->addWidget(f.add(QStringLiteral("keterangan"), new QPlainTextEdit(this)));

    // " Validasi Setor Duit ": last among the inputs, so a loaded record's sector is shown
    // before the validator's name is looked for in it.
    auto *validation = new QGroupBox(QStringLiteral(" Validasi Setor Duit "), this);
    auto *validationForm = new QFormLayout(validation);
    // Only the number is saved under "validasi"; the name beside it is display-only and never
    // stored.
    f.add(QStringLiteral("validasi"), m_validator);
    setDisplayOnly(m_validator);
    QPushButton *validatorPick = pickButton(QStringLiteral("validasiPick"), this);
    addFieldRow(validationForm, m_setup.validatorLabel, withPick(m_validator, validatorPick), m_validator);
    m_validatorName->setObjectName(QStringLiteral("nama_validasi"));
    setDisplayOnly(m_validatorName);
    validationForm->addRow(QString(), m_validatorName);
    m_validatorName->setAccessibleName(m_setup.validatorLabel + QStringLiteral(" (Nama)"));

    QHBoxLayout *buttons = recordButtons(m_setup.searchWindow);

    auto *left = new QVBoxLayout;
    left->addWidget(service);
    left->addWidget(preacher);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(offerings);
    right->addWidget(evaluation, 1);
    right->addWidget(validation);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(900, 580);
    guardChanges({service, preacher, offerings, evaluation, validation});

    connect(validatorPick, &QPushButton::clicked, this,
            Action::guarded([this] { pickMember(m_validator, m_validatorName); }));
    // Every change of the number, whether typed, picked or loaded, looks the name up again.
    connect(m_validator, &QLineEdit::textChanged, this, Action::guarded(this, &HouseServiceForm::findValidatorName));
}

// The member pickers of this window: living members by name, of the chosen sector when
// the kind asks so. "Pilih" on an empty list empties both fields.
void HouseServiceForm::pickMember(QLineEdit *number, QLineEdit *name)
{
    MemberFilter filter;
    // chosenValue gives the sector's value as text; toInt turns a text that is no number into 0.
    if (m_setup.membersOfSector)
        filter.sector = chosenValue(m_sector).toInt();
    Windows::get<FCariNIJ>()->pick(FCariNIJ::anyMember(number, name), filter);
}

// The validator's name as the register has it; a member not found (of another sector,
// where the kind asks for the chosen one) keeps the name shown.
void HouseServiceForm::findValidatorName()
{
    // An empty number leaves the shown name as it is rather than clearing it.
    if (m_validator->text().isEmpty())
        return;
    Query q(DM());
    q.add(QStringLiteral("select nij,nama_gabung,sekpel from detail_kk"));
    // With membersOfSector the row must also match the chosen sector, so a member of another
    // sector finds nothing.
    if (m_setup.membersOfSector) {
        q.add(QStringLiteral("where nij=:ni and sekpel=:se"));
        q.bind(QStringLiteral("se"), chosenValue(m_sector));
    } else {
        q.add(QStringLiteral("where nij=:ni"));
    }
    q.bind(QStringLiteral("ni"), m_validator->text());
    q.open();
    // No row found: the name already shown is kept.
    if (!q.isEmpty())
        m_validatorName->setText(q.str(QStringLiteral("nama_gabung")));
}

void HouseServiceForm::resetFields()
{
    // The shared fields reset first; the panels then set their own kind lists and buttons over
    // them.
    fields().reset();
    m_host->reset();
    m_officiant->reset();
    m_liturgist->clearMember();
    m_pkt->clearMember();
    // The validator's name is cleared by hand because it is not in the field map.
    m_validatorName->clear();
}

void HouseServiceForm::recordShown(const Query &row)
{
    m_host->recordShown();
    m_liturgist->setNimp(row.str(QStringLiteral("liturgos")));
    m_pkt->setNimp(row.str(QStringLiteral("pkt")));
    // Cleared first so a number that finds nobody leaves the name empty instead of the previous
    // record's; the lookup is then run again in case textChanged did not fire, e.g. for a number
    // equal to the one already shown.
    m_validatorName->clear();
    findValidatorName();
}

void HouseServiceForm::completeRecord(Services::Record &record) const
{
    // The council numbers are inserted into the record's columns, replacing any value under the
    // same key.
    record.columns.insert(QStringLiteral("liturgos"), m_liturgist->nimp());
    record.columns.insert(QStringLiteral("pkt"), m_pkt->nimp());
}
