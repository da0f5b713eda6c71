// The register's rules without a window: families saved and deleted, members created with
// their numbers and registration, the one living head of a family, the family following
// its head, the dates that do not apply, and saves that fail half-way.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/registry/Register.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <future>
#include <thread>

namespace {

// Each test function starts from this database, emptied by init.
const QString kDatabase = QStringLiteral("t_registry_rules");
// The clock is fixed to this day. New members default to it for every date, and registration
// numbers end in "05032024".
const QDate kToday(2024, 3, 5);
// Refusal texts are compared word for word with what TestDb::refusal returns.
const QString kHeadTaken = QStringLiteral(
    "Maaf...Status Keluarga sebagai \"Kepala Keluarga\" yang masih Hidup sudah ada. Silahkan diganti terlebih dahulu");
const QString kNoName = QStringLiteral("Maaf...Data Nama Depan belum dimasukkan");
const QString kBornLater = QStringLiteral("Maaf...Tgl.Lahir tidak boleh melewati tanggal hari ini");
// Fills in the name of the date checked, e.g. beforeBirth("Baptis").
QString beforeBirth(const QString &what)
{
    return QStringLiteral("Maaf...Tanggal %1 tidak boleh sebelum Tgl.Lahir").arg(what);
}

// The first column of the first row, or an invalid QVariant when the statement returns no row.
QVariant value(const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    QSqlQuery q = DM().execute(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

using TestDb::count;

// The column name is pasted into the statement, so callers also pass expressions such as
// CONCAT_WS(...) or TestDb::photoOf().
QVariant column(const QString &nij, const QString &column)
{
    return value(QStringLiteral("SELECT %1 FROM detail_kk WHERE nij=:j").arg(column), {{":j", nij}});
}

// A member as another writer left it.
void addMember(const QString &nij, const QString &name, const QString &role, const QString &status)
{
    // The family number comes from the member number: "NJ-10000.10000".mid(3, 5) is "10000",
    // giving NK-10000. nama_gabung is the name plus a blank, so a row no save has touched reads
    // "YOHANES " with the blank.
    DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_dpn,nama_blkg,nama_gabung,sts_kel,sts_hidup,sex) "
                                "VALUES (:k,:j,:n,'',:g,:r,:s,'Pria')"),
                 {{":k", QStringLiteral("NK-") + nij.mid(3, 5)}, {":j", nij}, {":n", name}, {":g", name + " "},
                  {":r", role}, {":s", status}});
}

// A new member of NK-10000 as the entry window presets it: head, living, every sacrament received.
Register::Member newMember(const QString &first, const QString &last, const QString &role = Register::kHead)
{
    Register::Member m;
    m.nik = QStringLiteral("NK-10000");
    m.nij = Register::kAuto;
    m.registered = kToday;
    m.firstName = first;
    m.lastName = last;
    m.role = role;
    m.sex = QStringLiteral("Pria");
    m.sector = QStringLiteral("1");
    m.status = Register::kAlive;
    // Every sacrament is marked received, so each of its dates counts in the birth-date checks.
    m.baptised = m.confirmed = m.married = Register::kYes;
    // Every date, birth included, is today. No date falls before birth, and a future birth is not
    // possible by default.
    for (QDate *day : {&m.birthDate, &m.entered, &m.baptismDate, &m.confirmationDate, &m.marriageDate, &m.deathDate})
        *day = kToday;
    return m;
}

// The stored member, as the entry window reads it back.
Register::Member stored(const QString &nij)
{
    Query q(DM());
    // Selects every column of the one member, as the entry window does, so memberFromRow gets all
    // it reads.
    q.add(QStringLiteral("select * from detail_kk")).add(QStringLiteral("where nij=:ni"));
    q.bind(QStringLiteral("ni"), nij);
    q.open();
    return Register::memberFromRow(q);
}

}

class TestRegister : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        Session::setUserName(QStringLiteral("sekretaris"));
        // The fixed clock makes today's checks and registration dates the same on every run.
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
    }

    void init()
    {
        // number_series is cleared too, so each test's numbers start from the rows that test
        // writes.
        TestDb::clear({"header_kk", "detail_kk", "registrasi", "number_series"});
        // One family, NK-10000, with title IBU, is present in every test. A rename by its head
        // shows as a changed nama_kk and title.
        DM().execute(QStringLiteral("INSERT INTO header_kk(nik,nama_kk,bpk_ibu_sdr) VALUES ('NK-10000','YOHANES','IBU')"));
    }

    // Runs after every test function, even one that failed part-way, so a fault set there never
    // reaches the next test.
    void cleanup() { DM().setFaultInjection({}); }

    void familyIsNumberedThenChanged()
    {
        // kAuto as the family number asks for a new number. NK-10000 already exists, so the new
        // family gets NK-10001.
        Register::Family family{Register::kAuto, QStringLiteral("ANA LIE"), QStringLiteral("SDRi"),
                                QStringLiteral("Jl. Kenanga 4"), QDate(2023, 1, 2), QStringLiteral("10"), {}};
        const Register::SavedFamily created = Register::saveFamily(DM(), family);
        QVERIFY(created.created);
        QCOMPARE(created.nik, QStringLiteral("NK-10001"));
        // The user name comes from Session, and the registration date is stored as given.
        QCOMPARE(value("SELECT CONCAT_WS('|',nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,username) "
                       "FROM header_kk WHERE nik='NK-10001'").toString(),
                 QStringLiteral("ANA LIE|SDRi|Jl. Kenanga 4|2023-01-02|10|sekretaris"));
        // A family saved without a photo stores NULL, not an empty value.
        QVERIFY(value("SELECT " + TestDb::photoOf() + " FROM header_kk WHERE nik='NK-10001'").isNull());

        // With its number set, the same save updates instead of inserting: created is false and
        // the row count stays 2.
        family.nik = created.nik;
        family.name = QStringLiteral("ANA MARIA LIE");
        family.photo = QByteArray("\xFF\xD8\xFF jpeg");
        const Register::SavedFamily changed = Register::saveFamily(DM(), family);
        QVERIFY(!changed.created);
        QCOMPARE(changed.nik, QStringLiteral("NK-10001"));
        QCOMPARE(count("header_kk"), 2);
        QCOMPARE(value("SELECT nama_kk FROM header_kk WHERE nik='NK-10001'").toString(), QStringLiteral("ANA MARIA LIE"));
        QCOMPARE(value("SELECT " + TestDb::photoOf() + " FROM header_kk WHERE nik='NK-10001'").toByteArray(), family.photo);

        // A name of blanks is refused before any number or row is taken.
        family.nik = Register::kAuto;
        family.name = QStringLiteral("   ");
        QCOMPARE(TestDb::refusal([&] { Register::saveFamily(DM(), family); }),
                 QStringLiteral("Maaf...Data Nama Kepala Keluarga belum dimasukkan"));
        QCOMPARE(count("header_kk"), 2);
    }

    // A family goes with all its members in one step; its registrations keep their numbers.
    void familyIsDeletedWithItsMembers()
    {
        // The members are: head and child of NK-10000, the child saved through the register and so
        // given a registration, and a member of NK-10009, a family with no header row.
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        Register::saveMember(DM(), newMember("ANA", "LIE", QStringLiteral("Anak")));
        addMember("NJ-10009.10000", "OTHER", "Kepala Keluarga", "Hidup");

        // Fails the member delete. The family delete must then leave the header row too, showing
        // both deletes run in one step.
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith("delete from detail_kk"); });
        QVERIFY_THROWS_EXCEPTION(DbError, Register::deleteFamily(DM(), QStringLiteral("NK-10000")));
        QCOMPARE(count("header_kk"), 1);
        DM().setFaultInjection({});

        Register::deleteFamily(DM(), QStringLiteral("NK-10000"));
        QCOMPARE(count("header_kk"), 0);
        // Only the member of the other family remains.
        QCOMPARE(value("SELECT GROUP_CONCAT(nij) FROM detail_kk").toString(), QStringLiteral("NJ-10009.10000"));
        // The child's registration outlives the family.
        QCOMPARE(count("registrasi"), 1);
        // NK-10010 is one past NK-10009, which is known only from a member row.
        DM().transaction([] { QCOMPARE(Register::nextFamilyNumber(DM()), QStringLiteral("NK-10010")); });
    }

    // A new member gets the next numbers, its registration dated the day of registration.
    void memberIsNumberedWithItsRegistration()
    {
        Register::Member m = newMember("ana", "sari", QStringLiteral("Anak"));
        m.middleName = QStringLiteral("maria");
        // The registration date, not today, dates the registration number. tgl_input takes the
        // entry date instead.
        m.registered = QDate(2024, 2, 1);
        m.entered = QDate(2023, 12, 31);
        const Register::SavedMember saved = Register::saveMember(DM(), m);
        QVERIFY(saved.created);
        // The first member of NK-10000 gets 10000, and its registration gets REG-10000.
        QCOMPARE(saved.nij, QStringLiteral("NJ-10000.10000"));
        QCOMPARE(saved.noReg, QStringLiteral("REG-10000-01022024"));
        QCOMPARE(value("SELECT CONCAT_WS('|',no_reg,tgl_reg,nik,nij) FROM registrasi").toString(),
                 QStringLiteral("REG-10000-01022024|2024-02-01|NK-10000|NJ-10000.10000"));
        // The parts are joined as given. Case is not changed.
        QCOMPARE(column(saved.nij, "nama_gabung").toString(), QStringLiteral("ana maria sari"));
        QCOMPARE(column(saved.nij, "tgl_input").toDate(), QDate(2023, 12, 31));
        QCOMPARE(column(saved.nij, "username").toString(), QStringLiteral("sekretaris"));
        QVERIFY(column(saved.nij, TestDb::photoOf()).isNull());   // no picture: no photo

        // A new member never stored keeps nothing of an earlier save; a deleted member's
        // numbers are not given again.
        Register::deleteMember(DM(), saved.nij);
        // The member is gone, yet the next save below must not reuse its numbers.
        QCOMPARE(count("detail_kk"), 0);
        const Register::SavedMember next = Register::saveMember(DM(), newMember("BUDI", "SARI", QStringLiteral("Anak")));
        // One past the deleted member's numbers, and the registration carries today's date.
        QCOMPARE(next.nij, QStringLiteral("NJ-10000.10001"));
        QCOMPARE(next.noReg, QStringLiteral("REG-10001-05032024"));
    }

    void headRule_data()
    {
        QTest::addColumn<QString>("headStatus");   // of the family's present head
        QTest::addColumn<QString>("role");         // of the new member
        QTest::addColumn<QString>("status");       // of the new member
        QTest::addColumn<bool>("accepted");
        QTest::newRow("second living head") << "Hidup" << "Kepala Keluarga" << "Hidup" << false;
        // A status in capitals still counts as living for the head rule.
        QTest::newRow("second living head, status in capitals") << "Hidup" << "Kepala Keluarga" << "HIDUP" << false;
        QTest::newRow("head is deceased") << "Meninggal" << "Kepala Keluarga" << "Hidup" << true;
        QTest::newRow("head has moved away") << "Attestasi" << "Kepala Keluarga" << "Hidup" << true;
        // A head recorded as deceased or departed does not take the living head's place, so it may
        // stand beside the living one.
        QTest::newRow("deceased former head beside the living one")
            << "Hidup" << "Kepala Keluarga" << "Meninggal" << true;
        QTest::newRow("departed former head beside the living one")
            << "Hidup" << "Kepala Keluarga" << "Attestasi" << true;
        QTest::newRow("not a head") << "Hidup" << "Anak" << "Hidup" << true;
    }

    void headRule()
    {
        QFETCH(QString, headStatus);
        QFETCH(QString, role);
        QFETCH(QString, status);
        QFETCH(bool, accepted);
        // The family's present head, with the row's status.
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", headStatus);
        Register::Member m = newMember("MARKUS", "LIE", role);
        m.status = status;
        QCOMPARE(TestDb::refusal([&] { Register::saveMember(DM(), m); }), accepted ? QString() : kHeadTaken);
        // A refused save writes neither the member row nor a registration.
        QCOMPARE(count("detail_kk"), accepted ? 2 : 1);
        QCOMPARE(count("registrasi"), accepted ? 1 : 0);

        // The head's own record passes: its number is the head's.
        Register::Member head = stored(QStringLiteral("NJ-10000.10000"));
        // The head's own record set to living must pass although a living head exists: it is that
        // head.
        head.status = Register::kAlive;
        // Only in refused rows is the stored member the one living head. In accepted rows, a newly
        // saved living head would make this save a second one.
        if (!accepted)
            QCOMPARE(TestDb::refusal([&] { Register::saveMember(DM(), head); }), QString());
    }

    // Another workstation giving the family its head while this one saves a head too: this
    // save waits for the other and then sees its head, so the family never gets two.
    void headRuleHoldsBetweenWorkstations()
    {
        // Set once the other workstation holds its lock and has written its head.
        std::promise<void> holding;
        QString otherError;
        // The other workstation has its own DataModule and connection on its own thread.
        std::thread other([&] {
            DataModule dm(QStringLiteral("other-workstation"));
            dm.configure(TestDb::settings(kDatabase));
            try {
                if (!dm.connectDatabase())
                    throw DbError(dm.lastError());
                dm.transaction([&] {
                    // Held until its transaction ends, so the main thread's head save waits at the
                    // same lock.
                    dm.lock(QStringLiteral("detail_kk.head.NK-10000"));
                    dm.execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_dpn,nama_gabung,sts_kel,sts_hidup) "
                                              "VALUES ('NK-10000','NJ-10000.10005','YOHANES','YOHANES ',"
                                              "'Kepala Keluarga','Hidup')"));
                    holding.set_value();
                    // Keeps the lock and the uncommitted head for half a second while the main
                    // thread's save starts.
                    QThread::msleep(500);
                });
            } catch (const DbError &e) {
                otherError = e.text();
                // Released on failure too, so the main thread never waits forever.
                holding.set_value();
            }
        });
        holding.get_future().wait();
        // The save must wait for the other transaction to commit, then see its living head and
        // refuse.
        const QString refused = TestDb::refusal([] { Register::saveMember(DM(), newMember("MARKUS", "LIE")); });
        other.join();
        QCOMPARE(otherError, QString());
        QCOMPARE(refused, kHeadTaken);
        // Only the other workstation's head is stored. The refused save left no row and no
        // registration.
        QCOMPARE(count("detail_kk"), 1);
        QCOMPARE(count("registrasi"), 0);
    }

    // The head's own change passes the head rule and the family follows it, in one step.
    void familyFollowsItsHead_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("married");
        QTest::addColumn<QString>("title");
        // The family title comes from the head's sex and marriage mark, as the four rows pair
        // them.
        QTest::newRow("married man") << "Pria" << "SUDAH" << "BPK";
        QTest::newRow("unmarried man") << "Pria" << "BELUM" << "SDR";
        QTest::newRow("married woman") << "Wanita" << "SUDAH" << "IBU";
        QTest::newRow("unmarried woman") << "Wanita" << "BELUM" << "SDRi";
    }

    void familyFollowsItsHead()
    {
        QFETCH(QString, sex);
        QFETCH(QString, married);
        QFETCH(QString, title);
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        Register::Member head = stored(QStringLiteral("NJ-10000.10000"));
        head.middleName = QStringLiteral("MARIA");
        head.lastName = QStringLiteral("LIE");
        head.sex = sex;
        head.married = married;
        // The save runs under another user and the user is set back at once, so header_kk.username
        // shows that the head's save wrote the family row.
        Session::setUserName(QStringLiteral("pendeta"));
        const Register::SavedMember saved = Register::saveMember(DM(), head);
        Session::setUserName(QStringLiteral("sekretaris"));
        QVERIFY(!saved.created);
        QCOMPARE(saved.nij, QStringLiteral("NJ-10000.10000"));
        QCOMPARE(column(saved.nij, "nama_gabung").toString(), QStringLiteral("YOHANES MARIA LIE"));
        QCOMPARE(value("SELECT CONCAT_WS('|',nama_kk,bpk_ibu_sdr,username) FROM header_kk").toString(),
                 "YOHANES MARIA LIE|" + title + "|pendeta");
        // A change to an existing member writes no registration.
        QCOMPARE(count("registrasi"), 0);

        // Another member's change leaves the family as it is.
        Register::Member child = stored(Register::saveMember(DM(), newMember("ANA", "LIE", QStringLiteral("Anak"))).nij);
        child.firstName = QStringLiteral("ANASTASIA");
        Register::saveMember(DM(), child);
        QCOMPARE(value("SELECT nama_kk FROM header_kk").toString(), QStringLiteral("YOHANES MARIA LIE"));
    }

    // Only the living head's save renames the family: a head recorded as deceased or
    // departed, or any other member, leaves the family's name and title as they are.
    void familyFollowsOnlyItsLivingHead_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("living head") << "Kepala Keluarga" << "Hidup" << true;
        QTest::newRow("head recorded as deceased") << "Kepala Keluarga" << "Meninggal" << false;
        QTest::newRow("head moved away") << "Kepala Keluarga" << "Attestasi" << false;
        // A status other than the known ones also leaves the family as it is.
        QTest::newRow("head, status unknown") << "Kepala Keluarga" << "Unknown" << false;
        QTest::newRow("no longer the head") << "Suami" << "Hidup" << false;
    }

    void familyFollowsOnlyItsLivingHead()
    {
        QFETCH(QString, role);
        QFETCH(QString, status);
        QFETCH(bool, renamed);
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        Register::Member head = stored(QStringLiteral("NJ-10000.10000"));
        head.firstName = QStringLiteral("PAULUS");
        head.lastName = QStringLiteral("LIE");
        head.married = Register::kYes;
        head.role = role;
        head.status = status;
        // A death date is set in every row. It matters only where the status is Meninggal.
        head.deathDate = QDate(2024, 1, 2);
        QCOMPARE(TestDb::refusal([&] { Register::saveMember(DM(), head); }), QString());
        // The role and status are stored as given even when the family is left alone.
        QCOMPARE(column(head.nij, "CONCAT_WS('|',nama_gabung,sts_kel,sts_hidup)").toString(),
                 "PAULUS LIE|" + role + "|" + status);
        QCOMPARE(value("SELECT CONCAT_WS('|',nama_kk,bpk_ibu_sdr) FROM header_kk").toString(),
                 renamed ? QStringLiteral("PAULUS LIE|BPK") : QStringLiteral("YOHANES|IBU"));
    }

    // A former head recorded as deceased beside the living one: changed later, it still
    // leaves the family alone; brought back to life, it would be a second living head.
    void deceasedHeadBesideTheLivingOne()
    {
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        // A second head recorded as deceased, born before and dead after, passes the head rule and
        // the birth-date checks.
        Register::Member former = newMember("PAULUS", "LIE");
        former.status = Register::kDeceased;
        former.birthDate = QDate(1940, 1, 1);
        former.deathDate = QDate(2020, 6, 7);
        const QString nij = Register::saveMember(DM(), former).nij;
        QCOMPARE(column(nij, "CONCAT_WS('|',sts_kel,sts_hidup,tgl_meninggal)").toString(),
                 QStringLiteral("Kepala Keluarga|Meninggal|2020-06-07"));

        // Read back and changed: still deceased, so the family name keeps the living head's.
        former = stored(nij);
        former.middleName = QStringLiteral("MARKUS");
        QCOMPARE(TestDb::refusal([&] { Register::saveMember(DM(), former); }), QString());
        QCOMPARE(column(nij, "nama_gabung").toString(), QStringLiteral("PAULUS MARKUS LIE"));
        QCOMPARE(value("SELECT nama_kk FROM header_kk").toString(), QStringLiteral("YOHANES"));

        // Back to living, it would make a second living head, so it is refused and the stored
        // status stays Meninggal.
        former.status = Register::kAlive;
        QCOMPARE(TestDb::refusal([&] { Register::saveMember(DM(), former); }), kHeadTaken);
        QCOMPARE(column(nij, "sts_hidup").toString(), QStringLiteral("Meninggal"));

        // The living head's own save passes beside the deceased one.
        QCOMPARE(TestDb::refusal([] { Register::saveMember(DM(), stored(QStringLiteral("NJ-10000.10000"))); }),
                 QString());
    }

    // What a member may not be saved with. One date is set per case (`which`), its list
    // saying whether it applies; the others are today's, as the entry window presets them.
    void memberChecks_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("which");   // meninggal, baptis, sidi, nikah or none
        QTest::addColumn<bool>("applies");    // "Meninggal", "SUDAH"
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("refusal");
        // born and before differ by one day, so each "before birth" row is off by exactly one day.
        const QDate born(1990, 7, 8), before(1990, 7, 7);
        QTest::newRow("no first name") << "" << born << "" << false << QDate() << kNoName;
        QTest::newRow("first name of blanks") << "   " << born << "" << false << QDate() << kNoName;
        QTest::newRow("born today") << "ANA" << kToday << "" << false << QDate() << "";
        QTest::newRow("born tomorrow") << "ANA" << kToday.addDays(1) << "" << false << QDate() << kBornLater;
        QTest::newRow("died before birth") << "ANA" << born << "meninggal" << true << before << beforeBirth("Meninggal");
        QTest::newRow("died the day of birth") << "ANA" << born << "meninggal" << true << born << "";
        QTest::newRow("living, death date before birth") << "ANA" << born << "meninggal" << false << before << "";
        QTest::newRow("baptised before birth") << "ANA" << born << "baptis" << true << before << beforeBirth("Baptis");
        QTest::newRow("not baptised, date before birth") << "ANA" << born << "baptis" << false << before << "";
        QTest::newRow("confirmed before birth") << "ANA" << born << "sidi" << true << before << beforeBirth("Sidi");
        QTest::newRow("not confirmed, date before birth") << "ANA" << born << "sidi" << false << before << "";
        QTest::newRow("married before birth") << "ANA" << born << "nikah" << true << before << beforeBirth("Nikah");
        QTest::newRow("not married, date before birth") << "ANA" << born << "nikah" << false << before << "";
        // Imported rows: a birth or a sacrament nobody dated is compared with nothing.
        QTest::newRow("birth date zero") << "ANA" << kZeroDate << "baptis" << true << QDate(1950, 1, 1) << "";
        QTest::newRow("no birth date") << "ANA" << QDate() << "nikah" << true << QDate(1950, 1, 1) << "";
        QTest::newRow("baptism date zero") << "ANA" << born << "baptis" << true << kZeroDate << "";
    }

    void memberChecks()
    {
        QFETCH(QString, first);
        QFETCH(QDate, birth);
        QFETCH(QString, which);
        QFETCH(bool, applies);
        QFETCH(QDate, day);
        QFETCH(QString, refusal);
        // Applies the row's first name and birth date, then sets the one date named by which, with
        // its status or sacrament mark.
        const auto spoil = [&](Register::Member &m) {
            m.firstName = first;
            m.birthDate = birth;
            if (which == QLatin1String("meninggal")) {
                m.status = applies ? Register::kDeceased : Register::kAlive;
                m.deathDate = day;
            }
            // Each sacrament's mark is paired with its date. The index of which in the names list
            // picks the pair, and any other value leaves all three.
            const QList<std::pair<QString *, QDate *>> sacraments{{&m.baptised, &m.baptismDate},
                                                                  {&m.confirmed, &m.confirmationDate},
                                                                  {&m.married, &m.marriageDate}};
            const int i = QStringList{"baptis", "sidi", "nikah"}.indexOf(which);
            if (i >= 0) {
                *sacraments.at(i).first = applies ? Register::kYes : Register::kNo;
                *sacraments.at(i).second = day;
            }
        };
        Register::Member m = newMember("ANA", "SARI", QStringLiteral("Anak"));
        spoil(m);
        // An empty refusal means the save went through.
        QCOMPARE(TestDb::refusal([&] { Register::saveMember(DM(), m); }), refusal);
        // A refused new member writes nothing, neither member nor registration.
        QCOMPARE(count("detail_kk"), refusal.isEmpty() ? 1 : 0);
        QCOMPARE(count("registrasi"), refusal.isEmpty() ? 1 : 0);
        if (refusal.isEmpty()) {
            // An unknown birth date stays unknown: a zero date, or none.
            QCOMPARE(column(QStringLiteral("NJ-10000.10000"), "tgl_lahir").toDate(), birth);
            return;
        }

        // A change refused the same way leaves the stored member as it was.
        Register::Member valid = newMember("BUDI", "SARI", QStringLiteral("Anak"));
        valid.birthDate = QDate(1990, 7, 8);
        const QString nij = Register::saveMember(DM(), valid).nij;
        Register::Member changed = stored(nij);
        spoil(changed);
        QCOMPARE(TestDb::refusal([&] { Register::saveMember(DM(), changed); }), refusal);
        QCOMPARE(column(nij, "CONCAT_WS('|',nama_gabung,tgl_lahir,sts_hidup,tgl_meninggal,tgl_baptis,tgl_sidi,"
                             "tgl_nikah)").toString(),
                 QStringLiteral("BUDI SARI|1990-07-08|Hidup|1899-12-30|2024-03-05|2024-03-05|2024-03-05"));
    }

    // nama_gabung: the given parts, one blank between them, none around or doubled.
    void composedName_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("name");
        QTest::newRow("first and last") << "ANA" << "" << "SARI" << "ANA SARI";
        QTest::newRow("all three") << "ANA" << "MARIA" << "SARI" << "ANA MARIA SARI";
        QTest::newRow("first only") << "ANA" << "" << "" << "ANA";
        QTest::newRow("no last name") << "ANA" << "MARIA" << "" << "ANA MARIA";
        QTest::newRow("middle of blanks") << "ANA" << "   " << "SARI" << "ANA SARI";
        QTest::newRow("blanks around") << " ANA " << "" << "  SARI  " << "ANA SARI";
        // Inner runs of blanks and tabs become one blank: "ANA  MARIA" and "DE\tLIMA" give "ANA
        // MARIA DE LIMA".
        QTest::newRow("blanks doubled inside") << "ANA  MARIA" << "" << "DE\tLIMA" << "ANA MARIA DE LIMA";
    }

    void composedName()
    {
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, last);
        QFETCH(QString, name);
        // The name rule is checked directly first, then through a head's save below.
        QCOMPARE(Register::composedName(first, middle, last), name);

        // The family follows its head by the same name.
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        Register::Member head = stored(QStringLiteral("NJ-10000.10000"));
        head.firstName = first;
        head.middleName = middle;
        head.lastName = last;
        // The head's save composes the same name for the member row and the family.
        Register::saveMember(DM(), head);
        QCOMPARE(column(head.nij, "nama_gabung").toString(), name);
        QCOMPARE(value("SELECT nama_kk FROM header_kk").toString(), name);
    }

    // A save failing at any statement writes nothing at all.
    void failedSaveWritesNothing_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("failing");
        // The first two rows fail a new member's save at the member insert and at the registration
        // insert. The last fails a head's change at the family update.
        QTest::newRow("new member, at the member row") << false << "insert into detail_kk";
        QTest::newRow("new member, at the registration") << false << "insert into registrasi";
        QTest::newRow("head's change, at the family") << true << "update header_kk";
    }

    void failedSaveWritesNothing()
    {
        QFETCH(bool, change);
        QFETCH(QString, failing);
        addMember("NJ-10000.10000", "YOHANES", "Kepala Keluarga", "Hidup");
        Register::Member m = change ? stored(QStringLiteral("NJ-10000.10000"))
                                    : newMember("ANA", "SARI", QStringLiteral("Anak"));
        m.firstName = QStringLiteral("PAULUS");
        // Every statement beginning with the row's prefix fails, whichever step of the save issues
        // it.
        DM().setFaultInjection([failing](const QString &sql) { return sql.startsWith(failing); });
        QVERIFY_THROWS_EXCEPTION(DbError, Register::saveMember(DM(), m));
        DM().setFaultInjection({});
        // Nothing of the failed save remains: the head is still the untouched "YOHANES ", and no
        // registration exists.
        QCOMPARE(count("detail_kk"), 1);
        QCOMPARE(count("registrasi"), 0);
        QCOMPARE(column("NJ-10000.10000", "nama_gabung").toString(), QStringLiteral("YOHANES "));
        QCOMPARE(value("SELECT nama_kk FROM header_kk").toString(), QStringLiteral("YOHANES"));

        // Once the fault is gone the same save goes through, with the first numbers.
        const Register::SavedMember saved = Register::saveMember(DM(), m);
        // A new member gets 10001, since addMember's head holds 10000. The failed save used no
        // registration number, so REG-10000 is still the first.
        QCOMPARE(saved.nij, change ? QStringLiteral("NJ-10000.10000") : QStringLiteral("NJ-10000.10001"));
        // A change to an existing member writes no registration, so noReg is empty.
        QCOMPARE(saved.noReg, change ? QString() : QStringLiteral("REG-10000-05032024"));
    }

    // Dates that do not apply are stored as the zero date; places are kept as given.
    void zeroDates_data()
    {
        QTest::addColumn<QString>("baptised");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("baptism");
        QTest::addColumn<QDate>("death");
        const QDate day(2015, 10, 10);
        QTest::newRow("baptised, living") << "SUDAH" << "Hidup" << day << kZeroDate;
        QTest::newRow("not baptised, living") << "BELUM" << "Hidup" << kZeroDate << kZeroDate;
        QTest::newRow("not baptised, unknown") << "BELUM" << "Unknown" << kZeroDate << kZeroDate;
        // Only a baptised member keeps its baptism date, and only a deceased one keeps its death
        // date. The rest are stored as the zero date.
        QTest::newRow("baptised, deceased") << "SUDAH" << "Meninggal" << day << day;
    }

    void zeroDates()
    {
        QFETCH(QString, baptised);
        QFETCH(QString, status);
        QFETCH(QDate, baptism);
        QFETCH(QDate, death);
        Register::Member m = newMember("ANA", "SARI");
        m.birthDate = QDate(1990, 7, 8);
        m.baptised = baptised;
        m.baptismPlace = QStringLiteral("GPIB IMMANUEL");
        // The same date is given to both, so the stored value shows whether it applied.
        m.baptismDate = m.deathDate = QDate(2015, 10, 10);
        // Not confirmed, so tgl_sidi must be the zero date whatever date newMember set.
        m.confirmed = Register::kNo;
        m.status = status;
        m.deathPlace = QStringLiteral("RS BETHESDA");
        const QString nij = Register::saveMember(DM(), m).nij;
        QCOMPARE(column(nij, "tgl_baptis").toDate(), baptism);
        QCOMPARE(column(nij, "tgl_meninggal").toDate(), death);
        QCOMPARE(column(nij, "tgl_sidi").toDate(), kZeroDate);
        // The marriage mark stays as newMember preset it, so its date, today, is kept.
        QCOMPARE(column(nij, "tgl_nikah").toDate(), kToday);
        // The places are stored as given, even where their dates do not apply.
        QCOMPARE(column(nij, "tmpt_baptis").toString(), QStringLiteral("GPIB IMMANUEL"));
        QCOMPARE(column(nij, "tmpt_meninggal").toString(), QStringLiteral("RS BETHESDA"));
    }
};

QTEST_GUILESS_MAIN(TestRegister)
#include "test_register.moc"
