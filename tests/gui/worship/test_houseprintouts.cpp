// The printed forms of the services held in households (sector, thanksgiving) and of one
// PELKAT meeting, previewed as a user gets them and read back from the exported PDF: the
// title and heading, the officiants with their titles, the offerings and the signer.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "gui/worship/FCariIbadahSektor.h"
#include "gui/worship/FCariIbadahSyukur.h"
#include "gui/worship/FIbadahSektor.h"
#include "gui/worship/FIbadahSyukur.h"
#include "gui/worship/FQRRepIbadahPelkat.h"
#include "gui/worship/FQRRepIbadahSektor.h"
#include "gui/worship/FQRRepIbadahSyukur.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Pdf.h"
#include "support/TestDb.h"
#include "support/WorshipFixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Gui;

namespace {

// The PELKAT search's statement: a row per meeting line, joined to its day.
void openPelkatLine(Query &q, const QString &region)
{
    // The meeting header's columns come in whole through i.*, and the detail line's columns are
    // named one by one. The join on kode ties each detail line to its meeting.
    q.add(QStringLiteral("select i.*,d.wilayah,d.nama_tuan_rumah,d.tuan_rumah,d.sts_pf,d.pf,d.nama_pf,d.nama_liturgos,"
                         "d.nama_pkt,d.jml_jemaat,d.ayat,d.kolekte,d.syukur,d.keterangan,d.tempat,d.kelas from "
                         "ibadah_pelkat i,ibadah_pelkat_detail d"));
    q.add(QStringLiteral("where i.kode=d.kode"));
    // Only the line of one region is kept. "Utara" matches one of the two lines seeded for
    // IP-03032024-10000, so the statement yields a single row.
    q.add(QStringLiteral("and d.wilayah=:wi"));
    q.bind(QStringLiteral("wi"), region);
    q.open();
}

// Previews the record of `kind` dated `date` ("pelkat": the meeting line of that region)
// and exports it; the PDF's lines.
QStringList printed(const QString &kind, const QString &date, const QString &file)
{
    // Both branches set this before the visibility check below, so a null form is never
    // dereferenced.
    ReportForm *form = nullptr;
    if (kind == QLatin1String("pelkat")) {
        auto *pelkat = Windows::get<FQRRepIbadahPelkat>();
        Query line(DM());
        // For "pelkat" the `date` argument carries the region name, which becomes the statement's
        // :wi.
        openPelkatLine(line, date);
        // If the preview cannot be driven, an empty list comes back, and every contains() check in
        // printout then fails with an empty dump.
        if (!act([&] { pelkat->previewRecord(line); }))
            return {};
        form = pelkat;
    } else {
        // Any kind other than "sector" takes the thanksgiving windows, so "thanksgiving" is chosen
        // only by elimination.
        const bool sector = kind == QLatin1String("sector");
        FormWindow *window = sector ? static_cast<FormWindow *>(Windows::get<FIbadahSektor>()) : Windows::get<FIbadahSyukur>();
        SearchWindow *search = sector ? static_cast<SearchWindow *>(Windows::get<FCariIbadahSektor>())
                                      : Windows::get<FCariIbadahSyukur>();
        form = sector ? static_cast<ReportForm *>(Windows::get<FQRRepIbadahSektor>()) : Windows::get<FQRRepIbadahSyukur>();
        // The record window must be open before "Cari" can be clicked on it. The short-circuit
        // means the search grid is read only after "Cari" succeeded. The row picked is the one
        // whose first column equals the date text, e.g. "01/03/2024".
        window->showModal();
        if (!click(window, QStringLiteral("Cari")) || !clickRow(search->grid(), int(gridColumn(search->grid(), 0).indexOf(date)))
            || !click(search, QStringLiteral("Preview")))
            return {};
    }
    // Exporting needs the preview on screen. A preview that never opened ends the row here with a
    // named failure instead of an empty PDF.
    if (!check(form->isVisible(), QStringLiteral("no preview")))
        return {};
    const QStringList lines = Pdf::exportFromPreview(form, file);
    // The preview is closed at once after the export, so it does not linger into the next data
    // row.
    form->close();
    return lines;
}

}

class TestHousePrintouts : public QObject
{
    Q_OBJECT

    Pdf::Exports m_exports;   // TARVIK_REPORTS_OUT=folder keeps them there

private slots:
    void initTestCase()
    {
        // Each test program gets its own fresh database, so the rows seeded below are the only
        // services present.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_worship_houseprintouts")));
        Windows::createAll();
        // The clock is fixed so that anything the printouts stamp from the current time stays the
        // same between runs.
        Clock::setFixed(QDateTime(QDate(2024, 8, 17), QTime(10, 45, 30)));
        WorshipFixture::seedOfficers();
        // NJ-10003.10001 is the validasi value of the first sector service and of the PELKAT
        // meeting. That is why LUKAS SITUMORANG is the expected signer of both.
        TestDb::exec(QStringLiteral("insert into detail_kk(nik,nij,nama_gabung,sts_hidup) values "
                                    "('NK-10003','NJ-10003.10001','LUKAS SITUMORANG','Hidup')"));
        // Two sector services. The first is realised (validasi set): 250000 + 100000 gives the
        // total 350.000. The second has empty validasi, liturgos and pkt, which is the draft case:
        // 80000 + 20000 gives 100.000.
        TestDb::exec(QStringLiteral(
            "insert into ibadah_sektor(kode,tgl,jam,sekpel,tuan_rumah,nama_tuan_rumah,ayat,tema_kotbah,sts_pf,pf,nama_pf,"
            "liturgos,pkt,kolekte,syukur,jml_jemaat,keterangan,validasi,username) values "
            "('IS-01032024-10000','2024-03-01','19:00','3','NJ-10003.10000','MARKUS SIMANJUNTAK','Mzm 1','Berbahagia',"
            "'Mahasiswa Praktek','MHS-001','TITUS SIAHAAN','MJ-10001-1','MJ-10000-2',250000,100000,30,"
            "'Khidmat.','NJ-10003.10001','sekretaris'),"
            "('IS-08032024-10001','2024-03-08','19:30','10','Presbiter','Presbiter','Mzm 2','Raja','Pendeta','NIP-01',"
            "'ANDREAS','','',80000,20000,12,'','','sekretaris')"));
        // The one thanksgiving service totals 1000000 + 500000, printed as 1.500.000.
        TestDb::exec(QStringLiteral(
            "insert into ibadah_syukur(kode,tgl,jam,sekpel,tuan_rumah,nij,nama_tuan_rumah,ayat,judul_ibadah,sts_pf,pf,"
            "nama_pf,liturgos,pkt,kolekte,syukur,jml_jemaat,keterangan,validasi,username) values "
            "('IY-02032024-10000','2024-03-02','16:00','7','Jemaat','NJ-10000.10001','YOHANES LIE','Ef 5:20','Syukur Sidi',"
            "'Majelis','MJ-10001-1','YOHANES LIE','MJ-10000-2','',1000000,500000,45,'','NJ-10000.10000','sekretaris')"));
        // The header's totals (400000, 90000) are not what is printed. The expected totals,
        // 190.000 and 300.000, are each line's own kolekte plus syukur.
        TestDb::exec(QStringLiteral(
            "insert into ibadah_pelkat(kode,tgl,jam,pelkat,validasi,total_kolekte,total_syukur,username) values "
            "('IP-03032024-10000','2024-03-03','15:00','PT','NJ-10003.10001',400000,90000,'sekretaris')"));
        // Two lines of the same meeting, told apart by wilayah. Utara yields 150000 + 40000 =
        // 190.000, and Selatan yields 250000 + 50000 = 300.000.
        TestDb::exec(QStringLiteral(
            "insert into ibadah_pelkat_detail(kode,wilayah,tempat,kelas,sts_tuan_rumah,tuan_rumah,nama_tuan_rumah,ayat,"
            "sts_pf,pf,nama_pf,liturgos,nama_liturgos,pkt,nama_pkt,kolekte,syukur,jml_jemaat,keterangan) values "
            "('IP-03032024-10000','Utara','Rumah','Eka Junior','Anggota','NJ-10000.10001','YOHANES LIE','Mrk 10:14',"
            "'Vikaris','V-7','SAMUEL','NJ-1','DEBORA','NJ-2','ESTER',150000,40000,20,'Ramai.'),"
            "('IP-03032024-10000','Selatan','Gereja','Dwi','Pengurus','Pengurus','Pengurus','Luk 2:52',"
            "'Pengurus','NJ-3','PAULUS','NJ-4','RUTH','NJ-5','NAOMI',250000,50000,25,'')"));
    }

    // Closing every window after each row lets the next row open its windows from a known state.
    void cleanup() { closeAll(); }

    void printout_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("date");           // the record's; "pelkat": the meeting's region
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("lines");      // printed whole, each on a line of its own
        QTest::addColumn<QStringList>("starts");     // printed at the start of a line
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("signer");         // the caption, then the name under it
        QTest::newRow("sector, a practicum student preaching, realised")
            << "sector" << "01/03/2024" << "IBADAH SEKTOR PELAYANAN" << "Form : REALISASI Ibadah"
            << QStringList{"Pelayan Firman : TITUS SIAHAAN", "Liturgos : Pnt. YOHANES LIE", "PKT : Dkn. MARIA LIE",
                           "[Pelayan Ibadah]", "Khidmat."}
            << QStringList{"SekPel : 3", "Tuan Rumah : NJ-10003.10000", "Nama : MARKUS SIMANJUNTAK",
                           "Tema Khotbah : Berbahagia", "PF : Mahasiswa Praktek", "Jam : 19:00:00"}
            << "350.000" << "Kordinator Sektor|LUKAS SITUMORANG";
        // The draft has no validator, so the signer's caption is printed with an empty name. Only
        // the caption is checked, as the name test in printout is skipped for empty names.
        QTest::newRow("sector, a pastor preaching, draft")
            << "sector" << "08/03/2024" << "IBADAH SEKTOR PELAYANAN" << "Form : DRAFT Ibadah"
            << QStringList{"Pelayan Firman : Pdt. ANDREAS", "Liturgos :", "PKT :"}
            << QStringList{"Tuan Rumah : Presbiter", "Nama : Presbiter"} << "100.000" << "Kordinator Sektor|";
        QTest::newRow("thanksgiving, a council member preaching")
            << "thanksgiving" << "02/03/2024" << "IBADAH PENGUCAPAN SYUKUR" << "Form : REALISASI Ibadah"
            << QStringList{"Pelayan Firman : Pnt. YOHANES LIE", "Liturgos : Dkn. MARIA LIE", "PKT :"}
            << QStringList{"Tuan Rumah : Jemaat", "Jenis Ibadah : Syukur Sidi", "PF : Majelis"} << "1.500.000"
            << "Kordinator Sektor|MARIA LIE";
        // Here the date column holds the region ("Utara"), as printed() expects for "pelkat".
        QTest::newRow("PELKAT, one meeting line")
            << "pelkat" << "Utara" << "IBADAH PELAYANAN KATEGORIAL" << "Form : REALISASI Ibadah"
            << QStringList{"Pelayan Firman : Vik. SAMUEL", "Liturgos : DEBORA", "PKT : ESTER", "Ramai."}
            << QStringList{"PelKat : PT", "Wilayah : Utara", "Tempat : Rumah", "Kelas : Eka Junior",
                           "Tuan Rumah : NJ-10000.10001", "Ayat Bacaan : Mrk 10:14", "Jumlah Jemaat : 20"}
            << "190.000" << "Pengurus PelKat|LUKAS SITUMORANG";
        QTest::newRow("PELKAT, a committee member preaching")
            << "pelkat" << "Selatan" << "IBADAH PELAYANAN KATEGORIAL" << "Form : REALISASI Ibadah"
            << QStringList{"Pelayan Firman : PAULUS", "Liturgos : RUTH", "PKT : NAOMI"}
            << QStringList{"Wilayah : Selatan", "Kelas : Dwi"} << "300.000" << "Pengurus PelKat|LUKAS SITUMORANG";
    }
    void printout()
    {
        QFETCH(QString, kind);
        QFETCH(QString, date);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, starts);
        QFETCH(QString, total);
        QFETCH(QString, signer);
        // The file name is the kind and date without slashes, e.g. "sector-01032024" or
        // "pelkat-Utara".
        const QStringList pdf = printed(kind, date, m_exports.file(QStringLiteral("%1-%2").arg(kind, date).remove(QLatin1Char('/'))));
        const QString all = pdf.join(QLatin1Char('\n'));
        // Every check dumps the whole PDF text on failure, so a mismatch shows what was actually
        // printed.
        QVERIFY2(pdf.contains(title), qPrintable(all));
        QVERIFY2(pdf.contains(QStringLiteral("GPIB BUKIT ZAITUN")), qPrintable(all));
        QVERIFY2(pdf.contains(heading), qPrintable(all));
        for (const QString &line : std::as_const(lines))
            QVERIFY2(pdf.contains(line), qPrintable(line + QStringLiteral(" in\n") + all));
        // These items must begin a line, but more may follow on that line, which is why only
        // startsWith is tested.
        for (const QString &start : std::as_const(starts))
            QVERIFY2(Pdf::lineWith(pdf, start).startsWith(start), qPrintable(start + QStringLiteral(" in\n") + all));
        // The total must end its line: "Total Persembahan : 350.000" passes, while a longer number
        // such as 1.350.000 would not.
        QVERIFY2(Pdf::lineWith(pdf, QStringLiteral("Total Persembahan :")).endsWith(QStringLiteral("Total Persembahan : ") + total),
                 qPrintable(all));
        // Only the sector form may print a sermon theme.
        if (kind != QLatin1String("sector"))
            QVERIFY2(!all.contains(QStringLiteral("Tema Khotbah")), qPrintable(all));
        // The caption must match a whole line. A result above 0 means it was found and is not the
        // first line, since the title lines come before it.
        const int caption = int(pdf.indexOf(signer.section(QLatin1Char('|'), 0, 0)));
        QVERIFY2(caption > 0, qPrintable(all));
        const QString name = signer.section(QLatin1Char('|'), 1);
        // The signer's name must be the very next line under the caption.
        if (!name.isEmpty())
            QCOMPARE(pdf.value(caption + 1), name);
    }
};

QTEST_MAIN(TestHousePrintouts)
#include "test_houseprintouts.moc"
