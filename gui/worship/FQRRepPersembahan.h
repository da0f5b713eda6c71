#pragma once

#include "gui/reports/ReportForm.h"

// The offering report of one kind of service: one row per service (per meeting line for
// PELKAT) with its amounts, their sums under their columns, the number of rows and the
// grand total of all amounts. One skeleton, described by a Layout; the five kinds below
// only name theirs. Opened by the matching FRepPersembahan window.
class FQRRepPersembahan : public ReportForm
{
    Q_OBJECT
public:
    struct Column
    {
        QString heading;
        QString column;
        double width = 0;      // mm; 0 takes what the others leave
        bool amount = false;   // summed, counted in the grand total, printed right as "#,##0"
        Qt::Alignment align = Qt::AlignLeft;   // of the other columns
    };
    struct Layout
    {
        QString objectName;
        QString caption;
        QString title;
        QList<Column> columns;
    };

    // The texts set by the window before each preview.
    static inline const QString kDates = QStringLiteral("persembahan.tanggal");   // "Tanggal : … Sampai …"
    static inline const QString kFilter = QStringLiteral("persembahan.filter");   // "Jam : 08:00", "Semua …"

    // Previews the rows of `rows` with their grand total.
    void previewRows(const Query &rows);
    // Lays them out without showing (benchmarks).
    const ReportDocument &prepareRows(const Query &rows);

protected:
    FQRRepPersembahan(const Layout &layout, QWidget *parent);

private:
    void setTotals(const Query &rows);

    QStringList m_amounts;
};

class FQRRepPersembahanIbadahMinggu : public FQRRepPersembahan
{
    Q_OBJECT
public:
    explicit FQRRepPersembahanIbadahMinggu(QWidget *parent = nullptr);
};

class FQRRepPersembahanIbadahSektor : public FQRRepPersembahan
{
    Q_OBJECT
public:
    explicit FQRRepPersembahanIbadahSektor(QWidget *parent = nullptr);
};

class FQRRepPersembahanIbadahPelkat : public FQRRepPersembahan
{
    Q_OBJECT
public:
    explicit FQRRepPersembahanIbadahPelkat(QWidget *parent = nullptr);
};

class FQRRepPersembahanIbadahSyukur : public FQRRepPersembahan
{
    Q_OBJECT
public:
    explicit FQRRepPersembahanIbadahSyukur(QWidget *parent = nullptr);
};

class FQRRepPersembahanIbadahHariRayaGerejawi : public FQRRepPersembahan
{
    Q_OBJECT
public:
    explicit FQRRepPersembahanIbadahHariRayaGerejawi(QWidget *parent = nullptr);
};
