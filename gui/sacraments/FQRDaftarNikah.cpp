/*
 * Lays out the printed wedding blessing request as one section with two value columns, groom then
 * bride, followed by a signature block. Most columns exist once per side with the suffix _pria or
 * _wanita, so rows are built from functions that take the suffix and return the value to print.
 * For the ceremony rows, the same two columns hold the civil registration and the church blessing
 * instead.
 */
#include "gui/sacraments/FQRDaftarNikah.h"

#include "core/DataModule.h"
#include "core/shell/Setup.h"

namespace {

using Row = RequestForm::Row;
using Cell = RequestForm::Cell;
using Value = RequestForm::Value;

// the groom's value and the bride's, made from the column's side ("_pria", "_wanita")
Row both(const QString &caption, const std::function<Value(const QString &side)> &value, bool indent = false)
{
    // The suffix is appended last, so value receives only it; col("nama") turns it into
    // column("nama_pria") and column("nama_wanita").
    Row row{caption, {Cell{{}, value(QStringLiteral("_pria"))}, Cell{{}, value(QStringLiteral("_wanita"))}}};
    row.indent = indent;
    return row;
}

}

FQRDaftarNikah::FQRDaftarNikah(QWidget *parent)
    : RequestForm("FQRDaftarNikah", "Form Permohonan Pemberkatan Nikah Gereja",
                  "FORM PERMOHONAN PEMBERKATAN NIKAH GEREJA", parent)
{
    const double w = contentWidth();

    addRegistration({line({}, [](const Query &row) { return "No. " + row.str("no_reg"); })}, 0);

    // place and date without a blank after the comma
    const auto bornAt = [](const QString &who) {   // who: "", "_ayah", "_ibu"
        // Two steps: who picks the person, then side picks the groom's or the bride's record;
        // bornAt("_ayah") given "_wanita" reads tmpt_lahir_ayah_wanita and tgl_lahir_ayah_wanita.
        return [who](const QString &side) {
            return placeDate("tmpt_lahir" + who + side, "tgl_lahir" + who + side, ",");
        };
    };
    const auto col = [](const QString &name) { return [name](const QString &side) { return column(name + side); }; };

    Section couple;
    couple.captionWidth = 40;
    couple.tabs = {0, 73};
    Row heads{{}, {Cell::fixed("Mempelai Pria", true), Cell::fixed("Mempelai Wanita", true)}};
    Row guardian = both("12. Nama Wali", col("nama_wali"));
    // the guardian's birth stays blank with no guardian named
    Row guardianBorn = both("Tempat/Tgl.Lahir", [](const QString &side) -> Value {
        const Value born = placeDate("tmpt_lahir_wali" + side, "tgl_lahir_wali" + side, ",");
        // The place-and-date value is built once per side; when printing, it runs only if that
        // side's nama_wali column is non-empty.
        return [side, born](const Query &row) { return row.str("nama_wali" + side).isEmpty() ? QString() : born(row); };
    }, true);
    Row service{"14. Pelaksanaan Nikah",
                {Cell::fixed("CATATAN SIPIL", true), Cell::fixed("PEMBERKATAN GEREJA", true)}};
    const auto ceremony = [](const QString &caption, const Value &civil, const Value &church) {
        Row row{caption, {Cell{{}, civil}, Cell{{}, church}}};
        row.indent = true;
        return row;
    };
    // notes, prepared and blessing have no cells, so they print as captions only.
    Row notes{"15. Catatan Majelis", {}};
    Row prepared{"- Bersedia mengikuti Pengembalaan & Katekisasi Pranikah", {}};
    prepared.indent = true;
    Row blessing{"- Pelayanan Pemberkatan", {}};
    blessing.indent = true;
    couple.rows = {
        heads,
        both("1. Nama", col("nama")),
        both("2. Tempat/Tgl.Lahir", bornAt({})),
        both("3. Pekerjaan", col("pekerjaan")),
        both("4. Alamat/Sektor",
             [](const QString &side) -> Value {
                 // Joins the two with a slash even when they are empty: alamat_pria "A" and
                 // sekpel_pria "3" print "A/3", and two blank columns print "/".
                 return [side](const Query &row) { return row.str("alamat" + side) + "/" + row.str("sekpel" + side); };
             }),
        both("5. No.Telpon", col("no_tlp")),
        both("6. Anggota Jemaat", col("jemaat")),
        both("7. Tempat/Tgl.Baptis",
             [](const QString &side) { return placeDate("tmpt_baptis" + side, "tgl_baptis" + side, ","); }),
        both("8. Tempat/Tgl.Sidi",
             [](const QString &side) { return placeDate("tmpt_sidi" + side, "tgl_sidi" + side, ","); }),
        both("9. Suku Bangsa", col("suku_bangsa")),
        both("10. Nama Ayah", col("nama_ayah")),
        both("Tempat/Tgl.Lahir", bornAt("_ayah"), true),
        both("11. Nama Ibu", col("nama_ibu")),
        both("Tempat/Tgl.Lahir", bornAt("_ibu"), true),
        guardian,
        guardianBorn,
        Row{"13. Saksi-Saksi Nikah", {}},
        both("Nama", col("nama_saksi"), true),
        both("Umur", col("umur_saksi"), true),
        both("Pekerjaan", col("pekerjaan_saksi"), true),
        both("Alamat", col("alamat_saksi"), true),
        service,
        ceremony("Tempat/Tanggal", placeDate("tmpt_capil", "tgl_capil", ","),
                 placeDate("tmpt_pemberkatan", "tgl_pemberkatan", ",")),
        ceremony("Waktu", time("jam_capil"), time("jam_pemberkatan")),
        ceremony("Oleh", column("dilayani_oleh_capil"), column("dilayani_oleh_pemberkatan")),
        notes,
        prepared,
        blessing,
    };
    addSection(couple);

    // the couple sign as applicants; under them the council's chair and the sector's coordinator
    const Value church = [](const Query &) { return ChurchInfo::read(DM()).name; };
    const Value chair = [](const Query &) { return pastor(); };
    // Left and right halves: the groom's name and the chair sit at x 0; the bride's name, the
    // coordinator's dashes and the print date sit at half the content width; entries of width w
    // span both halves.
    const double half = w / 2;
    addBlock(60, {{half, 0, half, {}, printedAt()},
                  {0, 5, w, "Pemohon", {}, true},
                  {0, 10, half, "Mempelai Pria"},
                  {half, 10, half, "Mempelai Wanita"},
                  {0, 25, half, {}, column("nama_pria")},
                  {half, 25, half, {}, column("nama_wanita")},
                  {0, 32, w, "Majelis Jemaat", {}, true},
                  {0, 37, w, {}, church},
                  {0, 42, half, "Ketua"},
                  {half, 42, half, "Kordinator Sektor"},
                  {0, 55, half, {}, chair},
                  {half, 55, half, kDashes}});
}
