/*
 * Lays out the printed baptism request from a register row: a registration block, the child, the
 * parents, the council's notes, the attached documents and a signature block. Each line pairs a
 * caption with a value read from the row when printed. Later sections copy an earlier one to
 * inherit its caption width and tab stops.
 */
#include "gui/sacraments/FQRDaftarBaptis.h"

#include "core/sacraments/Registers.h"

FQRDaftarBaptis::FQRDaftarBaptis(QWidget *parent)
    : RequestForm("FQRDaftarBaptis", "Form Permohonan Pelayanan Baptisan", "FORM PERMOHONAN PELAYANAN BAPTISAN", parent)
{
    const double w = contentWidth();
    // Used as the shown condition of the two church rows. The outside church's letter number and
    // name print only for a row whose internal_eksternal equals Sacraments::kExternal.
    const Condition external = equals("internal_eksternal", Sacraments::kExternal);

    Row church = line("No.Surat Gereja", column("no_surat_gereja_luar"));
    church.shown = external;
    Row churchName = line("Nama Gereja", column("nama_gereja"));
    churchName.shown = external;
    // The second line has no caption and wraps the status in brackets: a status of X prints as
    // [X].
    addRegistration({line("No.Registrasi", column("no_reg")),
                     line({}, [](const Query &row) { return "[" + row.str("internal_eksternal") + "]"; }), church,
                     churchName});

    Section child;
    child.heading = "ANAK YANG AKAN DIBAPTIS";
    child.captionWidth = 42;
    child.rows = {line("1. Nama", member("nij", "nama_baptis")),
                  line("2. Tempat/Tgl.Lahir", placeDate("tmpt_lahir_baptis", "tgl_lahir_baptis", ", ")),
                  line("3. No.Akte Kelahiran", column("no_akte_kelahiran"))};
    addSection(child);

    // Copying child keeps its captionWidth of 42; only the heading, the tab stops and the rows
    // change.
    Section parents = child;
    parents.heading = "KETERANGAN ORANG TUA/WALI";
    parents.tabs = {0, 45};
    parents.rows = {line("4. Nama Ayah", member("nij_ayah", "nama_ayah")),
                    line("5. Tempat/Tgl.Lahir", placeDate("tmpt_lahir_ayah", "tgl_lahir_ayah", ", ")),
                    line("6. Pekerjaan", column("pekerjaan_ayah")),
                    line("7. Nama Ibu", member("nij_ibu", "nama_ibu")),
                    line("8. Tempat/Tgl.Lahir", placeDate("tmpt_lahir_ibu", "tgl_lahir_ibu", ", ")),
                    line("9. Pekerjaan", column("pekerjaan_ibu")),
                    line("10. No.Akte Nikah", column("no_akte_nikah")),
                    line("11. Alamat", column("alamat")),
                    {"12. SekPel", {Cell{{}, column("sekpel")}, Cell{"No.Telpon/HP", column("no_tlp")}}}};
    addSection(parents);

    // Inherits the tabs {0, 45} from parents and widens the captions to 48.
    Section council = parents;
    council.heading = "CATATAN MAJELIS";
    council.captionWidth = 48;
    council.rows = {{"1. Pengembalaan Baptisan",
                     {Cell{"Tanggal", date("tgl_pengembalaan")}, Cell{"Pukul", time("jam_pengembalaan")}}},
                    {"2. Pelaksanaan Baptisan",
                     {Cell{"Tanggal", date("tgl_pelaksanaan")}, Cell{"Pukul", service("jam_pelaksanaan")}}},
                    line("3. Dilayani Oleh", column("dilayani_oleh"))};
    addSection(council);

    // A fresh Section, so none of the earlier caption width or tab stops carry over.
    Section documents;
    documents.heading = "PERSYARATAN TERLAMPIR";
    documents.rows = {attachment("Copy Kartu Warga Jemaat (Print dari Gereja)", "cp_kartu_warga_jemaat"),
                      attachment("Copy Akte Kelahiran", "cp_akte_lahir"),
                      attachment("Copy Surat Nikah Gereja", "cp_srt_nkh_grj"),
                      attachment("Copy Akte Nikah Catatan Sipil", "cp_akt_nkh_capil"),
                      attachment("Biaya Administrasi", "biaya_admin")};
    addSection(documents);

    // Two signature columns 80 wide, one at the left edge and one ending at the content width; the
    // right one carries the print date above Yang Memohon.
    const double sw = 80, right = w - sw;
    addBlock(33, {{0, 0, sw, "Mengetahui,"},
                  {0, 5, sw, "Majelis Jemaat"},
                  {0, 22, sw, kDashes},
                  {0, 27, sw, "Kordinator Sektor"},
                  {right, 0, sw, {}, printedAt()},
                  {right, 5, sw, "Yang Memohon"},
                  {right, 22, sw, kDashes},
                  {right, 27, sw, "Orang Tua / Wali"}});
}
