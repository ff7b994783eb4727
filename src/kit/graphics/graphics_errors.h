#pragma once
// Error codes the graphics layer records (InfoError() in kit/base/kit_error.h
// returns and clears them). They follow the codes of the kit base and of the
// kit's windows and dialogs without overlapping them.
namespace quelmar::graphics {

inline constexpr int kErrNoTarget = 60;      // no such bitmap, or no current target
inline constexpr int kErrGrArgument = 61;    // an argument outside what the routine takes
inline constexpr int kErrNoBitmapSlot = 62;  // all 50 bitmap slots are taken
inline constexpr int kErrPictureFile = 63;   // a picture file could not be written or read
inline constexpr int kErrHardcopy = 64;   // no driver chosen, no document open, or writing failed
inline constexpr int kErrPgRange = 65;    // a chart range with equal ends
inline constexpr int kErrClipboard = 66;  // no clipboard (no application) or an empty image

}  // namespace quelmar::graphics
