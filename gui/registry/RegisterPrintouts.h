#pragma once

#include "gui/registry/FQRJemaat.h"
#include "gui/registry/FQRJemaatPerseorangan.h"

// What the register windows' print buttons call. Each fills its form and opens the
// modal print preview.
namespace RegisterPrintouts {

// "Print Keluarga": the family as the detail window shows it, and its member list as it is.
void printFamily(const Register::Family &family, const Query &members);

// "Print Perorangan": the member's row ("select * from detail_kk where nij=:ni", no row
// for a member not yet saved) and the entry window's fields.
void printMember(const FQRJemaatPerseorangan::Header &member, const Query &memberRow);

// "Print Blanko Kosong".
void printBlankForm();

}
