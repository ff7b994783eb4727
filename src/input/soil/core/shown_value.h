#pragma once
// A value read back from a field in display units: the stored value itself
// when the field shows exactly what it was given, else the shown value
// times the display-to-SI factor.

namespace quelmar {

inline double StoredFromShownValue(double shown, double stored, double toDisplay,
                                   double fromDisplay) {
  if (shown == stored * toDisplay) return stored;
  return shown * fromDisplay;
}

}  // namespace quelmar
