#pragma once

#include "gui/registry/FQRJemaat.h"
#include "gui/registry/FQRJemaatPerseorangan.h"

// What the register windows' print buttons call. Each fills its form and opens the
// modal print preview; the caller has already opened the slot the form prints.
namespace RegisterPrintouts {

// "Print Keluarga": the family fields as the detail window shows them; the members are
// the rows of DM().Q4 as they are.
void printFamily(const FQRJemaat::Family &family);

// "Print Perorangan": the member's row on DM().Q5 ("select * from detail_kk where
// nij=:ni", no row for a member not yet saved) and the entry window's fields.
void printMember(const FQRJemaatPerseorangan::Header &member);

// "Print Blanko Kosong".
void printBlankForm();

}
