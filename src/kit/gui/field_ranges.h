#pragma once
// Field ranges and lengths set while the program runs (the extra settings
// give a field its range when it is built). An entry outside the range is
// refused and the field reverts, as for a range of the extra settings.
namespace quelmar {

// A real or integer field, or a spin: entries lo..hi.
void WDialogRangeDouble(int ctl, double lo, double hi);
void WDialogRangeInteger(int ctl, int lo, int hi);

// The most characters an edit field takes.
void WDialogFieldLength(int ctl, int n);

}  // namespace quelmar
