/*
 * Lays out the printed catechism and confirmation request from a register row: registration,
 * candidate, both parents, the council's notes, the documents in two side-by-side columns and
 * three signature slots. Values are read from the row when printed. The parents' section copies
 * the candidate's layout and numbers its lines on from it.
 */
#include "gui/sacraments/FQRDaftarKatekisasi.h"

#include "core/sacraments/Registers.h"

FQRDaftarKatekisasi::FQRDaftarKatekisasi(QWidget *parent)
    : RequestForm("FQRDaftarKatekisasi", "Form Permohonan Pelayanan Katekisasi Sidi",
                  "FORM PERMOHONAN PELAYANAN KATEKISASI SIDI", parent)
{
    const double w = contentWidth();

    // Unlike the baptism form, the status prints bare, and the outside church's letter number
    // prints whatever the status.
    addRegistration({line("No.Registrasi", column("no_reg")), line({}, column("internal_eksternal")),
                     line("No.Surat Gereja", column("no_surat_gereja_luar"))});

    Section candidate;
    candidate.heading = "CALON KATEKISASI";
    candidate.captionWidth = 42;
    candidate.tabs = {0, 95};
    candidate.rows = {line("1. Nama", member("nij", "nama_sidi")),
                      line("2. Tempat/Tgl.Lahir", placeDate("tmpt_lahir_sidi", "tgl_lahir_sidi", ", ")),
                      line("3. Tempat/Tgl.Baptis", placeDate("tmpt_baptis", "tgl_baptis", ", ")),
                      line("4. Pekerjaan", column("pekerjaan_sidi")),
                      {"5. Alamat", {Cell{{}, column("alamat_sidi")}, Cell{"Telp.", column("no_tlp_sidi")}}},
                      line("6. Sektor Pelayanan", column("sekpel_sidi")),
                      line("7. Asal Gereja/Agama", column("asal_gereja_agama_sidi"))};
    addSection(candidate);

    // the father, then the mother, numbered on from the candidate
    const auto parentRows = [](int first, const QString &nameCaption, const QString &who) {
        // first + i numbers the six lines. The father, passed 8, takes 8 to 13 after the
        // candidate's seven lines; the mother, passed 14, takes 14 to 19.
        const auto n = [first](int i) { return QString::number(first + i) + ". "; };
        return QList<Row>{line(n(0) + nameCaption, member("nij_" + who, "nama_" + who)),
                          line(n(1) + "Umur", age("tgl_lahir_" + who)),
                          line(n(2) + "Pekerjaan", column("pekerjaan_" + who)),
                          {n(3) + "Alamat", {Cell{{}, column("alamat_" + who)}, Cell{"Telp.", column("no_tlp_" + who)}}},
                          line(n(4) + "SekPel", column("sekpel_" + who)),
                          line(n(5) + "Asal Gereja/Agama", column("asal_gereja_agama_" + who))};
    };
    // Copied from candidate to keep its caption width of 42 and tab stops {0, 95}.
    Section parents = candidate;
    parents.heading = "KETERANGAN ORANG TUA";
    parents.rows = parentRows(8, "Nama Ayah", "ayah") + parentRows(14, "Nama Ibu", "ibu");
    addSection(parents);

    Section council;
    council.heading = "CATATAN MAJELIS";
    council.captionWidth = 48;
    council.tabs = {0, 45};
    council.rows = {{"1. Pengembalaan Sidi",
                     {Cell{"Tanggal", date("tgl_pengembalaan")}, Cell{"Pukul", time("jam_pengembalaan")}}},
                    {"2. Pelaksanaan Sidi",
                     {Cell{"Tanggal", date("tgl_pelaksanaan")}, Cell{"Pukul", service("jam_pelaksanaan")}}},
                    line("3. Dilayani Oleh", column("dilayani_oleh"))};
    addSection(council);

    // the documents in two columns, the longer captions at the left
    const double left = 100;
    Section documents;
    documents.heading = "PERSYARATAN TERLAMPIR";
    documents.width = left;
    documents.rows = {attachment("Copy Kartu Warga Jemaat (Print dari Gereja)", "cp_kartu_warga_jemaat"),
                      attachment("Copy Akte Kelahiran", "cp_akte_lahir"),
                      attachment("Copy Tanda Pengenal", "cp_td_pengenal"),
                      attachment("2 Lembar Pas Photo Berwarna (Uk.3X4 Memakai Kemeja)", "2_lbr_pas_foto")};
    addSection(documents);
    Section moreDocuments = documents;
    moreDocuments.heading.clear();
    // The second column starts 4 past the first column's width of 100, takes the rest of the
    // content width and has no heading of its own.
    moreDocuments.x = left + 4;
    moreDocuments.width = w - left - 4;
    moreDocuments.beside = true;
    Row declarationNote("(Bagi yang berasal dari Agama lain)");
    // A caption-only row, indented beneath Surat Pernyataan.
    declarationNote.indent = true;
    moreDocuments.rows = {attachment("Copy Surat Baptis", "cp_srt_bpts"),
                          attachment("Surat Pernyataan", "srt_pernyataan"), declarationNote,
                          attachment("Biaya Administrasi", "biaya_admin")};
    addSection(moreDocuments);

    // an external candidate's pastor signs by hand
    const Value pastorLine = [](const Query &row) {
        // An external candidate gets an empty name, and any empty name, whether external or
        // returned empty by pastor(), prints kDots instead.
        const QString name = row.str("internal_eksternal") == Sacraments::kExternal ? QString() : pastor();
        return name.isEmpty() ? kDots : name;
    };
    // Three slots 58 wide: at the left edge, centred, and ending at the content width; for a width
    // of 180, middle would be 61.
    const double sw = 58, middle = (w - sw) / 2, right = w - sw;
    addBlock(28, {{0, 5, sw, "Pendeta"},
                  {0, 22, sw, {}, pastorLine},
                  {middle, 5, sw, "Kordinator Sektor"},
                  {middle, 22, sw, kDashes},
                  {right, 0, sw, {}, printedAt()},
                  {right, 5, sw, "Yang Memohon"},
                  {right, 22, sw, {}, column("nama_sidi")}});
}
