// The export of a report's rows: "Ya" shows the workbook from a temporary folder, "Tidak"
// asks for a file name (proposed in Documents) and keeps the workbook there; an existing
// file is replaced only when the user agrees, and a failed save says why and nothing else.
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Spreadsheet.h"
#include "gui/InputBox.h"
#include "gui/SpreadsheetExport.h"
#include "support/Boxes.h"
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The question every export asks. Answering true shows the workbook, and false asks for a file
// name.
const QString kQuestion = QStringLiteral("Apakah Data MPUK mau ditampilkan di Ms.Excel..?");
// The header row and the one data row the query yields. Each written workbook is read back as 2
// rows by 4 columns and compared with this.
const QList<QStringList> kRows{{"no_kwitansi", "nij", "nama_gabung", "nominal"},
                               {"000123/01012024/MPUK", "NJ-00001.00001", "BUDI", "150000"}};

}

class TestSpreadsheetExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Parented to the test object, which deletes it.
    Query *m_rows = nullptr;

    // Lies inside the temporary home, so the export's proposed folder never touches the real
    // user's files.
    QString documents() const { return m_home.filePath(QStringLiteral("Documents")); }
    QString inDocuments(const QString &name) const { return QDir(documents()).filePath(name); }

private slots:
    void initTestCase()
    {
        // the user's Documents and temporary folders inside the test's own
        QVERIFY(m_home.isValid());
        // TMPDIR must name an existing folder before the export's session folder is created inside
        // it.
        QVERIFY(QDir(m_home.path()).mkdir(QStringLiteral("tmp")));
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
        qputenv("TMPDIR", QFile::encodeName(m_home.filePath(QStringLiteral("tmp"))));
        QVERIFY(TestDb::useFresh(QStringLiteral("t_spreadsheet_export")));
        // Builds the one row from literals, so no table has to be filled. The add() calls join the
        // statement's parts.
        m_rows = new Query(DM(), this);
        m_rows->add("select '000123/01012024/MPUK' as no_kwitansi, 'NJ-00001.00001' as nij, 'BUDI' as nama_gabung,")
            .add("150000 as nominal");
        m_rows->open();
    }

    // Documents is removed before each test, so a file from an earlier row never counts as already
    // existing.
    void init() { QDir(documents()).removeRecursively(); }

    // Twice under the same name: the first workbook may still be open, the second gets a number.
    void shownFromTemporaryFolder()
    {
        const QString folder = SpreadsheetExport::sessionFolder();
        // The session folder is expected under the redirected TMPDIR, with the "tarvik-export-"
        // prefix.
        QVERIFY(folder.startsWith(m_home.filePath(QStringLiteral("tmp/tarvik-export-"))));
        // Exports twice under the same base name. The second export must land on " (2)" rather
        // than replace the first.
        for (const QString name : {QStringLiteral("bayar_mpuk_2024.xlsx"), QStringLiteral("bayar_mpuk_2024 (2).xlsx")}) {
            Boxes boxes;
            boxes.confirm(kQuestion, true).information("Hasil Ditampilkan");
            Desktop desktop;
            SpreadsheetExport::exportQuery(*m_rows, kQuestion, QStringLiteral("bayar_mpuk_2024"));
            VERIFY_BOXES(boxes);
            const QString path = QDir(folder).filePath(name);
            // "Ya" opens the workbook straight from the session folder, and `asked` stays empty
            // because no name is requested.
            QCOMPARE(desktop.opened(), QStringList{path});
            QCOMPARE(Spreadsheet::read(path, 2, 4), kRows);
            QVERIFY(desktop.asked().isEmpty());
        }
    }

    void savedUnderTheTypedName_data()
    {
        QTest::addColumn<QString>("typed");      // "~" stands for the test's home folder
        QTest::addColumn<QString>("saved");      // empty: nothing saved
        QTest::addColumn<bool>("existing");      // a file of that name was there
        QTest::addColumn<bool>("overwrite");     // the answer to replacing it
        const QString proposed = "~/Documents/bayar_mpuk_2024.xlsx";
        QTest::newRow("the proposed name") << proposed << proposed << false << false;
        // A name with no folder and no extension is placed in Documents, and .xlsx is added.
        QTest::newRow("a bare name: in Documents, .xlsx added") << "iuran" << "~/Documents/iuran.xlsx" << false << false;
        QTest::newRow("a folder of the user's choice") << "~/tmp/Hasil.XLSX" << "~/tmp/Hasil.XLSX" << false << false;
        QTest::newRow("existing, replaced") << proposed << proposed << true << true;
        QTest::newRow("existing, kept") << proposed << "" << true << false;
        QTest::newRow("Batal") << "" << "" << false << false;
    }

    void savedUnderTheTypedName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(bool, existing);
        QFETCH(bool, overwrite);
        // Expands "~" in both columns to the temporary home.
        typed.replace("~", m_home.path());
        saved.replace("~", m_home.path());
        // When the user cancels, the proposed name is checked instead, to prove nothing was
        // written there.
        const QString target = typed.isEmpty() ? inDocuments("bayar_mpuk_2024.xlsx") : typed;
        if (existing) {
            QVERIFY(QDir().mkpath(documents()));
            // "lama" marks the old file, so replacing or keeping it shows in its contents.
            QVERIFY(Files::write(target, "lama"));
        }
        Boxes boxes;
        boxes.confirm(kQuestion, false);
        // The replace question is expected only when a file is there, with the path in native
        // separators.
        if (existing)
            boxes.confirm("File " + QDir::toNativeSeparators(target) + " sudah ada. Timpa?", overwrite);
        Desktop desktop;
        desktop.type(typed);
        SpreadsheetExport::exportQuery(*m_rows, kQuestion, QStringLiteral("bayar_mpuk_2024"));
        VERIFY_BOXES(boxes);
        // `asked` records the box's title, prompt and proposed name, joined by " | ".
        QCOMPARE(desktop.asked(),
                 QStringList{"Nama File | hasil export | " + QDir::toNativeSeparators(inDocuments("bayar_mpuk_2024.xlsx"))});
        if (saved.isEmpty()) {
            QCOMPARE(desktop.opened(), QStringList());
            // Nothing is opened, and the target keeps "lama" or stays absent, since absent reads
            // as empty bytes.
            QCOMPARE(Files::contents(target), existing ? QByteArray("lama") : QByteArray());
        } else {
            QCOMPARE(desktop.opened(), QStringList{saved});
            QCOMPARE(Spreadsheet::read(saved, 2, 4), kRows);
        }
    }

    void failedSaveSaysWhy()
    {
        // The folder "tidak" is never created, so the save must fail and the error must name that
        // missing folder.
        const QString path = m_home.filePath(QStringLiteral("tidak/ada.xlsx"));
        Boxes boxes;
        boxes.confirm(kQuestion, false)
            .error("Maaf...File " + QDir::toNativeSeparators(path) + " tidak dapat disimpan: folder "
                   + QDir::toNativeSeparators(m_home.filePath(QStringLiteral("tidak"))) + " tidak ada");
        Desktop desktop;
        desktop.type(path);
        SpreadsheetExport::exportQuery(*m_rows, kQuestion, QStringLiteral("bayar_mpuk_2024"));
        VERIFY_BOXES(boxes);
        QCOMPARE(desktop.opened(), QStringList());
    }

    // Saved, but nothing to show it with: the user learns where it is, not "Hasil Ditampilkan".
    void noProgramToShowIt()
    {
        Boxes boxes;
        // "Ya" is answered, and a warning is expected in place of the "Hasil Ditampilkan"
        // information box.
        boxes.confirm(kQuestion, true).warning();
        Desktop desktop;
        desktop.canOpen(false);
        // A base name with spaces and a hyphen is kept as it is in the file name.
        SpreadsheetExport::exportQuery(*m_rows, kQuestion, QStringLiteral("jemaat_ultah_1 Maret-31 Mei"));
        VERIFY_BOXES(boxes);
        const QString path = QDir(SpreadsheetExport::sessionFolder()).filePath("jemaat_ultah_1 Maret-31 Mei.xlsx");
        QCOMPARE(desktop.opened(), QStringList{path});
        // The warning must be the last box shown and must give the saved path in native
        // separators.
        QCOMPARE(boxes.shown().last(), "warning: File " + QDir::toNativeSeparators(path)
                                           + " sudah disimpan, tetapi tidak ada program untuk membukanya.");
        QCOMPARE(Spreadsheet::read(path, 2, 4), kRows);
    }

    // The box a user sees: its title, prompt and the proposed name, ready to be edited.
    void inputBoxAsShown()
    {
        // Built without being shown, so its title, prompt, proposed name and cancel button text
        // can be read directly.
        const auto box = InputBox::make(nullptr, "Nama File", "hasil export", inDocuments("x.xlsx"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Nama File"));
        QCOMPARE(box->labelText(), QStringLiteral("hasil export"));
        QCOMPARE(box->textValue(), inDocuments("x.xlsx"));
        QCOMPARE(box->cancelButtonText(), QStringLiteral("Batal"));
    }
};

QTEST_MAIN(TestSpreadsheetExport)
#include "test_spreadsheetexport.moc"
