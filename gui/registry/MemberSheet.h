#pragma once

class ReportForm;

// The member sheet and the blank registration form share their layout: the same
// captions, filled from the member's row or left as ruled space to write on.
namespace MemberSheet {

enum class Kind { Member, Blank };

void build(ReportForm &form, Kind kind);

// names of the header texts and the photo
inline constexpr const char *kNik = "anggota.nik";
inline constexpr const char *kFamilyHead = "anggota.kk";
inline constexpr const char *kNoReg = "anggota.no_reg";
inline constexpr const char *kRegistered = "anggota.tgl_reg";
inline constexpr const char *kPhoto = "anggota.foto";

}
