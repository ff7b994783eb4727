#pragma once
// Typing into a loaded dialog's field as the user does: key by key, or by a
// paste from the clipboard, then leaving the field (which commits it). Texts
// are UTF-8. False when the field is missing, hidden, disabled or read-only,
// or takes no typing.
#include <string_view>

namespace quelmar {

struct KitKeys {
  // Selects what the field shows, then presses one key per character.
  static bool TypeKeys(int dialog, int ctl, std::string_view utf8);
  // Selects what the field shows, puts the text on the clipboard and
  // presses Ctrl+V.
  static bool Paste(int dialog, int ctl, std::string_view utf8);
  // Presses one key per character on a grid, as typed with its current cell
  // chosen and no cell editor open; false when the grid is missing or
  // hidden.
  static bool TypeIntoGrid(int dialog, int grid, std::string_view text);
};

}  // namespace quelmar
