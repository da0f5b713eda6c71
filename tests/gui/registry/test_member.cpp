// Members of a family: the detail window's list, new members with their numbers and
// registration, changes that the family record follows, the head rule, the zero dates,
// photos, deletions, and saves that fail half-way.
#include "core/Clock.h"
#include "core/Session.h"
#include "core/history/PhotoStore.h"
#include "gui/PhotoBox.h"
#include "gui/QueryGrid.h"
#include "gui/registry/FCariWargaJemaat.h"
#include "gui/registry/FDetailJemaat.h"
#include "gui/registry/FPenambahanJemaat.h"
#include "gui/registry/FQRJemaat.h"
#include "gui/registry/FQRJemaatPerseorangan.h"
#include "gui/registry/FWargaJemaat.h"
#include "support/Boxes.h"
#include "support/HistoryWindow.h"
#include "support/RegistryFixture.h"

#include <QAccessible>
#include <QDateEdit>
#include <QTableWidget>
#include <QLabel>

using namespace Fixture;

namespace {

// Tests the member windows: the detail window that lists a family's members and the entry window
// where a member is added or changed. The tests cover numbering and registration, the family
// record following its head, the head rule, refused and half-failed saves, the sacrament and death
// fields, loading of stored values, photos, deletion, printing, accessible names, length limits
// and closing over unsaved typing. Each test starts with one family, NK-10000 "YOHANES", and no
// members. It reaches the entry window the way a user does: choose the family, press "Detail",
// then "Tambah" or "Update". Rows for members stored by another writer are added with addMember.
// The clock is fixed at kToday, so registration numbers and dates are the same in every run.
const QDate kToday(2024, 3, 5);
// Stored as the default photo before every test; a new member's photo box starts with it.
const QByteArray kDefaultPhoto = jpeg(Qt::blue);
// The error expected when a second living "Kepala Keluarga" is saved into a family.
const QString kHeadTaken = QStringLiteral(
    "Maaf...Status Keluarga sebagai \"Kepala Keluarga\" yang masih Hidup sudah ada. Silahkan diganti terlebih dahulu");
const QString kEmpty = QStringLiteral("Maaf...Data Detail masih kosong!");
const QString kInserted = QStringLiteral("Data Warga Jemaat [Detail] berhasil di-input");
const QString kChanged = QStringLiteral("Data Warga Jemaat [Detail] berhasil di-ubah");
const QString kNoName = QStringLiteral("Maaf...Data Nama Depan belum dimasukkan");
const QString kDiedBeforeBirth = QStringLiteral("Maaf...Tanggal Meninggal tidak boleh sebelum Tgl.Lahir");
// The emoji used in the length test. The arithmetic in textsAsLongAsTheirColumns counts each copy
// as two QChars.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

FDetailJemaat *detail() { return Windows::get<FDetailJemaat>(); }
FPenambahanJemaat *entryWindow() { return Windows::get<FPenambahanJemaat>(); }
// Found once, when the windows are made (initTestCase).
QueryGrid *g_memberGrid = nullptr;
// The member grid of the detail window, looked up once in initTestCase.
QueryGrid *memberGrid() { return g_memberGrid; }

// A member row as another writer (or an earlier save) left it.
void addMember(const QString &nij, const QString &name, const QString &role, const QString &status,
               const QVariant &photo = QVariant())
{
    // The NIK is taken from the NIJ: mid(3, 5) of "NJ-10000.10003" is "10000", which gives
    // "NK-10000". Every row has sex Pria and birth date 1980-06-01, and a default photo argument
    // stores NULL. nama_gabung is the name followed by a space, because nama_blkg is empty.
    DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_dpn,nama_blkg,nama_gabung,sts_kel,sts_hidup,sex,"
                                "tgl_lahir,foto) VALUES (:k,:j,:n,'',:g,:r,:s,'Pria','1980-06-01',:f)"),
                 {{":k", QStringLiteral("NK-") + nij.mid(3, 5)}, {":j", nij}, {":n", name}, {":g", name + " "},
                  {":r", role}, {":s", status}, {":f", photo}});
}

// The user's way in: the family chosen in the search, then "Detail".
[[nodiscard]] bool openFamily(const QString &nik)
{
    // The && chain stops at the first step that returns false, so the QVERIFY around a call fails
    // on the earliest step that broke.
    return chooseFamily(nik) && click(Windows::get<FWargaJemaat>(), "Detail")
           && check(detail()->isVisible(), "\"Detail\" did not open FDetailJemaat");
}

[[nodiscard]] bool openMember(const QString &nij)
{
    // indexOf returns -1 when the NIJ is not in column 0 of the member grid, so the check fails
    // before any row is selected.
    const int row = gridColumn(memberGrid(), 0).indexOf(nij);
    if (!check(row >= 0, "FDetailJemaat does not list the member " + nij))
        return false;
    // "Update" acts on the selected row, so the row must be selected before the click.
    memberGrid()->selectRow(row);
    return click(detail(), "Update") && check(entryWindow()->isVisible(), "\"Update\" did not open FPenambahanJemaat");
}

[[nodiscard]] bool newMember(const QString &first, const QString &last)
{
    // The entry window must be visible before typing, or the names would go nowhere.
    return click(detail(), "Tambah") && check(entryWindow()->isVisible(), "\"Tambah\" did not open FPenambahanJemaat")
           && type(entryWindow(), "nama_dpn", first) && type(entryWindow(), "nama_blkg", last);
}

// A date field of the member entry window, set as a pick in its calendar would.
[[nodiscard]] bool setDate(const QString &field, const QDate &date)
{
    QDateEdit *edit;
    // The date is captured by reference; it is read when act runs the lambda, while the caller's
    // date is still alive.
    return find(entryWindow(), field, edit) && act([edit, &date] { edit->setDate(date); });
}

// The date a field of the member entry window shows, for QCOMPARE (an invalid date when
// the field is missing, after the failure).
QDate dateIn(const QString &field)
{
    QDateEdit *edit;
    return find(entryWindow(), field, edit) ? edit->date() : QDate();
}

QVariant column(const QString &nij, const QString &column)
{
    // The column text is put into the SQL as it is, so callers can pass expressions such as
    // CONCAT_WS(...) or IFNULL(...). Only the NIJ is bound as a parameter.
    return value(QStringLiteral("SELECT %1 FROM detail_kk WHERE nij=:j").arg(column), {{":j", nij}});
}

}

class TestMember : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Each run gets its own fresh database, kept apart from the family tests.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_registry_member")));
        Windows::createAll();
        // The detail window is created once, so its grid can be looked up once and kept.
        QVERIFY(find(detail(), "grid", g_memberGrid));
        Session::setUserName(QStringLiteral("sekretaris"));
        // With the clock fixed at 2024-03-05 09:00, registration numbers end in "05032024" and
        // tgl_reg shows 05/03/2024.
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
    }

    void init()
    {
        // number_series is emptied before each test, so a test's first member is NJ-10000.10000
        // with REG-10000-05032024, unless a stored row already uses that number.
        TestDb::clear({"header_kk", "detail_kk", "registrasi", "number_series"});
        // Each test starts with kDefaultPhoto as the default, including after a test that deleted
        // foto_default.
        storeDefaultPhoto(kDefaultPhoto);
        // Every test works on this one family.
        addFamily("NK-10000", "YOHANES");
    }

    void cleanup()
    {
        // The fault injection is cleared even when a test stopped before clearing it, so no later
        // test meets a failing statement.
        DM().setFaultInjection({});
        closeAll();
    }
    void cleanupTestCase() { Windows::destroyAll(); }

    // A secretary registers a family's first member from start to end.
    void firstMemberOfAFamily()
    {
        QVERIFY(openFamily("NK-10000"));
        QCOMPARE(memberGrid()->model()->rowCount(), 0);
        QVERIFY(click(detail(), "Tambah"));
        auto *form = entryWindow();
        // The entry window takes the family's NIK and head name from the family window.
        QCOMPARE(textOf(form, "nik"), QStringLiteral("NK-10000"));
        QCOMPARE(textOf(form, "nama_kk"), QStringLiteral("YOHANES"));
        // Both numbers stay "[Auto]" until the first successful save, while tgl_reg already shows
        // the fixed day.
        QCOMPARE(textOf(form, "nij"), QStringLiteral("[Auto]"));
        QCOMPARE(textOf(form, "no_reg"), QStringLiteral("[Auto]"));
        QCOMPARE(textOf(form, "tgl_reg"), QStringLiteral("05/03/2024"));
        QCOMPARE(entry(form, "sts_kel"), QStringLiteral("Kepala Keluarga"));
        QCOMPARE(entry(form, "sts_hidup"), QStringLiteral("Hidup"));
        QCOMPARE(entry(form, "suku_bangsa"), QStringLiteral("WNI"));
        QLineEdit *deathPlace, *baptismPlace;
        PhotoBox *photo;
        QVERIFY(find(form, "tmpt_meninggal", deathPlace));
        QVERIFY(find(form, "tmpt_baptis", baptismPlace));
        QVERIFY(find(form, "foto", photo));
        // For a living member the death place is disabled, while the baptism place is open because
        // baptis starts as SUDAH.
        QVERIFY(!deathPlace->isEnabled());
        QVERIFY(baptismPlace->isEnabled());
        QCOMPARE(photo->bytes(), kDefaultPhoto);

        // The registration date is the day of registration, not "Tgl.Input Data".
        QVERIFY(setDate("tgl_input", QDate(2023, 12, 31)));
        // The names are typed in lower case and stored upper-cased, joined with one space into
        // "ANA SARI".
        QVERIFY(type(form, "nama_dpn", "ana"));
        QVERIFY(type(form, "nama_blkg", "sari"));
        QVERIFY(type(form, "tmpt_lahir", "Ambon"));
        QVERIFY(setDate("tgl_lahir", QDate(1990, 7, 8)));
        QVERIFY(choose(form, "pend_akhir", "S1"));
        QVERIFY(choose(form, "sekpel", "4"));
        Boxes boxes;
        boxes.information(kInserted);
        QVERIFY(click(form, "Simpan"));
        VERIFY_BOXES(boxes);
        // NJ-10000.10000 is built from the family part 10000 and member number 10000.
        // REG-10000-05032024 is built from member number 10000 and kToday as ddMMyyyy.
        QCOMPARE(textOf(form, "nij"), QStringLiteral("NJ-10000.10000"));
        QCOMPARE(textOf(form, "no_reg"), QStringLiteral("REG-10000-05032024"));

        QSqlQuery row = DM().execute(QStringLiteral("SELECT * FROM detail_kk"));
        QVERIFY(row.next());
        QCOMPARE(row.value("nik").toString(), QStringLiteral("NK-10000"));
        QCOMPARE(row.value("nij").toString(), QStringLiteral("NJ-10000.10000"));
        QCOMPARE(row.value("nama_gabung").toString(), QStringLiteral("ANA SARI"));
        QCOMPARE(row.value("tmpt_lahir").toString(), QStringLiteral("Ambon"));
        QCOMPARE(row.value("tgl_lahir").toDate(), QDate(1990, 7, 8));
        QCOMPARE(row.value("tgl_input").toDate(), QDate(2023, 12, 31));
        QCOMPARE(row.value("pend_akhir").toString(), QStringLiteral("S1"));
        QCOMPARE(row.value("sekpel").toInt(), 4);
        // Left at SUDAH, baptis is stored with today's date as tgl_baptis.
        QCOMPARE(row.value("baptis").toString(), QStringLiteral("SUDAH"));
        QCOMPARE(row.value("tgl_baptis").toDate(), kToday);
        // A living member's death date is stored as kZeroDate, not NULL.
        QCOMPARE(row.value("tgl_meninggal").toDate(), kZeroDate);
        QCOMPARE(PhotoStore::resolve(DM(), row.value("foto").toByteArray()), kDefaultPhoto);
        QCOMPARE(row.value("username").toString(), QStringLiteral("sekretaris"));
        // Results are read by position: 0 is no_reg, 1 is tgl_reg and 3 is nij; position 2, the
        // NIK, is not checked.
        QSqlQuery reg = DM().execute(QStringLiteral("SELECT no_reg,tgl_reg,nik,nij FROM registrasi"));
        QVERIFY(reg.next());
        QCOMPARE(reg.value(0).toString(), QStringLiteral("REG-10000-05032024"));
        QCOMPARE(reg.value(1).toDate(), kToday);
        QCOMPARE(reg.value(3).toString(), QStringLiteral("NJ-10000.10000"));
        // A new member, even a head, leaves the family record alone.
        QCOMPARE(value("SELECT nama_kk FROM header_kk").toString(), QStringLiteral("YOHANES"));

        // A second "Simpan" before the window closes changes the new member.
        boxes.information(kChanged);
        QVERIFY(click(form, "Simpan"));
        VERIFY_BOXES(boxes);
        // The second save changed the same row, so there is still only one member.
        QCOMPARE(count("detail_kk"), 1);

        // Three seconds later the window closes and the family's list shows the member.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), 5000);
        QCOMPARE(memberGrid()->model()->rowCount(), 1);
        QCOMPARE(memberGrid()->model()->index(0, 1).data().toString(), QStringLiteral("ANA SARI"));
        // The grid shows the birth date as dd/MM/yyyy.
        QCOMPARE(memberGrid()->model()->index(0, 2).data().toString(), QStringLiteral("08/07/1990"));
    }

    // A new member who may already be registered is shown against the stored ones first:
    // "Tidak" goes back to the form with nothing written, "Ya" saves.
    void possibleDuplicateAskedFirst()
    {
        addMember("NJ-10000.10000", "YOHANES LIE", "Kepala Keluarga", "Hidup");
        QVERIFY(openFamily("NK-10000"));
        // "Yohanis Lie" with the same birth date as the stored "YOHANES LIE" is what produces the
        // duplicate question.
        QVERIFY(newMember("Yohanis", "Lie"));
        // "Anak" keeps the head rule out of the way, so the only possible stop is the duplicate
        // question.
        QVERIFY(choose(entryWindow(), "sts_kel", "Anak"));
        QVERIFY(setDate("tgl_lahir", QDate(1980, 6, 1)));
        const QString question = QStringLiteral(
            "Kemungkinan data ganda. Jemaat berikut sudah terdaftar:\n\n"
            "NJ-10000.10000  YOHANES LIE  (lahir 01/06/1980, Sektor 0): Tanggal lahir sama, nama mirip\n\n"
            "Tetap simpan data jemaat ini?");
        Boxes boxes;
        boxes.confirm(question, false);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        // Answering "Tidak" writes neither the member nor a registration, and the form stays open
        // with no number.
        QCOMPARE(count("detail_kk"), 1);
        QCOMPARE(count("registrasi"), 0);
        QVERIFY(entryWindow()->isVisible());
        QCOMPARE(textOf(entryWindow(), "nij"), QStringLiteral("[Auto]"));

        boxes.confirm(question, true).information(kInserted);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        // Answering "Ya" then saves the member.
        QCOMPARE(count("detail_kk"), 2);
        // a change of a stored member asks nothing
        boxes.information(kChanged);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
    }

    // The member's "Riwayat" after three edits by two users, newest first with the old and
    // new values; then a deleted family found by its number from the family window.
    void historyOfAMember()
    {
        // earlier tests' saves of the same numbers
        HistoryWindow::forget({"detail_kk", "header_kk"});
        // addMember writes no username, so its insert appears in the history with an empty user.
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(openMember("NJ-10000.10000"));
        Boxes boxes;
        // Each save sets the user first, so the history records who made each change.
        const auto save = [&](const QString &user, const QString &field, const QString &text) {
            Session::setUserName(user);
            boxes.information(kChanged);
            return type(entryWindow(), field, text) && click(entryWindow(), "Simpan");
        };
        QVERIFY(save("ani", "no_hp", "0811"));
        QVERIFY(save("ani", "alamat", "Jl. Mawar 2"));
        QVERIFY(save("budi", "no_hp", "0822"));
        VERIFY_BOXES(boxes);

        FRiwayat *history = HistoryWindow::open(entryWindow());
        QVERIFY(history);
        QCOMPARE(textOf(history, "nomor"), QStringLiteral("NJ-10000.10000"));
        // Columns named as the window labels them. The first save also wrote what the window
        // makes of the row another writer left, whose insert is the oldest version.
        const QStringList listed = HistoryWindow::versions(history);
        // Each entry is "user|action|changed fields" with fields named by their labels, newest
        // first.
        QCOMPARE(listed.mid(0, 3), QStringList({"budi|Ubah|No.HP", "ani|Ubah|Alamat",
                                                "ani|Ubah|nama_gabung, No.HP, Tgl.Input Data, SekPel"}));
        QCOMPARE(listed.size(), 4);
        // The empty user before "|Tambah|" is the insert by addMember.
        QVERIFY2(listed[3].startsWith("|Tambah|"), qPrintable(listed[3]));
        // Rows read "field|old|new" for the selected version, which starts as the newest: No.HP
        // went from 0811 to 0822.
        QCOMPARE(HistoryWindow::rows(history, "perubahan"), QStringList({"No.HP|0811|0822"}));
        QTableWidget *versions;
        // Row 1 is the second newest version, the address save, whose old value was empty.
        QVERIFY(find(history, "versi", versions) && act([versions] { versions->setCurrentCell(1, 0); }));
        QCOMPARE(HistoryWindow::rows(history, "perubahan"), QStringList({"Alamat||Jl. Mawar 2"}));
        QVERIFY(HistoryWindow::rows(history, "data").contains("No.HP|0811"));   // the member as it was after that save
        QVERIFY(click(history, "Close"));

        // a family deleted since, found by its number
        Session::setUserName("budi");
        // The family is deleted directly as "budi", without any window.
        Register::deleteFamily(DM(), "NK-10000");
        auto *families = Windows::get<FWargaJemaat>();
        QVERIFY(act([families] { families->showModal(); }));
        history = HistoryWindow::open(families);
        QVERIFY(history);
        QLabel *note;
        QVERIFY(find(history, "keterangan", note));
        // Before a number is typed, the note asks for one.
        QCOMPARE(note->text(), QStringLiteral("Ketik nomor data, lalu Tampilkan."));
        QVERIFY(type(history, "nomor", "NK-10000") && click(history, "Tampilkan"));
        // The delete is recorded with every header field, named by its label.
        QCOMPARE(HistoryWindow::versions(history).first(),
                 QStringLiteral("budi|Hapus|Nomor Induk Keluarga (NIK), Nama Kepala Keluarga, Title, Alamat, Tgl.Input Daftar, "
                                "Sektor Pelayanan"));
        QVERIFY(HistoryWindow::rows(history, "data").contains("Alamat|JL. MAWAR 1"));
        QVERIFY(type(history, "nomor", "NK-99999") && click(history, "Tampilkan"));
        // A number that was never recorded shows kNothingNoted and an empty list of versions.
        QCOMPARE(note->text(), FRiwayat::kNothingNoted);
        QCOMPARE(HistoryWindow::versions(history), QStringList());
    }

    // However the entry window is left after a save, the family's list shows the stored members
    // (after a failed save the typing is unsaved: "Close" asks first).
    void listAfterLeavingBeforeTheTimer_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("saved, then Close") << false;
        QTest::newRow("save failed, then Close") << true;
    }

    void listAfterLeavingBeforeTheTimer()
    {
        QFETCH(bool, fails);
        // The family already has a living head, so the new member is made an "Anak".
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(newMember("ANA", "SARI"));
        QVERIFY(choose(entryWindow(), "sts_kel", "Anak"));
        if (fails)
            DM().setFaultInjection([](const QString &sql) { return sql.startsWith("insert into detail_kk"); });
        Boxes boxes;
        if (fails)
            boxes.error();
        else
            boxes.information(kInserted);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        DM().setFaultInjection({});
        if (fails)
            boxes.confirm(FormWindow::kDiscardQuestion, true);
        QVERIFY(click(entryWindow(), "Close"));
        VERIFY_BOXES(boxes);
        QVERIFY(!entryWindow()->isVisible());
        QCOMPARE(gridColumn(memberGrid(), 0),
                 fails ? QStringList{"NJ-10000.10000"} : (QStringList{"NJ-10000.10000", "NJ-10000.10001"}));
    }

    void headRule_data()
    {
        QTest::addColumn<QString>("headStatus");   // of the family's present head
        QTest::addColumn<QString>("role");         // of the new member
        QTest::addColumn<bool>("accepted");
        // The family's present head is alive, so a second head is refused while any other role is
        // accepted.
        QTest::newRow("second living head") << "Hidup" << "Kepala Keluarga" << false;
        QTest::newRow("not a head") << "Hidup" << "Anak" << true;
    }

    void headRule()
    {
        QFETCH(QString, headStatus);
        QFETCH(QString, role);
        QFETCH(bool, accepted);
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", headStatus);
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(newMember("MARKUS", "LIE"));
        QVERIFY(choose(entryWindow(), "sts_kel", role));
        Boxes boxes;
        // An accepted save shows kInserted; a refused one shows kHeadTaken.
        boxes.expect(accepted ? MessageBox::Kind::Information : MessageBox::Kind::Error, accepted ? kInserted : kHeadTaken);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        QCOMPARE(count("detail_kk"), accepted ? 2 : 1);
        // A refused member gets no registration either.
        QCOMPARE(count("registrasi"), accepted ? 1 : 0);
        // Either way the window is still open right after the save, before its own timed close.
        QCOMPARE(entryWindow()->isVisible(), true);
    }

    // The head's own change passes the head rule and the family follows it.
    void headChangeRewritesTheFamily()
    {
        // A married woman as head is expected to give the family the title IBU.
        const QString sex = QStringLiteral("Wanita"), married = QStringLiteral("SUDAH"), title = QStringLiteral("IBU");
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        // The change is saved as "pendeta", so the test can check that the header takes the saving
        // user.
        Session::setUserName(QStringLiteral("pendeta"));
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(openMember("NJ-10000.10000"));
        QVERIFY(type(entryWindow(), "nama_tengah", "maria"));
        QVERIFY(type(entryWindow(), "nama_blkg", "lie"));
        QVERIFY(choose(entryWindow(), "sex", sex));
        QVERIFY(choose(entryWindow(), "nikah", married));
        Boxes boxes;
        boxes.information(kChanged);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        Session::setUserName(QStringLiteral("sekretaris"));
        // nama_gabung joins the first, middle and last names: "YOHANES MARIA LIE".
        QCOMPARE(column("NJ-10000.10000", "nama_gabung").toString(), QStringLiteral("YOHANES MARIA LIE"));
        // The header follows the head's change: the joined name, the title and the user.
        QCOMPARE(value("SELECT CONCAT_WS('|',nama_kk,bpk_ibu_sdr,username) FROM header_kk").toString(),
                 "YOHANES MARIA LIE|" + title + "|pendeta");
        // Changing a member creates no registration.
        QCOMPARE(count("registrasi"), 0);
    }

    // A former head recorded as deceased beside the living one: saved and changed, the
    // family keeps the living head's name.
    void deceasedHeadRecorded()
    {
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(newMember("paulus", "lie"));
        // A new member starts with the role "Kepala Keluarga", and with the status "Meninggal" the
        // head rule lets it through.
        QCOMPARE(entry(entryWindow(), "sts_kel"), QStringLiteral("Kepala Keluarga"));
        QVERIFY(choose(entryWindow(), "sts_hidup", "Meninggal"));
        QVERIFY(setDate("tgl_lahir", QDate(1940, 1, 1)));
        QVERIFY(setDate("tgl_meninggal", QDate(2020, 6, 7)));
        Boxes boxes;
        boxes.information(kInserted);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        QCOMPARE(column("NJ-10000.10001", "CONCAT_WS('|',nama_gabung,sts_kel,sts_hidup,tgl_meninggal)").toString(),
                 QStringLiteral("PAULUS LIE|Kepala Keluarga|Meninggal|2020-06-07"));
        // The form was just saved, so closing it asks nothing.
        entryWindow()->close();

        QVERIFY(openMember("NJ-10000.10001"));
        QVERIFY(type(entryWindow(), "nama_tengah", "markus"));
        boxes.information(kChanged);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        QCOMPARE(column("NJ-10000.10001", "nama_gabung").toString(), QStringLiteral("PAULUS MARKUS LIE"));
        // After the deceased head's change, the header keeps the name and title that addFamily
        // stored.
        QCOMPARE(value("SELECT CONCAT_WS('|',nama_kk,bpk_ibu_sdr) FROM header_kk").toString(),
                 QStringLiteral("YOHANES|IBU"));
    }

    // A refused save shows the rule's message, writes nothing and keeps the window with
    // what was typed, ready to be put right.
    void refusedSaveKeepsTheForm()
    {
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");   // born 01/06/1980
        QVERIFY(openFamily("NK-10000"));
        // The first name is left empty, so the save must stop with kNoName.
        QVERIFY(newMember("", "sari"));
        QVERIFY(choose(entryWindow(), "sts_kel", "Anak"));
        QVERIFY(type(entryWindow(), "tmpt_lahir", "Ambon"));
        QVERIFY(setDate("tgl_lahir", QDate(2010, 4, 1)));
        Boxes boxes;
        boxes.error(kNoName);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        QVERIFY(entryWindow()->isVisible());
        // The refused form keeps every value as entered, with the last name already upper-cased,
        // and the NIJ stays "[Auto]".
        QCOMPARE(textOf(entryWindow(), "nama_blkg"), QStringLiteral("SARI"));
        QCOMPARE(textOf(entryWindow(), "tmpt_lahir"), QStringLiteral("Ambon"));
        QCOMPARE(dateIn("tgl_lahir"), QDate(2010, 4, 1));
        QCOMPARE(entry(entryWindow(), "sts_kel"), QStringLiteral("Anak"));
        QCOMPARE(textOf(entryWindow(), "nij"), QStringLiteral("[Auto]"));
        QCOMPARE(count("detail_kk"), 1);
        QCOMPARE(count("registrasi"), 0);

        QVERIFY(type(entryWindow(), "nama_dpn", "ana"));
        boxes.information(kInserted);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        // The member takes .10001: .10000 is already stored by addMember, even though
        // number_series was emptied.
        QCOMPARE(column("NJ-10000.10001", "CONCAT_WS('|',nama_gabung,tmpt_lahir,tgl_lahir)").toString(),
                 QStringLiteral("ANA SARI|Ambon|2010-04-01"));
        entryWindow()->close();

        // A change: the stored member stays as it was.
        QVERIFY(openMember("NJ-10000.10000"));
        QVERIFY(choose(entryWindow(), "sts_hidup", "Meninggal"));
        QVERIFY(type(entryWindow(), "tmpt_meninggal", "RS BETHESDA"));
        // 1979-12-31 is before the birth date 1980-06-01 that addMember stored.
        QVERIFY(setDate("tgl_meninggal", QDate(1979, 12, 31)));
        boxes.error(kDiedBeforeBirth);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        QVERIFY(entryWindow()->isVisible());
        QCOMPARE(textOf(entryWindow(), "tmpt_meninggal"), QStringLiteral("RS BETHESDA"));
        QCOMPARE(dateIn("tgl_meninggal"), QDate(1979, 12, 31));
        // CONCAT_WS skips NULLs, so the stored member still has no death place and has 1899-12-30
        // as its death date.
        QCOMPARE(column("NJ-10000.10000", "CONCAT_WS('|',sts_hidup,tmpt_meninggal,tgl_meninggal)").toString(),
                 QStringLiteral("Hidup|1899-12-30"));
    }

    void newMemberFailingAfterItsRegistrationWritesNothing()
    {
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(newMember("ANA", "SARI"));
        // The fault hits the member insert, which comes after the registration insert in the same
        // save.
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith("insert into detail_kk"); });
        Boxes boxes;
        boxes.error();
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        // The error text shown includes the failing statement.
        QVERIFY(boxes.shown().first().contains("insert into detail_kk"));
        QCOMPARE(count("registrasi"), 0);
        QCOMPARE(count("detail_kk"), 0);
        QCOMPARE(textOf(entryWindow(), "nij"), QStringLiteral("[Auto]"));
        // Neither number was given out by the failed save.
        QCOMPARE(textOf(entryWindow(), "no_reg"), QStringLiteral("[Auto]"));

        // Once the fault is gone the same form saves with the first numbers.
        DM().setFaultInjection({});
        boxes.information(kInserted);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        // Once the fault is gone, the same form saves with the first numbers, REG-10000-05032024
        // and NJ-10000.10000.
        QCOMPARE(value("SELECT CONCAT(no_reg,' ',nij) FROM registrasi").toString(),
                 QStringLiteral("REG-10000-05032024 NJ-10000.10000"));
    }

    // The places and dates of sacraments and of death open with their lists; what they show
    // is what is stored (the zero dates of what does not apply: the register's rules).
    void sacramentAndDeathFields()
    {
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(newMember("ANA", "SARI"));
        auto *form = entryWindow();
        QVERIFY(type(form, "tmpt_baptis", "GPIB IMMANUEL"));
        // Choosing "BELUM" disables the baptism place and date but keeps the typed place, which is
        // still stored.
        QVERIFY(choose(form, "baptis", "BELUM"));
        QLineEdit *baptismPlace, *deathPlace;
        QDateEdit *baptismDate;
        QVERIFY(find(form, "tmpt_baptis", baptismPlace));
        QVERIFY(find(form, "tgl_baptis", baptismDate));
        QVERIFY(find(form, "tmpt_meninggal", deathPlace));
        QVERIFY(!baptismPlace->isEnabled());
        QVERIFY(!baptismDate->isEnabled());
        QCOMPARE(textOf(form, "tmpt_baptis"), QStringLiteral("GPIB IMMANUEL"));
        QVERIFY(choose(form, "sidi", "BELUM"));
        QVERIFY(setDate("tgl_lahir", QDate(1990, 7, 8)));
        QVERIFY(setDate("tgl_nikah", QDate(2015, 10, 10)));
        // The "Unknown" status is saved along with the other fields.
        QVERIFY(choose(form, "sts_hidup", "Unknown"));
        Boxes boxes;
        boxes.information(kInserted);
        QVERIFY(click(form, "Simpan"));
        VERIFY_BOXES(boxes);
        const QString nij = QStringLiteral("NJ-10000.10000");
        QCOMPARE(column(nij, "tmpt_baptis").toString(), QStringLiteral("GPIB IMMANUEL"));
        QCOMPARE(column(nij, "baptis").toString(), QStringLiteral("BELUM"));
        QCOMPARE(column(nij, "tgl_nikah").toDate(), QDate(2015, 10, 10));

        // Death: place and date are kept; choosing a sacrament again empties its place.
        QVERIFY(choose(form, "sts_hidup", "Meninggal"));
        QVERIFY(deathPlace->isEnabled());
        QVERIFY(type(form, "tmpt_meninggal", "RS BETHESDA"));
        // 2024-02-29 is a leap day, so the date is valid.
        QVERIFY(setDate("tgl_meninggal", QDate(2024, 2, 29)));
        QVERIFY(choose(form, "baptis", "SUDAH"));
        // Choosing "SUDAH" again empties the baptism place.
        QCOMPARE(textOf(form, "tmpt_baptis"), QString());
        boxes.information(kChanged);
        QVERIFY(click(form, "Simpan"));
        VERIFY_BOXES(boxes);
        QCOMPARE(column(nij, "tmpt_meninggal").toString(), QStringLiteral("RS BETHESDA"));
        QCOMPARE(column(nij, "tgl_meninggal").toDate(), QDate(2024, 2, 29));
        // The baptism date is stored as today.
        QCOMPARE(column(nij, "tgl_baptis").toDate(), kToday);
    }

    // Loading a member shows it as stored: the lists' reactions stay quiet, a value no
    // list offers is shown as an entry of its own (never what the previous member left),
    // and nothing stored shows no entry.
    void loadingShowsTheStoredMember()
    {
        // The photo "broken" cannot be decoded.
        addMember("NJ-10000.10003", "MARTA", "Istri", "Meninggal", QByteArray("broken"));
        // The UPDATE has no WHERE clause, so it changes every member, and the table holds only
        // this one. It stores a role and sex that do not match each other and a pelkat value that
        // no list offers.
        DM().execute("UPDATE detail_kk SET sts_kel='Suami', sex='Wanita', baptis='SUDAH', tmpt_baptis='GKI', "
                     "tgl_baptis='2001-02-03', tmpt_meninggal='RS', tgl_meninggal='2022-01-01', pelkat='XX'");
        // The values are given by position: no_reg, tgl_reg, nik and nij.
        DM().execute("INSERT INTO registrasi VALUES ('REG-10004-01022020','2020-02-01','NK-10000','NJ-10000.10003')");
        QVERIFY(openFamily("NK-10000"));
        // The test expects a red background in the sixth column of this member's row.
        QCOMPARE(memberGrid()->model()->index(0, 5).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        memberGrid()->selectRow(0);
        QVERIFY(click(detail(), "Tambah"));
        // "PKB" is left behind in the list so the load must replace it rather than keep it.
        QVERIFY(choose(entryWindow(), "pelkat", "PKB"));   // what the previous use left
        entryWindow()->closeDiscarding();
        QVERIFY(openMember("NJ-10000.10003"));
        auto *form = entryWindow();
        // "Suami" and "Wanita" both stay as stored; choosing "Suami" by hand would set "Pria", as
        // roleSetsTheSex shows.
        QCOMPARE(entry(form, "sts_kel"), QStringLiteral("Suami"));
        QCOMPARE(entry(form, "sex"), QStringLiteral("Wanita"));
        // A value that no list offers is shown as its own entry, marked as outside the list.
        QCOMPARE(entry(form, "pelkat"), QStringLiteral("XX (di luar daftar)"));
        // gol_darah is NULL, so the list shows no entry.
        QCOMPARE(entry(form, "gol_darah"), QString());
        QCOMPARE(textOf(form, "tmpt_baptis"), QStringLiteral("GKI"));
        QCOMPARE(dateIn("tgl_baptis"), QDate(2001, 2, 3));
        QCOMPARE(textOf(form, "tmpt_meninggal"), QStringLiteral("RS"));
        QCOMPARE(dateIn("tgl_meninggal"), QDate(2022, 1, 1));
        QLineEdit *deathPlace;
        PhotoBox *photo;
        QVERIFY(find(form, "tmpt_meninggal", deathPlace));
        QVERIFY(find(form, "foto", photo));
        // The stored "Meninggal" status enables the death place.
        QVERIFY(deathPlace->isEnabled());
        QCOMPARE(textOf(form, "no_reg"), QStringLiteral("REG-10004-01022020"));
        QCOMPARE(textOf(form, "tgl_reg"), QStringLiteral("01/02/2020"));
        // The undecodable photo leaves the box empty.
        QVERIFY(!photo->hasPicture());

        // Saved untouched, the undecodable photo goes back as it was.
        Boxes boxes;
        boxes.information(kChanged);
        QVERIFY(click(form, "Simpan"));
        VERIFY_BOXES(boxes);
        // Saving the untouched form writes the "broken" bytes back as they were.
        QCOMPARE(column("NJ-10000.10003", TestDb::photoOf()).toByteArray(), QByteArray("broken"));
        // The stored pelkat is "XX" itself, not the text of its entry.
        QCOMPARE(column("NJ-10000.10003", "pelkat").toString(), QStringLiteral("XX"));
        QCOMPARE(column("NJ-10000.10003", "IFNULL(gol_darah,'')").toString(), QString());
        entryWindow()->close();

        // The value's own entry goes with its member.
        QVERIFY(click(detail(), "Tambah"));
        QComboBox *pelkat;
        QVERIFY(find(entryWindow(), "pelkat", pelkat));
        // For the next member the extra entry is gone and the list is back to six entries, with
        // the defaults PA and A.
        QCOMPARE(pelkat->count(), 6);
        QCOMPARE(entry(entryWindow(), "pelkat"), QStringLiteral("PA"));
        QCOMPARE(entry(entryWindow(), "gol_darah"), QStringLiteral("A"));
    }

    void photoBoxLeftEmptyStoresNoPhoto()
    {
        // With no default photo, a new member's photo box starts empty.
        TestDb::exec("DELETE FROM foto_default");
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(openMember("NJ-10000.10000"));   // no photo stored: the box is empty
        entryWindow()->close();
        QVERIFY(newMember("ANA", "SARI"));
        QVERIFY(choose(entryWindow(), "sts_kel", "Anak"));
        PhotoBox *photo;
        QVERIFY(find(entryWindow(), "foto", photo));
        QVERIFY(!photo->hasPicture());
        Boxes boxes;
        boxes.information(kInserted);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        // An empty box is stored as NULL rather than as empty bytes.
        QVERIFY(column("NJ-10000.10001", TestDb::photoOf()).isNull());
    }

    // Deleting members: one at a time, after a question; numbers are not given again.
    void deleteMembers()
    {
        QVERIFY(openFamily("NK-10000"));
        Boxes boxes;
        // With no members, both "Update" and "Hapus" show kEmpty, and the entry window does not
        // open.
        boxes.error(kEmpty).error(kEmpty);
        QVERIFY(click(detail(), "Update"));
        QVERIFY(click(detail(), "Hapus"));
        VERIFY_BOXES(boxes);
        QVERIFY(!entryWindow()->isVisible());

        QVERIFY(newMember("ANA", "SARI"));
        boxes.information(kInserted);
        QVERIFY(click(entryWindow(), "Simpan"));
        entryWindow()->close();
        // The list is reloaded directly, so the test does not wait for the window's timed close.
        detail()->loadMembers();
        QCOMPARE(memberGrid()->model()->rowCount(), 1);

        // The question names the member as "NIJ - name".
        const QString question = FormWindow::deleteQuestion(QStringLiteral("Apakah anda yakin mau hapus record ini ?"),
                                                            QStringLiteral("NJ-10000.10000 - ANA SARI"));
        boxes.confirm(question, false);
        QVERIFY(click(detail(), "Hapus"));
        // Answering "no" keeps the member.
        QCOMPARE(count("detail_kk"), 1);
        boxes.confirm(question, true);
        QVERIFY(click(detail(), "Hapus"));
        VERIFY_BOXES(boxes);
        QCOMPARE(count("detail_kk"), 0);
        // The member's registration is kept after it is deleted.
        QCOMPARE(count("registrasi"), 1);
        QCOMPARE(memberGrid()->model()->rowCount(), 0);

        QVERIFY(newMember("BUDI", "SARI"));
        boxes.information(kInserted);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        // Numbers are not given again: the next member takes .10001 and REG-10001 although the
        // first one is gone.
        QCOMPARE(textOf(entryWindow(), "nij"), QStringLiteral("NJ-10000.10001"));
        QCOMPARE(textOf(entryWindow(), "no_reg"), QStringLiteral("REG-10001-05032024"));
    }

    // The print buttons open their sheets' previews.
    void printButtons()
    {
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(click(detail(), "Print Keluarga"));
        // QTRY_VERIFY polls until the preview exists and is visible.
        QTRY_VERIFY(Windows::get<FQRJemaat>() && Windows::get<FQRJemaat>()->isVisible());
        Windows::get<FQRJemaat>()->close();
        QVERIFY(openMember("NJ-10000.10000"));
        QVERIFY(click(entryWindow(), "Print Perorangan"));
        QTRY_VERIFY(Windows::get<FQRJemaatPerseorangan>() && Windows::get<FQRJemaatPerseorangan>()->isVisible());
        // The personal sheet contains the member's NIJ among its texts.
        QVERIFY(Windows::get<FQRJemaatPerseorangan>()->document().allTexts().contains(QStringLiteral("NJ-10000.10000")));
    }

    void fieldsNamedByTheirLabels_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        // Each pair is a field's object name and the label it is announced by. tgl_baptis and
        // tgl_reg both use the label "Tanggal".
        const QList<std::pair<const char *, const char *>> fields = {
            {"nik", "Nomor Induk Keluarga (NIK)"}, {"nama_kk", "Nama KK"}, {"nij", "Nomor Induk Jemaat (NIJ)"},
            {"nama_dpn", "Nama Depan"}, {"nama_tengah", "Nama Tengah"}, {"nama_blkg", "Nama Belakang"},
            {"tgl_lahir", "Tgl.Lahir"}, {"tmpt_lahir", "Tempat Lahir"}, {"alamat", "Alamat"}, {"no_hp", "No.HP"},
            {"suku", "Suku"}, {"tgl_input", "Tgl.Input Data"}, {"id_card", "ID.Card"}, {"no_id_card", "No.ID Card"},
            {"sts_kel", "Status Keluarga"}, {"sex", "Jenis Kelamin"}, {"gol_darah", "Gol.Darah"},
            {"suku_bangsa", "Suku Bangsa"}, {"foto", "Photo"}, {"pend_akhir", "Pendidikan Terakhir"},
            {"gelar", "Gelar"}, {"jurusan", "Jurusan"}, {"email", "Email"}, {"pekerjaan", "Pekerjaan"},
            {"bhs_asing_1", "Bhs. Asing"}, {"skill", "Skill"}, {"sekpel", "SekPel"}, {"pelkat", "Pelkat"},
            {"baptis", "Baptis ?"}, {"tmpt_baptis", "Tempat"}, {"tgl_baptis", "Tanggal"}, {"sidi", "Sidi ?"},
            {"nikah", "Nikah ?"}, {"sts_hidup", "Status"}, {"tmpt_meninggal", "Tempat (Jika Meninggal)"},
            {"tgl_meninggal", "Tanggal (Jika Meninggal)"}, {"no_reg", "No.Registrasi"}, {"tgl_reg", "Tanggal"}};
        // Each data row is named after its field, so a failure shows which field broke.
        for (const auto &[field, label] : fields)
            QTest::newRow(field) << field << label;
    }

    // A screen reader announces each field by its own label, not by its group's title, and
    // the label leads to its field.
    void fieldsNamedByTheirLabels()
    {
        QFETCH(QString, field);
        QFETCH(QString, label);
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(click(detail(), "Tambah"));
        QWidget *input;
        QVERIFY(find(entryWindow(), field, input));
        // The field's accessible name must equal its own label.
        QCOMPARE(input->accessibleName(), label);
        QStringList labels;
        for (QLabel *l : entryWindow()->findChildren<QLabel *>())
            if (l->buddy() == input)
                labels << l->text();
        // Exactly one label has this field as its buddy, and that label has the expected text.
        QCOMPARE(labels, QStringList{label});
        // What a screen reader reads: the name, and the label the field is labelled by, before
        // the group around it. (On Linux a list's name is its chosen entry: the label tells it.)
        QAccessibleInterface *announced = QAccessible::queryAccessibleInterface(input);
        QVERIFY(announced);
        if (!qobject_cast<QComboBox *>(input))
            QCOMPARE(announced->text(QAccessible::Name), label);
        // (The photo sits in its panel with the buttons, apart from its label: its name says it.)
        if (field == QLatin1String("foto"))
            return;
        const auto labelledBy = announced->relations(QAccessible::Label);
        QVERIFY(!labelledBy.isEmpty());
        // The first label relation reported for the field names it by its label.
        QCOMPARE(labelledBy.first().first->text(QAccessible::Name), label);
    }

    // Names as long as their columns, emoji included, are taken whole and stored whole;
    // more is not taken.
    void textsAsLongAsTheirColumns()
    {
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(click(detail(), "Tambah"));
        QLineEdit *first, *middle, *last, *address;
        QVERIFY(find(entryWindow(), "nama_dpn", first));
        QVERIFY(find(entryWindow(), "nama_tengah", middle));
        QVERIFY(find(entryWindow(), "nama_blkg", last));
        QVERIFY(find(entryWindow(), "alamat", address));
        QString emoji;
        // 85 copies at two QChars each make 170 QChars.
        for (int i = 0; i < 85; ++i)
            emoji += kEmoji;
        first->insert(QString(90, 'a'));
        middle->insert(emoji);
        last->insert("B" + emoji);
        address->insert(QString(300, 'j'));
        // The first name keeps 80 of the 90 characters typed, upper-cased.
        QCOMPARE(first->text(), QString(80, 'A'));
        // The middle name keeps 80 copies, which is left(160) in QChars.
        QCOMPARE(middle->text(), emoji.left(160));
        // "B" and 79 copies are again 80 characters, 159 QChars in all, which is "B" plus
        // left(158). The limit counts characters, not QChars.
        QCOMPARE(last->text(), "B" + emoji.left(158));
        // Of the 300 characters typed into the address, 255 are kept.
        QCOMPARE(address->text().size(), 255);
        Boxes boxes;
        boxes.information(kInserted);
        QVERIFY(click(entryWindow(), "Simpan"));
        VERIFY_BOXES(boxes);
        QCOMPARE(column("NJ-10000.10000", "nama_tengah").toString(), emoji.left(160));
        // nama_gabung joins the three full names with single spaces.
        QCOMPARE(column("NJ-10000.10000", "nama_gabung").toString(),
                 QString(80, 'A') + " " + emoji.left(160) + " B" + emoji.left(158));
    }

    void closingOverChanges_data()
    {
        QTest::addColumn<QString>("how");      // "Close", "Esc"
        QTest::addColumn<bool>("discard");     // the answer
        QTest::newRow("Close, kept") << "Close" << false;
        QTest::newRow("Close, discarded") << "Close" << true;
        QTest::newRow("Esc, kept") << "Esc" << false;
        QTest::newRow("Esc, discarded") << "Esc" << true;
    }

    // Typed, unsaved: Esc and "Close" ask first ("Tidak" keeps the window and the typing).
    void closingOverChanges()
    {
        QFETCH(QString, how);
        QFETCH(bool, discard);
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(newMember("ANA", "SARI"));
        Boxes boxes;
        // The answer decides whether the window closes.
        boxes.confirm(FormWindow::kDiscardQuestion, discard);
        if (how == "Esc")
            QTest::keyClick(entryWindow(), Qt::Key_Escape);
        else
            QVERIFY(click(entryWindow(), "Close"));
        VERIFY_BOXES(boxes);
        QCOMPARE(entryWindow()->isVisible(), !discard);
        // Neither way of closing saves anything.
        QCOMPARE(count("detail_kk"), 0);
        if (!discard)
            QCOMPARE(textOf(entryWindow(), "nama_dpn"), QStringLiteral("ANA"));
    }

    // Nothing to lose, nothing asked: untouched, changed back, just loaded, just saved; and
    // the window's own close three seconds after a save never asks.
    void closingWithNothingToLose()
    {
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        // No box is expected, so any question that appears fails VERIFY_BOXES.
        Boxes boxes;   // no question
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(click(detail(), "Tambah"));
        QVERIFY(!entryWindow()->hasUnsavedChanges());
        QVERIFY(click(entryWindow(), "Close"));
        QVERIFY(!entryWindow()->isVisible());

        QVERIFY(click(detail(), "Tambah"));
        QVERIFY(type(entryWindow(), "suku", "JAWA"));
        QVERIFY(choose(entryWindow(), "gol_darah", "O"));
        QVERIFY(entryWindow()->hasUnsavedChanges());
        // Setting suku back to empty and gol_darah back to its default "A" returns the form to how
        // it opened, so Esc closes it without asking.
        QVERIFY(type(entryWindow(), "suku", ""));
        QVERIFY(choose(entryWindow(), "gol_darah", "A"));
        QTest::keyClick(entryWindow(), Qt::Key_Escape);
        QVERIFY(!entryWindow()->isVisible());

        QVERIFY(openMember("NJ-10000.10000"));
        QVERIFY(!entryWindow()->hasUnsavedChanges());
        QVERIFY(type(entryWindow(), "suku", "BATAK"));
        boxes.information(kChanged);
        QVERIFY(click(entryWindow(), "Simpan"));
        // A save clears the unsaved state.
        QVERIFY(!entryWindow()->hasUnsavedChanges());
        QVERIFY(type(entryWindow(), "pekerjaan", "GURU"));   // typed after the save: the timer still closes
        // The timed close after the save happens even though "pekerjaan" was typed afterwards;
        // 6000 ms leaves room beyond the three seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!entryWindow()->isVisible(), 6000);
        VERIFY_BOXES(boxes);
        // What was typed after the save is not stored; suku holds what the save wrote.
        QCOMPARE(column("NJ-10000.10000", "suku").toString(), QStringLiteral("BATAK"));

        // the family window: a family chosen in the search is no change
        QVERIFY(chooseFamily("NK-10000"));
        // Loading a chosen family into the family window does not count as a change.
        QVERIFY(!Windows::get<FWargaJemaat>()->hasUnsavedChanges());
        QVERIFY(type(Windows::get<FWargaJemaat>(), "alamat", "JL. BARU"));
        boxes.confirm(FormWindow::kDiscardQuestion, true);
        QVERIFY(click(Windows::get<FWargaJemaat>(), "Close"));
        VERIFY_BOXES(boxes);
        QVERIFY(!Windows::get<FWargaJemaat>()->isVisible());
    }

    void roleSetsTheSex()
    {
        QVERIFY(openFamily("NK-10000"));
        QVERIFY(click(detail(), "Tambah"));
        QVERIFY(choose(entryWindow(), "sts_kel", "Istri"));
        QCOMPARE(entry(entryWindow(), "sex"), QStringLiteral("Wanita"));
        QVERIFY(choose(entryWindow(), "sts_kel", "Anak"));
        // "Anak" does not change the sex, so "Wanita" stays from the "Istri" choice before it.
        QCOMPARE(entry(entryWindow(), "sex"), QStringLiteral("Wanita"));
        QVERIFY(choose(entryWindow(), "sts_kel", "Suami"));
        // "Suami" sets the sex to "Pria".
        QCOMPARE(entry(entryWindow(), "sex"), QStringLiteral("Pria"));
    }
};

QTEST_MAIN(TestMember)
#include "test_member.moc"
