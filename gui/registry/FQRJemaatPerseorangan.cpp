/*
 * Builds the member card from MemberSheet's Member layout; setHeader then fills the family,
 * registration and photo fields that layout names.
 */
#include "gui/registry/FQRJemaatPerseorangan.h"

#include "gui/registry/MemberSheet.h"

#include "core/DataModule.h"
#include "core/history/PhotoStore.h"

FQRJemaatPerseorangan::FQRJemaatPerseorangan(QWidget *parent)
    : ReportForm(QStringLiteral("FQRJemaatPerseorangan"), QStringLiteral("Kartu Jemaat"), parent)
{
    MemberSheet::build(*this, MemberSheet::Kind::Member);
}

void FQRJemaatPerseorangan::setHeader(const Header &header)
{
    // Each key is a MemberSheet name, so these values land in the fields build placed; the photo
    // bytes pass through PhotoStore::resolve before decoding.
    Report &r = report();
    r.setText(QString::fromLatin1(MemberSheet::kNik), header.nik);
    r.setText(QString::fromLatin1(MemberSheet::kFamilyHead), header.familyHead);
    r.setText(QString::fromLatin1(MemberSheet::kNoReg), header.noReg);
    r.setText(QString::fromLatin1(MemberSheet::kRegistered), header.registered);
    r.setImage(QString::fromLatin1(MemberSheet::kPhoto), QImage::fromData(PhotoStore::resolve(DM(), header.photo)));
}
