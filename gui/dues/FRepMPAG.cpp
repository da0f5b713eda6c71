/*
 * Sets up the dues payment report dialog: three radio filters (period, payment days, name) and a
 * sector check. Every callback first turns the dialog's choice into a DuesReport::Choice through
 * duesChoice, so the statement, captions, counts and spreadsheet export all see the same
 * selection. The preview uses FQRRepMPAG, and its sector, paid and member texts are set in texts.
 * The "MS-Excel" action prepares and opens its own query before exporting it.
 */
#include "gui/dues/FRepMPAG.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/dues/Dues.h"
#include "core/dues/DuesReport.h"
#include "core/registry/Register.h"
#include "gui/SpreadsheetExport.h"
#include "gui/dues/FQRRepMPAG.h"

namespace {

using Kind = ReportFilter::Kind;

// Indexes of the filters, in the order of s.filters; duesChoice reads the choice by them, so the
// two orders must stay the same.
enum { Period, PaidDate, Name, Sector };

DuesReport::Choice duesChoice(const ReportChoice &choice)
{
    DuesReport::Choice c;
    // The first switched-on radio wins, checked in the order period, paid date, name; with none
    // on, c.by keeps its default.
    if (choice.isOn(Period)) {
        c.by = DuesReport::By::Period;
        c.period = choice.entry(Period);
    } else if (choice.isOn(PaidDate)) {
        c.by = DuesReport::By::PaidDate;
        c.from = choice.from(PaidDate);
        c.to = choice.to(PaidDate);
    } else if (choice.isOn(Name)) {
        c.by = DuesReport::By::Name;
        c.name = choice.entry(Name);
    }
    c.bySector = choice.isOn(Sector);
    // The sector is read even when its filter is off; bySector decides whether it counts, and text
    // that is not a number gives 0.
    c.sector = choice.entry(Sector).toInt();
    return c;
}

// A count as the report shows it: 3 gives "3 Orang".
QString orang(qint64 count) { return QString::number(count) + QStringLiteral(" Orang"); }

ReportDialogSetup duesReport()
{
    const QDate today = Clock::today();
    ReportDialogSetup s;
    s.name = QStringLiteral("FRepMPAG");
    s.caption = QStringLiteral("Laporan Pembayaran MPUK");
    s.filters = {ReportFilter(Kind::Radio, QStringLiteral("Periode"), QStringLiteral("Periode"), Dues::periods(today))
                     .preselect(Dues::currentPeriod(today)),
                 ReportFilter(Kind::Radio, QStringLiteral("Tgl.Bayar"), QStringLiteral("TglBayar")).days(),
                 ReportFilter(Kind::Radio, QStringLiteral("Nama"), QStringLiteral("Nama")).text(),
                 ReportFilter(Kind::Check, QStringLiteral("SekPel"), QStringLiteral("SekPel"), Register::sectors())};
    s.statement = [](Query &q, const ReportChoice &choice) {
        // The preview passes true to prepareLines and the spreadsheet action passes false, with
        // the same choice otherwise.
        DuesReport::prepareLines(q, duesChoice(choice), true);
    };
    s.filterText = [](const ReportChoice &choice) { return DuesReport::filterCaption(duesChoice(choice)); };
    s.texts = [](Report &r, const ReportChoice &choice) {
        const DuesReport::Choice c = duesChoice(choice);
        r.setText(FQRRepMPAG::kSector, DuesReport::sectorCaption(c));
        r.setText(FQRRepMPAG::kPaid, orang(DuesReport::paidCount(DM(), c)));
        r.setText(FQRRepMPAG::kMembers, orang(DuesReport::memberCount(DM(), c)));
    };
    s.form = [] { return reportForm<FQRRepMPAG>(); };
    s.filterName = FQRRepMPAG::kFilter;
    s.actions = {{QStringLiteral("MS-Excel"), [](Query &rows, const ReportChoice &choice) {
                      const DuesReport::Choice c = duesChoice(choice);
                      DuesReport::prepareLines(rows, c, false);
                      // The action opens the rows itself before handing them to the export.
                      rows.open();
                      SpreadsheetExport::exportQuery(rows, FRepMPAG::kExportQuestion, DuesReport::exportName(c));
                  }}};
    // Grid columns use the field name as both caption and field.
    for (const char *column : {"no_kwitansi", "periode", "tgl_bayar", "nij", "nama_gabung", "nominal", "sex",
                               "sekpel", "keterangan"})
        s.grid << QueryGrid::Column{column, column};
    return s;
}

}

FRepMPAG::FRepMPAG(QWidget *parent) : ReportDialog(duesReport(), parent) {}
