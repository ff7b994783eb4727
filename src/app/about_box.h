#pragma once
// The About box, dialog 146 "About Quelmar - Laterally loaded single piles".
namespace quelmar {

inline constexpr int kAboutDialog = 146;
inline constexpr int kAboutOkButton = 1242;

// Shows it semi-modeless with the program's name, version and notice line.
void ShowAboutBox();

}  // namespace quelmar
