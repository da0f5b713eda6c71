/*
 * Supplies the setups that turn MinisterForm and SearchWindow into the pastor, vicar and
 * practicum-student windows. Each form setup names its Ministers kind, labels, extra identity
 * input and groups. Each search setup selects the whole table, shows five columns, and offers a
 * name criterion and a list criterion. Choosing a row hands it to that kind's form through
 * showMinister, and removing a row deletes it by the kind's key. Each form's Cari button opens its
 * own search window.
 */
#include "gui/officers/MinisterWindows.h"

#include "core/DataModule.h"
#include "gui/Windows.h"


namespace {

using K = MinisterField::Kind;

// The transfer data of pastors and vicars: where from, where to.
QList<MinisterGroup> transfers(const QString &decree)
{
    // The two groups are shown side by side. " Masuk " holds the origin, the incoming decree
    // number and the start date; " Keluar " holds the destination, the outgoing decree number and
    // the end date. Only the decree label differs between callers.
    return {{QStringLiteral(" Masuk "),
             {{QStringLiteral("pindah_dari"), QStringLiteral("Mutasi Dari"), K::Upper},
              {QStringLiteral("no_sk_masuk"), decree},
              {QStringLiteral("tgl_mulai"), QStringLiteral("Tgl.Mulai"), K::Date}},
             {}},
            {QStringLiteral(" Keluar "),
             {{QStringLiteral("pindah_ke"), QStringLiteral("Mutasi Ke"), K::Upper},
              {QStringLiteral("no_sk_keluar"), decree},
              {QStringLiteral("tgl_selesai"), QStringLiteral("Tgl.Selesai"), K::Date}},
             {}}};
}

MinisterSetup pastorSetup()
{
    MinisterSetup s;
    // MinisterForm dereferences this kind pointer throughout, so it must point at a kind object.
    s.kind = &Ministers::pastors();
    s.name = QStringLiteral("FPendeta");
    s.caption = QStringLiteral("Master >> Pendeta");
    s.noun = QStringLiteral("Pendeta");
    s.numberLabel = QStringLiteral("Nomor Induk Pendeta (NIP)");
    s.nameLabel = QStringLiteral("Nama Pendeta");
    // The combo offers the pastor kind's offices, taken from the same object as s.kind.
    s.identity = {{QStringLiteral("jabatan"), QStringLiteral("Jabatan"), K::List, Ministers::pastors().offices}};
    s.idCardLabel = QStringLiteral("No. KTP");
    // jml_anak is limited to digits and is set back to "0" on each reset.
    MinisterGroup family{QStringLiteral(" Anggota Keluarga "),
                         {{QStringLiteral("nama_istri_suami"), QStringLiteral("Nama Istri/Suami"), K::Upper},
                          {QStringLiteral("jml_anak"), QStringLiteral("Jumlah Anak"), K::Digits, {}, QStringLiteral("0")}},
                         {}};
    // Adds six upper-cased inputs, nama_anak_1 through nama_anak_6, labelled Nama Anak 1 to 6.
    for (int i = 1; i <= 6; ++i)
        family.fields << MinisterField{QStringLiteral("nama_anak_%1").arg(i), QStringLiteral("Nama Anak %1").arg(i), K::Upper};
    // " Mutasi " has no fields of its own, only the two transfer groups side by side.
    s.groups = {family, {QStringLiteral(" Mutasi "), {}, transfers(QStringLiteral("No. SK"))}};
    s.created = QStringLiteral("Data Pendeta Baru berhasil di-input");
    return s;
}

MinisterSetup vicarSetup()
{
    MinisterSetup s;
    s.kind = &Ministers::vicars();
    s.name = QStringLiteral("FVikaris");
    s.caption = QStringLiteral("Master >> Vikaris");
    s.noun = QStringLiteral("Vikaris");
    s.numberLabel = QStringLiteral("Nomor Induk Vikaris (NIV)");
    s.nameLabel = QStringLiteral("Nama Vikaris");
    // The term is a plain text input, not limited to digits.
    s.identity = {{QStringLiteral("masa_vik_ke"), QStringLiteral("Masa Vikaris")}};
    s.idCardLabel = QStringLiteral("No. KTP");
    // Vicars get the same transfer groups as pastors, here titled " Dokumentasi " and with the
    // decree label "No.SK".
    s.groups = {{QStringLiteral(" Dokumentasi "), {}, transfers(QStringLiteral("No.SK"))}};
    s.created = QStringLiteral("Data Vikaris Baru berhasil di-input");
    return s;
}

MinisterSetup studentSetup()
{
    MinisterSetup s;
    s.kind = &Ministers::students();
    s.name = QStringLiteral("FMahasiswaPraktek");
    s.caption = QStringLiteral("Master >> Mahasiswa Praktek");
    s.noun = QStringLiteral("Mahasiswa Praktek");
    s.numberLabel = QStringLiteral("Nomor Induk Mahasiswa (NIM)");
    s.nameLabel = QStringLiteral("Nama Mahasiswa");
    s.identity = {{QStringLiteral("kampus"), QStringLiteral("Kampus"), K::Upper}};
    s.idCardLabel = QStringLiteral("No.KTP");
    // Students have one flat documentation group with a letter number and two dates, and no
    // transfer groups.
    s.groups = {{QStringLiteral(" Dokumentasi "),
                 {{QStringLiteral("no_surat_praktek"), QStringLiteral("No.Surat Praktek")},
                  {QStringLiteral("tgl_mulai"), QStringLiteral("Tgl.Mulai"), K::Date},
                  {QStringLiteral("tgl_selesai"), QStringLiteral("Tgl.Selesai"), K::Date}},
                 {}}};
    s.created = QStringLiteral("Data Mahasiswa Praktek berhasil di-input");
    return s;
}

// Form is the minister form class that receives the chosen row.
template<class Form>
SearchSetup ministerSearch(const Ministers::Kind &kind, const QString &name, const QString &caption,
                           const QList<QueryGrid::Column> &columns, const QList<SearchCriterion> &criteria)
{
    SearchSetup s;
    s.name = name;
    s.caption = caption;
    // Every column is selected, so showMinister gets the whole stored row, photo included.
    s.select = {QStringLiteral("select * from ") + kind.table};
    s.columns = columns;
    s.criteria = criteria;
    s.recordColumns = {kind.key, kind.nameColumn};
    // The row is deleted by the value of the kind's key column in the chosen row.
    s.remove = [&kind](const Query &row) { Ministers::remove(DM(), kind, row.str(kind.key)); };
    // The form is fetched through Windows::get when a row is chosen, not when the search window is
    // built.
    s.choose = [](const Query &row) { Windows::get<Form>()->showMinister(row); };
    return s;
}

QueryGrid::Column column(const QString &title, const QString &name, int width = 0)
{
    // Cells are left-aligned and vertically centred; the width stays 0 unless given, as in the
    // 280-wide name columns.
    return {title, name, Qt::AlignLeft | Qt::AlignVCenter, width};
}

}

FPendeta::FPendeta(QWidget *parent) : MinisterForm(pastorSetup(), parent) {}
// Each minister form opens its own kind's search window.
FormWindow *FPendeta::searchWindow() const { return Windows::get<FCariPendeta>(); }

FVikaris::FVikaris(QWidget *parent) : MinisterForm(vicarSetup(), parent) {}
FormWindow *FVikaris::searchWindow() const { return Windows::get<FCariVikaris>(); }

FMahasiswaPraktek::FMahasiswaPraktek(QWidget *parent) : MinisterForm(studentSetup(), parent) {}
FormWindow *FMahasiswaPraktek::searchWindow() const { return Windows::get<FCariMahasiswaPraktek>(); }

FCariPendeta::FCariPendeta(QWidget *parent)
    : SearchWindow(
          [] {
              // This order clause is appended to both pastor criteria and used as the opening, so
              // pastor lists come ordered by start date. The vicar and student searches add no
              // order clause.
              const QString byStart = QStringLiteral("order by tgl_mulai");
              // The setup is built inside an immediately called lambda, so byStart is shared and
              // s.opening is set before SearchWindow receives it.
              SearchSetup s = ministerSearch<FPendeta>(
                  Ministers::pastors(), QStringLiteral("FCariPendeta"), QStringLiteral("Master >> Pendeta >> Pencarian"),
                  {column(QStringLiteral("NIP"), QStringLiteral("nip")),
                   column(QStringLiteral("Nama"), QStringLiteral("nama_pdt"), 280),
                   column(QStringLiteral("Jabatan"), QStringLiteral("jabatan")),
                   column(QStringLiteral("Tgl-Mulai"), QStringLiteral("tgl_mulai")),
                   column(QStringLiteral("Tgl-Selesai"), QStringLiteral("tgl_selesai"))},
                  {SearchWindow::nameCriterion(QStringLiteral("Nama Pendeta"),
                                               {QStringLiteral("where nama_pdt like :np"), byStart}, QStringLiteral("np")),
                   // "Honorer" finds the rows stored as "HONORER": the server compares text
                   // without regard to case.
                   SearchWindow::listCriterion(QStringLiteral("Jabatan"),
                                               {QStringLiteral("KMJ"), QStringLiteral("PJ"), QStringLiteral("Honorer")},
                                               {QStringLiteral("where jabatan=:jb"), byStart}, QStringLiteral("jb"))});
              // The opening list holds only the order clause.
              s.opening = {byStart};
              return s;
          }(),
          parent)
{
}

// Vicars are searched by name or by one of the vicar kind's statuses; the grid shows their term in
// place of an office.
FCariVikaris::FCariVikaris(QWidget *parent)
    : SearchWindow(ministerSearch<FVikaris>(
                       Ministers::vicars(), QStringLiteral("FCariVikaris"), QStringLiteral("Master >> Vikaris >> Pencarian"),
                       {column(QStringLiteral("NIV"), QStringLiteral("niv")),
                        column(QStringLiteral("Nama"), QStringLiteral("nama_vik"), 280),
                        column(QStringLiteral("Masa Vik."), QStringLiteral("masa_vik_ke")),
                        column(QStringLiteral("Tgl-Mulai"), QStringLiteral("tgl_mulai")),
                        column(QStringLiteral("Tgl-Selesai"), QStringLiteral("tgl_selesai"))},
                       {SearchWindow::nameCriterion(QStringLiteral("Nama Vikaris"),
                                                    {QStringLiteral("where nama_vik like :nv")}, QStringLiteral("nv")),
                        SearchWindow::listCriterion(QStringLiteral("Status"), Ministers::vicars().statuses,
                                                    {QStringLiteral("where sts_aktif=:sa")}, QStringLiteral("sa"))}),
                   parent)
{
}

// The student grid shows the status column where pastors show their office, and the status list is
// the student kind's own.
FCariMahasiswaPraktek::FCariMahasiswaPraktek(QWidget *parent)
    : SearchWindow(ministerSearch<FMahasiswaPraktek>(
                       Ministers::students(), QStringLiteral("FCariMahasiswaPraktek"),
                       QStringLiteral("Master >> Mahasiswa Praktek >> Pencarian"),
                       {column(QStringLiteral("NIM"), QStringLiteral("nim")),
                        column(QStringLiteral("Nama"), QStringLiteral("nama"), 280),
                        column(QStringLiteral("Status"), QStringLiteral("sts_aktif")),
                        column(QStringLiteral("Tgl-Mulai"), QStringLiteral("tgl_mulai")),
                        column(QStringLiteral("Tgl-Selesai"), QStringLiteral("tgl_selesai"))},
                       {SearchWindow::nameCriterion(QStringLiteral("Nama Mahasiswa"),
                                                    {QStringLiteral("where nama like :na")}, QStringLiteral("na")),
                        SearchWindow::listCriterion(QStringLiteral("Status"), Ministers::students().statuses,
                                                    {QStringLiteral("where sts_aktif=:sa")}, QStringLiteral("sa"))}),
                   parent)
{
}
