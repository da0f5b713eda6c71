#pragma once

#include "core/officers/Ministers.h"
#include "gui/FieldMap.h"
#include "gui/FormWindow.h"


class PhotoPanel;
class Query;
class QLineEdit;
class QRadioButton;

// One input of a minister's form, by the column it holds.
struct MinisterField
{
    enum class Kind { Text, Upper, Date, Digits, List };
    MinisterField(QString column, QString label, Kind kind = Kind::Text, QStringList entries = {}, QString initial = {})
        : column(std::move(column)), label(std::move(label)), kind(kind), entries(std::move(entries)), initial(std::move(initial))
    {
    }

    QString column;
    QString label;
    Kind kind = Kind::Text;
    QStringList entries;   // List: its entries, the first one preset
    QString initial;       // Text and Digits: what a reset leaves ("0" children)
};

// A group of the form (" Anggota Keluarga ", " Mutasi " ...): its inputs, or inner groups
// side by side (" Masuk " and " Keluar ").
struct MinisterGroup
{
    QString title;
    QList<MinisterField> fields;
    QList<MinisterGroup> inner;
};

// What makes one of the three minister forms.
struct MinisterSetup
{
    const Ministers::Kind *kind = nullptr;
    QString name;           // object name
    QString caption;
    QString noun;           // "Pendeta": the photo reset's "Form Pendeta", "Data Pendeta berhasil di-ubah"
    QString numberLabel;    // "Nomor Induk Pendeta (NIP)"
    QString nameLabel;      // "Nama Pendeta"
    QList<MinisterField> identity;   // between the birth date and the status
    QString idCardLabel;    // "No. KTP"
    QList<MinisterGroup> groups;     // beside the identity group
    QString created;        // "Data Pendeta Baru berhasil di-input"
};

// The entry window of pastors, vicars or practicum students: " Identitas " (number, name,
// birth, the kind's own inputs, status, identity card, photo) and the kind's groups, with
// "Simpan", "Cari", "Reset Form" and "Close". The number is typed; saving a number that is
// stored already changes that row, after a warning and, unless the row was loaded through
// the search window, the user's "Ya" to overwriting it.
class MinisterForm : public FormWindow
{
    Q_OBJECT
public:
    explicit MinisterForm(MinisterSetup setup, QWidget *parent = nullptr);

    // The row of the search window's "select * from <table>", as stored.
    void showMinister(const Query &row);
    void resetForm();

    QString overwriteQuestion(const QString &number) const;

protected:
    void activate() override;
    // The kind's search window.
    virtual FormWindow *searchWindow() const = 0;

private:
    QWidget *makeInput(const MinisterField &field);
    QWidget *makeGroup(const MinisterGroup &group);
    Ministers::Minister minister() const;
    QString status() const;
    void save();

    MinisterSetup m_setup;
    QLineEdit *m_number;
    FieldMap m_fields;                  // every input but number and status
    QList<QRadioButton *> m_statuses;
    QString m_unlistedStatus;           // a stored status no button offers, kept as it was
    PhotoPanel *m_photo = nullptr;
    QString m_loadedNumber;             // the row the search window handed over
};
