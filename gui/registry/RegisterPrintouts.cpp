#include "gui/registry/RegisterPrintouts.h"

#include "gui/registry/FQRJemaatBlankoKosong.h"

namespace RegisterPrintouts {

void printFamily(const FQRJemaat::Family &family)
{
    FQRJemaat *form = reportForm<FQRJemaat>();
    form->setFamily(family);
    form->preview();
}

void printMember(const FQRJemaatPerseorangan::Header &member)
{
    FQRJemaatPerseorangan *form = reportForm<FQRJemaatPerseorangan>();
    form->setHeader(member);
    form->preview();
}

void printBlankForm()
{
    reportForm<FQRJemaatBlankoKosong>()->preview();
}

}
