#pragma once

#include "core/Query.h"
#include "core/registry/Register.h"
#include "gui/FormWindow.h"

class PhotoBox;
class QLineEdit;
class QueryGrid;

// File >> Warga Jemaat >> Detail: one family as the register window showed it, and its
// members, which are added, changed and deleted from here.
class FDetailJemaat : public FormWindow
{
    Q_OBJECT
public:
    explicit FDetailJemaat(QWidget *parent = nullptr);

    void setFamily(const Register::Family &family);
    Register::Family family() const { return m_family; }

    // The member list: every member of the family, deceased ones in red.
    void loadMembers();

protected:
    void activate() override;

private:
    void addMember();
    void changeMember();
    void deleteMember();
    void printFamily();
    bool hasMembers();

    Register::Family m_family;
    QLineEdit *m_nik;
    QLineEdit *m_name;
    QLineEdit *m_title;
    QLineEdit *m_address;
    QLineEdit *m_registered;
    QLineEdit *m_sector;
    PhotoBox *m_photo;
    QueryGrid *m_grid;
    Query m_members;
};
