/*
 * Builds the PELKAT form directly on ServiceForm, without a setup struct. It has a service group
 * (code, date, time, group, reading), a validation group for the committee member, and a
 * MeetingPanel that receives the group combo and the reading edit. Fields registered in the
 * FieldMap under column names are filled by the base form. The validator's name is not registered,
 * so resetFields clears it and recordShown looks it up again.
 */
#include "gui/worship/FIbadahPelkat.h"

#include "core/DataModule.h"
#include "core/registry/Register.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/Windows.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/worship/MeetingPanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

FIbadahPelkat::FIbadahPelkat(QWidget *parent)
    : ServiceForm({&Services::pelkat(), QStringLiteral("FIbadahPelkat"), QStringLiteral("Ibadah >> Ibadah PelKat"), false},
                  parent),
      m_group(new QComboBox(this)), m_validator(new QLineEdit(this)), m_validatorName(new QLabel(this))
{
    FieldMap &f = fields();
    auto *reading = new QLineEdit(this);
    // The reading edit is limited to the width of ayat in the lines table. It is not registered in
    // the field map; it is handed to MeetingPanel instead.
    limitToColumn(reading, Services::pelkat().lines.table, QStringLiteral("ayat"));
    m_group->addItems(Register::pelkatGroups());
    auto *time = new QTimeEdit(this);
    time->setDisplayFormat(QStringLiteral("HH:mm"));

    auto *service = new QGroupBox(QStringLiteral(" Ibadah "), this);
    auto *serviceForm = new QFormLayout(service);
    addFieldRow(serviceForm, QStringLiteral("Kode"), codeField());
    addFieldRow(serviceForm, QStringLiteral("Tanggal"), f.add(QStringLiteral("tgl"), new DateField(this)));
    addFieldRow(serviceForm, QStringLiteral("Jam"), f.add(QStringLiteral("jam"), time));
    addFieldRow(serviceForm, QStringLiteral("PelKat"), f.add(QStringLiteral("pelkat"), m_group));
    addFieldRow(serviceForm, QStringLiteral("Ayat Bacaan"), reading);

    auto *validation = new QGroupBox(QStringLiteral(" Validasi Setor Duit "), this);
    auto *validationForm = new QFormLayout(validation);
    // validasi holds the member's nij as filled by pickValidator, which is why recordShown looks
    // the name up in detail_kk by nij.
    f.add(QStringLiteral("validasi"), m_validator);
    setDisplayOnly(m_validator);
    QPushButton *validatorPick = pickButton(QStringLiteral("validatorPick"), this);
    auto *validatorRow = new QHBoxLayout;
    validatorRow->addWidget(m_validator, 1);
    validatorRow->addWidget(validatorPick);
    addFieldRow(validationForm, QStringLiteral("Pengurus"), validatorRow, m_validator);
    m_validatorName->setObjectName(QStringLiteral("validatorName"));
    validationForm->addRow(QString(), m_validatorName);

    // The panel is given the group combo and the reading edit so it can use them for its meetings.
    // setLinesPanel makes it the form's lines panel.
    m_meetings = new MeetingPanel(m_group, reading, this);
    setLinesPanel(m_meetings);

    QHBoxLayout *buttons = recordButtons(QStringLiteral("FCariIbadahPelkat"));
    auto *left = new QVBoxLayout;
    left->addWidget(service);
    left->addWidget(validation);
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addWidget(m_meetings, 5);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(1180, 660);
    // Changes are watched in the service group, the validation group and the meeting panel.
    guardChanges({service, validation, m_meetings});

    connect(validatorPick, &QPushButton::clicked, this, Action::guarded(this, &FIbadahPelkat::pickValidator));
}

void FIbadahPelkat::resetFields()
{
    // Clearing the registered fields would leave the name label showing, so the label is cleared
    // here as well.
    fields().reset();
    m_validatorName->clear();
}

void FIbadahPelkat::recordShown(const Query &row)
{
    // The name is read by the nij stored in validasi; the label takes whatever the query returns
    // for it.
    Query member(DM());
    member.add(QStringLiteral("select nama_gabung from detail_kk")).add(QStringLiteral("where nij=:ni"));
    member.bind(QStringLiteral("ni"), row.str(QStringLiteral("validasi")));
    member.open();
    m_validatorName->setText(member.str(QStringLiteral("nama_gabung")));
}

void FIbadahPelkat::pickValidator()
{
    // The picked member's nij and name fill both fields directly, with no lookup, unlike
    // recordShown.
    Windows::get<FCariNIJ>()->pick(FCariNIJ::anyMember([this](const QString &nij, const QString &name) {
        m_validator->setText(nij);
        m_validatorName->setText(name);
    }));
}
