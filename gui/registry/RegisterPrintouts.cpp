/*
 * Each printout fetches its report form through reportForm, hands over the header values and
 * previews it with the given rows. The blank form previews without rows.
 */
#include "gui/registry/RegisterPrintouts.h"

#include "gui/registry/FQRJemaatBlankoKosong.h"

namespace RegisterPrintouts {

void printFamily(const Register::Family &family, const Query &members)
{
    FQRJemaat *form = reportForm<FQRJemaat>();
    form->setFamily(family);
    form->preview(members);
}

void printMember(const FQRJemaatPerseorangan::Header &member, const Query &memberRow)
{
    FQRJemaatPerseorangan *form = reportForm<FQRJemaatPerseorangan>();
    form->setHeader(member);
    form->preview(memberRow);
}

void printBlankForm()
{
    reportForm<FQRJemaatBlankoKosong>()->preview();
}

}
