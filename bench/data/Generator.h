#pragma once

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariantList>
#include <span>

// Fills a database that has the program's schema with realistic, reproducible data for
// benchmarks and demonstrations. One function per table group; a later group adds its
// own function (and reads the members it needs from the database), so any mix of groups
// can be generated onto the same database.
namespace BenchData {

struct Options
{
    int members = 100000;
    int families = 0;         // when not 0: the register ends at that many families
    int years = 5;            // the span of the register's history: entry dates lie within it
    quint32 seed = 1;
    QDate today;              // invalid: the clock's today
    QString username = QStringLiteral("admin");
};

// Deterministic for a seed.
class Random
{
public:
    explicit Random(quint32 seed) : m_gen(seed) {}
    int between(int low, int high);                 // inclusive
    bool chance(double probability);
    QDate dateBetween(const QDate &first, const QDate &last);
    QString digits(int count);
    template<class T>
    const T &pick(std::span<const T> values) { return values[between(0, int(values.size()) - 1)]; }
    const QString &pick(const QStringList &values) { return values.at(between(0, int(values.size()) - 1)); }

private:
    QRandomGenerator m_gen;
};

// Multi-row INSERTs with bound values, many rows a statement. Run inside a transaction;
// call flush() before it commits.
class BulkInsert
{
public:
    BulkInsert(const QString &table, const QStringList &columns, int valuesPerStatement = 12000);
    void add(const QVariantList &row);
    void flush();
    qint64 rows() const { return m_total; }

private:
    QString statement(int rows) const;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    QList<QVariantList> m_pending;
    QString m_fullStatement;
    qint64 m_total = 0;
};

// `members` serving council members MJ-<10000+i>-1 with their member rows NJ-10000.<10000+i>
// ("MAJELIS <i+1>", sectors 1..10 in turn), three elders to two deacons; each council row
// holds `photo` (empty: none).
void addCouncil(int members, const QByteArray &photo = {});

struct RegistryCounts
{
    int families = 0;
    int members = 0;
    int registrations = 0;
};

struct ServiceCounts
{
    int sundays = 0, sundayDuty = 0;            // ibadah_minggu, ibadah_minggu_detail
    int holidays = 0, holidayDuty = 0;          // ibadah_hariraya_gerejawi(_detail)
    int sectors = 0;                            // ibadah_sektor
    int thanksgivings = 0;                      // ibadah_syukur
    int pelkatDays = 0, pelkatLines = 0;        // ibadah_pelkat, ibadah_pelkat_detail
    int total() const;                          // the records, lines not counted
};

struct DuesCounts
{
    int receipts = 0, lines = 0;                // mpag, mpag_detail
};

class Generator
{
public:
    explicit Generator(const Options &options);

    // Families (`header_kk`), their members (`detail_kk`) and the members' registrations
    // (`registrasi`). The tables must be empty. Throws DbError.
    RegistryCounts registry();

    // The five kinds of service over the last `years` years up to today, numbered in date
    // order as if saved on their day, with their duty and meeting lines: four Sunday
    // services a week (none on a holiday), the church holidays, two to four house services
    // a month in every sector, a weekly meeting of every PELKAT group and thanksgivings
    // in proportion to the members. Officers and hosts come from the register; a council
    // is drawn from the members when `majelis` is empty. The number series continue after
    // the generated codes. The tables must be empty. Throws DbError.
    ServiceCounts services();

    // Dues receipts of the last `years` periods up to the one starting this year: in each
    // period most families pay once for their living members, on a day of the period's
    // first year up to today; one receipt in a hundred is cancelled (amounts 0, a reason).
    // Numbered in date order in one sequence from 1000000, which the number series
    // continues. The tables must be empty. Throws DbError.
    DuesCounts dues();

    // Later groups (lending, ...) go here, each reading the members it needs.

    const Options &options() const { return m_options; }

private:
    Options m_options;
    Random m_random;
};

}
