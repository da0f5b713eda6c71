// How much text a column takes, read from the schema scripts: the same as the server
// reports for every text column of a freshly installed database, and counted as the
// server counts (an emoji one character, a TEXT column in bytes).
#include "core/ColumnLengths.h"
#include "core/DataModule.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <QTest>

using Limit = ColumnLengths::Limit;
namespace {
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // one character, two UTF-16 units, four bytes
}

class TestColumnLengths : public QObject
{
    Q_OBJECT
private slots:
    // Each test below reads the schema through DM(), and a failed QVERIFY in initTestCase makes Qt
    // Test skip every test function, so nothing runs against a missing or stale database.
    void initTestCase() { QVERIFY(TestDb::useFresh(QStringLiteral("t_column_lengths"))); }

    // Every text column the server knows, as the scripts give it.
    void scriptsAgreeWithTheServer()
    {
        // The query lists every char, varchar, tinytext, text and mediumtext column of the current
        // database, leaving out schema_version. Names are lower-cased to match how
        // ColumnLengths::of is called. Column 3 is character_maximum_length and column 4 is
        // character_octet_length.
        QSqlQuery q = DM().execute(QStringLiteral(
            "SELECT LOWER(table_name), LOWER(column_name), data_type, character_maximum_length, "
            "character_octet_length FROM information_schema.columns "
            "WHERE table_schema = DATABASE() AND data_type IN ('char','varchar','tinytext','text','mediumtext') "
            "AND table_name <> 'schema_version'"));
        // The count lets the check after the loop catch an empty result, which would otherwise
        // pass without checking anything.
        int columns = 0;
        while (q.next()) {
            ++columns;
            const QString table = q.value(0).toString(), column = q.value(1).toString(), type = q.value(2).toString();
            const Limit limit = ColumnLengths::of(table, column);
            const QString where = table + '.' + column + " (" + type + ")";
            // Both char and varchar end in "char" and must give a character limit with no byte
            // limit. For example, VARCHAR(80) must give Limit{80, 0}. Every text type is checked
            // against the octet length instead, with characters 0.
            if (type.endsWith(QLatin1String("char"))) {
                QVERIFY2(limit.characters == q.value(3).toInt() && limit.bytes == 0,
                         qPrintable(where + QStringLiteral(": %1 characters").arg(limit.characters)));
            } else {
                QVERIFY2(limit.bytes == q.value(4).toInt() && limit.characters == 0,
                         qPrintable(where + QStringLiteral(": %1 bytes").arg(limit.bytes)));
            }
        }
        // If the query read the wrong database, this guard stops the test passing after checking
        // only a handful of columns.
        QVERIFY(columns > 100);
        // names in any case; no limit for what holds no text or is not there
        QCOMPARE(ColumnLengths::of("DETAIL_KK", "Nama_Dpn"), (Limit{80, 0}));
        QVERIFY(ColumnLengths::of("detail_kk", "tgl_lahir").isNull());
        QVERIFY(ColumnLengths::of("detail_kk", "foto").isNull());
        QVERIFY(ColumnLengths::of("detail_kk", "no_such_column").isNull());
        QVERIFY(ColumnLengths::of("no_such_table", "nama").isNull());
    }

    // Each row feeds one statement to fromStatements. The limit is then looked up under the key
    // "table.column", in lower case.
    void statements_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("column");
        QTest::addColumn<Limit>("limit");
        const QString head = "CREATE TABLE IF NOT EXISTS t (\n";
        QTest::newRow("varchar") << head + "  a VARCHAR(12) NULL,\n  id INT\n)" << "t.a" << Limit{12, 0};
        QTest::newRow("quoted names, lower case, blanks")
            << "create table `T` (`a` varchar ( 7 ) not null default 'x,y', b int)" << "t.a" << Limit{7, 0};
        QTest::newRow("char") << head + "  a CHAR(2) NOT NULL\n)" << "t.a" << Limit{2, 0};
        // TEXT and TINYTEXT are counted in bytes (65535 and 255), so only the bytes field is set.
        QTest::newRow("text in bytes") << head + "  a TEXT NULL\n)" << "t.a" << Limit{0, 65535};
        QTest::newRow("tinytext") << head + "  a TINYTEXT\n)" << "t.a" << Limit{0, 255};
        QTest::newRow("collation after the length")
            << head + "  a VARCHAR(255) COLLATE utf8mb4_bin NULL DEFAULT NULL\n)" << "t.a" << Limit{255, 0};
        // The comma in DECIMAL(15,2) lies inside parentheses. Splitting there would lose the
        // VARCHAR(9) column that follows.
        QTest::newRow("after a decimal with a comma")
            << head + "  d DECIMAL(15,2) NOT NULL DEFAULT 0,\n  a VARCHAR(9)\n)" << "t.a" << Limit{9, 0};
        // KEY and UNIQUE KEY lines add no entry. A missing key compares equal to Limit{} because
        // QHash::value returns a default-constructed value.
        QTest::newRow("a key named like a column is no column")
            << head + "  a VARCHAR(3),\n  KEY idx_a (a),\n  UNIQUE KEY uq (a)\n)" << "t.idx_a" << Limit{};
        QTest::newRow("number") << head + "  a INT NOT NULL\n)" << "t.a" << Limit{};
        QTest::newRow("blob") << head + "  a LONGBLOB\n)" << "t.a" << Limit{};
        QTest::newRow("temporary") << "CREATE TEMPORARY TABLE x_temp (a VARCHAR(4))" << "x_temp.a" << Limit{4, 0};
        // The VARCHAR(3) inside the string literal of an INSERT must give no limit.
        QTest::newRow("not a create") << "INSERT INTO t (a) VALUES ('VARCHAR(3)')" << "t.a" << Limit{};
    }

    void statements()
    {
        QFETCH(QString, statement);
        QFETCH(QString, column);
        QFETCH(Limit, limit);
        const QHash<QString, Limit> limits = ColumnLengths::fromStatements({statement});
        QCOMPARE(limits.value(column), limit);
    }

    // characters is the expected characterCount. fits is checked against limit, and Limit{} means
    // no limit at all.
    void counting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("characters");
        QTest::addColumn<Limit>("limit");
        QTest::addColumn<bool>("fits");
        QTest::newRow("plain") << "ANA" << 3 << Limit{3, 0} << true;
        QTest::newRow("one over") << "ANAS" << 4 << Limit{3, 0} << false;
        // The QString has four UTF-16 units, but the count is 3 (A, N, emoji), so it fits Limit{3,
        // 0}.
        QTest::newRow("emoji counts one") << "AN" + kEmoji << 3 << Limit{3, 0} << true;
        QTest::newRow("accents") << QString::fromUtf8("JOSÉ") << 4 << Limit{4, 0} << true;
        // Under a byte limit, 1 byte for A plus 4 for the emoji makes 5, which fits 5. The next
        // row has 1 + 1 + 4 = 6, which does not.
        QTest::newRow("bytes: emoji is four") << "A" + kEmoji << 2 << Limit{0, 5} << true;
        QTest::newRow("bytes: one over") << "AB" + kEmoji << 3 << Limit{0, 5} << false;
        // In UTF-8, É takes two bytes, so three of them make 6 bytes.
        QTest::newRow("bytes: accents are two") << QString::fromUtf8("ÉÉÉ") << 3 << Limit{0, 6} << true;
        QTest::newRow("no limit") << QString(5000, 'x') << 5000 << Limit{} << true;
        // A high surrogate without its low half still counts as one character.
        QTest::newRow("a lone half counts one") << QString(QChar(0xD83D)) << 1 << Limit{1, 0} << true;
    }

    void counting()
    {
        QFETCH(QString, text);
        QFETCH(int, characters);
        QFETCH(Limit, limit);
        QFETCH(bool, fits);
        QCOMPARE(ColumnLengths::characterCount(text), characters);
        QCOMPARE(ColumnLengths::fits(text, limit), fits);
    }

    // The server agrees: a text that fits is stored whole, one character more is refused.
    void theServerCountsAlike()
    {
        // The earlier test expects Limit{80, 0} for this column, so the name becomes 80 emoji,
        // which is 160 UTF-16 units.
        const Limit limit = ColumnLengths::of("detail_kk", "nama_dpn");
        QString name;
        for (int i = 0; i < limit.characters; ++i)
            name += kEmoji;
        QVERIFY(ColumnLengths::fits(name, limit));
        QVERIFY(!ColumnLengths::fits(name + "A", limit));
        // The stored value is read back by nij and must match the text exactly, showing the server
        // kept all 80 emoji.
        DM().execute("INSERT INTO detail_kk(nik,nij,nama_dpn) VALUES ('NK-1','NJ-1',:n)", {{":n", name}});
        QCOMPARE(TestDb::scalar("SELECT nama_dpn FROM detail_kk WHERE nij='NJ-1'").toString(), name);
        // One character past the limit must make the server raise DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, DM().execute("INSERT INTO detail_kk(nik,nij,nama_dpn) VALUES ('NK-1','NJ-2',:n)",
                                                       {{":n", name + "A"}}));
    }
};

QTEST_GUILESS_MAIN(TestColumnLengths)
#include "test_columnlengths.moc"
