#include "gui/worship/FIbadahMinggu.h"

#include "core/Query.h"
#include "gui/Fields.h"
#include "gui/Windows.h"
#include "gui/worship/DutyPanel.h"
#include "gui/worship/OfficiantPanel.h"
#include "gui/worship/ValidationPanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QStringList kPreachers{QStringLiteral("Pendeta"), QStringLiteral("Vikaris"), QStringLiteral("Mahasiswa Praktek"),
                             QStringLiteral("Majelis"), QStringLiteral("Eksternal")};

}

const QStringList &FIbadahMinggu::times()
{
    static const QStringList list{QStringLiteral("07:00"), QStringLiteral("08:00"), QStringLiteral("09:00"), QStringLiteral("18:00")};
    return list;
}

const QStringList &FIbadahMinggu::venues()
{
    static const QStringList list{QStringLiteral("SRK Sarok"), QStringLiteral("BKL Bukit Lamar")};
    return list;
}

QString FIbadahMinggu::venueOf(const QString &time)
{
    return time == QLatin1String("08:00") ? venues().at(1) : venues().at(0);
}

FIbadahMinggu::FIbadahMinggu(QWidget *parent)
    : ServiceForm({&Services::sunday(), QStringLiteral("FIbadahMinggu"), QStringLiteral("Ibadah >> Ibadah Minggu"), true},
                  parent),
      m_time(new QComboBox(this)), m_venue(new QComboBox(this))
{
    FieldMap &f = fields();
    const auto text = [this, &f](const QString &column) {
        auto *edit = new QLineEdit(this);
        limitToColumn(edit, QStringLiteral("ibadah_minggu"), column);
        return f.add(column, edit);
    };
    const auto digits = [this, &f](const QString &column) { return f.add(column, new DigitLineEdit(this), QStringLiteral("0")); };

    // " Ibadah "
    auto *service = new QGroupBox(QStringLiteral(" Ibadah "), this);
    auto *serviceForm = new QFormLayout(service);
    addFieldRow(serviceForm, QStringLiteral("Kode"), codeField());
    addFieldRow(serviceForm, QStringLiteral("Tanggal"), f.add(QStringLiteral("tgl"), new DateField(this)));
    m_time->addItems(times());
    addFieldRow(serviceForm, QStringLiteral("Jam"), f.add(QStringLiteral("jam"), m_time));
    m_venue->addItems(venues());
    m_venue->setObjectName(QStringLiteral("tempat"));
    addFieldRow(serviceForm, QStringLiteral("Tempat"), m_venue);
    addFieldRow(serviceForm, QStringLiteral("Ayat Bacaan"), text(QStringLiteral("ayat")));
    addFieldRow(serviceForm, QStringLiteral("Tema Khotbah"), text(QStringLiteral("tema_kotbah")));

    // " Pelayan Firman "
    auto *preacher = new QGroupBox(QStringLiteral(" Pelayan Firman "), this);
    auto *preacherForm = new QFormLayout(preacher);
    m_officiant = new OfficiantPanel(kPreachers, f, this);
    addFieldRow(preacherForm, QStringLiteral("Pelayan Firman"), m_officiant->kindList());
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(m_officiant->number(), 1);
    numberRow->addWidget(m_officiant->pickButton());
    addFieldRow(preacherForm, QStringLiteral("No.Induk"), numberRow, m_officiant->number());
    addFieldRow(preacherForm, QStringLiteral("Nama Pelayan Firman"), m_officiant->name());
    addFieldRow(preacherForm, QStringLiteral("Nama Gereja"), m_officiant->church());
    auto *attendanceRow = new QHBoxLayout;
    QWidget *attendance = digits(QStringLiteral("jml_jemaat"));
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
    for (const Services::NumberColumn &amount : Services::sunday().amounts) {
        QWidget *input = amount.column == QLatin1String("kantong_lainlain") ? f.add(amount.column, new QLineEdit(this), QStringLiteral("0"))
                                                                            : digits(amount.column);
        addFieldRow(offeringForm, amount.label, input);
    }

    // " Evaluasi Ibadah "
    auto *evaluation = new QGroupBox(QStringLiteral(" Evaluasi Ibadah "), this);
    auto *memo = new QPlainTextEdit(this);
    (new QVBoxLayout(evaluation))->addWidget(f.add(QStringLiteral("keterangan"), memo));

    DutyPanel *duty = dutyPanel(15);
    auto *validation = new ValidationPanel(f, this);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Cari"), [] {
                                           if (FormWindow *search = Windows::byName(QStringLiteral("FCariIbadahMinggu")))
                                               search->showModal();
                                       }},
                                      {QStringLiteral("Reset Form"), [this] { resetForm(); }},
                                      {QStringLiteral("Close"), [this] { close(); }}});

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

void FIbadahMinggu::resetFields()
{
    fields().reset();
    dropUnlisted(m_venue);
    m_venue->setCurrentIndex(0);
    m_officiant->reset();
}

void FIbadahMinggu::recordShown(const Query &row)
{
    const QString venue = row.str(QStringLiteral("tempat"));
    QString entry = venue;
    for (const QString &v : venues())
        if (v.left(3) == venue)
            entry = v;
    showStored(m_venue, entry);
}

void FIbadahMinggu::completeRecord(Services::Record &record) const
{
    record.columns.insert(QStringLiteral("tempat"), chosenValue(m_venue).left(3));
}
