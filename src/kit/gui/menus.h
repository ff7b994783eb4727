#pragma once
// Menus, toolbars and floating menus, built from the resources (menus.json).
// Items and toolbar buttons are addressed by command id in the current
// window; a state call acts on every item and button with that id, and an id
// the window lacks is ignored.
#include <string_view>

namespace quelmar {

inline constexpr int kMenuEnable = 1;  // WMenuSetState what: v 1 enabled, 0 greyed
inline constexpr int kMenuTick = 2;    // WMenuSetState what: v 1 ticked, 0 not

// Addresses the current window's menu bar (the kit keeps one per window; the
// number is remembered only).
void WMenuSelect(int menu);

// Installs toolbar resource `toolbar` in the current window or pane.
void WMenuToolbar(int toolbar);

void WMenuSetState(int id, int what, int v);

// Renames every item with that id: "&" marks the mnemonic, "&&" shows "&".
void WMenuSetString(int id, std::string_view text);

// Removes every item with that id from the current window's menu bar.
void WMenuItemDelete(int id);

// Pops up menu resource `menu` at a screen position and returns when it
// closes; a chosen command then arrives as an event of kind 2.
void WMenuFloating(int menu, int x, int y);

}  // namespace quelmar
