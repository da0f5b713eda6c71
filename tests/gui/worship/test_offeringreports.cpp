// The five offering reports, driven as a user does: a period typed, the filter ticked or
// not, "Preview", the report exported from the preview and read back from the PDF.
#include "core/Clock.h"
#include "gui/Fields.h"
#include "gui/worship/FQRRepPersembahan.h"
#include "gui/worship/FRepPersembahan.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Pdf.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Gui::click;
using Gui::find;

// Every kind holds five services: one the day before March 2024, three in March (the
// 1st and the 31st of the filter's entry, the 15th of another) and one the day after.
// The amounts are alike across the kinds: rutin/kolekte 1,500,000 + 200,000 + 300,000 in
// March, and 1,234.40 (printed 1.234) on the 31st.
void addServices()
{
    // The rows are inserted out of date order, so the expected top-to-bottom order K-M1, K-M2,
    // K-M3 shows that the report sorts them. Column sums for March: rutin 2.000.000; pembangunan
    // 250000 + 10000 = 260.000; sbu 75000 + 1234.40 = 76.234; lain-lain 999999 + 1 + 0 =
    // 1.000.000. The 29 February and 1 April rows carry small odd amounts (5000, 7, 9000) that
    // would show in every sum if a bound let them in.
    TestDb::exec(QStringLiteral(
        "insert into ibadah_minggu(kode,tgl,jam,tempat,kantong_rutin,kantong_pembangunan,persepuluhan,syukur,sbu,"
        "kantong_lainlain) values "
        "('K-M3','2024-03-31','08:00','SRK',300000,0,0,0,1234.40,0),"
        "('K-M0','2024-02-29','08:00','BKL',5000,0,0,0,0,7),"
        "('K-M2','2024-03-15','07:00','SRK',200000,10000,0,0,0,1),"
        "('K-M1','2024-03-01','08:00','BKL',1500000,250000,1000000,300000,75000,999999),"
        "('K-M4','2024-04-01','08:00','BKL',9000,0,0,0,0,0)"));
    // Kolekte for March is 1500000 + 200000 + 300000 = 2.000.000. Syukur is 250000 + 10000 +
    // 1234.40 = 261.234. Only the 15th is in sector 10, so filtering on sector 2 leaves K-Y1 and
    // K-Y3: 1.800.000 and 251.234.
    TestDb::exec(QStringLiteral(
        "insert into ibadah_syukur(kode,tgl,sekpel,judul_ibadah,nama_tuan_rumah,sts_pf,nama_pf,liturgos,pkt,kolekte,syukur) "
        "values ('K-Y3','2024-03-31','2','Ulang Tahun','KEL. TAMBUNAN','Penatua','PNT. YOHANES','MJ-5','MJ-6',300000,1234.40),"
        "('K-Y0','2024-02-29','2','Ulang Tahun','KEL. LIE','Pendeta','PDT. SIMON','MJ-1','MJ-2',5000,7),"
        "('K-Y2','2024-03-15','10','Pindah Rumah','KEL. LIE','Penatua','PNT. YOHANES','MJ-3','MJ-4',200000,10000),"
        "('K-Y1','2024-03-01','2','Ulang Tahun','KEL. SIAHAAN','Pendeta','PDT. SIMON','MJ-1','MJ-2',1500000,250000),"
        "('K-Y4','2024-04-01','2','Ulang Tahun','KEL. LIE','Pendeta','PDT. SIMON','MJ-1','MJ-2',9000,0)"));
    // the sector services as the thanksgiving ones, codes K-S…
    TestDb::exec(QStringLiteral(
        "insert into ibadah_sektor(kode,tgl,sekpel,nama_tuan_rumah,sts_pf,nama_pf,liturgos,pkt,kolekte,syukur) "
        "select replace(kode,'K-Y','K-S'),tgl,sekpel,nama_tuan_rumah,sts_pf,nama_pf,liturgos,pkt,kolekte,syukur "
        "from ibadah_syukur order by id"));
    // Only the 15th is PA, so the PKB filter drops every line of K-P2.
    TestDb::exec(QStringLiteral("insert into ibadah_pelkat(kode,tgl,pelkat) values "
                                "('K-P3','2024-03-31','PKB'),('K-P0','2024-02-29','PKB'),('K-P2','2024-03-15','PA'),"
                                "('K-P1','2024-03-01','PKB'),('K-P4','2024-04-01','PKB')"));
    // the meeting of the 15th was held in three places
    TestDb::exec(QStringLiteral(
        "insert into ibadah_pelkat_detail(kode,wilayah,tempat,kelas,nama_tuan_rumah,sts_pf,nama_pf,kolekte,syukur,jml_jemaat) "
        "values ('K-P0','W1','RUMAH','UMUM','KEL. LIE','Pendeta','PDT. SIMON',5000,7,10),"
        "('K-P1','W1','RUMAH','UMUM','KEL. SIAHAAN','Pendeta','PDT. SIMON',1500000,250000,25),"
        "('K-P2','W1','RUMAH','UMUM','KEL. LIE','Penatua','PNT. YOHANES',100000,5000,12),"
        "('K-P2','W2','RUMAH','UMUM','KEL. SITORUS','Penatua','PNT. YOHANES',60000,3000,9),"
        "('K-P2','W3','GEDUNG','UMUM','KEL. HUTAPEA','Penatua','PNT. PAULUS',40000,2000,7),"
        "('K-P3','W2','RUMAH','UMUM','KEL. TAMBUNAN','Penatua','PNT. YOHANES',300000,1234.40,30),"
        "('K-P4','W1','RUMAH','UMUM','KEL. LIE','Pendeta','PDT. SIMON',9000,0,10)"));
    // There is no lain-lain column here, so the grand total is the Sunday one without it:
    // 3.636.234. The 15th is Jumat Agung, which the Paskah filter drops.
    TestDb::exec(QStringLiteral(
        "insert into ibadah_hariraya_gerejawi(kode,tgl,jam,tempat,judul_ibadah,kantong_rutin,kantong_pembangunan,"
        "persepuluhan,syukur,sbu) values "
        "('K-H3','2024-03-31','07:00','SRK','Paskah',300000,0,0,0,1234.40),"
        "('K-H0','2024-02-29','08:00','BKL','Paskah',5000,0,0,0,0),"
        "('K-H2','2024-03-15','18:00','SRK','Jumat Agung',200000,10000,0,0,0),"
        "('K-H1','2024-03-01','08:00','BKL','Paskah',1500000,250000,1000000,300000,75000),"
        "('K-H4','2024-04-01','08:00','BKL','Paskah',9000,0,0,0,0)"));
}

// Windows are looked up by object name. qobject_cast gives null if the name is unknown or belongs
// to another class, and openWindow and the f check in report catch that.
FRepPersembahan *window(const QString &name) { return qobject_cast<FRepPersembahan *>(Windows::byName(name)); }
FQRRepPersembahan *form(const QString &name) { return qobject_cast<FQRRepPersembahan *>(Windows::byName(name)); }

// The digits are typed as a user would, e.g. "01032024" for 01/03/2024. A missing field ends the
// call with false before anything is typed.
bool typeDate(QWidget *w, const QString &field, const QString &digits)
{
    DateField *date;
    return find(w, field, date) && Gui::act([date, digits] {
               date->setFocus();
               QTest::keyClicks(date, digits);
           });
}

// The box is clicked only when its state differs, so asking for the current state clicks nothing.
// The final check catches a click that did not toggle it.
bool setFilter(QWidget *w, bool on)
{
    QCheckBox *box;
    return find(w, FRepPersembahan::kFilterBox, box)
           && Gui::act([box, on] {
                  if (box->isChecked() != on)
                      QTest::mouseClick(box, Qt::LeftButton);
              })
           && Gui::check(box->isChecked() == on, QStringLiteral("the filter box did not follow the click"));
}

// Each step runs only if the one before succeeded. A null window stops at the first check without
// being touched.
bool openWindow(FRepPersembahan *w)
{
    return Gui::check(w != nullptr, QStringLiteral("no such window")) && Gui::act([w] { w->showModal(); })
           && Gui::check(w->isVisible(), QStringLiteral("the window did not open"));
}

// The kinds: window, form, the filter's entries, and what the report prints.
struct Kind
{
    // This serves both as the window's object name and, from its 22nd character on, as the
    // data-row label: "FRepPersembahanIbadahMinggu" becomes "Minggu".
    const char *window;
    const char *caption;
    const char *box;         // the filter check box
    const char *form;
    const char *title;
    // The column headings as they come back from the PDF, joined into one line by single spaces.
    const char *headings;
    QStringList entries;
    const char *entry;       // the entry chosen when filtering
    const char *filtered;    // its header text
    const char *all;         // the header text unfiltered
    // The whole printed line, checked only in rows whose first listed code ends in '1'.
    const char *firstRow;    // the row of the 1st of March
};

const QList<Kind> &kinds()
{
    // The sector and thanksgiving kinds share this list of sectors 1 to 10.
    static const QStringList sectors = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    // The order is used by index in report_data: 0 Sunday, 1 sector, 2 PELKAT, 3 thanksgiving, 4
    // holidays.
    static const QList<Kind> list = {
        {"FRepPersembahanIbadahMinggu", "Laporan Persembahan Ibadah Minggu", "Jam Ibadah", "FQRRepPersembahanIbadahMinggu", "LAPORAN PERSEMBAHAN IBADAH MINGGU",
         "Kode Tanggal Jam Lokasi Rutin Pembangunan Persepuluhan Syukur SBU Lain-Lain",
         {"07:00", "08:00", "09:00", "18:00"}, "08:00", "Jam : 08:00", "Semua Jam Ibadah Minggu",
         "K-M1 01/03/2024 08:00 BKL 1.500.000 250.000 1.000.000 300.000 75.000 999.999"},
        {"FRepPersembahanIbadahSektor", "Laporan Persembahan Ibadah Sektor", "Sektor", "FQRRepPersembahanIbadahSektor", "LAPORAN PERSEMBAHAN IBADAH SEKTOR/RUMAH TANGGA",
         "Kode Tanggal SekPel Tuan Rumah Pel.Firman Nama Pel.Firman Liturgos PKT Kolekte Syukur", sectors, "2",
         "Sektor Pelayanan : 2", "Semua Sektor Pelayanan",
         "K-S1 01/03/2024 2 KEL. SIAHAAN Pendeta PDT. SIMON MJ-1 MJ-2 1.500.000 250.000"},
        {"FRepPersembahanIbadahPelkat", "Laporan Persembahan Ibadah Pelkat", "Pelkat", "FQRRepPersembahanIbadahPelkat",
         "LAPORAN PERSEMBAHAN IBADAH PELAYANAN KATEGORIAL",
         "Kode Tanggal Pelkat Wilayah Tuan Rumah Pel.Firman Nama Pel.Firman Kolekte Syukur Jml.Jemaat",
         {"PA", "PT", "GP", "PKP", "PKB", "PKLU"}, "PKB", "Pelayanan Kategorial : PKB", "Semua Pelayanan Kategorial",
         "K-P1 01/03/2024 PKB W1 KEL. SIAHAAN Pendeta PDT. SIMON 1.500.000 250.000 25"},
        {"FRepPersembahanIbadahSyukur", "Laporan Persembahan Ibadah Syukur", "Sektor", "FQRRepPersembahanIbadahSyukur", "LAPORAN PERSEMBAHAN IBADAH SYUKUR",
         "Kode Tanggal SekPel Ibadah Tuan Rumah Pel.Firman Nama Pel.Firman Kolekte Syukur", sectors, "2",
         "Sektor Pelayanan : 2", "Semua Sektor Pelayanan",
         "K-Y1 01/03/2024 2 Ulang Tahun KEL. SIAHAAN Pendeta PDT. SIMON 1.500.000 250.000"},
        {"FRepPersembahanIbadahHariRayaGerejawi", "Laporan Persembahan Ibadah Hari Raya Gerejawi", "Ibadah",
         "FQRRepPersembahanIbadahHariRayaGerejawi",
         "LAPORAN PERSEMBAHAN IBADAH HARI RAYA GEREJAWI",
         "Kode Tanggal Jam Lokasi Ibadah Rutin Pembangunan Persepuluhan Syukur SBU",
         {"Tahun Baru", "Jumat Agung", "Paskah", "Kenaikan Tuhan Yesus", "Kemerdekaan Indonesia", "Malam Natal",
          "Hari Natal I", "Hari Natal II", "Malam Tahun Baru"},
         "Paskah", "Ibadah : Paskah", "Semua Ibadah Hari Raya Gerejawi",
         "K-H1 01/03/2024 08:00 BKL Paskah 1.500.000 250.000 1.000.000 300.000 75.000"},
    };
    return list;
}

}

class TestOfferingReports : public QObject
{
    Q_OBJECT

    Pdf::Exports m_exports;   // TARVIK_REPORTS_OUT=folder keeps them there

private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_worship_offeringreports")));
        Windows::createAll();
        // filterBox expects both date fields to open on this day, 17 August 2024.
        Clock::setFixed(QDateTime(QDate(2024, 8, 17), QTime(10, 45, 30)));
        // The church name is the first line report() looks for in every printed report.
        TestDb::exec(QStringLiteral("insert into gereja(nama_gereja,alamat) values ('JEMAAT DOLVESSA KASIH','Jl. Merdeka No. 17')"));
        addServices();
    }

    void cleanup() { Gui::closeAll(); }

    void report_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QStringList>("codes");   // the rows, top to bottom
        QTest::addColumn<QString>("sums");        // under their columns
        QTest::addColumn<QString>("total");

        // Each row is labelled with the window name minus its common 21-character prefix, e.g.
        // "Sektor: March".
        const auto rows = [](int kind, const char *name, const char *from, const char *to, bool filtered,
                             const QStringList &codes, const QString &sums, const QString &total) {
            QTest::addRow("%s: %s", kinds()[kind].window + 21, name)
                << kind << from << to << filtered << codes << sums << total;
        };
        // Sunday: the grand total takes the other bags too
        rows(0, "March", "01032024", "31032024", false, {"K-M1", "K-M2", "K-M3"},
             "2.000.000 260.000 1.000.000 300.000 76.234 1.000.000", "4.636.234");
        // The 08:00 filter drops K-M2, held at 07:00. Rutin becomes 1500000 + 300000 = 1.800.000
        // and lain-lain 999.999. The grand total is 1.800.000 + 250.000 + 1.000.000 + 300.000 +
        // 76.234 + 999.999 = 4.426.233.
        rows(0, "March at 08:00", "01032024", "31032024", true, {"K-M1", "K-M3"},
             "1.800.000 250.000 1.000.000 300.000 76.234 999.999", "4.426.233");
        // With the same day at both ends, that day is still included.
        rows(0, "the 15th", "15032024", "15032024", false, {"K-M2"}, "200.000 10.000 0 0 0 1", "210.001");
        // A reversed period lists nothing. The sums and total are empty strings, which the trimmed
        // comparisons in report match against the bare captions, and the code count reads 0.
        rows(0, "Sampai before Tanggal", "31032024", "01032024", false, {}, "", "");
        // sector and thanksgiving: kolekte and syukur
        for (int kind : {1, 3}) {
            // The first three characters of the first row, e.g. "K-S" or "K-Y", so one loop serves
            // both kinds.
            const QString p = QString::fromLatin1(kinds()[kind].firstRow).left(3);
            rows(kind, "March", "01032024", "31032024", false, {p + "1", p + "2", p + "3"}, "2.000.000 261.234", "2.261.234");
            rows(kind, "March in sector 2", "01032024", "31032024", true, {p + "1", p + "3"}, "1.800.000 251.234",
                 "2.051.234");
            rows(kind, "the 15th", "15032024", "15032024", false, {p + "2"}, "200.000 10.000", "210.000");
            rows(kind, "Sampai before Tanggal", "31032024", "01032024", false, {}, "", "");
        }
        // PELKAT: one row per meeting line, three on the 15th
        rows(2, "March", "01032024", "31032024", false, {"K-P1", "K-P2", "K-P2", "K-P2", "K-P3"}, "2.000.000 261.234",
             "2.261.234");
        rows(2, "March for PKB", "01032024", "31032024", true, {"K-P1", "K-P3"}, "1.800.000 251.234", "2.051.234");
        rows(2, "the 15th in three places", "15032024", "15032024", false, {"K-P2", "K-P2", "K-P2"}, "200.000 10.000",
             "210.000");
        rows(2, "Sampai before Tanggal", "31032024", "01032024", false, {}, "", "");
        // holidays: the five bags
        rows(4, "March", "01032024", "31032024", false, {"K-H1", "K-H2", "K-H3"},
             "2.000.000 260.000 1.000.000 300.000 76.234", "3.636.234");
        // The Paskah filter drops K-H2: 1.800.000 + 250.000 + 1.000.000 + 300.000 + 76.234 =
        // 3.426.234.
        rows(4, "March at Easter", "01032024", "31032024", true, {"K-H1", "K-H3"},
             "1.800.000 250.000 1.000.000 300.000 76.234", "3.426.234");
        rows(4, "the 15th", "15032024", "15032024", false, {"K-H2"}, "200.000 10.000 0 0 0", "210.000");
        rows(4, "Sampai before Tanggal", "31032024", "01032024", false, {}, "", "");
    }
    void report()
    {
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, filtered);
        QFETCH(QStringList, codes);
        QFETCH(QString, sums);
        QFETCH(QString, total);
        const Kind &k = kinds()[kind];
        FRepPersembahan *w = window(k.window);
        // The window must be open before its fields can be found and typed into.
        QVERIFY(openWindow(w));
        QVERIFY(typeDate(w, FRepPersembahan::kFrom, from));
        QVERIFY(typeDate(w, FRepPersembahan::kTo, to));
        // The box is ticked before the entry is chosen, because the list stays disabled while the
        // box is unticked (see filterBox).
        if (filtered) {
            QVERIFY(setFilter(w, true));
            QVERIFY(Gui::choose(w, FRepPersembahan::kFilterList, k.entry));
        }
        QVERIFY(click(w, QStringLiteral("Preview")));
        FQRRepPersembahan *f = form(k.form);
        QVERIFY(f && f->isVisible());
        const QStringList lines = Pdf::exportFromPreview(f, m_exports.file(k.form));
        f->close();
        const QString all = lines.join(QLatin1Char('\n'));

        QVERIFY2(lines.contains(QStringLiteral("JEMAAT DOLVESSA KASIH")), qPrintable(all));
        QVERIFY2(lines.contains(QString::fromUtf8(k.title)), qPrintable(all));
        // The expected date line is rebuilt from the typed digits: "01032024" and "31032024" give
        // "Tanggal : 01/03/2024 Sampai 31/03/2024".
        QVERIFY2(lines.contains(QStringLiteral("Tanggal : %1/%2/%3 Sampai %4/%5/%6")
                                    .arg(from.left(2), from.mid(2, 2), from.mid(4), to.left(2), to.mid(2, 2), to.mid(4))),
                 qPrintable(all));
        // The header names the chosen entry when filtered, and the "Semua …" text otherwise.
        QVERIFY2(lines.contains(QString::fromUtf8(filtered ? k.filtered : k.all)), qPrintable(all));
        QVERIFY2(lines.contains(QString::fromUtf8(k.headings)), qPrintable(all));

        // Data rows are recognised by the "K-" prefix shared by every seeded code. The first word
        // of each row is its code.
        QStringList listed;
        for (const QString &line : lines)
            if (line.startsWith(QStringLiteral("K-")))
                listed << line.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(listed, codes);
        // This holds only in the rows whose listing starts at the 1st of March.
        if (codes.value(0).endsWith(QLatin1Char('1')))
            QVERIFY2(lines.contains(QString::fromUtf8(k.firstRow)), qPrintable(all));

        // The count is the number of rows, not of distinct codes: 5 for PELKAT in March, although
        // K-P2 appears three times.
        QCOMPARE(Pdf::lineWith(lines, QStringLiteral("Jumlah Kode :")),
                 QStringLiteral("Jumlah Kode : %1").arg(codes.size()));
        // Trimming lets an empty sum match a line that ends right after the caption.
        QCOMPARE(Pdf::lineWith(lines, QStringLiteral("Jumlah Persembahan :")).trimmed(),
                 QStringLiteral("Jumlah Persembahan : %1").arg(sums).trimmed());
        QCOMPARE(Pdf::lineWith(lines, QStringLiteral("Total Persembahan :")).trimmed(),
                 QStringLiteral("Total Persembahan : %1").arg(total).trimmed());
    }

    // The window as it opens (caption, today in both dates, the box unticked); the filter's
    // list follows its check box: grey and on its first entry unticked,
    // white, on its first entry and focused when ticked.
    void filterBox_data()
    {
        QTest::addColumn<int>("kind");
        for (int i = 0; i < kinds().size(); ++i)
            QTest::newRow(kinds()[i].window) << i;
    }
    void filterBox()
    {
        QFETCH(int, kind);
        const Kind &k = kinds()[kind];
        FRepPersembahan *w = window(k.window);
        QVERIFY(openWindow(w));
        QCheckBox *box;
        QComboBox *list;
        DateField *from, *to;
        QVERIFY(find(w, FRepPersembahan::kFilterBox, box));
        QVERIFY(find(w, FRepPersembahan::kFilterList, list));
        QVERIFY(find(w, FRepPersembahan::kFrom, from));
        QVERIFY(find(w, FRepPersembahan::kTo, to));
        QCOMPARE(w->windowTitle(), QString::fromUtf8(k.caption));
        QCOMPARE(box->text(), QString::fromUtf8(k.box));
        // Both dates open on the fixed clock's day, not on a date stored from an earlier row.
        QCOMPARE(from->date(), QDate(2024, 8, 17));
        QCOMPARE(to->date(), QDate(2024, 8, 17));
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        QCOMPARE(entries, k.entries);
        QVERIFY(!box->isChecked());
        QVERIFY(!list->isEnabled());
        QCOMPARE(list->currentIndex(), 0);

        // The list's Base colour tells whether it is shown as enabled (white) or greyed.
        const auto white = [list] { return list->palette().color(QPalette::Base) == QColor(Qt::white); };
        QVERIFY(!white());

        // Ticking enables the list, turns it white, keeps its first entry and moves focus to it.
        QVERIFY(setFilter(w, true));
        QVERIFY(list->isEnabled() && white());
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(w->focusWidget(), list);
        QVERIFY(Gui::choose(w, FRepPersembahan::kFilterList, k.entry));
        // Unticking after choosing an entry puts the list back on its first entry and greys it.
        QVERIFY(setFilter(w, false));
        QVERIFY(!list->isEnabled() && !white());
        QCOMPARE(list->currentIndex(), 0);

        // shown again, it starts afresh
        QVERIFY(setFilter(w, true));
        // A chosen entry left ticked on closing must not survive reopening.
        QVERIFY(Gui::choose(w, FRepPersembahan::kFilterList, k.entry));
        QVERIFY(click(w, QStringLiteral("Close")));
        QVERIFY(!w->isVisible());
        // Reopening the same window object resets the box to unticked, the list to disabled and
        // the entry to the first.
        QVERIFY(openWindow(w));
        QVERIFY(!box->isChecked() && !list->isEnabled());
        QCOMPARE(list->currentIndex(), 0);
    }
};

QTEST_MAIN(TestOfferingReports)
#include "test_offeringreports.moc"
