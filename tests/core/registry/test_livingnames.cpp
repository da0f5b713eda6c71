// The member picker's names in memory give exactly the rows of the picker's statement:
// the same members for a text (accents and case as the collation compares them, "%" and
// "_" taken literally), each pick's conditions, the same order and limit; and they follow
// what another workstation adds, renames, marks deceased and deletes, a change committed
// late included.
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/registry/LivingNames.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

// Every connection in this file, the other workstations' too, is configured with this name, so all
// of them read and write one register.
const QString kDatabase = QStringLiteral("t_registry_livingnames");
using Mark = MemberFilter::Mark;

// One fixture row of detail_kk. A null char pointer, a null name or an empty sector variant is
// written as SQL NULL by insert, never as empty text.
struct Member
{
    const char *nij;
    // An empty but non-null QString stays empty text. The fixture has one of each, so both must
    // sort and match as the statement has them.
    QString name;   // null: no name
    QVariant sector;
    // These go to sts_hidup, baptis and sidi. Their mixed spellings ("Hidup", "HIDUP", "Sudah")
    // check that marks compare as the server compares them.
    const char *status, *baptism, *confirmation;
};

// Names that sort and match alike or nearly so; inserted out of order.
const QList<Member> kMembers = {
    {"NJ-10000.10003", QStringLiteral("ANNA"), 1, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10000.10001", QStringLiteral("ANNA"), 2, "Hidup", "BELUM", "BELUM"},
    {"NJ-10000.10002", QStringLiteral("anna"), 1, "HIDUP", "Sudah", "BELUM"},
    {"NJ-10000.10004", QStringLiteral("ANNA "), 3, "Hidup", "SUDAH", nullptr},
    {"NJ-10000.10005", QStringLiteral("ÄNNA"), {}, "Hidup", nullptr, "SUDAH"},
    {"NJ-10000.10006", QStringLiteral("ANNA!"), 1, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10000.10007", QStringLiteral("AN NA"), 1, "Hidup", "BELUM", "BELUM"},
    {"NJ-10000.10008", QStringLiteral("ANNA MARIA"), 2, "Meninggal", "SUDAH", "SUDAH"},
    {"NJ-10001.10000", QStringLiteral("STRAßE"), 2, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10001.10001", QStringLiteral("STRASSE"), 2, "Hidup", "SUDAH", "BELUM"},
    {"NJ-10001.10002", QStringLiteral("A_B"), 3, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10001.10003", QStringLiteral("A%B"), 3, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10001.10004", QStringLiteral("AXB"), 3, "Hidup", "BELUM", "BELUM"},
    {"NJ-10001.10005", QStringLiteral("A\\B"), 3, "Hidup", "BELUM", "BELUM"},
    {"NJ-10002.10000", QStringLiteral("ÉLISE"), 4, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10002.10001", QStringLiteral("ELISE"), 4, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10002.10002", QStringLiteral("ÉLİSE"), 4, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10002.10003", QStringLiteral("MARIA 😀"), 5, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10002.10004", QStringLiteral("MARIA 😁"), 5, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10002.10005", QStringLiteral("MARIA\u0001"), 5, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10002.10006", QStringLiteral("MARIA\u00AD"), 5, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10002.10007", QString(), 5, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10002.10008", QStringLiteral(""), 5, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10002.10009", QStringLiteral("张伟"), 6, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10002.10010", QStringLiteral("O'NEIL-SMITH"), 6, "Hidup", "SUDAH", "SUDAH"},
    {"NJ-10002.10011", QStringLiteral("ZZ"), 6, nullptr, "SUDAH", "SUDAH"},
};

// NULL written as such: a null value bound may reach the server as an empty text.
void insert(DataModule &dm, const Member &m)
{
    // Only non-null values get a placeholder and a bound pair. A null is spelled out as NULL in
    // values, so the placeholder list and params hold the bound columns only.
    QList<QPair<QString, QVariant>> params;
    QStringList values;
    // Appends to values in call order. The calls below must follow the column list of the insert
    // statement, or values land in the wrong columns.
    const auto value = [&](const char *param, const QVariant &v) {
        if (v.isNull()) {
            values << QStringLiteral("NULL");
            return;
        }
        values << QLatin1String(param);
        params << qMakePair(QString::fromLatin1(param), v);
    };
    // A null pointer gives an invalid QVariant, which value() then writes as the literal NULL.
    const auto text = [](const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    value(":ni", QString::fromLatin1(m.nij));
    // The name is checked with QString::isNull instead of being wrapped directly. Only the
    // null-name row becomes NULL, while the empty-name row is bound as empty text.
    value(":ng", m.name.isNull() ? QVariant() : QVariant(m.name));
    value(":se", m.sector);
    value(":sh", text(m.status));
    value(":ba", text(m.baptism));
    value(":si", text(m.confirmation));
    // Every fixture row gets family NK-1. Family numbers play no part in what the picker matches.
    dm.execute(QStringLiteral("insert into detail_kk(nik,nij,nama_gabung,sekpel,sts_hidup,baptis,sidi) values ('NK-1',")
                   + values.join(QLatin1Char(',')) + QLatin1Char(')'),
               params);
}

// The reference rows: LivingNames::select builds on a plain "select nij" over detail_kk with the
// same text, filter and limit, and the nijs are kept in the order the server returns them.
QStringList fromStatement(const QString &text, const MemberFilter &filter, int limit)
{
    Query q(DM());
    LivingNames::select(q, {QStringLiteral("select nij from detail_kk")}, text, filter, limit);
    q.open();
    QStringList nijs;
    for (int r = 0; r < q.recordCount(); ++r)
        nijs << q.cell(r, 0).toString();
    return nijs;
}

// The in-memory answer as a list of nijs in find's order. Comparing QStringLists checks membership
// and order at once.
QStringList fromMemory(LivingNames &names, const QString &text, const MemberFilter &filter, int limit)
{
    QStringList nijs;
    for (const LivingNames::Found &f : names.find(text, filter, limit))
        nijs << f.nij;
    return nijs;
}

// A default-constructed MemberFilter, named so call sites read as "no conditions". The data rows
// default to the same value.
MemberFilter anyone()
{
    return {};
}

}

class TestLivingNames : public QObject
{
    Q_OBJECT
private slots:
    // One list loaded while the register was empty and given every member as a change (so
    // its order is the one it works out itself), one loaded afterwards in the server's order.
    void initTestCase()
    {
        // QVERIFY ends the test case at once if the database cannot be prepared, so no list is
        // built on a missing register.
        QVERIFY(TestDb::useFresh(kDatabase));
        // m_followed is reloaded while detail_kk is still empty, so all 26 fixture rows can reach
        // it only through refresh.
        m_followed = std::make_unique<LivingNames>(DM());
        m_followed->reload();
        // A second DataModule with its own connection stands for another workstation. Its inserts
        // are changes to be followed, not rows read at reload.
        DataModule other(QStringLiteral("other-workstation"));
        other.configure(TestDb::settings(kDatabase));
        QVERIFY(other.connectDatabase());
        for (const Member &m : kMembers)
            insert(other, m);
        // One refresh must take in all 26 inserts at once, placing each where its own ordering
        // puts it.
        m_followed->refresh();
        // Built after the inserts, this list gets every row from one reload, in the server's
        // order.
        m_loaded = std::make_unique<LivingNames>(DM());
        m_loaded->reload();
    }

    void sameRowsAsTheStatement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MemberFilter>("filter");
        QTest::addColumn<int>("limit");
        // The default limit of 500 is above the 26 fixture rows, so only rows passing a smaller
        // limit test where the cut falls.
        const auto row = [](const char *name, const QString &text, MemberFilter filter = {}, int limit = 500) {
            QTest::newRow(name) << text << filter << limit;
        };
        row("everyone", QString());
        // Limit 3 of 26 rows with no text: both lists must stop at the same three rows the
        // statement gives.
        row("first three", QString(), anyone(), 3);
        // Each text row from here on probes one way the collation or the LIKE pattern could differ
        // from a plain comparison. The test asserts only agreement with the statement, not which
        // rows match.
        row("case and accents alike", QStringLiteral("anna"));
        row("an accent typed", QStringLiteral("Ä"));
        row("dotted capital", QStringLiteral("İ"));
        row("sharp s is not SS", QStringLiteral("ß"));
        row("SS is not sharp s", QStringLiteral("SS"));
        row("underscore literal", QStringLiteral("_"));
        row("percent literal", QStringLiteral("A%"));
        row("backslash literal", QStringLiteral("\\"));
        row("blank", QStringLiteral(" "));
        row("trailing blank typed", QStringLiteral("ANNA "));
        row("an emoji", QStringLiteral("😀"));
        row("control character", QStringLiteral("\u0001"));
        row("soft hyphen", QStringLiteral("\u00AD"));
        row("ideographs", QStringLiteral("伟"));
        row("apostrophe", QStringLiteral("'N"));
        row("nothing matches", QStringLiteral("QQ"));
        // The filter fields are the baptism mark, the confirmation mark and the sector, as the row
        // names pair them.
        row("baptised", QStringLiteral("A"), {Mark::Yes, Mark::Any, {}});
        row("not baptised", QStringLiteral("A"), {Mark::No, Mark::Any, {}});
        row("baptised, not confirmed", QString(), {Mark::Yes, Mark::No, {}});
        row("baptised and confirmed", QString(), {Mark::Yes, Mark::Yes, {}});
        row("sector 1", QStringLiteral("N"), {Mark::Any, Mark::Any, 1});
        // No fixture row has sector 0, while NJ-10000.10005 has a null sector. A 0 treated like
        // null would show up here.
        row("sector 0", QString(), {Mark::Any, Mark::Any, 0});
        // Sector 5 holds six fixture rows, so limit 2 cuts inside the filtered set rather than the
        // whole list.
        row("sector and limit", QString(), {Mark::Any, Mark::Any, 5}, 2);
    }

    void sameRowsAsTheStatement()
    {
        QFETCH(QString, text);
        QFETCH(MemberFilter, filter);
        QFETCH(int, limit);
        // The statement runs once per data row. Both lists must equal that one result.
        const QStringList expected = fromStatement(text, filter, limit);
        QCOMPARE(fromMemory(*m_loaded, text, filter, limit), expected);
        QCOMPARE(fromMemory(*m_followed, text, filter, limit), expected);
    }

    // Another workstation adds, renames, marks deceased, deletes, moves and baptises; one of
    // its changes commits only after a later one was read.
    void followsAnotherWorkstation()
    {
        // A separate connection for the other workstation. Every statement here commits on its own
        // before the refresh reads it.
        DataModule other(QStringLiteral("other-workstation"));
        other.configure(TestDb::settings(kDatabase));
        QVERIFY(other.connectDatabase());
        // A new living member whose name contains ANNA, so it must appear among the "ANNA" and
        // "NN" matches.
        insert(other, {"NJ-10003.10000", QStringLiteral("BARU ANNA"), 1, "Hidup", "BELUM", "BELUM"});
        // The new name differs from the old one only in case, so it tests that a rename keeps the
        // member's place among names that compare equal.
        other.execute(QStringLiteral("update detail_kk set nama_gabung='Anna' where nij='NJ-10000.10001'"));
        // Status Meninggal: this member must leave the living list.
        other.execute(QStringLiteral("update detail_kk set sts_hidup='Meninggal' where nij='NJ-10000.10003'"));
        other.execute(QStringLiteral("delete from detail_kk where nij='NJ-10000.10002'"));
        // Moved to sector 9 and baptised in one statement. The sector-9 filter and the baptised
        // filter below each see it only if both changes are taken in.
        other.execute(QStringLiteral("update detail_kk set sekpel=9, baptis='SUDAH' where nij='NJ-10000.10007'"));
        // Back to Hidup: a member absent at load must now be added.
        other.execute(QStringLiteral("update detail_kk set sts_hidup='Hidup' where nij='NJ-10000.10008'"));

        // written first, committed last: its change number is below one already read
        DataModule late(QStringLiteral("late-workstation"));
        late.configure(TestDb::settings(kDatabase));
        QVERIFY(late.connectDatabase());
        // The late connection keeps its transaction open, so its rename is written but not visible
        // to other connections.
        late.execute(QStringLiteral("start transaction"));
        late.execute(QStringLiteral("update detail_kk set nama_gabung='ANNA LATE' where nij='NJ-10001.10004'"));
        // Committed at once. The first refresh below sees this insert but not the pending rename.
        insert(other, {"NJ-10003.10001", QStringLiteral("ANNA NEXT"), 1, "Hidup", "BELUM", "BELUM"});
        m_followed->refresh();
        late.execute(QStringLiteral("commit"));
        // The rename is visible only now. This refresh must still take it in although a later
        // change was already read.
        m_followed->refresh();

        // Three filters by four texts, each compared with the statement run now, after every
        // change.
        for (const MemberFilter &filter : {anyone(), MemberFilter{Mark::Yes, Mark::Any, {}}, MemberFilter{Mark::Any, Mark::Any, 9}})
            for (const QString &text : {QString(), QStringLiteral("ANNA"), QStringLiteral("NN"), QStringLiteral("LATE")})
                QCOMPARE(fromMemory(*m_followed, text, filter, 500), fromStatement(text, filter, 500));
        // Shows the late rename really is in view, rather than trusting agreement alone.
        QVERIFY(fromMemory(*m_followed, QStringLiteral("LATE"), anyone(), 500).contains(QStringLiteral("NJ-10001.10004")));
    }

    // Many changes at once, in and out of every part of the order, on a list far longer
    // than the fixture: both lists still give the statement's rows.
    void manyChanges()
    {
        DataModule other(QStringLiteral("other-workstation"));
        other.configure(TestDb::settings(kDatabase));
        QVERIFY(other.connectDatabase());
        // 1500 generated members of NK-2. For seq 3: nij NJ-200003, name "V GEN 1257", sector 4,
        // and BELUM because 3 % 3 is 0; any other remainder gives SUDAH.
        other.execute(QStringLiteral(
            "insert into detail_kk(nik,nij,nama_gabung,sekpel,sts_hidup,baptis,sidi) "
            "select 'NK-2', concat('NJ-2', lpad(seq, 5, '0')), concat(char(65 + seq * 7 % 26), ' GEN ', seq * 7919 % 1500), "
            "1 + seq % 5, 'Hidup', if(seq % 3, 'SUDAH', 'BELUM'), 'BELUM' from seq_1_to_1500"));
        // Both lists follow the bulk insert here, so m_loaded is tested as a follower too.
        m_followed->refresh();
        m_loaded->refresh();
        // substr(nij, 4) is the number after "NJ-", e.g. 200001 for seq 1. 200001 % 3 is 0, so
        // that member is deleted.
        other.execute(QStringLiteral("delete from detail_kk where nik='NK-2' and substr(nij, 4) % 3 = 0"));
        // A Z put in front moves each renamed member to another part of the alphabetical order.
        other.execute(QStringLiteral("update detail_kk set nama_gabung=concat('Z', nama_gabung) where nik='NK-2' and substr(nij, 4) % 5 = 1"));
        // A status other than Hidup, set on members spread across the order.
        other.execute(QStringLiteral("update detail_kk set sts_hidup='Pindah' where nik='NK-2' and substr(nij, 4) % 7 = 2"));
        m_followed->refresh();
        m_loaded->refresh();
        // A list loaded after all changes gives the expected size, so a follower that kept a
        // deleted or departed member shows up as a larger size.
        LivingNames fresh(DM());
        fresh.reload();
        QCOMPARE(m_followed->size(), fresh.size());
        QCOMPARE(m_loaded->size(), fresh.size());
        for (const MemberFilter &filter : {anyone(), MemberFilter{Mark::Yes, Mark::Any, 2}})
            for (const QString &text : {QString(), QStringLiteral("GEN"), QStringLiteral("Z"), QStringLiteral("B GEN 1")}) {
                // A limit of 0 is passed to both sides alike, over more than 1500 rows, and the
                // whole result lists are compared.
                const QStringList expected = fromStatement(text, filter, 0);
                QCOMPARE(fromMemory(*m_followed, text, filter, 0), expected);
                QCOMPARE(fromMemory(*m_loaded, text, filter, 0), expected);
            }
    }

private:
    // m_followed was loaded empty and fed only changes. m_loaded was loaded after the fixture.
    // Both live across all test functions, so later tests build on the earlier tests' changes.
    std::unique_ptr<LivingNames> m_followed, m_loaded;
};

QTEST_GUILESS_MAIN(TestLivingNames)
#include "test_livingnames.moc"
