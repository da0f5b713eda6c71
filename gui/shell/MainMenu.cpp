/*
 * Holds the main menu as static tables built once on first use: the top-level menus, the ones
 * shown but unusable, the access gates on menus and submenus, every entry in menu order, and the
 * shortcut buttons. Entries are made by small helpers that fill an Entry in its field order (path,
 * check, photo, window, act) and set the disabled or separator flags. find() looks an entry up by
 * its full path, which is also how a shortcut names the entry it acts as.
 */
#include "gui/shell/MainMenu.h"

namespace MainMenu {

namespace {

// Makes an entry that opens the window with this object name. By default it has no access key and
// skips the default-photo test.
Entry open(const QString &path, const QString &window, const QString &check = {}, bool photo = false)
{
    return {path, check, photo, window, Act::Open};
}

// Makes an enabled entry that does nothing when chosen; it is used for items with no window, such
// as every E-Proja and E-BPPJ line.
Entry none(const QString &path)
{
    return {path, {}, false, {}, Act::None};
}

// Like none(), but flagged disabled, so the entry is shown but cannot be chosen.
Entry disabled(const QString &path)
{
    Entry e{path, {}, false, {}, Act::None};
    e.disabled = true;
    return e;
}

// Takes the entry by value and returns the copy with a separator before it, so it can wrap any
// helper, as in separated(open(...)).
Entry separated(Entry e)
{
    e.separatorBefore = true;
    return e;
}

}

const QStringList &topLevel()
{
    // The order here is the order of the menu bar, and every entry path below starts with one of
    // these names.
    static const QStringList menus = {"Master", "File", "Ibadah", "Sakramen", "E-Vote", "E-Proja", "E-BPPJ",
                                      "Report", "Tools", "Artificial Intelligent", "About"};
    return menus;
}

const QStringList &disabledTopLevel()
{
    // Each of these also appears in topLevel(). All of their entries are made with none(), so
    // nothing under them opens a window.
    static const QStringList menus = {"E-Proja", "E-BPPJ", "Artificial Intelligent"};
    return menus;
}

const QList<Gate> &gates()
{
    // A gate's path may name a submenu. Opening File alone checks nothing, but opening
    // File|Majelis checks the key Majelis. E-Vote, E-Proja, E-BPPJ, Artificial Intelligent and
    // About have no gate.
    static const QList<Gate> list = {{"Master", "Master"},   {"File|Majelis", "Majelis"}, {"Ibadah", "Ibadah"},
                                     {"Sakramen", "Pendaftaran"}, {"Report", "Report"},   {"Tools", "Tools"}};
    return list;
}

QString notAvailable() { return QStringLiteral("Maaf...Menu ini belum tersedia."); }

const QStringList &notBuiltYet()
{
    static const QStringList windows;   // every window of the menu is built
    return windows;
}

const QList<Entry> &entries()
{
    // Submenus are expressed only by shared path prefixes, such as the three File|Majelis|...
    // lines. Only File|Warga Jemaat has both an access key and the photo test. About|What is
    // TARVIK ? is built disabled, yet it still carries FWhatisTarvik as its window, with act None.
    static const QList<Entry> list = {
        open("Master|Pendeta", "FPendeta", {}, true),
        open("Master|Vikaris", "FVikaris", {}, true),
        open("Master|Majelis", "FMajelis", {}, true),
        open("Master|PHMJ", "FPhmj", {}, true),
        open("Master|Mahasiswa Praktek", "FMahasiswaPraktek", {}, true),
        disabled("Master|Kordinator Sektor"),
        none("Master|Pengurus PELKAT"),
        none("Master|Komisi"),
        none("Master|BPPJ"),
        none("Master|Panitia Kegiatan"),
        separated(open("Master|Tema Tahunan", "FTemaTahunan")),

        open("File|Warga Jemaat", "FWargaJemaat", "Warga Jemaat", true),
        open("File|Majelis|Group Majelis", "FGroupMajelis", {}, true),
        disabled("File|Majelis|Jadwal Pelayanan"),
        disabled("File|Majelis|Cuti Pelayanan"),
        open("File|Attestasi Pindah", "FAttestasi", "Attestasi Pindah"),
        separated(open("File|Peminjaman Barang", "FPeminjamanBarang", "Peminjaman Barang")),
        separated(open("File|Pembayaran MPUK", "FMPAG")),

        open("Ibadah|Hari Minggu", "FIbadahMinggu"),
        open("Ibadah|Sektor Pelayanan", "FIbadahSektor"),
        open("Ibadah|Pelayanan Kategorial", "FIbadahPelkat"),
        open("Ibadah|Pengucapan Syukur", "FIbadahSyukur"),
        open("Ibadah|Hari Raya Gerejawi", "FIbadahHariRayaGerejawi"),

        disabled("Sakramen|Baptisan|Permohonan Baptis Diluar"),
        open("Sakramen|Baptisan|Pendaftaran Baptis", "FDaftarBaptis"),
        open("Sakramen|Katekisasi/Sidi", "FKatekisasi", {}, true),
        disabled("Sakramen|Perkawinan|Permohonan Perkawinan Diluar"),
        open("Sakramen|Perkawinan|Pendaftaran Perkawinan", "FDaftarKawin", {}, true),

        open("E-Vote|PHMJ|Validasi Kehadiran", "FValidasiKehadiranVote"),
        open("E-Vote|PHMJ|Pemungutan Suara", "FPemilihanPHMJ"),
        open("E-Vote|PHMJ|Monitoring", "FMonitoringPHMJ"),
        separated(open("E-Vote|PHMJ|Penghitungan Suara", "FPenghitunganPHMJ")),
        none("E-Vote|PELKAT|Pemungutan Suara"),
        separated(none("E-Vote|PELKAT|Setup")),
        none("E-Vote|PELKAT|Penghitungan Suara"),
        none("E-Vote|Majelis|Pemungutan Suara"),
        separated(none("E-Vote|Majelis|Setup")),
        none("E-Vote|Majelis|Penghitungan Suara"),

        none("E-Proja|Input Rencana Program|Komisi"),
        none("E-Proja|Input Rencana Program|Pelkat"),
        none("E-Proja|Input Rencana Program|Sekretariat"),
        none("E-Proja|RPMJ - PHMJ"),
        none("E-Proja|Lokakarya"),
        separated(none("E-Proja|Program Kerja")),

        none("E-BPPJ|Triwulan I"),
        none("E-BPPJ|Triwulan II"),
        none("E-BPPJ|Triwulan III"),
        none("E-BPPJ|Triwulan IV"),

        open("Report|Warga Jemaat|Jemaat|Kepala Keluarga", "FRepKK"),
        open("Report|Warga Jemaat|Jemaat|Semua Jemaat", "FRepWargaJemaat"),
        open("Report|Warga Jemaat|Jemaat|Per Sektor", "FRepJemaatPerSektor"),
        open("Report|Warga Jemaat|Jemaat|Per PelKat", "FRepJemaatPerPelkat"),
        open("Report|Warga Jemaat|Jemaat|Per Golongan Darah", "FRepJemaatPerGolDarah"),
        open("Report|Warga Jemaat|Jemaat|Jemaat Meninggal", "FRepJemaatStsHidup"),
        open("Report|Warga Jemaat|Ulang Tahun", "FLapJemaatUlangTahun"),
        open("Report|Warga Jemaat|Kemungkinan Data Ganda", "FRepDataGanda"),
        open("Report|Persembahan|Ibadah Minggu", "FRepPersembahanIbadahMinggu"),
        open("Report|Persembahan|Ibadah Sektor", "FRepPersembahanIbadahSektor"),
        open("Report|Persembahan|Ibadah PelKat", "FRepPersembahanIbadahPelkat"),
        open("Report|Persembahan|Ibadah Syukur", "FRepPersembahanIbadahSyukur"),
        open("Report|Persembahan|Ibadah Hari Raya Gerejawi", "FRepPersembahanIbadahHariRayaGerejawi"),
        open("Report|Majelis|Semua Majelis", "FRepMajelis"),
        open("Report|Majelis|Per Wilayah/Sektor", "FRepMajelisPerSektor"),
        open("Report|Majelis|Per Jenis Kelamin", "FRepMajelisPerSex"),
        open("Report|Majelis|Per Jabatan", "FRepMajelisPerJabatan"),
        open("Report|Majelis|Per Status Aktif", "FRepMajelisPerStatusAktif"),
        open("Report|MPUK", "FRepMPAG"),

        open("Tools|Foto Default", "FFotoDefault"),
        open("Tools|Pengguna|Administrasi User", "FUser"),
        separated(open("Tools|Pengguna|Setting Hak Akses", "FSettingHakAkses")),
        separated(open("Tools|Setup Gereja", "FGereja")),
        separated(Entry{"Tools|Automation Support", {}, false, {}, Act::Automation}),
        disabled("Tools|Auto TARVIK Update"),
        separated(open("Tools|Backup Database", "FBackupDB")),
        open("Tools|Restore Database", "FRestoreDB"),
        separated(open("Tools|Import Data From Excel To Database", "FImportData")),
        separated(open("Tools|Manual TARVIK Update", "FManualUpdate")),

        none("Artificial Intelligent|Decision Support System"),

        [] { Entry e = disabled("About|What is TARVIK ?"); e.window = "FWhatisTarvik"; return e; }(),
        open("About|Developer Team", "FDeveloper"),
        separated(Entry{"About|Logout", {}, false, {}, Act::Logout}),
    };
    return list;
}

const QList<Shortcut> &shortcuts()
{
    // Each shortcut names its entry by full path. The button's own key is checked first and then
    // the entry's own checks, so the Warga Jemaat button still needs the Warga Jemaat key and a
    // default photo.
    static const QList<Shortcut> list = {
        {"Warga Jemaat", {}, "File|Warga Jemaat"},
        {"Attestasi Pindah", {}, "File|Attestasi Pindah"},
        {"Bayar MPUK", {}, "File|Pembayaran MPUK"},
        {"Peminjaman Barang", {}, "File|Peminjaman Barang"},
        {"Ibadah Minggu", "Ibadah", "Ibadah|Hari Minggu"},
        {"Ibadah Sektor", "Ibadah", "Ibadah|Sektor Pelayanan"},
        {"Ibadah Pelkat", "Ibadah", "Ibadah|Pelayanan Kategorial"},
        {"Ibadah Syukur", "Ibadah", "Ibadah|Pengucapan Syukur"},
        {"Ibadah Hari Raya Gerejawi", "Ibadah", "Ibadah|Hari Raya Gerejawi"},
        {"Pendaftaran Baptisan", "Ibadah", "Sakramen|Baptisan|Pendaftaran Baptis"},
        {"Pendaftaran Ketekisasi/Sidi", "Ibadah", "Sakramen|Katekisasi/Sidi"},
        {"Pendaftaran Perkawinan", "Ibadah", "Sakramen|Perkawinan|Pendaftaran Perkawinan"},
    };
    return list;
}

const Entry *find(const QString &path)
{
    // A linear search by exact path that returns the first match. The pointer refers into the
    // static list, so it stays valid for the program's lifetime; an unknown path gives nullptr.
    for (const Entry &e : entries())
        if (e.path == path)
            return &e;
    return nullptr;
}

}
