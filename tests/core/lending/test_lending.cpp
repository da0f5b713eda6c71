// Item lending without a window: form numbers, the borrower kept as saved, the item lines
// (keyed by status and item), and a failure half way leaving nothing.
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Session.h"
#include "core/lending/Lending.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

// Database name for every case in this file; twoWorkstationsAtOnce also hands it to TestDb::atOnce
// so that its workers open the same database.
const QString kDatabase = QStringLiteral("t_lending");

// Builds a form that asks for a new number through kAuto. A member gets a member-style nij and the
// given sector. Any other kind gets "P-001" and whatever sector is passed, which may be empty.
Lending::Form form(const QString &kind = Lending::kMember, const QString &sector = QStringLiteral("4"))
{
    Lending::Form f;
    f.number = Lending::kAuto;
    f.date = QDate(2026, 12, 13);
    f.borrowerKind = kind;
    f.nij = kind == Lending::kMember ? QStringLiteral("NJ-10000.10000") : QStringLiteral("P-001");
    f.name = QStringLiteral("YOHANES WATTIMENA");
    f.purpose = QStringLiteral("Ibadah syukur keluarga");
    f.sector = sector;
    return f;
}

// The fields are status, name, quantity, lent condition and returned condition. The returned
// condition is left empty, which storedLines shows as a trailing empty field.
Lending::Item item(const QString &name, const QString &quantity, const QString &status = Lending::kLent)
{
    return {status, name, quantity, QStringLiteral("Baik"), QString()};
}

// Takes the first column of the first row as text, so a whole GROUP_CONCAT or CONCAT_WS result can
// be compared as one string.
QString rows(const QString &sql)
{
    return TestDb::scalar(sql).toString();
}

QString storedLines()
{
    // Joins every stored line in id order as status|item|qty|lent condition|returned condition,
    // with " / " between lines. IFNULL keeps NULL conditions as empty fields, because CONCAT_WS
    // would otherwise skip them and shift the fields.
    return rows("SELECT GROUP_CONCAT(CONCAT_WS('|',sts_pinjam,nama_barang,qty,IFNULL(kondisi_pinjam,''),"
                "IFNULL(kondisi_kembali,'')) ORDER BY id SEPARATOR ' / ') FROM pinjam_barang_detail");
}

// A new form of `f` with a line per item name staged on `dm`.
Lending::Saved lend(DataModule &dm, const Lending::Form &f, const QStringList &names = {QStringLiteral("Kursi")})
{
    // The staging is taken from whatever is stored under kAuto before any item is staged. The
    // stageItem calls then add through the same dm, and save receives this staging to write the
    // form.
    const StagedLines::Staging staging = Lending::stageStored(dm, Lending::kAuto);
    for (const QString &name : names)
        Lending::stageItem(dm, item(name, QStringLiteral("10")));
    // Saved carries the form number and whether a new form was created rather than an existing one
    // changed.
    return Lending::save(dm, f, staging);
}

}

class TestLending : public QObject
{
    Q_OBJECT
private slots:
    // The fixed user fills the username column. The fixed clock supplies the day part of every new
    // number, so the expected numbers can be written out.
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(kDatabase));
        Session::setUserName(QStringLiteral("koster"));
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    }

    // number_series is emptied as well, so every case starts its sequence from the first number.
    void init() { TestDb::clear({"pinjam_barang", "pinjam_barang_detail", "number_series"}); }

    // Clears any fault hook after each case, even one stopped by a failed assertion, so a hook
    // cannot reach the next case.
    void cleanup() { DM().setFaultInjection({}); }

    // The first number is 10000 with the day of saving; later ones follow the greatest
    // stored sequence, whatever its date part; keys of another shape are not counted.
    void numbers_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("number");
        // With nothing stored, the sequence starts at 10000.
        QTest::newRow("first ever") << QStringList() << "10000/13122026/PBA";
        // 10007 is the greatest sequence even though its day part is the oldest, so the next is
        // 10008 with the saving day's part.
        QTest::newRow("greatest sequence, any date")
            << QStringList{"10004/01012020/PBA", "10007/31121999/PBA", "10005/12122026/PBA"} << "10008/13122026/PBA";
        // "ABC/PBA" lacks a sequence, "999999" has six digits and "XYZ" another suffix, so only
        // 10001 counts and the next is 10002.
        QTest::newRow("stray keys ignored")
            << QStringList{"10001/13122026/PBA", "ABC/PBA", "999999/01012020/PBA", "90000/01012020/XYZ"}
            << "10002/13122026/PBA";
    }
    void numbers()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, number);
        // Keys are inserted straight into the header table. With number_series emptied by init,
        // the expected number can only follow from these rows.
        for (const QString &n : stored)
            TestDb::exec(QStringLiteral("INSERT INTO pinjam_barang(no_blanko,sts_lengkap) VALUES ('%1','Tidak')").arg(n));
        const Lending::Saved saved = lend(DM(), form());
        QVERIFY(saved.created);
        QCOMPARE(saved.number, number);
        // The header keeps the form's fields, stores the member kind as 'Jemaat', adds the session
        // user, and writes sts_lengkap 'Tidak' while the form is not marked complete.
        QCOMPARE(rows(QStringLiteral("SELECT CONCAT_WS('|',tgl,sts_peminjam,nij,nama,keperluan,sekpel,sts_lengkap,username) "
                                     "FROM pinjam_barang WHERE no_blanko='%1'").arg(number)),
                 QStringLiteral("2026-12-13|Jemaat|NJ-10000.10000|YOHANES WATTIMENA|Ibadah syukur keluarga|4|Tidak|koster"));
    }

    void twoWorkstationsAtOnce()
    {
        // Three workers save at once. atOnce gives one error text per worker, so three empty
        // strings mean none failed.
        const QStringList errors = TestDb::atOnce(3, kDatabase, [](DataModule &dm, int) { lend(dm, form()); });
        QCOMPARE(errors, QStringList(3));
        // The numbers are distinct and gapless, and the detail check shows each header got its own
        // line.
        QCOMPARE(rows("SELECT GROUP_CONCAT(no_blanko ORDER BY no_blanko) FROM pinjam_barang"),
                 QStringLiteral("10000/13122026/PBA,10001/13122026/PBA,10002/13122026/PBA"));
        QCOMPARE(rows("SELECT GROUP_CONCAT(no_blanko ORDER BY no_blanko) FROM pinjam_barang_detail"),
                 QStringLiteral("10000/13122026/PBA,10001/13122026/PBA,10002/13122026/PBA"));
    }

    // A borrower with no sector (the officers' pickers leave "SekPel" empty) is saved with
    // sector 0; a member keeps the picked one.
    void borrowerSector_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<int>("stored");
        QTest::newRow("member") << Lending::kMember << "4" << 4;
        QTest::newRow("pastor") << Lending::kPastor << "" << 0;
        QTest::newRow("vicar") << Lending::kVicar << "" << 0;
        QTest::newRow("student") << Lending::kStudent << "" << 0;
    }
    void borrowerSector()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sector);
        QFETCH(int, stored);
        lend(DM(), form(kind, sector));
        // The kind constant is compared directly with sts_peminjam, so the constants are the
        // stored text; an empty sector is stored as 0.
        QCOMPARE(rows("SELECT CONCAT_WS('|',sts_peminjam,sekpel) FROM pinjam_barang"),
                 kind + QLatin1Char('|') + QString::number(stored));
    }

    // A pastor's form opened again comes back as a pastor's, and saving it changes the form
    // in place: kind, lines and number as they were, the return recorded.
    void reloadKeepsPastorsForm()
    {
        // Two lines are lent under a pastor's form with an empty sector.
        const QString number = lend(DM(), form(Lending::kPastor, {}), {"Kursi", "Sound system"}).number;
        // stored yields nothing when no form has the number; here it must find the one just saved.
        const std::optional<Lending::Form> loaded = Lending::stored(DM(), number);
        QVERIFY(loaded);
        QCOMPARE(loaded->borrowerKind, Lending::kPastor);
        QCOMPARE(loaded->nij, QStringLiteral("P-001"));
        QCOMPARE(loaded->sector, QString());
        QCOMPARE(loaded->date, QDate(2026, 12, 13));
        QVERIFY(!loaded->complete);

        // The clock moves to a later day to show that re-saving keeps the form's own date and
        // number. It is set back right after so later cases keep the original day.
        Clock::setFixed(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
        // Staging the stored number brings in the form's two lent lines, so the returned line
        // below is added beside them.
        const StagedLines::Staging staging = Lending::stageStored(DM(), number);
        // A returned line with no lent condition and a returned condition.
        Lending::stageItem(DM(), {Lending::kReturned, "Kursi", "10", {}, "Dua kaki goyang"});
        Lending::Form back = *loaded;
        back.complete = true;
        const Lending::Saved saved = Lending::save(DM(), back, staging);
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        QVERIFY(!saved.created);
        QCOMPARE(saved.number, number);
        // The original date and kind are kept, the pastor's empty sector is stored as 0, and
        // complete becomes 'Ya'.
        QCOMPARE(rows("SELECT CONCAT_WS('|',no_blanko,tgl,sts_peminjam,nij,sekpel,sts_lengkap) FROM pinjam_barang"),
                 number + QStringLiteral("|2026-12-13|Pendeta|P-001|0|Ya"));
        // The lent lines stay as they were and the return is a third line, since its status
        // differs from the lent Kursi.
        QCOMPARE(storedLines(), QStringLiteral("PINJAM|Kursi|10|Baik| / PINJAM|Sound system|10|Baik| / "
                                               "KEMBALI|Kursi|10||Dua kaki goyang"));
    }

    // A line is keyed by status and item: the same pair again changes quantity and
    // conditions, the other status is a line of its own, and removing takes that one only.
    void itemLines()
    {
        const StagedLines::Staging staging = Lending::stageStored(DM(), Lending::kAuto);
        // stageItem returns false when it adds a new line and true when it replaces one with the
        // same status and item.
        QVERIFY(!Lending::stageItem(DM(), item("Kursi", "10")));
        // A returned line with an empty quantity is stored with quantity 0, as the final
        // comparison shows.
        QVERIFY(!Lending::stageItem(DM(), item("Kursi", "", Lending::kReturned)));
        // The same status and item replace the quantity 10 and condition with 12 and "Baru".
        QVERIFY(Lending::stageItem(DM(), {Lending::kLent, "Kursi", "12", "Baru", {}}));
        QVERIFY(!Lending::stageItem(DM(), item("Meja", "2")));
        // Only the lent Meja line goes; the Kursi lines stay.
        Lending::unstageItem(DM(), Lending::kLent, "Meja");
        Lending::save(DM(), form(), staging);
        QCOMPARE(storedLines(), QStringLiteral("PINJAM|Kursi|12|Baru| / KEMBALI|Kursi|0|Baik|"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");       // "-": no line staged
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("refusal");
        // A name made only of a blank is refused as empty.
        QTest::newRow("no item name") << " " << "1" << "Maaf...Nama Barang tidak boleh kosong";
        // A comma decimal is not a whole number.
        QTest::newRow("quantity not whole") << "Kursi" << "1,5"
                                            << "Maaf...Isi \"Qty.\" dengan angka bulat, tanpa spasi (contoh: 250)";
        // No line is staged here, so the refusal has to come from save.
        QTest::newRow("no line") << "-" << "" << "Maaf...Data Barang masih kosong! Tidak dapat disimpan";
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        QFETCH(QString, refusal);
        const StagedLines::Staging staging = Lending::stageStored(DM(), Lending::kAuto);
        QString why;
        // TestDb::refusal gives the refusal text, or an empty string when the call went through.
        // save is tried only if staging the item was not refused.
        if (name != QLatin1String("-"))
            why = TestDb::refusal([&] { Lending::stageItem(DM(), item(name, quantity)); });
        if (why.isEmpty())
            why = TestDb::refusal([&] { Lending::save(DM(), form(), staging); });
        QCOMPARE(why, refusal);
        // A refusal leaves no staged line in pinjam_barang_detail_temp, no header and no used
        // number.
        QCOMPARE(TestDb::count(QStringLiteral("pinjam_barang_detail_temp")) + TestDb::count(QStringLiteral("pinjam_barang"))
                     + TestDb::count(QStringLiteral("number_series")),
                 0);
    }

    // A failure at the second line leaves no form, no line and no number used.
    void failureBetweenHeaderAndLines()
    {
        int inserts = 0;
        // The hook sees each statement's text and makes it fail when it returns true. Here only
        // the second line insert fails, after the first line's insert went through.
        DM().setFaultInjection([&](const QString &sql) {
            return sql.startsWith(QLatin1String("insert into pinjam_barang_detail(")) && ++inserts == 2;
        });
        QVERIFY_THROWS_EXCEPTION(DbError, lend(DM(), form(), {"Kursi", "Meja"}));
        DM().setFaultInjection({});
        // number_series is empty too, so the number drawn for the failed form is not kept as used.
        QCOMPARE(TestDb::count(QStringLiteral("pinjam_barang")) + TestDb::count(QStringLiteral("pinjam_barang_detail"))
                     + TestDb::count(QStringLiteral("number_series")),
                 0);
    }

    // Header and lines go together: a failure at the lines keeps both, then both go.
    void removeIsOneTransaction()
    {
        // The form with two lines plus the other form's single line make three stored lines.
        const QString number = lend(DM(), form(), {"Kursi", "Meja"}).number;
        const QString other = lend(DM(), form()).number;
        // Every delete of lines fails, so remove stops after starting on this form.
        DM().setFaultInjection([](const QString &sql) { return sql.startsWith(QLatin1String("delete from pinjam_barang_detail")); });
        QVERIFY_THROWS_EXCEPTION(DbError, Lending::remove(DM(), number));
        DM().setFaultInjection({});
        // Both headers are still stored, so the header delete did not stay on its own.
        QCOMPARE(rows("SELECT GROUP_CONCAT(no_blanko ORDER BY no_blanko) FROM pinjam_barang"), number + ',' + other);
        QCOMPARE(TestDb::count(QStringLiteral("pinjam_barang_detail")), 3);

        // Without the hook, removal takes this form's header and lines and leaves the other form
        // untouched.
        Lending::remove(DM(), number);
        QCOMPARE(rows("SELECT GROUP_CONCAT(no_blanko) FROM pinjam_barang"), other);
        QCOMPARE(rows("SELECT GROUP_CONCAT(no_blanko) FROM pinjam_barang_detail"), other);
    }
};

// Runs the cases without a GUI application.
QTEST_GUILESS_MAIN(TestLending)
#include "test_lending.moc"
