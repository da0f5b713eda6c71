#pragma once

#include "core/Query.h"
#include "core/lending/Lending.h"
#include "gui/FormWindow.h"
#include "gui/StagedEntry.h"

class DateField;
class DigitLineEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QueryGrid;
class RadioChoice;

// File >> Peminjaman Barang: church property lent on a numbered form to a member, pastor,
// vicar or practicum student, each item line going out ("PINJAM") or coming back
// ("KEMBALI"). The lines are staged on the connection until "Simpan"; a form saved as
// "Kembali Lengkap" is closed.
class FPeminjamanBarang : public FormWindow
{
    Q_OBJECT
public:
    explicit FPeminjamanBarang(QWidget *parent = nullptr);

    // A row of the search window's list: its form shown for changing (the borrower kind
    // first, as saved), its lines staged again.
    void loadForm(const Query &row);
    void resetForm();
    QString number() const;

protected:
    void activate() override;

private:
    void setNumber(const QString &number);
    void showStaged();
    void clearBorrower();
    void pickBorrower();
    // The condition of the chosen status opens for typing (emptied when `clear`), the
    // other one only shows.
    void applyItemStatus(bool clear);
    void resetItemEntry();
    void addItem();
    void removeItem();
    void copyChosenItem();
    Lending::Form form() const;
    void save();

    // the form
    QLineEdit *m_number;
    DateField *m_date;
    QComboBox *m_kind;
    QPushButton *m_pick;
    QLineEdit *m_nij;
    QLineEdit *m_name;
    QLineEdit *m_sector;
    QLineEdit *m_purpose;
    RadioChoice *m_complete;
    // the item line being added
    QComboBox *m_status;
    QLineEdit *m_item;
    DigitLineEdit *m_quantity;
    QLineEdit *m_lentCondition;
    QLineEdit *m_returnCondition;
    QueryGrid *m_grid;
    QLabel *m_statusBar;

    Query m_items;
    StagedEntry m_staged{Lending::items()};
};
