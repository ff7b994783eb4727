#pragma once
// Field ranges and lengths set while the program runs (the extra settings
// give a field its range when it is built). A number typed into an edit
// field outside its range is refused when the focus leaves: it stays as
// typed, uncommitted, and a field-changed event with value3
// kFieldOutOfRange tells the dialog, whose check names the limits (reads
// give the number typed). A spin holds its own range.
namespace quelmar {

inline constexpr int kFieldOutOfRange = 2;

// A real or integer field, or a spin: entries lo..hi.
void WDialogRangeDouble(int ctl, double lo, double hi);
void WDialogRangeInteger(int ctl, int lo, int hi);

// The range of an edit field of the current dialog; false when it has none.
bool WDialogGetRange(int ctl, double& lo, double& hi);

// The most characters an edit field takes.
void WDialogFieldLength(int ctl, int n);

}  // namespace quelmar
