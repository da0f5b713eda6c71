#pragma once

#include "core/Query.h"
#include "core/registry/Transfers.h"
#include "gui/FormWindow.h"
#include "gui/StagedEntry.h"

class DateField;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QueryGrid;

// File >> Attestasi: a household moving out of the congregation ("KELUAR": the head and
// followers picked from the register, who leave it on saving) or into it ("MASUK": typed,
// documented only). The followers are staged on the connection until "Simpan".
class FAttestasi : public FormWindow
{
    Q_OBJECT
public:
    explicit FAttestasi(QWidget *parent = nullptr);

    // A row of the search window's list ("select * from attestasi"): shown for changing,
    // its followers staged again.
    void loadTransfer(const Query &row);
    void resetForm();
    QString number() const;

protected:
    void activate() override;

private:
    // The inputs of a direction; `starting`: the window's reset, which empties the
    // addresses too.
    void applyDirection(const QString &direction, bool starting);
    void resetFollowerEntry();
    void setNumber(const QString &number);
    void showStaged();
    void pickHead();
    void pickFollower();
    void addFollower();
    void removeFollower();
    void copyChosenFollower();
    Transfers::Transfer transfer() const;
    void save();
    bool outgoing() const;

    // documentation
    QLineEdit *m_number;
    DateField *m_date;
    QComboBox *m_direction;
    QLineEdit *m_letter;
    // the head
    QLineEdit *m_head;
    QPushButton *m_pickHead;
    QLineEdit *m_name;
    QLineEdit *m_oldAddress;
    QLineEdit *m_sector;
    QLabel *m_to;
    QLabel *m_slash;
    QLabel *m_from;
    QLineEdit *m_congregation;
    QLineEdit *m_newAddress;
    // the follower being added
    QLineEdit *m_followerNij;
    QPushButton *m_pickFollower;
    QLineEdit *m_followerName;
    QComboBox *m_relation;
    QLineEdit *m_birthPlace;
    DateField *m_birthDate;
    QPlainTextEdit *m_note;
    QueryGrid *m_grid;
    QLabel *m_status;

    Query m_followers;
    StagedEntry m_staged{Transfers::followers()};
};
