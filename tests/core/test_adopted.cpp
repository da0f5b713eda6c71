// The old program's database brought over, then worked on: every subsystem's rules save on
// the old records (users, families, services, requests, receipts, forms, council, election),
// the records opened and saved again stay as they were, and the numbers given continue the
// old ones.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/dues/Dues.h"
#include "core/dues/DuesReport.h"
#include "core/evote/Election.h"
#include "core/history/PhotoStore.h"
#include "core/lending/Lending.h"
#include "core/officers/Council.h"
#include "core/officers/CouncilGroups.h"
#include "core/officers/Executive.h"
#include "core/registry/MemberCounts.h"
#include "core/registry/Register.h"
#include "core/registry/Transfers.h"
#include "core/sacraments/Registers.h"
#include "core/shell/Login.h"
#include "core/shell/Password.h"
#include "core/shell/Pelkat.h"
#include "core/shell/Setup.h"
#include "core/shell/Users.h"
#include "core/worship/Services.h"
#include "support/ElectionFixture.h"
#include "support/LegacyDb.h"
#include "support/TestDb.h"
#include "support/TransferFixture.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// This database is loaded and upgraded in initTestCase and dropped in cleanupTestCase.
const QString kDatabase = QStringLiteral("t_adopted");
// The clock is fixed to this day at 09:00, so every number generated today carries 02042024 (day,
// month, year), as in REG-10010-02042024.
const QDate kToday(2024, 4, 2);   // a few days after the old program's last records

// Returns the first column of the first row as text; with no row it returns a marker that no
// expected value in these tests matches, so an absent row never passes for an empty one.
QString text(const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    QSqlQuery q = DM().execute(sql, params);
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

// The rows of `table` whose `column` is `key`, every column but `skip` as "name=value",
// in `order`: what a save must leave as it was.
QString rowsOf(const QString &table, const QString &column, const QString &key, const QStringList &skip = {},
               const QString &order = {})
{
    // Table and column names are spliced into the text, only the key is bound; without an order
    // the rows come in whatever order the server returns them, so callers that compare several
    // rows pass one.
    QSqlQuery q = DM().execute(QStringLiteral("SELECT * FROM `%1` WHERE `%2`=:k %3")
                                   .arg(table, column, order.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + order),
                               {{":k", key}});
    QStringList rows;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            if (!skip.contains(r.fieldName(i)))
                cells << r.fieldName(i) + QLatin1Char('=') + (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QStringLiteral(" / "));
}

// A stored record's columns as its window hands them back to the rules: dates and times as
// they are, amounts and whole numbers as the digits the fields show, photos as their bytes.
QHash<QString, QVariant> storedColumns(const QString &table, const QString &keyColumn, const QString &key)
{
    // Builds the column hash a save receives when a stored record is reopened; an unknown key
    // gives an empty hash.
    Query q(DM());
    q.add(QStringLiteral("select * from %1").arg(table)).add(QStringLiteral("where %1=:k").arg(keyColumn));
    q.bind(QStringLiteral("k"), key);
    q.open();
    QHash<QString, QVariant> columns;
    if (q.isEmpty())
        return columns;
    for (const QString &c : q.columns()) {
        const QVariant v = q.value(c);
        // Doubles become two-decimal text, so 1100000.5 is handed on as "1100000.50"; whole
        // numbers become their digits; byte arrays go through PhotoStore::resolve so a save gets
        // the photo bytes.
        if (v.isNull())
            columns.insert(c, v);
        else if (v.typeId() == QMetaType::Double)
            columns.insert(c, QString::number(v.toDouble(), 'f', 2));
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::UInt)
            columns.insert(c, v.toString());
        else if (v.typeId() == QMetaType::QByteArray)
            columns.insert(c, PhotoStore::resolve(DM(), v.toByteArray()));
        else
            columns.insert(c, v);
    }
    return columns;
}

// The member as the entry window reads it back, the photo as its box shows it.
Register::Member storedMember(const QString &nij)
{
    Query q(DM());
    q.add(QStringLiteral("select * from detail_kk")).add(QStringLiteral("where nij=:ni"));
    q.bind(QStringLiteral("ni"), nij);
    q.open();
    // The photo is resolved after the row is read, so saving the member back hands the rules the
    // bytes, not what the column holds.
    Register::Member m = Register::memberFromRow(q);
    m.photo = PhotoStore::resolve(DM(), m.photo);
    return m;
}

// A child registered today, no sacrament received yet.
Register::Member newMember(const QString &nik, const QString &first, const QString &last, const QString &sector)
{
    Register::Member m;
    m.nik = nik;
    // kAuto asks saveMember for a generated member number, which newMembersContinueTheOldNumbers
    // checks against the old family's numbering.
    m.nij = Register::kAuto;
    m.registered = m.entered = kToday;
    m.firstName = first;
    m.lastName = last;
    m.birthPlace = QStringLiteral("Lotawe");
    m.birthDate = QDate(2024, 3, 20);
    m.role = QStringLiteral("Anak");
    m.sex = QStringLiteral("Wanita");
    m.sector = sector;
    m.pelkat = QStringLiteral("PA");
    // All three sacrament flags are kNo, so nothing is written for baptism, confirmation or
    // marriage beyond the stored defaults.
    m.baptised = m.confirmed = m.married = Register::kNo;
    m.status = Register::kAlive;
    return m;
}

// Any name other than the four listed, "thanksgiving" included, gives the thanksgiving kind.
const Services::Kind &kindNamed(const QString &name)
{
    if (name == QLatin1String("sunday"))
        return Services::sunday();
    if (name == QLatin1String("holiday"))
        return Services::holiday();
    if (name == QLatin1String("pelkat"))
        return Services::pelkat();
    if (name == QLatin1String("sector"))
        return Services::sector();
    return Services::thanksgiving();
}

// A kind's stored lines of `code`, in the order they are stored (no id: by key).
QString serviceLines(const Services::Kind &kind, const QString &code)
{
    // A kind with no line table gives an empty string, so the before-and-after comparison still
    // holds trivially.
    if (kind.lines.table.isEmpty())
        return {};
    const bool numbered = kind.lines.table != QLatin1String("ibadah_pelkat_detail");
    // id and kode are left out so a copy saved under a new code, with new ids, can equal the
    // original's lines.
    return rowsOf(kind.lines.table, QStringLiteral("kode"), code, {QStringLiteral("id"), QStringLiteral("kode")},
                  numbered ? QStringLiteral("id") : QStringLiteral("wilayah,tempat,kelas"));
}

// Any name but baptism and catechism gives the marriage register.
const Sacraments::Register &registerNamed(const QString &name)
{
    return name == QLatin1String("baptism")     ? Sacraments::baptism()
           : name == QLatin1String("catechism") ? Sacraments::catechism()
                                                : Sacraments::marriage();
}

// "nimp=jml" of the open election's count, top to bottom.
QString counted(const QString &office)
{
    Query rows(DM());
    // showCount fills the query with one row per candidate; the lines come out in the order it
    // returns them, e.g. "MJ-10000-1=2 MJ-10001-2=1".
    Election::showCount(DM(), rows, office);
    QStringList lines;
    for (rows.first(); !rows.eof(); rows.next())
        lines << rows.str(QStringLiteral("nimp")) + QLatin1Char('=') + rows.str(QStringLiteral("jml"));
    return lines.join(QLatin1Char(' '));
}

QString candidates()
{
    Query rows(DM());
    // An empty filter is passed, and the nimps are joined in the order returned.
    Election::showCandidates(DM(), rows, {});
    QStringList nimps;
    for (rows.first(); !rows.eof(); rows.next())
        nimps << rows.str(QStringLiteral("nimp"));
    return nimps.join(QLatin1Char(' '));
}

// "receipt counter:nij=amount" of the dues report's lines, in its order.
QString reportLines(const DuesReport::Choice &choice)
{
    Query q(DM());
    // The lines query is prepared from the choice, then opened; left(7) keeps the receipt's
    // counter, so "1000001/MPUK-DLV/2023-2024/20022024" becomes "1000001", and amounts always show
    // two decimals.
    DuesReport::prepareLines(q, choice, true);
    q.open();
    QStringList lines;
    for (q.first(); !q.eof(); q.next())
        lines << q.str(QStringLiteral("no_kwitansi")).left(7) + QLatin1Char(':') + q.str(QStringLiteral("nij"))
                     + QLatin1Char('=') + QString::number(q.number(QStringLiteral("nominal")), 'f', 2);
    return lines.join(QLatin1Char(' '));
}

}

// The slots run in declaration order on one upgraded database, and some rely on what earlier ones
// wrote: sundayDutyLines counts the Sunday copy oldServiceSavedAgain made today before predicting
// its own code.
class TestAdopted : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The upgrade writes its backups into this directory, so it must exist before the upgrade
        // runs.
        QVERIFY(m_backups.isValid());
        QVERIFY(LegacyDb::load(kDatabase));
        // The old database is loaded first, then upgraded; on failure the database's last error is
        // shown.
        QVERIFY2(LegacyDb::upgrade(kDatabase, m_backups.path()), qPrintable(DM().lastError()));
        // Every save below stamps this name, so username columns are expected to read "sekretaris"
        // after a save.
        Session::setUserName(QStringLiteral("sekretaris"));
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
    }

    void cleanupTestCase()
    {
        // The clock is released and the test database dropped so a later run starts from a new
        // load.
        Clock::setFixed({});
        DM().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(kDatabase));
        DM().disconnectDatabase();
    }

    // The old users log in with the passwords they typed in the old program (stored as
    // hashes since the upgrade), a stale "active" mark included; their categories' old
    // rights still open the menus.
    void oldUsersLogIn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("mayOpen");
        // The outcomes are stored as ints in the data table and compared as ints.
        const int in = int(Login::Outcome::LoggedIn), wrong = int(Login::Outcome::WrongPassword);
        QTest::newRow("administrator") << "admin" << "admin" << in << "Tools" << true;
        QTest::newRow("stale active mark") << "maria" << "rahasia" << in << "Ibadah" << true;
        QTest::newRow("right not granted") << "maria" << "rahasia" << in << "Pembayaran MPAG" << false;
        QTest::newRow("never marked, accented name") << "francois" << "bendahara01" << in << "Ibadah" << false;
        QTest::newRow("name in capitals, signs in the password") << "KMJ" << "Pdt#2021" << in << "Report" << false;
        QTest::newRow("other case") << "maria" << "Rahasia" << wrong << "" << false;
        QTest::newRow("trailing blank") << "francois" << "bendahara01 " << wrong << "" << false;
        QTest::newRow("nothing typed") << "kmj" << "" << wrong << "" << false;
        QTest::newRow("another user's password") << "admin" << "rahasia" << wrong << "" << false;
    }

    void oldUsersLogIn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, password);
        QFETCH(int, outcome);
        QFETCH(QString, menu);
        QFETCH(bool, mayOpen);
        // The row is keyed by the lower-case name: "KMJ" typed logs in as the stored "kmj".
        const QString user = typed.toLower();
        const QString hashBefore = text(QStringLiteral("SELECT pswd FROM user WHERE username=:u"), {{":u", user}});
        // The password column must already hold a hash before any login, so the upgrade hashed
        // every user in the data table.
        QVERIFY2(Password::isHash(hashBefore), qPrintable(hashBefore));

        const Login::Result result = Login::logIn(DM(), typed, password);
        QCOMPARE(int(result.outcome), outcome);
        // A refused login leaves the stored hash exactly as it was.
        if (result.outcome != Login::Outcome::LoggedIn) {
            QCOMPARE(text(QStringLiteral("SELECT pswd FROM user WHERE username=:u"), {{":u", user}}), hashBefore);
            return;
        }
        QCOMPARE(result.userName, user);
        // A successful login marks the user active with Y; release sets T, even for a user who
        // started with a stale active mark.
        QCOMPARE(text(QStringLiteral("SELECT active FROM user WHERE username=:u"), {{":u", user}}), QStringLiteral("Y"));
        QCOMPARE(Users::mayOpen(DM(), user, menu), mayOpen);
        Login::release(DM(), user);
        QCOMPARE(text(QStringLiteral("SELECT active FROM user WHERE username=:u"), {{":u", user}}), QStringLiteral("T"));
        // the hash is the one the upgrade made; it logs in again
        QCOMPARE(text(QStringLiteral("SELECT pswd FROM user WHERE username=:u"), {{":u", user}}), hashBefore);
        // The second login must give the same outcome, so the first one left a hash that still
        // matches the typed password.
        QCOMPARE(int(Login::logIn(DM(), typed, password).outcome), outcome);
        // Released again so the next data row starts with the user not active.
        Login::release(DM(), user);
    }

    // The church's identity, themes and default photos as the old program kept them; the
    // first login of a new day (not of an old one) reclassifies every old member, and the
    // stored member counts still agree with the register.
    void churchAndFirstLoginOfTheDay()
    {
        const ChurchInfo church = ChurchInfo::read(DM());
        QVERIFY(church.found);
        QCOMPARE(church.name, QStringLiteral("KMRB DOLVESSA LOTAWE"));
        QCOMPARE(church.address, QStringLiteral("Jl. Bukit Lamar No. 1, Sarok, Lotawe"));

        // 2024-2025 already exists in the old themes, so saving it active updates it rather than
        // creating a row.
        const Setup::SavedTheme theme = Setup::saveTheme(
            DM(), {QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("Gereja yang ramah bagi semua"), true});
        QVERIFY(!theme.created);
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(periode) FROM tema_tahunan WHERE aktif='Ya'")),
                 QStringLiteral("2024-2025"));
        // Still three themes: the save above added none.
        QCOMPARE(TestDb::count(QStringLiteral("tema_tahunan")), 3);

        QVERIFY(Setup::hasDefaultPhoto(DM()));
        for (const Setup::DefaultPhoto which : {Setup::DefaultPhoto::Person, Setup::DefaultPhoto::Couple}) {
            const std::optional<QByteArray> photo = Setup::defaultPhoto(DM(), which);
            QVERIFY(photo);
            QVERIFY(photo->startsWith("\xFF\xD8\xFF"));   // the JPEG itself, not its reference
        }

        // That day already has a login from the old data, so it is not a first login; today is,
        // once, and the call records it, so the second call for today returns false.
        QVERIFY(!Login::firstLoginOf(DM(), QDate(2024, 3, 18)));   // the old program's own run
        QVERIFY(Login::firstLoginOf(DM(), kToday));
        QVERIFY(!Login::firstLoginOf(DM(), kToday));
        // The counts stored for members must agree with a recount both before and after every old
        // member is reclassified.
        QCOMPARE(MemberCounts::differences(DM()), QStringList());
        Pelkat::reclassifyAll(DM());
        QCOMPARE(MemberCounts::differences(DM()), QStringList());
    }

    // New members continue their old family's numbers, a number the old program gave a
    // member since deleted included; the registrations and families continue theirs.
    void newMembersContinueTheOldNumbers()
    {
        // NK-10000's next member number is 10003 and the registration counter continues at 10010,
        // followed by today's date.
        Register::SavedMember saved = Register::saveMember(DM(), newMember("NK-10000", "ELISE", "MÜLLER", "1"));
        QVERIFY(saved.created);
        QCOMPARE(saved.nij, QStringLiteral("NJ-10000.10003"));
        QCOMPARE(saved.noReg, QStringLiteral("REG-10010-02042024"));
        QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',no_reg,tgl_reg,nik) FROM registrasi WHERE nij=:j"),
                      {{":j", saved.nij}}),
                 QStringLiteral("REG-10010-02042024|2024-04-02|NK-10000"));
        // A member with no baptism is expected to hold 1899-12-30 as the baptism date, not NULL;
        // the row takes the sector "1" and the session user.
        QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',nama_gabung,sekpel,sts_hidup,tgl_baptis,username) "
                                     "FROM detail_kk WHERE nij=:j"),
                      {{":j", saved.nij}}),
                 QStringLiteral("ELISE MÜLLER|1|Hidup|1899-12-30|sekretaris"));

        // NJ-10003.10002 is only in its registration: the member was deleted in the old program
        saved = Register::saveMember(DM(), newMember("NK-10003", "HANA", "HUTAPEA", "9"));
        // The registration counter goes on from 10010 to 10011 within the same day.
        QCOMPARE(saved.nij, QStringLiteral("NJ-10003.10003"));
        QCOMPARE(saved.noReg, QStringLiteral("REG-10011-02042024"));

        // the family that came in registers: the next family number, its first member
        const Register::SavedFamily family = Register::saveFamily(
            DM(), {Register::kAuto, QStringLiteral("BENOÎT FRANÇOIS"), QStringLiteral("BPK"),
                   QStringLiteral("Jl. Bukit Lamar No. 40, Lotawe"), kToday, QStringLiteral("6"), {}});
        QVERIFY(family.created);
        QCOMPARE(family.nik, QStringLiteral("NK-10004"));
        Register::Member head = newMember(family.nik, "BENOÎT", "FRANÇOIS", "6");
        head.role = Register::kHead;
        head.sex = QStringLiteral("Pria");
        head.birthDate = QDate(1985, 7, 14);
        head.married = Register::kYes;
        head.marriageDate = QDate(2012, 5, 5);
        saved = Register::saveMember(DM(), head);
        // The first member of a new family starts at 10000, and the registration counter goes on
        // to 10012.
        QCOMPARE(saved.nij, QStringLiteral("NJ-10004.10000"));
        QCOMPARE(saved.noReg, QStringLiteral("REG-10012-02042024"));
        // Adding a family and three members keeps the stored member counts equal to a recount.
        QCOMPARE(MemberCounts::differences(DM()), QStringList());
    }

    // An old member opened in the entry window and saved with one change: only that change
    // and what follows from it is written; the family follows its living head only.
    void oldMemberChanged_data()
    {
        QTest::addColumn<QString>("nij");
        QTest::addColumn<QString>("middle");   // the change: the middle name typed
        QTest::addColumn<QString>("name");     // nama_gabung after
        QTest::addColumn<QString>("family");   // nama_kk|bpk_ibu_sdr after
        QTest::newRow("living head: the family follows")
            << "NJ-10000.10000" << "ANTONIO" << "JOSÉ ANTONIO MÜLLER" << "JOSÉ ANTONIO MÜLLER|BPK";
        QTest::newRow("living head beside a deceased former head")
            << "NJ-10002.10001" << "" << "MARTHA SIREGAR" << "MARTHA SIREGAR|IBU";
        QTest::newRow("deceased former head: the family stays")
            << "NJ-10002.10000" << "JOHANNES" << "PAULUS JOHANNES SIREGAR" << "MARTHA SIREGAR|IBU";
        QTest::newRow("name with a trailing blank, status unknown")
            << "NJ-10002.10003" << "" << "YUNUS" << "MARTHA SIREGAR|IBU";
        QTest::newRow("apostrophe, wife of the head")
            << "NJ-10001.10001" << "" << "RUTH D'SOUZA" << "DANIEL O'NEIL|BPK";
        QTest::newRow("place of confirmation without one")
            << "NJ-10001.10002" << "" << "MARKUS O'NEIL" << "DANIEL O'NEIL|BPK";
    }

    void oldMemberChanged()
    {
        QFETCH(QString, nij);
        QFETCH(QString, middle);
        QFETCH(QString, name);
        QFETCH(QString, family);
        // These three columns are meant to change on save, so they are left out of the
        // before-and-after comparison.
        const QStringList changing{QStringLiteral("nama_tengah"), QStringLiteral("nama_gabung"), QStringLiteral("username")};
        const QString before = rowsOf(QStringLiteral("detail_kk"), QStringLiteral("nij"), nij, changing);
        QVERIFY(!before.isEmpty());
        const QString nik = text(QStringLiteral("SELECT nik FROM detail_kk WHERE nij=:j"), {{":j", nij}});
        // The family row's name, title and username may follow the head; every other column must
        // stay.
        const QString familyBefore = rowsOf(QStringLiteral("header_kk"), QStringLiteral("nik"), nik,
                                            {QStringLiteral("nama_kk"), QStringLiteral("bpk_ibu_sdr"), QStringLiteral("username")});

        // Saving an old member must not add a registration.
        const int registrations = TestDb::count(QStringLiteral("registrasi"));
        Register::Member m = storedMember(nij);
        // An empty middle name saves the member exactly as read back, which still rebuilds
        // nama_gabung; the trailing-blank case is expected to read "YUNUS".
        if (!middle.isEmpty())
            m.middleName = middle;
        const Register::SavedMember saved = Register::saveMember(DM(), m);
        QVERIFY(!saved.created);
        QCOMPARE(saved.nij, nij);

        QCOMPARE(rowsOf(QStringLiteral("detail_kk"), QStringLiteral("nij"), nij, changing), before);
        // nama_gabung is expected to be rebuilt from the name parts, e.g. the middle name
        // "ANTONIO" inserted between first and last name.
        QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',nama_gabung,username) FROM detail_kk WHERE nij=:j"), {{":j", nij}}),
                 name + QStringLiteral("|sekretaris"));
        // The family name only changes when the member saved is the living head; a deceased former
        // head leaves it as it was.
        QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',nama_kk,bpk_ibu_sdr) FROM header_kk WHERE nik=:k"), {{":k", nik}}),
                 family);
        QCOMPARE(rowsOf(QStringLiteral("header_kk"), QStringLiteral("nik"), nik,
                        {QStringLiteral("nama_kk"), QStringLiteral("bpk_ibu_sdr"), QStringLiteral("username")}),
                 familyBefore);
        QCOMPARE(TestDb::count(QStringLiteral("registrasi")), registrations);
        QCOMPARE(MemberCounts::differences(DM()), QStringList());
    }

    // An old member leaves with a follower, both marked in the register; the old incoming
    // transfer is opened with its followers and one more is added; a new incoming one
    // follows the old numbers.
    void transfersOutAndIn()
    {
        const auto statuses = [] {
            // Lists each NK-10001 member's life status in nij order, to see who a transfer marks.
            return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(nij,'=',sts_hidup) ORDER BY nij) FROM detail_kk "
                                       "WHERE nik='NK-10001'"));
        };
        Transfers::Transfer out = TransferFixture::outgoing(QStringLiteral("NJ-10001.10002"));
        out.date = kToday;
        out.name = QStringLiteral("MARKUS O'NEIL");
        out.oldAddress = QStringLiteral("Jl. Bukit Lamar Blok C/7, Lotawe");
        out.sector = QStringLiteral("6");
        // A kAuto staging starts a new transfer with no followers.
        StagedLines::Staging staging = Transfers::stageStored(DM(), Transfers::kAuto);
        // The stage calls in these tests return false when the line is accepted, so each is
        // checked with QVERIFY(!...).
        QVERIFY(!Transfers::stageFollower(DM(), out, {QStringLiteral("NJ-10001.10003"), QStringLiteral("LUKAS O'NEIL"),
                                                      QStringLiteral("Adik"), QStringLiteral("Lotawe"), QDate(2023, 11, 20), {}}));
        Transfers::Saved saved = Transfers::save(DM(), out, staging);
        QVERIFY(saved.created);
        // A new transfer number is the next counter, today's date and ATT: 100002/02042024/ATT.
        QCOMPARE(saved.number, QStringLiteral("100002/02042024/ATT"));
        // Both the member leaving and the follower are marked Attestasi in the register; the rest
        // of the family stays Hidup.
        QCOMPARE(statuses(), QStringLiteral("NJ-10001.10000=Hidup,NJ-10001.10001=Hidup,NJ-10001.10002=Attestasi,"
                                            "NJ-10001.10003=Attestasi"));
        QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',sts_att,tgl,nij_nik,nama,sekpel,pindah_ke_dari_jemaat,username) "
                                     "FROM attestasi WHERE no_att=:n"),
                      {{":n", saved.number}}),
                 QStringLiteral("KELUAR|2024-04-02|NJ-10001.10002|MARKUS O'NEIL|6|GPIB Bethel|sekretaris"));
        // The follower's line takes the transfer's sector, 6, not one of its own.
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',nij,nama,hubungan_keluarga,tgl_lahir,sekpel)) "
                                     "FROM attestasi_detail WHERE no_att=:n"),
                      {{":n", saved.number}}),
                 QStringLiteral("NJ-10001.10003|LUKAS O'NEIL|Adik|2023-11-20|6"));

        // the old incoming household, with the relative the old program's window left unsaved
        const QString old = QStringLiteral("100001/02022024/ATT");
        const QString header = rowsOf(QStringLiteral("attestasi"), QStringLiteral("no_att"), old, {QStringLiteral("username")});
        QVERIFY(!header.isEmpty());
        // The old transfer is rebuilt field by field from its stored columns, the way its window
        // reads it back.
        const QHash<QString, QVariant> stored = storedColumns(QStringLiteral("attestasi"), QStringLiteral("no_att"), old);
        Transfers::Transfer in;
        in.number = old;
        in.direction = stored.value("sts_att").toString();
        in.date = stored.value("tgl").toDate();
        in.letter = stored.value("no_srt_masuk").toString();
        in.head = stored.value("nij_nik").toString();
        in.name = stored.value("nama").toString();
        in.oldAddress = stored.value("alamat_lama").toString();
        in.sector = stored.value("sekpel").toString();
        in.congregation = stored.value("pindah_ke_dari_jemaat").toString();
        in.newAddress = stored.value("alamat_baru").toString();
        // Staging with the stored number brings back the transfer's two stored followers.
        staging = Transfers::stageStored(DM(), old);
        QCOMPARE(StagedLines::count(DM(), Transfers::followers()), 2);
        QVERIFY(!Transfers::stageFollower(DM(), in, {Transfers::kIncoming, QStringLiteral("GRÉGOIRE D'ARC"), QStringLiteral("Kakak"),
                                                     QStringLiteral("Kupang"), QDate(1986, 1, 1), {}}));
        // Saving the old number updates it: the header stays as it was apart from the username,
        // and the new follower is appended after the two old lines.
        saved = Transfers::save(DM(), in, staging);
        QVERIFY(!saved.created);
        QCOMPARE(saved.number, old);
        QCOMPARE(rowsOf(QStringLiteral("attestasi"), QStringLiteral("no_att"), old, {QStringLiteral("username")}), header);
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',nij,nama,hubungan_keluarga,tmpt_lahir,tgl_lahir,"
                                     "sekpel,keterangan) ORDER BY id SEPARATOR ' / ') FROM attestasi_detail WHERE no_att=:n"),
                      {{":n", old}}),
                 QStringLiteral("Jemaat Masuk|CÉLINE FRANÇOIS|Istri|Kupang|1990-04-12|0|Membawa surat baptis asli / "
                                "Jemaat Masuk|NOÉ FRANÇOIS|Anak|Kupang|2019-08-25|0| / "
                                "Jemaat Masuk|GRÉGOIRE D'ARC|Kakak|Kupang|1986-01-01|0|"));

        // a new incoming household
        in.number = Transfers::kAuto;
        in.date = kToday;
        in.name = QStringLiteral("PIERRE KÖHLER");
        staging = Transfers::stageStored(DM(), Transfers::kAuto);
        Transfers::stageFollower(DM(), in, {Transfers::kIncoming, QStringLiteral("ANNE KÖHLER"), QStringLiteral("Istri"),
                                            QStringLiteral("Kupang"), QDate(1988, 2, 29), {}});
        saved = Transfers::save(DM(), in, staging);
        QVERIFY(saved.created);
        QCOMPARE(saved.number, QStringLiteral("100003/02042024/ATT"));
        // An incoming transfer leaves the NK-10001 statuses exactly as the outgoing one set them.
        QCOMPARE(statuses(), QStringLiteral("NJ-10001.10000=Hidup,NJ-10001.10001=Hidup,NJ-10001.10002=Attestasi,"
                                            "NJ-10001.10003=Attestasi"));
    }

    // Each kind's old record opened (its stored lines staged) and saved again without a
    // change stays exactly as it was; saved as a new record it gets the next code after
    // the old ones, with the same lines.
    void oldServiceSavedAgain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        // Copies take today's date and the next counter after the old records' 10000 and 10001, so
        // they are expected as ...-02042024-10002.
        QTest::addColumn<QString>("copy");   // the code of a copy saved as new; empty: none
        QTest::newRow("Sunday, memo over two lines") << "sunday" << "IM-03032024-10000" << "IM-02042024-10002";
        QTest::newRow("Sunday, long memo, amount with cents") << "sunday" << "IM-10032024-10001" << "";
        QTest::newRow("church holiday") << "holiday" << "IG-29032024-10000" << "IG-02042024-10002";
        QTest::newRow("church holiday, one council member") << "holiday" << "IG-31032024-10001" << "";
        QTest::newRow("PELKAT day, two meetings") << "pelkat" << "IP-17032024-10000" << "IP-02042024-10002";
        QTest::newRow("PELKAT day, not realised") << "pelkat" << "IP-24032024-10001" << "";
        QTest::newRow("sector service") << "sector" << "IS-07032024-10000" << "IS-02042024-10002";
        QTest::newRow("sector service, external preacher") << "sector" << "IS-14032024-10001" << "";
        QTest::newRow("thanksgiving") << "thanksgiving" << "IY-05032024-10000" << "IY-02042024-10002";
        QTest::newRow("thanksgiving, pastor's house") << "thanksgiving" << "IY-12032024-10001" << "";
    }

    void oldServiceSavedAgain()
    {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, copy);
        const Services::Kind &k = kindNamed(kind);
        // id, code and username may differ between a record and its resave or copy; every other
        // header column must match.
        const QStringList skip{QStringLiteral("id"), QStringLiteral("kode"), QStringLiteral("username")};
        const QString header = rowsOf(k.table, QStringLiteral("kode"), code, skip);
        const QString lines = serviceLines(k, code);
        QVERIFY(!header.isEmpty());

        // The stored lines are staged first and the record rebuilt from its columns, so the save
        // sees what the window would hand it.
        Services::Staging staging = Services::stageStored(DM(), k, code);
        const Services::Record record{code, storedColumns(k.table, QStringLiteral("kode"), code)};
        const Services::Saved saved = Services::save(DM(), k, record, staging, Services::LineOrder::Entered);
        QVERIFY(!saved.created);
        QCOMPARE(saved.code, code);
        QCOMPARE(rowsOf(k.table, QStringLiteral("kode"), code, skip), header);
        QCOMPARE(serviceLines(k, code), lines);
        // A resave stamps the session user even when nothing else changes.
        QCOMPARE(text(QStringLiteral("SELECT username FROM %1 WHERE kode=:k").arg(k.table), {{":k", code}}),
                 QStringLiteral("sekretaris"));
        if (copy.isEmpty())
            return;

        // The copy is saved with the staging stagedNow returns, and its stored lines must equal
        // the original's.
        staging = Services::stagedNow(DM(), k);
        // kAuto with the same columns makes a new record whose header equals the original except
        // for the skipped columns.
        const Services::Saved created = Services::save(DM(), k, {Services::kAuto, record.columns}, staging,
                                                       Services::LineOrder::Entered);
        QVERIFY(created.created);
        QCOMPARE(created.code, copy);
        QCOMPARE(rowsOf(k.table, QStringLiteral("kode"), copy, skip), header);
        QCOMPARE(serviceLines(k, copy), lines);
    }

    // The old Sunday opened with its duty lines: one removed, one added, saved in the order
    // entered; a new Sunday takes old council members on duty.
    void sundayDutyLines()
    {
        const Services::Kind &sunday = Services::sunday();
        const QString old = QStringLiteral("IM-10032024-10001");
        const QString header = rowsOf(sunday.table, QStringLiteral("kode"), old, {QStringLiteral("username")});
        QVERIFY(!header.isEmpty());
        // Lists each duty line as slot=nimp:urut in stored id order, so both the order and the
        // urut numbers are checked.
        const auto duty = [&](const QString &code) {
            return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(petugas,'=',nimp,':',urut) ORDER BY id) "
                                       "FROM ibadah_minggu_detail WHERE kode=:k"),
                        {{":k", code}});
        };
        Services::Staging staging = Services::stageStored(DM(), sunday, old);
        QCOMPARE(Services::stagedLineCount(DM(), sunday), 2);
        // Removing P5 leaves one of the two stored lines staged.
        Services::unstageLine(DM(), sunday, QStringLiteral("P5"));
        QVERIFY(!Services::stageLine(DM(), sunday, QStringLiteral("P3"), QStringLiteral("MJ-10004-2")));
        // Unlike the P3 call this returns true, and P1 comes before P3 in the saved result, so its
        // line was among the stored ones.
        QVERIFY(Services::stageLine(DM(), sunday, QStringLiteral("P1"), QStringLiteral("MJ-10000-1")));
        Services::Saved saved = Services::save(DM(), sunday, {old, storedColumns(sunday.table, QStringLiteral("kode"), old)},
                                               staging, Services::LineOrder::Entered);
        QVERIFY(!saved.created);
        // urut is renumbered 1, 2 in the order the lines were entered.
        QCOMPARE(duty(old), QStringLiteral("P1=MJ-10000-1:1,P3=MJ-10004-2:2"));
        QCOMPARE(rowsOf(sunday.table, QStringLiteral("kode"), old, {QStringLiteral("username")}), header);

        // new: none of the old program's leftover scratch line
        staging = Services::stageStored(DM(), sunday, Services::kAuto);
        // A new record's staging is empty even though the old data left a scratch line behind.
        QCOMPARE(Services::stagedLineCount(DM(), sunday), 0);
        const QList<std::pair<QString, QString>> duties{{"P1", "MJ-10002-1"}, {"P5", "MJ-10001-2"}, {"P12", "MJ-10003-2"}};
        for (const auto &[slot, nimp] : duties)
            QVERIFY(!Services::stageLine(DM(), sunday, slot, nimp));
        Services::Record record{Services::kAuto, storedColumns(sunday.table, QStringLiteral("kode"), old)};
        // The date is replaced, and the amount is typed with a decimal comma, stored as
        // 1100000.50.
        record.columns.insert(QStringLiteral("tgl"), QDate(2024, 3, 31));
        record.columns.insert(QStringLiteral("kantong_rutin"), QStringLiteral("1100000,50"));
        // Today's codes already saved are counted: with the copy IM-02042024-10002 from
        // oldServiceSavedAgain, today is 1 and the expected code is IM-02042024-10003.
        const int today = TestDb::count(QStringLiteral("ibadah_minggu WHERE kode LIKE 'IM-02042024-%'"));
        saved = Services::save(DM(), sunday, record, staging, Services::LineOrder::Entered);
        QVERIFY(saved.created);
        QCOMPARE(saved.code, QStringLiteral("IM-02042024-%1").arg(10002 + today));
        QCOMPARE(duty(saved.code), QStringLiteral("P1=MJ-10002-1:1,P5=MJ-10001-2:2,P12=MJ-10003-2:3"));
        // Columns not replaced, such as jml_jemaat, come over from the old record's columns.
        QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',tgl,kantong_rutin,kantong_lainlain,jml_jemaat) FROM ibadah_minggu "
                                     "WHERE kode=:k"),
                      {{":k", saved.code}}),
                 QStringLiteral("2024-03-31|1100000.50|0.00|96"));
    }

    // Old requests are opened and closed, closed ones stay closed; new requests follow the
    // old numbers, and a done confirmation writes back into an old member.
    void sacramentRequests_data()
    {
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("source");       // the stored request opened
        QTest::addColumn<bool>("asNew");           // saved as a new request
        // Only the new confirmation row overrides the member; the rest keep the source's nij.
        QTest::addColumn<QString>("member");       // the new request's member; empty: the source's
        QTest::addColumn<QString>("validation");
        QTest::addColumn<QString>("outcome");      // the number saved, or the refusal
        QTest::newRow("open external baptism done")
            << "baptism" << "10001/12032024/BPT" << false << "" << "Sudah" << "10001/12032024/BPT";
        QTest::newRow("open external catechism cancelled")
            << "catechism" << "10001/15012024/KTS" << false << "" << "Batal" << "10001/15012024/KTS";
        QTest::newRow("open marriage with its photo done")
            << "marriage" << "10001/04032024/NKH" << false << "" << "Sudah" << "10001/04032024/NKH";
        // Closed requests are expected to be refused with their register's closed text, whatever
        // validation is passed, "Sudah" included.
        QTest::newRow("cancelled baptism stays closed")
            << "baptism" << "10002/18032024/BPT" << false << "" << "" << Sacraments::baptism().closed;
        QTest::newRow("done catechism stays closed")
            << "catechism" << "10000/08012024/KTS" << false << "" << "" << Sacraments::catechism().closed;
        QTest::newRow("done marriage stays closed")
            << "marriage" << "10000/20012024/NKH" << false << "" << "Sudah" << Sacraments::marriage().closed;
        QTest::newRow("new baptism") << "baptism" << "10001/12032024/BPT" << true << "" << "" << "10003/02042024/BPT";
        QTest::newRow("new confirmation of an old member, done")
            << "catechism" << "10000/08012024/KTS" << true << "NJ-10000.10002" << "Sudah" << "10002/02042024/KTS";
        QTest::newRow("new marriage") << "marriage" << "10001/04032024/NKH" << true << "" << "" << "10002/02042024/NKH";
    }

    void sacramentRequests()
    {
        QFETCH(QString, reg);
        QFETCH(QString, source);
        QFETCH(bool, asNew);
        QFETCH(QString, member);
        QFETCH(QString, validation);
        QFETCH(QString, outcome);
        const Sacraments::Register &r = registerNamed(reg);
        // These columns may differ from the source after the save; the others must match it.
        const QStringList skip{QStringLiteral("no_reg"), QStringLiteral("validasi"), QStringLiteral("username"),
                               QStringLiteral("nij")};
        const QString before = rowsOf(r.table, QStringLiteral("no_reg"), source, skip);
        // The full row, used to prove a refused save wrote nothing.
        const QString sourceRow = rowsOf(r.table, QStringLiteral("no_reg"), source);
        Sacraments::Request request = storedColumns(r.table, QStringLiteral("no_reg"), source);
        QVERIFY(!request.isEmpty() && !before.isEmpty());
        // An empty validation is passed as a null value, which reads back as NULL.
        request.insert(QStringLiteral("validasi"), validation.isEmpty() ? QVariant() : QVariant(validation));
        if (!member.isEmpty())
            request.insert(QStringLiteral("nij"), member);
        // The member nij expected after the save, the override included.
        const QString sourceNij = request.value(QStringLiteral("nij")).toString();

        Sacraments::Saved saved;
        const QString refusal = TestDb::refusal(
            [&] { saved = Sacraments::save(DM(), r, asNew ? Sacraments::kAuto : source, request); });
        // This branch relies on every refusal, closed texts included, starting with "Maaf".
        if (outcome.startsWith(QLatin1String("Maaf"))) {
            QCOMPARE(refusal, outcome);
            QCOMPARE(rowsOf(r.table, QStringLiteral("no_reg"), source), sourceRow);
            return;
        }
        QCOMPARE(refusal, QString());
        QCOMPARE(saved.created, asNew);
        QCOMPARE(saved.number, outcome);
        // Resaved or copied, the row must match the source in every column outside the skip list.
        QCOMPARE(rowsOf(r.table, QStringLiteral("no_reg"), saved.number, skip), before);
        // Registers without a member column compare an empty literal in its place; the row is
        // expected to read validation, member, then "sekretaris".
        QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',IFNULL(validasi,'NULL'),%1,username) FROM %2 WHERE no_reg=:n")
                          .arg(r.member.isEmpty() ? QStringLiteral("''") : r.member, r.table),
                      {{":n", saved.number}}),
                 (validation.isEmpty() ? QStringLiteral("NULL") : validation) + QLatin1Char('|')
                     + (r.member.isEmpty() ? QString() : sourceNij) + QStringLiteral("|sekretaris"));
        // The confirmed member's confirmation columns are compared with the values this save is
        // expected to leave, the church's name as the place.
        if (!member.isEmpty())
            QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',sidi,tmpt_sidi,tgl_sidi) FROM detail_kk WHERE nij=:j"),
                          {{":j", member}}),
                     QStringLiteral("BELUM|KMRB DOLVESSA LOTAWE|1899-12-30"));
    }

    // Old receipts opened and saved again keep their lines, amounts with cents and notes;
    // a new one continues the old numbers. The dues report lists old and new lines, and the
    // paid counts the triggers keep agree with a recount.
    void duesReceiptsAndReport()
    {
        const QStringList skip{QStringLiteral("username")};
        const QStringList lineSkip{QStringLiteral("id")};
        const QList<std::tuple<QString, QString, QDate>> old{
            {"1000001/MPUK-DLV/2023-2024/20022024", "2023-2024", QDate(2024, 2, 20)},   // amounts with cents
            {"1000002/MPUK-DLV/2022-2023/21022024", "2022-2023", QDate(2024, 2, 21)},   // cancelled, with a note
            {"1000000/MPUK-DLV/2023-2024/15012024", "2023-2024", QDate(2024, 1, 15)}};  // note NULL
        for (const auto &[key, period, paid] : old) {
            const QString header = rowsOf(QStringLiteral("mpag"), QStringLiteral("no_kwitansi"), key, skip);
            const QString lines = rowsOf(QStringLiteral("mpag_detail"), QStringLiteral("no_kwitansi"), key, lineSkip, "id");
            QVERIFY(!header.isEmpty() && !lines.isEmpty());
            const StagedLines::Staging staging = Dues::stageStored(DM(), key);
            // With std::nullopt as the note, a resave keeps the stored note, as the cancelled
            // receipt's note read back after the loop shows.
            const Dues::Saved saved = Dues::save(DM(), {key, period, paid, std::nullopt}, staging);
            QVERIFY(!saved.created);
            QCOMPARE(rowsOf(QStringLiteral("mpag"), QStringLiteral("no_kwitansi"), key, skip), header);
            // Lines are compared in id order, without their ids, so their amounts with cents must
            // come back unchanged.
            QCOMPARE(rowsOf(QStringLiteral("mpag_detail"), QStringLiteral("no_kwitansi"), key, lineSkip, "id"), lines);
        }
        QCOMPARE(Dues::note(DM(), QStringLiteral("1000002/MPUK-DLV/2022-2023/21022024")),
                 QStringLiteral("Salah periode, diganti kwitansi berikutnya (D'SOUZA)"));

        const StagedLines::Staging staging = Dues::stageStored(DM(), Dues::kAuto);
        // The family is staged at the default amount and the number staged is returned: its two
        // living members.
        QCOMPARE(Dues::stageFamily(DM(), QStringLiteral("NJ-10002.10001"), Dues::kDefaultAmount), 2);   // the living ones
        QVERIFY(!Dues::stageMember(DM(), QStringLiteral("NJ-10000.10002"), QStringLiteral("25000,50")));
        // The amount is typed with a decimal comma; the total is 50000 + 50000 + 25000.5 =
        // 125000.5.
        QCOMPARE(Dues::stagedTotal(DM()), 125000.5);
        const Dues::Saved saved = Dues::save(DM(), {Dues::kAuto, QStringLiteral("2023-2024"), kToday, std::nullopt}, staging);
        QVERIFY(saved.created);
        // The receipt counter continues after the old 1000000 to 1000002; the number also carries
        // the period and today's date.
        QCOMPARE(saved.number, QStringLiteral("1000003/MPUK-DLV/2023-2024/02042024"));
        QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',periode,tgl_bayar,total_nominal,username) FROM mpag "
                                     "WHERE no_kwitansi=:n"),
                      {{":n", saved.number}}),
                 QStringLiteral("2023-2024|2024-04-02|125000.50|sekretaris"));

        struct Case
        {
            const char *name;
            DuesReport::Choice choice;
            QString lines;
            qint64 paid;
        };
        using DuesReport::By;
        // A Choice is filled by position: the kind, a period, two payment dates, a name, whether
        // to filter by sector, and the sector.
        const QList<Case> cases{
            {"period of old and new receipts", {By::Period, QStringLiteral("2023-2024")},
             "1000000:NJ-10000.10000=100000.00 1000000:NJ-10000.10001=50000.00 1000001:NJ-10001.10000=150000.00 "
             "1000001:NJ-10001.10001=2500.50 1000003:NJ-10002.10001=50000.00 1000003:NJ-10002.10002=50000.00 "
             "1000003:NJ-10000.10002=25000.50",
             7},
            {"period of the cancelled receipt", {By::Period, QStringLiteral("2022-2023")}, "1000002:NJ-10001.10001=0.00", 0},
            {"period and sector", {By::Period, QStringLiteral("2023-2024"), {}, {}, {}, true, 3},
             "1000003:NJ-10002.10001=50000.00 1000003:NJ-10002.10002=50000.00", 2},
            {"payment days", {By::PaidDate, {}, QDate(2024, 2, 20), QDate(2024, 2, 21)},
             "1000001:NJ-10001.10000=150000.00 1000001:NJ-10001.10001=2500.50 1000002:NJ-10001.10001=0.00", 2},
            {"name with an apostrophe", {By::Name, {}, {}, {}, QStringLiteral("D'SOUZA")},
             "1000001:NJ-10001.10001=2500.50 1000002:NJ-10001.10001=0.00", 1},
            {"accented name", {By::Name, {}, {}, {}, QStringLiteral("MÜLLER")},
             "1000000:NJ-10000.10000=100000.00 1000000:NJ-10000.10001=50000.00 1000003:NJ-10000.10002=25000.50", 3},
        };
        for (const Case &c : cases) {
            QVERIFY2(reportLines(c.choice) == c.lines, qPrintable(QStringLiteral("%1: %2").arg(c.name, reportLines(c.choice))));
            QVERIFY2(DuesReport::paidCount(DM(), c.choice) == c.paid, c.name);
        }
        DuesReport::Choice sector3{By::Period, QStringLiteral("2023-2024"), {}, {}, {}, true, 3};
        QCOMPARE(DuesReport::memberCount(DM(), sector3), qint64(2));   // MARTHA and MATEUS

        // The counts the triggers keep in mpag_rekap, zero rows left out, as period:sector=count
        // in order.
        const QString kept = text("SELECT GROUP_CONCAT(CONCAT(periode,':',sekpel,'=',jml) ORDER BY periode,sekpel) "
                                  "FROM mpag_rekap WHERE jml<>0");
        // The same counts recomputed from the receipts: non-zero receipts, positive line amounts,
        // living members only, grouped by period and sector.
        const QString recount =
            text("SELECT GROUP_CONCAT(c ORDER BY c) FROM (SELECT CONCAT(m.periode,':',d.sekpel,'=',COUNT(*)) AS c "
                 "FROM mpag m JOIN mpag_detail md ON md.no_kwitansi=m.no_kwitansi JOIN detail_kk d ON d.nij=md.nij "
                 "WHERE m.total_nominal<>0 AND md.nominal>0 AND d.sts_hidup='Hidup' GROUP BY m.periode,d.sekpel) t");
        QCOMPARE(kept, recount);
    }

    // The pastor's open form comes back as it was lent and takes its return; a new form
    // follows the old numbers.
    void lendingForms()
    {
        const QString open = QStringLiteral("10001/09032024/PBA");
        // The stored form is read back as the window shows it; a pastor's form carries the
        // pastor's number in nij and no sector.
        const std::optional<Lending::Form> pastor = Lending::stored(DM(), open);
        QVERIFY(pastor);
        QCOMPARE(pastor->borrowerKind, Lending::kPastor);
        QCOMPARE(pastor->nij, QStringLiteral("1976-0215"));
        QCOMPARE(pastor->name, QStringLiteral("YOHANA SITUMORANG"));
        QCOMPARE(pastor->date, QDate(2024, 3, 9));
        QCOMPARE(pastor->sector, QString());
        QVERIFY(!pastor->complete);
        const std::optional<Lending::Form> member = Lending::stored(DM(), QStringLiteral("10000/02032024/PBA"));
        QVERIFY(member);
        QCOMPARE(member->borrowerKind, Lending::kMember);
        QCOMPARE(member->name, QStringLiteral("DANIEL O'NEIL"));
        QCOMPARE(member->sector, QStringLiteral("6"));
        QVERIFY(member->complete);

        // The completion mark and the username are expected to change; the rest of the header must
        // not.
        const QStringList skip{QStringLiteral("sts_lengkap"), QStringLiteral("username")};
        const QString header = rowsOf(QStringLiteral("pinjam_barang"), QStringLiteral("no_blanko"), open, skip);
        QVERIFY(!header.isEmpty());
        StagedLines::Staging staging = Lending::stageStored(DM(), open);
        // Staging the stored number brings back the form's two lent items.
        QCOMPARE(StagedLines::count(DM(), Lending::items()), 2);
        QVERIFY(!Lending::stageItem(DM(), {Lending::kReturned, QStringLiteral("Proyektor"), QStringLiteral("1"), {},
                                           QStringLiteral("Lensa tergores")}));
        Lending::Form back = *pastor;
        // Marking the copy complete is stored as "Ya", and the returned item is appended after the
        // two lent ones with its return condition.
        back.complete = true;
        Lending::Saved saved = Lending::save(DM(), back, staging);
        QVERIFY(!saved.created);
        QCOMPARE(saved.number, open);
        QCOMPARE(rowsOf(QStringLiteral("pinjam_barang"), QStringLiteral("no_blanko"), open, skip), header);
        QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',sts_lengkap,username) FROM pinjam_barang WHERE no_blanko=:n"),
                      {{":n", open}}),
                 QStringLiteral("Ya|sekretaris"));
        const auto items = [](const QString &number) {
            // Missing conditions are shown as empty strings so lent and returned lines can be
            // compared in one string.
            return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',sts_pinjam,nama_barang,qty,IFNULL(kondisi_pinjam,''),"
                                       "IFNULL(kondisi_kembali,'')) ORDER BY id SEPARATOR ' / ') FROM pinjam_barang_detail "
                                       "WHERE no_blanko=:n"),
                        {{":n", number}});
        };
        QCOMPARE(items(open), QStringLiteral("PINJAM|Proyektor|1|Baik| / PINJAM|Sound system portabel|2|Baik| / "
                                             "KEMBALI|Proyektor|1||Lensa tergores"));

        // A Form is filled by position: number, date, borrower kind, nij, name, purpose, sector,
        // completion.
        Lending::Form form{Lending::kAuto, kToday, Lending::kMember, QStringLiteral("NJ-10002.10002"),
                           QStringLiteral("mateus siregar"), QStringLiteral("Ibadah syukur pernikahan"), QStringLiteral("3"),
                           false};
        staging = Lending::stageStored(DM(), Lending::kAuto);
        // A kAuto staging starts with no items, and the new form number continues to 10002.
        QCOMPARE(StagedLines::count(DM(), Lending::items()), 0);
        Lending::stageItem(DM(), {Lending::kLent, QStringLiteral("Kursi lipat"), QStringLiteral("30"), QStringLiteral("Baik"), {}});
        Lending::stageItem(DM(), {Lending::kLent, QStringLiteral("Tenda"), QStringLiteral("2"), QStringLiteral("Baik"), {}});
        saved = Lending::save(DM(), form, staging);
        QVERIFY(saved.created);
        QCOMPARE(saved.number, QStringLiteral("10002/02042024/PBA"));
        QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',tgl,sts_peminjam,nij,nama,sekpel,sts_lengkap) FROM pinjam_barang "
                                     "WHERE no_blanko=:n"),
                      {{":n", saved.number}}),
                 QStringLiteral("2024-04-02|Jemaat|NJ-10002.10002|MATEUS SIREGAR|3|Tidak"));
        QCOMPARE(items(saved.number), QStringLiteral("PINJAM|Kursi lipat|30|Baik| / PINJAM|Tenda|2|Baik|"));
    }

    // The ballots the old program recorded belong to the election it left open (its roll
    // shows KETUA I elected from them): the count, the turnout and the result of the
    // office being voted go on from them.
    void openElectionKeepsItsBallots()
    {
        // The open election's number; 0 would mean none is open.
        QCOMPARE(Election::openElection(DM()), qint64(100001));
        // The counts include ballots recorded before the upgrade.
        QCOMPARE(counted(QStringLiteral("KETUA I")), QStringLiteral("MJ-10000-1=2 MJ-10001-2=1"));
        QCOMPARE(counted(QStringLiteral("KETUA II")), QStringLiteral("MJ-10001-2=1"));
        QCOMPARE(Election::turnout(DM(), QStringLiteral("KETUA II")).ballots, 1);
    }

    // The election the old program left open goes on: its office, its roll, a ballot, the
    // count, the result; once closed, a new roll is validated and locked under the next
    // number, and voted.
    void electionGoesOn()
    {
        QCOMPARE(Election::openElection(DM()), qint64(100001));
        QCOMPARE(Election::currentOffice(DM()), QStringLiteral("KETUA II"));
        // Each roll member carries one status letter; after submit below, the chosen member's Y
        // becomes T, the letter MJ-10000-1 already has.
        QCOMPARE(ElectionFixture::lockedRoll(100001), QStringLiteral("MJ-10000-1:T,MJ-10001-2:Y,MJ-10002-1:U,MJ-10004-2:N"));
        QCOMPARE(candidates(), QStringLiteral("MJ-10001-2"));
        const QString notEligible = QStringLiteral("Maaf...%1 tidak dapat dipilih sebagai KETUA II. Pilihan anda tidak "
                                                   "dicatat, silakan pilih calon yang lain.");
        // A member whose roll letter is U is refused by name, and nothing is counted.
        QCOMPARE(TestDb::refusal([] { Election::castBallot(DM(), QStringLiteral("MJ-10002-1"), QStringLiteral("KETUA II")); }),
                 notEligible.arg(QStringLiteral("Pnt.DANIEL O'NEIL")));
        QVERIFY(TestDb::refusal([] { Election::castBallot(DM(), QStringLiteral("MJ-10000-1"), QStringLiteral("KETUA II")); })
                    .startsWith(QLatin1String("Maaf...Pnt.JOS")));   // elected KETUA I already
        // counted from what the election held before (see openElectionKeepsItsBallots)
        const int before = Election::turnout(DM(), QStringLiteral("KETUA II")).ballots;
        // A counted ballot returns the display name of the one chosen.
        QCOMPARE(Election::castBallot(DM(), QStringLiteral("MJ-10001-2"), QStringLiteral("KETUA II")),
                 QStringLiteral("Dkn.RUTH D'SOUZA"));
        const Election::Turnout turnout = Election::turnout(DM(), QStringLiteral("KETUA II"));
        QCOMPARE((QList<int>{turnout.roll.total, turnout.roll.voters(), turnout.roll.candidates(), turnout.roll.absent,
                             turnout.ballots}),
                 (QList<int>{4, 2, 1, 1, before + 1}));
        QCOMPARE(counted(QStringLiteral("KETUA II")), QStringLiteral("MJ-10001-2=%1").arg(before + 1));
        Election::submit(DM(), 100001, QStringLiteral("KETUA II"), QStringLiteral("MJ-10001-2"));
        QCOMPARE(ElectionFixture::lockedRoll(100001), QStringLiteral("MJ-10000-1:T,MJ-10001-2:T,MJ-10002-1:U,MJ-10004-2:N"));
        // Once submitted, no office is being voted.
        QCOMPARE(Election::currentOffice(DM()), QString());
        Election::close(DM(), 100001);
        // After close, no election is open.
        QCOMPARE(Election::openElection(DM()), qint64(0));

        // The new roll is staged from the council, five members.
        const Election::Transferred roll = Election::transfer(DM());
        QCOMPARE(roll.members, 5);
        Election::setStatus(DM(), QStringLiteral("MJ-10002-1"), Election::kTwoTerms);
        Election::setStatus(DM(), QStringLiteral("MJ-10003-2"), Election::kAbsent);
        const Election::Counters c = Election::counters(DM());
        // Setting one member to two terms and one to absent gives 5 total, 3 present, 1 absent, 1
        // two terms.
        QCOMPARE((QList<int>{c.total, c.present, c.absent, c.twoTerms}), (QList<int>{5, 3, 1, 1}));
        // Locking takes the next election number, 100002.
        QCOMPARE(Election::lock(DM(), roll.staging), qint64(100002));
        // The staged statuses show in the locked roll: two terms as U, absent as N, the rest Y.
        QCOMPARE(ElectionFixture::lockedRoll(100002),
                 QStringLiteral("MJ-10000-1:Y,MJ-10001-2:Y,MJ-10002-1:U,MJ-10003-2:N,MJ-10004-2:Y"));
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',no_validasi,tgl_vote,status) ORDER BY no_validasi "
                                     "SEPARATOR ' / ') FROM vote_phmj_validasi")),
                 QStringLiteral("100000|2022-03-20|Closed / 100001|2024-03-17|Closed / 100002|2024-04-02|Open"));

        // the old ballots for KETUA I are the earlier election's
        Election::setOffice(DM(), QStringLiteral("KETUA I"));
        // The ballot is cast in election 100002.
        QCOMPARE(Election::castBallot(DM(), QStringLiteral("MJ-10004-2"), QStringLiteral("KETUA I")),
                 QStringLiteral("Dkn.AÑA MARIA MÜLLER"));
        QCOMPARE(counted(QStringLiteral("KETUA I")), QStringLiteral("MJ-10004-2=1"));
        Election::submit(DM(), 100002, QStringLiteral("KETUA I"), QStringLiteral("MJ-10004-2"));
        Election::close(DM(), 100002);
        QCOMPARE(ElectionFixture::lockedRoll(100002),
                 QStringLiteral("MJ-10000-1:Y,MJ-10001-2:Y,MJ-10002-1:U,MJ-10003-2:N,MJ-10004-2:T"));
    }

    // The PINs the council members typed in the old program (hashed by the upgrade) are
    // compared exactly, a leading zero and an ended term included.
    void oldCouncilPins_data()
    {
        QTest::addColumn<QString>("nimp");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("elder") << "MJ-10000-1" << "12345" << true;
        QTest::newRow("elder, trailing blank") << "MJ-10000-1" << "12345 " << false;
        QTest::newRow("leading zero") << "MJ-10001-2" << "0420" << true;
        QTest::newRow("leading zero left out") << "MJ-10001-2" << "420" << false;
        QTest::newRow("letters") << "MJ-10002-1" << "abc12" << true;
        QTest::newRow("letters in capitals") << "MJ-10002-1" << "ABC12" << false;
        QTest::newRow("ended term") << "MJ-10003-2" << "1111" << true;
        QTest::newRow("another member's PIN") << "MJ-10003-2" << "12345" << false;
        QTest::newRow("never set") << "MJ-10004-2" << "" << false;
    }

    void oldCouncilPins()
    {
        QFETCH(QString, nimp);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        // A member whose PIN was never set has an empty column; any other must be a hash.
        const QString stored = text(QStringLiteral("SELECT pswd FROM majelis WHERE nimp=:m"), {{":m", nimp}});
        QVERIFY2(stored.isEmpty() || Password::isHash(stored), qPrintable(stored));
        QCOMPARE(Council::verifyPin(DM(), nimp, typed), matches);
        // Checking a PIN never rewrites the stored value.
        QCOMPARE(text(QStringLiteral("SELECT pswd FROM majelis WHERE nimp=:m"), {{":m", nimp}}), stored);
    }

    // An old active term is ended, an ended one stays frozen, an old member gets a new term
    // under the next number, with a PIN; the executive and the groups take the old terms.
    void councilChanges()
    {
        const QString row = QStringLiteral("SELECT CONCAT_WS('|',nij,pnt_dkn,periode,sts_aktif,tgl_mulai,tgl_selesai,"
                                           "IFNULL(alasan_selesai,'NULL'),username) FROM majelis WHERE nimp=:m");
        // A Council term is given by position: nimp, nij, kind, status, start, end, reason; ending
        // the active term is an update.
        Council::Saved saved = Council::save(DM(), {QStringLiteral("MJ-10004-2"), QStringLiteral("NJ-10000.10001"), Council::kDeacon,
                                                   Council::kEnded, QDate(2022, 4, 1), QDate(2024, 3, 31),
                                                   QStringLiteral("Pindah tugas")});
        QVERIFY(!saved.created);
        QCOMPARE(saved.nimp, QStringLiteral("MJ-10004-2"));
        // The period is built from the two years: 2022-04-01 to 2024-03-31 gives "2022-2024".
        QCOMPARE(text(row, {{":m", saved.nimp}}),
                 QStringLiteral("NJ-10000.10001|Dkn|2022-2024|Selesai|2022-04-01|2024-03-31|Pindah tugas|sekretaris"));
        // The term's photo is expected to equal the member's photo in detail_kk.
        QCOMPARE(text(QStringLiteral("SELECT %1 FROM majelis WHERE nimp='MJ-10004-2'").arg(TestDb::photoOf())),
                 text(QStringLiteral("SELECT %1 FROM detail_kk WHERE nij='NJ-10000.10001'").arg(TestDb::photoOf())));

        const QString ended = text(row, {{":m", QStringLiteral("MJ-10003-2")}});
        // An ended term is refused and its row stays exactly as it was.
        QCOMPARE(TestDb::refusal([] {
                     Council::save(DM(), {QStringLiteral("MJ-10003-2"), QStringLiteral("NJ-10002.10001"), Council::kElder,
                                          Council::kActive, QDate(2017, 4, 1), QDate(2027, 3, 31), {}});
                 }),
                 QStringLiteral("Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah"));
        QCOMPARE(text(row, {{":m", QStringLiteral("MJ-10003-2")}}), ended);

        saved = Council::save(DM(), {Council::kAuto, QStringLiteral("NJ-10002.10002"), Council::kDeacon, Council::kActive,
                                     QDate(2024, 4, 1), QDate(2029, 3, 31), {}});
        QVERIFY(saved.created);
        // The council counter continues from 10004 to 10005.
        QCOMPARE(saved.nimp, QStringLiteral("MJ-10005-1"));
        Council::setPin(DM(), saved.nimp, QStringLiteral("0007"));
        // The PIN is compared as text, so "0007" matches and "7" does not.
        QVERIFY(Council::verifyPin(DM(), saved.nimp, QStringLiteral("0007")));
        QVERIFY(!Council::verifyPin(DM(), saved.nimp, QStringLiteral("7")));

        // the executive: the old active holder corrected, the old ended one frozen
        const QByteArray photo =
            storedColumns(QStringLiteral("phmj"), QStringLiteral("nimp"), QStringLiteral("MJ-10000-1")).value("foto").toByteArray();
        const Executive::Saved holder = Executive::save(DM(), {QStringLiteral("MJ-10000-1"), QStringLiteral("Ketua I"),
                                                               Council::kActive, QDate(2022, 5, 1), QDate(2027, 3, 31), photo});
        // The active holder is updated in place: still one row, with the period built from the
        // years, 2022-2027.
        QVERIFY(!holder.created);
        QCOMPARE(holder.period, QStringLiteral("2022-2027"));
        QCOMPARE(TestDb::count(QStringLiteral("phmj WHERE nimp='MJ-10000-1'")), 1);
        QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|',jabatan,tgl_selesai,%1=:p) FROM phmj WHERE nimp='MJ-10000-1'")
                          .arg(TestDb::photoOf()),
                      {{":p", photo}}),
                 QStringLiteral("Ketua I|2027-03-31|1"));
        // An ended executive term is refused just like an ended council term.
        QCOMPARE(TestDb::refusal([] {
                     Executive::save(DM(), {QStringLiteral("MJ-10003-2"), QStringLiteral("Bendahara Umum"), Council::kActive,
                                            QDate(2017, 5, 1), QDate(2022, 4, 30), {}});
                 }),
                 QStringLiteral("Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah"));

        // the groups: an old placement moved; the new division takes the serving terms only
        QVERIFY(!CouncilGroups::assign(DM(), QStringLiteral("MJ-10002-1"), 3));
        // The member ends up in group 3 only: the old placement is replaced, not added to.
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(grup) FROM majelis_group WHERE nimp='MJ-10002-1'")), QStringLiteral("3"));
        // A fixed seed makes the random division the same on every run.
        QRandomGenerator random(7);
        // Dividing into 2 groups places 4 terms; MJ-10003-2 and MJ-10004-2, both ended, are left
        // out.
        QCOMPARE(CouncilGroups::divide(DM(), 2, random), 4);
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(nimp ORDER BY nimp) FROM majelis_group")),
                 QStringLiteral("MJ-10000-1,MJ-10001-2,MJ-10002-1,MJ-10005-1"));
    }

private:
    // Receives the upgrade's backups and is removed with the test object.
    QTemporaryDir m_backups;
};

// Builds a main that runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestAdopted)
#include "test_adopted.moc"
