#pragma once

#include "gui/worship/ServicePrintout.h"

// What the printout of one kind of service held in the church building differs by.
struct ChurchPrintoutSetup
{
    QString objectName;
    QString caption;
    QString title;                 // "IBADAH HARI MINGGU"
    QString table;                 // the record's: ibadah_minggu
    QString linesTable;            // its duty lines: ibadah_minggu_detail
    QString preacherKind;          // the column printed as "PF": pf
    QString holiday;               // printed as "Ibadah" after "Tempat" when named: judul_ibadah
    QString linesOrder;            // i.id (as entered), i.petugas (by slot as text)
};

// The printed form of a service held in the church building (Sunday, church holiday): the
// record with its offerings, the council members on duty, the two validators and the
// preacher under "Pengesahan", the service's support and evaluation.
class ChurchServicePrintout : public ServicePrintout
{
    Q_OBJECT
public:
    ChurchServicePrintout(const ChurchPrintoutSetup &setup, QWidget *parent = nullptr);

    // `row`: the current row of "select * from <table>"; previewed modally.
    void previewRecord(const Query &row);

private:
    ChurchPrintoutSetup m_setup;
    Query *m_duties;
    Query *m_validators;
};
