/*
 * Builds the setups of the five council report dialogs, which differ only in their filters. Each
 * statement joins majelis with detail_kk on nij, keeps living members with the active council
 * status, and lets the kind's filter callback add conditions and binds before the order by. Each
 * setup's filter text, prefixed with "Filter : ", fills the FQRMajelis filter line, and every
 * setup opens FQRMajelis. The per-sector kind refuses to build its statement when neither of its
 * choices is on.
 */
#include "gui/officers/FRepMajelis.h"

#include "core/DbError.h"
#include "core/officers/Council.h"
#include "core/registry/Register.h"
#include "gui/officers/FQRMajelis.h"

namespace {

using Kind = ReportFilter::Kind;

// Bound as sh against d.sts_hidup, so only members whose detail row carries this status are
// listed.
const QString kLiving = QStringLiteral("Hidup");

// Every council report: the living members' council rows, the office code included, in
// council-number order; `filter` adds its lines and parameters (and may bind another
// status).
ReportDialogSetup councilReport(const QString &name, const QString &caption, const QList<ReportFilter> &filters,
                                std::function<void(Query &, const ReportChoice &)> filter,
                                std::function<QString(const ReportChoice &)> filterText)
{
    ReportDialogSetup s;
    s.name = name;
    s.caption = caption;
    s.filters = filters;
    // The filter is captured by value and called after the two default binds and before the order
    // by. Its lines therefore join as further and-conditions, and it can bind sa again with
    // another status.
    s.statement = [filter](Query &q, const ReportChoice &choice) {
        q.add(QStringLiteral("select m.nimp,m.nij,d.*,m.pnt_dkn,m.sts_aktif,m.periode from majelis m,detail_kk d"));
        q.add(QStringLiteral("where m.nij=d.nij"));
        q.add(QStringLiteral("and d.sts_hidup=:sh and m.sts_aktif=:sa"));
        q.bind(QStringLiteral("sh"), kLiving);
        q.bind(QStringLiteral("sa"), Council::kActive);
        // The plain all-members report passes no filter, so nothing is added here.
        if (filter)
            filter(q, choice);
        q.add(QStringLiteral("order by m.nimp,m.nij,d.sekpel"));
    };
    // This is called without a check, so every caller supplies a filterText.
    s.filterText = [filterText](const ReportChoice &choice) {
        return QStringLiteral("Filter : ") + filterText(choice);
    };
    // Each preview gets its form through reportForm<FQRMajelis>, and kFilter names the text item
    // that takes the filter line.
    s.form = [] { return reportForm<FQRMajelis>(); };
    s.filterName = FQRMajelis::kFilter;
    return s;
}

// A report of one list: `line` binds the chosen entry, mapped by `value`, as `parameter`.
ReportDialogSetup oneListReport(const QString &name, const QString &caption, const QString &listCaption,
                                const QStringList &entries, const QString &line, const QString &parameter,
                                const QString &text, std::function<QVariant(const QString &)> value = {})
{
    // The one list filter sits at index 0. Its chosen entry is both bound and appended after
    // `text` in the filter line.
    return councilReport(
        name, caption, {{Kind::List, listCaption, QStringLiteral("List"), entries}},
        [=](Query &q, const ReportChoice &choice) {
            // An empty line adds no condition, only the bind. The status report uses this to let
            // its choice take the place of the default sa.
            if (!line.isEmpty())
                q.add(line);
            // Without a mapping, the entry text itself is bound.
            q.bind(parameter, value ? value(choice.entry(0)) : QVariant(choice.entry(0)));
        },
        [text](const ReportChoice &choice) { return text + choice.entry(0); });
}

ReportDialogSetup perSector()
{
    // These are the indices of the two filters, in the order they are listed below.
    enum { Region, Sector };
    return councilReport(
        QStringLiteral("FRepMajelisPerSektor"), QStringLiteral("Laporan Majelis Per Sektor"),
        {{Kind::Radio, QStringLiteral("Wilayah"), QStringLiteral("Wilayah"),
          {QStringLiteral("Semua"), QStringLiteral("Utara"), QStringLiteral("Selatan")}},
         {Kind::Radio, QStringLiteral("Sektor"), QStringLiteral("Sektor"), Register::sectors()}},
        [](Query &q, const ReportChoice &choice) {
            // Region is tested first, so when both are on, the region range decides.
            if (choice.isOn(Region)) {
                const Register::SectorRange range = Register::regionSectors(choice.entry(Region));
                // The range is inclusive: sectors range.first through range.last all match.
                q.add(QStringLiteral("and d.sekpel>=:s1 and d.sekpel<=:s2"));
                q.bind(QStringLiteral("s1"), range.first);
                q.bind(QStringLiteral("s2"), range.last);
            } else if (choice.isOn(Sector)) {
                q.add(QStringLiteral("and d.sekpel=:se"));
                // QString::toInt gives 0 for an entry that is not a number.
                q.bind(QStringLiteral("se"), choice.entry(Sector).toInt());
            } else {
                // With neither choice on, the exception abandons the statement and carries this
                // message to the user.
                throw Refusal(QStringLiteral("Maaf...Pilih \"Wilayah\" atau \"Sektor\" dahulu"));
            }
        },
        [](const ReportChoice &choice) {
            // Uses the same Region-before-Sector order as the statement, so the line always names
            // the filter that was applied.
            return choice.isOn(Region) ? QStringLiteral("Majelis Jemaat Wilayah ") + choice.entry(Region)
                                       : QStringLiteral("Majelis Jemaat Sektor Pelayanan ") + choice.entry(Sector);
        });
}

}

// The plain report has no filters and no filter callback. It lists every living member with the
// active council status, and its filter line reads "Filter : Semua Warga Jemaat".
FRepMajelis::FRepMajelis(QWidget *parent)
    : FRepMajelis(councilReport(QStringLiteral("FRepMajelis"), QStringLiteral("Laporan Majelis Jemaat"), {}, {},
                                [](const ReportChoice &) { return QStringLiteral("Semua Warga Jemaat"); }),
                  parent)
{
}

// Every subclass passes its own setup through here.
FRepMajelis::FRepMajelis(ReportDialogSetup setup, QWidget *parent) : ReportDialog(std::move(setup), parent) {}

// Region or sector, as radio choices built by perSector.
FRepMajelisPerSektor::FRepMajelisPerSektor(QWidget *parent) : FRepMajelis(perSector(), parent) {}

// The entry chosen here is bound unchanged to d.sex.
FRepMajelisPerSex::FRepMajelisPerSex(QWidget *parent)
    : FRepMajelis(oneListReport(QStringLiteral("FRepMajelisPerSex"), QStringLiteral("Laporan Majelis Per Jenis Kelamin"),
                                QStringLiteral("Jenis Kelamin"), {QStringLiteral("Pria"), QStringLiteral("Wanita")},
                                QStringLiteral("and d.sex=:se"), QStringLiteral("se"),
                                QStringLiteral("Majelis Jemaat Jenis Kelamin ")),
                  parent)
{
}

FRepMajelisPerJabatan::FRepMajelisPerJabatan(QWidget *parent)
    : FRepMajelis(oneListReport(QStringLiteral("FRepMajelisPerJabatan"), QStringLiteral("Laporan Majelis Per Jabatan"),
                                QStringLiteral("Jabatan"), {QStringLiteral("Penatua"), QStringLiteral("Diaken")},
                                QStringLiteral("and m.pnt_dkn=:pd"), QStringLiteral("pd"),
                                QStringLiteral("Majelis Jemaat Jabatan "),
                                [](const QString &entry) {
                                    // Any entry other than "Diaken" binds Council::kElder, so
                                    // "Penatua" gives kElder.
                                    return entry == QLatin1String("Diaken") ? Council::kDeacon : Council::kElder;
                                }),
                  parent)
{
}

// The status parameter carries the choice: no line of its own.
FRepMajelisPerStatusAktif::FRepMajelisPerStatusAktif(QWidget *parent)
    : FRepMajelis(oneListReport(QStringLiteral("FRepMajelisPerStatusAktif"), QStringLiteral("Laporan Majelis Per Status Aktif"),
                                QStringLiteral("Status"), {Council::kActive, Council::kEnded}, {}, QStringLiteral("sa"),
                                QStringLiteral("Majelis Jemaat Status ")),
                  parent)
{
}
