/*
 * Turns a HousePrintoutSetup into a ServicePrintout layout and fills it from one search row.
 * layoutOf builds the fixed parts: the record lines, the collection and thanksgiving offerings,
 * the validator's signature, the officiants group and the evaluation. recordOf gives the record
 * lines, and the constructor also keeps them in m_record, so previewRecord fills exactly the lines
 * the layout shows. previewRecord starts a record, sets each value by its name, looks up council
 * members and the validator in the register, and then calls showRecord.
 */
#include "gui/worship/HouseServicePrintout.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/worship/Services.h"

namespace {

// Keys of the values composed here rather than read straight from a column; layoutOf and
// previewRecord must use the same strings.
const QString kPreacher = QStringLiteral("pelayan.pf");
const QString kLiturgist = QStringLiteral("pelayan.liturgos");
const QString kPkt = QStringLiteral("pelayan.pkt");
const QString kValidator = QStringLiteral("ttd.validasi");

QList<ServicePrintout::Entry> recordOf(const HousePrintoutSetup &setup)
{
    // The lines come in this fixed order, with the setup's place after "Jam" and its topic after
    // "Ayat Bacaan"; an empty topic list adds no line.
    return QList<ServicePrintout::Entry>{{QStringLiteral("Kode"), QStringLiteral("kode")},
                                         {QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                                         {QStringLiteral("Jam"), QStringLiteral("jam")}}
           + setup.place
           + QList<ServicePrintout::Entry>{{QStringLiteral("Tuan Rumah"), QStringLiteral("tuan_rumah")},
                                           {QStringLiteral("Nama"), QStringLiteral("nama_tuan_rumah")},
                                           {QStringLiteral("Ayat Bacaan"), QStringLiteral("ayat")}}
           + setup.topic
           + QList<ServicePrintout::Entry>{{QStringLiteral("PF"), QStringLiteral("sts_pf")},
                                           {QStringLiteral("Nama PF"), QStringLiteral("nama_pf")},
                                           {QStringLiteral("Jumlah Jemaat"), QStringLiteral("jml_jemaat")}};
}

ServicePrintout::Layout layoutOf(const HousePrintoutSetup &setup)
{
    ServicePrintout::Layout l;
    l.objectName = setup.objectName;
    l.caption = setup.caption;
    l.title = setup.title;
    l.record = recordOf(setup);
    l.offerings = {{QStringLiteral("Kolekte"), QStringLiteral("kolekte")}, {QStringLiteral("Syukur"), QStringLiteral("syukur")}};
    // One signature block, captioned by the setup, whose value is the validator's name set under
    // kValidator.
    l.signatures = {{setup.signature, {}, {kValidator}}};
    // The three officiant lines are filled by previewRecord under the kPreacher, kLiturgist and
    // kPkt keys, not from the row's columns.
    l.groups = {{QStringLiteral("[Pelayan Ibadah]"),
                 {{QStringLiteral("Pelayan Firman"), kPreacher},
                  {QStringLiteral("Liturgos"), kLiturgist},
                  {QStringLiteral("PKT"), kPkt}}}};
    l.evaluation = true;
    return l;
}

}

HouseServicePrintout::HouseServicePrintout(const HousePrintoutSetup &setup, QWidget *parent)
    : ServicePrintout(layoutOf(setup), parent), m_setup(setup), m_record(recordOf(setup))
{
}

// The council member with council number `nimp`: office + ". " + name (empty: nobody).
QString HouseServicePrintout::councilMember(const QString &nimp, QString *office)
{
    Query q(DM());
    q.add(QStringLiteral("select m.pnt_dkn,d.nama_gabung from majelis m,detail_kk d"));
    q.add(QStringLiteral("where m.nij=d.nij"));
    q.add(QStringLiteral("and m.nimp=:ni"));
    q.bind(QStringLiteral("ni"), nimp);
    q.open();
    // The office is handed back separately so preacherLine can tell whether the number was found
    // at all.
    if (office)
        *office = q.str(QStringLiteral("pnt_dkn"));
    return officeAndName(q.str(QStringLiteral("pnt_dkn")), q.str(QStringLiteral("nama_gabung")));
}

QString HouseServicePrintout::preacherLine(const QString &kind, const QString &number, const QString &name)
{
    if (kind == QLatin1String("Pendeta"))
        return QStringLiteral("Pdt. ") + name;
    if (kind == QLatin1String("Vikaris"))
        return QStringLiteral("Vik. ") + name;
    if (kind == QLatin1String("Majelis")) {
        QString office;
        councilMember(number, &office);
        // A council preacher whose number gives no office is printed by the name alone; otherwise
        // the office goes with the name stored in the record, not the register's.
        return office.isEmpty() ? name : officeAndName(office, name);
    }
    return name;
}

void HouseServicePrintout::previewRecord(const Query &row)
{
    // The record starts marked as realised or not, judged from its "validasi" value.
    startRecord(Services::isRealised(row.str(QStringLiteral("validasi"))));
    for (const Entry &line : std::as_const(m_record)) {
        // Date and time lines are formatted by dateText and timeText; every other line is printed
        // as the column's text.
        if (line.name == QLatin1String("tgl"))
            setValue(line.name, dateText(row.value(line.name)));
        else if (line.name == QLatin1String("jam"))
            setValue(line.name, timeText(row.value(line.name)));
        else
            setValue(line.name, row.str(line.name));
    }
    setAmount(QStringLiteral("kolekte"), row.number(QStringLiteral("kolekte")));
    setAmount(QStringLiteral("syukur"), row.number(QStringLiteral("syukur")));
    setEvaluation(row.str(QStringLiteral("keterangan")));

    setValue(kPreacher, preacherLine(row.str(QStringLiteral("sts_pf")), row.str(QStringLiteral("pf")),
                                     row.str(QStringLiteral("nama_pf"))));
    // officersByNumber decides whether the liturgist and PKT come from council numbers looked up
    // in the register or from the names the row stores.
    if (m_setup.officersByNumber) {
        setValue(kLiturgist, councilMember(row.str(QStringLiteral("liturgos"))));
        setValue(kPkt, councilMember(row.str(QStringLiteral("pkt"))));
    } else {
        setValue(kLiturgist, row.str(QStringLiteral("nama_liturgos")));
        setValue(kPkt, row.str(QStringLiteral("nama_pkt")));
    }

    // the validator by member number
    Query validator(DM());
    validator.add(QStringLiteral("select nama_gabung from detail_kk"));
    validator.add(QStringLiteral("where nij=:ni"));
    validator.bind(QStringLiteral("ni"), row.str(QStringLiteral("validasi")));
    validator.open();
    setValue(kValidator, validator.str(QStringLiteral("nama_gabung")));
    showRecord();
}
