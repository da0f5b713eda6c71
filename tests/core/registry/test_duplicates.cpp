// Members who may be registered twice: names compared as the check compares them, the
// members a new one is shown against, and the register's pairs.
#include "core/DataModule.h"
#include "core/registry/Duplicates.h"
#include "core/registry/Register.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

const QString kDatabase = QStringLiteral("t_registry_duplicates");

// Every member is on family card NK-10000 in sector 1. An omitted card or card number is bound as
// an empty text.
void addMember(const QString &nij, const QString &name, const QString &born, const QString &status,
               const QString &card = {}, const QString &cardNumber = {})
{
    DM().execute(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,tgl_lahir,sts_hidup,id_card,no_id_card,sekpel) "
                                "VALUES ('NK-10000',:j,:n,:b,:s,:c,:cn,1)"),
                 {{":j", nij}, {":n", name}, {":b", born}, {":s", status}, {":c", card}, {":cn", cardNumber}});
}

// The new member carries Register::kAuto as its nij, since it is not yet registered.
Register::Member newMember(const QString &first, const QString &last, const QDate &born, const QString &card = {},
                           const QString &cardNumber = {})
{
    Register::Member m;
    m.nik = QStringLiteral("NK-10000");
    m.nij = Register::kAuto;
    m.firstName = first;
    m.lastName = last;
    m.birthDate = born;
    m.idCard = card;
    m.idCardNumber = cardNumber;
    return m;
}

// Each match is rendered as "nij reason", so both the order and the reason of every match are
// compared.
QStringList nijs(const QList<Duplicates::Match> &matches)
{
    QStringList values;
    for (const Duplicates::Match &m : matches)
        values << m.nij + QLatin1Char(' ') + m.reason;
    return values;
}

}

class TestDuplicates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        addMember("NJ-10000.10000", "YOHANES LIE", "1980-05-17", "Hidup", "KTP", "3174000011112222");
        // YOHANIS with two blanks must still count as similar to YOHANES LIE (10000).
        addMember("NJ-10000.10001", "YOHANIS  LIE", "1980-05-17", "Hidup");
        addMember("NJ-10000.10002", "PETRUS LIE", "1980-05-17", "Hidup");
        // Same name and birth date as 10000 but deceased, so neither forMember nor inRegister may
        // pair it.
        addMember("NJ-10000.10003", "YOHANES LIE", "1980-05-17", "Meninggal");
        addMember("NJ-10000.10004", "MARIA O'NEIL", "1990-01-02", "Hidup", "SIM", "777");
        // 10005 and 10006 have the zero date and an empty or blank KTP number, so neither the date
        // nor the card may pair them.
        addMember("NJ-10000.10005", "ANTON", "1899-12-30", "Hidup", "KTP", "");
        addMember("NJ-10000.10006", "ANTON", "1899-12-30", "Hidup", "KTP", " ");
        // DEWI's KTP number has a trailing blank; it still matches 10000's number. SUSANA has the
        // same number under another kind.
        addMember("NJ-10000.10007", "DEWI", "2001-07-07", "Hidup", "KTP", "3174000011112222 ");
        addMember("NJ-10000.10008", "SUSANA", "2001-07-08", "Hidup", "SIM", "3174000011112222");
    }

    void similarNames_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("similar");
        // Only the letters count: case, blanks, punctuation and accents are set aside before
        // comparing.
        QTest::newRow("same") << "YOHANES LIE" << "YOHANES LIE" << true;
        QTest::newRow("case") << "yohanes lie" << "YOHANES LIE" << true;
        QTest::newRow("blanks and punctuation") << "O'NEIL-SMITH" << "ONEIL SMITH" << true;
        QTest::newRow("accents") << "JOSÉ ANDRÉ" << "JOSE ANDRE" << true;
        QTest::newRow("one letter, long") << "YOHANES LIE" << "YOHANIS LIE" << true;
        QTest::newRow("two letters, long") << "CHRISTOPHER TAN" << "KRISTOPHER TAN" << true;
        // One letter differs and counts as similar on a short name; two differ and count only on a
        // longer one.
        QTest::newRow("one letter, short") << "MARIA" << "MARTA" << true;
        QTest::newRow("two letters, short") << "MARIA" << "MARINA S" << false;
        QTest::newRow("three letters, long") << "YOHANES LIE" << "YOHANA LIEM" << false;
        QTest::newRow("other names") << "YOHANES LIE" << "PETRUS LIE" << false;
        // Two names with no letters are not similar, even though they are equal once reduced.
        QTest::newRow("no letters") << "--" << "" << false;
    }

    void similarNames()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, similar);
        QCOMPARE(Duplicates::similarNames(a, b), similar);
        // Comparing in both orders shows that the test does not depend on argument order.
        QCOMPARE(Duplicates::similarNames(b, a), similar);
    }

    void forMember_data()
    {
        QTest::addColumn<Register::Member>("member");
        QTest::addColumn<QStringList>("found");
        const QString byBirth = Duplicates::kSameBirthSimilarName, byCard = Duplicates::kSameIdCard;
        // 10001 matches despite its spelling and double blank. PETRUS differs in name and 10003 is
        // deceased.
        QTest::newRow("same birth date, similar names; deceased left out")
            << newMember("Yohanes", "Lie", QDate(1980, 5, 17))
            << QStringList{"NJ-10000.10000 " + byBirth, "NJ-10000.10001 " + byBirth};
        QTest::newRow("same name, other birth date") << newMember("YOHANES", "LIE", QDate(1980, 5, 18)) << QStringList{};
        // The zero date 1899-12-30 and a missing date never match, so ANTON with either finds
        // neither 10005 nor 10006.
        QTest::newRow("zero date never matches") << newMember("ANTON", {}, QDate(1899, 12, 30)) << QStringList{};
        QTest::newRow("no date never matches") << newMember("ANTON", {}, QDate()) << QStringList{};
        // 10000 matches by both birth and card but appears once, with the birth reason. 10007
        // matches by card despite its trailing blank. Birth matches come first.
        QTest::newRow("same card, listed once")
            << newMember("YOHANES", "LIE", QDate(1980, 5, 17), "KTP", "3174000011112222")
            << QStringList{"NJ-10000.10000 " + byBirth, "NJ-10000.10001 " + byBirth, "NJ-10000.10007 " + byCard};
        // A SIM with this number finds only 10008, so a card match needs both the kind and the
        // number.
        QTest::newRow("same card number, other kind")
            << newMember("BUDI", {}, QDate(1970, 1, 1), "SIM", "3174000011112222") << QStringList{"NJ-10000.10008 " + byCard};
        // A blank number matches neither 10005's empty number nor 10006's blank one.
        QTest::newRow("empty card number never matches") << newMember("BUDI", {}, QDate(1970, 1, 1), "KTP", " ") << QStringList{};
    }

    void forMember()
    {
        QFETCH(Register::Member, member);
        QFETCH(QStringList, found);
        QCOMPARE(nijs(Duplicates::forMember(DM(), member)), found);
    }

    void inRegister()
    {
        QStringList pairs;
        // The card pair 10007/10000 comes before the birth pair 10000/10001. No pair involves
        // deceased 10003 or the zero-dated ANTONs.
        for (const Duplicates::Pair &p : Duplicates::inRegister(DM()))
            pairs << p.first.nij + QLatin1Char('/') + p.second.nij + QLatin1Char(' ') + p.first.reason;
        QCOMPARE(pairs, (QStringList{"NJ-10000.10007/NJ-10000.10000 " + Duplicates::kSameIdCard,
                                     "NJ-10000.10000/NJ-10000.10001 " + Duplicates::kSameBirthSimilarName}));
    }
};

QTEST_GUILESS_MAIN(TestDuplicates)
#include "test_duplicates.moc"
