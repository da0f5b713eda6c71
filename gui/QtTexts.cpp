/*
 * Supplies Indonesian text for Qt's own widgets through a QTranslator that looks up a fixed table
 * keyed by translation context and English source text. Translator turns kTexts into a hash once,
 * when it is constructed; translate answers from that hash or with a null string, which makes Qt
 * fall back to its own English text. install() creates one Translator, parents it to the running
 * application and installs it. Further calls do nothing while that translator lives, and a call
 * made before any QCoreApplication exists does nothing.
 */
#include "gui/QtTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTranslator>

namespace {

// One table entry, all three parts as byte strings: the class context Qt translates under, the
// English source exactly as Qt passes it, and the UTF-8 replacement.
struct Text
{
    const char *context;
    const char *source;
    const char *indonesian;
};

// Accelerator ampersands belong to the source, so "&Save" and "Save" need entries of their own; if
// the same context and source appeared twice, QHash::insert in the constructor would keep the
// later one.
const Text kTexts[] = {
    // standard buttons of message boxes and dialogs
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "&OK", "&OK"},
    {"QPlatformTheme", "Cancel", "Batal"},
    {"QPlatformTheme", "&Cancel", "&Batal"},
    {"QPlatformTheme", "&Yes", "&Ya"},
    {"QPlatformTheme", "&No", "&Tidak"},
    {"QPlatformTheme", "Yes to &All", "Ya untuk &Semua"},
    {"QPlatformTheme", "N&o to All", "T&idak untuk Semua"},
    {"QPlatformTheme", "Close", "Tutup"},
    {"QPlatformTheme", "&Close", "&Tutup"},
    {"QPlatformTheme", "Open", "Buka"},
    {"QPlatformTheme", "Save", "Simpan"},
    {"QPlatformTheme", "&Save", "&Simpan"},
    {"QPlatformTheme", "Save All", "Simpan Semua"},
    {"QPlatformTheme", "Apply", "Terapkan"},
    {"QPlatformTheme", "Reset", "Atur Ulang"},
    {"QPlatformTheme", "Help", "Bantuan"},
    {"QPlatformTheme", "Discard", "Buang"},
    {"QPlatformTheme", "Don't Save", "Jangan Simpan"},
    {"QPlatformTheme", "Close without Saving", "Tutup tanpa Menyimpan"},
    {"QPlatformTheme", "Abort", "Hentikan"},
    {"QPlatformTheme", "Retry", "Coba Lagi"},
    {"QPlatformTheme", "Ignore", "Abaikan"},
    {"QPlatformTheme", "Restore Defaults", "Kembalikan Semula"},
    // the detail button of a message box with a detail text
    {"QMessageBox", "Show Details...", "Tampilkan Detail..."},
    {"QMessageBox", "Hide Details...", "Sembunyikan Detail..."},
    // the file dialog
    {"QFileDialog", "Look in:", "Lihat di:"},
    {"QFileDialog", "File &name:", "&Nama file:"},
    {"QFileDialog", "Files of type:", "Jenis file:"},
    {"QFileDialog", "&Open", "&Buka"},
    {"QFileDialog", "&Save", "&Simpan"},
    {"QFileDialog", "&Choose", "&Pilih"},
    {"QFileDialog", "Open", "Buka"},
    {"QFileDialog", "Save As", "Simpan Sebagai"},
    {"QFileDialog", "Find Directory", "Pilih Folder"},
    {"QFileDialog", "Directory:", "Folder:"},
    {"QFileDialog", "Directories", "Folder"},
    {"QFileDialog", "All files (*)", "Semua file (*)"},
    {"QFileDialog", "&Rename", "&Ganti Nama"},
    {"QFileDialog", "&Delete", "&Hapus"},
    {"QFileDialog", "Show &hidden files", "Tampilkan file &tersembunyi"},
    {"QFileDialog", "&New Folder", "Folder &Baru"},
    {"QFileDialog", "New Folder", "Folder Baru"},
    {"QFileDialog", "Back", "Kembali"},
    {"QFileDialog", "Go back", "Kembali"},
    {"QFileDialog", "Forward", "Maju"},
    {"QFileDialog", "Go forward", "Maju"},
    {"QFileDialog", "Parent Directory", "Folder Induk"},
    {"QFileDialog", "Go to the parent directory", "Ke folder induk"},
    {"QFileDialog", "Create New Folder", "Buat Folder Baru"},
    {"QFileDialog", "Create a New Folder", "Buat folder baru"},
    {"QFileDialog", "List View", "Tampilan Daftar"},
    {"QFileDialog", "Change to list view mode", "Tampilkan sebagai daftar"},
    {"QFileDialog", "Detail View", "Tampilan Rinci"},
    {"QFileDialog", "Change to detail view mode", "Tampilkan dengan rincian"},
    {"QFileDialog", "Sidebar", "Panel Samping"},
    {"QFileDialog", "List of places and bookmarks", "Daftar tempat dan penanda"},
    {"QFileDialog", "Files", "File"},
    {"QFileDialog", "Recent Places", "Tempat Terakhir"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 sudah ada.\nApakah file itu mau diganti?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFile tidak ditemukan.\nPeriksa kembali nama file yang diketik."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nFolder tidak ditemukan.\nPeriksa kembali nama folder yang diketik."},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' dilindungi dari perubahan.\nApakah tetap mau dihapus?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Apakah anda yakin mau menghapus '%1'?"},
    {"QFileDialog", "Could not delete directory.", "Folder tidak dapat dihapus."},
    {"QFileSystemModel", "Name", "Nama"},
    {"QFileSystemModel", "Size", "Ukuran"},
    {"QFileSystemModel", "Type", "Jenis"},
    {"QFileSystemModel", "Date Modified", "Tanggal Diubah"},
    {"QFileSystemModel", "My Computer", "Komputer Saya"},
    {"QFileSystemModel", "Computer", "Komputer"},
    // the edit menu of text fields
    {"QLineEdit", "&Undo", "&Urungkan"},
    {"QLineEdit", "&Redo", "&Ulangi"},
    {"QLineEdit", "Cu&t", "Po&tong"},
    {"QLineEdit", "&Copy", "&Salin"},
    {"QLineEdit", "&Paste", "&Tempel"},
    {"QLineEdit", "Delete", "Hapus"},
    {"QLineEdit", "Select All", "Pilih Semua"},
};

// A translator with no loaded file whose texts all come from kTexts.
class Translator : public QTranslator
{
public:
    // Built once, so each lookup is a hash lookup rather than a scan of the table.
    Translator()
    {
        for (const Text &t : kTexts)
            m_texts.insert(key(t.context, t.source), QString::fromUtf8(t.indonesian));
    }

    // The base class counts a translator without a loaded file as empty; this one holds its texts
    // in the hash instead, so it reports itself non-empty.
    bool isEmpty() const override { return false; }

    // Disambiguation and plural count are ignored, so only context and source decide:
    // "QPlatformTheme" with "Cancel" gives "Batal", while a text missing from the table falls
    // through.
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        return m_texts.value(key(context, sourceText));   // null: Qt keeps its own text
    }

private:
    // Builds the hash key the same way for the table and for Qt's requests, so both sides are
    // encoded alike.
    static QString key(const char *context, const char *source)
    {
        // The separator keeps the context and source apart, so two different pairs cannot produce
        // the same key merely because their joined text is the same.
        return QString::fromLatin1(context) + QLatin1Char('\x04') + QString::fromUtf8(source);
    }
    // Keyed by key(context, source), valued with the Indonesian text.
    QHash<QString, QString> m_texts;
};

}

namespace QtTexts {

// Installs the table's texts for the running application, once.
void install()
{
    static QPointer<Translator> installed;   // goes with the application that owns it
    // Returns when the translator is already installed or when there is no application yet to
    // parent and install it on.
    if (installed || !QCoreApplication::instance())
        return;
    installed = new Translator;
    // The application owns and later deletes the translator; the QPointer then turns null, so a
    // new application would get a translator of its own.
    installed->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

}
