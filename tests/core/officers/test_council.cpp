// The council register: numbers shared by men and women and never given twice, terms
// frozen once ended, the member's photo, the period and reason, and the PIN kept hashed.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/officers/Council.h"
#include "core/shell/Password.h"
#include "support/TestDb.h"

#include <QCryptographicHash>
#include <QDate>
#include <QSqlQuery>
#include <QTest>

namespace {

// Database name for these cases; the concurrent case hands it to TestDb::atOnce.
const QString kDatabase = QStringLiteral("t_officers_council");
const QString kAna = QStringLiteral("NJ-10000.10000");     // a woman with a photo
const QString kBudi = QStringLiteral("NJ-10000.10001");    // a man without one
const QString kChris = QStringLiteral("NJ-10000.10002");   // sex not recorded
// Bytes stored as kAna's photo. row() shows their MD5, so the expected text is built from these
// same bytes.
const QByteArray kAnaPhoto("\xFF\xD8\xFF ana");
// The one refusal setPin gives for every number that names no stored row.
const QString kNotFound = QStringLiteral("NIMP tidak ditemukan. PIN anda tidak dapat di-ubah");

// Runs the statement through DM with bound parameters. It returns the first column of the first
// row, or a null QVariant when no row comes back.
QVariant value(const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    QSqlQuery q = DM().execute(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// The column text is spliced into the SQL so callers can pass expressions, while nimp is bound as
// a parameter.
QVariant column(const QString &nimp, const QString &column)
{
    return value(QStringLiteral("SELECT %1 FROM majelis WHERE nimp=:m").arg(column), {{":m", nimp}});
}

// The whole row as text, NULLs shown.
QString row(const QString &nimp)
{
    // IFNULL shows missing reason, photo and PIN as 'NULL'; CONCAT_WS would otherwise skip them
    // and shift the fields. The photo is shown by its MD5 through the expression TestDb::photoOf
    // gives.
    return column(nimp, QStringLiteral("CONCAT_WS('|',nimp,nij,pnt_dkn,periode,sts_aktif,tgl_mulai,tgl_selesai,"
                                       "IFNULL(alasan_selesai,'NULL'),IFNULL(MD5(%1),'NULL'),"
                                       "IFNULL(pswd,'NULL'),username)").arg(TestDb::photoOf()))
        .toString();
}

int councilRows() { return value(QStringLiteral("SELECT COUNT(*) FROM majelis")).toInt(); }

void addMember(const QString &nij, const QString &name, const QString &sex, const QByteArray &photo)
{
    // An empty photo is bound as a null QByteArray variant, so foto is stored as NULL rather than
    // as empty bytes. The name is bound to both name columns.
    DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_dpn,nama_gabung,sex,sts_hidup,foto) "
                                "VALUES ('NK-10000',:j,:n,:n,:s,'Hidup',:f)"),
                 {{":j", nij}, {":n", name}, {":s", sex},
                  {":f", photo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(photo)}});
}

// A new elder's term 2017-2022, as the entry window presets it.
Council::Member term(const QString &nij, const QString &nimp = Council::kAuto)
{
    // With the default kAuto nimp, save draws a new number. The reason is left empty.
    return {nimp, nij, Council::kElder, Council::kActive, QDate(2017, 1, 1), QDate(2022, 12, 31), {}};
}

QString newNumber(const QString &nij)
{
    const Council::Saved saved = Council::save(DM(), term(nij));
    // Returns "not created" instead of a number when save changed an existing row, so a comparison
    // with an expected number fails visibly.
    if (!saved.created)
        return QStringLiteral("not created");
    return saved.nimp;
}

}

class TestCouncil : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        // This user name is what the username column is expected to hold.
        Session::setUserName(QStringLiteral("sekretaris"));
    }

    void init()
    {
        // Clearing number_series makes each case's first number 10000. foto_default is emptied so
        // only photoOfTheMembers_data adds a default photo.
        TestDb::clear({"majelis", "detail_kk", "number_series", "foto_default"});
        addMember(kAna, QStringLiteral("ANA"), QStringLiteral("Wanita"), kAnaPhoto);
        addMember(kBudi, QStringLiteral("BUDI"), QStringLiteral("Pria"), {});
        // kChris's empty sex is what the refusal for "neither man nor woman" relies on.
        addMember(kChris, QStringLiteral("CHRIS"), QString(""), {});
    }

    // One sequence whatever the suffix; a deleted row's number is not given again.
    void numbersAreSharedAndNeverReused()
    {
        // A woman's number ends in -2 and a man's in -1, but both draw from one sequence: 10000,
        // then 10001.
        QCOMPARE(newNumber(kAna), QStringLiteral("MJ-10000-2"));
        QCOMPARE(newNumber(kBudi), QStringLiteral("MJ-10001-1"));
        Council::remove(DM(), QStringLiteral("MJ-10001-1"));
        QCOMPARE(councilRows(), 1);
        // 10001 was deleted, yet the next number is 10002, so a removed number is not given out
        // again.
        QCOMPARE(newNumber(kBudi), QStringLiteral("MJ-10002-1"));
        // A person serving another term gets a number of its own.
        QCOMPARE(newNumber(kAna), QStringLiteral("MJ-10003-2"));
        // The elder's office is stored as 'Pnt', the period is built from the years of the dates,
        // and the photo is copied from the member's row. The PIN stays NULL until set.
        QCOMPARE(row(QStringLiteral("MJ-10000-2")),
                 "MJ-10000-2|" + kAna + "|Pnt|2017-2022|Aktif|2017-01-01|2022-12-31|NULL|"
                     + QString::fromLatin1(QCryptographicHash::hash(kAnaPhoto, QCryptographicHash::Md5).toHex())
                     + "|NULL|sekretaris");
    }

    void workstationsAtOnceGetDistinctNumbers()
    {
        const QStringList errors = TestDb::atOnce(4, kDatabase, [](DataModule &dm, int n) {
            // Odd workers save kAna and even ones kBudi, so both suffixes draw at once.
            Council::save(dm, term(n % 2 ? kAna : kBudi));
        });
        QCOMPARE(errors, QStringList(4));
        // SUBSTRING takes the five sequence digits after "MJ-". Four distinct values from 10000
        // show that no number was given twice.
        QCOMPARE(value("SELECT GROUP_CONCAT(SUBSTRING(nimp,4,5) ORDER BY nimp) FROM majelis").toString(),
                 QStringLiteral("10000,10001,10002,10003"));
    }

    // Refused before anything is written: no row changes and no number is used up.
    void refusals_data()
    {
        QTest::addColumn<QString>("nimp");
        QTest::addColumn<QString>("nij");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no member picked")
            << "[Auto]" << "" << "Maaf...Jemaat belum dipilih. Pilih jemaat dengan tombol \"...\" di samping NIJ";
        // A nij of blanks is refused like an empty one.
        QTest::newRow("member of blanks")
            << "[Auto]" << "  " << "Maaf...Jemaat belum dipilih. Pilih jemaat dengan tombol \"...\" di samping NIJ";
        QTest::newRow("member not in the register")
            << "[Auto]" << "NJ-10099.10000" << "Maaf...Jemaat dengan NIJ NJ-10099.10000 tidak ditemukan";
        // kChris has an empty sex, so no suffix can be chosen.
        QTest::newRow("sex neither man nor woman")
            << "[Auto]" << kChris
            << "Maaf...Jenis kelamin jemaat ini bukan \"Pria\" atau \"Wanita\", NIMP tidak dapat dibuat";
        // MJ-10004-1 is stored below as ended, so any change to it is refused.
        QTest::newRow("ended term") << "MJ-10004-1" << kAna
                                    << "Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah";
    }

    void refusals()
    {
        QFETCH(QString, nimp);
        QFETCH(QString, nij);
        QFETCH(QString, refusal);
        // An ended term as an older version stored it, without a series mark.
        DM().execute(QStringLiteral("INSERT INTO majelis(nimp,nij,pnt_dkn,periode,sts_aktif,tgl_mulai,tgl_selesai,"
                                    "alasan_selesai,username) VALUES ('MJ-10004-1',:j,'Dkn','2010-2015','Selesai',"
                                    "'2010-01-01','2015-12-31','MENINGGAL','lama')"),
                     {{":j", kBudi}});
        // The ended row as stored, to prove the refusal changed nothing in it.
        const QString before = row(QStringLiteral("MJ-10004-1"));
        QCOMPARE(TestDb::refusal([&] { Council::save(DM(), term(nij, nimp)); }), refusal);
        QCOMPARE(councilRows(), 1);
        QCOMPARE(row(QStringLiteral("MJ-10004-1")), before);
        // The next number is 10005. The sequence counts the stored 10004 without a series mark,
        // and the refusals used up no number.
        QCOMPARE(newNumber(kAna), QStringLiteral("MJ-10005-2"));
    }

    // The period follows the dates at every save; a reason is kept only for an ended term,
    // and a change takes the photo of the member it now names.
    void periodAndReason_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reason");   // stored
        // An active term drops the typed reason, so alasan_selesai stays NULL.
        QTest::newRow("still active: a typed reason is not kept") << "Aktif" << "NULL";
        QTest::newRow("ended with its reason") << "Selesai" << "PINDAH";
    }

    void periodAndReason()
    {
        QFETCH(QString, status);
        QFETCH(QString, reason);
        Council::Member m = term(kAna);
        m.reason = QStringLiteral("SAKIT");
        // On the first save the typed reason is dropped because the term is active.
        m.nimp = Council::save(DM(), m).nimp;
        QCOMPARE(column(m.nimp, "CONCAT_WS('|',periode,IFNULL(alasan_selesai,'NULL'))").toString(),
                 QStringLiteral("2017-2022|NULL"));

        // A different user saves the change, so username shows the last saver.
        Session::setUserName(QStringLiteral("pendeta"));
        m.nij = kBudi;
        m.office = Council::kDeacon;
        m.status = status;
        m.start = QDate(2018, 12, 31);
        m.end = QDate(2023, 1, 1);
        m.reason = QStringLiteral("PINDAH");
        const Council::Saved changed = Council::save(DM(), m);
        Session::setUserName(QStringLiteral("sekretaris"));
        QVERIFY(!changed.created);
        QCOMPARE(changed.nimp, m.nimp);
        QCOMPARE(councilRows(), 1);
        // The number keeps its -2 suffix although it now names kBudi. The photo becomes kBudi's,
        // which is NULL, and the period follows the new years.
        QCOMPARE(row(m.nimp), "MJ-10000-2|" + kBudi + "|Dkn|2018-2023|" + status + "|2018-12-31|2023-01-01|" + reason
                                  + "|NULL|NULL|pendeta");
    }

    // The row holds the member's own photo, never the default one.
    void photoIsTheMembers_data()
    {
        QTest::addColumn<QString>("nij");
        QTest::addColumn<QByteArray>("photo");
        QTest::newRow("member with a photo") << kAna << kAnaPhoto;
        QTest::newRow("member without one") << kBudi << QByteArray();
    }

    void photoIsTheMembers()
    {
        QFETCH(QString, nij);
        QFETCH(QByteArray, photo);
        // A default photo exists, yet a member without a photo still gets NULL, never this row.
        DM().execute(QStringLiteral("INSERT INTO foto_default(foto) VALUES ('default')"));
        const QString nimp = newNumber(nij);
        QCOMPARE(column(nimp, TestDb::photoOf()).toByteArray(), photo);
        // kBudi's empty QByteArray must come back as SQL NULL, not as empty bytes.
        QCOMPARE(column(nimp, TestDb::photoOf()).isNull(), photo.isEmpty());
    }

    void pastTheLastNumber_data()
    {
        QTest::addColumn<QString>("setup");
        // The sequence is already at 99999 through the series mark.
        QTest::newRow("series mark at 99999")
            << "INSERT INTO number_series(name,last_value) VALUES ('majelis.nimp',99999)";
        // Without a series mark, a stored 99999 alone stops the sequence too.
        QTest::newRow("stored MJ-99999-1") << "INSERT INTO majelis(nimp,nij,sts_aktif) VALUES ('MJ-99999-1','x','Aktif')";
    }

    void pastTheLastNumber()
    {
        QFETCH(QString, setup);
        DM().execute(setup);
        const int before = councilRows();
        QString error;
        try {
            Council::save(DM(), term(kAna));
        } catch (const DbError &e) {
            error = e.text();
        }
        QCOMPARE(error, QStringLiteral("Nomor urut NIMP sudah mencapai batas 99999. Data tidak disimpan."));
        // The refusal arrives as a DbError with this text, and no row is added.
        QCOMPARE(councilRows(), before);
    }

    // The PIN is compared exactly; a PIN stored as typed by an older version is accepted
    // once by exact comparison and then kept as its hash.
    void pin_data()
    {
        QTest::addColumn<QString>("how");   // "set", "plain" (written as typed), "none"
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("set, same") << "set" << "aB12" << "aB12" << true;
        QTest::newRow("set, other case") << "set" << "aB12" << "ab12" << false;
        QTest::newRow("set, trailing blank") << "set" << "aB12" << "aB12 " << false;
        QTest::newRow("set, other pin") << "set" << "aB12" << "aB13" << false;
        QTest::newRow("set, nothing typed") << "set" << "aB12" << "" << false;
        QTest::newRow("never set") << "none" << "" << "aB12" << false;
        QTest::newRow("never set, nothing typed") << "none" << "" << "" << false;
        // An empty stored PIN never matches, even when nothing is typed.
        QTest::newRow("stored empty, nothing typed") << "plain" << "" << "" << false;
        QTest::newRow("as typed, same") << "plain" << "12345" << "12345" << true;
        QTest::newRow("as typed, other case") << "plain" << "aB12" << "AB12" << false;
        QTest::newRow("as typed, trailing blank") << "plain" << "12345" << "12345 " << false;
        QTest::newRow("as typed, nothing typed") << "plain" << "12345" << "" << false;
    }

    void pin()
    {
        QFETCH(QString, how);
        QFETCH(QString, pin);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        const QString nimp = newNumber(kAna);
        if (how == QLatin1String("set")) {
            Council::setPin(DM(), nimp, pin);
            const QString stored = column(nimp, "pswd").toString();
            // setPin stores a hash, never the typed PIN.
            QVERIFY(Password::isHash(stored));
        } else if (how == QLatin1String("plain")) {
            // With no WHERE this writes the PIN as typed into every row; the case has just one.
            DM().execute(QStringLiteral("UPDATE majelis SET pswd=:p"), {{":p", pin}});
        }
        QCOMPARE(Council::verifyPin(DM(), nimp, typed), matches);

        const QString after = column(nimp, "pswd").toString();
        if (how != QLatin1String("plain"))
            return;
        if (!matches) {
            // A wrong PIN leaves the stored text untouched.
            QCOMPARE(after, pin);   // left as it was
            return;
        }
        // A match rewrites the stored PIN as a hash string beginning "$argon2". The same PIN still
        // verifies after that, and a trailing blank still fails.
        QVERIFY(after.startsWith(QLatin1String("$argon2")));
        QVERIFY(Council::verifyPin(DM(), nimp, typed));
        QVERIFY(!Council::verifyPin(DM(), nimp, typed + QLatin1Char(' ')));
    }

    void setPinRefusals_data()
    {
        QTest::addColumn<QString>("nimp");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("number not given yet") << "[Auto]" << "12345" << kNotFound;
        QTest::newRow("no number") << "" << "12345" << kNotFound;
        QTest::newRow("number not stored") << "MJ-10099-1" << "12345" << kNotFound;
        QTest::newRow("no pin") << "MJ-10000-2" << "" << "Maaf...PIN belum dimasukkan";
        // An empty refusal means setPin went through, so an ended term still takes a PIN.
        QTest::newRow("ended term takes a pin") << "MJ-10000-2" << "12345" << "";
    }

    void setPinRefusals()
    {
        QFETCH(QString, nimp);
        QFETCH(QString, pin);
        QFETCH(QString, refusal);
        Council::Member m = term(kAna);
        m.status = Council::kEnded;
        // A term saved as ended still gets the first number with the woman's suffix.
        QCOMPARE(Council::save(DM(), m).nimp, QStringLiteral("MJ-10000-2"));
        QCOMPARE(TestDb::refusal([&] { Council::setPin(DM(), nimp, pin); }), refusal);
        // pswd stays NULL exactly when setPin was refused, and the PIN verifies only when it was
        // set.
        QCOMPARE(column("MJ-10000-2", "pswd").isNull(), !refusal.isEmpty());
        QCOMPARE(Council::verifyPin(DM(), "MJ-10000-2", "12345"), refusal.isEmpty());
    }
};

// Runs the cases without a GUI application.
QTEST_GUILESS_MAIN(TestCouncil)
#include "test_council.moc"
