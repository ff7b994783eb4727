#pragma once
// The grid editor: a grid filling the current window, laid out like a grid
// of a loaded dialog and then addressed by the WGrid* routines as grid 0
// while that window is current.
#include <span>
#include <string_view>

namespace quelmar {

inline constexpr int kGridEditNoMenuBar = 8388608;
inline constexpr int kGridEditNoToolbar = 32;

// Opens the editor in the current window with the columns, headings and row
// count of grid g of the current dialog (replacing what the window showed).
// text, mode and pair are kept by the caller's convention and change
// nothing here; of the flags, no menu bar and no toolbar are honoured.
void WGridEdit(int g, std::string_view text, int mode, int flags, std::span<const int> pair = {});

}  // namespace quelmar
