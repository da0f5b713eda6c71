#pragma once

#include "gui/reports/ReportForm.h"

#include <QStringList>

// The printed form of one service record, one layout for every kind of service: the page
// head with the kind's title and the form heading ("Form : REALISASI Ibadah" for a realised
// record, "Form : DRAFT Ibadah" for a draft); the record's lines beside "[Persembahan]"
// with the amounts and "Total Persembahan :", and the kind's groups of lines below them; the council members on duty (kinds that have
// them: "Majelis yang Bertugas :" with "NIMP", "Petugas", "Nama Majelis"); the signatures
// under "Pengesahan"; and a closing block of named lines and "Evaluasi Ibadah :".
//
// A kind's form describes its parts once (Layout) and, for each record, sets the values by
// name and calls showRecord. Values it does not set print empty.
class ServicePrintout : public ReportForm
{
    Q_OBJECT
public:
    // "caption : value"; the value is set by `name`.
    struct Entry
    {
        QString caption;
        QString name;
    };
    // A column of the signature block: the caption, a line under it (the preacher's
    // church), room to sign, then the signer's name (bold) and lines under it.
    struct Signature
    {
        QString caption;
        QString under;       // a value's name, or empty
        QStringList names;   // values' names; the first is the signer
    };
    // Lines under a heading of their own, e.g. "[Pelayan Ibadah]".
    struct Group
    {
        QString title;
        QList<Entry> lines;
    };
    struct Layout
    {
        QString objectName;
        QString caption;
        QString title;                 // "IBADAH HARI MINGGU"
        QList<Entry> record;
        QList<Entry> offerings;         // amounts (setAmount); the total is their sum
        QList<Group> groups;            // below the record, across the page
        bool duties = false;           // the duty list: rows with nimp, petugas, pnt_dkn, nama_gabung
        QList<Signature> signatures;
        QList<Entry> closing;           // e.g. the service's support
        bool evaluation = false;       // "Evaluasi Ibadah :" (setEvaluation)
    };

    ServicePrintout(const Layout &layout, QWidget *parent = nullptr);

    static inline const QString kRealised = QStringLiteral("Form : REALISASI Ibadah");
    static inline const QString kDraft = QStringLiteral("Form : DRAFT Ibadah");

    // How the record's values print: a date as dd/MM/yyyy (with the time when it is not
    // midnight), a time of day as HH:mm:ss (a text that is no time as it is), an amount
    // with thousands separators and no decimals.
    static QString dateText(const QVariant &value);
    static QString timeText(const QVariant &value);
    static QString amountText(double amount);
    // "Pnt. YOHANES": a council member's office and name; empty when both are.
    static QString officeAndName(const QString &office, const QString &name);

protected:
    // Every value emptied, the amounts and their total to 0; the heading of a realised
    // record or of a draft.
    void startRecord(bool realised);
    void setValue(const QString &name, const QString &text);
    void setAmount(const QString &name, double amount);
    void setEvaluation(const QString &text);
    // Lays the record out over its duty lines (none for a kind without) and previews it.
    void showRecord(const Query &duties);
    void showRecord();

private:
    void build();
    void setTotal();

    Layout m_layout;
    QHash<QString, double> m_amounts;
};
