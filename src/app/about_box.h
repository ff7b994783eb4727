#pragma once
// The About box, dialog 146 "About Quelmar - Laterally loaded single piles":
// shown semi-modeless with the program's name, version and notice line; OK
// and the close box hide it.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kAboutDialog = 146;
inline constexpr int kAboutOkButton = 1242;
inline constexpr int kAboutNameVersionField = 1234;
inline constexpr int kAboutNoticeField = 1236;
inline constexpr int kAboutImage = 1243;

const DialogModule& AboutDialog();

}  // namespace quelmar
