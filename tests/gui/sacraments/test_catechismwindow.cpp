// The catechism and confirmation register window with its search, driven as a user does: a
// member's request with both parents picked and its barcode, reopened with its documents,
// confirmed (the church recorded as the place of confirmation), closed for good; the
// church status chosen again starting the request afresh but its number; an external
// confirmation writing nothing.
#include "core/Clock.h"
#include "core/Session.h"
#include "gui/BarcodeLabel.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/sacraments/FCariKatekisasi.h"
#include "gui/sacraments/FKatekisasi.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Pick.h"
#include "support/RegisterWindow.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QTest>

using namespace Gui;

namespace {

// The first confirmation number of a test; init empties number_series each time.
const QString kNumber = QStringLiteral("10000/13122026/KTS");
const QString kCandidate = QStringLiteral("NJ-20001.10002");
// The seven document columns in the order of the expected "N|N|Y|Y|N|Y|N"; 2_lbr_pas_foto is
// quoted with backticks because the name starts with a digit.
const QString kDocuments = QStringLiteral("cp_kartu_warga_jemaat,cp_akte_lahir,cp_td_pengenal,`2_lbr_pas_foto`,cp_srt_bpts,"
                                          "srt_pernyataan,biaya_admin");

FKatekisasi *window() { return Windows::get<FKatekisasi>(); }
FCariKatekisasi *search() { return Windows::get<FCariKatekisasi>(); }

QString stored(const QString &columns)
{
    return TestDb::scalar(QStringLiteral("select concat_ws('|',%1) from daftar_katekisasi_sidi").arg(columns)).toString();
}

QString member(const QString &nij)
{
    // A NULL confirmation place reads as '-', so "BELUM|-" means nothing recorded.
    return TestDb::scalar(QStringLiteral("select concat_ws('|',sidi,ifnull(tmpt_sidi,'-')) from detail_kk where nij='%1'")
                              .arg(nij))
        .toString();
}

// Gives "<no barcode>" when the label is not found, so a comparison fails with a readable value.
QString barcode()
{
    BarcodeLabel *label;
    return find(window(), "barcode", label) ? label->data() : QStringLiteral("<no barcode>");
}

// False also when no checkbox of that name exists.
bool checked(const QString &name)
{
    QCheckBox *box;
    return find(window(), name, box) && box->isChecked();
}

}

class TestCatechismWindow : public QObject
{
    Q_OBJECT
private slots:
    // The gereja row's name is what confirmation writes as the member's place; LUKAS is not
    // baptised and must not be offered.
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_sacraments_catechismwindow")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(10, 15)));
        RegisterForm::setResetDelay(300);   // long enough to read what a save shows
        TestDb::exec(QStringLiteral("insert into gereja(nama_gereja,alamat) values ('GPIB Dolvessa','Jl. Sarok 1')"));
        TestDb::exec(QStringLiteral(
            "insert into detail_kk(nik,nij,nama_gabung,tmpt_lahir,tgl_lahir,sekpel,pekerjaan,alamat,no_hp,baptis,"
            "tmpt_baptis,tgl_baptis,sidi,sts_hidup) values "
            "('NK-20001','NJ-20001.10000','PAULUS TAN','Medan','1975-02-03','7','Wiraswasta','Jl. Melati 2','0811','SUDAH','GPIB','1976-01-01','SUDAH','Hidup'),"
            "('NK-20001','NJ-20001.10001','RUTH TAN','Manado','1978-05-06','7','Guru','Jl. Melati 2','0812','SUDAH','GPIB','1979-01-01','SUDAH','Hidup'),"
            "('NK-20001','NJ-20001.10002','DAVID TAN','Lenra','2010-03-04','7','Pelajar','Jl. Melati 2','0813','SUDAH','KMRB','2010-06-06','BELUM','Hidup'),"
            "('NK-20002','NJ-20002.10000','LUKAS TAN','Lenra','2011-01-02','8',NULL,NULL,NULL,'BELUM','','1899-12-30','BELUM','Hidup')"));
    }

    void init()
    {
        TestDb::clear({"daftar_katekisasi_sidi", "number_series"});
        // Confirmation writes tmpt_sidi, so it is reset to NULL before each test.
        TestDb::exec(QStringLiteral("update detail_kk set tmpt_sidi=NULL where nij='%1'").arg(kCandidate));
        window()->showModal();
    }
    void cleanup() { closeAll(); }

    void registeredReopenedConfirmed()
    {
        QCOMPARE(textOf(window(), "no_reg"), QStringLiteral("[Auto]"));
        // Until a save, the barcode shows the sample digits.
        QCOMPARE(barcode(), FKatekisasi::kSampleDigits);
        QVERIFY(!RegisterWindow::enabled(window(), "nama_sidi") && !RegisterWindow::enabled(window(), "no_surat_gereja_luar"));

        // the candidate: baptised, not confirmed yet (the unbaptised namesake is not listed)
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij", "TAN"));
        QCOMPARE(textOf(window(), "nij"), kCandidate);
        QCOMPARE(textOf(window(), "nama_sidi"), QStringLiteral("DAVID TAN"));
        QCOMPARE(textOf(window(), "tmpt_baptis"), QStringLiteral("KMRB"));
        QCOMPARE(textOf(window(), "no_tlp_sidi"), QStringLiteral("0813"));
        // For an internal candidate the outside-church letter slot shows "Internal" and the church
        // of origin is filled in.
        QCOMPARE(textOf(window(), "no_surat_gereja_luar"), QStringLiteral("Internal"));
        QCOMPARE(textOf(window(), "asal_gereja_agama_sidi"), QStringLiteral("Kristen Protestan"));
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij_ayah", "PAULUS"));
        QCOMPARE(textOf(window(), "sekpel_ayah"), QStringLiteral("7"));
        QCOMPARE(textOf(window(), "asal_gereja_agama_ayah"), QStringLiteral("Kristen Protestan"));
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij_ibu", "RUTH"));
        QCOMPARE(textOf(window(), "no_tlp_ibu"), QStringLiteral("0812"));
        QVERIFY(type(window(), "dilayani_oleh", "pdt. simon"));
        QVERIFY(Gui::choose(window(), "jam_pelaksanaan", "18:00 Sarok"));
        // Only these three documents are clicked, matching the Y places in the stored string
        // below.
        for (const char *document : {"cp_td_pengenal", "2_lbr_pas_foto", "srt_pernyataan"})
            QVERIFY(click(window(), document));

        QVERIFY(RegisterWindow::save(window(), "Data Pendaftaran Katekisasi-Sidi berhasil di-input"));
        QCOMPARE(textOf(window(), "no_reg"), kNumber);
        // After the save, the barcode carries the number without its slashes or suffix:
        // "10000/13122026/KTS" gives "1000013122026".
        QCOMPARE(barcode(), QStringLiteral("1000013122026"));
        QVERIFY(RegisterWindow::waitForReset(window()));
        QCOMPARE(barcode(), FKatekisasi::kSampleDigits);
        QCOMPARE(stored("no_reg,internal_eksternal,nij,nama_sidi,nij_ayah,nij_ibu,asal_gereja_agama_ibu,jam_pelaksanaan,"
                        "dilayani_oleh,ifnull(validasi,'open'),username"),
                 kNumber + "|Internal|" + kCandidate + "|DAVID TAN|NJ-20001.10000|NJ-20001.10001|Kristen Protestan|"
                           "18:00 Sarok|PDT. SIMON|open|sekretaris");
        QCOMPARE(stored(kDocuments), QStringLiteral("N|N|Y|Y|N|Y|N"));
        QCOMPARE(member(kCandidate), QStringLiteral("BELUM|-"));   // open: nothing recorded yet

        // reopened with its documents, then confirmed: the place only, "sidi" as it was
        QVERIFY(RegisterWindow::openFirst(window(), search()));
        QCOMPARE(textOf(window(), "no_reg"), kNumber);
        QVERIFY(checked("cp_td_pengenal") && checked("2_lbr_pas_foto") && checked("srt_pernyataan"));
        QVERIFY(!checked("cp_akte_lahir") && !checked("biaya_admin"));
        QCOMPARE(entry(window(), "jam_pelaksanaan"), QStringLiteral("18:00 Sarok"));
        // Choosing "Sudah" records only the church as the place of confirmation; the sidi mark
        // stays BELUM.
        QVERIFY(chooseButton(window(), "validasi", "Sudah"));
        QVERIFY(RegisterWindow::save(window(), "Data Pendaftaran Katekisasi-Sidi berhasil di-ubah"));
        QCOMPARE(barcode(), FKatekisasi::kSampleDigits);   // a correction shows no new number
        QVERIFY(RegisterWindow::waitForReset(window()));
        QCOMPARE(TestDb::count("daftar_katekisasi_sidi"), 1);
        QCOMPARE(member(kCandidate), QStringLiteral("BELUM|GPIB Dolvessa"));

        // closed for good
        Boxes boxes;
        boxes.error("Maaf...Katekisasi/Sidi untuk record ini telah dibatalkan atau sudah dilaksanakan,tidak dapat dirubah");
        QVERIFY(RegisterWindow::openFirst(window(), search()));
        QVERIFY(search()->isVisible());
        VERIFY_BOXES(boxes);
        QVERIFY(click(search(), "Close"));
        QCOMPARE(textOf(window(), "no_reg"), QStringLiteral("[Auto]"));
    }

    // Choosing the church status again keeps only the number: people, schedule, documents
    // and officiant start afresh. An external candidate confirmed changes no member.
    void statusStartsAfreshButTheNumber()
    {
        // A saved request with the fee box and officiant set, reopened and given another hour, so
        // the status change below must undo all three.
        QVERIFY(pickThrough(window(), Windows::get<FCariNIJ>(), "pick_nij", "DAVID"));
        QVERIFY(click(window(), "biaya_admin"));
        QVERIFY(type(window(), "dilayani_oleh", "PDT. SIMON"));
        QVERIFY(RegisterWindow::save(window(), "Data Pendaftaran Katekisasi-Sidi berhasil di-input"));
        QVERIFY(RegisterWindow::waitForReset(window()));
        QVERIFY(RegisterWindow::openFirst(window(), search()));
        QVERIFY(Gui::choose(window(), "jam_pelaksanaan", "09:00 Sarok"));

        // Changing the status keeps the number but resets the member numbers to "Eksternal",
        // clears the name, documents and officiant, and returns the hour to "07:00 Sarok".
        QVERIFY(chooseButton(window(), "internal_eksternal", "Eksternal"));
        QCOMPARE(textOf(window(), "no_reg"), kNumber);
        QCOMPARE(textOf(window(), "nij"), QStringLiteral("Eksternal"));
        QCOMPARE(textOf(window(), "nama_sidi"), QString());
        QVERIFY(RegisterWindow::enabled(window(), "nama_sidi") && RegisterWindow::enabled(window(), "no_surat_gereja_luar"));
        QVERIFY(!RegisterWindow::enabled(window(), "pick_nij") && !RegisterWindow::enabled(window(), "pick_nij_ibu"));
        QVERIFY(!checked("biaya_admin"));
        QCOMPARE(textOf(window(), "dilayani_oleh"), QString());
        QCOMPARE(entry(window(), "jam_pelaksanaan"), QStringLiteral("07:00 Sarok"));

        QVERIFY(type(window(), "nama_sidi", "yosua tamu"));
        QVERIFY(type(window(), "no_surat_gereja_luar", "12/GKI/2026"));
        QVERIFY(chooseButton(window(), "validasi", "Sudah"));
        QVERIFY(RegisterWindow::save(window(), "Data Pendaftaran Katekisasi-Sidi berhasil di-ubah"));
        QVERIFY(RegisterWindow::waitForReset(window()));
        // biaya_admin is stored N because the status change cleared the box before saving.
        QCOMPARE(stored("no_reg,internal_eksternal,nij,nij_ayah,nama_sidi,no_surat_gereja_luar,biaya_admin,validasi"),
                 kNumber + "|Eksternal|Eksternal|Eksternal|YOSUA TAMU|12/GKI/2026|N|Sudah");
        // Confirming an external candidate writes nothing to the member who was picked before.
        QCOMPARE(member(kCandidate), QStringLiteral("BELUM|-"));
    }
};

QTEST_MAIN(TestCatechismWindow)
#include "test_catechismwindow.moc"
