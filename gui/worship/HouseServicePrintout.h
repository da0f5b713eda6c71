#pragma once

#include "gui/worship/ServicePrintout.h"

class Query;

// What the printout of one kind of service held in a household differs by.
struct HousePrintoutSetup
{
    QString objectName;
    QString caption;
    QString title;                          // "IBADAH SEKTOR PELAYANAN"
    // The record block reads "Kode", "Tanggal", "Jam", then where the service was held
    // (`place`), the host, "Ayat Bacaan", what it was about (`topic`, when there is one),
    // the preacher and the attendance; each line named by the row's column.
    QList<ServicePrintout::Entry> place;
    QList<ServicePrintout::Entry> topic;
    // The liturgist and PKT officer: council numbers (liturgos, pkt) printed as the council
    // register names them; false: the names the record stores (nama_liturgos, nama_pkt).
    bool officersByNumber = true;
    QString signature;                      // the validator's caption under "Pengesahan"
};

// The printed form of a house service (sector, thanksgiving) or of one PELKAT meeting: the
// record with its collection and thanksgiving offering, the validator's name under
// "Pengesahan", the preacher, liturgist and PKT officer with their titles, the evaluation.
class HouseServicePrintout : public ServicePrintout
{
    Q_OBJECT
public:
    HouseServicePrintout(const HousePrintoutSetup &setup, QWidget *parent = nullptr);

    // `row`: the current row of the kind's search (for PELKAT one meeting line joined to its
    // day); previewed modally.
    void previewRecord(const Query &row);

private:
    // "Pdt. " / "Vik. " before a pastor's or vicar's name, a council member's office before
    // theirs, the plain name for anyone else.
    QString preacherLine(const QString &kind, const QString &number, const QString &name);
    QString councilMember(const QString &nimp, QString *office = nullptr);

    HousePrintoutSetup m_setup;
    QList<Entry> m_record;
};
