/*
 * Builds the whole sheet from MemberSheet's Blank layout, the same builder FQRJemaatPerseorangan
 * calls with its Member kind.
 */
#include "gui/registry/FQRJemaatBlankoKosong.h"

#include "gui/registry/MemberSheet.h"

FQRJemaatBlankoKosong::FQRJemaatBlankoKosong(QWidget *parent)
    : ReportForm(QStringLiteral("FQRJemaatBlankoKosong"), QStringLiteral("Form Pendaftaran Warga Jemaat"), parent)
{
    MemberSheet::build(*this, MemberSheet::Kind::Blank);
}
