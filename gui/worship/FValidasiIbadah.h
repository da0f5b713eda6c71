#pragma once

#include "gui/FormWindow.h"

class QLabel;
class QLineEdit;
class Query;

// "Validasi": a council member confirms with their PIN, for validating a service record
// and for opening a realised one. The caller names the member and reads the answer; the
// dialog keeps nothing between uses.
class FValidasiIbadah : public FormWindow
{
    Q_OBJECT
public:
    explicit FValidasiIbadah(QWidget *parent = nullptr);

    // How a record names its validator: by council number (Sunday, holiday), or by member
    // number (the sector coordinator).
    enum class Validator { CouncilNumber, MemberNumber };

    // Shows the dialog modally with `shownName` after "Nama Majelis" and an empty PIN, until
    // the PIN of council member `nimp` is typed (true) or the user gives up (false). A wrong
    // PIN is refused with a message and may be typed again, as often as the user likes.
    bool askPin(const QString &nimp, const QString &shownName);

    // How the dialog names council member `nimp`: office + ". " + name; ". " for a number
    // that names nobody.
    QString councilMemberName(const QString &nimp);

    // Whether a stored record whose first validation is `validation` may be opened for
    // editing: a draft at once, a realised one only after its validator's PIN.
    bool mayOpen(const QString &validation, Validator by = Validator::CouncilNumber);

private:
    // The council number and shown name of member `nij`: a member serves one council term
    // per row, so the serving (Aktif) row counts, then the latest to start. No row: no
    // number, and the name ". ".
    struct Member
    {
        QString nimp;
        QString shownName;
    };
    Member councilRowOfMember(const QString &nij);

    void confirm();

    Query *m_member;
    QLabel *m_name;
    QLineEdit *m_pin;
    QLabel *m_status;
    QString m_nimp;
};
