/*
 * Writes a grid of values as a one-sheet .xlsx with libxlsxwriter, and reads the leading columns
 * of a workbook's first worksheet back as text. Writing goes into a hidden temporary file beside
 * the target, which takes the target's name only after the workbook closed without error, so a
 * failed save leaves an existing file as it was. Reading opens the package with libzip and follows
 * its relationship parts from the root to the workbook, its first worksheet and its shared
 * strings. It then collects the wanted cells by row and column and returns rows until the first
 * one whose first column is empty. Each failure the user can meet is thrown as a Refusal naming
 * the file's native path and a reason.
 */
#include "core/Spreadsheet.h"

#include "core/DbError.h"
#include "core/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <cmath>
#include <filesystem>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

// ---- writing ------------------------------------------------------------------------

[[noreturn]] void refuseWrite(const QString &path, const QString &reason)
{
    throw Refusal(QStringLiteral("Maaf...File %1 tidak dapat disimpan: %2").arg(QDir::toNativeSeparators(path), reason));
}

// Turns the writer's errors into a reason the user can act on. Any other code keeps the library's
// own text.
QString writerReason(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("file tidak dapat dibuat di folder itu");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("sebuah teks lebih panjang dari 32.767 huruf");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("data melebihi 1.048.576 baris atau 16.384 kolom");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("memori tidak cukup");
    default:
        return QStringLiteral("penulisan workbook gagal (%1)").arg(QString::fromUtf8(lxw_strerror(error)));
    }
}

// Excel cannot show a day before 1 March 1900 as a date (its count takes 1900 for a leap
// year): such a date goes in as text.
const QDate kFirstExcelDate(1900, 3, 1);
// Serial 0 of the 1900 date system. Counting from here, 1 March 1900 is 61, the same number Excel
// gives it, while earlier days are off by one against Excel's count.
const QDate kDayZero(1899, 12, 30);
// Above 2^53 a whole number is no longer exact as Excel's double: it goes in as text.
constexpr qint64 kExactLimit = qint64(1) << 53;

// Made once per workbook in write and shared by every cell: date only, date with time, and text
// ("@").
struct Formats
{
    lxw_format *date;
    lxw_format *dateTime;
    lxw_format *text;
};

// The text a cell shows, used both for text cells and for column widths. Doubles keep 15
// significant digits, so 0.30000000000000004 shows as 0.3, and a date-time at midnight shows as a
// date alone.
QString displayText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? value.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        if (!at.isValid())
            return {};
        return at.time() == QTime(0, 0) ? at.toString(QStringLiteral("dd/MM/yyyy"))
                                        : at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return {};   // pictures and other bytes have no place in a cell
    default:
        return value.toString();
    }
}

// Empty text writes no cell at all, so the cell stays blank instead of holding a zero-length
// string.
lxw_error writeText(lxw_worksheet *sheet, int row, int column, const QString &text, lxw_format *format)
{
    if (text.isEmpty())
        return LXW_NO_ERROR;
    return worksheet_write_string(sheet, row, column, text.toUtf8().constData(), format);
}

// One cell; `width` grows to the characters the cell shows.
lxw_error writeCell(lxw_worksheet *sheet, int row, int column, const QVariant &value, bool asText,
                    const Formats &formats, double &width)
{
    // A null value leaves the cell blank and does not widen the column.
    if (!value.isValid() || value.isNull())
        return LXW_NO_ERROR;
    const QString shown = displayText(value);
    width = qMax(width, double(shown.size()));
    // A column named in textColumns takes the shown text in the "@" format, so its numbers and
    // dates stay text in Excel.
    if (asText)
        return writeText(sheet, row, column, shown, formats.text);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return worksheet_write_boolean(sheet, row, column, value.toBool(), nullptr);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Beyond ±2^53 a double rounds: 9007199254740993 would be stored as 9007199254740992, so
        // such values keep their digits as text. The unsigned type is compared unsigned so a huge
        // value cannot turn negative.
        if (value.typeId() == QMetaType::ULongLong ? value.toULongLong() > quint64(kExactLimit)
                                                   : value.toLongLong() > kExactLimit || value.toLongLong() < -kExactLimit)
            return writeText(sheet, row, column, shown, nullptr);
        return worksheet_write_number(sheet, row, column, value.toDouble(), nullptr);
    case QMetaType::Double:
    case QMetaType::Float:
        // NaN and infinity have no number cell; they go in as their shown text.
        if (!std::isfinite(value.toDouble()))
            return writeText(sheet, row, column, shown, nullptr);
        return worksheet_write_number(sheet, row, column, value.toDouble(), nullptr);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // A plain date is taken as its midnight, so it gets the date-only format below.
        const QDateTime at = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
        if (!at.isValid())
            return LXW_NO_ERROR;   // the server's zero date '0000-00-00'
        if (at.date() < kFirstExcelDate)
            return writeText(sheet, row, column, shown, nullptr);
        // Days from kDayZero plus the time as a fraction of a day. For example, 1 March 1900 06:00
        // gives 61 + 21600000 / 86400000 = 61.25.
        const double serial = kDayZero.daysTo(at.date()) + at.time().msecsSinceStartOfDay() / 86400000.0;
        return worksheet_write_number(sheet, row, column, serial,
                                      at.time() == QTime(0, 0) ? formats.date : formats.dateTime);
    }
    default:
        // Strings and any other type go in as their shown text, without a format.
        return writeText(sheet, row, column, shown, nullptr);
    }
}

// The temporary file beside the target, removed unless it took the target's place.
class TempBeside
{
public:
    // The folder is checked first so the user hears a plain reason. The temporary file is a dotted
    // name with a random suffix in the target's own folder, so the rename in commit stays within
    // one file system.
    explicit TempBeside(const QString &path) : m_target(path)
    {
        const QFileInfo target(path);
        if (!target.dir().exists())
            refuseWrite(path, QStringLiteral("folder %1 tidak ada").arg(QDir::toNativeSeparators(target.path())));
        if (target.isDir())
            refuseWrite(path, QStringLiteral("nama itu milik sebuah folder"));
        QTemporaryFile file(target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
        // The QTemporaryFile object ends with the constructor. Without this its file would go with
        // it; removal is left to the destructor.
        file.setAutoRemove(false);
        if (!file.open())
            refuseWrite(path, QStringLiteral("folder tidak dapat ditulisi (%1)").arg(file.errorString()));
        m_temp = file.fileName();
    }
    // Any throw before commit, from the writer or from refuseWrite, removes the partial file here.
    ~TempBeside()
    {
        if (!m_temp.isEmpty())
            QFile::remove(m_temp);
    }
    QString path() const { return m_temp; }

    void commit()
    {
        // the permissions of the file it replaces, or those of a new file
        const QFileInfo target(m_target);
        QFile::setPermissions(m_temp, target.exists() ? target.permissions()
                                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                            | QFile::ReadOther);
        std::error_code error;
        // std::filesystem::rename replaces a file already at the target. On failure the temporary
        // file is still ours and the destructor removes it.
        std::filesystem::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData(), error);
        if (error)
            refuseWrite(m_target, QString::fromLocal8Bit(error.message()));
        // The file now bears the target's name, so the destructor must not remove it.
        m_temp.clear();
    }

private:
    QString m_target;
    QString m_temp;
};

// ---- reading ------------------------------------------------------------------------

[[noreturn]] void refuseRead(const QString &path, const QString &reason)
{
    throw Refusal(QStringLiteral("Maaf...File %1 tidak dapat dibaca: %2").arg(QDir::toNativeSeparators(path), reason));
}

const QString kNotXlsx = QStringLiteral("bukan workbook Excel .xlsx");
const QString kBroken = QStringLiteral("file .xlsx rusak atau tidak utuh");

// No part of a workbook is this large; a file that says so is refused before it fills memory.
constexpr zip_uint64_t kLargestPart = 512u * 1024u * 1024u;

// Owns one libzip handle, opened read-only and discarded on destruction, which writes nothing
// back; copying is deleted so the handle is closed once.
class Package
{
public:
    explicit Package(const QString &path) : m_path(path)
    {
        QFile probe(path);
        if (!probe.exists())
            refuseRead(path, QStringLiteral("file tidak ditemukan"));
        if (!probe.open(QIODevice::ReadOnly))
            refuseRead(path, probe.errorString());
        // A file starting with these bytes is refused with the .xls advice. A head starting with
        // "PK" is a zip that libzip could not open, so it is called broken rather than not a
        // workbook.
        const QByteArray head = probe.read(8);
        if (head.startsWith("\xD0\xCF\x11\xE0"))
            refuseRead(path, QStringLiteral("file Excel 97-2003 (.xls); simpan dulu sebagai .xlsx di Excel"));
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!m_zip)
            refuseRead(path, head.startsWith("PK") ? kBroken : kNotXlsx);
    }
    ~Package() { zip_discard(m_zip); }
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    // Part names are matched regardless of case.
    bool has(const QString &name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0; }

    // A part's bytes; a missing part is empty.
    QByteArray part(const QString &name) const
    {
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0)
            return {};
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The size is checked before anything is allocated: an entry without a known size, or one
        // above kLargestPart, is refused as broken.
        if (zip_stat_index(m_zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || stat.size > kLargestPart)
            refuseRead(m_path, kBroken);
        zip_file_t *file = zip_fopen_index(m_zip, index, 0);
        if (!file)
            refuseRead(m_path, kBroken);
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
        // the checksum is compared when the last byte has been read
        char extra;
        // The read is whole only when it returned exactly the stated size and one more read finds
        // nothing.
        const bool whole = got == zip_int64_t(stat.size) && zip_fread(file, &extra, 1) == 0;
        zip_fclose(file);
        if (!whole)
            refuseRead(m_path, kBroken);
        return bytes;
    }

    QString path() const { return m_path; }

private:
    QString m_path;
    zip_t *m_zip = nullptr;
};

struct Relation
{
    QString type;
    QString target;   // full part name
};

// The folder of a part ("xl" for "xl/workbook.xml").
QString folderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// The relations of `part`, by id, their targets made full part names.
QHash<QString, Relation> relationsOf(const Package &package, const QString &part)
{
    // For "xl/workbook.xml" the relations live in "xl/_rels/workbook.xml.rels"; for the package
    // root (an empty part) in "_rels/.rels". A missing rels part gives no relations.
    const QString folder = folderOf(part);
    const QString name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    const QString relsName = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") + name
                             + QStringLiteral(".rels");
    QHash<QString, Relation> relations;
    const QByteArray bytes = package.part(relsName);
    if (bytes.isEmpty())
        return relations;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const auto attributes = xml.attributes();
            QString target = attributes.value(QLatin1String("Target")).toString();
            // External targets, such as links, name no part of the package.
            if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            // "/xl/workbook.xml" loses its leading slash. A relative "worksheets/sheet1.xml" from
            // folder "xl" becomes "xl/worksheets/sheet1.xml", with cleanPath resolving any "..".
            if (target.startsWith(QLatin1Char('/')))
                target = target.mid(1);
            else
                target = QDir::cleanPath(folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
            relations.insert(attributes.value(QLatin1String("Id")).toString(),
                             {attributes.value(QLatin1String("Type")).toString(), target});
        }
    }
    if (xml.hasError())
        refuseRead(package.path(), kBroken);
    return relations;
}

// The text of a shared string or an inline string: its own text or its runs', without the
// phonetic guide of East Asian names. The reader stands on the element's start.
QString richText(QXmlStreamReader &xml)
{
    QString text;
    // depth counts open elements from the starting one, so the loop ends at its own end element.
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            // A <t> inside <rPh> belongs to the phonetic guide and is skipped while phonetic is
            // above 0.
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0) {
                // readElementText consumes the </t> as well, so the depth added for <t> is taken
                // back at once.
                text += xml.readElementText();
                --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
        }
    }
    return text;
}

QStringList sharedStrings(const Package &package, const QString &part)
{
    QStringList strings;
    // Without a shared-strings part the list is empty, and any "s" cell later refuses the file.
    const QByteArray bytes = part.isEmpty() ? QByteArray() : package.part(part);
    if (bytes.isEmpty())
        return strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // Each <si> is read in order, so a cell's index is its position in this list.
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << richText(xml);
    }
    if (xml.hasError())
        refuseRead(package.path(), kBroken);
    return strings;
}

// The id attribute of the relationships namespace ("r:id"), whatever its prefix.
QString relationId(const QXmlStreamAttributes &attributes)
{
    // Any namespaced attribute named "id" is taken, so the prefix the file uses does not matter.
    for (const QXmlStreamAttribute &attribute : attributes)
        if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    return {};
}

struct Cell
{
    QString text;
    bool number = false;
};

// "C7" as column 3 and row 7; parts it does not have stay as they were.
void parseReference(QStringView reference, int &column, int &row)
{
    // Letters then digits: "AB12" gives column 1 × 26 + 2 = 28 and row 12.
    int c = 0, r = 0, i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        c = c * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
    for (; i < reference.size() && reference[i].isDigit(); ++i)
        r = r * 10 + reference[i].digitValue();
    // A part that is absent or zero leaves the caller's value, which lets read tell a missing
    // reference apart.
    if (c > 0)
        column = c;
    if (r > 0)
        row = r;
}

// A stored number in its shortest form with 15 significant digits, e.g. "1E-3" becomes "0.001".
// Text that does not parse is kept as it was.
QString numberText(const QString &stored)
{
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok ? QString::number(value, 'g', 15) : stored;
}

// The ISO date of a date cell. A number is read as a serial; text typed as "5/3/2024" is read day
// first as 2024-03-05; an ISO value keeps only its date part. Anything else comes back unchanged.
QString dateText(const Cell &cell, bool date1904)
{
    if (cell.number) {
        bool ok = false;
        const double serial = cell.text.toDouble(&ok);
        const QDate date = ok ? Spreadsheet::fromSerial(serial, date1904) : QDate();
        return date.isValid() ? date.toString(Qt::ISODate) : cell.text;
    }
    static const QRegularExpression typed(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const auto match = typed.match(cell.text);
    if (match.hasMatch()) {
        // An impossible date such as 31/02/2024 is invalid here and falls through to the checks
        // below.
        const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
        if (date.isValid())
            return date.toString(Qt::ISODate);
    }
    static const QRegularExpression iso(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(T.*)?$"));   // a cell of type "d"
    const auto isoMatch = iso.match(cell.text);
    return isoMatch.hasMatch() ? isoMatch.captured(1) : cell.text;
}

}

namespace Spreadsheet {

void write(const QString &path, const QStringList &headings, const QList<QList<QVariant>> &rows,
           const QStringList &textColumns)
{
    // The temporary file comes first, so nothing touches the target until commit.
    TempBeside temp(path);
    lxw_workbook *book = workbook_new(QFile::encodeName(temp.path()).constData());
    if (!book)
        refuseWrite(path, QStringLiteral("memori tidak cukup"));
    // A null name gives the sheet the library's default name.
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    Formats formats{workbook_add_format(book), workbook_add_format(book), workbook_add_format(book)};
    if (!sheet || !formats.date || !formats.dateTime || !formats.text) {
        // Closing also frees the workbook before the refusal throws.
        workbook_close(book);
        refuseWrite(path, QStringLiteral("memori tidak cukup"));
    }
    format_set_num_format(formats.date, "dd/mm/yyyy");
    format_set_num_format(formats.dateTime, "dd/mm/yyyy hh:mm:ss");
    format_set_num_format(formats.text, "@");

    // Rows may be longer than the headings; the widest one sets how many columns get widths.
    qsizetype columns = headings.size();
    for (const QList<QVariant> &row : rows)
        columns = qMax(columns, row.size());
    QList<bool> asText(columns, false);
    QList<double> widths(columns, 0.0);
    for (int c = 0; c < headings.size(); ++c) {
        // textColumns is matched against headings ignoring case. A column beyond the headings is
        // never text.
        asText[c] = textColumns.contains(headings[c], Qt::CaseInsensitive);
        widths[c] = headings[c].size();
    }

    lxw_error error = LXW_NO_ERROR;
    // libxlsxwriter counts rows from 0, so headings land on the sheet's second row and data starts
    // on the third. Each loop stops at the first error.
    for (int c = 0; c < headings.size() && !error; ++c)
        error = writeText(sheet, 1, c, headings[c], nullptr);
    for (int r = 0; r < rows.size() && !error; ++r) {
        const QList<QVariant> &row = rows[r];
        for (int c = 0; c < row.size() && !error; ++c)
            error = writeCell(sheet, r + 2, c, row[c], asText[c], formats, widths[c]);
    }
    // Width is the longest shown text plus 2, kept between 8.43 and 60. For example, a 4-letter
    // heading over a 20-character value gives 22.
    for (int c = 0; c < widths.size() && !error; ++c)
        error = worksheet_set_column(sheet, c, c, qBound(8.43, widths[c] + 2, 60.0), nullptr);

    const lxw_error closed = workbook_close(book);   // writes the file, and frees the workbook in any case
    // The first writing error is reported in preference to the error from closing.
    if (error || closed)
        refuseWrite(path, writerReason(error ? error : closed));
    temp.commit();
}

// Copies every cell of the result into plain lists and writes them under the result's column
// names.
void write(const QString &path, const QueryResult &result, const QStringList &textColumns)
{
    QList<QList<QVariant>> rows;
    rows.reserve(result.rowCount());
    const int columns = result.columns().size();
    for (int r = 0; r < result.rowCount(); ++r) {
        QList<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << result.cell(r, c);
        rows << row;
    }
    write(path, result.columns(), rows, textColumns);
}

void write(const QString &path, const Query &query, const QStringList &textColumns)
{
    write(path, query.result(), textColumns);
}

// firstRow and columns count from 1, as do the numbers in dateColumns. Each returned row has
// exactly `columns` texts.
QList<QStringList> read(const QString &path, int firstRow, int columns, const QSet<int> &dateColumns)
{
    const Package package(path);

    // the workbook: named by the package's relations, in the usual place otherwise
    QString workbook = QStringLiteral("xl/workbook.xml");
    // The root's officeDocument relation names the workbook when there is one.
    for (const Relation &relation : relationsOf(package, QString()))
        if (relation.type.endsWith(QLatin1String("/officeDocument")))
            workbook = relation.target;
    if (!package.has(workbook))
        refuseRead(path, kNotXlsx);
    const QHash<QString, Relation> relations = relationsOf(package, workbook);

    // the first worksheet in the workbook's order (a chart sheet is no worksheet)
    QString sheet;
    bool date1904 = false;
    {
        QXmlStreamReader xml(package.part(workbook));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const auto flag = xml.attributes().value(QLatin1String("date1904"));
                date1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet") && sheet.isEmpty()) {
                // An unknown id gives an empty Relation, whose type matches nothing.
                const Relation relation = relations.value(relationId(xml.attributes()));
                if (relation.type.endsWith(QLatin1String("/worksheet")))
                    sheet = relation.target;
            }
        }
        if (xml.hasError())
            refuseRead(path, kBroken);
    }
    if (sheet.isEmpty() || !package.has(sheet))
        refuseRead(path, QStringLiteral("workbook tanpa worksheet"));
    QString stringsPart;
    // The shared-strings part is found by relation type, not by a fixed name.
    for (const Relation &relation : relations)
        if (relation.type.endsWith(QLatin1String("/sharedStrings")))
            stringsPart = relation.target;
    const QStringList strings = sharedStrings(package, stringsPart);

    // the cells of the wanted rows and columns
    QHash<int, QHash<int, Cell>> cells;
    QXmlStreamReader xml(package.part(sheet));
    // row and column carry over between elements, so a cell or row without a reference continues
    // from the one before.
    int row = 0, column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const int before = row;
            parseReference(xml.attributes().value(QLatin1String("r")), column, row);
            if (row == before)
                ++row;   // a row without its number follows the one before
            // A row starts at column 0, so its first cell without a reference becomes column 1.
            column = 0;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const auto attributes = xml.attributes();
        const int previous = column;
        parseReference(attributes.value(QLatin1String("r")), column, row);
        if (column == previous)
            ++column;   // a cell without its reference follows the one before
        const QString type = attributes.value(QLatin1String("t")).toString();
        Cell cell;
        QString value;
        bool hasValue = false;
        // the cell's own elements: <v>, <is>, <f> (a formula: its result is in <v>)
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                value = richText(xml);
                hasValue = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        // Cells before firstRow, to the right of `columns`, or without a value are dropped.
        if (!hasValue || row < firstRow || column > columns)
            continue;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            // An index that is not a number or lies outside the shared strings means the file is
            // broken.
            if (!ok || index < 0 || index >= strings.size())
                refuseRead(path, kBroken);
            cell.text = strings[index];
        } else if (type == QLatin1String("b")) {
            cell.text = value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            cell.text = numberText(value.trimmed());
            cell.number = true;
        } else {
            // Other types keep their stored text: "inlineStr", "str" (a formula's text), "e" (an
            // error such as #N/A) and "d".
            cell.text = value;   // "inlineStr", "str" (a formula's text), "e" (an error such as #N/A), "d"
        }
        cells[row].insert(column, cell);
    }
    if (xml.hasError())
        refuseRead(path, kBroken);

    QList<QStringList> rows;
    // Reading stops at the first row whose column 1 is empty or absent. A blank row in the middle
    // therefore ends the list, even when the rows after it hold data.
    for (int r = qMax(1, firstRow);; ++r) {
        const QHash<int, Cell> line = cells.value(r);
        if (line.value(1).text.isEmpty())
            break;
        QStringList texts;
        for (int c = 1; c <= columns; ++c) {
            const Cell cell = line.value(c);
            // Only non-empty cells of date columns are converted; others pass through as read.
            texts << (dateColumns.contains(c) && !cell.text.isEmpty() ? dateText(cell, date1904) : cell.text);
        }
        rows << texts;
    }
    return rows;
}

QDate fromSerial(double serial, bool date1904)
{
    // A value that is not finite, or more than ten million days away, gives an invalid date, which
    // dateText turns back into the cell's text.
    if (!std::isfinite(serial) || std::fabs(serial) > 1e7)
        return {};
    const QDate dayZero = date1904 ? QDate(1904, 1, 1) : kDayZero;
    // floor drops the time of day: in the 1900 system, 45306.75 gives 15 January 2024. A negative
    // serial such as -0.5 floors to -1, the day before day zero.
    return dayZero.addDays(qint64(std::floor(serial)));
}

}
