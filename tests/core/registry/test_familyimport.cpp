// Family cards from a workbook: the title row skipped, dates as Excel keeps them or as
// text, and a row that cannot be read or stored names itself and leaves nothing.
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/registry/FamilyImport.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <QTest>
#include <xlsxwriter.h>

namespace {

// A cell: a number when it starts with '#' ("#46000" is Excel's day 46000), else text.
using Sheet = QList<QStringList>;

// Writes the rows into keluarga.xlsx inside dir. A '#' cell becomes a number and an empty text
// writes nothing, so that cell stays blank in the sheet.
QString writeSheet(const QTemporaryDir &dir, const Sheet &rows)
{
    const QString path = dir.filePath(QStringLiteral("keluarga.xlsx"));
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QString cell = rows.at(r).at(c);
            if (cell.startsWith(QLatin1Char('#')))
                worksheet_write_number(sheet, r, c, cell.mid(1).toDouble(), nullptr);
            else if (!cell.isEmpty())
                worksheet_write_string(sheet, r, c, cell.toUtf8().constData(), nullptr);
        }
    // Closing the workbook is what writes the file, so it must come before the import reads path.
    workbook_close(book);
    return path;
}

// The headings of the title row, in the order of columns A to G.
const QStringList kTitles = {"nik", "nama_kk", "bpk_ibu_sdr", "alamat", "tgl_input_daftar", "sekpel", "username"};

}

class TestFamilyImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(TestDb::useFresh(QStringLiteral("t_family_import"))); }
    void init() { TestDb::clear({"header_kk"}); }

    void imports_data()
    {
        QTest::addColumn<Sheet>("sheet");
        QTest::addColumn<QString>("stored");    // the families afterwards
        QTest::addColumn<QString>("refusal");   // empty: imported
        // Excel day 46000 is stored as 2025-12-09, and "#4" makes the sector a number cell.
        const QStringList yohanes = {"NK-20001", "YOHANES", "BPK", "Jl. Kenari 3", "#46000", "#4", "sekretariat"};
        const QString yohanesStored = "NK-20001|YOHANES|BPK|Jl. Kenari 3|2025-12-09|4|sekretariat";
        QTest::newRow("title row skipped, Excel date")
            << Sheet{kTitles, yohanes} << yohanesStored << "";
        // Both dd/mm/yyyy and yyyy-mm-dd texts are read as dates. An empty sector is stored as
        // NULL and an empty username as an empty text.
        QTest::newRow("no title row, dates as text")
            << Sheet{{"NK-20001", "MARIA", "IBU", "Jl. Mawar", "09/12/2025", "10", "ani"},
                     {"NK-20002", "PETRUS", "SDR", "", "2025-01-31", "", ""}}
            << "NK-20001|MARIA|IBU|Jl. Mawar|2025-12-09|10|ani,NK-20002|PETRUS|SDR||2025-01-31|NULL|" << "";
        // With A1 empty nothing is imported and there is no refusal, although row 2 holds a
        // family.
        QTest::newRow("empty A1: nothing") << Sheet{{"", "YOHANES"}, yohanes} << "" << "";
        // Rows are counted from 1 with the title row included. The refusal names the column
        // letter, and YOHANES in row 2 is not kept either.
        QTest::newRow("a date that is none")
            << Sheet{kTitles, yohanes, {"NK-20002", "PETRUS", "SDR", "", "31/02/2025", "1", ""}} << ""
            << "Maaf...Baris 3: tgl_input_daftar \"31/02/2025\" di kolom E bukan tanggal (dd/mm/yyyy). "
               "Tidak ada data yang diimpor.";
        QTest::newRow("a sector that is no number")
            << Sheet{yohanes, {"NK-20002", "PETRUS", "SDR", "", "", "satu", ""}} << ""
            << "Maaf...Baris 2: sekpel \"satu\" di kolom F bukan bilangan bulat. Tidak ada data yang diimpor.";
        // Only this prefix is compared, because the text inside the parentheses comes from the
        // server's error.
        QTest::newRow("a family number twice")
            << Sheet{kTitles, yohanes, yohanes} << ""
            << "Maaf...Baris 3: tidak dapat disimpan (";
    }
    void imports()
    {
        QFETCH(Sheet, sheet);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        // The temporary directory and its workbook are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString path = writeSheet(dir, sheet);
        const QString why = TestDb::refusal([&] { FamilyImport::importFamilies(DM(), path); });
        // An import that succeeds leaves why empty. A refusal only has to start with the expected
        // text.
        QVERIFY2(refusal.isEmpty() ? why.isEmpty() : why.startsWith(refusal), qPrintable(why));
        // Families are joined in nik order, and COALESCE turns an empty header_kk into an empty
        // text rather than NULL.
        QCOMPARE(TestDb::scalar(QStringLiteral(
                                    "SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|',nik,nama_kk,bpk_ibu_sdr,alamat,"
                                    "tgl_input_daftar,IFNULL(sekpel,'NULL'),username) ORDER BY nik),'') FROM header_kk"))
                     .toString(),
                 stored);
    }
};

QTEST_GUILESS_MAIN(TestFamilyImport)
#include "test_familyimport.moc"
