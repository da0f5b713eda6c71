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

    // Shows the dialog modally with `shownName` after "Nama Majelis" and an empty PIN, until
    // the PIN of council member `nimp` is typed (true) or the user gives up (false). A wrong
    // PIN is refused with a message and may be typed again, as often as the user likes.
    bool askPin(const QString &nimp, const QString &shownName);

    // How the dialog names council member `nimp`: office + ". " + name; ". " for a number
    // that names nobody.
    QString councilMemberName(const QString &nimp);

    // Whether a stored record whose first validation is `validation` may be opened for
    // editing: a draft at once, a realised one only after its validator's PIN.
    bool mayOpen(const QString &validation);

private:
    void confirm();

    Query *m_member;
    QLabel *m_name;
    QLineEdit *m_pin;
    QLabel *m_status;
    QString m_nimp;
};
