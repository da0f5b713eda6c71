// Workbooks written for the exports and read for the import: values keep their kind
// (numbers, dates, texts with leading zeros), the layout is the one users rely on, a
// workbook of another program is read from its parts, and what cannot be written or read
// is refused with the reason, leaving no file behind.
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Query.h"
#include "core/Spreadsheet.h"
#include "support/Files.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

namespace {

using Parts = QList<QPair<QString, QByteArray>>;

// A workbook put together part by part, as another program writes one.
bool zipParts(const QString &path, const Parts &parts)
{
    // Set by zip_open to libzip's error code when the archive cannot be opened.
    int error = 0;
    // ZIP_TRUNCATE empties a file left at the same path, so each data row starts from a clean
    // archive.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const auto &[name, bytes] : parts) {
        // The 0 means libzip does not free the buffer; the bytes belong to `parts`, which the
        // caller keeps alive until zip_close reads them.
        zip_source_t *source = zip_source_buffer(zip, bytes.constData(), bytes.size(), 0);   // parts outlive zip_close
        if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            // zip_discard drops the archive without writing it, and false tells the caller the
            // workbook was not made.
            zip_discard(zip);
            return false;
        }
    }
    // zip_close is where the entries are actually written; a non-zero result is a failure.
    return zip_close(zip) == 0;
}

// Prefix of the relationship Type values; "/officeDocument", "/worksheet" and "/sharedStrings" are
// appended to it.
const QByteArray kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Builds, as separate zip entries, a small .xlsx the way another program might lay one out.
// date1904 adds the workbook flag that makes day counts start from 1904.
Parts handMade(bool date1904)
{
    Parts parts;
    parts << qMakePair(QStringLiteral("_rels/.rels"),
                       "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                       "relationships\"><Relationship Id=\"rId1\" Type=\"" + kRelations
                           + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    // the first sheet in the workbook's order is not the first relation, and its target is absolute
    parts << qMakePair(QStringLiteral("xl/workbook.xml"),
                       "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                       "main\" xmlns:r=\"" + kRelations + "\">"
                           + (date1904 ? QByteArray("<workbookPr date1904=\"1\"/>") : QByteArray())
                           + "<sheets><sheet name=\"Data\" sheetId=\"2\" r:id=\"rId2\"/>"
                             "<sheet name=\"Lain\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    // rId1 points to sheet1 by a relative path and rId2 to data.xml by an absolute one, so the
    // reader must follow the r:id of the workbook's first sheet and resolve both kinds of target.
    parts << qMakePair(QStringLiteral("xl/_rels/workbook.xml.rels"),
                       "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                       "relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"" + kRelations + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                       "<Relationship Id=\"rId2\" Type=\"" + kRelations + "/worksheet\" Target=\"/xl/worksheets/data.xml\"/>"
                       "<Relationship Id=\"rId3\" Type=\"" + kRelations + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                       "</Relationships>");
    // Index 0 is "nik". Index 1 joins its three runs into "Budi Santoso" and must leave out the
    // phonetic rPh text. Index 2 is "NK-00002" and index 3 is "sesudah".
    parts << qMakePair(QStringLiteral("xl/sharedStrings.xml"),
                       QByteArray("<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                                  "2006/main\"><si><t>nik</t></si>"
                                  "<si><r><t>Budi</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> San</t></r>"
                                  "<r><t>toso</t></r><rPh sb=\"0\" eb=\"1\"><t>ぶ</t></rPh></si>"
                                  "<si><t>NK-00002</t></si><si><t>sesudah</t></si></sst>"));
    // The "Lain" sheet; its "salah sheet" text appears in a result only if the wrong sheet is
    // read.
    parts << qMakePair(QStringLiteral("xl/worksheets/sheet1.xml"),
                       QByteArray("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                  "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>salah sheet</t></is></c>"
                                  "</row></sheetData></worksheet>"));
    // row 4 has no cell in A, row 5 comes after it; cells beyond the columns asked are left out
    parts << qMakePair(
        QStringLiteral("xl/worksheets/data.xml"),
        QByteArray("<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
                   "<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c>"
                   "<x:c r=\"B1\" t=\"inlineStr\"><x:is><x:t>nama</x:t></x:is></x:c>"
                   "<x:c r=\"C1\" t=\"inlineStr\"><x:is><x:t>tgl</x:t></x:is></x:c>"
                   "<x:c r=\"D1\" t=\"inlineStr\"><x:is><x:t>aktif</x:t></x:is></x:c>"
                   "<x:c r=\"E1\" t=\"inlineStr\"><x:is><x:t>nilai</x:t></x:is></x:c></x:row>"
                   "<x:row r=\"2\"><x:c r=\"A2\" t=\"inlineStr\"><x:is><x:r><x:t>00</x:t></x:r><x:r><x:t>7</x:t></x:r>"
                   "</x:is></x:c><x:c r=\"B2\" t=\"s\"><x:v>1</x:v></x:c><x:c r=\"C2\" s=\"1\"><x:v>43831</x:v></x:c>"
                   "<x:c r=\"D2\" t=\"b\"><x:v>1</x:v></x:c><x:c r=\"E2\"><x:f>5/2</x:f><x:v>2.5</x:v></x:c>"
                   "<x:c r=\"G2\"><x:v>99</x:v></x:c></x:row>"
                   "<x:row r=\"3\"><x:c r=\"A3\" t=\"s\"><x:v>2</x:v></x:c><x:c r=\"C3\"><x:v>43831.75</x:v></x:c>"
                   "<x:c r=\"D3\" t=\"b\"><x:v>0</x:v></x:c><x:c r=\"E3\" t=\"n\"><x:v>3</x:v></x:c></x:row>"
                   "<x:row r=\"4\"><x:c r=\"B4\" t=\"inlineStr\"><x:is><x:t>tanpa A</x:t></x:is></x:c></x:row>"
                   "<x:row r=\"5\"><x:c r=\"A5\" t=\"s\"><x:v>3</x:v></x:c></x:row>"
                   "</x:sheetData></x:worksheet>"));
    // Data sheet: A2's two runs make "007", D2 and D3 are booleans, E2 must give the formula's
    // cached 2.5, and B3 has no cell, so it reads as "".
    return parts;
}

// Every name in `dir`, hidden ones included: a temporary file left behind shows.
QStringList entries(const QString &dir)
{
    // Hidden and System make names starting with '.' show up, and sorting by name lets two
    // listings be compared with QCOMPARE.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}

// Writes workbooks through Spreadsheet::write and reads them back with Spreadsheet::read(path,
// first row, column count, date columns). Reading stops at the first row whose column A is empty.
class TestSpreadsheet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Runs once before the slots and their data functions; queryLayout needs DM() connected, and
    // unreadable_data writes into m_dir.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(TestDb::useFresh(QStringLiteral("t_spreadsheet")));
    }

    // One value under a heading, after a key in column A, read back as stored and as a
    // date column: what reads as a date was stored as a number (a day count).
    void roundTrip_data()
    {
        // read is called from row 3, with 2 columns. "stored" is the value read as kept, and
        // "asDate" the same value with column 2 asked as a date.
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asDate");
        QTest::newRow("text") << "nama_gabung" << QVariant("BUDI SANTOSO") << "BUDI SANTOSO" << "BUDI SANTOSO";
        QTest::newRow("leading zeros") << "nij" << QVariant("007") << "007" << "007";
        // The headings nik and NO_KWITANSI, in any case, keep numbers as text.
        QTest::newRow("a number in nik stays text") << "nik" << QVariant(qlonglong(43831)) << "43831" << "43831";
        QTest::newRow("receipt number, any case") << "NO_KWITANSI" << QVariant(43831) << "43831" << "43831";
        // 3 as a day count is 1900-01-02, counting day 0 as 1899-12-30: 1 is 12-31, 2 is 01-01, 3
        // is 01-02.
        QTest::newRow("whole number") << "sekpel" << QVariant(3) << "3" << "1900-01-02";
        QTest::newRow("fraction") << "nominal" << QVariant(43831.5) << "43831.5" << "2020-01-01";
        // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so it is written as
        // text.
        QTest::newRow("beyond a double's whole numbers: text")
            << "jumlah" << QVariant(qlonglong(9007199254740993)) << "9007199254740993" << "9007199254740993";
        QTest::newRow("date") << "tgl_lahir" << QVariant(QDate(2020, 1, 1)) << "43831" << "2020-01-01";
        // 18:00 is three quarters of a day, hence 43831.75; read as a date, the time is dropped.
        QTest::newRow("date and time")
            << "tgl_input" << QVariant(QDateTime(QDate(2020, 1, 1), QTime(18, 0))) << "43831.75" << "2020-01-01";
        // Day 0 would read back as an empty day count, so it is written as the text 30/12/1899,
        // which still reads as a date.
        QTest::newRow("zero date of the system: text")
            << "tgl_nikah" << QVariant(QDate(1899, 12, 30)) << "30/12/1899" << "1899-12-30";
        QTest::newRow("server's zero date '0000-00-00'") << "tgl_lahir" << QVariant(QDate()) << "" << "";
        QTest::newRow("NULL") << "alamat" << QVariant(QMetaType::fromType<QString>()) << "" << "";
        QTest::newRow("empty text") << "alamat" << QVariant(QString("")) << "" << "";
        // A date read from text takes the day first: 01/02/2021 gives 1 February.
        QTest::newRow("a text that looks like a date") << "keterangan" << QVariant("01/02/2021") << "01/02/2021"
                                                       << "2021-02-01";
    }

    void roundTrip()
    {
        QFETCH(QString, heading);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QFETCH(QString, asDate);
        const QString path = m_dir.filePath(QStringLiteral("nilai.xlsx"));
        // Headings "no" and the heading under test, then one data row whose key in column A stops
        // reading from ending early.
        Spreadsheet::write(path, {QStringLiteral("no"), heading}, {{1, value}});
        QCOMPARE(Spreadsheet::read(path, 3, 2), (QList<QStringList>{{"1", stored}}));
        QCOMPARE(Spreadsheet::read(path, 3, 2, {2}), (QList<QStringList>{{"1", asDate}}));
    }

    // The rows of a select: row 1 empty, its column names in row 2, its rows from row 3.
    void queryLayout()
    {
        // Two rows joined with UNION ALL. The second row's '00012' and '00034' check that leading
        // zeros survive, and the unnamed day(...) column checks that the heading is the expression
        // text.
        Query q(DM());
        q.add("select 'NJ-00001.00001' as nij, 'NK-00001' as nik, 'BUDI' as nama_gabung, 5 as sekpel,")
            .add("date('2020-01-01') as tgl_lahir, day('2020-01-31'), cast(1500000.00 as decimal(15,2)) as nominal,")
            .add("null as keterangan")
            .add("union all select '00012', '00034', 'ANI', 10, date('1975-03-15'), 1, 25000.5, 'lunas'");
        q.open();
        const QString path = m_dir.filePath(QStringLiteral("query.xlsx"));
        Spreadsheet::write(path, q);
        // Row 1 is empty, so a read starting there stops at once.
        QCOMPARE(Spreadsheet::read(path, 1, 8), QList<QStringList>());
        const QList<QStringList> expected{
            {"nij", "nik", "nama_gabung", "sekpel", "tgl_lahir", "day('2020-01-31')", "nominal", "keterangan"},
            {"NJ-00001.00001", "NK-00001", "BUDI", "5", "2020-01-01", "31", "1500000", ""},
            {"00012", "00034", "ANI", "10", "1975-03-15", "1", "25000.5", "lunas"}};
        // Column 5, tgl_lahir, is read as a date. The decimal 1500000.00 comes back as the number
        // "1500000".
        QCOMPARE(Spreadsheet::read(path, 2, 8, {5}), expected);
    }

    // A workbook of another program: shared strings (with runs), inline strings, booleans,
    // numbers, a formula's result, day counts; the first sheet of the workbook's order.
    void anotherProgramsWorkbook_data()
    {
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<QSet<int>>("dateColumns");
        QTest::addColumn<QString>("day");   // column C of rows 2 and 3
        QTest::newRow("as stored") << false << QSet<int>{} << "";
        QTest::newRow("dates asked") << false << QSet<int>{3} << "2020-01-01";
        // 43831 days counted from 1904-01-01 gives 2024-01-02, not 2020-01-01.
        QTest::newRow("dates asked, counted from 1904") << true << QSet<int>{3} << "2024-01-02";
    }

    void anotherProgramsWorkbook()
    {
        QFETCH(bool, date1904);
        QFETCH(QSet<int>, dateColumns);
        QFETCH(QString, day);
        const QString path = m_dir.filePath(QStringLiteral("lain.xlsx"));
        QVERIFY(zipParts(path, handMade(date1904)));
        // Each date column reads either as the stored day count or as the same day, whatever the
        // time of day.
        const QList<QStringList> expected{{"nik", "nama", "tgl", "aktif", "nilai"},
                                          {"007", "Budi Santoso", day.isEmpty() ? "43831" : day, "TRUE", "2.5"},
                                          {"NK-00002", "", day.isEmpty() ? "43831.75" : day, "FALSE", "3"}};
        QCOMPARE(Spreadsheet::read(path, 1, 5, dateColumns), expected);
        // Starting at row 3 gives only its key, because row 4 has no A cell and reading stops
        // there, before "sesudah" in row 5.
        QCOMPARE(Spreadsheet::read(path, 3, 1), (QList<QStringList>{{"NK-00002"}}));
        // Starting on the row with no A cell gives nothing.
        QCOMPARE(Spreadsheet::read(path, 4, 1), QList<QStringList>());
    }

    void fromSerial_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day zero") << 0.0 << false << QDate(1899, 12, 30);
        QTest::newRow("new year 2020") << 43831.0 << false << QDate(2020, 1, 1);
        QTest::newRow("the time of day is dropped") << 43831.99 << false << QDate(2020, 1, 1);
        // From 61 on, the count matches what Excel shows; below that, Excel counts a 29 February
        // 1900 that never existed, so its dates differ by one day.
        QTest::newRow("first day Excel shows right") << 61.0 << false << QDate(1900, 3, 1);
        QTest::newRow("1904: day zero") << 0.0 << true << QDate(1904, 1, 1);
        QTest::newRow("1904: the same count") << 43831.0 << true << QDate(2024, 1, 2);
        // A day count that is not a number gives an invalid QDate.
        QTest::newRow("no number") << qQNaN() << false << QDate();
    }

    void fromSerial()
    {
        QFETCH(double, serial);
        QFETCH(bool, date1904);
        QFETCH(QDate, date);
        QCOMPARE(Spreadsheet::fromSerial(serial, date1904), date);
    }

    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text file") << QByteArray("nik;nama\nNK-00001;BUDI\n") << "bukan workbook Excel .xlsx";
        QTest::newRow("Excel 97-2003")
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0')
            << "file Excel 97-2003 (.xls); simpan dulu sebagai .xlsx di Excel";
        // A valid one-cell workbook is written so the broken-zip row can take its first half.
        const QString good = m_dir.filePath(QStringLiteral("utuh.xlsx"));
        Spreadsheet::write(good, {QStringLiteral("nik")}, {{QStringLiteral("NK-00001")}});
        const QByteArray whole = Files::contents(good);
        QTest::newRow("broken zip") << whole.left(whole.size() / 2) << "file .xlsx rusak atau tidak utuh";
        // Empty bytes mark the row that gets a zip with a document but no workbook.
        QTest::newRow("a zip without a workbook") << QByteArray() << "bukan workbook Excel .xlsx";
        // "-" marks the row for which no file is written at all.
        QTest::newRow("missing file") << QByteArray("-") << "file tidak ditemukan";
    }

    void unreadable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = m_dir.filePath(QStringLiteral("bukan.xlsx"));
        // Removes the file written by the previous row, so the missing-file row really finds no
        // file.
        QFile::remove(path);
        if (bytes.isEmpty())
            QVERIFY(zipParts(path, {{QStringLiteral("word/document.xml"), QByteArray("<document/>")}}));
        else if (bytes != "-")
            QVERIFY(Files::write(path, bytes));
        // TestDb::refusal gives back the message text of the refusal; the message shows the path
        // with native separators.
        QCOMPARE(TestDb::refusal([&] { Spreadsheet::read(path, 1, 7); }),
                 "Maaf...File " + QDir::toNativeSeparators(path) + " tidak dapat dibaca: " + reason);
    }

    // A workbook that cannot be written leaves the folder as it was: no temporary file, and
    // a file of the same name untouched.
    void unwritable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "tidak/ada.xlsx" << "A" << "folder %1 tidak ada";
        QTest::newRow("the name of a folder") << "folder.xlsx" << "A" << "nama itu milik sebuah folder";
        // 40000 characters is more than the 32,767 a cell can hold.
        QTest::newRow("a text longer than a cell takes")
            << "lama.xlsx" << QString(40000, 'x') << "sebuah teks lebih panjang dari 32.767 huruf";
    }

    void unwritable()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // A folder named folder.xlsx gives the second row a path that is a directory.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx")));
        const QString old = dir.filePath(QStringLiteral("lama.xlsx"));
        // lama.xlsx already exists with known contents; the long-text row writes to this name, and
        // a failed write must not replace it.
        QVERIFY(Files::write(old, "lama"));
        // The listing before the write, hidden names included, to compare against afterwards.
        const QStringList before = entries(dir.path());
        const QString path = dir.filePath(name);
        QCOMPARE(TestDb::refusal([&] { Spreadsheet::write(path, {QStringLiteral("nama")}, {{text}}); }),
                 "Maaf...File " + QDir::toNativeSeparators(path) + " tidak dapat disimpan: "
                     + QString(reason).replace("%1", QDir::toNativeSeparators(dir.filePath("tidak"))));
        // The listing is the same, so the failed write left no temporary or partial file.
        QCOMPARE(entries(dir.path()), before);
        QCOMPARE(Files::contents(old), QByteArray("lama"));
    }
};

// A GUI-less test main, since workbooks are read and written without widgets.
QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "test_spreadsheet.moc"
