// The report engine without a database: rows and page height in, pages and texts out.
#include "gui/reports/Report.h"
#include "gui/reports/ReportDocument.h"
#include "gui/reports/ReportMask.h"
#include "support/Pdf.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Pages = QList<QStringList>;

// Turns "NAME/sector/amount" strings into rows keyed nama, sekpel and jumlah, the fields that
// define() prints, groups on and sums. A missing part reads as an empty string, so its number
// becomes 0; e.g. "ANA/1" gives sekpel 1 and jumlah 0.
QList<QVariantMap> members(const QStringList &lines)
{
    // "NAME/sector/amount"
    QList<QVariantMap> rows;
    for (const QString &line : lines) {
        const QStringList p = line.split(QLatin1Char('/'));
        rows << QVariantMap{{"nama", p.value(0)}, {"sekpel", p.value(1).toInt()}, {"jumlah", p.value(2).toDouble()}};
    }
    return rows;
}

// Builds count lines with the index zero-padded to two digits, so names("A", 3) gives
// "A01/1/1000", "A02/1/1000" and "A03/1/1000". From 100 on the index has three digits, and a count
// of 0 gives an empty list.
QStringList names(const QString &prefix, int count, int sector = 1, int amount = 1000)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("%1%2/%3/%4").arg(prefix).arg(i, 2, 10, QLatin1Char('0')).arg(sector).arg(amount);
    return out;
}

// Every layout test here uses a 100 mm wide page; only the height and the margin, equal on all
// four sides, vary.
void smallPage(Report &r, double height, double margin = 10)
{
    r.setPageSize(QPageSize(QSizeF(100, height), QPageSize::Millimeter));
    r.setMargins(QMarginsF(margin, margin, margin, margin));
}

// A 100 mm wide page with 10 mm margins; every band 5 mm high. Between the heads
// (page head, column head: 10 mm) and the foot (5 mm) a page of height H holds
// (H - 35) / 5 bands.
void define(Report &r, const QString &kind, double pageHeight)
{
    // For example, a 100 mm page holds (100 - 35) / 5 = 13 bands and a 60 mm page holds 5. Group
    // heads, group feet and the summary each take a band, just as a row does.
    smallPage(r, pageHeight);
    r.pageHeader().height = 5;
    r.pageHeader().label(0, 0, 80, 5, "KOP");
    // Nama prints the nama field; Jumlah is right-aligned and formatted with "#,##0", so 1000
    // shows as "1.000".
    r.addColumns({{"Nama", "nama", 50}, {"Jumlah", "jumlah", 0, Qt::AlignRight, "#,##0"}}, 5, 5);
    r.pageFooter().height = 5;
    // {page} and {pages} are filled in at layout; the expected "Hal. 1/2" on the first page shows
    // the total is already known there.
    r.pageFooter().pageNumber(55, 0, 25, 5, "Hal. {page}/{pages}");
    r.summary().height = 5;
    r.summary().label(0, 0, 30, 5, "Jumlah :");
    // The count and the sum run over all rows: three rows of 1000 give "3" and "3.000".
    r.summary().count(30, 0, 20, 5);
    r.summary().sum(50, 0, 30, 5, "jumlah");
    // Any other kind, such as "list", keeps the plain layout above.
    if (kind == "grouped") {
        ReportBand &head = r.groupHeader("sekpel");
        head.height = 5;
        // The head text is computed from a row's sekpel, e.g. "Sektor 1" for sector 1.
        head.computed(0, 0, 80, 5, [](const ReportRow &row) { return "Sektor " + row.value("sekpel").toString(); });
        // The group foot counts and sums only its group's rows: ANA 1500 and BUDI 2500 give "2"
        // and "4.000".
        ReportBand &foot = r.groupFooter("sekpel");
        foot.height = 5;
        foot.label(0, 0, 30, 5, "Subtotal");
        foot.count(30, 0, 20, 5);
        foot.sum(50, 0, 30, 5, "jumlah");
    } else if (kind == "repeat") {
        ReportBand &head = r.groupHeader("sekpel");
        head.height = 5;
        // The head is drawn again at the top of a page that continues the same group, and not only
        // when the sector changes.
        head.repeatOnNewPage = true;
        head.computed(0, 0, 80, 5, [](const ReportRow &row) { return "Sektor " + row.value("sekpel").toString(); });
    } else if (kind == "pagesum") {
        r.pageFooter().label(0, 0, 30, 5, "Halaman ini");
        // This sum sits in the page foot, so it covers only the rows of its page; the tests expect
        // 1.500 for 100 to 500 on page 1, then 600.
        r.pageFooter().sum(25, 0, 25, 5, "jumlah");
    } else if (kind == "empty-row") {
        // With no rows the detail still prints once. The tests expect the same texts as without
        // this flag, since its fields are empty.
        r.detail().printWhenEmpty = true;
    }
}

Pages pagesOf(const ReportDocument &doc)
{
    // Collects each page's texts in the order the document gives them, so a test can compare whole
    // pages at once.
    Pages out;
    for (int i = 0; i < doc.pageCount(); ++i)
        out << doc.texts(i);
    return out;
}

QString dump(const Pages &pages)
{
    // Writes one line per page, e.g. "[1] KOP | Nama | Jumlah". It is used only in failure
    // messages.
    QStringList out;
    for (int i = 0; i < pages.size(); ++i)
        out << QStringLiteral("[%1] ").arg(i + 1) + pages[i].join(" | ");
    return out.join("\n");
}

// One page holding `text` as a label of the given alignment, and `next` beside it on the
// same line.
ReportDocument oneText(const QString &text, Qt::Alignment align = Qt::AlignLeft, const QString &next = QString())
{
    Report r;
    // A 30 mm page with 10 mm margins leaves 10 mm, room for the single 8 mm detail band.
    smallPage(r, 30);
    r.detail().height = 8;
    // The label is 80 mm wide when alone, or 40 mm when it has a neighbour, which then starts at
    // 42 mm. Vertical centring is added to whatever alignment is given.
    r.detail().label(0, 0, next.isEmpty() ? 80 : 40, 8, text).align = align | Qt::AlignVCenter;
    if (!next.isEmpty())
        r.detail().label(42, 0, 38, 8, next);
    // One empty row makes the detail band print exactly once.
    return r.layout(TableRows(QList<QVariantMap>{QVariantMap()}), QDateTime::currentDateTime());
}

QImage screenPage(const ReportDocument &doc)
{
    // Page 0 is painted onto a white image of fixed size, so any two results can be compared pixel
    // for pixel.
    QImage image(500, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    doc.paintPage(0, painter, QRectF(0, 0, 500, 150));
    return image;
}

QStringList rowTexts(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines) {
        const QStringList p = line.split('/');
        // Gives the expected texts of one detail row: the name, then the amount through the same
        // "#,##0" mask; e.g. "A01/1/1000" gives "A01" and "1.000". Every line needs three parts,
        // or p[2] is out of range.
        out << p[0] << ReportMask::formatNumber(p[2].toDouble(), "#,##0");
    }
    return out;
}

}

class TestEngine : public QObject
{
    Q_OBJECT
private slots:
    void masks_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        // Masks group thousands with "." and use "," for decimals. "#" digits are optional, "0"
        // digits are padded, and any text around the mask is kept, e.g. 7 with "000" gives "007".
        QTest::newRow("thousands") << QVariant(1234567) << "#,##0" << "1.234.567";
        QTest::newRow("small") << QVariant(999) << "#,##0" << "999";
        QTest::newRow("zero") << QVariant(0) << "#,##0" << "0";
        QTest::newRow("negative") << QVariant(-25000.0) << "#,##0" << "-25.000";
        // Values round to the mask's decimals: 1499.5 becomes "1.500", and -0.2 rounds to 0 and
        // loses its sign.
        QTest::newRow("rounds") << QVariant(1499.5) << "#,##0" << "1.500";
        QTest::newRow("decimals") << QVariant(1500.5) << "#,##0.00" << "1.500,50";
        QTest::newRow("optional decimals") << QVariant(1500.5) << "#,##0.##" << "1.500,5";
        QTest::newRow("prefix") << QVariant(qint64(2500000)) << "Rp #,##0" << "Rp 2.500.000";
        QTest::newRow("suffix") << QVariant(75) << "0 %" << "75 %";
        QTest::newRow("no grouping") << QVariant(123456) << "0" << "123456";
        QTest::newRow("padded") << QVariant(7) << "000" << "007";
        QTest::newRow("-0 is 0") << QVariant(-0.2) << "#,##0" << "0";
        // Without a mask, a whole double prints with no decimals or grouping and a date prints as
        // dd/MM/yyyy. A null value prints empty, and a text is left as it is even under a number
        // mask.
        QTest::newRow("no mask whole") << QVariant(1234567.0) << "" << "1234567";
        QTest::newRow("date") << QVariant(QDate(2024, 2, 9)) << "" << "09/02/2024";
        QTest::newRow("zero date") << QVariant(QDate(1899, 12, 30)) << "" << "30/12/1899";
        QTest::newRow("date mask") << QVariant(QDate(2024, 2, 9)) << "dd-MM-yy" << "09-02-24";
        QTest::newRow("null") << QVariant() << "#,##0" << "";
        QTest::newRow("text untouched") << QVariant("NK-10001") << "#,##0" << "NK-10001";
    }
    void masks()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        QCOMPARE(ReportMask::format(value, mask), expected);
    }

    // Each case gives the layout kind, the page height, the input rows and the expected texts page
    // by page; every page ends with its "Hal. n/m" foot.
    void pages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("pageHeight");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<Pages>("expected");

        const QStringList three = names("A", 3);
        // Three rows and the summary take 4 of the 13 bands on a 100 mm page.
        QTest::newRow("one page") << "list" << 100.0 << three
                                  << Pages{QStringList{"KOP", "Nama", "Jumlah"} + rowTexts(three)
                                           + QStringList{"Jumlah :", "3", "3.000", "Hal. 1/1"}};

        // 100 mm: 13 rows fill the first page exactly; the summary goes to the next,
        // under the repeated page and column heads
        const QStringList thirteen = names("B", 13);
        QTest::newRow("summary to next page")
            << "list" << 100.0 << thirteen
            << Pages{QStringList{"KOP", "Nama", "Jumlah"} + rowTexts(thirteen) + QStringList{"Hal. 1/2"},
                     QStringList{"KOP", "Nama", "Jumlah", "Jumlah :", "13", "13.000", "Hal. 2/2"}};

        // 60 mm: 5 bands a page
        const QStringList seven = names("C", 7);
        // Seven rows: five fill the first page, and the last two plus the summary take three bands
        // of the second.
        QTest::newRow("page break repeats heads")
            << "list" << 60.0 << seven
            << Pages{QStringList{"KOP", "Nama", "Jumlah"} + rowTexts(seven.mid(0, 5)) + QStringList{"Hal. 1/2"},
                     QStringList{"KOP", "Nama", "Jumlah"} + rowTexts(seven.mid(5))
                         + QStringList{"Jumlah :", "7", "7.000", "Hal. 2/2"}};

        const QStringList grouped{"ANA/1/1500", "BUDI/1/2500", "CICI/2/1000000"};
        // A 200 mm page holds 33 bands, enough for two group heads, three rows, two feet and the
        // summary. The total is 1500 + 2500 + 1000000 = 1.004.000.
        QTest::newRow("group breaks and sums")
            << "grouped" << 200.0 << grouped
            << Pages{QStringList{"KOP", "Nama", "Jumlah", "Sektor 1"} + rowTexts(grouped.mid(0, 2))
                     + QStringList{"Subtotal", "2", "4.000", "Sektor 2"} + rowTexts(grouped.mid(2))
                     + QStringList{"Subtotal", "1", "1.000.000", "Jumlah :", "3", "1.004.000", "Hal. 1/1"}};

        // 60 mm: sector 1 takes head + 2 rows + foot = 4 bands; the head of sector 2
        // would stand alone in the fifth: it moves to the next page with its first row
        QTest::newRow("group head keeps with its row")
            << "grouped" << 60.0 << grouped
            << Pages{QStringList{"KOP", "Nama", "Jumlah", "Sektor 1"} + rowTexts(grouped.mid(0, 2))
                         + QStringList{"Subtotal", "2", "4.000", "Hal. 1/2"},
                     QStringList{"KOP", "Nama", "Jumlah", "Sektor 2"} + rowTexts(grouped.mid(2))
                         + QStringList{"Subtotal", "1", "1.000.000", "Jumlah :", "3", "1.004.000", "Hal. 2/2"}};

        const QStringList six = names("D", 6, 3);
        // Six rows of sector 3 on 60 mm pages: the head and four rows fill page 1, and page 2
        // repeats "Sektor 3" above the last two rows and the summary.
        QTest::newRow("group head repeated on a continued page")
            << "repeat" << 60.0 << six
            << Pages{QStringList{"KOP", "Nama", "Jumlah", "Sektor 3"} + rowTexts(six.mid(0, 4)) + QStringList{"Hal. 1/2"},
                     QStringList{"KOP", "Nama", "Jumlah", "Sektor 3"} + rowTexts(six.mid(4))
                         + QStringList{"Jumlah :", "6", "6.000", "Hal. 2/2"}};

        const QStringList pageSums{"E1/1/100", "E2/1/200", "E3/1/300", "E4/1/400", "E5/1/500", "E6/1/600"};
        // Page 1 holds E1 to E5, so its page total is 100 + 200 + 300 + 400 + 500 = 1.500. Page 2
        // holds E6 and the summary: the summary's 2.100 covers all rows, while the page total is
        // 600.
        QTest::newRow("page totals restart on each page")
            << "pagesum" << 60.0 << pageSums
            << Pages{QStringList{"KOP", "Nama", "Jumlah"} + rowTexts(pageSums.mid(0, 5))
                         + QStringList{"Halaman ini", "1.500", "Hal. 1/2"},
                     QStringList{"KOP", "Nama", "Jumlah"} + rowTexts(pageSums.mid(5))
                         + QStringList{"Jumlah :", "6", "2.100", "Halaman ini", "600", "Hal. 2/2"}};

        // With no rows the summary still prints, with both its count and its sum "0".
        QTest::newRow("no rows still prints heads and a zero count")
            << "list" << 100.0 << QStringList()
            << Pages{QStringList{"KOP", "Nama", "Jumlah", "Jumlah :", "0", "0", "Hal. 1/1"}};
        QTest::newRow("no rows with an empty detail line")
            << "empty-row" << 100.0 << QStringList()
            << Pages{QStringList{"KOP", "Nama", "Jumlah", "Jumlah :", "0", "0", "Hal. 1/1"}};
    }
    void pages()
    {
        QFETCH(QString, kind);
        QFETCH(double, pageHeight);
        QFETCH(QStringList, rows);
        QFETCH(Pages, expected);
        Report report;
        define(report, kind, pageHeight);
        // A fixed print time makes the layout the same on every run.
        const ReportDocument doc = report.layout(TableRows(members(rows)), QDateTime(QDate(2024, 5, 1), QTime(9, 30)));
        const Pages actual = pagesOf(doc);
        // The failure message dumps both sides, so it shows which page differs.
        QVERIFY2(actual == expected, qPrintable("\nactual:\n" + dump(actual) + "\nexpected:\n" + dump(expected)));
    }

    // A long text wraps and pushes what lies below it; nothing of it is lost.
    void longTextWrapsAndGrowsItsBand()
    {
        Report r;
        // A 150 mm page has room for both rows, so any growth shows up as moved positions rather
        // than as page breaks.
        smallPage(r, 150);
        r.detail().height = 12;
        // The address box, 25 mm wide and 5 mm high, is far too narrow for the address, which
        // therefore has to wrap over several lines.
        r.detail().field(0, 0, 25, 5, "alamat");
        r.detail().field(30, 0, 20, 5, "nama");
        r.detail().label(0, 6, 50, 5, "di bawah");
        r.detail().line(0, 12, 80, 12);
        const QString address = "JALAN PANJANG SEKALI NOMOR 123 RT 04 RW 07 KELURAHAN SUKAMAJU KECAMATAN SUKASARI";
        const ReportDocument doc = r.layout(TableRows({{{"alamat", address}, {"nama", "ANA"}},
                                                       {{"alamat", "PENDEK"}, {"nama", "BUDI"}}}),
                                            QDateTime::currentDateTime());
        // Both rows, grown or not, stay on the one page.
        QCOMPARE(doc.pageCount(), 1);
        const ReportPage &page = doc.page(0);
        QStringList addressLines;
        double belowTop = -1, secondRowTop = -1, lineY = -1;
        for (const ReportItem &item : page.items) {
            // Address lines are texts starting left of 11 mm (margin 10 plus x 0). The label below
            // and the second row's short address start there too, so they are excluded by their
            // text; the name field at x 30 starts at 40 mm.
            if (item.kind == ReportItem::Kind::Text && item.rect.left() < 11 && item.text != "di bawah" && item.text != "PENDEK")
                addressLines << item.text;
            // Only the first row's label and the first rule are taken, since belowTop and lineY
            // are set once.
            if (item.text == "di bawah" && belowTop < 0)
                belowTop = item.rect.top();
            if (item.text == "PENDEK")
                secondRowTop = item.rect.top();
            if (item.kind == ReportItem::Kind::Line && lineY < 0)
                lineY = item.rect.top();
        }
        // The address must wrap into at least three lines, and joined with spaces they give it
        // back word for word, so no word is lost at a break.
        QVERIFY2(addressLines.size() >= 3, qPrintable(addressLines.join("|")));
        QCOMPARE(addressLines.join(' '), address);
        // The first item's height is taken as one wrapped line's height. Line count times that,
        // less the 5 mm box height, is how much the band grew.
        const double grownBy = addressLines.size() * (doc.page(0).items.first().rect.height()) - 5;
        // The label below started at margin 10 + 6 mm and must move down by at least that growth;
        // 0.01 mm allows for rounding.
        QVERIFY2(belowTop >= 10 + 6 + grownBy - 0.01, qPrintable(QString::number(belowTop)));
        QVERIFY(lineY >= belowTop + 5 - 0.01);          // the rule at the foot moves down
        QVERIFY(secondRowTop >= lineY - 0.01);          // and the next row starts below it
    }

    // A text in a fixed box that is too long shows where it was cut.
    void fittedTextIsCutVisibly()
    {
        Report r;
        r.detail().height = 5;
        // No page size is set, so the report's default page is used; fit() keeps the text inside
        // its 30 x 5 mm box.
        r.detail().field(0, 0, 30, 5, "nama").fit();
        const QString name = "MARIA MAGDALENA CHRISTINA SUSANTI PURBASARI WULANDARI";
        const ReportDocument doc = r.layout(TableRows({{{"nama", name}}}), QDateTime::currentDateTime());
        const QStringList texts = doc.texts(0);
        QCOMPARE(texts.size(), 1);
        // The cut text ends with "…". Without that mark and any trailing space, it is the start of
        // the name.
        QVERIFY2(texts[0].endsWith(QStringLiteral("…")), qPrintable(texts[0]));
        QVERIFY(name.startsWith(texts[0].chopped(1).trimmed()));
    }

    // A band taller than a page is cut at the page foot instead of looping or vanishing.
    void bandTallerThanAPageIsCut()
    {
        Report r;
        // A 40 mm page with 5 mm margins can print down to 35 mm.
        smallPage(r, 40, 5);
        r.detail().height = 5;
        r.detail().field(0, 0, 10, 5, "teks");
        // Sixty words in a 10 mm wide box wrap far past one page; the second row shows where the
        // layout continues.
        const ReportDocument doc = r.layout(TableRows({{{"teks", QString("KATA ").repeated(60)}}, {{"teks", "NEXT"}}}),
                                            QDateTime::currentDateTime());
        // The first row is cut on page 1, and the second row starts page 2 on its own.
        QVERIFY2(doc.pageCount() == 2, qPrintable(doc.allTexts().join("|")));
        QVERIFY(doc.texts(0).last().endsWith(QStringLiteral("…")));
        for (const ReportItem &item : doc.page(0).items)
            QVERIFY(item.rect.bottom() <= 35.01);
        QCOMPARE(doc.texts(1), QStringList{"NEXT"});
    }

    // A form line whose value wraps moves the lines below it whole, caption and hint with
    // the value; a column beside it stays where it is.
    void wrappedValueMovesTheLinesBelowIt()
    {
        Report r;
        // Margins here are 5 mm, so "Alamat" starts at 5 mm from the top.
        smallPage(r, 150, 5);
        ReportBand &b = r.detail();
        b.height = 12;
        b.label(0, 0, 20, 6, "Alamat");
        // The address is too long for its 25 mm box and wraps. The checks below expect "(hint)" at
        // x 50 to move down with it, and "kanan" at x 72 not to, matching the 0 and 70 given to
        // pushes.
        b.field(22, 0, 25, 6, "alamat").pushes(0, 70);
        b.label(0, 6, 20, 6, "Suku");
        b.field(22, 6, 25, 6, "suku").pushes(0, 70);
        b.label(50, 6, 20, 6, "(hint)");
        b.label(72, 6, 18, 6, "kanan");
        const ReportDocument doc = r.layout(
            TableRows({{{"alamat", "JALAN PANJANG SEKALI NOMOR 123 KELURAHAN SUKAMAJU"}, {"suku", "BATAK"}}}),
            QDateTime::currentDateTime());
        // Records the first top seen for each text; each text here appears once.
        QHash<QString, double> top;
        for (const ReportItem &item : doc.page(0).items)
            if (!top.contains(item.text))
                top.insert(item.text, item.rect.top());
        // "Suku" was laid out at margin 5 + 6 mm; a top above 12 mm means it has moved down.
        QVERIFY(top.value("Suku") > 5 + 6 + 1);
        QCOMPARE(top.value("BATAK"), top.value("Suku"));
        QCOMPARE(top.value("(hint)"), top.value("Suku"));
        // "kanan" keeps its laid-out place, 6 mm below "Alamat".
        QCOMPARE(top.value("kanan"), top.value("Alamat") + 6);
    }

    // Lines of a band that start below the page foot are left out, and the cut shows.
    void bandCutBelowItsLinesShowsTheCut()
    {
        Report r;
        smallPage(r, 40, 5);
        // A 60 mm band of ten 6 mm lines meets a 40 mm page with 5 mm margins, which leaves 30 mm,
        // so only the first lines can fit.
        r.detail().height = 60;
        for (int i = 0; i < 10; ++i)
            r.detail().label(0, i * 6, 50, 6, QStringLiteral("BARIS %1").arg(i));
        const ReportDocument doc = r.layout(TableRows(QList<QVariantMap>{QVariantMap()}), QDateTime::currentDateTime());
        // The band is cut, not carried on: lines below the foot are dropped, and no second page
        // appears.
        QCOMPARE(doc.pageCount(), 1);
        const QStringList texts = doc.texts(0);
        // At least four lines must show, and fewer than all ten.
        QVERIFY2(texts.size() >= 4 && texts.size() < 10, qPrintable(texts.join("|")));
        QVERIFY2(texts.last().endsWith(QStringLiteral("…")), qPrintable(texts.last()));
        for (const ReportItem &item : doc.page(0).items)
            QVERIFY(item.rect.bottom() <= 35.01);
    }

    // The one paint routine: the PDF holds the texts and the pages, a raster page shows ink.
    void pdfAndScreenShowTheSamePages()
    {
        Report report;
        // Pages of 60 mm take five rows each, so seven rows give two pages.
        define(report, "list", 60.0);
        const QStringList seven = names("F", 7, 1, 1234567);
        const ReportDocument doc = report.layout(TableRows(members(seven)), QDateTime::currentDateTime());
        QCOMPARE(doc.pageCount(), 2);

        QTemporaryDir dir;
        const QString pdf = dir.filePath("engine.pdf");
        QString error;
        QVERIFY2(doc.writePdf(pdf, &error), qPrintable(error));
        QProcess text;
        // pdftotext must be installed. "-" sends its text to standard output, and "-layout" keeps
        // each printed line on one line.
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        // The page head repeats, so "KOP" is found once per page.
        QCOMPARE(out.count("KOP"), 2);
        QVERIFY(out.contains("F07"));
        QVERIFY(out.contains("1.234.567"));
        QVERIFY(out.contains("Hal. 2/2"));
        QCOMPARE(out.count(QChar('\f')), 2);   // one form feed per page

        // A missing folder makes painting fail. Qt's warning is declared as expected so it does
        // not count as a failure, and the error text is checked.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!doc.writePdf(dir.filePath("no/such/folder/x.pdf"), &error));
        QVERIFY(error.startsWith("File PDF tidak dapat ditulis"));

        // The first page, painted onto a white image, must leave more than 200 pixels darker than
        // mid-grey.
        QImage image(400, 240, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        doc.paintPage(0, painter, QRectF(0, 0, 400, 240));
        painter.end();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        QVERIFY(dark > 200);
    }

    // Whatever the characters, the PDF gives the text back as it was laid out.
    void pdfReadsBackTextsOfEveryKind_data()
    {
        QTest::addColumn<QString>("text");
        // Each text becomes one label. Reading the PDF back must give it unchanged, for plain
        // ASCII, Latin-1, characters beyond Latin-1 and Greek alike.
        QTest::newRow("plain") << QStringLiteral("JL. KEMANGGISAN NO. 161");
        QTest::newRow("latin-1") << QStringLiteral("Désirée Ñoño «ÿ» 1.234,50 ×½");
        QTest::newRow("beyond latin-1") << QStringLiteral("Rp 5.000 – Œuvre €");
        QTest::newRow("greek") << QStringLiteral("Ἰησοῦς Χριστός");
        QTest::newRow("mixed") << QStringLiteral("Pdt. Łukasz Ämter");
    }

    void pdfReadsBackTextsOfEveryKind()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("texts.pdf");
        QVERIFY(oneText(text).writePdf(pdf));
        // Whitespace the reader adds around the text is trimmed before comparing.
        QCOMPARE(Pdf::pdfText(pdf).trimmed(), text);
    }

    // A plain text is drawn from its glyphs (with the plain texts beside it on its line),
    // one that needs shaping through the text shaper: on screen both look alike, to the
    // pixel. A word joiner has neither ink nor width but sends its text the shaper's way.
    void plainTextShowsAsTheShapedTextDoes_data()
    {
        QTest::addColumn<int>("align");
        QTest::newRow("left") << int(Qt::AlignLeft);
        QTest::newRow("right") << int(Qt::AlignRight);
        QTest::newRow("centre") << int(Qt::AlignHCenter);
    }

    void plainTextShowsAsTheShapedTextDoes()
    {
        QFETCH(int, align);
        const QString plain = QStringLiteral("Désirée Ñoño");
        // The neighbour label stands on the same line, so the plain text is drawn together with
        // it.
        const QString next = QStringLiteral("JL. KEMANGGISAN 161");
        const QImage drawn = screenPage(oneText(plain, Qt::Alignment(align), next));
        // A single added dot must change the image, which shows the comparison can see such small
        // differences.
        QVERIFY(drawn != screenPage(oneText(plain + QLatin1Char('.'), Qt::Alignment(align), next)));   // a dot is seen
        // U+2060 is the word joiner described above.
        QVERIFY(drawn == screenPage(oneText(plain + QChar(0x2060), Qt::Alignment(align), next)));
    }
};

QTEST_MAIN(TestEngine)
#include "test_engine.moc"
