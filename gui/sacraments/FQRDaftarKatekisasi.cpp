#include "gui/sacraments/FQRDaftarKatekisasi.h"

#include "core/sacraments/Registers.h"

FQRDaftarKatekisasi::FQRDaftarKatekisasi(QWidget *parent)
    : RequestForm("FQRDaftarKatekisasi", "Form Permohonan Pelayanan Katekisasi Sidi",
                  "FORM PERMOHONAN PELAYANAN KATEKISASI SIDI", parent)
{
    const double w = contentWidth();

    Section registration;
    registration.x = w - 80;
    registration.captionWidth = 27;
    registration.beside = true;
    registration.rows = {line("No.Registrasi", column("no_reg")), line({}, column("internal_eksternal")),
                         line("No.Surat Gereja", column("no_surat_gereja_luar"))};
    addSection(registration);

    Section candidate;
    candidate.heading = "CALON KATEKISASI";
    candidate.captionWidth = 42;
    candidate.slots = {0, 95};
    candidate.rows = {line("1. Nama", member("nij", "nama_sidi")),
                      line("2. Tempat/Tgl.Lahir", placeDate("tmpt_lahir_sidi", "tgl_lahir_sidi", ", ")),
                      line("3. Tempat/Tgl.Baptis", placeDate("tmpt_baptis", "tgl_baptis", ", ")),
                      line("4. Pekerjaan", column("pekerjaan_sidi")),
                      {"5. Alamat", {Cell{{}, column("alamat_sidi")}, Cell{"Telp.", column("no_tlp_sidi")}}},
                      line("6. Sektor Pelayanan", column("sekpel_sidi")),
                      line("7. Asal Gereja/Agama", column("asal_gereja_agama_sidi"))};
    addSection(candidate);

    // father and mother side by side, numbered on from the candidate
    const auto parent = [](int first, const QString &nameCaption, const QString &who) {
        const auto n = [first](int i) { return QString::number(first + i) + ". "; };
        Row phone = line("Telp.", column("no_tlp_" + who));
        phone.indent = true;
        return QList<Row>{line(n(0) + nameCaption, member("nij_" + who, "nama_" + who)),
                          line(n(1) + "Umur", age("tgl_lahir_" + who)),
                          line(n(2) + "Pekerjaan", column("pekerjaan_" + who)),
                          line(n(3) + "Alamat", column("alamat_" + who)),
                          phone,
                          line(n(4) + "SekPel", column("sekpel_" + who)),
                          line(n(5) + "Asal Gereja/Agama", column("asal_gereja_agama_" + who))};
    };
    const double half = (w - 4) / 2;
    Section father;
    father.heading = "KETERANGAN ORANG TUA";
    father.width = half;
    father.captionWidth = 37;
    father.rows = parent(8, "Nama Ayah", "ayah");
    addSection(father);
    Section mother = father;
    mother.heading.clear();
    mother.x = w - half;
    mother.beside = true;
    mother.rows = parent(14, "Nama Ibu", "ibu");
    addSection(mother);

    Section council;
    council.heading = "CATATAN MAJELIS";
    council.captionWidth = 42;
    council.slots = {0, 45};
    council.rows = {{"1. Pengembalaan Sidi",
                     {Cell{"Tanggal", date("tgl_pengembalaan")}, Cell{"Pukul", time("jam_pengembalaan")}}},
                    {"2. Pelaksanaan Sidi",
                     {Cell{"Tanggal", date("tgl_pelaksanaan")}, Cell{"Pukul", service("jam_pelaksanaan")}}},
                    line("3. Dilayani Oleh", column("dilayani_oleh"))};
    addSection(council);

    Section documents;
    documents.heading = "PERSYARATAN TERLAMPIR";
    documents.captionWidth = 26;
    documents.rows = {document("Copy Kartu Warga Jemaat (Print dari Gereja)", "cp_kartu_warga_jemaat"),
                      document("Copy Akte Kelahiran", "cp_akte_lahir"),
                      document("Copy Tanda Pengenal", "cp_td_pengenal"),
                      document("2 Lembar Pas Photo Berwarna (Uk.3X4 Memakai Kemeja)", "2_lbr_pas_foto"),
                      document("Copy Surat Baptis", "cp_srt_bpts"),
                      document("Surat Pernyataan", "srt_pernyataan", "(Bagi yang berasal dari Agama lain)"),
                      document("Biaya Administrasi", "biaya_admin")};
    addSection(documents);

    // an external candidate's pastor signs by hand
    const Value pastorLine = [](const Query &row) {
        const QString name = row.str("internal_eksternal") == Sacraments::kExternal ? QString() : pastor();
        return name.isEmpty() ? kDots : name;
    };
    const double sw = 58, middle = (w - sw) / 2, right = w - sw;
    addBlock(28, {{0, 5, sw, "Pendeta"},
                  {0, 22, sw, {}, pastorLine},
                  {middle, 5, sw, "Kordinator Sektor"},
                  {middle, 22, sw, kDashes},
                  {right, 0, sw, {}, printedAt()},
                  {right, 5, sw, "Yang Memohon"},
                  {right, 22, sw, {}, column("nama_sidi")}});
}
