// The three request forms filled from a request as the search windows list it, read back
// line by line from the laid-out page; each also exported from its preview to PDF.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "gui/SearchWindow.h"
#include "gui/sacraments/FQRDaftarBaptis.h"
#include "gui/sacraments/FQRDaftarKatekisasi.h"
#include "gui/sacraments/FQRDaftarNikah.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Pdf.h"
#include "support/TestDb.h"

#include <QTest>
#include <cmath>

namespace {

// Placeholder texts printed when the gereja table has no row. The "no gereja row" cases expect
// them in place of the church's name and address.
const QString kNoName = QStringLiteral("Nama Gereja belum dimasukkan");
const QString kNoAddress = QStringLiteral("Alamat Gereja belum dimasukkan");
// The name of the only active KMJ. setPastors inserts this pastor only when asked, so the forms
// can be checked with and without one.
const QString kKmj = QStringLiteral("PDT. SAMUEL SIHOMBING, S.Th");

// qobject_cast gives null when the named window is missing or is not a RequestForm. The tests
// QVERIFY the result before using it.
RequestForm *formNamed(const QString &name)
{
    return qobject_cast<RequestForm *>(Windows::byName(name));
}

// Any name other than the baptism and catechism forms maps to daftar_nikah, so a misspelt form
// name quietly reads the marriage register.
QString tableOf(const QString &form)
{
    if (form == QLatin1String("FQRDaftarBaptis"))
        return QStringLiteral("daftar_baptis");
    if (form == QLatin1String("FQRDaftarKatekisasi"))
        return QStringLiteral("daftar_katekisasi_sidi");
    return QStringLiteral("daftar_nikah");
}

// Every request of the register, the current row at `number`, as the search window holds them.
Query &requests(const QString &table, const QString &number)
{
    // A single static query is cleared and reopened on each call. The returned reference stays
    // valid after the function ends, and the form receives it positioned on the wanted row.
    static Query query(DM());
    query.clear();
    query.add(QStringLiteral("select * from ") + table);
    query.open();
    // Walks the rows until no_reg matches. If none matches, the query is left at eof.
    for (query.first(); !query.eof(); query.next())
        if (query.str(QStringLiteral("no_reg")) == number)
            break;
    return query;
}

// The page's texts, those standing level with each other joined into one line.
QStringList lines(const ReportDocument &doc)
{
    // Only the first page's non-empty text items count. Lines and images are ignored, and
    // request() checks separately that there is one page.
    QList<ReportItem> items;
    for (const ReportItem &item : doc.page(0).items)
        if (item.kind == ReportItem::Kind::Text && !item.text.isEmpty())
            items << item;
    // Items whose tops differ by less than 0.5 are treated as level and ordered left to right. Any
    // other pair is ordered by top. stable_sort keeps the layout order for items that tie on both.
    std::stable_sort(items.begin(), items.end(), [](const ReportItem &a, const ReportItem &b) {
        if (std::fabs(a.rect.top() - b.rect.top()) >= 0.5)
            return a.rect.top() < b.rect.top();
        return a.rect.left() < b.rect.left();
    });
    // top starts at -10, below any real position, and the out.isEmpty check also forces the first
    // item to open a line.
    QStringList out;
    double top = -10;
    for (const ReportItem &item : items) {
        // Each item is compared with the top of the item that opened the current line, not with
        // the item just before it. For example, "1. Nama :" at 100.0 and "YOSUA" at 100.3 join
        // into one line, while an item at 112 opens the next.
        if (std::fabs(item.rect.top() - top) >= 0.5 || out.isEmpty()) {
            out << item.text;
            top = item.rect.top();
        } else {
            out.last() += QLatin1Char(' ') + item.text;
        }
    }
    return out;
}

// Leaves gereja empty, or with a single church. The "no gereja row" cases rely on the empty table
// to print kNoName and kNoAddress.
void setChurch(bool present)
{
    TestDb::clear({QStringLiteral("gereja")});
    if (present)
        TestDb::exec(QStringLiteral("insert into gereja(nama_gereja,alamat) values ('JEMAAT DOLVESSA KASIH','Jl. Merdeka No. 17')"));
}

// The serving KMJ among pastors who are not (a former KMJ, a serving PJ).
void setPastors(bool kmj)
{
    // Always adds a KMJ who has moved ('Mutasi') and an active PJ. A form that chose by title
    // alone or by status alone would print one of them, and the absent lists check that neither
    // appears.
    TestDb::clear({QStringLiteral("pendeta")});
    TestDb::exec(QStringLiteral("insert into pendeta(nip,nama_pdt,jabatan,sts_aktif) values "
                                "('P-1','PDT. LAMA','KMJ','Mutasi'),('P-2','PDT. MUDA','PJ','Aktif')"));
    if (kmj)
        TestDb::exec(QStringLiteral("insert into pendeta(nip,nama_pdt,jabatan,sts_aktif) values ('P-3','%1','KMJ','Aktif')").arg(kKmj));
}

void addRequests()
{
    // Two baptism requests, one internal and one external. The cp_ and biaya_admin flags alternate
    // between the two. On the page, 'Y' prints an item with a leading "* " and 'N' prints it
    // without. The first request's jam_pelaksanaan "08:00 Bukit Lamar" is printed; the second's
    // "10:30 Gereja Lama" is not.
    TestDb::exec(QStringLiteral(
        "insert into daftar_baptis(no_reg,internal_eksternal,no_surat_gereja_luar,nama_gereja,nij,nama_baptis,"
        "tmpt_lahir_baptis,tgl_lahir_baptis,no_akte_kelahiran,sekpel,nij_ayah,nama_ayah,tmpt_lahir_ayah,tgl_lahir_ayah,"
        "pekerjaan_ayah,alamat,no_tlp,nij_ibu,nama_ibu,tmpt_lahir_ibu,tgl_lahir_ibu,pekerjaan_ibu,no_akte_nikah,"
        "tgl_pengembalaan,jam_pengembalaan,tgl_pelaksanaan,jam_pelaksanaan,dilayani_oleh,cp_kartu_warga_jemaat,"
        "cp_akte_lahir,cp_srt_nkh_grj,cp_akt_nkh_capil,biaya_admin) values "
        "('10000/01082024/BPT','Internal','','','NJ-10001.10002','YOSUA TAMBUNAN','LENRA','2024-01-05','AKL-77','3',"
        "'NJ-10001.10000','YOHANES TAMBUNAN','MEDAN','1990-02-03','GURU','JL. MAWAR 1','0812-555',"
        "'NJ-10001.10001','MARTHA SIMANJUNTAK','TARUTUNG','1992-04-05','BIDAN','AN-12','2024-08-20','19:30:00',"
        "'2024-09-01','08:00 Bukit Lamar','PDT. SAMUEL','Y','N','Y','N','Y'),"
        "('10001/02082024/BPT','Eksternal','SRT-9/2024','GKPI LAMA','Eksternal','RUTH SITORUS','BALIGE','2023-11-12',"
        "'AKL-88','','Eksternal','DANIEL SITORUS','BALIGE','1988-06-07','PETANI','JL. LAMA 2','0813',"
        "'Eksternal','LIDIA','BALIGE','1989-07-08','','AN-13','2024-08-21','09:15:00','2024-09-08','10:30 Gereja Lama',"
        "'','N','Y','N','Y','N')"));
    // the father born 10,000 days before the printing (27.4 years), the mother the day
    // before her 40th birthday (14,609 days: 40 years of 365 days)
    TestDb::exec(QStringLiteral(
        "insert into daftar_katekisasi_sidi(no_reg,internal_eksternal,nij,nama_sidi,tmpt_lahir_sidi,tgl_lahir_sidi,"
        "tmpt_baptis,tgl_baptis,sekpel_sidi,no_tlp_sidi,alamat_sidi,pekerjaan_sidi,no_surat_gereja_luar,"
        "asal_gereja_agama_sidi,nij_ayah,nama_ayah,tmpt_lahir_ayah,tgl_lahir_ayah,pekerjaan_ayah,alamat_ayah,no_tlp_ayah,"
        "sekpel_ayah,asal_gereja_agama_ayah,nij_ibu,nama_ibu,tmpt_lahir_ibu,tgl_lahir_ibu,pekerjaan_ibu,alamat_ibu,"
        "no_tlp_ibu,sekpel_ibu,asal_gereja_agama_ibu,tgl_pengembalaan,jam_pengembalaan,tgl_pelaksanaan,jam_pelaksanaan,"
        "dilayani_oleh,cp_kartu_warga_jemaat,cp_akte_lahir,cp_td_pengenal,`2_lbr_pas_foto`,cp_srt_bpts,srt_pernyataan,"
        "biaya_admin) values "
        "('10000/03082024/KTS','Internal','NJ-10002.10003','MARIA SIREGAR','LENRA','2008-03-04','KMRB Dolvessa LOTAWE',"
        "'2008-05-06','5','0815','JL. KENARI 3','PELAJAR','Internal','Kristen Protestan','NJ-10002.10000',"
        "'PAULUS SIREGAR','SIBOLGA',date_sub('2024-08-17',interval 10000 day),'NELAYAN','JL. KENARI 3','0816','5',"
        "'Kristen Protestan','NJ-10002.10001','SARAH NAPITUPULU','SIBOLGA','1984-08-18','GURU','JL. KENARI 3','0817',"
        "'5','Kristen Protestan','2024-08-24','16:00:00','2024-12-22','18:00 Sarok','PDT. SAMUEL','Y','Y','N','Y',"
        "'N','Y','N'),"
        "('10001/04082024/KTS','Eksternal','Eksternal','ANITA LUBIS','MEDAN','2007-01-02','HKBP MEDAN','2007-03-04',"
        "'','0818','JL. JAUH 9','PELAJAR','SRT-22','Katolik','Eksternal','AMIR LUBIS','MEDAN','1975-01-01','SOPIR',"
        "'JL. JAUH 9','','','Katolik','Eksternal','RINA','MEDAN','1977-02-02','','JL. JAUH 9','','','Katolik',"
        "'2024-08-25','17:00:00','2024-12-22','Sore','','N','N','N','N','N','N','N')"));
    // One marriage request. The groom is internal with his parents given. The bride is external
    // with ineks_ortu_wanita 'Wali', so her guardian prints and her parents do not. Unknown dates
    // are stored as '1899-12-30', and the bride's empty sekpel gives "JL. KAMBOJA 5/".
    TestDb::exec(QStringLiteral(
        "insert into daftar_nikah(no_reg,ineks_pria,ineks_wanita,nij_pria,nij_wanita,nama_pria,nama_wanita,"
        "tmpt_lahir_pria,tgl_lahir_pria,tmpt_lahir_wanita,tgl_lahir_wanita,pekerjaan_pria,pekerjaan_wanita,alamat_pria,"
        "alamat_wanita,sekpel_pria,sekpel_wanita,no_tlp_pria,no_tlp_wanita,jemaat_pria,jemaat_wanita,tmpt_baptis_pria,"
        "tgl_baptis_pria,tmpt_baptis_wanita,tgl_baptis_wanita,tmpt_sidi_pria,tgl_sidi_pria,tmpt_sidi_wanita,"
        "tgl_sidi_wanita,suku_bangsa_pria,suku_bangsa_wanita,ineks_ortu_pria,ineks_ortu_wanita,nij_ayah_pria,"
        "nama_ayah_pria,tmpt_lahir_ayah_pria,tgl_lahir_ayah_pria,nij_ibu_pria,nama_ibu_pria,tmpt_lahir_ibu_pria,"
        "tgl_lahir_ibu_pria,nama_wali_pria,tmpt_lahir_wali_pria,tgl_lahir_wali_pria,nij_ayah_wanita,nama_ayah_wanita,"
        "tmpt_lahir_ayah_wanita,tgl_lahir_ayah_wanita,nij_ibu_wanita,nama_ibu_wanita,tmpt_lahir_ibu_wanita,"
        "tgl_lahir_ibu_wanita,nama_wali_wanita,tmpt_lahir_wali_wanita,tgl_lahir_wali_wanita,nama_saksi_pria,"
        "umur_saksi_pria,pekerjaan_saksi_pria,alamat_saksi_pria,nama_saksi_wanita,umur_saksi_wanita,"
        "pekerjaan_saksi_wanita,alamat_saksi_wanita,tmpt_capil,tgl_capil,jam_capil,dilayani_oleh_capil,"
        "tmpt_pemberkatan,tgl_pemberkatan,jam_pemberkatan,dilayani_oleh_pemberkatan,tmpt_pengembalaan,tgl_pengembalaan)"
        " values "
        "('10000/05082024/NKH','Internal','Eksternal','NJ-10003.10000','Eksternal','ANDREAS HUTAPEA','BETA SINAGA',"
        "'LENRA','1995-01-02','PEMATANG','1997-03-04','PNS','PERAWAT','JL. ANGGREK 4','JL. KAMBOJA 5','2','',"
        "'0819','0820','Internal','GKPS PEMATANG','LENRA','1995-06-07','PEMATANG','1997-08-09','LENRA','2012-04-08',"
        "'PEMATANG','2014-04-20','WNI','WNI','Internal','Wali','NJ-10003.10001','JOSEP HUTAPEA','LENRA','1965-05-05',"
        "'NJ-10003.10002','ESTER SIMBOLON','LENRA','1968-06-06','','','1899-12-30','Wali','','','1899-12-30','Wali','',"
        "'','1899-12-30','TIGOR SINAGA','PEMATANG','1960-07-07','MARKUS','45','WIRASWASTA','JL. ANGGREK 9','LIDYA','40',"
        "'GURU','JL. KAMBOJA 8','KANTOR CAPIL','2024-10-01','09:00:00','BPK. CAPIL','GEREJA LENRA','2024-10-05',"
        "'10:30:00','PDT. SAMUEL','GEREJA LENRA','2024-09-15')"));
}

}

class TestRequestForms : public QObject
{
    Q_OBJECT

    Pdf::Exports m_exports;   // TARVIK_REPORTS_OUT=folder keeps them there

private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_sacraments_requestforms")));
        Windows::createAll();
        // Every form prints this moment as its date and time. The catechism ages are also counted
        // from it.
        Clock::setFixed(QDateTime(QDate(2024, 8, 17), QTime(10, 45, 30)));
        addRequests();
    }

    // Each test starts with a church and a serving KMJ. request() then sets both from its row.
    void init()
    {
        setChurch(true);
        setPastors(true);
    }

    void cleanup() { Gui::closeAll(); }

    void request_data()
    {
        // The form to print, the no_reg to place the query on, and whether a gereja row and an
        // active KMJ exist.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("church");
        QTest::addColumn<bool>("kmj");
        // Expected lines must match a whole joined line exactly, while absent texts must not occur
        // anywhere in the page text.
        QTest::addColumn<QStringList>("expected");   // whole lines of the page
        QTest::addColumn<QStringList>("absent");     // texts on no line

        const QString baptism = QStringLiteral("FQRDaftarBaptis");
        // The internal baptism request prints no outside-church fields, and its KMJ stays off this
        // form, which signs with sector coordinator and parents only.
        QTest::newRow("baptism, internal")
            << baptism << "10000/01082024/BPT" << true << true
            << QStringList{"FORM PERMOHONAN PELAYANAN BAPTISAN",
                           "Tanggal : 17/08/2024 Jam : 10:45:30 No.Registrasi : 10000/01082024/BPT",
                           "[Internal]",
                           "ANAK YANG AKAN DIBAPTIS",
                           "1. Nama : [NJ-10001.10002] YOSUA TAMBUNAN",
                           "2. Tempat/Tgl.Lahir : LENRA, 05/01/2024",
                           "3. No.Akte Kelahiran : AKL-77",
                           "KETERANGAN ORANG TUA/WALI",
                           "4. Nama Ayah : [NJ-10001.10000] YOHANES TAMBUNAN",
                           "5. Tempat/Tgl.Lahir : MEDAN, 03/02/1990",
                           "6. Pekerjaan : GURU",
                           "7. Nama Ibu : [NJ-10001.10001] MARTHA SIMANJUNTAK",
                           "8. Tempat/Tgl.Lahir : TARUTUNG, 05/04/1992",
                           "9. Pekerjaan : BIDAN",
                           "10. No.Akte Nikah : AN-12",
                           "11. Alamat : JL. MAWAR 1",
                           "12. SekPel : 3 No.Telpon/HP : 0812-555",
                           "CATATAN MAJELIS",
                           "1. Pengembalaan Baptisan Tanggal : 20/08/2024 Pukul : 19:30:00",
                           "2. Pelaksanaan Baptisan Tanggal : 01/09/2024 Pukul : 08:00 Bukit Lamar",
                           "3. Dilayani Oleh : PDT. SAMUEL",
                           "PERSYARATAN TERLAMPIR",
                           "* Copy Kartu Warga Jemaat (Print dari Gereja)",
                           "Copy Akte Kelahiran",
                           "* Copy Surat Nikah Gereja",
                           "Copy Akte Nikah Catatan Sipil",
                           "* Biaya Administrasi",
                           "Mengetahui, Lenra, 17/08/2024 10:45:30",
                           "Majelis Jemaat Yang Memohon",
                           "Kordinator Sektor Orang Tua / Wali"}
            << QStringList{"No.Surat Gereja", "Nama Gereja :", kNoName};
        // a service time that is not one of the services prints nothing
        QTest::newRow("baptism, external")
            << baptism << "10001/02082024/BPT" << true << true
            << QStringList{"[Eksternal]",
                           "No.Surat Gereja : SRT-9/2024",
                           "Nama Gereja : GKPI LAMA",
                           "1. Nama : [Eksternal] RUTH SITORUS",
                           "2. Pelaksanaan Baptisan Tanggal : 08/09/2024 Pukul :",
                           "Copy Kartu Warga Jemaat (Print dari Gereja)",
                           "* Copy Akte Kelahiran"}
            << QStringList{"10:30 Gereja Lama"};
        // Same request as the first row, now with the gereja table empty.
        QTest::newRow("baptism, no gereja row")
            << baptism << "10000/01082024/BPT" << false << true << QStringList{kNoName, kNoAddress}
            << QStringList{"JEMAAT DOLVESSA KASIH"};

        const QString catechism = QStringLiteral("FQRDaftarKatekisasi");
        // Unlike baptism, this internal request prints "No.Surat Gereja : Internal", since that is
        // the value stored in no_surat_gereja_luar. The mother's "40 Tahun" comes from dividing
        // days by 365; by calendar birthdays she would be 39 until the next day.
        QTest::newRow("catechism, internal")
            << catechism << "10000/03082024/KTS" << true << true
            << QStringList{"FORM PERMOHONAN PELAYANAN KATEKISASI SIDI",
                           "Tanggal : 17/08/2024 Jam : 10:45:30 No.Registrasi : 10000/03082024/KTS",
                           "Internal",
                           "No.Surat Gereja : Internal",
                           "CALON KATEKISASI",
                           "1. Nama : [NJ-10002.10003] MARIA SIREGAR",
                           "2. Tempat/Tgl.Lahir : LENRA, 04/03/2008",
                           "3. Tempat/Tgl.Baptis : KMRB Dolvessa LOTAWE, 06/05/2008",
                           "4. Pekerjaan : PELAJAR",
                           "5. Alamat : JL. KENARI 3 Telp. : 0815",
                           "6. Sektor Pelayanan : 5",
                           "7. Asal Gereja/Agama : Kristen Protestan",
                           "KETERANGAN ORANG TUA",
                           "8. Nama Ayah : [NJ-10002.10000] PAULUS SIREGAR",
                           "9. Umur : 27 Tahun",
                           "10. Pekerjaan : NELAYAN",
                           "11. Alamat : JL. KENARI 3 Telp. : 0816",
                           "12. SekPel : 5",
                           "13. Asal Gereja/Agama : Kristen Protestan",
                           "14. Nama Ibu : [NJ-10002.10001] SARAH NAPITUPULU",
                           "15. Umur : 40 Tahun",
                           "16. Pekerjaan : GURU",
                           "17. Alamat : JL. KENARI 3 Telp. : 0817",
                           "18. SekPel : 5",
                           "19. Asal Gereja/Agama : Kristen Protestan",
                           "1. Pengembalaan Sidi Tanggal : 24/08/2024 Pukul : 16:00:00",
                           "2. Pelaksanaan Sidi Tanggal : 22/12/2024 Pukul : 18:00 Sarok",
                           "3. Dilayani Oleh : PDT. SAMUEL",
                           "* Copy Kartu Warga Jemaat (Print dari Gereja) Copy Surat Baptis",
                           "* Copy Akte Kelahiran * Surat Pernyataan",
                           "Copy Tanda Pengenal (Bagi yang berasal dari Agama lain)",
                           "* 2 Lembar Pas Photo Berwarna (Uk.3X4 Memakai Kemeja) Biaya Administrasi",
                           "Lenra, 17/08/2024 10:45:30",
                           "Pendeta Kordinator Sektor Yang Memohon",
                           kKmj + " ------------------------------ MARIA SIREGAR"}
            << QStringList{kNoName};
        // With no active KMJ, the pastor's place is a dotted line. Neither the moved KMJ nor the
        // PJ is used in its place.
        QTest::newRow("catechism, no KMJ")
            << catechism << "10000/03082024/KTS" << true << false
            << QStringList{"........................... ------------------------------ MARIA SIREGAR"}
            << QStringList{"PDT. LAMA", "PDT. MUDA"};
        // an external candidate's pastor is written in by hand
        QTest::newRow("catechism, external")
            << catechism << "10001/04082024/KTS" << true << true
            << QStringList{"Eksternal", "No.Surat Gereja : SRT-22",
                           "2. Pelaksanaan Sidi Tanggal : 22/12/2024 Pukul :",
                           "........................... ------------------------------ ANITA LUBIS"}
            << QStringList{kKmj, "Sore"};
        // The catechism form also falls back to both placeholder texts when the gereja table is
        // empty.
        QTest::newRow("catechism, no gereja row")
            << catechism << "10000/03082024/KTS" << false << true << QStringList{kNoName, kNoAddress}
            << QStringList{"JEMAAT DOLVESSA KASIH"};

        const QString marriage = QStringLiteral("FQRDaftarNikah");
        // The groom's and bride's values stand level in two columns, so they join into one line,
        // groom first. The parents come from the groom's side and the guardian from the bride's.
        // No '1899-12-30' date may print as "30/12/1899".
        QTest::newRow("marriage")
            << marriage << "10000/05082024/NKH" << true << true
            << QStringList{"FORM PERMOHONAN PEMBERKATAN NIKAH GEREJA",
                           "Tanggal : 17/08/2024 Jam : 10:45:30 No. 10000/05082024/NKH",
                           "Mempelai Pria Mempelai Wanita",
                           "1. Nama : ANDREAS HUTAPEA BETA SINAGA",
                           "2. Tempat/Tgl.Lahir : LENRA,02/01/1995 PEMATANG,04/03/1997",
                           "3. Pekerjaan : PNS PERAWAT",
                           "4. Alamat/Sektor : JL. ANGGREK 4/2 JL. KAMBOJA 5/",
                           "5. No.Telpon : 0819 0820",
                           "6. Anggota Jemaat : Internal GKPS PEMATANG",
                           "7. Tempat/Tgl.Baptis : LENRA,07/06/1995 PEMATANG,09/08/1997",
                           "8. Tempat/Tgl.Sidi : LENRA,08/04/2012 PEMATANG,20/04/2014",
                           "9. Suku Bangsa : WNI WNI",
                           "10. Nama Ayah : JOSEP HUTAPEA",
                           "Tempat/Tgl.Lahir : LENRA,05/05/1965",
                           "11. Nama Ibu : ESTER SIMBOLON",
                           "Tempat/Tgl.Lahir : LENRA,06/06/1968",
                           "12. Nama Wali : TIGOR SINAGA",
                           "Tempat/Tgl.Lahir : PEMATANG,07/07/1960",
                           "13. Saksi-Saksi Nikah",
                           "Nama : MARKUS LIDYA",
                           "Umur : 45 40",
                           "Pekerjaan : WIRASWASTA GURU",
                           "Alamat : JL. ANGGREK 9 JL. KAMBOJA 8",
                           "14. Pelaksanaan Nikah CATATAN SIPIL PEMBERKATAN GEREJA",
                           "Tempat/Tanggal : KANTOR CAPIL,01/10/2024 GEREJA LENRA,05/10/2024",
                           "Waktu : 09:00:00 10:30:00",
                           "Oleh : BPK. CAPIL PDT. SAMUEL",
                           "15. Catatan Majelis",
                           "- Bersedia mengikuti Pengembalaan & Katekisasi Pranikah",
                           "- Pelayanan Pemberkatan",
                           "Lenra, 17/08/2024 10:45:30",
                           "Pemohon",
                           "ANDREAS HUTAPEA BETA SINAGA",
                           "Majelis Jemaat",
                           "JEMAAT DOLVESSA KASIH",
                           "Ketua Kordinator Sektor",
                           kKmj + " ------------------------------"}
            << QStringList{"30/12/1899"};
        // The placeholders take the church's place, and the signature block keeps its captions and
        // line with no pastor's name.
        QTest::newRow("marriage, no KMJ, no gereja row")
            << marriage << "10000/05082024/NKH" << false << false
            << QStringList{kNoName, kNoAddress, "Majelis Jemaat", "Ketua Kordinator Sektor",
                           "------------------------------"}
            << QStringList{"JEMAAT DOLVESSA KASIH", "PDT. LAMA", "PDT. MUDA"};
    }

    // The request's values on their lines, the documents handed in marked, one page.
    void request()
    {
        QFETCH(QString, form);
        QFETCH(QString, number);
        QFETCH(bool, church);
        QFETCH(bool, kmj);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        // The table contents are set before the form is prepared, since the church and pastor
        // texts are read while the page is built.
        setChurch(church);
        setPastors(kmj);
        RequestForm *f = formNamed(form);
        QVERIFY(f);
        // The form is handed the query already on the request's row, as a search window holds it.
        const ReportDocument &doc = f->prepareRequest(requests(tableOf(form), number));
        const QStringList page = lines(doc);
        const QString all = page.join(QLatin1Char('\n'));
        // One page only. A second page would be ignored by lines(), which reads page 0.
        QCOMPARE(doc.pageCount(), 1);
        for (const QString &line : expected)
            QVERIFY2(page.contains(line), qPrintable(QStringLiteral("no line \"%1\" in:\n%2").arg(line, all)));
        for (const QString &text : absent)
            QVERIFY2(!all.contains(text), qPrintable(QStringLiteral("\"%1\" printed in:\n%2").arg(text, all)));
    }

    void pdf_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("line");
        QTest::newRow("baptism") << "FQRDaftarBaptis" << "10000/01082024/BPT" << "1. Nama : [NJ-10001.10002] YOSUA TAMBUNAN";
        QTest::newRow("catechism") << "FQRDaftarKatekisasi" << "10000/03082024/KTS" << "15. Umur : 40 Tahun";
        QTest::newRow("marriage") << "FQRDaftarNikah" << "10000/05082024/NKH" << "1. Nama : ANDREAS HUTAPEA BETA SINAGA";
    }

    // Each form previewed and exported as the user does: one page with its lines.
    void pdf()
    {
        QFETCH(QString, form);
        QFETCH(QString, number);
        QFETCH(QString, line);
        RequestForm *f = formNamed(form);
        QVERIFY(f);
        // Opens the preview window on the given row, where the user would start the export.
        f->previewRequest(requests(tableOf(form), number));
        QVERIFY(f->isVisible());
        QString path;
        // Writes the PDF under a name taken from the form into m_exports' folder and sets path to
        // the file written. The returned lines are the text read back from that PDF.
        const QStringList lines = Pdf::exportFromPreview(f, m_exports.file(form), &path);
        f->close();
        QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
        // The exported file must have one page, matching the prepared document.
        QCOMPARE(Pdf::pdfPages(path), 1);
    }

    // "Preview" in the baptism search previews the request chosen in the grid.
    // Each register's search previews the form of the request chosen in its list.
    void previewFromSearch_data()
    {
        // The search window to open, the form its Preview must show, a name from the grid's first
        // column, and a line expected on that form.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::newRow("baptism") << "FCariDaftarBaptis" << "FQRDaftarBaptis" << "RUTH SITORUS"
                                 << "1. Nama : [Eksternal] RUTH SITORUS";
        QTest::newRow("catechism") << "FCariKatekisasi" << "FQRDaftarKatekisasi" << "ANITA LUBIS"
                                   << "1. Nama : [Eksternal] ANITA LUBIS";
        QTest::newRow("marriage") << "FCariDaftarNikah" << "FQRDaftarNikah" << "ANDREAS HUTAPEA"
                                  << "1. Nama : ANDREAS HUTAPEA BETA SINAGA";
    }

    void previewFromSearch()
    {
        QFETCH(QString, search);
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(QString, line);
        auto *window = qobject_cast<SearchWindow *>(Windows::byName(search));
        QVERIFY(window);
        QVERIFY(Gui::act([window] { window->showModal(); }));
        // The row is found by name in the first column, so the test does not depend on the order
        // the grid lists requests in.
        const int row = int(Gui::gridColumn(window->grid(), 0).indexOf(name));
        QVERIFY(Gui::clickRow(window->grid(), row));
        // Preview must open the form for the clicked row, not for the first row.
        QVERIFY(Gui::click(window, QStringLiteral("Preview")));
        RequestForm *f = formNamed(form);
        QVERIFY(f && f->isVisible());
        // Reads the document the preview shows. It must contain the chosen request's line, and the
        // expected lines differ from row to row.
        const QStringList page = lines(f->document());
        QVERIFY2(page.contains(line), qPrintable(page.join('\n')));
    }
};

// Runs the data-driven slots once per data row, each row between init and cleanup.
QTEST_MAIN(TestRequestForms)
#include "test_requestforms.moc"
