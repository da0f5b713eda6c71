/*
 * Builds the setups of five member-report dialogs on one pattern: memberReport joins families with
 * members, and a per-report filter function turns the dialog's choice into extra statement lines,
 * bound parameters and the printed filter line. allMembers feeds the family-grouped
 * FQRWargaJemaat; the others feed the flat FQRWargaJemaat2. Each dialog class only hands its setup
 * to ReportDialog.
 */
#include "gui/registry/FRepWargaJemaat.h"

#include "core/DbError.h"
#include "core/registry/Register.h"
#include "gui/registry/FQRWargaJemaat.h"

namespace {

using Kind = ReportFilter::Kind;

// Ordering by family number first keeps each family's members together, which the grouped form's
// break on nik needs.
const QString kByFamily = QStringLiteral("order by h.nik,d.nij,d.sekpel");
// The leading space lets it be appended straight after the rest of the filter text.
const QString kConfirmedNote = QStringLiteral(" (Warga Sidi Jemaat)");

// What a choice adds to the statement: its lines with their parameters (bound only when
// there is a query to bind them to), and the filter line it prints after "Filter : ".
struct MemberFilter
{
    // Null while only the filter text is wanted; bind then records nothing.
    Query *query = nullptr;
    // Statement lines, added in order after the join condition.
    QStringList lines;
    QString text;

    MemberFilter &bind(const QString &name, const QVariant &value)
    {
        if (query)
            query->bind(name, value);
        return *this;
    }
    MemberFilter &line(const QString &sql) { lines << sql; return *this; }
    MemberFilter &line(const QString &sql, const QString &name, const QVariant &value)
    {
        return line(sql).bind(name, value);
    }
    // the conditions given, as one "and …" line
    MemberFilter &conditions(const QStringList &parts)
    {
        // No parts, no line: an empty list adds nothing rather than a dangling "and".
        if (!parts.isEmpty())
            lines << QStringLiteral("and ") + parts.join(QStringLiteral(" and "));
        return *this;
    }
    // confirmed members only: the parameter of "d.sidi=:si"
    MemberFilter &confirmed() { return bind(QStringLiteral("si"), Register::kYes); }
};

// Every member report: families joined with their members (a member whose family record
// is missing never shows), only the printed columns, the filter's lines, then `ordering`.
// `filter` reads the choice for both the statement (with a query: living members unless
// it binds another status) and the filter line (without one).
ReportDialogSetup memberReport(const QString &name, const QString &caption, const QList<ReportFilter> &filters,
                               std::function<void(MemberFilter &, const ReportChoice &)> filter,
                               bool grouped = false, const QString &ordering = kByFamily)
{
    ReportDialogSetup s;
    s.name = name;
    s.caption = caption;
    s.filters = filters;
    s.statement = [filter, ordering](Query &q, const ReportChoice &choice) {
        q.add(QStringLiteral("select h.nik,h.nama_kk,h.tgl_input_daftar,d.nij,d.nama_gabung,d.tgl_lahir,d.sex,"
                             "d.sts_kel,d.sekpel,d.pelkat,d.baptis,d.sidi,d.gol_darah,d.no_hp,d.alamat"));
        q.add(QStringLiteral("from header_kk h,detail_kk d"));
        q.add(QStringLiteral("where h.nik=d.nik"));
        // The default status is bound before the filter runs, so a filter that binds :sh again, as
        // perStatus does, binds it after this one.
        q.bind(QStringLiteral("sh"), Register::kAlive);
        MemberFilter f;
        f.query = &q;
        filter(f, choice);
        // Every line the filters give starts with "and", so each continues the where clause ahead
        // of the ordering.
        for (const QString &line : f.lines)
            q.add(line);
        q.add(ordering);
    };
    // The same filter runs again without a query, only for f.text, so it must give the same text
    // and throw the same refusals in both runs.
    s.filterText = [filter](const ReportChoice &choice) {
        MemberFilter f;
        filter(f, choice);
        return QStringLiteral("Filter : ") + f.text;
    };
    // grouped picks the form and the filter field name together, so the filter line lands on the
    // form that prints it.
    if (grouped) {
        s.form = [] { return reportForm<FQRWargaJemaat>(); };
        s.filterName = FQRWargaJemaat::kFilter;
    } else {
        s.form = [] { return reportForm<FQRWargaJemaat2>(); };
        s.filterName = FQRWargaJemaat2::kFilter;
    }
    return s;
}

// A check-box filter; entries, when given, are its values to pick from.
ReportFilter check(const QString &caption, const QString &name, const QStringList &entries = {})
{
    return {Kind::Check, caption, name, entries};
}

// Shared by three reports; each adds the sidi condition and the note itself.
const ReportFilter kConfirmed = check(QStringLiteral("Sidi"), QStringLiteral("Sidi"));

ReportDialogSetup allMembers()
{
    // The enum follows the order of the filters passed below; choice.isOn and choice.entry take
    // these indices.
    enum { All, Confirmed, Sector, Pelkat };
    return memberReport(
        QStringLiteral("FRepWargaJemaat"), QStringLiteral("Laporan Warga Jemaat"),
        {{Kind::Radio, QStringLiteral("Semua Warga Jemaat"), QStringLiteral("SemuaWargaJemaat")},
         {Kind::Radio, QStringLiteral("Semua Warga Sidi Jemaat"), QStringLiteral("SemuaWargaSidiJemaat"), {},
          QStringLiteral("(Sudah SIDI)")},
         check(QStringLiteral("SekPel"), QStringLiteral("SekPel"), Register::sectors()),
         check(QStringLiteral("PelKat"), QStringLiteral("PelKat"), Register::pelkatGroups())},
        [](MemberFilter &f, const ReportChoice &choice) {
            // With neither radio chosen, the Refusal stops both the statement and the filter text.
            if (choice.isOn(Confirmed)) {
                f.line(QStringLiteral("and d.sts_hidup=:sh and d.sidi=:si"));
                f.confirmed();
                f.text = QStringLiteral("Semua Warga Sidi Jemaat");
            } else if (choice.isOn(All)) {
                f.line(QStringLiteral("and d.sts_hidup=:sh"));
                f.text = QStringLiteral("Semua Warga Jemaat");
            } else {
                throw Refusal(QStringLiteral("Maaf...Anda belum memilih jenis yang mau ditampilkan"));
            }
            // a member is listed in a sector only when the family is in it too
            if (choice.isOn(Sector)) {
                // toInt gives 0 for text that is not a number.
                const int sector = choice.entry(Sector).toInt();
                f.line(QStringLiteral("and h.sekpel=:hse and d.sekpel=:dse"), QStringLiteral("hse"), sector)
                    .bind(QStringLiteral("dse"), sector);
                f.text += QStringLiteral(" Sektor Pelayanan ") + choice.entry(Sector);
            }
            if (choice.isOn(Pelkat)) {
                f.line(QStringLiteral("and d.pelkat=:pe"), QStringLiteral("pe"), choice.entry(Pelkat));
                // With a sector chosen, the PelKat filter still narrows the rows but is left out
                // of the text: All, sector 3 and a PelKat print "Semua Warga Jemaat Sektor
                // Pelayanan 3".
                if (!choice.isOn(Sector))
                    f.text += QStringLiteral(" Pelayanan Kategorial ") + choice.entry(Pelkat);
            }
        },
        true);
}

ReportDialogSetup perSector()
{
    // Index order of the filters below; the sector list always applies.
    enum { Sector, Confirmed, Pelkat, Sex };
    return memberReport(
        QStringLiteral("FRepJemaatPerSektor"), QStringLiteral("Laporan Jemaat Per Sektor"),
        {{Kind::List, QStringLiteral("Sektor"), QStringLiteral("Sektor"), Register::sectors()}, kConfirmed,
         check(QStringLiteral("PelKat"), QStringLiteral("PelKat"), Register::pelkatGroups()),
         check(QStringLiteral("Sex"), QStringLiteral("Sex"), Register::sexes())},
        [](MemberFilter &f, const ReportChoice &choice) {
            // The sector is bound as the chosen text, where allMembers binds a number.
            f.line(QStringLiteral("and d.sts_hidup=:sh and d.sekpel=:se"), QStringLiteral("se"),
                   choice.entry(Sector));
            f.text = QStringLiteral("Warga Jemaat Sektor Pelayanan : ") + choice.entry(Sector);
            // The optional conditions collect into one line: Confirmed and Sex give "and
            // d.sidi=:si and d.sex=:sx".
            QStringList parts;
            if (choice.isOn(Confirmed)) {
                parts << QStringLiteral("d.sidi=:si");
                f.confirmed();
            }
            if (choice.isOn(Pelkat)) {
                parts << QStringLiteral("d.pelkat=:pe");
                f.bind(QStringLiteral("pe"), choice.entry(Pelkat));
                f.text += QStringLiteral(" & Pelayanan Kategorial : ") + choice.entry(Pelkat);
            }
            if (choice.isOn(Sex)) {
                parts << QStringLiteral("d.sex=:sx");
                f.bind(QStringLiteral("sx"), choice.entry(Sex));
                f.text += QStringLiteral(" & Jenis Kelamin : ") + choice.entry(Sex);
            }
            f.conditions(parts);
            // The confirmed note is appended last, after the PelKat and sex text.
            if (choice.isOn(Confirmed))
                f.text += kConfirmedNote;
        });
}

ReportDialogSetup perPelkat()
{
    enum { Pelkat, Confirmed, Region, Sex };
    // Flat form ordered by member sector, then family number and member number.
    return memberReport(
        QStringLiteral("FRepJemaatPerPelkat"), QStringLiteral("Laporan Jemaat Per Pelkat"),
        {{Kind::List, QStringLiteral("Pelkat"), QStringLiteral("Pelkat"), Register::pelkatGroups()}, kConfirmed,
         check(QStringLiteral("Wilayah"), QStringLiteral("Wilayah"), {QStringLiteral("Utara"), QStringLiteral("Selatan")}),
         check(QStringLiteral("Sex"), QStringLiteral("Sex"), Register::sexes())},
        [](MemberFilter &f, const ReportChoice &choice) {
            // The PelKat entry always applies; each optional filter adds its own line.
            f.line(QStringLiteral("and d.sts_hidup=:sh and d.pelkat=:pe"), QStringLiteral("pe"), choice.entry(Pelkat));
            f.text = QStringLiteral("Warga Jemaat Pelayanan Kategorial : ") + choice.entry(Pelkat);
            if (choice.isOn(Confirmed)) {
                f.line(QStringLiteral("and d.sidi=:si"));
                f.confirmed();
            }
            if (choice.isOn(Region)) {
                // The region name maps to a range of sectors; >= and <= include both ends.
                const Register::SectorRange range = Register::regionSectors(choice.entry(Region));
                f.line(QStringLiteral("and d.sekpel>=:s1 and d.sekpel<=:s2"), QStringLiteral("s1"), range.first)
                    .bind(QStringLiteral("s2"), range.last);
                f.text += QStringLiteral(" Wilayah ") + choice.entry(Region);
            }
            if (choice.isOn(Sex)) {
                f.line(QStringLiteral("and d.sex=:sx"), QStringLiteral("sx"), choice.entry(Sex));
                f.text += QStringLiteral(" Jenis Kelamin : ") + choice.entry(Sex);
            }
            if (choice.isOn(Confirmed))
                f.text += kConfirmedNote;
        },
        false, QStringLiteral("order by d.sekpel,h.nik,d.nij"));
}

ReportDialogSetup perBloodGroup()
{
    enum { BloodGroup, Confirmed };
    return memberReport(
        QStringLiteral("FRepJemaatPerGolDarah"), QStringLiteral("Laporan Jemaat Per Gol.Darah"),
        {{Kind::List, QStringLiteral("Gol.Darah"), QStringLiteral("GolDarah"), Register::bloodGroups()}, kConfirmed},
        [](MemberFilter &f, const ReportChoice &choice) {
            // Living members of the chosen blood group; Confirmed adds the sidi line and the note
            // together.
            f.line(QStringLiteral("and d.sts_hidup=:sh and d.gol_darah=:gd"), QStringLiteral("gd"),
                   choice.entry(BloodGroup));
            f.text = QStringLiteral("Warga Jemaat Golongan Darah : ") + choice.entry(BloodGroup);
            if (choice.isOn(Confirmed)) {
                f.line(QStringLiteral("and d.sidi=:si"));
                f.confirmed();
                f.text += kConfirmedNote;
            }
        });
}

// Every status but that of a member not yet confirmed as registered.
ReportDialogSetup perStatus()
{
    // A local copy of the register's statuses, so removing one here leaves Register::statuses() as
    // it was.
    QStringList statuses = Register::statuses();
    statuses.removeAll(QStringLiteral("Data Baru"));
    return memberReport(
        QStringLiteral("FRepJemaatStsHidup"), QStringLiteral("Laporan Jemaat Status Hidup"),
        {{Kind::List, QStringLiteral("Status Hidup"), QStringLiteral("StsHidup"), statuses}},
        [](MemberFilter &f, const ReportChoice &choice) {
            // Binds :sh to the chosen status after memberReport's default, so any offered status,
            // not only the living, is listed; entry(0) is the single list filter.
            f.line(QStringLiteral("and d.sts_hidup=:sh"), QStringLiteral("sh"), choice.entry(0));
            f.text = QStringLiteral("Warga Jemaat Status Hidup : ") + choice.entry(0);
        });
}

}

// The plain window lists with allMembers; the other dialogs pass their own setup through the
// second constructor.
FRepWargaJemaat::FRepWargaJemaat(QWidget *parent) : FRepWargaJemaat(allMembers(), parent) {}

// The setup is handed on by move to ReportDialog.
FRepWargaJemaat::FRepWargaJemaat(ReportDialogSetup setup, QWidget *parent) : ReportDialog(std::move(setup), parent) {}

FRepJemaatPerSektor::FRepJemaatPerSektor(QWidget *parent) : FRepWargaJemaat(perSector(), parent) {}

FRepJemaatPerPelkat::FRepJemaatPerPelkat(QWidget *parent) : FRepWargaJemaat(perPelkat(), parent) {}

FRepJemaatPerGolDarah::FRepJemaatPerGolDarah(QWidget *parent) : FRepWargaJemaat(perBloodGroup(), parent) {}

FRepJemaatStsHidup::FRepJemaatStsHidup(QWidget *parent) : FRepWargaJemaat(perStatus(), parent) {}
