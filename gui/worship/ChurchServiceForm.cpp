/*
 * Lays out the church-building service window in three columns from a ChurchServiceSetup. Each
 * data widget is registered in the form's field map under its table column, so the ServiceForm
 * base can reset, load and save it. The venue combo stays out of that map: resetFields,
 * recordShown and completeRecord handle it directly, storing only the first three letters of the
 * chosen venue and mapping them back when a record is shown. Choosing a time moves the venue to
 * the usual one for that time.
 */
#include "gui/worship/ChurchServiceForm.h"

#include "core/Query.h"
#include "gui/Fields.h"
#include "gui/worship/DutyPanel.h"
#include "gui/worship/ValidationPanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QStringList &ChurchServiceForm::venues()
{
    static const QStringList list{QStringLiteral("SRK Sarok"), QStringLiteral("BKL Bukit Lamar")};
    return list;
}

QString ChurchServiceForm::venueOf(const QString &time)
{
    // Only an exact "08:00" gives index 1, BKL Bukit Lamar; any other text, the empty string
    // included, gives SRK Sarok.
    return time == QLatin1String("08:00") ? venues().at(1) : venues().at(0);
}

ChurchServiceForm::ChurchServiceForm(ChurchServiceSetup setup, QWidget *parent)
    : ServiceForm(setup.service, parent), m_time(new QComboBox(this)), m_venue(new QComboBox(this))
{
    const Services::Kind &kind = *setup.service.kind;
    FieldMap &f = fields();
    const auto text = [this, &f, &kind](const QString &column) {
        auto *edit = new QLineEdit(this);
        limitToColumn(edit, kind.table, column);
        return f.add(column, edit);
    };
    // The initial value is passed to the field map along with the widget; the amounts pass "0".
    const auto digits = [this, &f](const QString &column, const QString &initial) {
        return f.add(column, new DigitLineEdit(this), initial);
    };

    // " Ibadah "
    auto *service = new QGroupBox(QStringLiteral(" Ibadah "), this);
    auto *serviceForm = new QFormLayout(service);
    addFieldRow(serviceForm, QStringLiteral("Kode"), codeField());
    addFieldRow(serviceForm, QStringLiteral("Tanggal"), f.add(QStringLiteral("tgl"), new DateField(this)));
    m_time->addItems(setup.times);
    addFieldRow(serviceForm, QStringLiteral("Jam"), f.add(QStringLiteral("jam"), m_time, setup.resetTime));
    m_venue->addItems(venues());
    // The venue is named tempat but is not added to f, so fields().reset() does not touch it; the
    // three overrides below set and read it.
    m_venue->setObjectName(QStringLiteral("tempat"));
    addFieldRow(serviceForm, QStringLiteral("Tempat"), m_venue);
    // A row with no entries becomes a typed field limited to its column; a row with entries
    // becomes a combo holding exactly those entries.
    for (const ChurchServiceSetup::Row &row : std::as_const(setup.rows)) {
        if (row.entries.isEmpty()) {
            addFieldRow(serviceForm, row.label, text(row.column));
            continue;
        }
        auto *list = new QComboBox(this);
        list->addItems(row.entries);
        addFieldRow(serviceForm, row.label, f.add(row.column, list));
    }

    // " Pelayan Firman "
    auto *preacher = new QGroupBox(QStringLiteral(" Pelayan Firman "), this);
    auto *preacherForm = new QFormLayout(preacher);
    // The panel is given the same field map and the setup's column names, and it supplies the kind
    // list, number, pick button, name and church widgets placed below.
    m_officiant = new OfficiantPanel(setup.preacherKinds, f, this, setup.officiant);
    addFieldRow(preacherForm, QStringLiteral("Pelayan Firman"), m_officiant->kindList());
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(m_officiant->number(), 1);
    numberRow->addWidget(m_officiant->pickButton());
    addFieldRow(preacherForm, QStringLiteral("No.Induk"), numberRow, m_officiant->number());
    addFieldRow(preacherForm, QStringLiteral("Nama Pelayan Firman"), m_officiant->name());
    addFieldRow(preacherForm, QStringLiteral("Nama Gereja"), m_officiant->church());
    auto *attendanceRow = new QHBoxLayout;
    QWidget *attendance = digits(QStringLiteral("jml_jemaat"), setup.resetAttendance);
    attendanceRow->addWidget(attendance, 1);
    attendanceRow->addWidget(new QLabel(QStringLiteral("Orang"), this));
    addFieldRow(preacherForm, QStringLiteral("Jumlah Jemaat Hadir"), attendanceRow, attendance);

    // " Pendukung Ibadah "
    auto *support = new QGroupBox(QStringLiteral(" Pendukung Ibadah "), this);
    auto *supportForm = new QFormLayout(support);
    addFieldRow(supportForm, QStringLiteral("Pianis"), text(QStringLiteral("pianis")));
    addFieldRow(supportForm, QStringLiteral("Pro Kantor"), text(QStringLiteral("prokantor")));
    addFieldRow(supportForm, QStringLiteral("Kantoria"), text(QStringLiteral("kantoria")));
    addFieldRow(supportForm, QStringLiteral("Multimedia"), text(QStringLiteral("multimedia")));
    auto *soundRow = new QHBoxLayout;
    QWidget *sound1 = text(QStringLiteral("soundman1"));
    soundRow->addWidget(sound1);
    soundRow->addWidget(text(QStringLiteral("soundman2")));
    addFieldRow(supportForm, QStringLiteral("Soundman"), soundRow, sound1);

    // " Persembahan "
    auto *offerings = new QGroupBox(QStringLiteral(" Persembahan "), this);
    auto *offeringForm = new QFormLayout(offerings);
    for (const Services::NumberColumn &amount : kind.amounts) {
        // Amounts named in freeAmounts accept any text, and the rest go through DigitLineEdit.
        // Both kinds start at "0" and are stored under the amount's column.
        QWidget *input = setup.freeAmounts.contains(amount.column)
                             ? f.add(amount.column, new QLineEdit(this), QStringLiteral("0"))
                             : digits(amount.column, QStringLiteral("0"));
        addFieldRow(offeringForm, amount.label, input);
    }

    // " Evaluasi Ibadah "
    auto *evaluation = new QGroupBox(QStringLiteral(" Evaluasi Ibadah "), this);
    auto *memo = new QPlainTextEdit(this);
    (new QVBoxLayout(evaluation))->addWidget(f.add(QStringLiteral("keterangan"), memo));

    DutyPanel *duty = dutyPanel(setup.slotCount, setup.removeDutyByDoubleClick);
    auto *validation = new ValidationPanel(f, this);

    QHBoxLayout *buttons = recordButtons(setup.searchWindow);

    auto *left = new QVBoxLayout;
    left->addWidget(service);
    left->addWidget(preacher);
    left->addWidget(support);
    auto *middle = new QVBoxLayout;
    middle->addWidget(offerings);
    middle->addWidget(evaluation, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(duty, 1);
    right->addWidget(validation);
    auto *columns = new QHBoxLayout;
    // The columns stretch 3:2:2, so at the initial 1200-pixel width the left column gets about
    // three sevenths of it.
    columns->addLayout(left, 3);
    columns->addLayout(middle, 2);
    columns->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(1200, 680);
    guardChanges({service, preacher, support, offerings, evaluation, validation});

    // The usual venue of the chosen time; the user may change it afterwards.
    connect(m_time, &QComboBox::activated, this, [this] { selectEntry(m_venue, venueOf(m_time->currentText())); });
}

void ChurchServiceForm::resetFields()
{
    fields().reset();
    // After the field map is reset, the venue goes back to its first entry, SRK Sarok, and the
    // officiant panel resets itself.
    dropUnlisted(m_venue);
    m_venue->setCurrentIndex(0);
    m_officiant->reset();
}

void ChurchServiceForm::recordShown(const Query &row)
{
    const QString venue = row.str(QStringLiteral("tempat"));
    QString entry = venue;
    // The record holds a three-letter code. For example, "BKL" matches "BKL Bukit Lamar", and that
    // entry is shown; a code that matches no venue is shown as stored.
    for (const QString &v : venues())
        if (v.left(3) == venue)
            entry = v;
    showStored(m_venue, entry);
}

void ChurchServiceForm::completeRecord(Services::Record &record) const
{
    // Only the first three characters are written to tempat; for example, "SRK Sarok" becomes
    // "SRK", which recordShown maps back.
    record.columns.insert(QStringLiteral("tempat"), chosenValue(m_venue).left(3));
}
