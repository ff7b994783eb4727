#pragma once
// Dialogs built from the templates of the resources (dialogs/dlg<id>.ui with
// the extra settings dialogs/dlg<id>.ext). Dialogs are named by template id;
// controls by their id within the dialog. One dialog is current: every
// WDialog* and WGrid* routine acts on its controls. A routine called with no
// current dialog, or with an id the dialog lacks, records an error and does
// nothing.
//
// Texts are Windows-1252 bytes. Get routines fill a std::string to its
// length (an empty string receives the whole text) or a FixedText<N>.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/field_states.h"
#include "kit/base/fixed_text.h"
#include "kit/gui/kit_texts.h"

namespace quelmar {

inline constexpr int kDialogModal = 1;         // runs a nested loop until hidden
inline constexpr int kDialogModeless = 2;      // returns at once
inline constexpr int kDialogSemiModeless = 3;  // returns at once; the other windows are disabled

// --- Load, show and size -------------------------------------------------

// Builds dialog id, hidden, and makes it current. A dialog already loaded is
// only made current, its contents, states and caption kept. Tab pages named
// by the extra settings are loaded with it.
void WDialogLoad(int id);
void WDialogSelect(int id);

// Shows the current dialog: centred on its owner without a position; focus
// is a control id (0 none). Type 3 dialogs stack: the newest is usable and
// hiding it re-enables what it disabled.
void WDialogShow(int type);
void WDialogShow(int x, int y, int focus, int type);

// Hides the current dialog; it stays loaded.
void WDialogHide();

// Unloads the current dialog; a later load builds it afresh. No dialog is
// current afterwards.
void WDialogUnload();

// The caption (the template's stays when no text is given) and the
// title-bar icon (an icon resource, 0 none).
void WDialogTitle(std::string_view text);
void WDialogTitle(std::string_view text, int icon);
void WDialogTitle(int icon);

// Size and position in pixels; 0 keeps the current value.
void WDialogSizePos(int width, int height = 0, int x = 0, int y = 0);

// 6-9: the current dialog's screen left, top, width and height in pixels;
// 15: the exit code of the last message box or chooser.
int WInfoDialog(int code);

// A control's position and size in pixels within its dialog.
void WDialogFieldPos(int ctl, int& x, int& y, int& width, int& height);
// The pixels a text takes on one line in control ctl's font, and the
// pixels the control has for a line of text (inside its frame, margin and
// indent); 0 when the current dialog has no such control.
int WDialogTextWidth(int ctl, std::string_view text);
int WDialogTextRoom(int ctl);

// --- Values --------------------------------------------------------------

// The whole text, its trailing blanks trimmed; with len, its first len
// characters as they are. CR LF breaks lines in multi-line fields; the exact
// bytes come back from WDialogGetString until the user edits the field.
void WDialogPutString(int ctl, std::string_view text);
void WDialogPutString(int ctl, std::string_view text, int len);
void WDialogGetString(int ctl, std::string& text);
template <int N>
void WDialogGetString(int ctl, FixedText<N>& text) {
  std::string s(N, ' ');
  WDialogGetString(ctl, s);
  text = s;
}

// A number shown with fmt (an edit descriptor such as "(F15.3)"), else the
// field's format from the extra settings, else the kit default. The field
// keeps the exact value and WDialogGetDouble returns it until the user edits
// the text. Reading: blanks are ignored, an all-blank field is 0, unparsable
// text gives 0 and error 12.
void WDialogPutDouble(int ctl, double x, std::string_view fmt = {});
void WDialogGetDouble(int ctl, double& x);

// Edit fields and spins.
void WDialogPutInteger(int ctl, int i);
void WDialogGetInteger(int ctl, int& i);

void WDialogPutCheckBox(int ctl, int on);
void WDialogGetCheckBox(int ctl, int& on);

// Sets radio button ctl (the others of its group are cleared). The group of
// `first` is the run of radio buttons that starts at it; i is the 1-based
// position of the set button in it, 0 when none is set.
void WDialogPutRadioButton(int ctl);
void WDialogGetRadioButton(int first, int& i);

// Fills a list or combo with the first n items (shown trimmed) and selects
// item sel (1-based, 0 none). For a multi-selection list, sel is one flag
// per item.
void WDialogPutMenu(int ctl, const std::vector<std::string>& items, int n, int sel);
void WDialogPutMenu(int ctl, const std::vector<std::string>& items, int n,
                    std::span<const int> selected);
template <class Items>
void WDialogPutMenu(int ctl, const Items& items, int n, int sel) {
  WDialogPutMenu(ctl, kit_detail::KitItemTexts(items, n), n, sel);
}
// The 1-based selection, 0 none (a multi-selection list: its first selected
// item). The flags form gives one flag per item of a list.
void WDialogGetMenu(int ctl, int& sel);
void WDialogGetMenu(int ctl, std::span<int> selected);

// --- Look and focus ------------------------------------------------------

// 0 disabled, 1 enabled, 2 read-only, 3 hidden. A label that is the
// control's buddy takes the same state.
void WDialogFieldState(int ctl, int state);

// Text and background colours (r + 256 g + 65536 b); -1 restores the
// default.
void WDialogColour(int ctl, int fg, int bg);
void WDialogTooltip(int ctl, std::string_view text);
// Gives the control the keyboard focus.
void WDialogSetField(int ctl);
// Empties a text, list, combo or tree.
void WDialogClearField(int ctl);
// An icon resource on a button or label.
void WDialogPutImage(int ctl, int icon);

// --- Trees ---------------------------------------------------------------

inline constexpr int kTreeFirst = 0;      // rel 0, ref 0: the first top-level item of an empty tree
inline constexpr int kTreeAfter = 2;      // directly after ref, under the same parent
inline constexpr int kTreeLastChild = 3;  // the last child of ref

// Inserts item `id` relative to item `ref`. An item that cannot be placed
// (unknown ref, another relation, or a duplicate id while refusal is on) is
// left out without a word.
void WDialogInsertTreeviewItem(int ctl, int ref, int rel, int id, std::string_view text);
// Duplicate ids are refused while on (the start).
void WDialogTreeviewRefuse(int on);
// State 2 expands item id.
void WDialogSetTreeviewState(int ctl, int id, int state);
// The selected item's id, 0 when none.
void WDialogGetTreeview(int ctl, int& id);
void WDialogPutTreeview(int ctl, int id);

// --- Tabs and progress bars ----------------------------------------------

// Pages of a tab control are loaded dialogs, named by id.
void WDialogSetTab(int ctl, int page);
void WDialogTabState(int ctl, int page, int on);

void WDialogRangeProgressBar(int ctl, int lo, int hi);
// Sets the value and repaints at once, even inside a long handler.
void WDialogPutProgressBar(int ctl, int value, int mode = 0);

}  // namespace quelmar
