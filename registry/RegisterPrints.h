#pragma once

#include "registry/Register.h"

#include <functional>

// The register's printouts. The report forms set these hooks when they are created;
// each opens its print preview. Until one is set, its button does nothing.
namespace RegisterPrints {

// "Print Keluarga" of the detail window: the family as shown there; its members are the
// rows of DM().Q4 (the detail window's list).
inline std::function<void(const Register::FamilyView &family)> familySheet;

// "Print Perorangan" of the member entry window: DM().Q5 holds the member's row (none for
// a member not yet saved); the other values are the window's fields.
struct MemberSheet
{
    QString nik;
    QString familyHead;
    QString noReg;
    QString registered;   // dd/MM/yyyy
    QByteArray photo;
};
inline std::function<void(const MemberSheet &member)> memberSheet;

// "Print Blanko Kosong" of the register window.
inline std::function<void()> blankForm;

}
